#include "ui/reservations/rate_plan_section_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "ui/reservations/rate_plan_edit_form.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

namespace {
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

QColor TRatePlanSectionForm::RateTypeColor(int position) {
    static const std::array<QColor, 5> palette{QColor(0, 0, 0), QColor(128, 0, 64), QColor(0, 128, 0),
                                               QColor(224, 96, 64), QColor(0, 128, 128)};
    if (position < 0)
        return palette[0];
    return position < 3 ? palette[size_t(position)] : palette[size_t(3 + position % 2)];
}

void TRatePlanSectionForm::InitializeSection() {
    BuildLayout();
    WeekSource = std::make_unique<TRatePlanRecordDataSource>(WeekRecords);
    GridTable->SetDataSource(WeekSource.get());
    SetUpColumns();
    KeepColumnWidths(*GridTable, WidthSection);
    // Renamed, added or deleted rate types change the names and colours shown.
    connect(&FrameManager().Changes(), &TChangeNotifier::LookupsChanged, this, [this](int kind) {
        if (kind == LookupRateType)
            RateTypesChanged();
    });
    // The calendar opens on the current year.
    const int year = qBound(EarliestPlanYear, QDate::currentDate().year(), LatestPlanYear);
    SelectYearInBox(year);
    LoadYear(year);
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

    MainTab = new QTabWidget(this);
    MainTab->setObjectName(QStringLiteral("MainTab"));
    MainTab->addTab(mainGrid, Text(QStringLiteral("MainTab"), QStringLiteral("RatePlan")));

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
    if (ActionUpdate)
        ActionUpdate->setEnabled(true);
}

void TRatePlanSectionForm::SelectYearInBox(int year) {
    const QSignalBlocker blocker(cbbYear);
    cbbYear->setCurrentIndex(cbbYear->findText(QString::number(year)));
}

void TRatePlanSectionForm::ShowYear(int year) {
    cbbYear->setCurrentIndex(cbbYear->findText(QString::number(year)));
}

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
    const QList<int> days = store.LoadRatePlanDays(year);
    LoadGrid(*GridTable, [&] { BuildRatePlanCalendar(WeekRecords, year, days, store.RateTypes()); });
    Year = year;
}

void TRatePlanSectionForm::UpdatePlan() {
    TRatePlanUpdate update; // the dialog proposes the whole of the current year
    if (EditRatePlan(this, update))
        ShowUpdate(update);
}

void TRatePlanSectionForm::ShowUpdate(const TRatePlanUpdate& update) {
    // The store wrote exactly these days, so the calendar need not be read again.
    if (Year >= update.Begin.year() && Year <= update.End.year())
        RedrawRows(ApplyRatePlanUpdate(WeekRecords, update));
}

void TRatePlanSectionForm::RateTypesChanged() {
    RelabelRatePlanCalendar(WeekRecords, FrameManager().RateTypes());
    // Every row: a type added or deleted moves the others' colours.
    QList<int> rows;
    for (int row = 0; row < WeekRecords.Count(); ++row)
        rows << row;
    RedrawRows(rows);
}

void TRatePlanSectionForm::RedrawRows(const QList<int>& rows) {
    for (int row : rows)
        GridTable->RecordChanged(row);
}
