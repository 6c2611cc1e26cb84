/*
 * Runs the guests section. On the left are a group tree and a name, e-mail and phone search. On
 * the right is the guest grid with an Anonymise button, and below it tabs for the focused guest's
 * reservations, services and note. InitializeSection builds the widgets, binds three data sources
 * to the three record lists and wires the flows. The group tree is read on the first activation.
 * Its counts are taken again after an add, edit, delete or anonymisation here, or on the next
 * activation after a guests-changed signal. Every focus change in the guest grid reloads all three
 * tabs through LoadTabs.
 */
#include "ui/masterdata/guest_section_form.h"

#include "core/platform/date_time.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/reservation_columns.h"
#include "ui/masterdata/description_edit_form.h"
#include "ui/masterdata/guest_edit_form.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The one key under which the column widths of all three grids are kept.
const QString WidthSection = QStringLiteral("Guest");
} // namespace

TGuestSectionForm::TGuestSectionForm(TReservationEditor editReservation, QWidget* parent)
    : TSectionBaseForm(parent), EditReservation(std::move(editReservation)),
      GroupRecords(std::make_unique<TGroupList>()) {
    setObjectName(QStringLiteral("GuestSectionForm"));
}

TGuestSectionForm::~TGuestSectionForm() {
    DetachGrids();
}

void TGuestSectionForm::InitializeSection() {
    // BuildLayout runs first: it creates the grids that the sources are attached to just below.
    BuildLayout();
    GuestSource = std::make_unique<TGuestDataSource>(GuestRecords);
    ReservationSource = std::make_unique<TReservationDataSource>(ReservationRecordList);
    ServiceSource = std::make_unique<TGuestServiceDataSource>(ServiceRecordList);
    GridTable->SetDataSource(GuestSource.get());
    ReservationList->Grid()->SetDataSource(ReservationSource.get());
    ServiceGrid->SetDataSource(ServiceSource.get());
    SetUpColumns();

    // The groups and their counts are read when the section is first shown:
    // counting reads the whole guest file, which a start must not wait for.
    // Guests are also added and changed elsewhere (at check-in, while
    // booking): the counts are taken again when the section is next shown.
    connect(&FrameManager().Changes(), &TChangeNotifier::GuestsChanged, this, [this] { CountsStale = true; });

    for (TDataGrid* grid : {GridTable, ReservationList->Grid(), ServiceGrid})
        KeepColumnWidths(*grid, WidthSection);
    SetUpFlows();
}

QWidget* TGuestSectionForm::BuildSearchPanel() {
    auto* group = new QGroupBox(Text(QStringLiteral("grpSearch"), QStringLiteral("Search")), this);
    group->setObjectName(QStringLiteral("grpSearch"));
    auto* layout = new QVBoxLayout(group);
    // Each search field gets a label bound to it (for its mnemonic) and MaxTextLength, and Enter
    // in it runs the search action.
    auto field = [this, group, layout](const char* labelName, const char* caption, const char* name) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(MaxTextLength);
        auto* label = new QLabel(Text(QString::fromLatin1(labelName), QString::fromLatin1(caption)), group);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
        RunActionOnEnter(edit, SearchAction());
        return edit;
    };
    edtName = field("lblName", "&Name", "edtName");
    edtEmail = field("lblEmail", "&Email", "edtEmail");
    edtPhone = field("lblPhone", "&Phone", "edtPhone");
    // The section's search has its own caption; F5 still runs it.
    SearchAction()->setText(Text(QStringLiteral("SearchAction"), QStringLiteral("&Search")));
    auto* btnSearch = new QPushButton(group);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    BindButtonToAction(btnSearch, SearchAction());
    layout->addWidget(btnSearch);
    return group;
}

