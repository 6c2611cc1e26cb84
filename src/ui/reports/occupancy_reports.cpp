/*
 * Implements the one-day and period reports on top of the shared report form. The one-day base
 * reads a date, and the period base reads a preset with From and To. Each base's LoadReport checks
 * its filter, has the subclass's LoadDay or LoadPeriod fill the result list through the frame
 * manager, and only then stores what was searched. DescribeFilters therefore shows the last
 * search, not what the fields hold now. Each concrete form points its grid at a data source
 * wrapping that list, and its ChartFigures turns the loaded rows into its single chart.
 */
#include "ui/reports/occupancy_reports.h"

#include "core/platform/number_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/period_chooser.h"
#include "ui/reports/report_charts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Dates in the filter lines are written as yyyy-MM-dd; an invalid date gives an empty string.
QString DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Finds a column by the object name AddColumns gave it, so the formats and footers below must use
// the same names as the column lists.
int Column(const TDataGrid& grid, const char* name) {
    return grid.ColumnIndex(QString::fromLatin1(name));
}

} // namespace

// ------------------------------------------------------------------ one day

TOneDayReportSectionForm::~TOneDayReportSectionForm() {
    // The base destructor detaches the grids too, but it runs after this class's Results and
    // Source are destroyed, which is too late for them.
    DetachGrids(); // before the data source and its list go
}

// The date starts on today. Enter in it runs the same search action that BuildLayout binds the
// Search button to, below these fields.
void TOneDayReportSectionForm::BuildFilters(QGroupBox* group, QVBoxLayout* layout) {
    edtOccupancyDate = new TDateField(group);
    edtOccupancyDate->setObjectName(QStringLiteral("edtOccupancyDate"));
    AddLabel(layout, "lblOccupancyDate", "&Date", edtOccupancyDate);
    layout->addWidget(edtOccupancyDate);
    edtOccupancyDate->SetDate(TDateField::Today());
    RunActionOnEnter(edtOccupancyDate, SearchAction());
}

// An empty or invalid date returns false, so SearchRecords keeps the previous rows, filter line
// and chart. Searched changes only after LoadDay returns, so if the load throws, the last searched
// day is kept.
bool TOneDayReportSectionForm::LoadReport() {
    const QDate day = edtOccupancyDate->Date();
    if (!day.isValid())
        return false;
    LoadDay(day);
    Searched = day;
    return true;
}

// The translated label loses its '&' mnemonic, so with the default caption the line reads "Date
// yyyy-MM-dd" for the searched day.
QStringList TOneDayReportSectionForm::DescribeFilters() const {
    return {QStringLiteral("%1 %2").arg(
        Text(QStringLiteral("lblOccupancyDate"), QStringLiteral("&Date")).remove(QLatin1Char('&')),
        DayText(Searched))};
}

// ------------------------------------------------------------------ occupancy ratio

TOccupancyRatioReportSectionForm::TOccupancyRatioReportSectionForm(QWidget* parent)
    : TOneDayReportSectionForm(QStringLiteral("OccupancyRatioReportSectionForm"),
                               QStringLiteral("Occupancy Ratio"), parent) {}

// Source wraps Results, so the grid shows whatever LoadDay puts in the list. Source owns the data
// source while the grid only gets its pointer, which is why the destructor detaches the grids
// first.
void TOccupancyRatioReportSectionForm::SetUpGrid(TDataGrid& grid) {
    Source = std::make_unique<TOccupancyRatioReportDataSource>(Results);
    grid.SetDataSource(Source.get());
    using O = TOccupancyRatioReportDataSource;
    AddColumns(grid, {{O::Caption, "colStatus", "Status"},
                      {O::Rooms, "colRoomNum", "Room(s)"},
                      {O::Ratio, "colRatio", "Ratio"}});
    // The ratio is already a percentage: the sign is only written after it.
    grid.SetColumnDisplayFormat(Column(grid, "colRatio"), QStringLiteral(",0.00%"));
}

void TOccupancyRatioReportSectionForm::LoadDay(const QDate& day) {
    FrameManager().LoadOccupancyRatio(Results, day);
}

