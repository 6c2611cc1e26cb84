#pragma once
// The large generated hotel the benchmarks run on, shared by the store and
// the dialog benchmarks. It is built once per run, when the first benchmark
// asks for it, in a temporary folder, and opened through the program's own
// application object (configuration, resources, data module and store), so
// screens reach it through FrameManager() as they do in the program. Its size
// comes from HOTEL_BENCH_HOTEL="rooms,years,guests" (default "300,10,100000":
// about 360,000 reservations).

#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/store/reservation_records.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

class TFrameManager;
class THotelApplication;

class TBenchHotel {
public:
    TBenchHotel();
    ~TBenchHotel();
    TBenchHotel(const TBenchHotel&) = delete;
    TBenchHotel& operator=(const TBenchHotel&) = delete;

    TFrameManager& Manager();
    TDateTime Day(int daysFromToday) const { return TDateTime::FromDate(Today.addDays(daysFromToday)); }

    // The first administrator becomes the current user, as after a login.
    void LogInAsAdministrator();

    // A stored stay arriving in two weeks, not cancelled, with a room and a
    // rate, for two adults without children when there is one: the stay a
    // receptionist moves or extends in the editor.
    const TReservation& ComingStay() const { return Coming; }
    // A stored stay of a guest in the house (checked in within the last two
    // weeks) with services booked on it, when there is one: the fullest
    // reservation the editor opens.
    const TReservation& InHouseStay() const { return InHouse; }

    // The hotel's database file, for benchmarks that read it without our layers.
    QString DatabaseFile() const;

    const QDate Today = QDate::currentDate();
    QList<int> RoomIDs;
    QStringList RoomNames; // in the order of RoomIDs

private:
    void PickStays();

    QTemporaryDir Dir;
    std::unique_ptr<THotelApplication> App;
    TReservation Coming;
    TReservation InHouse;
};

// Seven guest properties, as many as the guests section's grid shows (its
// search reads the shown ones for each page, with Name, EMail and Phone1).
QStringList SectionGuestColumns();

// Built on first use; freed by FreeHotel or when the run ends.
TBenchHotel& Hotel();
// Frees the hotel and removes its folder now (before the QApplication goes).
void FreeHotel();

// Runs a benchmark's body; a hotel error (a dialog that cannot be made, a
// statement that fails) skips the benchmark with its message instead of
// ending the run.
template <class TBody> void Reporting(benchmark::State& state, TBody body) {
    try {
        body();
    } catch (const THotelError& e) {
        const std::string text = e.Text().toStdString();
        state.SkipWithError(text.c_str());
    }
}