QWidget* TGuestSectionForm::BuildDetailTabs() {
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("DetailTabs"));

    ReservationList =
        new TDetailList(this, QStringLiteral("Reservation"), QStringLiteral("ReservationTable"));
    ReservationList->setObjectName(QStringLiteral("ReservationTab"));
    // The reservations tab has no grouping box; the services tab below has one and a footer, for
    // its per-group and total sums.
    ReservationList->Grid()->SetGroupByBoxVisible(false);
    Tabs->addTab(ReservationList, Text(QStringLiteral("ReservationTab"), QStringLiteral("Reservations")));

    auto* servicePage = new QWidget(Tabs);
    servicePage->setObjectName(QStringLiteral("ServiceTab"));
    ServiceGrid = new TDataGrid(servicePage);
    ServiceGrid->setObjectName(QStringLiteral("ServiceTable"));
    ServiceGrid->SetGroupByBoxVisible(true);
    ServiceGrid->SetFooterVisible(true);
    auto* serviceLayout = new QVBoxLayout(servicePage);
    serviceLayout->setContentsMargins(0, 0, 0, 0);
    serviceLayout->addWidget(ServiceGrid);
    Tabs->addTab(servicePage, Text(QStringLiteral("ServiceTab"), QStringLiteral("Services")));

    auto* descriptionPage = new QWidget(Tabs);
    descriptionPage->setObjectName(QStringLiteral("DescriptionTab"));
    memDescription = new QPlainTextEdit(descriptionPage);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // The note is read-only here; changes go through the edit dialog, which stores them.
    memDescription->setReadOnly(true);
    memDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ActionDescriptionEdit = new QAction(this);
    ActionDescriptionEdit->setObjectName(QStringLiteral("DescriptionEditAction"));
    ActionDescriptionEdit->setText(Text(ActionDescriptionEdit->objectName(), QStringLiteral("Edit...")));
    // Added to the section so the action can be triggered from it. The handler runs the editor
    // only while the action is enabled, that is, while a guest is focused (see
    // UpdateSectionActions).
    addAction(ActionDescriptionEdit);
    connect(ActionDescriptionEdit, &QAction::triggered, this, ShowingErrors(this, [this] {
                if (ActionDescriptionEdit->isEnabled())
                    EditDescription();
            }));
    auto* btnDescriptionEdit = new QPushButton(descriptionPage);
    btnDescriptionEdit->setObjectName(QStringLiteral("btnDescriptionEdit"));
    BindButtonToAction(btnDescriptionEdit, ActionDescriptionEdit);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(btnDescriptionEdit);
    bar->addStretch();
    auto* descriptionLayout = new QVBoxLayout(descriptionPage);
    descriptionLayout->setContentsMargins(0, 0, 0, 0);
    descriptionLayout->setSpacing(0);
    descriptionLayout->addWidget(memDescription);
    descriptionLayout->addLayout(bar);
    Tabs->addTab(descriptionPage, Text(QStringLiteral("DescriptionTab"), QStringLiteral("Description")));
    return Tabs;
}

