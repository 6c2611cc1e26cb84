/*
 * Builds and runs a list of the reservations that arrive or depart on one day, with one class
 * serving both lists through TDayList. InitializeSection builds the day panel, the grid and its
 * action bar, binds the grid to a reservation data source over Records, adds the columns and
 * restores their widths. Only then does it let the subclass add its row actions. Each row action
 * pairs a QAction and a bar button with a rule on the focused reservation, which
 * UpdateSectionActions applies. A search loads the chosen day through the frame manager, and at
 * midnight a list showing the old today moves forward.
 */
#include "ui/frontdesk/day_list_section_form.h"

#include "core/platform/date_time.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/reservation_edit_form.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both lists keep their widths in one configuration section; their column
// names differ, so the keys do not collide.
const QString WidthSection = QStringLiteral("Home");

// The columns of both lists: the value shown, the name after "colCheckIn" /
// "colCheckOut", the caption, and whether each list shows it at first.
struct TDayColumn {
    // The reservation data source column whose value the grid shows.
    TReservationDataSource::TColumn Source;
    // Joined to the list's prefix to make the column name: "colCheckOut" plus "Amount" gives
    // "colCheckOutAmount", and that name also keys the column's stored width.
    const char* Suffix;
    const char* Caption;
    // Whether the column starts visible in the arrival list and in the departure list; every row
    // of the table is added to both grids either way.
    bool InArrivals;
    bool InDepartures;
    // The width given to SetColumnWidth before KeepColumnWidths loads any width the user set.
    int Width;
};

using R = TReservationDataSource;
// The order of the rows is the column order in both grids; the footer count is placed by the Code
// column's name.
constexpr TDayColumn DayColumns[] = {
    {R::Code, "Code", "Code", true, true, 84},
    {R::Status, "Status", "Status", true, true, 64},
    {R::GuestName, "GuestName", "Guest Name", true, true, 120},
    {R::GuestEmail, "GuestEmail", "Guest Email", true, false, 120},
    {R::GuestPhone, "GuestPhone", "Guest Phone", true, false, 100},
    {R::Source, "Source", "Source", false, false, 80},
    {R::CheckInDate, "CheckInDate", "Check In", true, true, 84},
    {R::CheckOutDate, "CheckOutDate", "Check Out", false, true, 84},
    {R::AdultNum, "AdultNum", "Adult No.", true, true, 64},
    {R::ChildrenNum, "ChildrenNum", "Children No.", true, true, 80},
    {R::Room, "Room", "Room", true, true, 48},
    {R::RatePlan, "RatePlan", "Rate Code", false, true, 100},
    {R::RoomTotal, "Amount", "Rate", false, false, 90},
    {R::Tax, "Tax", "Tax/Fee", false, false, 80},
    {R::Total, "Total", "Total", true, true, 76},
    {R::Paid, "Paid", "Paid", true, true, 76},
    {R::Balance, "Balance", "Balance", true, true, 76},
    {R::Description, "Description", "Description", false, false, 120},
    {R::PayType, "PayType", "Pay Type", false, true, 80},
    {R::PayInfo, "PayInfo", "Pay Info", false, true, 100},
    {R::Guarantee, "Guarantee", "Guarantee", true, false, 80},
    {R::SpecialDemand, "SpecialDemand", "Special Requirements", true, false, 120},
    {R::Builder, "Builder", "User", false, false, 64},
    {R::BuildTime, "BuildTime", "Time", false, false, 120},
};

} // namespace

// Trace: a stored CheckIn with target CheckIn fails even when listed, since presetting the current
// status would change nothing. A stored Modify with target Modify passes when it is listed,
// because Modify is the one status that may be preset over itself. A target that is not listed
// always fails.
bool CanPresetStatus(int stored, int target) {
    QStringList allowed;
    TFrameManager::ListAllowedStatuses(allowed, stored);
    if (!allowed.contains(StatusNameOf(target)))
        return false;
    return target != stored || target == StatusModify;
}

