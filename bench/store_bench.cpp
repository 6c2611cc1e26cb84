// Store operations on a large generated hotel: the searches, pricing, reports
// and lists the screens run, timed on years of history. The hotel is built
// once per run, when the first of these benchmarks starts, in a temporary
// folder. Its size comes from HOTEL_BENCH_HOTEL="rooms,years,guests"
// (default "300,10,100000": about 360,000 reservations).

#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "demo/demo_hotel.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

TDemoHotelSize BenchHotelSize() {
    TDemoHotelSize size;
    size.Rooms = 300;
    size.Years = 10;
    size.Guests = 100000;
    const QStringList parts = qEnvironmentVariable("HOTEL_BENCH_HOTEL").split(QLatin1Char(','));
    if (parts.size() == 3) {
        size.Rooms = parts[0].toInt();
        size.Years = parts[1].toInt();
        size.Guests = parts[2].toInt();
    }
    return size;
}

class TBenchHotel {
public:
    TBenchHotel() {
        if (!Dir.isValid())
            throw THotelError(QStringLiteral("Cannot create a temporary folder for the bench hotel."));
        const TDemoHotelSize size = BenchHotelSize();
        QElapsedTimer timer;
        timer.start();
        const TDemoHotelSummary summary = GenerateDemoHotel(Dir.path(), size, Today);
        std::fprintf(stderr,
                     "Bench hotel: %d rooms, %d guests, %d reservations, %d service lines in %.1f s\n",
                     summary.Rooms, summary.Guests, summary.Reservations, summary.ReservationServices,
                     timer.elapsed() / 1000.0);
        SetDataFolderOverride(Dir.path());
        Store = std::make_unique<TFrameManager>(Module);
        TRoomList rooms;
        Store->LoadRooms(rooms, QStringLiteral("IsDelete = 0"));
        for (const auto& room : rooms)
            RoomIDs << room->ID;
    }
    ~TBenchHotel() {
        Store.reset();
        SetDataFolderOverride(QString());
    }

    TFrameManager& Manager() { return *Store; }
    TDateTime Day(int daysFromToday) const { return TDateTime::FromDate(Today.addDays(daysFromToday)); }

    const QDate Today = QDate::currentDate();
    QList<int> RoomIDs;

private:
    QTemporaryDir Dir;
    TMainDataModule Module;
    std::unique_ptr<TFrameManager> Store;
};

// Built on first use; freed (and its folder removed) when the run ends.
TBenchHotel& Hotel() {
    static const std::unique_ptr<TBenchHotel> hotel = std::make_unique<TBenchHotel>();
    return *hotel;
}

void FindFreeRooms7Nights2Adults(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TRoomList rooms;
    for (auto _ : state)
        hotel.Manager().FindFreeRooms(rooms, 2, 0, hotel.Day(14), hotel.Day(21), 0, QString());
    state.counters["rows"] = rooms.Count();
}
BENCHMARK(FindFreeRooms7Nights2Adults)->Unit(benchmark::kMillisecond);

void PricePlanOption14Nights(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TRateSelectList options;
    for (auto _ : state)
        hotel.Manager().PricePlanOption(options, hotel.RoomIDs.value(2), hotel.Day(30), hotel.Day(44), 2, 1,
                                        0);
    state.counters["total"] = options.IsEmpty() ? 0 : options.Item(0)->Total;
}
BENCHMARK(PricePlanOption14Nights)->Unit(benchmark::kMillisecond);

void PlanPriceForRooms14Nights(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    double total = 0;
    for (auto _ : state)
        total = hotel.Manager().PlanPriceForRooms(hotel.RoomIDs, hotel.Day(30), hotel.Day(44), 2, 0, 0);
    state.counters["rooms"] = hotel.RoomIDs.size();
    state.counters["total"] = total;
}
BENCHMARK(PlanPriceForRooms14Nights)->Unit(benchmark::kMillisecond);