// There is only one name, so BuildLayout makes no chart chooser and ChartFigures ignores its
// index.
QStringList TOccupancyRatioReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartRatio"), QStringLiteral("Occupied and vacant rooms"))};
}

// Makes one pie slice per row, with the category from Values[0] and the size from Values[1] read
// as an integer. When every size is zero, the values are cleared. For example, sizes 0 and 0 keep
// both categories but leave no values to divide. With no rows, the list is already empty.
TChartData TOccupancyRatioReportSectionForm::ChartFigures(int) {
    TChartData data;
    data.Kind = TChartData::TKind::Pie;
    data.Title = ChartNames().first();
    data.ValueFormat = QStringLiteral(",0 Room(s)");
    for (const auto& row : Results) {
        data.Categories << row->Values.value(0);
        data.Values << TextToInt(row->Values.value(1));
    }
    if (std::all_of(data.Values.cbegin(), data.Values.cend(), [](double v) { return v == 0; }))
        data.Values.clear(); // no rooms: nothing to share out
    return data;
}

// ------------------------------------------------------------------ daily occupancy

TDailyOccupancyReportSectionForm::TDailyOccupancyReportSectionForm(QWidget* parent)
    : TOneDayReportSectionForm(QStringLiteral("DailyOccupancyReportSectionForm"),
                               QStringLiteral("Daily Occupancy"), parent) {}

// The source wraps Results as in the ratio form. The footer counts the rows under the Room column,
// with its caption translatable as FooterCountStay.
void TDailyOccupancyReportSectionForm::SetUpGrid(TDataGrid& grid) {
    Source = std::make_unique<TDailyOccupancyReportDataSource>(Results);
    grid.SetDataSource(Source.get());
    using D = TDailyOccupancyReportDataSource;
    AddColumns(grid, {{D::Room, "colRoom", "Room"},
                      {D::RoomType, "colRoomType", "Room Type"},
                      {D::GuestName, "colGuest", "Guest"},
                      {D::Country, "colCountry", "Country"},
                      {D::Company, "colCompany", "Company"},
                      {D::Status, "colStatus", "Status"}});
    // A row is a stay: a room whose guest leaves on the day while the next
    // one arrives has two. The rooms taken are the chart's.
    grid.AddFooterCountSummary(Text(QStringLiteral("FooterCountStay"), QStringLiteral(",0 Stay(s)")),
                               Column(grid, "colRoom"));
}

void TDailyOccupancyReportSectionForm::LoadDay(const QDate& day) {
    FrameManager().LoadDailyOccupancy(Results, day);
}

QStringList TDailyOccupancyReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartRoomType"), QStringLiteral("Rooms taken by room type"))};
}

TChartData TDailyOccupancyReportSectionForm::ChartFigures(int) {
    // Each room once, counted as the occupancy ratio counts it: a room
    // turned over on the day is one room taken, one whose guest only leaves
    // is free. Nothing is read before the first search.
    TReportList taken;
    // taken is a local list, filled anew on each call for the searched day and not taken from
    // Results. Before the first search it stays empty, and the chart gets no bars.
    if (SearchedDay().isValid())
        FrameManager().LoadRoomsTakenByType(taken, SearchedDay());
    // Sums Values[1] under the name in Values[0], largest first. An empty name falls under an
    // empty category rather than one of its own.
    TChartData data = SumsByName(taken, 0, 1, QString());
    data.Title = ChartNames().first();
    data.ValueTitle = Text(QStringLiteral("ChartRooms"), QStringLiteral("Rooms"));
    data.ValueFormat = QStringLiteral(",0");
    return data;
}

// ------------------------------------------------------------------ periods

TPeriodReportSectionForm::TPeriodReportSectionForm(const QString& formName, const QString& defaultTitle,
                                                   TPeriodPreset start, QWidget* parent)
    : TReportSectionForm(formName, defaultTitle, parent), Start(start) {}

// The preset box is labelled too. Enter in From or To runs the search, while the preset box gets
// no such binding.
void TPeriodReportSectionForm::BuildFilters(QGroupBox* group, QVBoxLayout* layout) {
    const TPeriodFields period = AddPeriodFields(group, layout, Start, true);
    cbbPeriod = period.Period;
    edtFrom = period.From;
    edtTo = period.To;
    RunActionOnEnter(edtFrom, SearchAction());
    RunActionOnEnter(edtTo, SearchAction());
}

