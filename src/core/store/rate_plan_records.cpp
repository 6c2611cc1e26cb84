#include "core/store/rate_plan_records.h"

#include "core/platform/value_conversions.h"

namespace {
QList<TDataColumn> RateSelectColumns(int nights) {
    QList<TDataColumn> columns{{QStringLiteral("Name"), TValueKind::Text},
                               {QStringLiteral("Description"), TValueKind::Text},
                               {QStringLiteral("Total"), TValueKind::Money}};
    for (int n = 0; n < nights; ++n)
        columns << TDataColumn{QStringLiteral("Night%1").arg(n), TValueKind::Money};
    return columns;
}
} // namespace

TRateSelectDataSource::TRateSelectDataSource(TRateSelectList& list, int nightColumns, QObject* parent)
    : TListDataSource(list, RateSelectColumns(nightColumns), parent) {}

QVariant TRateSelectDataSource::ValueOf(const TRateSelect& option, int column) const {
    switch (column) {
    case 0: return option.Name;
    case 1: return option.Description;
    case 2: return option.Total;
    default: {
        const int night = column - 3;
        if (night >= 0 && night < option.DailyAmounts.size())
            return TextToFloat(option.DailyAmounts[night]);
        return QVariant();
    }
    }
}
