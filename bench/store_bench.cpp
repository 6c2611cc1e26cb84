// Store operations on a large generated hotel: the searches, pricing, reports
// and lists the screens run, timed on years of history. The hotel
// (bench_hotel.h) is built once per run, when the first of these benchmarks
// starts, in a temporary folder.

#include "bench_hotel.h"

#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/lookup_records.h"

#include <benchmark/benchmark.h>

namespace {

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
    state.counters["nights"] = options.IsEmpty() ? 0 : options.Item(0)->Nights.size();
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

bool HasRoom(const TRoomList& rooms, int roomID) {
    for (const auto& room : rooms)
        if (room->ID == roomID)
            return true;
    return false;
}

// The room dialog's search while a stay is edited: seven nights from the
// stay's arrival for its party, the stay itself left out so that its own
// room is offered ("own room" is 1 when it is).
void FindFreeRooms7NightsExceptStay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    const TReservation& stay = hotel.ComingStay();
    if (stay.ID == 0) {
        state.SkipWithError("no stay arriving in two weeks");
        return;
    }
    TRoomList rooms;
    for (auto _ : state)
        hotel.Manager().FindFreeRooms(rooms, stay.AdultNum, stay.ChildrenNum, hotel.Day(14), hotel.Day(21), 0,
                                      QString(), stay.ID);
    state.counters["rows"] = rooms.Count();
    state.counters["own room"] = HasRoom(rooms, stay.RoomID) ? 1 : 0;
}
BENCHMARK(FindFreeRooms7NightsExceptStay)->Unit(benchmark::kMillisecond);

// The room dialog's pricing of what that search found: the plan price of the
// seven nights in every free room, for the stay's party.
void PlanPricesOfFreeRooms7Nights(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    const TReservation& stay = hotel.ComingStay();
    if (stay.ID == 0) {
        state.SkipWithError("no stay arriving in two weeks");
        return;
    }
    TRoomList rooms;
    hotel.Manager().FindFreeRooms(rooms, stay.AdultNum, stay.ChildrenNum, hotel.Day(14), hotel.Day(21), 0,
                                  QString(), stay.ID);
    QList<int> ids;
    for (const auto& room : rooms)
        ids << room->ID;
    QHash<int, double> prices;
    for (auto _ : state)
        prices = hotel.Manager().PlanPricesOfRooms(ids, hotel.Day(14), hotel.Day(21), stay.AdultNum,
                                                   stay.ChildrenNum, stay.InfantNum);
    state.counters["rooms"] = ids.size();
    state.counters["priced"] = prices.size();
}
BENCHMARK(PlanPricesOfFreeRooms7Nights)->Unit(benchmark::kMillisecond);

// What the reservation editor reads from the store when it opens on a stored
// stay: its three lookup lists and the services booked on the stay (the
// users are held by the store since the start).
void ReservationEditorLoads(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    const TReservation& stay = hotel.InHouseStay();
    if (stay.ID == 0) {
        state.SkipWithError("no guest in the house");
        return;
    }
    TReservationServiceList services;
    int entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (int kind : {LookupPayType, LookupGuarantee, LookupSource})
            entries += hotel.Manager().LoadLookups(kind)->Count();
        hotel.Manager().LoadReservationServices(services, stay.ID);
    }
    state.counters["lookups"] = entries;
    state.counters["services"] = services.Count();
}
BENCHMARK(ReservationEditorLoads)->Unit(benchmark::kMillisecond);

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
    filter.DateField = TReportDateField::CheckInDate;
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

// The code a new reservation gets (the editor opening on a new one, and every
// room of a batch).
void NewReservationCode(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    for (auto _ : state)
        benchmark::DoNotOptimize(hotel.Manager().NewReservationCode());
}
BENCHMARK(NewReservationCode)->Unit(benchmark::kMillisecond);

// The guests charged the first service (the services section's lower grid).
void LoadGuestsByService(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TGroupList groups;
    hotel.Manager().LoadServiceGroups(groups); // the first: every live service
    TServiceList services;
    hotel.Manager().LoadServices(services, *groups.Item(0));
    if (services.IsEmpty()) {
        state.SkipWithError("no service");
        return;
    }
    TGuestList guests;
    for (auto _ : state)
        hotel.Manager().LoadGuestsByService(guests, services.Item(0)->ID);
    state.counters["guests"] = guests.Count();
}
BENCHMARK(LoadGuestsByService)->Unit(benchmark::kMillisecond);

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

// The guest dialog's first search from the editor: the guest's whole name,
// which few names contain, so the search reads every live guest.
void FindGuestsWholeName(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    const QString name = hotel.InHouseStay().GuestName;
    if (name.isEmpty()) {
        state.SkipWithError("no guest in the house");
        return;
    }
    TGuestList list;
    for (auto _ : state)
        hotel.Manager().FindGuests(list, name, QString(), QString());
    state.counters["rows"] = list.Count();
}
BENCHMARK(FindGuestsWholeName)->Unit(benchmark::kMillisecond);

