#include "core/store/rate_plan_records.h"

#include "core/platform/value_conversions.h"

namespace {
QList<TDataColumn> RateSelectColumns(int nights) {
    using C = TRateSelectDataSource;
    QList<TDataColumn> columns = DeclareColumns({{C::Name, "Name", TValueKind::Text},
                                                 {C::Description, "Description", TValueKind::Text},
                                                 {C::Total, "Total", TValueKind::Money}},
                                                C::FirstNight);
    for (int n = 0; n < nights; ++n)
        columns << TDataColumn{QStringLiteral("Night%1").arg(n), TValueKind::Money};
    return columns;
}
} // namespace

TRateSelectDataSource::TRateSelectDataSource(TRateSelectList& list, int nightColumns, QObject* parent)
    : TListDataSource(list, RateSelectColumns(nightColumns), parent) {}

QVariant TRateSelectDataSource::ValueOf(const TRateSelect& option, int column) const {
    switch (column) {
    case Name: return option.Name;
    case Description: return option.Description;
    case Total: return option.Total;
    default: {
        const int night = column - FirstNight;
        if (night >= 0 && night < option.DailyAmounts.size())
            return TextToFloat(option.DailyAmounts[night]);
        return QVariant();
    }
    }
}
