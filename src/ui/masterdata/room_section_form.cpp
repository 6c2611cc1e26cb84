/*
 * Shows the rooms section. On the left, a navigation bar holds the room-group tree and a free-room
 * search panel; on the right, the rooms grid sits above tabs with the focused room's rates,
 * amenities and reservations. InitializeSection builds the layout, binds each grid to a data
 * source over its record list, loads the groups, and wires the delete and reservation flows.
 * ActivateSection loads the rooms of the selected group. Every focus change in the rooms grid
 * reloads the tabs, so they follow the focused room. Room-type changes made elsewhere arrive
 * through the change notifier and rebuild the tree, the search box and the grid.
 */
#include "ui/masterdata/room_section_form.h"

#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/reservation_columns.h"
#include "ui/masterdata/room_edit_form.h"
#include "ui/widgets/number_box.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBox>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The single key under which all four grids keep their column widths.
const QString WidthSection = QStringLiteral("Room");
// Upper bound of the search panel's count boxes.
constexpr int MostPeople = 1000;
} // namespace

// editReservation may be empty; the reservation flow's RunEditor then returns false.
TRoomSectionForm::TRoomSectionForm(TReservationEditor editReservation, QWidget* parent)
    : TSectionBaseForm(parent), EditReservationOf(std::move(editReservation)) {
    setObjectName(QStringLiteral("RoomSectionForm"));
}

TRoomSectionForm::~TRoomSectionForm() {
    DetachGrids();
}

// The layout comes first because the grids must exist before sources are set on them. The groups
// are loaded before FillRoomTypeBox, which lists them.
void TRoomSectionForm::InitializeSection() {
    BuildLayout();
    // Each source wraps its record list; the lists are later reloaded in place, and the grids show
    // them through these sources.
    RoomSource = std::make_unique<TRoomDataSource>(RoomRecords);
    RateSource = std::make_unique<TRateDataSource>(RateRecordList);
    AmenitySource = std::make_unique<TAmenityDataSource>(AmenityRecordList);
    ReservationSource = std::make_unique<TReservationDataSource>(ReservationRecordList);
    GridTable->SetDataSource(RoomSource.get());
    RateGrid->SetDataSource(RateSource.get());
    AmenityGrid->SetDataSource(AmenitySource.get());
    ReservationList->Grid()->SetDataSource(ReservationSource.get());
    SetUpColumns();

    Groups = FrameManager().GetRoomGroups();
    FillGroupTree(GroupTree(), *Groups, true);
    FillRoomTypeBox();

    // Every grid keeps its widths under the same section key.
    for (TDataGrid* grid : {GridTable, RateGrid, AmenityGrid, ReservationList->Grid()})
        KeepColumnWidths(*grid, WidthSection);
    // The tree shows this hint until the mouse passes over an item (HintAt).
    Hint = Text(QStringLiteral("lstMainHint"), QStringLiteral("All RoomTypes"));
    GroupTree()->setToolTip(Hint);
    // The flows are wired after the grids have their sources and columns.
    SetUpFlows();
    // Room types added, renamed or deleted in their section.
    connect(&FrameManager().Changes(), &TChangeNotifier::RoomTypesChanged, this,
            ShowingErrors(this, [this] { RoomTypesChanged(); }));
}

// ---- Layout ---------------------------------------------------------------------

