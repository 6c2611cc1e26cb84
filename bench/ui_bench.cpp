// The reservation editor and its selection dialogs on the large generated
// hotel (bench_hotel.h): the real dialogs, made offscreen and never shown,
// reaching the store through FrameManager() as in the program. Each
// benchmark times what one click or one search of the user costs, store
// reads included; the store benchmarks (store_bench.cpp) time the same reads
// alone.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/rate_plan_records.h"
#include "core/store/room_records.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/reservation_services_panel.h"
#include "ui/reservations/room_select_form.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/user_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The hotel with a receptionist logged in (the services panel's buttons
// depend on who is at the desk).
TBenchHotel& DeskHotel() {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    return hotel;
}

// Opening the editor on a stored reservation of a guest in the house: the
// dialog is made and prepared (lookup lists, statuses, booker box, the
// services booked on the stay, the totals). Closing it is not timed.
void ReservationEditorOpen(benchmark::State& state) {
    TBenchHotel& hotel = DeskHotel();
    const TReservation& stored = hotel.InHouseStay();
    if (stored.ID == 0) {
        state.SkipWithError("no guest in the house");
        return;
    }
    Reporting(state, [&] {
        TReservation reservation = stored;
        std::unique_ptr<TReservationEditForm> form;
        for (auto _ : state) {
            form = std::make_unique<TReservationEditForm>();
            form->SetupEditor(reservation);
            state.PauseTiming();
            form.reset();
            reservation = stored;
            state.ResumeTiming();
        }
        TReservationEditForm last;
        last.SetupEditor(reservation);
        state.counters["services"] = last.ServicePanel()->Services().Count();
        state.counters["statuses"] = last.OfferedStatuses().size();
    });
}
BENCHMARK(ReservationEditorOpen)->Unit(benchmark::kMillisecond);

// The room dialog opened from the editor on a stay arriving in two weeks,
// stretched to seven nights: Prepare (room types, the fields) and the search
// (free rooms with the stay left out, then the plan price of each). The
// dialog is made before the clock starts.
void RoomDialogSearch7Nights(benchmark::State& state) {
    TBenchHotel& hotel = DeskHotel();
    const TReservation& stay = hotel.ComingStay();
    if (stay.ID == 0) {
        state.SkipWithError("no stay arriving in two weeks");
        return;
    }
    Reporting(state, [&] {
        TRoom room;
        std::unique_ptr<TRoomSelectForm> form;
        for (auto _ : state) {
            state.PauseTiming();
            form.reset();
            form = std::make_unique<TRoomSelectForm>();
            state.ResumeTiming();
            form->Prepare(room, stay.AdultNum, hotel.Day(14), hotel.Day(21), stay.ChildrenNum, stay.InfantNum,
                          stay.ID);
            form->Search();
        }
        int priced = 0;
        bool ownRoom = false;
        for (const auto& found : form->Rooms()) {
            priced += form->PriceOf(found->ID) > 0 ? 1 : 0;
            ownRoom = ownRoom || found->ID == stay.RoomID;
        }
        state.counters["rows"] = form->Rooms().Count();
        state.counters["priced"] = priced;
        state.counters["own room"] = ownRoom ? 1 : 0;
    });
}
BENCHMARK(RoomDialogSearch7Nights)->Unit(benchmark::kMillisecond);

// The rate dialog for fourteen nights in one room: Prepare builds a column per
// night and prices the stay. The same room, stay and party as the store's
// PricePlanOption14Nights. The dialog is made before the clock starts.
void RateDialogPrepare14Nights(benchmark::State& state) {
    TBenchHotel& hotel = DeskHotel();
    if (hotel.RoomIDs.size() < 3) {
        state.SkipWithError("fewer than three rooms");
        return;
    }
    Reporting(state, [&] {
        TRateSelect rate;
        std::unique_ptr<TRateSelectForm> form;
        for (auto _ : state) {
            state.PauseTiming();
            form.reset();
            form = std::make_unique<TRateSelectForm>();
            state.ResumeTiming();
            form->Prepare(rate, hotel.RoomNames.value(2), hotel.RoomIDs.value(2), hotel.Day(30),
                          hotel.Day(44), 2, 1, 0);
        }
        const TRateSelect* option = form->Options().Item(0);
        state.counters["nights"] = option ? option->Nights.size() : 0;
        state.counters["total"] = option ? option->Total : 0;
        state.counters["columns"] = form->Grid()->ColumnCount();
    });
}
BENCHMARK(RateDialogPrepare14Nights)->Unit(benchmark::kMillisecond);

enum class TGuestFilter {
    NameContains, // three letters inside many names: the first 200 are shown
    WholeName,    // the guest's whole name, as the editor passes it when the dialog opens
};

// One search of the open guest dialog, what the delayed search runs once the
// user stops typing: the grid refilled and its first row focused.
void GuestDialogSearch(benchmark::State& state, TGuestFilter filter) {
    TBenchHotel& hotel = DeskHotel();
    const QString text =
        filter == TGuestFilter::NameContains ? QStringLiteral("son") : hotel.InHouseStay().GuestName;
    if (text.isEmpty()) {
        state.SkipWithError("no guest in the house");
        return;
    }
    Reporting(state, [&] {
        TGuest guest;
        TGuestSelectForm form;
        form.Prepare(guest, QString());
        form.NameEdit()->setText(text);
        for (auto _ : state)
            form.Search();
        state.counters["rows"] = form.Guests().Count();
    });
}
BENCHMARK_CAPTURE(GuestDialogSearch, NameContains, TGuestFilter::NameContains)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GuestDialogSearch, WholeName, TGuestFilter::WholeName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing timed here asks the user anything. Should it, the question is
    // answered No (or cancelled) at once instead of waiting offscreen for
    // ever, and the run fails.
    int questions = 0;
    auto unexpected = [&questions](const QString& what) {
        ++questions;
        std::fprintf(stderr, "Unexpected question: %s\n", qPrintable(what));
    };
    const TScopedUserAnswers answers(TUserAnswers{
        .Message =
            [&](TMessageKind, const QString& text) {
                unexpected(text);
                return false;
            },
        .File =
            [&](const TFileRequest& request) {
                unexpected(request.Filter);
                return QString();
            },
        .Dialog =
            [&](QDialog& dialog) {
                unexpected(dialog.objectName());
                return false;
            },
        .OpenFile =
            [&](const QString& fileName) {
                unexpected(fileName);
                return false;
            },
    });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The store closes while the application object still exists.
    FreeHotel();
    return questions == 0 ? 0 : 1;
}
