/*
 * Shows a calendar of rooms: one row per room and, after the room column, one column per day of
 * the chosen period. Each night is coloured by its state and written in red when two or more stays
 * share it. SearchRecords loads Records from the filter panel's preset, dates, guest and room,
 * then rebuilds the day columns; ShownFrom, ShownDays and TodayColumn then describe the calendar
 * on screen for styling, opening cells and reloads. A double click or the Reservation action opens
 * the reservation editor, and after a stored edit the calendar is searched again with that room
 * focused.
 */
#include "ui/frontdesk/room_search_section_form.h"

#include "core/domain/period_presets.h"
#include "core/platform/date_time.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/reservation_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/period_filter.h"
#include "ui/reservations/reservation_edit_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int RoomColumnWidth = 70;
constexpr int DayColumnWidth = 104;

// Light enough that the names stay readable.
struct TNightLook {
    TNightState State;
    const char* Name;
    const char* Caption;
    QColor Color;
};
// One table drives both the cell backgrounds (ColorOf) and the legend samples, so a state added
// here appears in both.
const TNightLook NightLooks[] = {
    {TNightState::Arriving, "lblArriving", "Arriving (first night)", QColor(200, 236, 200)},
    {TNightState::InHouse, "lblInHouse", "In house", QColor(204, 224, 255)},
    {TNightState::Departing, "lblDeparting", "Departing (last night)", QColor(255, 226, 180)},
    {TNightState::NoShow, "lblNoShow", "No show", QColor(240, 204, 222)},
};
// Text colour for a night with more than one stay; StyleCell and the legend's last sample both use
// it.
const QColor DoubleBookedText(192, 0, 0);

// Returns an invalid QColor for any state that has no entry in NightLooks.
QColor ColorOf(TNightState state) {
    for (const TNightLook& look : NightLooks)
        if (look.State == state)
            return look.Color;
    return QColor();
}

// The header of a day column: the date and, below it, its weekday.
QString DayCaption(const QDate& day) {
    // QDate::dayOfWeek counts Monday as 1 and Sunday as 7, hence the minus one: a Sunday gives 7
    // and index 6, "Sun".
    static const char* const Weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return DateToText(TDateTime::FromDate(day)) + QLatin1Char('\n') +
           QString::fromLatin1(Weekdays[day.dayOfWeek() - 1]);
}

} // namespace

TRoomSearchSectionForm::TRoomSearchSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("RoomSearchSectionForm"));
}

TRoomSearchSectionForm::~TRoomSearchSectionForm() {
    DetachGrids();
}

void TRoomSearchSectionForm::InitializeSection() {
    BuildLayout();
    // The data source is built on Records, which every later load refills in place.
    Source = std::make_unique<TRoomSearchDataSource>(Records);
    GridTable->SetDataSource(Source.get());
    TGridColumn room;
    room.Name = QStringLiteral("colRoom");
    room.Caption = QStringLiteral("Room");
    room.SourceColumn = TRoomSearchDataSource::RoomName;
    room.Alignment = Qt::AlignCenter;
    room.HeaderAlignment = Qt::AlignCenter;
    room.Width = RoomColumnWidth;
    // Only the room column exists at first; SearchRecords adds the day columns behind it.
    GridTable->ReplaceColumns({room});
    GridTable->SetCellStyler(
        [this](int recordIndex, int column, TCellStyle& style) { StyleCell(recordIndex, column, style); });
    SetMainGrid(GridTable);
    FollowOtherDesksReservations();
    // The desk's today, which a test may have set before the section was initialised.
    ApplyPresetOf(DeskClock.Look().Now);
    // Kept on screen over midnight, the screen moves on as when it is shown again.
    DeskClock.WatchDay(this, ShowingErrors(this, [this] { Activate(); }));
}