// Returns true or throws. A reversed period throws from RefuseReversedPeriod before LoadPeriod
// runs, so nothing loads and the stored dates stay those of the last good search.
bool TPeriodReportSectionForm::LoadReport() {
    EnsureDateFilled(edtFrom);
    EnsureDateFilled(edtTo);
    RefuseReversedPeriod(edtFrom->Date(), edtTo->Date());
    LoadPeriod(edtFrom->Date(), edtTo->Date());
    SearchedFrom = edtFrom->Date();
    SearchedTo = edtTo->Date();
    return true;
}

// With the default caption the line reads "Period yyyy-MM-dd - yyyy-MM-dd" for the last From and
// To searched.
QStringList TPeriodReportSectionForm::DescribeFilters() const {
    return {QStringLiteral("%1 %2 - %3")
                .arg(Text(QStringLiteral("lblPeriod"), QStringLiteral("&Period")).remove(QLatin1Char('&')),
                     DayText(SearchedFrom), DayText(SearchedTo))};
}

// A form that starts on Today is showcased over ThisYear instead. So the service report searches
// the whole year, while the period occupancy report keeps ThisMonth. The preset is chosen before
// the base runs its showcase search.
void TPeriodReportSectionForm::ShowcaseSearch() {
    SelectPeriodPreset(cbbPeriod, Start == TPeriodPreset::Today ? TPeriodPreset::ThisYear : Start);
    TReportSectionForm::ShowcaseSearch();
}

// ------------------------------------------------------------------ services

TServiceReportSectionForm::TServiceReportSectionForm(QWidget* parent)
    : TPeriodReportSectionForm(QStringLiteral("ServiceReportSectionForm"), QStringLiteral("Service Report"),
                               TPeriodPreset::Today, parent) {}

// Detaches before this class's Results and Source are destroyed; the base destructor's own call
// comes too late for them.
TServiceReportSectionForm::~TServiceReportSectionForm() {
    DetachGrids();
}

void TServiceReportSectionForm::SetUpGrid(TDataGrid& grid) {
    Source = std::make_unique<TServiceReportDataSource>(Results);
    grid.SetDataSource(Source.get());
    using S = TServiceReportDataSource;
    AddColumns(grid, {{S::Name, "colServiceName", "Service Name"},
                      {S::ServiceType, "colServiceType", "Type"},
                      {S::SumQty, "colQuantity", "Quantity"},
                      {S::SumTotal, "colTotal", "Total"}});
    // Quantity shows as a whole number and Total in the money format, and the footer sums both
    // with the same formats.
    grid.SetColumnDisplayFormat(Column(grid, "colQuantity"), QStringLiteral(",0"));
    grid.SetColumnDisplayFormat(Column(grid, "colTotal"), MoneyFormat());
    grid.AddFooterSumSummary(QStringLiteral(",0"), Column(grid, "colQuantity"));
    grid.AddFooterSumSummary(MoneyFormat(), Column(grid, "colTotal"));
}

void TServiceReportSectionForm::LoadPeriod(const QDate& from, const QDate& to) {
    FrameManager().LoadServiceReport(Results, from, to);
}

QStringList TServiceReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartService"), QStringLiteral("Revenue by service"))};
}

// Makes bars of Values[3] summed under the name in Values[0] of the loaded rows, largest first.
// The chart index is ignored, as there is one chart.
TChartData TServiceReportSectionForm::ChartFigures(int) {
    TChartData data = SumsByName(Results, 0, 3, QString());
    data.Title = ChartNames().first();
    data.ValueTitle = Text(QStringLiteral("ChartRevenue"), QStringLiteral("Total"));
    data.ValueFormat = MoneyFormat();
    data.MostBars = 12;
    return data;
}

// ------------------------------------------------------------------ period occupancy

TPeriodOccupancyReportSectionForm::TPeriodOccupancyReportSectionForm(QWidget* parent)
    : TPeriodReportSectionForm(QStringLiteral("PeriodOccupancyReportSectionForm"),
                               QStringLiteral("Period Occupancy"), TPeriodPreset::ThisMonth, parent) {}