void TRoomSectionForm::BuildLayout() {
    // Left: the navigation bar with the group tree and the search panel.
    QTreeWidget* tree = GroupTree(QStringLiteral("Rooms"));
    QGroupBox* groups = GroupBox();
    // The group box's title becomes the caption of its toolbox page. The title is then cleared and
    // the box made flat, so the caption is not shown twice.
    const QString groupsCaption = groups->title();
    groups->setTitle(QString());
    groups->setFlat(true);
    // The hint follows the mouse over the tree (see eventFilter).
    tree->setMouseTracking(true);
    // The filter sits on the viewport because the tree's mouse and tooltip events arrive there.
    tree->viewport()->installEventFilter(this);

    NavBar = new QToolBox(this);
    NavBar->setObjectName(QStringLiteral("NavBar"));
    NavBar->addItem(groups, groupsCaption);
    NavBar->addItem(BuildSearchPanel(), Text(QStringLiteral("grpSearch"), QStringLiteral("Room Search")));
    // Opening the search page (index 1) refreshes its room-type box from the current groups.
    connect(NavBar, &QToolBox::currentChanged, this, [this](int index) {
        if (index == 1)
            FillRoomTypeBox();
    });

    // Right: the rooms with their buttons, below them the three tabs.
    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetExportTitle(QStringLiteral("Rooms"));

    RateGrid = new TDataGrid(this);
    RateGrid->setObjectName(QStringLiteral("RateTable"));
    AmenityGrid = new TDataGrid(this);
    AmenityGrid->setObjectName(QStringLiteral("AmenityTable"));
    ReservationList =
        new TDetailList(this, QStringLiteral("Reservation"), QStringLiteral("ReservationTable"));

    MainTabs = new QTabWidget(this);
    MainTabs->setObjectName(QStringLiteral("MainTabs"));
    // Names the page and sets its tab caption, with the page's name as the text key.
    const auto addTab = [this](QWidget* page, const char* name, const char* caption) {
        page->setObjectName(QString::fromLatin1(name));
        MainTabs->addTab(page, Text(QString::fromLatin1(name), QString::fromLatin1(caption)));
    };
    auto* ratePage = new QWidget(MainTabs);
    auto* rateLayout = new QVBoxLayout(ratePage);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(RateGrid);
    auto* amenityPage = new QWidget(MainTabs);
    auto* amenityLayout = new QVBoxLayout(amenityPage);
    amenityLayout->setContentsMargins(0, 0, 0, 0);
    amenityLayout->addWidget(AmenityGrid);
    addTab(ratePage, "RateTab", "Rates");
    addTab(amenityPage, "AmenityTab", "Amenities");
    addTab(ReservationList, "ReservationTab", "Reservations");

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailSplitter"));
    splitter->addWidget(GridWithButtonBar(GridTable));
    splitter->addWidget(MainTabs);
    // The rooms grid gets three parts of the height and the tabs two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("DataPages"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* pageLayout = new QVBoxLayout(dataPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
    pages->addTab(dataPage, Text(QStringLiteral("DataPage"), QStringLiteral("Data")));

    PlacePanels(NavBar, pages, 190);
}

