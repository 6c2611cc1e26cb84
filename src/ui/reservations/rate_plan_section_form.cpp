/*
 * Shows one year's rate plan as a calendar grid with one column per weekday, each cell coloured by
 * its rate type's position in the rate-type list. LoadYear reads the year's days from the store
 * and rebuilds WeekRecords inside a grid load. It then records Year and Planned, which drive the
 * panel shown for a year without a plan. The year box and the create-plan button go through
 * LoadYear, and the Update action through ShowUpdate. Changes to the rate-type list relabel and
 * redraw every row. InitializeSection builds the widgets and the data source the other members
 * use.
 */
#include "ui/reservations/rate_plan_section_form.h"

#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "ui/framework/message_boxes.h"
#include "ui/reservations/rate_plan_edit_form.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

namespace {
// Catalogue key under which the grid's column widths are kept.
const QString WidthSection = QStringLiteral("RatePlan");
// Tall enough for the date, an empty line and the rate type's name.
constexpr int WeekRowHeight = 50;

// The position of the rate type in the rate-type list, -1 when it is not there.
int RateTypePosition(int rateTypeID) {
    const TLookupList& rateTypes = FrameManager().RateTypes();
    for (int i = 0; i < rateTypes.Count(); ++i)
        if (rateTypes.Item(i)->ID == rateTypeID)
            return i;
    return -1;
}
} // namespace

TRatePlanSectionForm::TRatePlanSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("RatePlanSectionForm"));
}

TRatePlanSectionForm::~TRatePlanSectionForm() {
    DetachGrids();
}

// Positions 0, 1 and 2 get their own colours; from 3 on, odd positions (3, 5, …) take palette[4]
// and even ones (4, 6, …) palette[3]. A type missing from the list (-1) is drawn like position 0.
QColor TRatePlanSectionForm::RateTypeColor(int position) {
    static const std::array<QColor, 5> palette{QColor(0, 0, 0), QColor(128, 0, 64), QColor(0, 128, 0),
                                               QColor(224, 96, 64), QColor(0, 128, 128)};
    if (position < 0)
        return palette[0];
    return position < 3 ? palette[size_t(position)] : palette[size_t(3 + position % 2)];
}

void TRatePlanSectionForm::InitializeSection() {
    BuildLayout();
    // The data source reads WeekRecords, which LoadYear and ShowUpdate change in place, so the
    // grid follows them.
    WeekSource = std::make_unique<TRatePlanRecordDataSource>(WeekRecords);
    GridTable->SetDataSource(WeekSource.get());
    SetUpColumns();
    KeepColumnWidths(*GridTable, WidthSection);
    // Renamed, added or deleted rate types change the names and colours shown.
    connect(&FrameManager().Changes(), &TChangeNotifier::LookupsChanged, this, [this](int kind) {
        if (kind == LookupRateType)
            RateTypesChanged();
    });
    // The calendar opens on the current year, at this week.
    const int year = qBound(EarliestPlanYear, QDate::currentDate().year(), LatestPlanYear);
    // Set with signals blocked so that YearChosen does not run; the next line loads the year once.
    SelectYearInBox(year);
    LoadYear(year);
    // When the current year was clamped, no cell holds today and the focus stays where the load
    // left it.
    FocusWeekOf(QDate::currentDate());
}

QWidget* TRatePlanSectionForm::BuildNoPlanPanel() {
    NoPlan = new QWidget(this);
    NoPlan->setObjectName(QStringLiteral("NoPlanPanel"));
    lblNoPlan = new QLabel(NoPlan);
    lblNoPlan->setObjectName(QStringLiteral("lblNoPlan"));
    lblNoPlan->setWordWrap(true);
    QPalette colours = lblNoPlan->palette();
    colours.setColor(QPalette::WindowText, QColor(160, 0, 0));
    lblNoPlan->setPalette(colours);
    btnCreatePlan = new QPushButton(NoPlan);
    btnCreatePlan->setObjectName(QStringLiteral("btnCreatePlan"));
    auto* layout = new QHBoxLayout(NoPlan);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblNoPlan, 1);
    layout->addWidget(btnCreatePlan);
    connect(btnCreatePlan, &QPushButton::clicked, this,
            ShowingErrors(this, [this] { CreatePlanOfShownYear(); }));
    NoPlan->hide();
    return NoPlan;
}

