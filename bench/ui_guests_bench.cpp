// The guests section on the large generated hotel (100,000 guests): what a
// search by the start of a name costs with the grid refilled, and what
// showing the section with its largest group (every guest) costs: the
// groups' counts, the group's guests in the grid, and the first guest's
// reservations, services and note.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "ui/masterdata/guest_section_form.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<TGuestSectionForm> OpenGuestSection() {
    Hotel().LogInAsAdministrator();
    auto section = std::make_unique<TGuestSectionForm>(TGuestSectionForm::TReservationEditor());
    section->resize(1200, 800);
    section->Initialize();
    section->Activate();
    return section;
}

// Typing the first letters of a name and pressing Enter: "Mar" matches
// Marco, Mary and Maria with every surname (some thousands of guests),
// "Sophie Wal" a handful.
void GuestSectionSearchNameStart(benchmark::State& state, const char* typed) {
    try {
        auto section = OpenGuestSection();
        section->NameEdit()->setText(QString::fromUtf8(typed));
        for (auto _ : state)
            section->SearchAction()->trigger();
        state.counters["rows"] = section->GuestTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK_CAPTURE(GuestSectionSearchNameStart, Mar, "Mar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GuestSectionSearchNameStart, SophieWal, "Sophie Wal")->Unit(benchmark::kMillisecond);

// Showing the section again with "All Guests" selected: the groups
// recounted, every live guest in the grid, the first one's tabs.
void GuestSectionShowAllGuests(benchmark::State& state) {
    try {
        auto section = OpenGuestSection();
        for (auto _ : state)
            section->Activate();
        state.counters["rows"] = section->GuestTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(GuestSectionShowAllGuests)->Unit(benchmark::kMillisecond);

// The section shown with every guest and the grid sorted by name: a sort
// reads every guest's shown columns, the pages the grid had not reached too.
void GuestSectionShowAllGuestsSortedByName(benchmark::State& state) {
    try {
        auto section = OpenGuestSection();
        TDataGrid* grid = section->GuestTable();
        int nameColumn = 0;
        for (int column = 0; column < grid->ColumnCount(); ++column)
            if (grid->Column(column).Caption == QLatin1String("Name"))
                nameColumn = column;
        grid->SortByColumn(nameColumn);
        for (auto _ : state) {
            section->Activate();
            benchmark::DoNotOptimize(grid->RowCount());
        }
        state.counters["rows"] = grid->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(GuestSectionShowAllGuestsSortedByName)->Unit(benchmark::kMillisecond);

} // namespace
