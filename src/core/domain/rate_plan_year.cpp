/*
 * Converts a year's rate plan between its stored "|"-joined text and a list with one rate type ID
 * per day, and applies range updates to that list. Day indexes count from 1 January, so a leap
 * year has 366 of them. Weekday tests use the calendar's Sunday-first columns rather than Qt's
 * Monday-first numbering.
 */
#include "core/domain/rate_plan_year.h"

#include <QStringList>

namespace {
const QChar Separator = QLatin1Char('|');

int DaysInYear(int year) {
    return QDate(year, 1, 1).daysInYear();
}
} // namespace

int WeekColumnOf(const QDate& day) {
    // Sunday's 7 wraps to 0, and the other days keep Qt's numbers: Monday 1 through Saturday 6.
    return day.dayOfWeek() % DaysPerWeek; // Qt counts Monday 1 ... Sunday 7
}

QList<int> YearsOfRange(const QDate& begin, const QDate& end) {
    QList<int> years;
    if (!begin.isValid() || !end.isValid() || end < begin)
        return years;
    for (int year = begin.year(); year <= end.year(); ++year)
        years << year;
    return years;
}

bool RangeHasTickedDay(const TRatePlanUpdate& update) {
    if (!update.Begin.isValid() || !update.End.isValid())
        return false;
    // A week holds every weekday, so a longer range need not be walked.
    for (QDate day = update.Begin; day <= update.End && update.Begin.daysTo(day) < DaysPerWeek;
         day = day.addDays(1))
        if (update.Weekdays[size_t(WeekColumnOf(day))])
            return true;
    return false;
}

QList<int> RatePlanDays(int year, const QString& storedText) {
    const int days = DaysInYear(year);
    QList<int> result;
    result.reserve(days);
    if (!storedText.isEmpty()) {
        const QStringList entries = storedText.split(Separator);
        for (int i = 0; i < entries.size() && i < days; ++i) {
            bool ok = false;
            // A blank entry or one such as "x" reads 0 instead of spoiling the whole year.
            const int id = entries[i].trimmed().toInt(&ok);
            result << (ok ? id : 0);
        }
    }
    while (result.size() < days)
        result << 0;
    return result;
}

bool IsCompleteRatePlanText(int year, const QString& storedText) {
    // Only separators are counted: a non-leap year needs 364 "|" for its 365 entries.
    return !storedText.isEmpty() && storedText.count(Separator) + 1 == DaysInYear(year);
}

QString RatePlanText(const QList<int>& days) {
    QString text;
    text.reserve(days.size() * 3);
    for (int i = 0; i < days.size(); ++i) {
        if (i > 0)
            text += Separator;
        text += QString::number(days[i]);
    }
    return text;
}

int AssignRateType(QList<int>& days, int year, const TRatePlanUpdate& update) {
    if (!update.Begin.isValid() || !update.End.isValid() || update.End < update.Begin)
        return 0;
    const QDate january1(year, 1, 1);
    // The range is clipped to this year; a range that misses the year leaves first after last, and
    // nothing is set.
    const QDate first = qMax(update.Begin, january1);
    const QDate last = qMin(update.End, QDate(year, 12, 31));
    int assigned = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // The offset from 1 January is the list index: 1 February is index 31.
        const qint64 index = january1.daysTo(day);
        // The size check keeps a list shorter than the year from being written past its end.
        if (update.Weekdays[size_t(WeekColumnOf(day))] && index < days.size()) {
            days[index] = update.RateTypeID;
            ++assigned;
        }
    }
    return assigned;
}
