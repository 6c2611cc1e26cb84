// The front desk's screens on the large generated hotel: the occupancy
// calendar of a month and of a year, and the arrival and departure lists of
// one day, each what one search (F5) costs with the grid filled: the store's
// read, the grid taking the rows (and, for the calendar, its day columns)
// and the first row focused; with painted:1 also the whole section painted
// offscreen, what the user then sees.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "ui/framework/period_chooser.h"
#include "ui/frontdesk/check_in_section_form.h"
#include "ui/frontdesk/check_out_section_form.h"
#include "ui/frontdesk/room_search_section_form.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// What the user sees after the search: the grid's visible part painted.
void Paint(QWidget& section) {
    QPixmap page(section.size());
    section.render(&page);
}

// The calendar over the given number of days, all rooms, from today or
// from the same day some years back (the hotel's stays reach ten years
// back and half a year ahead).
void RoomSearchCalendar(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    const int days = int(state.range(0));
    const bool painted = state.range(1) != 0;
    const QDate from = hotel.Today.addYears(-int(state.range(2)));
    Reporting(state, [&] {
        TRoomSearchSectionForm center;
        center.resize(1280, 700);
        center.Initialize();
        center.FromEdit()->SetDate(from);
        center.ToEdit()->SetDate(from.addDays(days - 1));
        for (auto _ : state) {
            center.SearchAction()->trigger();
            if (painted)
                Paint(center);
        }
        state.counters["rooms"] = center.Grid()->RowCount();
        state.counters["columns"] = center.Grid()->ColumnCount();
    });
}
BENCHMARK(RoomSearchCalendar)
    ->ArgNames({"days", "painted", "years_back"})
    ->ArgsProduct({{31, 365}, {0, 1}, {0, 8}})
    ->Unit(benchmark::kMillisecond);

// The arrival or departure list of a day a week from now (today's, on a
// hotel generated today, is thinner: walk-ins are not booked yet).
template <class TForm> void DayList(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    const bool painted = state.range(0) != 0;
    Reporting(state, [&] {
        TForm list;
        list.resize(1280, 700);
        list.Initialize();
        list.SelectDateEdit()->SetDate(hotel.Today.addDays(7));
        for (auto _ : state) {
            list.SearchAction()->trigger();
            if (painted)
                Paint(list);
        }
        state.counters["rows"] = list.Grid()->RowCount();
    });
}
void ArrivalListOneDay(benchmark::State& state) {
    DayList<TCheckInSectionForm>(state);
}
void DepartureListOneDay(benchmark::State& state) {
    DayList<TCheckOutSectionForm>(state);
}
BENCHMARK(ArrivalListOneDay)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DepartureListOneDay)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
