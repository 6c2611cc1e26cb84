// The rate plan section on the large generated hotel: one year read, laid
// out as weeks and drawn (what choosing a year in the box costs), and one
// update of a range over two years stored in one transaction.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "ui/reservations/rate_plan_section_form.h"
#include "ui/widgets/data_grid.h"

#include <QPixmap>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Choosing a year: the plan read, padded, built into 53 weeks with the rate
// types' names, the grid refilled and the calendar painted (colours, three
// lines per cell). Alternates between this year and next year, both with a
// plan, so each round really loads.
void RatePlanYearLoadAndDraw(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    try {
        TRatePlanSectionForm section;
        section.resize(1200, 800);
        section.Initialize();
        const int thisYear = hotel.Today.year();
        int round = 0;
        for (auto _ : state) {
            section.ShowYear(thisYear + (round++ % 2));
            const QPixmap picture = section.CalendarTable()->grab();
            benchmark::DoNotOptimize(picture.cacheKey());
        }
        state.counters["weeks"] = section.CalendarTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(RatePlanYearLoadAndDraw)->Unit(benchmark::kMillisecond);

// One update from 1 December to 31 January, weekends to the second rate
// type: both years read, assigned and written in one transaction with its
// durable commit. Years far ahead, so no stay of the other benchmarks is
// priced differently.
void RatePlanUpdateTwoYears(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    try {
        TFrameManager& store = hotel.Manager();
        TRatePlanUpdate update;
        update.Begin = QDate(2098, 12, 1);
        update.End = QDate(2099, 1, 31);
        update.RateTypeID = store.RateTypes().Count() > 1 ? store.RateTypes().Item(1)->ID : 1;
        update.Weekdays[ColSaturday] = update.Weekdays[ColSunday] = true;
        for (auto _ : state)
            benchmark::DoNotOptimize(store.UpdateRatePlan(update));
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(RatePlanUpdateTwoYears)->Unit(benchmark::kMillisecond);

} // namespace
