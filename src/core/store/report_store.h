#pragma once
// The report and occupancy queries. Nothing here writes to the database.

#include "core/store/report_filters.h"
#include "core/store/report_records.h"
#include "core/store/room_search_records.h"
#include "core/store/store_core.h"

#include <QDate>

class TReportStore : public virtual TStoreCore {
public:
    // Each load replaces the list's rows once its statement has run; a
    // statement the engine rejects leaves the previous rows.
    void LoadRoomReservationReport(TReportList& list, const TReportFilter& filter);
    void LoadReservationSourceReport(TReportList& list, const TReportFilter& filter);
    void LoadLeadTimeReport(TReportList& list, const TReportFilter& filter);
    void LoadGuestReservationReport(TReportList& list, const TReportFilter& filter);
    // Rows "Occupancy" and "Vacancy": rooms and their share of the live rooms.
    void LoadOccupancyRatio(TReportList& list, const QDate& day);
    // Stays that touch the day, marked "Check In" or "Check Out" on those days.
    void LoadDailyOccupancy(TReportList& list, const QDate& day);
    // Rows of room type name and the live rooms of that type taken on the
    // day, as the occupancy ratio counts them (a stay covers the day's night
    // or arrives that day; each room once), the most first.
    void LoadRoomsTakenByType(TReportList& list, const QDate& day);
    // Quantity and amount sold per service in the period, from the services
    // of live reservations that are not cancelled, by the smallest quantity first.
    void LoadServiceReport(TReportList& list, const QDate& from, const QDate& to);

    // The reservations an analysis report's filter selects, by pay type:
    // rows of pay type name, count and summed total, the largest total first.
    void LoadRevenueByPayType(TReportList& list, const TReportFilter& filter);

    // One row per day from `from` to `to`: the live rooms available, the
    // room-nights sold on them (a stay's nights from arrival to the night
    // before departure; cancelled stays left out, no-shows kept) and the room
    // revenue of those nights (each stay's room total spread evenly over its
    // nights). An empty list for To before From; a failed statement leaves
    // the list as it was.
    void LoadPeriodOccupancy(TPeriodOccupancyList& list, const QDate& from, const QDate& to);

    // The occupancy calendar of the live rooms (name prefix roomText, found
    // as typed, letter case ignored; in name order) from `from` to `to`: each room gets one cell per day,
    // naming the guest whose stay covers the room that night (the departure day is free). Cancelled stays
    // free the room and are left out; no-shows stay. Two live stays on one night show both names in booking
    // order ("A / B"), so a double booking is seen. A guest text keeps only the rooms where a guest whose
    // name contains it (letter case ignored) stays in the period. To before From gives no rows; a failed
    // statement leaves the list as it was.
    void LoadRoomSearchGrid(TRoomSearchList& list, const QString& guestText, const QDate& from,
                            const QDate& to, const QString& roomText);

    // The assembled statement of an analysis report: the head (ending
    // where the period's condition goes, "... Where ... And "), the period
    // on the filter's date column, the filter's conditions, the cancelled
    // stays left out, then the tail's pieces.
    static TBoundSql AnalysisStatement(const QString& head, const TReportFilter& filter,
                                       const QStringList& tail);

private:
    void LoadAnalysisReport(TReportList& list, const TBoundSql& statement, const QStringList& fields);

    // A report summed per ID by the engine (a room, a guest) whose rows are
    // then merged by their names and ordered by their sums, largest first.
    struct TMergedReport {
        TBoundSql Statement;
        QStringList Names;     // the text columns that name a row
        QStringList Sums;      // the summed columns, after the names
        QList<bool> WholeSums; // per sum: written as a whole number
        QList<int> Order;      // indexes into Sums, compared in turn
    };
    void LoadMergedReport(TReportList& list, const TMergedReport& report);
};
