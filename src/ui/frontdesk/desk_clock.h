#pragma once
// The day the front desk counts as today. The desk stays open past
// midnight: a screen that showed "today" moves on to the new day, when it is
// shown again or, while it stays on screen, within a minute of midnight, so
// the night shift does not work on yesterday's list. Tests stand the clock
// on a day of their own.

#include <QDate>
#include <QPointer>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

class TDeskClock {
public:
    TDeskClock();
    ~TDeskClock();
    TDeskClock(const TDeskClock&) = delete;
    TDeskClock& operator=(const TDeskClock&) = delete;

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

    // Watches the day while the screen is shown: once a minute, when the day
    // has moved on since the last look, runs `newDay` (which looks again).
    // Not while a dialog is open over the program: the screen's rows may be
    // in that dialog's hands.
    void WatchDay(QWidget* screen, std::function<void()> newDay);
    // One tick of the watch; true when it ran `newDay`.
    bool CheckDay();

private:
    std::function<QDate()> TodayOf;
    QDate Seen;
    std::unique_ptr<QTimer> Timer;
    QPointer<QWidget> Screen;
    std::function<void()> NewDay;
};