void TGuestSectionForm::BuildLayout() {
    // Left: the guest groups, and below them the search.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("LeftPanel"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    GroupTree(QStringLiteral("Guests"));
    leftLayout->addWidget(GroupBox(), 1);
    leftLayout->addWidget(BuildSearchPanel());

    // Right: the guests with their buttons, below them the guest's tabs.
    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(true); // guests grouped by type, country, company ...
    GridTable->SetFooterVisible(true);
    ActionAnonymise = new QAction(this);
    ActionAnonymise->setObjectName(QStringLiteral("AnonymiseAction"));
    ActionAnonymise->setText(Text(ActionAnonymise->objectName(), QStringLiteral("A&nonymise...")));
    addAction(ActionAnonymise);
    // UpdateActions runs after every trigger, also when the user answered No or the action was
    // disabled.
    connect(ActionAnonymise, &QAction::triggered, this, ShowingErrors(this, [this] {
                if (ActionAnonymise->isEnabled())
                    AnonymiseGuest();
                UpdateActions();
            }));
    QWidget* mainGrid = GridWithButtonBar(GridTable);
    AddBarButton(ActionAnonymise, QStringLiteral("btnAnonymise"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailSplitter"));
    splitter->addWidget(mainGrid);
    splitter->addWidget(BuildDetailTabs());
    // Extra height is split 3 to 2 between the guest grid and the tabs.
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

    PlacePanels(left, pages, 190);
}

void TGuestSectionForm::SetUpColumns() {
    using G = TGuestDataSource;
    AddColumns(*GridTable, {{G::Name, "colName", "Name"},
                            {G::Code, "colCode", "Member Code"},
                            {G::Dear, "colDear", "Dear"},
                            {G::Gender, "colGender", "Gender"},
                            {G::Company, "colCompany", "Company"},
                            {G::Department, "colDepartment", "Department"},
                            {G::Position, "colPosition", "Position"},
                            {G::FullPositionName, "colFullPositionName", "Position Full Title"},
                            {G::Phone1, "colPhone1", "Phone 1"},
                            {G::Phone2, "colPhone2", "Phone 2"},
                            {G::Phone3, "colPhone3", "Phone 3"},
                            {G::IM1, "colIM1", "IM 1"},
                            {G::IM2, "colIM2", "IM 2"},
                            {G::EMail, "colEmail", "Email"},
                            {G::City, "colCity", "City"},
                            {G::Country, "colCountry", "Country"},
                            {G::Region, "colRegion", "Region"},
                            {G::Address, "colAddress", "Address"},
                            {G::PostCode, "colPostCode", "PostCode"},
                            {G::GuestType, "colGuestType", "Guest Type"},
                            {G::Creator, "colCreator", "Register"},
                            {G::CreateDate, "colCreateDate", "Register Time"}});
    // Of the 22 guest columns, 15 start hidden. Name, Code, Company, Phone 1, Email, Address and
    // Guest Type stay visible, and these 7 are the ones given widths below. ShownProperties reads
    // visibility, so hidden columns also change what is loaded.
    for (const char* hidden : {"colDear", "colGender", "colDepartment", "colPosition", "colFullPositionName",
                               "colPhone2", "colPhone3", "colIM1", "colIM2", "colCity", "colCountry",
                               "colRegion", "colPostCode", "colCreator", "colCreateDate"})
        GridTable->SetColumnVisible(GridTable->ColumnIndex(QString::fromLatin1(hidden)), false);
    SetColumnWidths(*GridTable, {{"colName", 140},
                                 {"colCode", 80},
                                 {"colCompany", 120},
                                 {"colPhone1", 100},
                                 {"colEmail", 160},
                                 {"colAddress", 170},
                                 {"colGuestType", 80}});
    GridTable->AddGroupCountSummary(Text(QStringLiteral("GroupCount"), QStringLiteral("Total ,0 Guests")));
    GridTable->AddFooterCountSummary(Text(QStringLiteral("FooterCount"), QStringLiteral(",0 Guests")),
                                     GridTable->ColumnIndex(QStringLiteral("colName")));

    TDataGrid& reservations = *ReservationList->Grid();
    // The reservation tab uses the shared reservation columns, stored under this section's name.
    AddReservationListColumns(reservations, SectionName());
    SetColumnWidths(reservations, {{"colReservationCode", 80},
                                   {"colReservationStatus", 64},
                                   {"colReservationGuestName", 130},
                                   {"colReservationCheckInDate", 80},
                                   {"colReservationCheckOutDate", 80},
                                   {"colReservationRoom", 56},
                                   {"colReservationRatePlan", 110},
                                   {"colReservationTotal", 100},
                                   {"colReservationPaid", 100},
                                   {"colReservationBalance", 100},
                                   {"colReservationDescription", 120}});

    using S = TGuestServiceDataSource;
    AddColumns(*ServiceGrid, {{S::Name, "colServiceName", "Name"},
                              {S::Code, "colServiceCode", "Code"},
                              {S::ServiceType, "colServiceServiceType", "Type"},
                              {S::Quantity, "colServiceQuantity", "Quantity"},
                              {S::Amount, "colServiceAmount", "Total"}});
    const int quantity = ServiceGrid->ColumnIndex(QStringLiteral("colServiceQuantity"));
    const int amount = ServiceGrid->ColumnIndex(QStringLiteral("colServiceAmount"));
    ServiceGrid->SetColumnDisplayFormat(quantity, QStringLiteral(",0"));
    // Quantity and amount get display formats, plus sums per group and in the footer.
    ServiceGrid->SetColumnDisplayFormat(amount, MoneyFormat());
    ServiceGrid->AddGroupSumSummary(QStringLiteral(",0"), quantity);
    ServiceGrid->AddGroupSumSummary(TotalMoneyFormat(), amount);
    ServiceGrid->AddFooterSumSummary(QStringLiteral(",0"), quantity);
    ServiceGrid->AddFooterSumSummary(TotalMoneyFormat(), amount);
}

void TGuestSectionForm::SetUpFlows() {
    auto& guests = SetMainList(*GridTable, GuestRecords);
    // A new guest (ID 0) is edited in place. An existing one is reloaded whole from the store,
    // because the list row holds only the loaded properties.
    guests.RunEditor = [this](TGuest& guest) {
        if (guest.ID == 0)
            return EditGuestRecord(this, guest);
        // The list holds only what the grid shows: the editor gets the whole
        // guest as stored now, and the list's record takes it after OK.
        TGuest stored;
        FrameManager().LoadGuest(guest.ID, stored);
        // An ID still 0 after LoadGuest is treated as no stored guest having that ID.
        if (stored.ID == 0) {
            ShowInfo(this, Text(QStringLiteral("GuestGone"), QStringLiteral("This guest no longer exists.")));
            return false;
        }
        if (!EditGuestRecord(this, stored))
            return false;
        guest = stored;
        return true;
    };
    // An empty text allows the delete; any other text refuses it and says why. For example, 2
    // bookings give "This guest has 2 reservation(s) ...".
    guests.Refusal = [this](const TGuest& guest) {
        const int bookings = FrameManager().CountGuestBookings(guest.ID);
        if (bookings == 0)
            return QString();
        // The reports count only the reservations of live guests: deleting
        // this one would take its bookings out of the revenue unnoticed.
        return Format(Text(QStringLiteral("GuestHasBookings"),
                           QStringLiteral("This guest has %d reservation(s) that are not cancelled and "
                                          "cannot be deleted. Cancel or delete those reservations first.")),
                      {bookings});
    };
    guests.SetConfirmation(Text(QStringLiteral("DeleteCustomer"),
                                QStringLiteral("Are you sure you want to delete this customer?")));
    guests.StoreDelete = [](const TGuest& guest) { FrameManager().DeleteGuest(guest.ID); };
    // An add, edit or delete can move a guest between groups, so each one recounts the tree.
    guests.AfterAdd = [this](TGuest&) { RecountGroups(); };
    guests.AfterEdit = [this](TGuest&) {
        RecountGroups();
        LoadTabs(); // the editor also changes the note
    };
    guests.AfterDelete = [this] { RecountGroups(); };
    SetRoleRule(RoleRuleOf(TRoleArea::GuestsAndReservations));
    // The grid reports a new focus also after every reload and when a delete
    // moves another guest under the same index, so the tabs always follow.
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, ShowingErrors(this, [this] { LoadTabs(); }));

    auto& reservations = ReservationList->SetList(ReservationRecordList);
    // A booking made here is the guest's own: the editor opens with the guest chosen.
    reservations.NewRecord = [this] {
        auto reservation = std::make_unique<TReservation>();
        if (const TGuest* guest = FocusedGuest()) {
            reservation->GuestID = guest->ID;
            reservation->GuestName = guest->Name;
            reservation->GuestEmail = guest->EMail;
            reservation->GuestPhone = guest->Phone1;
        }
        return reservation;
    };
    reservations.RunEditor = [this](TReservation& reservation) {
        // With no editor given at construction, adding or editing a reservation does nothing.
        if (!EditReservation)
            return false;
        const bool stored = EditReservation(this, reservation);
        // Services are stored at once in the editor, also when it is cancelled.
        LoadServiceTab();
        return stored;
    };
    // The editor may have booked for, or moved the booking to, another
    // guest: the tab shows what the database holds for this one.
    reservations.AfterAdd = [this](TReservation& reservation) { LoadReservationTab(reservation.ID); };
    reservations.AfterEdit = [this](TReservation& reservation) { LoadReservationTab(reservation.ID); };
    reservations.Confirmation = [this](const TReservation& reservation) {
        return ReservationDeleteQuestion(SectionName(), reservation);
    };
    reservations.StoreDelete = [](const TReservation& reservation) {
        FrameManager().DeleteReservation(reservation.ID);
    };
    // After a delete, the services are reloaded, since they follow the guest's reservations.
    reservations.AfterDelete = [this] { LoadServiceTab(); };
    // The reservation tab's actions need a focused guest.
    ReservationList->SetOwnerTest([this] { return FocusedGuest() != nullptr; });
    ReservationList->SetRoleRule(RoleRuleOf(TRoleArea::ReservationSubLists));
}

// Callers treat a null result as no guest focused.
TGuest* TGuestSectionForm::FocusedGuest() const {
    return GuestRecords.Item(GridTable->FocusedRecordIndex());
}

void TGuestSectionForm::ActivateSection() {
    QTreeWidget* tree = GroupTree();
    // On the first activation only, the groups are read and the tree is filled; the counts are
    // fresh then, so the stale flag is cleared.
    if (!GroupsRead) {
        GroupsRead = true;
        CountsStale = false;
        GroupRecords = FrameManager().LoadGuestGroups();
        FillGroupTree(tree, *GroupRecords, true);
    }
    // With no groups there is nothing to load into the grid; the tabs are still refreshed for the
    // current focus.
    if (tree->topLevelItemCount() == 0) {
        LoadTabs();
        return;
    }
    // Selecting the top node comes back here through the selection change.
    if (SelectTopGroupIfNone(tree))
        return;
    if (CountsStale)
        RecountGroups();
    // SelectedGroup may be null; shown is then false and the grid is cleared.
    const TGroup* group = SelectedGroup(tree, *GroupRecords);
    // A group whose stored condition the store does not accept shows no
    // guests (choosing it says why).
    const bool shown = group && FrameManager().GuestGroupRefusal(*group).isEmpty();
    // A reload always reports the focus anew, which loads the tabs.
    LoadGrid(*GridTable, [this, group, shown] {
        if (shown)
            FrameManager().LoadGuests(GuestRecords, *group, ShownProperties());
        else
            GuestRecords.Clear();
    });
}

void TGuestSectionForm::GroupSelected() {
    // The base handling runs first. A group whose condition the store refuses is then explained in
    // an error, and ActivateSection loads no guests for it.
    TSectionBaseForm::GroupSelected();
    const TGroup* group = SelectedGroup(GroupTree(), *GroupRecords);
    const QString refusal = group ? FrameManager().GuestGroupRefusal(*group) : QString();
    if (!refusal.isEmpty())
        ShowError(this, Format(Text(QStringLiteral("GroupNotShown"),
                                    QStringLiteral("The guests of the group \"%s\" cannot be shown: its "
                                                   "condition is not one the program accepts.\n\n%s")),
                               {group->Name, refusal}));
}

// A search ignores the selected group and replaces the grid with its matches.
void TGuestSectionForm::SearchRecords() {
    // The texts as typed; the group selection stays as it is.
    LoadGrid(*GridTable, [this] {
        FrameManager().SearchGuests(GuestRecords, edtName->text(), edtEmail->text(), edtPhone->text(),
                                    ShownProperties());
    });
}

QStringList TGuestSectionForm::ShownProperties() const {
    // A booking from the reservations tab copies these three.
    QStringList properties{QStringLiteral("Name"), QStringLiteral("EMail"), QStringLiteral("Phone1")};
    const QList<TDataColumn>& columns = GuestSource->Columns();
    for (int column = 0; column < GridTable->ColumnCount(); ++column) {
        const int source = GridTable->Column(column).SourceColumn;
        // Only visible columns count. A column whose SourceColumn is negative or beyond the
        // source's columns adds nothing.
        if (GridTable->IsColumnVisible(column) && source >= 0 && source < columns.size())
            properties << columns.at(source).Name;
    }
    return properties;
}

void TGuestSectionForm::RecountGroups() {
    // The flag is cleared before counting, so a change signal that arrives during the recount
    // marks the counts stale again.
    CountsStale = false;
    FrameManager().RecountGuestGroups(*GroupRecords);
    ShowGroupCounts(GroupTree(), *GroupRecords);
}

void TGuestSectionForm::LoadTabs() {
    LoadReservationTab();
    LoadServiceTab();
    const TGuest* guest = FocusedGuest();
    memDescription->setPlainText(guest ? FrameManager().GetGuestDescription(guest->ID) : QString());
    // UpdateActions comes last, after the focused guest and its tabs are known.
    UpdateActions();
}

void TGuestSectionForm::LoadReservationTab(int focusReservationID) {
    const TGuest* guest = FocusedGuest();
    const int guestID = guest ? guest->ID : 0;
    // The guest ID is taken before loading, so the load works from that ID alone; 0 clears the
    // list.
    ReservationList->Load([this, guestID] {
        if (guestID)
            FrameManager().LoadGuestReservations(ReservationRecordList, guestID);
        else
            ReservationRecordList.Clear();
    });
    // With 0, the focus is left as the reload sets it; any other ID focuses that reservation when
    // it is in the list.
    if (focusReservationID != 0)
        FocusRecordWithId(*ReservationList->Grid(), ReservationRecordList, focusReservationID);
    ReservationList->UpdateActions();
}

void TGuestSectionForm::LoadServiceTab() {
    const TGuest* guest = FocusedGuest();
    const int guestID = guest ? guest->ID : 0;
    LoadGrid(*ServiceGrid, [this, guestID] {
        if (guestID)
            FrameManager().LoadGuestServices(ServiceRecordList, guestID);
        else
            ServiceRecordList.Clear();
    });
}

void TGuestSectionForm::UpdateSectionActions() {
    TSectionBaseForm::UpdateSectionActions();
    const bool selected = FocusedGuest() != nullptr;
    ActionDescriptionEdit->setEnabled(selected);
    // Anonymising needs a focused guest and an administrator; the note editor needs only the
    // guest.
    ActionAnonymise->setEnabled(selected && IsAdministrator());
    if (ReservationList)
        ReservationList->UpdateActions();
}

void TGuestSectionForm::EditDescription() {
    const TGuest* guest = FocusedGuest();
    if (!guest)
        return;
    // The editor starts from the note as shown, and the memo takes the edited text only after OK.
    QString text = memDescription->toPlainText();
    if (EditGuestDescription(this, guest->ID, text))
        memDescription->setPlainText(text);
}

void TGuestSectionForm::AnonymiseGuest() {
    // The row index is kept, so that only this row is redrawn after the record is reloaded.
    const int index = GridTable->FocusedRecordIndex();
    TGuest* guest = GuestRecords.Item(index);
    // The administrator check is repeated here, in addition to the action's enabled state.
    if (!guest || !IsAdministrator())
        return;
    const int id = guest->ID;
    // The new name carries the guest's ID; guest 42 becomes "Anonymised guest 42".
    const QString name =
        Format(Text(QStringLiteral("AnonymousName"), QStringLiteral("Anonymised guest %d")), {id});
    if (!AskYesNo(this, Format(Text(QStringLiteral("AnonymiseGuest"),
                                    QStringLiteral("Remove the personal data of %s for good?\n\n"
                                                   "The name becomes \"%s\"; the contact data, address and "
                                                   "note are emptied, also in the guest's reservations, "
                                                   "with their payment details, special demands and notes. "
                                                   "The reservations stay, so the reports still count "
                                                   "them.\n\n"
                                                   "This cannot be undone.")),
                               {guest->Name, name})))
        return;
    TFrameManager& store = FrameManager();
    // The note records the day and the logged-in user who removed the data.
    const QString note =
        Format(Text(QStringLiteral("AnonymisedNote"),
                    QStringLiteral("Personal data removed at the guest's request on %s by %s.")),
               {DateToText(TDateTime::Now()), store.CurrentUser().Name});
    // A false result means the guest was not found; the section is reloaded to show what the store
    // holds.
    if (!store.AnonymiseGuest(id, name, note)) {
        ShowInfo(this, Text(QStringLiteral("GuestGone"), QStringLiteral("This guest no longer exists.")));
        ActivateSection();
        return;
    }
    // The list's record is overwritten from the store and just its row is redrawn. The groups are
    // then recounted and the tabs reloaded, so the emptied note and reservations show.
    store.LoadGuest(id, *guest);
    GridTable->RecordChanged(index);
    RecountGroups();
    LoadTabs();
}
