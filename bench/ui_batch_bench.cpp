// Batch booking on the large generated hotel: OK of the batch dialog with
// twenty rooms (each room tested again, priced and stored with its history
// row, all in one transaction), and the store's batch save alone. Every
// iteration books another three nights, a year and more ahead, so the rooms
// are free each time; finding them and filling the dialog are not timed, nor
// is deleting what an iteration booked, which keeps the day's reservation
// codes (three digits after the date) from running out over a long run.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/hotel_application.h"
#include "core/store/room_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/reservation_batch_form.h"

#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int BatchRooms = 20;

// Twenty rooms free for two adults from `in` for three nights.
void FindBatchRooms(TRoomList& rooms, const QDate& in) {
    TRoomList free;
    FrameManager().FindFreeRooms(free, 2, 0, TDateTime::FromDate(in), TDateTime::FromDate(in.addDays(3)), 0,
                                 QString(), 0);
    for (int i = 0; i < free.Count() && rooms.Count() < BatchRooms; ++i)
        rooms.Add(std::make_unique<TRoom>(*free.Item(i)));
}

void DeleteBooked(const QList<TReservation>& booked) {
    for (const TReservation& reservation : booked)
        FrameManager().DeleteReservation(reservation.ID);
}

// Each iteration's stay: three nights, four days after the last one.
QDate StayOf(const TBenchHotel& hotel, int iteration, int offsetDays) {
    return hotel.Today.addDays(offsetDays + 4 * iteration);
}

void BatchDialogOK20Rooms(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    TGuest guest;
    hotel.Manager().LoadGuest(hotel.ComingStay().GuestID, guest);
    try {
        int iteration = 0, booked = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const QDate in = StayOf(hotel, iteration++, 400);
            auto form = std::make_unique<TReservationBatchForm>();
            form->TakeGuest(guest);
            form->CheckInEdit()->SetDate(in);
            form->CheckOutEdit()->SetDate(in.addDays(3));
            form->AdultEdit()->setValue(2);
            TRoomList rooms;
            FindBatchRooms(rooms, in);
            for (const auto& room : rooms)
                form->TakeRoom(*room);
            state.ResumeTiming();
            if (!form->ConfirmOK()) {
                state.SkipWithError("the batch was refused");
                return;
            }
            booked = int(form->Booked().size());
            state.PauseTiming();
            DeleteBooked(form->Booked());
            form.reset();
            state.ResumeTiming();
        }
        state.counters["rooms"] = booked;
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(BatchDialogOK20Rooms)->Unit(benchmark::kMillisecond);

void SaveBatchReservations20Rooms(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    TReservation stay = hotel.ComingStay();
    stay.ID = 0;
    stay.AdultNum = 2;
    stay.ChildrenNum = stay.InfantNum = 0;
    try {
        int iteration = 0, booked = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const QDate in = StayOf(hotel, iteration++, 1400);
            stay.CheckInDate = DateToText(TDateTime::FromDate(in));
            stay.CheckOutDate = DateToText(TDateTime::FromDate(in.addDays(3)));
            TRoomList rooms;
            FindBatchRooms(rooms, in);
            state.ResumeTiming();
            const QList<TReservation> saved = hotel.Manager().SaveBatchReservations(stay, rooms);
            state.PauseTiming();
            booked = int(saved.size());
            DeleteBooked(saved);
            state.ResumeTiming();
        }
        state.counters["rooms"] = booked;
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(SaveBatchReservations20Rooms)->Unit(benchmark::kMillisecond);

} // namespace
