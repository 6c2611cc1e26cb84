/*
 * Implements the four analysis reports on the shared filter panel. Each supplies the store load
 * for its report, a data source over the loaded list, its grid columns with count and money
 * formats, footer and group sums, and its charts. The charts read the rows of the last search
 * (Results) by value position. The pay type charts load a second list for the searched filter
 * through LoadRevenueByPayTypeOfSearch. The helpers at the top find grid columns by the object
 * names AddColumns gives them.
 */
#include "ui/reports/analysis_reports.h"

#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/reports/report_charts.h"

namespace {

// The grid's money columns: the report's sums are plain numbers to the data
// source, so their money format is set here.
void ShowAsMoney(TDataGrid& grid, std::initializer_list<const char*> columns) {
    // Each name must be one given to AddColumns, since the column is found by that name.
    for (const char* name : columns)
        grid.SetColumnDisplayFormat(grid.ColumnIndex(QString::fromLatin1(name)), MoneyFormat());
}

void ShowAsCount(TDataGrid& grid, std::initializer_list<const char*> columns) {
    // The same ",0" format the count footers use.
    for (const char* name : columns)
        grid.SetColumnDisplayFormat(grid.ColumnIndex(QString::fromLatin1(name)), QStringLiteral(",0"));
}

// Finds a column by the object name AddColumns gave it, for the summary calls below.
int Column(const TDataGrid& grid, const char* name) {
    return grid.ColumnIndex(QString::fromLatin1(name));
}

// Bars of revenue (money) by a name.
TChartData Revenue(TChartData data, const QString& title, const QString& valueTitle) {
    // The data comes by value; only the titles, the money format and MostBars are set, while
    // categories and values stay as given.
    data.Title = title;
    data.ValueTitle = valueTitle;
    data.ValueFormat = MoneyFormat();
    data.MostBars = 12;
    return data;
}

} // namespace

// ------------------------------------------------------------------ rooms

TRoomReservationReportSectionForm::TRoomReservationReportSectionForm(QWidget* parent)
    : TAnalysisReportSectionForm(TAnalysisReport::RoomReservation,
                                 QStringLiteral("RoomReservationReportSectionForm"),
                                 QStringLiteral("Room Reservation"), parent) {}

// Called by the base LoadReport with the filter it then keeps as Searched.
void TRoomReservationReportSectionForm::Load(TReportList& list, const TReportFilter& filter) {
    FrameManager().LoadRoomReservationReport(list, filter);
}

// Called from SetUpGrid with Results, so the grid shows the rows the last Load filled.
std::unique_ptr<TDataSource> TRoomReservationReportSectionForm::MakeDataSource(TReportList& list) {
    return std::make_unique<TRoomReservationReportDataSource>(list);
}

void TRoomReservationReportSectionForm::SetUpColumns(TDataGrid& grid) {
    using R = TRoomReservationReportDataSource;
    // Each entry links a data source field to a column object name and caption; the names are
    // those the format, summary and width calls look up.
    AddColumns(grid, {{R::No, "colNo", "No."},
                      {R::Name, "colRoom", "Room"},
                      {R::Code, "colCode", "Code"},
                      {R::RoomType, "colRoomType", "RoomType"},
                      {R::Nights, "colNights", "Nights"},
                      {R::RoomTotal, "colAmount", "Amount"},
                      {R::Tax, "colTax", "Tax"},
                      {R::Total, "colTotal", "Total"}});
    ShowAsCount(grid, {"colNights"});
    ShowAsMoney(grid, {"colAmount", "colTax", "colTotal"});
    // The footer sums nights and each money column, while a group row sums only Total.
    grid.AddFooterSumSummary(Summary("FooterSumNight", ",0 Nights"), Column(grid, "colNights"));
    for (const char* money : {"colAmount", "colTax", "colTotal"})
        grid.AddFooterSumSummary(TotalMoneyFormat(), Column(grid, money));
    grid.AddGroupSumSummary(TotalMoneyFormat(), Column(grid, "colTotal"));
    // Only the listed columns get a fixed width; the others keep the grid's own.
    SetColumnWidths(grid, {{"colNo", 40}, {"colRoom", 80}, {"colCode", 70}, {"colRoomType", 110}});
}

QStringList TRoomReservationReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartRoomType"), QStringLiteral("Revenue by room type"))};
}

