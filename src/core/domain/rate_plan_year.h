#pragma once
// The yearly rate plan as a list of days: for each day of a year, 1 January
// first, the ID of the rate type that prices its night (0 = none). The store
// keeps a year as one text, the IDs joined by "|". These are the rules for
// reading such a text, assigning a rate type to the chosen weekdays of a
// date range, and writing the text back. Pure functions.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The years the plan is kept for: the calendar offers these.
inline constexpr int EarliestPlanYear = 2004;
inline constexpr int LatestPlanYear = 2099;

// Weekdays in the order of the calendar's columns: Sunday first.
enum TWeekColumn { ColSunday, ColMonday, ColTuesday, ColWednesday, ColThursday, ColFriday, ColSaturday };
inline constexpr int DaysPerWeek = 7;
// The calendar column of a day (0 = Sunday ... 6 = Saturday).
int WeekColumnOf(const QDate& day);

// Which weekdays a range update touches, indexed by TWeekColumn.
using TWeekdays = std::array<bool, DaysPerWeek>;

// One update of the plan: the rate type goes to every ticked weekday from
// Begin to End, both included.
struct TRatePlanUpdate {
    QDate Begin;
    QDate End;
    int RateTypeID = 0;
    QString RateTypeName;
    TWeekdays Weekdays{};
};

// The years the update's range touches, in order; none when it ends before it begins.
QList<int> YearsOfRange(const QDate& begin, const QDate& end);

// Whether any day of the range falls on a ticked weekday (false for an
// empty range or when no weekday is ticked): an update that would change nothing.
bool RangeHasTickedDay(const TRatePlanUpdate& update);

// A year's rate type IDs, one per day, from its stored text. A text with
// fewer entries than the year has days is padded with 0, one with more is
// cut to the year's days, and an entry that is not a whole number reads 0,
// so the result always has exactly one entry per day. An empty text gives 0
// for every day.
QList<int> RatePlanDays(int year, const QString& storedText);

// Whether the stored text has exactly one entry per day of the year.
bool IsCompleteRatePlanText(int year, const QString& storedText);

// The text stored for a year: the IDs in day order joined by "|", no
// separator at the end.
QString RatePlanText(const QList<int>& days);

// Gives the update's rate type to each day of `year` that lies in the
// update's range and falls on a ticked weekday; the other days keep theirs.
// `days` holds one entry per day of the year. Returns how many days were set.
int AssignRateType(QList<int>& days, int year, const TRatePlanUpdate& update);
