/*
 * Holds report rows and presents them as table data. TReportList::AddRow numbers rows from 1 and
 * stores cell texts, optionally with up to four numbers for the last cells. TReportDataSource
 * orders a report's column declarations by place and derives each data column's kind from its
 * source. Its ValueOf reads a cell from the row's number when NumberAt yields one, and otherwise
 * parses the text. The report-specific data sources only declare their column layouts.
 * TOccupancyFigures derives occupancy, average daily rate and revenue per available room from
 * summed nights and revenue, and TPeriodOccupancyDataSource shows those figures day by day.
 */
#include "core/store/report_records.h"

#include "core/platform/value_conversions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <stdexcept>

TReport* TReportList::AddRow(const QStringList& values) {
    auto row = std::make_unique<TReport>();
    // No is fixed when the row is added, as the count before it plus one, so rows are numbered 1,
    // 2, 3 in the order they are added.
    row->No = Count() + 1;
    row->Values = values;
    return Add(std::move(row));
}

TReport* TReportList::AddRow(QStringList values, std::span<const double> numbers) {
    // At most four numbers, and no more numbers than cells; the check runs only where Q_ASSERT is
    // active.
    Q_ASSERT(numbers.size() <= 4 && qsizetype(numbers.size()) <= values.size());
    auto row = std::make_unique<TReport>();
    row->No = Count() + 1;
    row->Values = std::move(values);
    // The numbers belong to the last cells: with six values and two numbers, FirstNumber is 4 and
    // NumberCount is 2, so cells 4 and 5 carry numbers. The count is read from row->Values because
    // values has already been moved from.
    row->FirstNumber = int(row->Values.size() - qsizetype(numbers.size()));
    row->NumberCount = int(numbers.size());
    std::copy(numbers.begin(), numbers.end(), row->Numbers.begin());
    return Add(std::move(row));
}

namespace {
// The report's columns in the order of their places.
QList<TReportColumn> Placed(QList<TReportColumn> columns) {
    // Sorting first and then checking each index demands the places 0 to n-1 exactly once each:
    // places {0, 2} fail at index 1, and so do {0, 0}. The logic_error leaves the data source
    // constructor.
    std::sort(columns.begin(), columns.end(),
              [](const TReportColumn& a, const TReportColumn& b) { return a.Column < b.Column; });
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Column != i)
            throw std::logic_error("report columns must take the places 0, 1, 2 ... once each");
    return columns;
}

QList<TDataColumn> DataColumns(const QList<TReportColumn>& columns) {
    QList<TDataColumn> out;
    for (const TReportColumn& c : columns) {
        TValueKind kind = TValueKind::Text;
        // Text is the default; RowNumber and Integer become Integer, and Number and PointNumber
        // become Float.
        if (c.Source == TReportColumn::RowNumber || c.Source == TReportColumn::Integer)
            kind = TValueKind::Integer;
        else if (c.Source == TReportColumn::Number || c.Source == TReportColumn::PointNumber)
            kind = TValueKind::Float;
        out << TDataColumn{c.Name, kind};
    }
    return out;
}
using C = TReportColumn;
} // namespace

TReportDataSource::TReportDataSource(TReportList& list, QList<TReportColumn> columns, QObject* parent)
    : TListDataSource(list, DataColumns(Placed(columns)), parent), ReportColumns(Placed(std::move(columns))) {
}

