#include "core/store/report_records.h"

#include "core/platform/value_conversions.h"

#include <QLocale>

TReport* TReportList::AddRow(const QStringList& values) {
    auto row = std::make_unique<TReport>();
    row->No = Count() + 1;
    row->Values = values;
    return Add(std::move(row));
}

namespace {
QList<TDataColumn> DataColumns(const QList<TReportColumn>& columns) {
    QList<TDataColumn> out;
    for (const TReportColumn& c : columns) {
        TValueKind kind = TValueKind::Text;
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
    : TListDataSource(list, DataColumns(columns), parent), ReportColumns(std::move(columns)) {}

QVariant TReportDataSource::ValueOf(const TReport& row, int column) const {
    if (column < 0 || column >= ReportColumns.size())
        return QVariant();
    const TReportColumn& c = ReportColumns[column];
    if (c.Source == C::RowNumber)
        return row.No;
    const QString text = c.ValueIndex < row.Values.size() ? row.Values[c.ValueIndex] : QString();
    switch (c.Source) {
    case C::Integer: return TextToInt(text);
    case C::Number: return TextToFloat(text);
    case C::PointNumber: {
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        return ok ? value : 0.0;
    }
    default: return text;
    }
}

TRoomReservationReportDataSource::TRoomReservationReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("No"), C::RowNumber, 0},
                         {QStringLiteral("Name"), C::Text, 0},
                         {QStringLiteral("Code"), C::Text, 1},
                         {QStringLiteral("RoomType"), C::Text, 2},
                         {QStringLiteral("Nights"), C::Integer, 3},
                         {QStringLiteral("RoomTotal"), C::Number, 4},
                         {QStringLiteral("Tax"), C::Number, 5},
                         {QStringLiteral("Total"), C::Number, 6}},
                        parent) {}

TReservationSourceReportDataSource::TReservationSourceReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("No"), C::RowNumber, 0},
                         {QStringLiteral("Source"), C::Text, 0},
                         {QStringLiteral("CountID"), C::Integer, 1},
                         {QStringLiteral("Nights"), C::Integer, 2},
                         {QStringLiteral("RoomTotal"), C::Number, 3},
                         {QStringLiteral("Tax"), C::Number, 4},
                         {QStringLiteral("Total"), C::Number, 5}},
                        parent) {}

TLeadTimeReportDataSource::TLeadTimeReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("No"), C::RowNumber, 0},
                         {QStringLiteral("LeadTime"), C::Text, 0},
                         {QStringLiteral("CountID"), C::Integer, 1}},
                        parent) {}

TGuestReservationReportDataSource::TGuestReservationReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("No"), C::RowNumber, 0},
                         {QStringLiteral("Name"), C::Text, 0},
                         {QStringLiteral("Code"), C::Text, 1},
                         {QStringLiteral("Company"), C::Text, 2},
                         {QStringLiteral("CountID"), C::Integer, 3},
                         {QStringLiteral("Nights"), C::Number, 4},
                         {QStringLiteral("Total"), C::Number, 5}},
                        parent) {}

TOccupancyRatioReportDataSource::TOccupancyRatioReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("Caption"), C::Text, 0},
                         {QStringLiteral("Rooms"), C::Integer, 1},
                         {QStringLiteral("Ratio"), C::Number, 2}},
                        parent) {}

TDailyOccupancyReportDataSource::TDailyOccupancyReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("Room"), C::Text, 0},
                         {QStringLiteral("RoomType"), C::Text, 1},
                         {QStringLiteral("GuestName"), C::Text, 2},
                         {QStringLiteral("Country"), C::Text, 3},
                         {QStringLiteral("Company"), C::Text, 4},
                         {QStringLiteral("Status"), C::Text, 5}},
                        parent) {}

TServiceReportDataSource::TServiceReportDataSource(TReportList& list, QObject* parent)
    : TReportDataSource(list,
                        {{QStringLiteral("Name"), C::Text, 0},
                         {QStringLiteral("ServiceType"), C::Text, 1},
                         {QStringLiteral("SumQty"), C::Integer, 2},
                         {QStringLiteral("SumTotal"), C::PointNumber, 3}},
                        parent) {}