TDayListSectionForm::TDayListSectionForm(TDayList list, QWidget* parent)
    : TSectionBaseForm(parent), List(list) {}

TDayListSectionForm::~TDayListSectionForm() {
    DetachGrids();
}

QString TDayListSectionForm::Name(const char* arrivals, const char* departures) const {
    // Picks the arrival or the departure variant of a name or caption, so both lists share one
    // build path and still get distinct object names.
    return QString::fromLatin1(List == TDayList::Arrivals ? arrivals : departures);
}

void TDayListSectionForm::InitializeSection() {
    // BuildLayout comes first because it makes GridTable, and also the bar that AddRowAction later
    // fills with buttons.
    BuildLayout();
    Source = std::make_unique<TReservationDataSource>(Records);
    // The source is set before the columns are added, because the columns are named by the
    // source's TColumn values.
    GridTable->SetDataSource(Source.get());
    SetUpColumns();
    // Stored widths are loaded after SetUpColumns so that they overwrite the default widths from
    // DayColumns.
    KeepColumnWidths(*GridTable, WidthSection);
    SetMainGrid(GridTable);
    FollowOtherDesksReservations();
    // Actions are added last, once the grid and bar exist, because each AddRowAction inserts a
    // button into the bar and reads the focused row.
    AddActions();
    edtSelectDate->SetDate(DeskClock.Look().Now);
    ShowToday();
    // Kept on screen over midnight, the screen moves on as when it is shown again.
    DeskClock.WatchDay(this, ShowingErrors(this, [this] { Activate(); }));
}

QWidget* TDayListSectionForm::BuildDayPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DayPanel"));
    auto* welcome = new QLabel(Text(QStringLiteral("lblWelcome"), QStringLiteral("Welcome")), panel);
    welcome->setObjectName(QStringLiteral("lblWelcome"));
    welcome->setAlignment(Qt::AlignCenter);

    // The user at the desk stands out: the section's font two points larger, bold and navy.
    lblUserName = new QLabel(HasFrameManager() ? FrameManager().CurrentUser().Name : QString(), panel);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    QFont nameFont = font();
    // Two points above the section's own size; a 9 pt font becomes 11 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() + 2);
    nameFont.setBold(true);
    lblUserName->setFont(nameFont);
    QPalette navy = lblUserName->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblUserName->setPalette(navy);
    lblUserName->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblUserName->setAlignment(Qt::AlignCenter);

    lblCurrentTime = new QLabel(panel);
    lblCurrentTime->setObjectName(QStringLiteral("lblCurrentTime"));
    QFont bold = font();
    bold.setBold(true);
    lblCurrentTime->setFont(bold);
    lblCurrentTime->setAlignment(Qt::AlignCenter);

    auto* group =
        new QGroupBox(Text(QStringLiteral("grpData"), Name("Arrival List", "Departure List")), panel);
    group->setObjectName(QStringLiteral("grpData"));
    edtSelectDate = new TDateField(group);
    edtSelectDate->setObjectName(QStringLiteral("edtSelectDate"));
    auto* lblSelectDate =
        new QLabel(Text(QStringLiteral("lblSelectDate"), QStringLiteral("&Select date")), group);
    lblSelectDate->setObjectName(QStringLiteral("lblSelectDate"));
    lblSelectDate->setBuddy(edtSelectDate);
    auto* btnSearch = new QPushButton(group);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // The button takes its caption, enabled state and click from the base form's search action, so
    // every search goes through one path.
    BindButtonToAction(btnSearch, SearchAction());
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lblSelectDate);
    groupLayout->addWidget(edtSelectDate);
    groupLayout->addWidget(btnSearch);
    // Enter searches (the field rewrites its text as a date first); an emptied
    // field shows today again when it is left.
    RunActionOnEnter(edtSelectDate, SearchAction());
    connect(edtSelectDate, &TDateField::Left, this, [this] {
        if (edtSelectDate->IsEmpty())
            edtSelectDate->SetDate(DeskClock.Today());
    });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->addWidget(welcome);
    layout->addWidget(lblUserName);
    layout->addWidget(lblCurrentTime);
    layout->addSpacing(8);
    layout->addWidget(group);
    layout->addStretch();
    return panel;
}