QVariant TReportDataSource::ValueOf(const TReport& row, int column) const {
    // An out-of-range column gives an empty QVariant. RowNumber ignores ValueIndex and returns the
    // row's No.
    if (column < 0 || column >= ReportColumns.size())
        return QVariant();
    const TReportColumn& c = ReportColumns[column];
    if (c.Source == C::RowNumber)
        return row.No;
    // A stored number wins over the text for numeric sources; Integer rounds it to the nearest
    // whole number, half away from zero, so 2.5 gives 3. A Text column with a number still falls
    // through to its text.
    if (const double* number = row.NumberAt(c.ValueIndex)) {
        if (c.Source == C::Integer)
            return int(std::llround(*number));
        if (c.Source == C::Number || c.Source == C::PointNumber)
            return *number;
    }
    static const QString none;
    // A ValueIndex past the row's cells reads as empty text, which gives 0 for Integer and 0.0 for
    // PointNumber.
    const QString& text = c.ValueIndex < row.Values.size() ? row.Values[c.ValueIndex] : none;
    switch (c.Source) {
    case C::Integer: {
        // As TextToInt, read in place: the footer reads every row of a large report.
        bool ok = false;
        // " 7 " reads 7; "7.5" or an empty cell reads 0.
        const int value = QStringView(text).trimmed().toInt(&ok, 10);
        return ok ? value : 0;
    }
    case C::Number: {
        // The store writes its sums in the shortest form ("2", "2.5"); with a
        // point they read back at once, without a regional reading for each
        // of a large report's cells. A regional decimal comma falls back to
        // TextToFloat, which reads it the same as before.
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? value : TextToFloat(text);
    }
    case C::PointNumber: {
        bool ok = false;
        // C locale only, with no regional fallback: "2,5" reads 0.0. The service report's SumTotal
        // is the only column declared this way.
        const double value = QLocale::c().toDouble(text, &ok);
        return ok ? value : 0.0;
    }
    default: return text;
    }
}

TRoomReservationReportDataSource::TRoomReservationReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{No, QStringLiteral("No"), C::RowNumber, 0},
                         {Name, QStringLiteral("Name"), C::Text, 0},
                         {Code, QStringLiteral("Code"), C::Text, 1},
                         {RoomType, QStringLiteral("RoomType"), C::Text, 2},
                         {Nights, QStringLiteral("Nights"), C::Integer, 3},
                         {RoomTotal, QStringLiteral("RoomTotal"), C::Number, 4},
                         {Tax, QStringLiteral("Tax"), C::Number, 5},
                         {Total, QStringLiteral("Total"), C::Number, 6}},
                        parent) {}

TReservationSourceReportDataSource::TReservationSourceReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{No, QStringLiteral("No"), C::RowNumber, 0},
                         {Source, QStringLiteral("Source"), C::Text, 0},
                         {CountID, QStringLiteral("CountID"), C::Integer, 1},
                         {Nights, QStringLiteral("Nights"), C::Integer, 2},
                         {RoomTotal, QStringLiteral("RoomTotal"), C::Number, 3},
                         {Tax, QStringLiteral("Tax"), C::Number, 4},
                         {Total, QStringLiteral("Total"), C::Number, 5}},
                        parent) {}

TLeadTimeReportDataSource::TLeadTimeReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{No, QStringLiteral("No"), C::RowNumber, 0},
                         {LeadTime, QStringLiteral("LeadTime"), C::Integer, 0},
                         {CountID, QStringLiteral("CountID"), C::Integer, 1}},
                        parent) {}

TGuestReservationReportDataSource::TGuestReservationReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{No, QStringLiteral("No"), C::RowNumber, 0},
                         {Name, QStringLiteral("Name"), C::Text, 0},
                         {Code, QStringLiteral("Code"), C::Text, 1},
                         {Company, QStringLiteral("Company"), C::Text, 2},
                         {CountID, QStringLiteral("CountID"), C::Integer, 3},
                         {Nights, QStringLiteral("Nights"), C::Integer, 4},
                         {Total, QStringLiteral("Total"), C::Number, 5}},
                        parent) {}

TOccupancyRatioReportDataSource::TOccupancyRatioReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{Caption, QStringLiteral("Caption"), C::Text, 0},
                         {Rooms, QStringLiteral("Rooms"), C::Integer, 1},
                         {Ratio, QStringLiteral("Ratio"), C::Number, 2}},
                        parent) {}

