#include "ui/frontdesk/desk_clock.h"

#include "ui/framework/period_chooser.h"

#include <utility>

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