QWidget* TRoomSectionForm::BuildSearchPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("grpSearch"));
    // Builds a label whose text is keyed by its name; the buddy lets the label's & shortcut focus
    // the field.
    auto label = [this, panel](const char* name, const char* caption, QWidget* buddy) {
        auto* lbl = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(caption)), panel);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setBuddy(buddy);
        return lbl;
    };
    edtAdultNum = new TNumberBox(1, MostPeople, panel);
    edtAdultNum->setObjectName(QStringLiteral("edtAdultNum"));
    edtAdultNum->setValue(1);
    edtChildrenNum = new TNumberBox(0, MostPeople, panel);
    edtChildrenNum->setObjectName(QStringLiteral("edtChildrenNum"));
    edtCheckIn = new TDateField(panel);
    edtCheckIn->setObjectName(QStringLiteral("edtCheckIn"));
    edtCheckOut = new TDateField(panel);
    edtCheckOut->setObjectName(QStringLiteral("edtCheckOut"));
    // The search starts as a one-night stay from today.
    const QDate today = TDateField::Today();
    edtCheckIn->SetDate(today);
    edtCheckOut->SetDate(today.addDays(1));
    cbbRoomType = new QComboBox(panel);
    cbbRoomType->setObjectName(QStringLiteral("cbbRoomType"));
    auto* btnSearch = new QPushButton(panel);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    BindButtonToAction(btnSearch, SearchAction());

    // A date left empty becomes today; Enter in a date runs the search.
    for (TDateField* date : {edtCheckIn, edtCheckOut}) {
        connect(date, &TDateField::Left, date, [date] { EnsureDateFilled(date); });
        RunActionOnEnter(date, SearchAction());
    }
    RunActionOnEnter(cbbRoomType, SearchAction());
    // Only check-in is watched. Moving check-in past check-out pushes check-out to the following
    // day; a check-out edited before check-in is left to SearchRecords, which then finds no room.
    connect(edtCheckIn, &QLineEdit::textChanged, this, [this] { CheckInChanged(); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(label("lblAdultNum", "&Adult No.", edtAdultNum));
    layout->addWidget(edtAdultNum);
    layout->addWidget(label("lblChildrenNum", "&Children No.", edtChildrenNum));
    layout->addWidget(edtChildrenNum);
    layout->addWidget(label("lblCheckIn", "Check &In", edtCheckIn));
    layout->addWidget(edtCheckIn);
    layout->addWidget(label("lblCheckOut", "Check &Out", edtCheckOut));
    layout->addWidget(edtCheckOut);
    layout->addWidget(label("lblRoomType", "Room &Type", cbbRoomType));
    layout->addWidget(cbbRoomType);
    layout->addSpacing(6);
    layout->addWidget(btnSearch);
    layout->addStretch();
    return panel;
}

void TRoomSectionForm::SetUpColumns() {
    using T = TRoomDataSource;
    AddColumns(*GridTable, {{T::Name, "colName", "Name"},
                            {T::Code, "colCode", "Code"},
                            {T::Phone, "colPhone", "Phone"},
                            {T::RoomType, "colRoomType", "Room Type"},
                            {T::AdultNum, "colAdultNum", "Max Adult No."},
                            {T::ChildrenNum, "colChildrenNum", "Max Children No."},
                            {T::InfantNum, "colInfantNum", "Max Infant No."},
                            {T::BedType, "colBedType", "Bed Type"},
                            {T::BedroomNum, "colBedroomNum", "Bedroom No."},
                            {T::CanSmoking, "colCanSmoking", "Can smoke"},
                            {T::Description, "colDescription", "Description"}});
    // The room-type column starts hidden.
    GridTable->SetColumnVisible(GridTable->ColumnIndex(QStringLiteral("colRoomType")), false);

    using R = TRateDataSource;
    AddColumns(*RateGrid, {{R::Name, "colRateName", "Rate Name"},
                           {R::Code, "colRateCode", "Rate Code"},
                           {R::RateType, "colRateType", "Type"},
                           {R::Description, "colRateDescription", "Description"},
                           {R::SingleFirst, "colRateSingleFirst", "Single 1st"},
                           {R::SingleExtension, "colRateSingleExtension", "Single Ext"},
                           {R::MultiFirst, "colRateMultiFirst", "Multi 1st"},
                           {R::MultiExtension, "colRateMultiExtension", "Multi Ext"},
                           {R::ChildFirst, "colRateChildFirst", "Child 1st"},
                           {R::ChildExtension, "colRateChildExtension", "Child Ext"},
                           {R::InfantFirst, "colRateInfantFirst", "Infant 1st"},
                           {R::InfantExtension, "colRateInfantExtension", "Infant Ext"},
                           {R::Status, "colRateStatus", "Available"}});

    using A = TAmenityDataSource;
    AddColumns(*AmenityGrid, {{A::Amenities, "colAmenityName", "Amenity"},
                              {A::Description, "colAmenityDescription", "Description"}});

    TDataGrid& reservations = *ReservationList->Grid();
    // The reservation columns are shared with the other sections and keyed by this section's name.
    AddReservationListColumns(reservations, SectionName());

    // Widths for the first showing; the user's own are loaded over them.
    SetColumnWidths(*GridTable, {{"colName", 80},
                                 {"colCode", 80},
                                 {"colPhone", 80},
                                 {"colAdultNum", 90},
                                 {"colChildrenNum", 100},
                                 {"colInfantNum", 90},
                                 {"colBedType", 80},
                                 {"colBedroomNum", 80},
                                 {"colCanSmoking", 70},
                                 {"colDescription", 160}});
    SetColumnWidths(reservations, {{"colReservationCode", 80},
                                   {"colReservationStatus", 64},
                                   {"colReservationGuestName", 130},
                                   {"colReservationCheckInDate", 80},
                                   {"colReservationCheckOutDate", 80},
                                   {"colReservationRoom", 56},
                                   {"colReservationRatePlan", 100},
                                   {"colReservationTotal", 100},
                                   {"colReservationPaid", 100},
                                   {"colReservationBalance", 100},
                                   {"colReservationDescription", 120}});
}

// ---- Flows ----------------------------------------------------------------------

void TRoomSectionForm::SetUpFlows() {
    // SetMainList returns the flow of the rooms grid, whose delete hooks are set below.
    auto& rooms = SetMainList(*GridTable, RoomRecords);
    // A room is not deleted while a guest is still to come or in the house:
    // the booking would lose its room.
    rooms.Refusal = [this](const TRoom& room) {
        // Counted as of today; Current covers bookings that have not ended.
        const auto counts = FrameManager().CountRoomBookingsBeforeDelete(room.ID, TDateField::Today());
        // An empty text lets the delete go on to Confirmation.
        if (counts.Current == 0)
            return QString();
        // The %d takes counts.Current, so, for example, 2 gives "still has 2 reservation(s)".
        return Format(
            Text(QStringLiteral("RoomStillBooked"),
                 QStringLiteral("This room still has %d reservation(s) that have not ended. Move them "
                                "to another room or cancel them before deleting the room.")),
            {counts.Current});
    };
    // Bookings that are over stay on record, but the room reports only count
    // rooms that are still there.
    rooms.Confirmation = [this](const TRoom& room) {
        // The counts are fetched again at the moment the question is asked.
        const auto counts = FrameManager().CountRoomBookingsBeforeDelete(room.ID, TDateField::Today());
        const QString question =
            Text(QStringLiteral("DeleteRoom"), QStringLiteral("Are you sure you want to delete this room?"));
        // With no past bookings only the plain question is asked. Otherwise, 3 past bookings give
        // the warning "This room has 3 past or cancelled reservation(s)…", a line break, and then
        // the question.
        if (counts.Past == 0)
            return question;
        return Format(
                   Text(QStringLiteral("DeleteRoomWithPast"),
                        QStringLiteral("This room has %d past or cancelled reservation(s). Once the room is "
                                       "deleted they no longer appear in the room reports.")),
                   {counts.Past}) +
               QLatin1Char('\n') + question;
    };
    rooms.StoreDelete = [](const TRoom& room) { FrameManager().DeleteRoom(room.ID); };
    // The counts the tree shows change with the delete.
    rooms.AfterDelete = [this] { RecountGroups(); };
    SetRoleRule(RoleRuleOf(TRoleArea::MasterData));
    // The grid reports a new focus also when a reload or a delete puts
    // another room under the same index, so the tabs always follow the room.
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { LoadTabs(); });

    auto& reservations = ReservationList->SetList(ReservationRecordList);
    // A booking made here is for this room; the editor keeps a preset room.
    reservations.NewRecord = [this] {
        // The booking is preset with the focused room's ID and name; without a focused room it
        // starts with none.
        auto reservation = std::make_unique<TReservation>();
        if (const TRoom* room = FocusedRoom()) {
            reservation->RoomID = room->ID;
            reservation->Room = room->Name;
        }
        return reservation;
    };
    reservations.RunEditor = [this](TReservation& reservation) {
        // Returns false, meaning nothing changed, when no editor was supplied.
        return EditReservationOf && EditReservationOf(this, reservation);
    };
    reservations.Confirmation = [this](const TReservation& reservation) {
        return ReservationDeleteQuestion(SectionName(), reservation);
    };
    reservations.StoreDelete = [](const TReservation& reservation) {
        FrameManager().DeleteReservation(reservation.ID);
    };
    // The editor may have put the booking into another room: the tab shows
    // what the room really holds.
    reservations.AfterAdd = [this](TReservation& reservation) { ReloadReservations(reservation.ID); };
    reservations.AfterEdit = [this](TReservation& reservation) { ReloadReservations(reservation.ID); };
    // The reservation actions are offered only while a room is focused.
    ReservationList->SetOwnerTest([this] { return FocusedRoom() != nullptr; });
    ReservationList->SetRoleRule(RoleRuleOf(TRoleArea::ReservationSubLists));
}