TDailyOccupancyReportDataSource::TDailyOccupancyReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{Room, QStringLiteral("Room"), C::Text, 0},
                         {RoomType, QStringLiteral("RoomType"), C::Text, 1},
                         {GuestName, QStringLiteral("GuestName"), C::Text, 2},
                         {Country, QStringLiteral("Country"), C::Text, 3},
                         {Company, QStringLiteral("Company"), C::Text, 4},
                         {Status, QStringLiteral("Status"), C::Text, 5}},
                        parent) {}

TServiceReportDataSource::TServiceReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{Name, QStringLiteral("Name"), C::Text, 0},
                         {ServiceType, QStringLiteral("ServiceType"), C::Text, 1},
                         {SumQty, QStringLiteral("SumQty"), C::Integer, 2},
                         {SumTotal, QStringLiteral("SumTotal"), C::PointNumber, 3}},
                        parent) {}

double TOccupancyFigures::Occupancy() const {
    // A percentage, 0 when no nights are available: 30 sold of 40 available gives 75.0.
    return RoomNightsAvailable > 0 ? 100.0 * RoomNightsSold / RoomNightsAvailable : 0.0;
}

double TOccupancyFigures::AverageDailyRate() const {
    // Revenue per sold night, 0 without sales: 3000 over 30 nights gives 100.
    return RoomNightsSold > 0 ? RoomRevenue / RoomNightsSold : 0.0;
}

double TOccupancyFigures::RevenuePerAvailableRoom() const {
    // Revenue per available night, 0 when none are available: 3000 over 40 nights gives 75.
    return RoomNightsAvailable > 0 ? RoomRevenue / RoomNightsAvailable : 0.0;
}

// Sums only counts and revenue, leaving Day as constructed. The ratios are then computed from the
// sums rather than averaged over days: days of 1 sold of 2 and 3 of 4 give 4 of 6, 66.7%, not the
// mean of 50% and 75%.
TOccupancyFigures TPeriodOccupancyList::PeriodTotals() const {
    TOccupancyFigures period;
    for (const auto& day : *this) {
        period.RoomNightsAvailable += day->RoomNightsAvailable;
        period.RoomNightsSold += day->RoomNightsSold;
        period.RoomRevenue += day->RoomRevenue;
    }
    return period;
}

TPeriodOccupancyDataSource::TPeriodOccupancyDataSource(TPeriodOccupancyList& list, QObject* parent)
    : TListDataSource(
          list,
          DeclareColumns({{Day, "Day", TValueKind::Date},
                          {RoomNightsAvailable, "RoomNightsAvailable", TValueKind::Integer},
                          {RoomNightsSold, "RoomNightsSold", TValueKind::Integer},
                          {Occupancy, "Occupancy", TValueKind::Float},
                          {RoomRevenue, "RoomRevenue", TValueKind::Money},
                          {AverageDailyRate, "AverageDailyRate", TValueKind::Money},
                          {RevenuePerAvailableRoom, "RevenuePerAvailableRoom", TValueKind::Money}},
                         ColumnCount),
          parent) {}

// The day is shown as yyyy-MM-dd text. The three ratios are recomputed from the figures on every
// call, and an unknown column gives an empty QVariant.
QVariant TPeriodOccupancyDataSource::ValueOf(const TOccupancyFigures& day, int column) const {
    switch (column) {
    case Day: return day.Day.toString(QStringLiteral("yyyy-MM-dd"));
    case RoomNightsAvailable: return day.RoomNightsAvailable;
    case RoomNightsSold: return day.RoomNightsSold;
    case Occupancy: return day.Occupancy();
    case RoomRevenue: return day.RoomRevenue;
    case AverageDailyRate: return day.AverageDailyRate();
    case RevenuePerAvailableRoom: return day.RevenuePerAvailableRoom();
    default: return QVariant();
    }
}
