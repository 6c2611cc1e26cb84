// The services section on the large generated hotel: the guests charged a
// service loaded into their grid when the focus moves to it (each iteration
// moves between the first two services, so every round loads), and the
// section's services reloaded for "All Services" as on every visit.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "ui/masterdata/service_section_form.h"
#include "ui/widgets/data_grid.h"

#include <benchmark/benchmark.h>

namespace {

void ServiceSectionGuestsOfOneService(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    try {
        TServiceSectionForm section;
        section.resize(1200, 800);
        section.Initialize();
        section.Activate();
        if (section.Services().Count() < 2) {
            state.SkipWithError("fewer than two services");
            return;
        }
        int row = 0;
        for (auto _ : state) {
            row = 1 - row;
            section.ServiceTable()->FocusRow(row);
        }
        state.counters["guests"] = section.GuestTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(ServiceSectionGuestsOfOneService)->Unit(benchmark::kMillisecond);

void ServiceSectionVisit(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    try {
        TServiceSectionForm section;
        section.resize(1200, 800);
        section.Initialize();
        for (auto _ : state)
            section.Activate();
        state.counters["services"] = section.Services().Count();
        state.counters["guests"] = section.GuestTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(ServiceSectionVisit)->Unit(benchmark::kMillisecond);

} // namespace