void LoadOccupancyRatioOneDay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadOccupancyRatio(list, hotel.Today);
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadOccupancyRatioOneDay)->Unit(benchmark::kMillisecond);

void LoadDailyOccupancyOneDay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadDailyOccupancy(list, hotel.Today);
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadDailyOccupancyOneDay)->Unit(benchmark::kMillisecond);

TReportFilter PastYear(const TBenchHotel& hotel) {
    TReportFilter filter;
    filter.DateColumn = QStringLiteral("Reservation.CheckInDate");
    filter.From = hotel.Today.addYears(-1);
    filter.To = hotel.Today.addDays(-1);
    return filter;
}

void RoomReservationReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadRoomReservationReport(list, PastYear(hotel));
    state.counters["rows"] = list.Count();
}
BENCHMARK(RoomReservationReportOneYear)->Unit(benchmark::kMillisecond);

void ReservationSourceReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadReservationSourceReport(list, PastYear(hotel));
    state.counters["rows"] = list.Count();
}
BENCHMARK(ReservationSourceReportOneYear)->Unit(benchmark::kMillisecond);

void GuestReservationReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadGuestReservationReport(list, PastYear(hotel));
    state.counters["rows"] = list.Count();
}
BENCHMARK(GuestReservationReportOneYear)->Unit(benchmark::kMillisecond);

void LoadRoomSearchGrid(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TRoomSearchList list;
    const int days = int(state.range(0));
    for (auto _ : state)
        hotel.Manager().LoadRoomSearchGrid(list, QString(), hotel.Today, hotel.Today.addDays(days - 1),
                                           QString());
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadRoomSearchGrid)->Arg(31)->Arg(365)->Unit(benchmark::kMillisecond);

void SaveReservation(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservationList list;
    hotel.Manager().LoadArrivals(list, hotel.Today.addDays(7));
    if (list.IsEmpty()) {
        state.SkipWithError("no arrival to save");
        return;
    }
    TReservation& reservation = *list.Item(0);
    int n = 0;
    for (auto _ : state) {
        reservation.Description = QStringLiteral("Late arrival, note %1").arg(++n);
        hotel.Manager().SaveReservation(reservation);
    }
}
BENCHMARK(SaveReservation)->Unit(benchmark::kMillisecond);

void LeadTimeReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadLeadTimeReport(list, PastYear(hotel));
    state.counters["rows"] = list.Count();
}
BENCHMARK(LeadTimeReportOneYear)->Unit(benchmark::kMillisecond);

void LoadServiceReportOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadServiceReport(list, hotel.Today.addYears(-1), hotel.Today.addDays(-1));
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadServiceReportOneYear)->Unit(benchmark::kMillisecond);

void LoadReservationsOneMonth(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservationList list;
    for (auto _ : state)
        hotel.Manager().LoadReservations(list, hotel.Today.addDays(-30), hotel.Today, QString(), QString());
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadReservationsOneMonth)->Unit(benchmark::kMillisecond);

void FindGuestsNameContains(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TGuestList list;
    for (auto _ : state)
        hotel.Manager().FindGuests(list, QStringLiteral("son"), QString(), QString());
    state.counters["rows"] = list.Count();
}
BENCHMARK(FindGuestsNameContains)->Unit(benchmark::kMillisecond);

void FindGuestsNamePrefix(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TGuestList list;
    for (auto _ : state)
        hotel.Manager().SearchGuests(list, QStringLiteral("Sm"), QString(), QString());
    state.counters["rows"] = list.Count();
}
BENCHMARK(FindGuestsNamePrefix)->Unit(benchmark::kMillisecond);

void LoadArrivalsOneDay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservationList list;
    for (auto _ : state)
        hotel.Manager().LoadArrivals(list, hotel.Today);
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadArrivalsOneDay)->Unit(benchmark::kMillisecond);

} // namespace