// As in the service report, the grids must let go of Source before this class's members are
// destroyed.
TPeriodOccupancyReportSectionForm::~TPeriodOccupancyReportSectionForm() {
    DetachGrids();
}

void TPeriodOccupancyReportSectionForm::SetUpGrid(TDataGrid& grid) {
    Source = std::make_unique<TPeriodOccupancyDataSource>(Results);
    grid.SetDataSource(Source.get());
    using P = TPeriodOccupancyDataSource;
    AddColumns(grid, {{P::Day, "colDay", "Day"},
                      {P::RoomNightsAvailable, "colRooms", "Rooms"},
                      {P::RoomNightsSold, "colSold", "Room-nights Sold"},
                      {P::Occupancy, "colOccupancy", "Occupancy"},
                      {P::RoomRevenue, "colRevenue", "Room Revenue"},
                      {P::AverageDailyRate, "colADR", "ADR"},
                      {P::RevenuePerAvailableRoom, "colRevPAR", "RevPAR"}});
    // Rooms and Sold are summed in the footer under one shared caption, and Revenue under the
    // total money format. Occupancy, ADR and RevPAR get no footer; their figures over the whole
    // period appear in DescribeResult.
    grid.SetColumnDisplayFormat(Column(grid, "colRooms"), QStringLiteral(",0"));
    grid.SetColumnDisplayFormat(Column(grid, "colSold"), QStringLiteral(",0"));
    grid.SetColumnDisplayFormat(Column(grid, "colOccupancy"), QStringLiteral(",0.00%"));
    grid.AddFooterSumSummary(Text(QStringLiteral("FooterSumRoomNights"), QStringLiteral(",0 Room-nights")),
                             Column(grid, "colRooms"));
    grid.AddFooterSumSummary(Text(QStringLiteral("FooterSumRoomNights"), QStringLiteral(",0 Room-nights")),
                             Column(grid, "colSold"));
    grid.AddFooterSumSummary(TotalMoneyFormat(), Column(grid, "colRevenue"));
}

void TPeriodOccupancyReportSectionForm::LoadPeriod(const QDate& from, const QDate& to) {
    FrameManager().LoadPeriodOccupancy(Results, from, to);
    // Loaded is set only once the load returns. Until then DescribeResult stays empty, including
    // when InitializeSection first shows the summary.
    Loaded = true;
}

QStringList TPeriodOccupancyReportSectionForm::DescribeResult() const {
    if (!Loaded)
        return {};
    // Takes the totals over all loaded days and fills %1 to %6 in order. These are occupancy as a
    // percent, room-nights sold and available as whole numbers, then ADR, RevPAR and room revenue
    // in the money format.
    const TOccupancyFigures period = Results.PeriodTotals();
    const QString format = Text(QStringLiteral("PeriodFigures"),
                                QStringLiteral("Occupancy %1 (%2 of %3 room-nights sold), ADR %4, RevPAR %5, "
                                               "room revenue %6"));
    return {format.arg(FormatNumber(QStringLiteral("0.00%"), period.Occupancy()),
                       FormatNumber(QStringLiteral(",0"), period.RoomNightsSold),
                       FormatNumber(QStringLiteral(",0"), period.RoomNightsAvailable),
                       FormatNumber(MoneyFormat(), period.AverageDailyRate()),
                       FormatNumber(MoneyFormat(), period.RevenuePerAvailableRoom()),
                       FormatNumber(MoneyFormat(), period.RoomRevenue))};
}

QStringList TPeriodOccupancyReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartOccupancy"), QStringLiteral("Occupancy by day"))};
}

TChartData TPeriodOccupancyReportSectionForm::ChartFigures(int) {
    // Gives one point per loaded day, with that day's occupancy as the value, shown as a percent
    // with two decimals.
    TChartData data = OccupancyLine(Results);
    data.Title = ChartNames().first();
    data.ValueTitle = Text(QStringLiteral("ChartOccupancyPercent"), QStringLiteral("Occupancy %"));
    data.ValueFormat = QStringLiteral("0.00%");
    return data;
}
