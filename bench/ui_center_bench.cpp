// The reservation center and its documents on the large generated hotel:
// one search of a month's bookings with the grid refilled (what F5 costs),
// and one invoice of a stay with thirty services written to a file.

#include "bench_hotel.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "documents/reservation_document.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/reservation_section_form.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// The center searching last month's bookings (about 5,000 on the large
// hotel): the store's load, the grid refilled in one update, the first row
// focused and its status history and services loaded.
void ReservationCenterSearchOneMonth(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    hotel.LogInAsAdministrator();
    try {
        TReservationSectionForm center;
        center.resize(1200, 800);
        center.Initialize();
        const QDate firstOfThisMonth(hotel.Today.year(), hotel.Today.month(), 1);
        center.FromEdit()->SetDate(firstOfThisMonth.addMonths(-1));
        center.ToEdit()->SetDate(firstOfThisMonth.addDays(-1));
        for (auto _ : state)
            center.SearchAction()->trigger();
        state.counters["rows"] = center.ReservationTable()->RowCount();
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(ReservationCenterSearchOneMonth)->Unit(benchmark::kMillisecond);

// The invoice of the guest in the house with thirty services (a second page
// for the last of them and the totals), painted and written to a file.
void InvoiceWith30Services(benchmark::State& state) {
    TBenchHotel& hotel = Hotel();
    TReservation reservation = hotel.InHouseStay();
    if (reservation.ID == 0)
        reservation = hotel.ComingStay();
    TReservationServiceList services;
    for (int i = 0; i < 30; ++i) {
        auto service = std::make_unique<TReservationService>();
        service->Name = QStringLiteral("Service %1").arg(i + 1);
        service->Code = QStringLiteral("S%1").arg(i + 1);
        service->Quantity = 1 + i % 3;
        service->Rate = 12.5;
        service->Amount = service->Rate * service->Quantity;
        service->CreateTime = hotel.Day(-1);
        services.Add(std::move(service));
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("invoice.pdf"));
    try {
        int pages = 0;
        for (auto _ : state) {
            TPDFInvoice invoice(file, services, reservation);
            invoice.Generate();
            pages = invoice.PageCount();
        }
        state.counters["pages"] = pages;
        state.counters["kB"] = double(QFileInfo(file).size()) / 1024;
    } catch (const THotelError& e) {
        state.SkipWithError(e.Text().toStdString().c_str());
    }
}
BENCHMARK(InvoiceWith30Services)->Unit(benchmark::kMillisecond);

} // namespace
