#pragma once
// The rate plan of one year as a calendar: one row per week, Sunday to
// Saturday, each cell a day with the rate type the plan gives it. The rate
// plan section shows it; the store builds it from a year's plan.

#include "core/domain/rate_plan_year.h"
#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class TLookupList;

// One day of the calendar.
class TRatePlanCell {
public:
    QDate Day;             // null: the cell lies before 1 January or after 31 December
    int RateTypeID = 0;    // 0 = the day has no rate type
    QString RateTypeLabel; // that rate type's name

    // What the cell shows: the day, two line breaks (carriage returns), and
    // the rate type's name when it has one; only the two breaks outside the year.
    QString Text() const;
};

// One week: its seven days, Sunday first (indexed by TWeekColumn).
class TRatePlanRecord {
public:
    std::array<TRatePlanCell, DaysPerWeek> Cells;
};

class TRatePlanRecordList : public TRecordList<TRatePlanRecord> {};

// Fills the list with the weeks of the year: a row per week, the first
// starting on the Sunday before 1 January, the last ending with the
// Saturday on or after 31 December (a year that ends on a Saturday gets no
// empty row after it). `days` holds the rate type ID of each day; each
// label is that type's name in `rateTypes`, empty for an ID it lacks.
void BuildRatePlanCalendar(TRatePlanRecordList& list, int year, const QList<int>& days,
                           const TLookupList& rateTypes);

// Shows a stored update: the update's rate type on each day of the range
// that falls on a ticked weekday. Returns the indexes of the changed rows.
QList<int> ApplyRatePlanUpdate(TRatePlanRecordList& list, const TRatePlanUpdate& update);

// Gives every cell with a rate type that type's current name (after the
// rate-type list was edited). Returns the indexes of the changed rows.
QList<int> RelabelRatePlanCalendar(TRatePlanRecordList& list, const TLookupList& rateTypes);

// The weeks in a grid: one text column per weekday, Sunday first.
class TRatePlanRecordDataSource : public TListDataSource<TRatePlanRecordList> {
public:
    enum TColumn { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, ColumnCount };

    explicit TRatePlanRecordDataSource(TRatePlanRecordList& list, QObject* parent = nullptr);

    // The cell behind a grid value; null outside the list.
    const TRatePlanCell* Cell(int row, int column) const;

protected:
    QVariant ValueOf(const TRatePlanRecord& week, int column) const override;
};