// Sets the From and To fields to the period of the preset selected in the box, counted from
// `today`; nothing changes when the index has no preset or the preset gives no period.
void TRoomSearchSectionForm::ApplyPresetOf(const QDate& today) {
    const int index = cbbBookTime->currentIndex();
    const std::optional<TPeriodPreset> preset = PeriodPresetAt(index);
    const std::optional<TPeriod> period = preset ? PresetPeriod(*preset, today) : std::nullopt;
    if (!period)
        return;
    // The box is quiet meanwhile: the dates' change events would switch it to
    // "Custom", and choosing the preset again would apply it from the
    // system's day rather than the desk's.
    const QSignalBlocker quiet(cbbBookTime);
    edtFrom->SetDate(period->From);
    edtTo->SetDate(period->To);
    // The dates' handlers may have moved the box to Custom; the preset's index is put back while
    // the box's signals are still blocked.
    cbbBookTime->setCurrentIndex(index);
}

QWidget* TRoomSearchSectionForm::BuildFilterPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FilterPanel"));
    auto* group = new QGroupBox(QStringLiteral("Room Search Center"), panel);
    group->setObjectName(QStringLiteral("grpGroups"));
    // The shared period filter builds the preset box, the two dates and the guest and room fields,
    // starting from ThisWeek.
    const TPeriodFilterFields fields = AddPeriodFilter(*this, group, TPeriodPreset::ThisWeek);
    cbbBookTime = fields.BookTime;
    edtFrom = fields.From;
    edtTo = fields.To;
    edtGuest = fields.Guest;
    edtRoom = fields.Room;

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(group);
    panelLayout->addWidget(BuildLegend(panel));
    panelLayout->addStretch();
    return panel;
}

// One sample per night state, on its colour in the form's normal text colour, then a white sample
// in the double-booking red, matching what StyleCell paints.
QWidget* TRoomSearchSectionForm::BuildLegend(QWidget* parent) {
    auto* legend = new QGroupBox(Text(QStringLiteral("grpLegend"), QStringLiteral("Colours")), parent);
    legend->setObjectName(QStringLiteral("grpLegend"));
    auto* layout = new QVBoxLayout(legend);
    auto add = [this, legend, layout](const char* name, const char* caption, const QColor& background,
                                      const QColor& text) {
        auto* sample = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(caption)), legend);
        sample->setObjectName(QString::fromLatin1(name));
        sample->setAutoFillBackground(true);
        sample->setMargin(2);
        QPalette colors = sample->palette();
        colors.setColor(QPalette::Window, background);
        colors.setColor(QPalette::WindowText, text);
        sample->setPalette(colors);
        layout->addWidget(sample);
    };
    const QColor text = palette().color(QPalette::WindowText);
    for (const TNightLook& look : NightLooks)
        add(look.Name, look.Caption, look.Color, text);
    add("lblDoubleBooked", "Two guests on one night", QColor(Qt::white), DoubleBookedText);
    return legend;
}