// A first name start no guest has ("Sm"), and a first name with the start
// of a surname that finds a few dozen guests ("Lucas M"), as the guests
// section searches: the IDs found, then the first page of the grid's columns.
void FindGuestsNamePrefix(benchmark::State& state, const char* prefix) {
    TBenchHotel& hotel = Hotel();
    TGuestList list;
    for (auto _ : state) {
        hotel.Manager().SearchGuests(list, QString::fromUtf8(prefix), QString(), QString(),
                                     SectionGuestColumns());
        list.Item(0);
    }
    state.counters["rows"] = list.Count();
}
BENCHMARK_CAPTURE(FindGuestsNamePrefix, Sm, "Sm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindGuestsNamePrefix, LucasM, "Lucas M")->Unit(benchmark::kMillisecond);

void LoadDeparturesOneDay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservationList list;
    for (auto _ : state)
        hotel.Manager().LoadDepartures(list, hotel.Today);
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadDeparturesOneDay)->Unit(benchmark::kMillisecond);

// The overlap test of one room for a stay, as the save of a moved stay runs
// it (the stay itself left out).
void CountRoomBookings7Nights(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    const TReservation& stay = hotel.ComingStay();
    if (stay.ID == 0) {
        state.SkipWithError("no stay arriving in two weeks");
        return;
    }
    int bookings = 0;
    for (auto _ : state)
        bookings = hotel.Manager().CountRoomBookings(stay.RoomID, hotel.Day(14), hotel.Day(21), stay.ID);
    state.counters["bookings"] = bookings;
}
BENCHMARK(CountRoomBookings7Nights)->Unit(benchmark::kMillisecond);

// A new booking stored under every rule (status, the room's capacity and
// nights, the code drawn under the write lock) with its durable commit,
// then deleted again so the next one finds the room free.
void SaveNewReservationUnderTheRules(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TRoomList free;
    hotel.Manager().FindFreeRooms(free, 1, 0, hotel.Day(400), hotel.Day(401), 0, QString());
    if (free.IsEmpty()) {
        state.SkipWithError("no room free in a year");
        return;
    }
    Reporting(state, [&] {
        for (auto _ : state) {
            TReservation r;
            r.ProposedCode = hotel.Manager().NewReservationCode();
            r.Code = r.ProposedCode;
            r.Status = StatusNew;
            r.GuestName = QStringLiteral("Bench Guest");
            r.CheckInDate = DateToText(hotel.Day(400));
            r.CheckOutDate = DateToText(hotel.Day(401));
            r.AdultNum = 1;
            r.RoomID = free.Item(0)->ID;
            r.Room = free.Item(0)->Name;
            r.BuildTime = DateTimeToText(TDateTime::Now());
            hotel.Manager().SaveReservation(r);
            state.PauseTiming();
            hotel.Manager().DeleteReservation(r.ID);
            state.ResumeTiming();
        }
    });
}
BENCHMARK(SaveNewReservationUnderTheRules)->Unit(benchmark::kMillisecond);

void LoadArrivalsOneDay(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservationList list;
    for (auto _ : state)
        hotel.Manager().LoadArrivals(list, hotel.Today);
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadArrivalsOneDay)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The analysis reports over the past year by the departure date or the
// booking date (date field 0 check-out, 2 booking), beside the arrival-date
// figures above.
void AnalysisReportsByOtherDates(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportFilter filter = PastYear(hotel);
    filter.DateField = state.range(1) == 0 ? TReportDateField::CheckOutDate : TReportDateField::BookDate;
    TReportList list;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: hotel.Manager().LoadRoomReservationReport(list, filter); break;
        case 1: hotel.Manager().LoadReservationSourceReport(list, filter); break;
        case 2: hotel.Manager().LoadLeadTimeReport(list, filter); break;
        default: hotel.Manager().LoadGuestReservationReport(list, filter); break;
        }
    }
    state.counters["rows"] = list.Count();
}
BENCHMARK(AnalysisReportsByOtherDates)
    ->ArgNames({"report", "date_field"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 2}})
    ->Unit(benchmark::kMillisecond);

void LoadRevenueByPayTypeOneYear(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReportList list;
    for (auto _ : state)
        hotel.Manager().LoadRevenueByPayType(list, PastYear(hotel));
    state.counters["rows"] = list.Count();
}
BENCHMARK(LoadRevenueByPayTypeOneYear)->Unit(benchmark::kMillisecond);

void LoadPeriodOccupancy(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TPeriodOccupancyList list;
    const int years = int(state.range(0));
    for (auto _ : state)
        hotel.Manager().LoadPeriodOccupancy(list, hotel.Today.addYears(-years), hotel.Today.addDays(-1));
    state.counters["days"] = list.Count();
}
BENCHMARK(LoadPeriodOccupancy)->ArgNames({"years"})->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
