// The rooms section on the large generated hotel: all 300 rooms shown (what
// showing the section or choosing "All Rooms" costs, the first room's tabs
// included), one room's tabs (what moving the focus to a room costs: its
// rates, its amenities and its ten years of reservations), and one search
// of the free-room panel. With painted:1 the section (1280 x 700) is also
// painted offscreen, what the user then sees.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/period_chooser.h"
#include "ui/masterdata/room_section_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QPixmap>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

void Paint(QWidget& section) {
    QPixmap page(section.size());
    section.render(&page);
}

std::unique_ptr<TRoomSectionForm> OpenRooms() {
    auto section = std::make_unique<TRoomSectionForm>(
        [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
    section->resize(1280, 700);
    section->Initialize();
    section->Activate();
    return section;
}

// The refresh of the section on "All Rooms": the rooms read and shown, the
// first one focused and its three tabs loaded.
void RoomSectionAllRooms(benchmark::State& state) {
    Hotel().LogInAsAdministrator();
    const bool painted = state.range(0) != 0;
    Reporting(state, [&] {
        const auto section = OpenRooms();
        for (auto _ : state) {
            section->Activate();
            if (painted)
                Paint(*section);
        }
        state.counters["rooms"] = section->RoomTable()->RowCount();
        state.counters["reservations"] = section->Reservations()->Grid()->RowCount();
    });
}
BENCHMARK(RoomSectionAllRooms)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The focus moved to another room: its rates, amenities and reservations
// loaded into the tabs. Each round takes the next room of the list.
void RoomReservationsTab(benchmark::State& state) {
    Hotel().LogInAsAdministrator();
    const bool painted = state.range(0) != 0;
    Reporting(state, [&] {
        const auto section = OpenRooms();
        TDataGrid& rooms = *section->RoomTable();
        int row = 0;
        qint64 shown = 0;
        for (auto _ : state) {
            row = (row + 1) % rooms.RowCount();
            rooms.FocusRow(row);
            shown += section->Reservations()->Grid()->RowCount();
            if (painted)
                Paint(*section);
        }
        state.counters["reservations"] =
            benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(RoomReservationsTab)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The store's read of one room's reservations alone, for comparison.
void LoadRoomReservationsOneRoom(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    Reporting(state, [&] {
        TReservationList list;
        int index = 0;
        for (auto _ : state) {
            index = (index + 1) % int(hotel.RoomIDs.size());
            hotel.Manager().LoadRoomReservations(list, hotel.RoomIDs[index]);
        }
        state.counters["reservations"] = list.Count();
    });
}
BENCHMARK(LoadRoomReservationsOneRoom)->Unit(benchmark::kMillisecond);

// The search panel: two adults, seven nights two weeks ahead, every type.
void RoomSectionSearchFreeRooms(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    Reporting(state, [&] {
        const auto section = OpenRooms();
        section->AdultEdit()->setValue(2);
        section->CheckOutEdit()->SetDate(hotel.Today.addDays(21));
        section->CheckInEdit()->SetDate(hotel.Today.addDays(14));
        for (auto _ : state)
            section->SearchAction()->trigger();
        state.counters["rooms"] = section->RoomTable()->RowCount();
    });
}
BENCHMARK(RoomSectionSearchFreeRooms)->Unit(benchmark::kMillisecond);

} // namespace
