#pragma once
// The figures the report charts draw, taken from the rows a report loaded:
// sums by a name column (revenue by room type, by source ...), the lead
// times as a histogram, the days of the period occupancy as a line.

#include "core/store/report_records.h"
#include "ui/widgets/chart_panel.h"

// Sums the number in Values[valueIndex] by the name in Values[nameIndex]
// (an empty name counts as `noName`), largest first, equal sums by name. A
// valueIndex of -1 counts the rows instead.
TChartData SumsByName(const TReportList& rows, int nameIndex, int valueIndex, const QString& noName);

// The lead-time bins a histogram shows, in order: "0", "1-3", "4-7", "8-14",
// "15-30", "31-60", "61-90", "91-180", "181+", and "< 0" first when a
// booking was entered after its arrival.
// Counts are the reservations (Values[countIndex]) of each lead time (Values[leadIndex]).
TChartData LeadTimeHistogram(const TReportList& rows, int leadIndex, int countIndex);

// The occupancy percent of each day, as a line.
TChartData OccupancyLine(const TPeriodOccupancyList& days);
