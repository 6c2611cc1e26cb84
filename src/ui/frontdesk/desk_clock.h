#pragma once
// The day the front desk counts as today. The desk stays open past
// midnight: a screen that showed "today" when it was last shown moves on to
// the new day when it is shown again, so the night shift does not work on
// yesterday's list. Tests stand the clock on a day of their own.

#include <QDate>
#include <functional>

class TDeskClock {
public:
    QDate Today() const;
    // Another source of today (a test's); an empty function is the system clock.
    void SetToday(std::function<QDate()> today);

    // What changed since the last look: the day seen then (invalid at the
    // first look) and today.
    struct TDayChange {
        QDate Before;
        QDate Now;
        bool Moved() const { return Before.isValid() && Before != Now; }
    };
    TDayChange Look();

private:
    std::function<QDate()> TodayOf;
    QDate Seen;
};