// There is one chart, so its index is ignored. It sums value position 6 of each row under the name
// at position 2, and passes an empty text where the other reports pass "(none)".
TChartData TRoomReservationReportSectionForm::ChartFigures(int) {
    return Revenue(SumsByName(Results, 2, 6, QString()), ChartNames().first(),
                   Text(QStringLiteral("ChartRevenue"), QStringLiteral("Total")));
}

// ------------------------------------------------------------------ sources

TReservationSourceReportSectionForm::TReservationSourceReportSectionForm(QWidget* parent)
    : TAnalysisReportSectionForm(TAnalysisReport::ReservationSource,
                                 QStringLiteral("ReservationSourceReportSectionForm"),
                                 QStringLiteral("Reservation Source"), parent) {}

void TReservationSourceReportSectionForm::Load(TReportList& list, const TReportFilter& filter) {
    FrameManager().LoadReservationSourceReport(list, filter);
}

std::unique_ptr<TDataSource> TReservationSourceReportSectionForm::MakeDataSource(TReportList& list) {
    return std::make_unique<TReservationSourceReportDataSource>(list);
}

void TReservationSourceReportSectionForm::SetUpColumns(TDataGrid& grid) {
    using S = TReservationSourceReportDataSource;
    // The same field-to-name mapping as the room report, with a count of reservations in place of
    // room and code.
    AddColumns(grid, {{S::No, "colNo", "No."},
                      {S::Source, "colSource", "Source"},
                      {S::CountID, "colCount", "Count"},
                      {S::Nights, "colNights", "Nights"},
                      {S::RoomTotal, "colAmount", "Amount"},
                      {S::Tax, "colTax", "Tax"},
                      {S::Total, "colTotal", "Total"}});
    ShowAsCount(grid, {"colCount", "colNights"});
    ShowAsMoney(grid, {"colAmount", "colTax", "colTotal"});
    // Footers count reservations and nights and sum each money column; groups show the reservation
    // count and the Total sum.
    grid.AddFooterSumSummary(Summary("FooterSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    grid.AddFooterSumSummary(Summary("FooterSumNight", ",0 Nights"), Column(grid, "colNights"));
    for (const char* money : {"colAmount", "colTax", "colTotal"})
        grid.AddFooterSumSummary(TotalMoneyFormat(), Column(grid, money));
    grid.AddGroupSumSummary(Summary("GroupSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    grid.AddGroupSumSummary(TotalMoneyFormat(), Column(grid, "colTotal"));
    SetColumnWidths(grid, {{"colNo", 40}, {"colSource", 120}});
}

QStringList TReservationSourceReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartSource"), QStringLiteral("Revenue by source")),
            Text(QStringLiteral("ChartPayType"), QStringLiteral("Revenue by pay type"))};
}

// Chart 1 is the pay type chart, and any other index gives the source chart.
TChartData TReservationSourceReportSectionForm::ChartFigures(int chart) {
    const QString none = Text(QStringLiteral("ChartNone"), QStringLiteral("(none)"));
    const QString total = Text(QStringLiteral("ChartRevenue"), QStringLiteral("Total"));
    if (chart == 1) {
        // The same reservations as the rows, by how they were paid.
        TReportList payTypes;
        LoadRevenueByPayTypeOfSearch(payTypes);
        // The pay type list puts the name at position 0 and the sum at position 2.
        return Revenue(SumsByName(payTypes, 0, 2, none), ChartNames()[1], total);
    }
    // Sums position 5 of each row under the source name at position 0; empty names go under
    // "(none)".
    return Revenue(SumsByName(Results, 0, 5, none), ChartNames()[0], total);
}

// ------------------------------------------------------------------ lead time

TLeadTimeReportSectionForm::TLeadTimeReportSectionForm(QWidget* parent)
    : TAnalysisReportSectionForm(TAnalysisReport::LeadTime, QStringLiteral("LeadTimeReportSectionForm"),
                                 QStringLiteral("Lead Time Report"), parent) {}

void TLeadTimeReportSectionForm::Load(TReportList& list, const TReportFilter& filter) {
    FrameManager().LoadLeadTimeReport(list, filter);
}

std::unique_ptr<TDataSource> TLeadTimeReportSectionForm::MakeDataSource(TReportList& list) {
    return std::make_unique<TLeadTimeReportDataSource>(list);
}

void TLeadTimeReportSectionForm::SetUpColumns(TDataGrid& grid) {
    using L = TLeadTimeReportDataSource;
    // Three columns only: no money, so no money format and no money sums.
    AddColumns(grid, {{L::No, "colNo", "No."},
                      {L::LeadTime, "colLeadTime", "Lead Time"},
                      {L::CountID, "colCount", "Count"}});
    // The lead time itself is shown with the count format, as a whole number.
    ShowAsCount(grid, {"colLeadTime", "colCount"});
    grid.AddFooterSumSummary(Summary("FooterSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    grid.AddGroupSumSummary(Summary("GroupSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    SetColumnWidths(grid, {{"colNo", 40}});
}

QStringList TLeadTimeReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartLeadTime"), QStringLiteral("Reservations by days booked ahead"))};
}

// Positions 0 and 1 of each row feed the histogram. The value format is then set to ",0", because
// it counts reservations rather than money.
TChartData TLeadTimeReportSectionForm::ChartFigures(int) {
    TChartData data = LeadTimeHistogram(Results, 0, 1);
    data.Title = ChartNames().first();
    data.ValueTitle = Text(QStringLiteral("ChartReservations"), QStringLiteral("Reservations"));
    data.ValueFormat = QStringLiteral(",0");
    return data;
}

// ------------------------------------------------------------------ guests

TGuestReservationReportSectionForm::TGuestReservationReportSectionForm(QWidget* parent)
    : TAnalysisReportSectionForm(TAnalysisReport::GuestReservation,
                                 QStringLiteral("GuestReservationReportSectionForm"),
                                 QStringLiteral("Guest Reservation"), parent) {}

void TGuestReservationReportSectionForm::Load(TReportList& list, const TReportFilter& filter) {
    FrameManager().LoadGuestReservationReport(list, filter);
}

std::unique_ptr<TDataSource> TGuestReservationReportSectionForm::MakeDataSource(TReportList& list) {
    return std::make_unique<TGuestReservationReportDataSource>(list);
}

void TGuestReservationReportSectionForm::SetUpColumns(TDataGrid& grid) {
    using G = TGuestReservationReportDataSource;
    // Guest, code and company come before the counts and the single money column, Total.
    AddColumns(grid, {{G::No, "colNo", "No."},
                      {G::Name, "colGuestName", "Guest Name"},
                      {G::Code, "colGuestCode", "Guest Code"},
                      {G::Company, "colCompany", "Company"},
                      {G::CountID, "colCount", "Count"},
                      {G::Nights, "colNights", "Nights"},
                      {G::Total, "colTotal", "Total"}});
    ShowAsCount(grid, {"colCount", "colNights"});
    ShowAsMoney(grid, {"colTotal"});
    // Footers count reservations and nights and sum Total; groups count reservations and sum
    // Total.
    grid.AddFooterSumSummary(Summary("FooterSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    grid.AddFooterSumSummary(Summary("FooterSumNight", ",0 Nights"), Column(grid, "colNights"));
    grid.AddFooterSumSummary(TotalMoneyFormat(), Column(grid, "colTotal"));
    grid.AddGroupSumSummary(Summary("GroupSumReservation", ",0 Reservations"), Column(grid, "colCount"));
    grid.AddGroupSumSummary(TotalMoneyFormat(), Column(grid, "colTotal"));
    SetColumnWidths(grid, {{"colNo", 40}, {"colGuestName", 140}, {"colCompany", 120}});
}

QStringList TGuestReservationReportSectionForm::ChartNames() const {
    return {Text(QStringLiteral("ChartTopGuests"), QStringLiteral("Guests with the largest totals")),
            Text(QStringLiteral("ChartPayType"), QStringLiteral("Revenue by pay type"))};
}

// Chart 1 is the pay type chart built as in the source report; any other index gives the top
// guests.
TChartData TGuestReservationReportSectionForm::ChartFigures(int chart) {
    const QString total = Text(QStringLiteral("ChartRevenue"), QStringLiteral("Total"));
    if (chart == 1) {
        TReportList payTypes;
        LoadRevenueByPayTypeOfSearch(payTypes);
        return Revenue(
            SumsByName(payTypes, 0, 2, Text(QStringLiteral("ChartNone"), QStringLiteral("(none)"))),
            ChartNames()[1], total);
    }
    // The rows come largest total first: the first ten are the best guests.
    TChartData data;
    // At most ten rows, fewer when Results is shorter, and none when it is empty. The name comes
    // from position 0 and the total from position 5, read from its text.
    for (int i = 0; i < qMin(10, Results.Count()); ++i) {
        data.Categories << Results.Item(i)->Values.value(0);
        data.Values << TextToFloat(Results.Item(i)->Values.value(5));
    }
    // Revenue's MostBars of 12 is above the ten bars built here, so every one of them is kept.
    return Revenue(data, ChartNames()[0], total);
}
