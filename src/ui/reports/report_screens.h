#pragma once
// The report sections of the Reports tab (hotel --screenshot
// RoomReservationReport, ReservationSourceReport, LeadTimeReport,
// GuestReservationReport, OccupancyRatioReport, DailyOccupancyReport,
// ServiceReport, PeriodOccupancyReport).

class IScreenRegistry;

void RegisterReportScreens(IScreenRegistry& registry);
