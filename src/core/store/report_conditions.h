#pragma once
// The statement text of an analysis report's filter, for the report store
// only: every piece is a constant text chosen from the tables of
// report_conditions.cpp by the filter's enums, and every value the user
// chose or typed is bound to a placeholder. The screens never see these
// texts; they hand over a TReportFilter (report_filters.h).

#include "core/platform/sql_value.h"
#include "core/store/report_filters.h"

// The reservation's column of the date field ("Reservation.CheckInDate").
QString ReportDateColumn(TReportDateField field);

// The conditions the option, the membership and the field condition add to
// the statement, in that order, each "And ... " with its trailing blank;
// empty when the filter leaves them open.
TBoundSql ReportFilterConditions(const TReportFilter& filter);

// True when a condition reads the guest's own columns, so the statement
// must join the guest.
bool FiltersOnGuest(const TReportFilter& filter);
