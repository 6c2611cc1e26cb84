/*
 * Turns the rows a report loaded into chart data: bars of values summed by a name column, bars of
 * a lead-time histogram over fixed bins, and a line of daily occupancy. Cells are read as text and
 * converted with TextToFloat or TextToInt, and no function keeps state between calls.
 */
#include "ui/reports/report_charts.h"

#include "core/platform/value_conversions.h"

#include <QHash>
#include <algorithm>
#include <climits>

// Names are listed in first-seen order, then sorted by sum, larger first, with equal sums in name
// order. For example, rows (A, 2), (B, 5), (A, 3) give A 5 and B 5, drawn A then B. An empty name
// becomes noName before grouping, so it merges with any row already named noName.
TChartData SumsByName(const TReportList& rows, int nameIndex, int valueIndex, const QString& noName) {
    QHash<QString, double> sums;
    QStringList order;
    for (const auto& row : rows) {
        QString name = row->Values.value(nameIndex);
        if (name.isEmpty())
            name = noName;
        if (!sums.contains(name))
            order << name;
        sums[name] += valueIndex < 0 ? 1.0 : TextToFloat(row->Values.value(valueIndex));
    }
    std::stable_sort(order.begin(), order.end(), [&sums](const QString& a, const QString& b) {
        const double x = sums.value(a), y = sums.value(b);
        return x != y ? x > y : a < b;
    });
    TChartData data;
    data.Kind = TChartData::TKind::Bars;
    for (const QString& name : order) {
        data.Categories << name;
        data.Values << sums.value(name);
    }
    return data;
}

namespace {
struct TLeadBin {
    int Last; // the bin holds lead times up to this many days
    const char* Caption;
};
// Bins ascend by Last, and a lead time falls in the first bin whose Last is at least as large. A
// lead of 5 passes -1, 0 and 3 and lands in 4-7, and the INT_MAX bin takes the rest.
constexpr TLeadBin LeadBins[] = {{-1, "< 0"},     {0, "0"},         {3, "1-3"},    {7, "4-7"},
                                 {14, "8-14"},    {30, "15-30"},    {60, "31-60"}, {90, "61-90"},
                                 {180, "91-180"}, {INT_MAX, "181+"}};
constexpr int BinCount = int(sizeof LeadBins / sizeof LeadBins[0]);
} // namespace

// Adds Values[countIndex] to each bin, not one per row. For a non-empty list, every bin but "< 0"
// is shown even when its count is zero.
TChartData LeadTimeHistogram(const TReportList& rows, int leadIndex, int countIndex) {
    TChartData data;
    data.Kind = TChartData::TKind::Bars;
    if (rows.IsEmpty())
        return data; // nothing to draw, not a row of empty bins
    QList<double> counts(BinCount, 0.0);
    for (const auto& row : rows) {
        const int lead = TextToInt(row->Values.value(leadIndex));
        int bin = 0;
        while (bin + 1 < BinCount && lead > LeadBins[bin].Last)
            ++bin;
        counts[bin] += TextToInt(row->Values.value(countIndex));
    }
    for (int bin = 0; bin < BinCount; ++bin) {
        if (bin == 0 && counts[0] == 0)
            continue; // no booking entered after its arrival
        data.Categories << QString::fromLatin1(LeadBins[bin].Caption);
        data.Values << counts[bin];
    }
    return data;
}

TChartData OccupancyLine(const TPeriodOccupancyList& days) {
    TChartData data;
    data.Kind = TChartData::TKind::Line;
    for (const auto& day : days) {
        data.Days << day->Day;
        data.Values << day->Occupancy();
    }
    return data;
}