// NoPlan is null until BuildNoPlanPanel has run.
void TRatePlanSectionForm::UpdateNoPlanPanel() {
    if (!NoPlan)
        return;
    // A null first item is treated as an empty rate-type list: the button then names no type and
    // is disabled.
    const TLookup* first = FrameManager().RateTypes().Item(0);
    NoPlan->setVisible(!Planned);
    if (Planned)
        return;
    lblNoPlan->setText(Format(Text(QStringLiteral("lblNoPlan"),
                                   QStringLiteral("%d has no rate plan yet: bookings of its nights are not "
                                                  "priced.")),
                              {Year}));
    btnCreatePlan->setText(
        first ? Format(Text(QStringLiteral("btnCreatePlan"),
                            QStringLiteral("&Create the plan of %d: every night %s")),
                       {Year, first->Name})
              : Text(QStringLiteral("btnCreatePlanNoType"), QStringLiteral("&Create the plan")));
    btnCreatePlan->setEnabled(first != nullptr);
}

// Returns false when the year already has a plan, there is no rate type or the user declines.
bool TRatePlanSectionForm::CreatePlanOfShownYear() {
    TFrameManager& store = FrameManager();
    const TLookup* first = store.RateTypes().Item(0);
    if (Planned || !first)
        return false;
    if (!AskYesNo(this, Format(Text(QStringLiteral("AskCreatePlan"),
                                    QStringLiteral("Give every night of %d the rate type %s? Use Update "
                                                   "afterwards for weekends and seasons.")),
                               {Year, first->Name})))
        return false;
    store.CreateRatePlanYear(Year, first->ID); // false: another desk made one meanwhile
    // Reloaded even when the store made nothing, so a plan made at another desk is shown as well.
    LoadYear(Year);
    // Focuses today when the created year is the current one, else 1 January of that year.
    FocusWeekOf(QDate::currentDate().year() == Year ? QDate::currentDate() : QDate(Year, 1, 1));
    return true;
}

// Scans every cell of every row; a day not in the calendar leaves the focus unchanged.
void TRatePlanSectionForm::FocusWeekOf(const QDate& day) {
    for (int row = 0; row < WeekRecords.Count(); ++row)
        for (const TRatePlanCell& cell : WeekRecords.Item(row)->Cells)
            if (cell.Day == day) {
                GridTable->FocusRecord(row);
                return;
            }
}

QWidget* TRatePlanSectionForm::BuildYearPanel() {
    auto* group = new QGroupBox(Text(QStringLiteral("grpData"), QStringLiteral("RatePlan")), this);
    group->setObjectName(QStringLiteral("grpData"));
    cbbYear = new QComboBox(group);
    cbbYear->setObjectName(QStringLiteral("cbbYear"));
    for (int year = EarliestPlanYear; year <= LatestPlanYear; ++year)
        cbbYear->addItem(QString::number(year));
    auto* lblSelectYear =
        new QLabel(Text(QStringLiteral("lblSelectYear"), QStringLiteral("Select &Year")), group);
    lblSelectYear->setObjectName(QStringLiteral("lblSelectYear"));
    lblSelectYear->setBuddy(cbbYear);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(lblSelectYear);
    layout->addWidget(cbbYear);
    layout->addStretch();
    // Every index change with signals on, whether from the user or ShowYear, goes through
    // YearChosen.
    connect(cbbYear, &QComboBox::currentIndexChanged, this, ShowingErrors(this, [this] { YearChosen(); }));
    return group;
}

void TRatePlanSectionForm::BuildLayout() {
    QWidget* yearPanel = BuildYearPanel();

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(false);
    GridTable->SetFooterVisible(false);
    GridTable->SetSortingEnabled(false); // a calendar stays in date order
    GridTable->SetFitColumnsToWidth(true);
    GridTable->SetRowHeight(WeekRowHeight);
    // Cells with rate type 0 keep the default colour; others are coloured by list position.
    GridTable->SetCellStyler([this](int record, int column, TCellStyle& style) {
        const TRatePlanCell* cell =
            WeekSource ? WeekSource->Cell(record, GridTable->Column(column).SourceColumn) : nullptr;
        // The colour follows the rate type's place in the list, not its name,
        // so two types whose names contain one another keep their own colours.
        if (cell && cell->RateTypeID != 0)
            style.TextColor = RateTypeColor(RateTypePosition(cell->RateTypeID));
    });

    ActionUpdate = new QAction(this);
    ActionUpdate->setObjectName(QStringLiteral("UpdateAction"));
    ActionUpdate->setText(Text(ActionUpdate->objectName(), QStringLiteral("&Update")));
    addAction(ActionUpdate);
    connect(ActionUpdate, &QAction::triggered, this, ShowingErrors(this, [this] {
                if (ActionUpdate->isEnabled())
                    UpdatePlan();
            }));
    OmitListButtons();
    QWidget* mainGrid = GridWithButtonBar(GridTable);
    AddBarButton(ActionUpdate, QStringLiteral("btnUpdate"));

    // The line about a year without a plan stands above the calendar.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PlanPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(BuildNoPlanPanel());
    pageLayout->addWidget(mainGrid, 1);

    MainTab = new QTabWidget(this);
    MainTab->setObjectName(QStringLiteral("MainTab"));
    MainTab->addTab(page, Text(QStringLiteral("MainTab"), QStringLiteral("RatePlan")));

    PlacePanels(yearPanel, MainTab);
}