TRoom* TRoomSectionForm::FocusedRoom() const {
    // Callers treat a null result as no room focused.
    return RoomRecords.Item(GridTable->FocusedRecordIndex());
}

// An empty tree loads nothing.
void TRoomSectionForm::ActivateSection() {
    QTreeWidget* tree = GroupTree();
    if (tree->topLevelItemCount() == 0)
        return;
    // Selecting the top node comes back here through the selection change.
    if (SelectTopGroupIfNone(tree))
        return;
    // A reload always reports the focus anew, which loads the tabs.
    LoadGrid(*GridTable, [this, tree] {
        // Without a selected group the grid is emptied.
        if (const TGroup* group = SelectedGroup(tree, *Groups))
            FrameManager().LoadRooms(RoomRecords, *group);
        else
            RoomRecords.Clear();
    });
}

// A new room has ID 0. After OK, the grid is reloaded and the saved room is focused by its ID.
void TRoomSectionForm::AddRecord() {
    TRoom room;
    if (EditRoom(this, room))
        ShowSavedRoom(room.ID);
}

void TRoomSectionForm::EditRecord() {
    const TRoom* focused = FocusedRoom();
    if (!focused)
        return;
    // The editor works on a copy; the list shows what the store holds.
    TRoom room;
    // The copy is taken from the focused row so that a cancelled edit leaves the list untouched.
    room.Assign(*focused);
    if (EditRoom(this, room))
        ShowSavedRoom(room.ID);
}

