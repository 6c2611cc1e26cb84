/*
 * Builds the grid columns for priced rate options and turns an option's nights into cell values
 * and into the stored per-night text. The number of night columns is fixed when the data source is
 * made, while ValueOf reads each option's own Nights. An option with fewer nights than there are
 * columns therefore shows empty cells past its last night.
 */
#include "core/store/rate_plan_records.h"

#include "core/domain/pricing.h"
#include "core/platform/value_conversions.h"

namespace {
QList<TDataColumn> RateSelectColumns(int nights) {
    using C = TRateSelectDataSource;
    // FirstNight is passed as the count of fixed columns, so the night columns appended after them
    // start at that index and are named Night0, Night1 and so on.
    QList<TDataColumn> columns = DeclareColumns({{C::Name, "Name", TValueKind::Text},
                                                 {C::Description, "Description", TValueKind::Text},
                                                 {C::Total, "Total", TValueKind::Money}},
                                                C::FirstNight);
    // A count of zero or less adds no night columns.
    for (int n = 0; n < nights; ++n)
        columns << TDataColumn{QStringLiteral("Night%1").arg(n), TValueKind::Money};
    return columns;
}
} // namespace

QString TRateSelect::DailyRateText() const {
    QList<QPair<QDate, double>> nights;
    // NoRate nights stay in the text with their amount of 0; only NoPlan nights are left out.
    for (const TPlanNight& night : Nights)
        if (night.State != TPlanNight::NoPlan)
            nights << qMakePair(night.Date, night.Amount);
    return BuildDailyRate(nights);
}

TRateSelectDataSource::TRateSelectDataSource(TRateSelectList& list, int nightColumns, QObject* parent)
    : TListDataSource(list, RateSelectColumns(nightColumns), parent) {}

QVariant TRateSelectDataSource::ValueOf(const TRateSelect& option, int column) const {
    switch (column) {
    case Name: return option.Name;
    case Description: return option.Description;
    case Total: return option.Total;
    default: {
        const int night = column - FirstNight;
        // A column past this option's nights shows an empty value.
        if (night < 0 || night >= option.Nights.size())
            return QVariant();
        const TPlanNight& planNight = option.Nights[night];
        if (planNight.State == TPlanNight::NoPlan)
            return NoPlanText;
        // The amount as listed (two decimals), so the columns add up to what is shown.
        return TextToFloat(NightAmountText(planNight.Amount));
    }
    }
}