void TRatePlanSectionForm::SetUpColumns() {
    using W = TRatePlanRecordDataSource;
    AddColumns(*GridTable, {{W::Sunday, "colSun", "Sunday"},
                            {W::Monday, "colMon", "Monday"},
                            {W::Tuesday, "colTue", "Tuesday"},
                            {W::Wednesday, "colWed", "Wednesday"},
                            {W::Thursday, "colThu", "Thursday"},
                            {W::Friday, "colFri", "Friday"},
                            {W::Saturday, "colSat", "Saturday"}});
    // Centres both the cells and the headers of every weekday column.
    for (int column = 0; column < GridTable->ColumnCount(); ++column) {
        GridTable->SetColumnAlignment(column, Qt::AlignCenter);
        GridTable->SetColumnHeaderAlignment(column, Qt::AlignCenter);
    }
}

void TRatePlanSectionForm::UpdateSectionActions() {
    // The calendar has no records to add, edit or delete; everyone may update the plan.
    AddAction()->setEnabled(false);
    EditAction()->setEnabled(false);
    DeleteAction()->setEnabled(false);
    // ActionUpdate is null until BuildLayout has run.
    if (ActionUpdate)
        ActionUpdate->setEnabled(true);
}

// Signals are blocked so that moving the box does not load a year.
void TRatePlanSectionForm::SelectYearInBox(int year) {
    const QSignalBlocker blocker(cbbYear);
    cbbYear->setCurrentIndex(cbbYear->findText(QString::number(year)));
}

// Unlike SelectYearInBox, this leaves signals on, so a change of index loads the year through
// YearChosen.
void TRatePlanSectionForm::ShowYear(int year) {
    cbbYear->setCurrentIndex(cbbYear->findText(QString::number(year)));
}

// For example, moving from year A to year B: B is read, the box silently shows A again, and B is
// loaded. Only if the load succeeds is the box set to B.
void TRatePlanSectionForm::YearChosen() {
    const int year = cbbYear->currentText().toInt();
    // Until the year is read the box names the year the calendar shows, so a
    // failed read leaves the two agreeing.
    SelectYearInBox(Year);
    LoadYear(year);
    SelectYearInBox(year);
}

void TRatePlanSectionForm::LoadYear(int year) {
    TFrameManager& store = FrameManager();
    // Both reads happen before the grid is touched, so a failed read leaves WeekRecords, Year and
    // Planned as they were.
    const QList<int> days = store.LoadRatePlanDays(year);
    const bool planned = !store.LoadRatePlanYear(year).isEmpty();
    LoadGrid(*GridTable, [&] { BuildRatePlanCalendar(WeekRecords, year, days, store.RateTypes()); });
    // Assigned only after LoadGrid returns, so a failing load keeps the year shown before.
    Year = year;
    Planned = planned;
    UpdateNoPlanPanel();
}

void TRatePlanSectionForm::UpdatePlan() {
    TRatePlanUpdate update; // the dialog proposes the whole of the current year
    // Only an update closed with OK, and so already stored, is shown.
    if (EditRatePlan(this, update))
        ShowUpdate(update);
}

// Redraws only when the shown year lies within the update's years. An update spanning the shown
// year and the next is shown, but one ending the year before is not.
void TRatePlanSectionForm::ShowUpdate(const TRatePlanUpdate& update) {
    // The store wrote exactly these days, so the calendar need not be read again.
    if (Year >= update.Begin.year() && Year <= update.End.year()) {
        // ApplyRatePlanUpdate changes the records in place and gives the rows to redraw.
        RedrawRows(ApplyRatePlanUpdate(WeekRecords, update));
        Planned = true; // the update stored the whole year
        UpdateNoPlanPanel();
    }
}

void TRatePlanSectionForm::RateTypesChanged() {
    // Renames the cells from the current list without reading the plan from the store again.
    RelabelRatePlanCalendar(WeekRecords, FrameManager().RateTypes());
    UpdateNoPlanPanel(); // the first rate type's name
    // Every row: a type added or deleted moves the others' colours.
    QList<int> rows;
    for (int row = 0; row < WeekRecords.Count(); ++row)
        rows << row;
    RedrawRows(rows);
}

// Tells the grid that each listed record changed, so its cells and colours are drawn again.
void TRatePlanSectionForm::RedrawRows(const QList<int>& rows) {
    for (int row : rows)
        GridTable->RecordChanged(row);
}