// Reloads the selected group's rooms under a busy cursor, with grid updates held by TGridUpdate,
// then focuses the saved room by ID. With no group selected the list is not reloaded and only the
// focus is sought. The group counts are recounted after the update scope closes.
void TRoomSectionForm::ShowSavedRoom(int roomID) {
    const TGroup* group = Groups ? SelectedGroup(GroupTree(), *Groups) : nullptr;
    {
        TBusyCursor busy;
        TGridUpdate update(*GridTable);
        if (group)
            FrameManager().LoadRooms(RoomRecords, *group);
        FocusRecordWithId(*GridTable, RoomRecords, roomID);
    }
    RecountGroups();
}

void TRoomSectionForm::RecountGroups() {
    if (!Groups)
        return;
    FrameManager().RecountRoomGroups(*Groups);
    ShowGroupCounts(GroupTree(), *Groups);
}

// Keeps the selected group by its ID across the rebuild. The ID is read from the old tree and
// looked for among the new top node's children. If nothing was selected or the ID is gone, the top
// node is chosen.
void TRoomSectionForm::RoomTypesChanged() {
    QTreeWidget* tree = GroupTree();
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    const QString selectedID = selected.isEmpty() ? QString() : selected.first()->text(GroupIDColumn);
    Groups = FrameManager().GetRoomGroups();
    {
        // One load below instead of one for every selection change on the way.
        const QSignalBlocker quiet(tree);
        FillGroupTree(tree, *Groups, true);
        QTreeWidgetItem* top = tree->topLevelItem(0);
        QTreeWidgetItem* choose = top;
        // Only the first level under the top node is searched. With no top node, nothing is
        // selected.
        for (int i = 0; top && !selectedID.isEmpty() && i < top->childCount(); ++i)
            if (top->child(i)->text(GroupIDColumn) == selectedID)
                choose = top->child(i);
        if (choose) {
            tree->setCurrentItem(choose);
            choose->setSelected(true);
        }
    }
    // The search box and the grid follow the new groups, and the actions follow the new selection.
    FillRoomTypeBox();
    ActivateSection();
    UpdateActions();
}

// ---- Tabs -----------------------------------------------------------------------

void TRoomSectionForm::LoadTabs() {
    // Rates and amenities are loaded by the room's type, reservations by the room itself. With no
    // focused room all three lists are cleared.
    const TRoom* room = FocusedRoom();
    const int roomTypeID = room ? room->RoomTypeID : 0;
    LoadReservations();
    LoadGrid(*RateGrid, [this, room, roomTypeID] {
        if (room)
            FrameManager().LoadRates(RateRecordList, roomTypeID);
        else
            RateRecordList.Clear();
    });
    LoadGrid(*AmenityGrid, [this, room, roomTypeID] {
        if (room)
            FrameManager().LoadAmenities(AmenityRecordList, roomTypeID);
        else
            AmenityRecordList.Clear();
    });
}

