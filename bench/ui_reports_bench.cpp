// The report sections on the large generated hotel: what one search (F5)
// costs with the grid and the chart filled, as the user then sees them: the
// store's read, the grid taking the rows with its footer sums, the filters
// shown and the chart drawn from the rows (or, for the pay types, from its
// own read over the same filter). Each analysis report runs over the past
// year by each of its date fields; the period occupancy over a year and over
// ten; the one-day reports over today.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "ui/framework/period_chooser.h"
#include "ui/reports/analysis_reports.h"
#include "ui/reports/occupancy_reports.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

template <class TForm> std::unique_ptr<TForm> MakeSection() {
    auto form = std::make_unique<TForm>();
    form->resize(1280, 700);
    form->Initialize();
    return form;
}

std::unique_ptr<TAnalysisReportSectionForm> MakeAnalysis(int report) {
    switch (report) {
    case 0: return MakeSection<TRoomReservationReportSectionForm>();
    case 1: return MakeSection<TReservationSourceReportSectionForm>();
    case 2: return MakeSection<TLeadTimeReportSectionForm>();
    default: return MakeSection<TGuestReservationReportSectionForm>();
    }
}

// report: 0 rooms, 1 sources, 2 lead time, 3 guests; date field: 0 check-out,
// 1 check-in, 2 booking; chart: the report's first or second chart (the
// sources' and the guests' second is revenue by pay type).
void AnalysisReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    Reporting(state, [&] {
        auto form = MakeAnalysis(int(state.range(0)));
        form->DateFieldBox()->setCurrentIndex(int(state.range(1)));
        form->FromEdit()->SetDate(hotel.Today.addYears(-1));
        form->ToEdit()->SetDate(hotel.Today.addDays(-1));
        if (state.range(2) > 0) {
            if (!form->ChartChoice()) {
                state.SkipWithError("one chart only");
                return;
            }
            form->ChartChoice()->setCurrentIndex(int(state.range(2)));
        }
        for (auto _ : state)
            form->SearchAction()->trigger();
        state.counters["rows"] = form->ResultGrid()->RowCount();
        state.counters["bars"] = double(form->Chart()->DrawnValues().size());
    });
}
BENCHMARK(AnalysisReportOneYear)
    ->ArgNames({"report", "date_field", "chart"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {0}})
    ->Args({1, 1, 1})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The period occupancy over the past year or ten, its line chart drawn.
void PeriodOccupancyReport(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    const int years = int(state.range(0));
    Reporting(state, [&] {
        auto form = MakeSection<TPeriodOccupancyReportSectionForm>();
        form->FromEdit()->SetDate(hotel.Today.addYears(-years));
        form->ToEdit()->SetDate(hotel.Today.addDays(-1));
        for (auto _ : state)
            form->SearchAction()->trigger();
        state.counters["days"] = form->ResultGrid()->RowCount();
    });
}
BENCHMARK(PeriodOccupancyReport)->ArgNames({"years"})->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void ServiceReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    Reporting(state, [&] {
        auto form = MakeSection<TServiceReportSectionForm>();
        form->FromEdit()->SetDate(hotel.Today.addYears(-1));
        form->ToEdit()->SetDate(hotel.Today.addDays(-1));
        for (auto _ : state)
            form->SearchAction()->trigger();
        state.counters["rows"] = form->ResultGrid()->RowCount();
    });
}
BENCHMARK(ServiceReportOneYear)->Unit(benchmark::kMillisecond);

template <class TForm> void OneDayReport(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    Reporting(state, [&] {
        auto form = MakeSection<TForm>();
        form->DateEdit()->SetDate(hotel.Today);
        for (auto _ : state)
            form->SearchAction()->trigger();
        state.counters["rows"] = form->ResultGrid()->RowCount();
    });
}
BENCHMARK(OneDayReport<TOccupancyRatioReportSectionForm>)
    ->Name("OccupancyRatioReportToday")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OneDayReport<TDailyOccupancyReportSectionForm>)
    ->Name("DailyOccupancyReportToday")
    ->Unit(benchmark::kMillisecond);

} // namespace