void TDayListSectionForm::BuildLayout() {
    QWidget* dayPanel = BuildDayPanel();

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(Name("CheckInTable", "CheckOutTable"));
    GridTable->SetGroupByBoxVisible(false);
    GridTable->SetFooterVisible(true);

    // The bar under the grid: the section's actions from the left, the export picture at the right end.
    Bar = new QWidget(this);
    Bar->setObjectName(QStringLiteral("ButtonBar"));
    auto* barLayout = new QHBoxLayout(Bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    // The stretch is placed first. Row buttons are inserted before it at index RowActions.size() -
    // 1, so the first action's button lands at 0 and the second at 1, while the stretch and the
    // export picture stay at the right end.
    barLayout->addStretch();
    TClickableImage* exportImage = ExportImage();
    exportImage->setObjectName(Name("ExportCheckInImage", "ExportCheckOutImage"));
    barLayout->addWidget(exportImage);

    auto* gridPanel = new QWidget(this);
    gridPanel->setObjectName(Name("CheckInGrid", "CheckOutGrid"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(GridTable);
    gridLayout->addWidget(Bar);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("DataPages"));
    auto* page = new QWidget(Tabs);
    page->setObjectName(Name("CheckInTab", "CheckOutTab"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(gridPanel);
    // The single tab's caption comes from the catalogue under the page's object name, such as
    // "CheckOutTab", with "Departures" as the default.
    Tabs->addTab(page, Text(page->objectName(), Name("Arrivals", "Departures")));

    PlacePanels(dayPanel, Tabs);
}

void TDayListSectionForm::SetUpColumns() {
    const QString prefix = Name("colCheckIn", "colCheckOut");
    for (const TDayColumn& column : DayColumns) {
        // The QByteArray keeps the Latin-1 name alive while the AddColumns call reads its
        // constData.
        const QByteArray name = (prefix + QString::fromLatin1(column.Suffix)).toLatin1();
        AddColumns(*GridTable, {{column.Source, name.constData(), column.Caption}});
        // Each AddColumns call here adds one column, so the last index is the column just added,
        // and its width and visibility are set on it.
        const int index = GridTable->ColumnCount() - 1;
        GridTable->SetColumnWidth(index, column.Width);
        GridTable->SetColumnVisible(index,
                                    List == TDayList::Arrivals ? column.InArrivals : column.InDepartures);
    }
    // The guest count goes under the Code column, found by its full name, such as
    // "colCheckInCode".
    GridTable->AddFooterCountSummary(Text(QStringLiteral("GuestCount"), QStringLiteral(",0 Guests")),
                                     GridTable->ColumnIndex(prefix + QStringLiteral("Code")));
}

QAction* TDayListSectionForm::AddRowAction(const char* name, const char* caption,
                                           std::function<bool(const TReservation&)> allowed,
                                           std::function<void(TReservation&)> work) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    // The caption comes from the catalogue under the action's name, with the given caption as the
    // default.
    action->setText(Text(action->objectName(), QString::fromLatin1(caption)));
    addAction(action);
    connect(action, &QAction::triggered, this, ShowingErrors(this, [this, action, work] {
                TReservation* reservation = FocusedReservation();
                // Checked again when the action runs, so a trigger that arrives while the rule
                // says no, or while no row is focused, does nothing.
                if (!action->isEnabled() || !reservation)
                    return;
                // The record index is taken before the editor runs, so the grid refresh afterwards
                // targets the record that was edited.
                const int index = GridTable->FocusedRecordIndex();
                work(*reservation);
                // Whatever the result: the editor may have stored part of it (services).
                GridTable->RecordChanged(index);
                // The status may have changed, so every row action's rule is applied again.
                UpdateActions();
            }));
    // Registering the action here is what lets UpdateSectionActions apply its rule.
    RowActions.append({action, std::move(allowed)});

    QString buttonName = action->objectName();
    // Trace: "CheckInPostPoneAction" loses its last six characters, giving the button name
    // "btnCheckInPostPone".
    buttonName.chop(int(qstrlen("Action")));
    auto* button = new QPushButton(Bar);
    button->setObjectName(QStringLiteral("btn") + buttonName);
    BindButtonToAction(button, action);
    auto* barLayout = static_cast<QHBoxLayout*>(Bar->layout());
    // RowActions.size() - 1 is this action's position, so the buttons sit left to right in the
    // order the actions were added, all before the stretch.
    barLayout->insertWidget(int(RowActions.size()) - 1, button);
    // The new action gets its enabled state at once, not only at the next change of focus.
    UpdateActions();
    return action;
}

QAction* TDayListSectionForm::AddStatusAction(const char* name, const char* caption, int targetStatus) {
    return AddRowAction(
        name, caption,
        [targetStatus](const TReservation& reservation) {
            // Enabled only when the stored status may move to the target, as CanPresetStatus
            // decides.
            return CanPresetStatus(reservation.Status, targetStatus);
        },
        [this, targetStatus](TReservation& reservation) {
            EditReservationWithStatus(reservation, targetStatus);
        });
}

bool TDayListSectionForm::EditReservationWithStatus(TReservation& reservation, int targetStatus) {
    // The row actions ignore this result; the row is refreshed either way.
    return EditReservation(this, reservation, targetStatus);
}

TReservation* TDayListSectionForm::FocusedReservation() const {
    // Null before BuildLayout has made the grid.
    return GridTable ? Records.Item(GridTable->FocusedRecordIndex()) : nullptr;
}

void TDayListSectionForm::ShowToday() {
    // The label shows the clock's today, whatever day the date field holds.
    lblCurrentTime->setText(DateToText(TDateTime::FromDate(DeskClock.Today())));
}

void TDayListSectionForm::ActivateSection() {
    // After midnight a list that showed today shows the new today; another day stays.
    const TDeskClock::TDayChange change = DeskClock.Look();
    if (change.Moved() && edtSelectDate->Date() == change.Before)
        edtSelectDate->SetDate(change.Now);
    SearchRecords();
}

void TDayListSectionForm::SearchRecords() {
    // An invalid date in the field falls back to today before anything is loaded.
    if (!edtSelectDate->Date().isValid())
        edtSelectDate->SetDate(DeskClock.Today());
    ShowToday();
    // The day is read after that fallback and captured by value for the load.
    const QDate day = edtSelectDate->Date();
    LoadGrid(*GridTable, [this, day] {
        if (List == TDayList::Arrivals)
            FrameManager().LoadArrivals(Records, day);
        else
            FrameManager().LoadDepartures(Records, day);
    });
    UpdateActions();
}

void TDayListSectionForm::ReloadForOtherDesk() {
    // The reload goes through SearchRecords, so the chosen day is kept and the row with the same
    // record ID is focused again.
    ReloadKeepingFocus(*GridTable, Records, [this] { SearchRecords(); });
}

void TDayListSectionForm::UpdateSectionActions() {
    // The lists add, edit and delete nothing themselves: their own actions stand in the bar.
    for (QAction* standard : {AddAction(), EditAction(), DeleteAction()})
        standard->setEnabled(false);
    const TReservation* reservation = FocusedReservation();
    for (const TRowAction& row : RowActions)
        row.Action->setEnabled(reservation && row.Allowed(*reservation));
}