// The room ID is read before the load, and the list is cleared when no room is focused.
void TRoomSectionForm::LoadReservations() {
    const TRoom* room = FocusedRoom();
    const int roomID = room ? room->ID : 0;
    ReservationList->Load([this, room, roomID] {
        if (room)
            FrameManager().LoadRoomReservations(ReservationRecordList, roomID);
        else
            ReservationRecordList.Clear();
    });
}

void TRoomSectionForm::ReloadReservations(int focusID) {
    LoadReservations();
    // The first row when the reservation went to another room.
    FocusRecordWithId(*ReservationList->Grid(), ReservationRecordList, focusID);
    // The buttons are refreshed for the newly focused reservation.
    ReservationList->UpdateActions();
}

// ---- Search panel ---------------------------------------------------------------

void TRoomSectionForm::FillRoomTypeBox() {
    // The first entry is empty and searches every type (type ID 0). Group names follow from index
    // 1, skipping item 0 of Groups.
    const QString chosen = cbbRoomType->currentText();
    // Signals are held so that refilling the box does not run the search bound to it.
    const QSignalBlocker quiet(cbbRoomType);
    cbbRoomType->clear();
    cbbRoomType->addItem(QString());
    for (int i = 1; Groups && i < Groups->Count(); ++i)
        cbbRoomType->addItem(Groups->Item(i)->Name);
    const int index = cbbRoomType->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The previous choice is kept by exact name; if it is gone, the empty entry is chosen (qMax
    // with 0).
    cbbRoomType->setCurrentIndex(qMax(index, 0));
}

// For example, moving check-in two days past check-out sets check-out to the day after check-in.
// Invalid dates are left as they are.
void TRoomSectionForm::CheckInChanged() {
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    if (in.isValid() && out.isValid() && in > out)
        edtCheckOut->SetDate(in.addDays(1));
}

void TRoomSectionForm::SearchRecords() {
    // Dates left empty become today before they are read.
    for (TDateField* date : {edtCheckIn, edtCheckOut})
        EnsureDateFilled(date);
    // What was typed counts even while the box still has the focus.
    for (QSpinBox* count : {edtAdultNum, edtChildrenNum})
        count->interpretText();
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    const QString typeName = cbbRoomType->currentText();
    // The box text is mapped to a group by name; an empty or unknown name searches with type ID 0.
    const TGroup* group = typeName.isEmpty() || !Groups ? nullptr : Groups->FindByName(typeName);
    const int roomTypeID = group ? group->ID : 0;
    // The tree keeps its selection; choosing a group shows its rooms again.
    LoadGrid(*GridTable, [&] {
        // A stay that leaves before it arrives has no free room.
        if (!in.isValid() || !out.isValid() || out < in)
            RoomRecords.Clear();
        else
            FrameManager().FindFreeRooms(RoomRecords, edtAdultNum->value(), edtChildrenNum->value(),
                                         TDateTime::FromDate(in), TDateTime::FromDate(out), roomTypeID,
                                         QString());
    });
}

// ---- Tree hint ------------------------------------------------------------------

void TRoomSectionForm::HintAt(const QPoint& position) {
    QTreeWidget* tree = GroupTree();
    const QTreeWidgetItem* item = tree->itemAt(position);
    if (!item)
        return; // over an empty part the hint stays as it was
    Hint = item->text(GroupNameColumn);
    const QString description = item->text(GroupDescriptionColumn);
    // The description follows on a new line, joined with a carriage return that eventFilter turns
    // into a line break.
    if (!description.isEmpty())
        Hint += QLatin1Char('\r') + description;
    // The tree's own tooltip is updated as well, so it matches the current Hint.
    tree->setToolTip(Hint);
}

// Only the tree viewport's events are handled here. A mouse move updates Hint and passes on; a
// tooltip request is shown here and consumed.
bool TRoomSectionForm::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidget* tree = GroupTree();
    if (watched == tree->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            HintAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::ToolTip) {
            // The lines of a hint end with a carriage return; the tip shows them as lines.
            auto* help = static_cast<QHelpEvent*>(event);
            QString shown = Hint;
            shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QToolTip::showText(help->globalPos(), shown, tree->viewport());
            // Returning true stops the default tooltip, which would show the carriage returns
            // unconverted.
            return true;
        }
    }
    // Every other event goes to the base form's filter.
    return TSectionBaseForm::eventFilter(watched, event);
}
