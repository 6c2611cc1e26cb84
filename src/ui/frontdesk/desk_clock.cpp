/*
 * Holds the desk's today and notices when it moves on. Today uses a set function or the system
 * day, Look remembers the day last seen, and WatchDay's one-minute timer calls CheckDay.
 */
#include "ui/frontdesk/desk_clock.h"

#include "ui/framework/period_chooser.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {
constexpr int WatchIntervalMs = 60 * 1000;
}

TDeskClock::TDeskClock() = default;

TDeskClock::~TDeskClock() = default;

QDate TDeskClock::Today() const {
    return TodayOf ? TodayOf() : TDateField::Today();
}

void TDeskClock::SetToday(std::function<QDate()> today) {
    TodayOf = std::move(today);
}

TDeskClock::TDayChange TDeskClock::Look() {
    TDayChange change{Seen, Today()};
    Seen = change.Now;
    return change;
}

void TDeskClock::WatchDay(QWidget* screen, std::function<void()> newDay) {
    Screen = screen;
    NewDay = std::move(newDay);
    // The timer is made once; a later WatchDay only replaces the screen and the callback and
    // restarts it.
    if (!Timer) {
        Timer = std::make_unique<QTimer>();
        Timer->setInterval(WatchIntervalMs);
        QObject::connect(Timer.get(), &QTimer::timeout, Timer.get(), [this] { CheckDay(); });
    }
    Timer->start();
}

bool TDeskClock::CheckDay() {
    if (!NewDay || !Screen || !Screen->isVisible() || QApplication::activeModalWidget())
        return false;
    // Before the first Look, Seen is invalid and nothing runs. NewDay must Look again, or every
    // later tick would call it.
    if (!Seen.isValid() || Seen == Today())
        return false;
    NewDay();
    return true;
}
