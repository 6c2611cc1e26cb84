/*
 * Registers each report section form with the screen registry under its action's name. Each form
 * comes with a factory that builds a new form whenever the registry calls it.
 */
#include "ui/reports/report_screens.h"

#include "ui/framework/screen_registry.h"
#include "ui/reports/analysis_reports.h"
#include "ui/reports/occupancy_reports.h"

// Each lambda creates its form with no parent. The first four forms come from the analysis reports
// header and the last four from the occupancy reports header.
void RegisterReportScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("RoomReservationReportAction"),
                             [] { return new TRoomReservationReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("ReservationSourceReportAction"),
                             [] { return new TReservationSourceReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("LeadTimeReportAction"),
                             [] { return new TLeadTimeReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("GuestReservationReportAction"),
                             [] { return new TGuestReservationReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("OccupancyRatioReportAction"),
                             [] { return new TOccupancyRatioReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("DailyOccupancyReportAction"),
                             [] { return new TDailyOccupancyReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("ServiceReportAction"),
                             [] { return new TServiceReportSectionForm(); });
    registry.RegisterSection(QStringLiteral("PeriodOccupancyReportAction"),
                             [] { return new TPeriodOccupancyReportSectionForm(); });
}