void TRoomSearchSectionForm::BuildLayout() {
    QWidget* filters = BuildFilterPanel();

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(false);
    GridTable->SetFooterVisible(true);
    GridTable->SetSortingEnabled(false); // rooms stay in name order, days in date order
    GridTable->SetFitColumnsToWidth(false);
    GridTable->SetHeaderHeight(36); // the date and the weekday
    GridTable->SetRowHeight(50);
    // The colours tell the stays: the focused row is framed, not repainted.
    GridTable->SetSelectionShownAsFrame(true);
    GridTable->SetExportTitle(QStringLiteral("Room Search Center"));
    connect(GridTable->View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // ShowingErrors returns a callable, called at once here, so an error while opening the
        // cell is shown to the user and the actions are still refreshed.
        ShowingErrors(this, [this, index] {
            if (index.isValid())
                OpenCell(GridTable->RecordAtRow(index.row()), index.column());
            UpdateActions();
        })();
    });

    ActionReservation = new QAction(this);
    ActionReservation->setObjectName(QStringLiteral("ReservationAction"));
    ActionReservation->setText(Text(ActionReservation->objectName(), QStringLiteral("&Reservation")));
    addAction(ActionReservation);
    connect(ActionReservation, &QAction::triggered, this, ShowingErrors(this, [this] {
                // The handler checks that the action is enabled, that is, that a room row has
                // focus (UpdateSectionActions).
                if (ActionReservation->isEnabled())
                    ReserveFocusedRoom();
                UpdateActions();
            }));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    auto* btnReservation = new QPushButton(bar);
    btnReservation->setObjectName(QStringLiteral("btnReservation"));
    BindButtonToAction(btnReservation, ActionReservation);
    barLayout->addWidget(btnReservation);
    barLayout->addStretch();
    barLayout->addWidget(ExportImage());

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("DataPages"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* pageLayout = new QVBoxLayout(dataPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(GridTable);
    pageLayout->addWidget(bar);
    pages->addTab(dataPage, QStringLiteral("Data"));

    PlacePanels(filters, pages);
}

// The room column is bold and nothing more. In a day column the offset from FirstDay indexes the
// row's Nights: column FirstDay + 2 is the period's third night. That night's state gives the
// background, the red text marks two or more stays, and tonight's column is bold.
void TRoomSearchSectionForm::StyleCell(int recordIndex, int column, TCellStyle& style) const {
    style.Alignment = Qt::AlignCenter;
    if (column < TRoomSearchDataSource::FirstDay) {
        style.Bold = true; // the room
        return;
    }
    style.Bold = column == TodayColumn;
    const TRoomSearch* row = Records.Item(recordIndex);
    const int day = column - TRoomSearchDataSource::FirstDay;
    // A missing row or a column past the row's nights keeps only the alignment and bold set above.
    if (!row || day < 0 || day >= row->Nights.size())
        return;
    const TRoomNight& night = row->Nights[day];
    style.Background = ColorOf(night.State);
    if (night.Stays > 1)
        style.TextColor = DoubleBookedText;
}

// Maps a date to its grid column, or -1 when it is outside the shown period. With seven days shown
// from a Monday, the Wednesday has offset 2 and gives FirstDay + 2, while the next Monday has
// offset 7 and gives -1.
int TRoomSearchSectionForm::ColumnOfDay(const QDate& day) const {
    const qint64 offset = ShownFrom.isValid() && day.isValid() ? ShownFrom.daysTo(day) : -1;
    return offset >= 0 && offset < ShownDays ? int(offset) + TRoomSearchDataSource::FirstDay : -1;
}

void TRoomSearchSectionForm::ActivateSection() {
    // After midnight a relative period (this week, today ...) is seen from the new day; Custom stays.
    const TDeskClock::TDayChange change = DeskClock.Look();
    // A day that moved re-applies the preset unless the box is on its last entry. The first Look
    // never counts as a move, since Before is invalid then.
    if (change.Moved() && cbbBookTime->currentIndex() != cbbBookTime->count() - 1)
        ApplyPresetOf(change.Now);
    SearchRecords();
}

void TRoomSearchSectionForm::SearchRecords() {
    // An empty date field is filled with the desk's today before the search.
    for (TDateField* field : {edtFrom, edtTo})
        if (!field->Date().isValid())
            field->SetDate(DeskClock.Today());
    const QDate from = edtFrom->Date();
    const QDate to = edtTo->Date();
    // Both ends count: Monday to Sunday is daysTo 6 plus one, seven columns. A To before From
    // gives no day columns at all.
    const int days = to < from ? 0 : int(from.daysTo(to)) + 1;
    // A calendar of many years takes long to build and to scroll through.
    if (to >= from.addYears(2) &&
        !AskYesNo(this, Format(Text(QStringLiteral("LongPeriod"),
                                    QStringLiteral("The period has %d days. Building its calendar may "
                                                   "take a while. Show it all the same?")),
                               {days})))
        return;

    TBusyCursor busy;
    {
        TGridUpdate update(*GridTable);
        // The store first: when it fails, the grid keeps its period and its rows.
        FrameManager().LoadRoomSearchGrid(Records, edtGuest->text().trimmed(), from, to,
                                          edtRoom->text().trimmed());
        // The shown filter is remembered, so that ReloadForOtherDesk repeats this search even
        // after the fields are edited.
        ShownGuest = edtGuest->text().trimmed();
        ShownRoom = edtRoom->text().trimmed();
        // The room column (column 0) is kept, and the day columns are built anew for the period.
        QList<TGridColumn> columns{GridTable->Column(0)};
        const QDate today = DeskClock.Today();
        for (int k = 0; k < days; ++k) {
            TGridColumn day;
            day.Name = QStringLiteral("colDay%1").arg(k);
            day.Caption = DayCaption(from.addDays(k));
            day.SourceColumn = TRoomSearchDataSource::FirstDay + k;
            day.Alignment = Qt::AlignCenter;
            day.HeaderAlignment = Qt::AlignCenter;
            day.HeaderBold = from.addDays(k) == today;
            day.Width = DayColumnWidth;
            columns << day;
        }
        Source->SetDayCount(days);
        GridTable->ReplaceColumns(columns);
        // These are set only after the load above has succeeded, so ColumnOfDay, StyleCell and
        // OpenCell always describe the calendar on screen.
        ShownFrom = from;
        ShownDays = days;
        // Stays -1 when today lies outside the period; nothing is then bold and the focus is not
        // moved to tonight.
        TodayColumn = ColumnOfDay(today);
    }
    GridTable->FocusFirstRow();
    // The keyboard starts on tonight when the period shows it, scrolled into view.
    if (TodayColumn >= 0) {
        QTreeView* view = GridTable->View();
        // The index is built on the focused row and its parent, so only the column changes.
        // NoUpdate moves the current cell without touching the selection.
        const QModelIndex tonight =
            view->model()->index(view->currentIndex().row(), TodayColumn, view->currentIndex().parent());
        if (tonight.isValid()) {
            view->selectionModel()->setCurrentIndex(tonight, QItemSelectionModel::NoUpdate);
            view->scrollTo(tonight);
        }
    }
    UpdateActions();
}

void TRoomSearchSectionForm::ReloadForOtherDesk() {
    // The calendar shown is read again, whatever the fields hold meanwhile;
    // the cell in focus and the part scrolled to stay.
    if (ShownDays <= 0)
        return;
    QTreeView* view = GridTable->View();
    const int column = view->currentIndex().column();
    const int across = view->horizontalScrollBar()->value();
    const int down = view->verticalScrollBar()->value();
    const TRoomSearch* room = Records.Item(GridTable->FocusedRecordIndex());
    // Rows are matched again by room ID after the reload, since record indexes may change. 0
    // stands for no focused row.
    const int roomID = room ? room->RoomID : 0;
    {
        TBusyCursor busy;
        TGridUpdate update(*GridTable);
        // The last shown day is ShownFrom plus ShownDays minus one: seven days shown from a Monday
        // end on the Sunday.
        FrameManager().LoadRoomSearchGrid(Records, ShownGuest, ShownFrom, ShownFrom.addDays(ShownDays - 1),
                                          ShownRoom);
    }
    FocusRoomRow(roomID);
    const QModelIndex focused = view->currentIndex();
    // siblingAtColumn keeps the refocused room's row and restores the old column.
    if (focused.isValid() && column >= 0)
        view->selectionModel()->setCurrentIndex(focused.siblingAtColumn(column),
                                                QItemSelectionModel::NoUpdate);
    // The scroll positions are restored last, because refocusing the row and cell above may scroll
    // the view.
    view->horizontalScrollBar()->setValue(across);
    view->verticalScrollBar()->setValue(down);
}

void TRoomSearchSectionForm::UpdateSectionActions() {
    // Rooms are not added, edited or deleted here.
    for (QAction* standard : {AddAction(), EditAction(), DeleteAction()})
        standard->setEnabled(false);
    if (ActionReservation)
        ActionReservation->setEnabled(GridTable && Records.Item(GridTable->FocusedRecordIndex()));
}

// A room-column cell (day below zero) goes to ReserveFocusedRoom. A night with a reservation ID
// above zero opens that stay, and a free night starts a new stay in that room on that day.
void TRoomSearchSectionForm::OpenCell(int recordIndex, int column) {
    const TRoomSearch* room = Records.Item(recordIndex);
    if (!room)
        return;
    const int day = column - TRoomSearchDataSource::FirstDay;
    if (day < 0 || day >= room->Nights.size()) {
        ReserveFocusedRoom();
        return;
    }
    const int stay = room->Nights[day].ReservationID;
    if (stay > 0)
        OpenStay(stay);
    else
        NewReservation(room, ShownFrom.addDays(day));
}

void TRoomSearchSectionForm::ReserveFocusedRoom() {
    const TRoomSearch* room = Records.Item(GridTable->FocusedRecordIndex());
    if (!room)
        return;
    // The free night the focus is on, else tonight when the room is free tonight.
    const auto isFree = [room](int day) {
        return day >= 0 && day < room->Nights.size() && room->Nights[day].Stays == 0;
    };
    // The focused column's offset from FirstDay is the night index; the room column gives a
    // negative one, which isFree rejects.
    int day = GridTable->View()->currentIndex().column() - TRoomSearchDataSource::FirstDay;
    if (!isFree(day))
        day = TodayColumn - TRoomSearchDataSource::FirstDay;
    if (isFree(day))
        NewReservation(room, ShownFrom.addDays(day));
    else
        NewReservation(nullptr, QDate());
}

// With a room and a day, the draft is a one-night stay: check-in on the day, check-out on the
// next. Without them the editor opens blank. After a stored edit the calendar is searched again,
// focused on the reservation's room.
void TRoomSearchSectionForm::NewReservation(const TRoomSearch* room, const QDate& day) {
    TReservation reservation;
    if (room && day.isValid()) {
        reservation.Room = room->RoomName;
        reservation.RoomID = room->RoomID;
        reservation.CheckInDate = DateToText(TDateTime::FromDate(day));
        reservation.CheckOutDate = DateToText(TDateTime::FromDate(day.addDays(1)));
    }
    if (EditReservation(this, reservation))
        ShowRoom(reservation.RoomID);
}

void TRoomSearchSectionForm::OpenStay(int reservationID) {
    TReservation reservation;
    // The stay may have been removed since the calendar was loaded; the calendar is then searched
    // again so that the cell no longer leads to it.
    if (!FrameManager().LoadReservation(reservationID, reservation)) {
        ShowInfo(this, Text(QStringLiteral("ReservationGone"),
                            QStringLiteral("This reservation no longer exists.")));
        SearchRecords();
        return;
    }
    if (EditReservation(this, reservation))
        ShowRoom(reservation.RoomID);
}

// Searches with the filter fields' current values, not the remembered ShownGuest and ShownRoom,
// and then focuses the room.
void TRoomSearchSectionForm::ShowRoom(int roomID) {
    SearchRecords();
    FocusRoomRow(roomID);
}

// Walks up from the last row and stops at row 1 at the latest. Row 0 is therefore focused both
// when it is the room and when no row matches.
void TRoomSearchSectionForm::FocusRoomRow(int roomID) {
    int row = GridTable->RowCount() - 1;
    for (; row > 0; --row) {
        const TRoomSearch* room = Records.Item(GridTable->RecordAtRow(row));
        if (room && room->RoomID == roomID)
            break;
    }
    GridTable->FocusRow(row);
}
