/*
 * Builds the large hotel that the benchmarks share and opens it the way the program would. The
 * constructor generates a demo hotel in a temporary folder, at a size read from the environment.
 * It can copy that hotel to a server, then points the data folder and server overrides at it and
 * opens the store through a new application object. After that it records every room and picks two
 * sample stays. Hotel() creates the hotel on first use inside a function-local static owner, and
 * FreeHotel() destroys it early.
 */
#include "bench_hotel.h"

#include "core/config/database_server.h"
#include "core/store/database_copy.h"

#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "demo/demo_hotel.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

TDemoHotelSize BenchHotelSize() {
    TDemoHotelSize size;
    size.Rooms = 300;
    size.Years = 10;
    size.Guests = 100000;
    // The defaults stand unless HOTEL_BENCH_HOTEL splits into exactly three parts; when it is
    // unset, the split gives one empty part. For example, "50,2,1000" gives 50 rooms, 2 years and
    // 1000 guests, and any part that is not a number becomes 0.
    const QStringList parts = qEnvironmentVariable("HOTEL_BENCH_HOTEL").split(QLatin1Char(','));
    if (parts.size() == 3) {
        size.Rooms = parts[0].toInt();
        size.Years = parts[1].toInt();
        size.Guests = parts[2].toInt();
    }
    return size;
}

// The first reservation arriving on one of the days that passes the test, or
// null.
const TReservation* FirstArrival(TFrameManager& store, TReservationList& list, const QList<QDate>& days,
                                 const std::function<bool(const TReservation&)>& wanted) {
    for (const QDate& day : days) {
        // The pointer returned belongs to the caller's list, so a caller must copy the reservation
        // before the list is loaded again, as PickStays does.
        store.LoadArrivals(list, day);
        for (const auto& reservation : list)
            if (wanted(*reservation))
                return reservation.get();
    }
    return nullptr;
}

bool Booked(const TReservation& reservation) {
    // A stay counts as booked when it is not cancelled, has a room and has a rate plan.
    return reservation.Status != StatusCancel && reservation.RoomID > 0 && !reservation.RatePlan.isEmpty();
}

std::unique_ptr<TBenchHotel>& TheHotel() {
    // The hotel lives until FreeHotel resets this owner, or until static destruction at the end of
    // the run.
    static std::unique_ptr<TBenchHotel> hotel;
    return hotel;
}

} // namespace

TBenchHotel::TBenchHotel() {
    // Dir is a member, so it already exists here; the folder is removed when the hotel is
    // destroyed.
    if (!Dir.isValid())
        throw THotelError(QStringLiteral("Cannot create a temporary folder for the bench hotel."));
    const TDemoHotelSize size = BenchHotelSize();
    QElapsedTimer timer;
    timer.start();
    const TDemoHotelSummary summary = GenerateDemoHotel(Dir.path(), size, Today);
    std::fprintf(stderr, "Bench hotel: %d rooms, %d guests, %d reservations, %d service lines in %.1f s\n",
                 summary.Rooms, summary.Guests, summary.Reservations, summary.ReservationServices,
                 timer.elapsed() / 1000.0);
    // HOTEL_BENCH_SERVER names an empty database on a PostgreSQL server:
    // the hotel is copied there and every benchmark runs on the server.
    const QString server = qEnvironmentVariable("HOTEL_BENCH_SERVER");
    if (!server.isEmpty()) {
        timer.restart();
        // The copy reads the generated folder before the overrides are set and before the store
        // opens.
        CopyHotelBetween(Dir.path(), server);
        std::fprintf(stderr, "Copied to the server in %.1f s\n", timer.elapsed() / 1000.0);
        SetDatabaseServerOverride(server);
    }
    SetDataFolderOverride(Dir.path());
    App = std::make_unique<THotelApplication>();
    App->OpenStore();
    TRoomList rooms;
    Manager().LoadAllRooms(rooms);
    for (const auto& room : rooms) {
        RoomIDs << room->ID;
        RoomNames << room->Name;
    }
    PickStays();
}

TBenchHotel::~TBenchHotel() {
    // The application is destroyed first, while the overrides still name this hotel's folder and
    // server.
    App.reset();
    SetDataFolderOverride(QString());
    SetDatabaseServerOverride(QString());
}

TFrameManager& TBenchHotel::Manager() {
    return App->FrameManager();
}

void TBenchHotel::LogInAsAdministrator() {
    // If no user is an administrator, the current user is left unchanged.
    for (const auto& user : Manager().UserList()) {
        if (!user->IsAdministrator())
            continue;
        TSysUser& current = Manager().CurrentUser();
        current.ID = user->ID;
        current.Name = user->Name;
        current.RoleID = user->RoleID;
        return;
    }
}

void TBenchHotel::PickStays() {
    TFrameManager& store = Manager();
    TReservationList list;
    // Coming is looked for only among arrivals exactly 14 days from today. A stay with two adults
    // and no children is preferred; otherwise any booked arrival is taken. If none is found,
    // Coming stays default-constructed.
    const QList<QDate> inTwoWeeks{Today.addDays(14)};
    const TReservation* coming = FirstArrival(store, list, inTwoWeeks, [](const TReservation& r) {
        return Booked(r) && r.AdultNum == 2 && r.ChildrenNum == 0;
    });
    if (!coming)
        coming = FirstArrival(store, list, inTwoWeeks, Booked);
    if (coming)
        Coming = *coming;

    QList<QDate> lastTwoWeeks;
    // These are the days from 0 to 14 days back, 15 in all, with today first. The newest matching
    // arrival therefore wins.
    for (int day = 0; day <= 14; ++day)
        lastTwoWeeks << Today.addDays(-day);
    const TReservation* inHouse = FirstArrival(store, list, lastTwoWeeks, [](const TReservation& r) {
        return Booked(r) && r.Status == StatusCheckIn && r.ServiceTotal > 0;
    });
    if (!inHouse)
        inHouse = FirstArrival(store, list, lastTwoWeeks, Booked);
    if (inHouse)
        InHouse = *inHouse;
}

QString TBenchHotel::DatabaseFile() const {
    return Dir.filePath(QStringLiteral("CDB.mdb"));
}

TBenchHotel& Hotel() {
    std::unique_ptr<TBenchHotel>& hotel = TheHotel();
    if (!hotel)
        hotel = std::make_unique<TBenchHotel>();
    return *hotel;
}

void FreeHotel() {
    TheHotel().reset();
}

QStringList SectionGuestColumns() {
    return {QStringLiteral("Name"),    QStringLiteral("Code"),   QStringLiteral("Gender"),
            QStringLiteral("Company"), QStringLiteral("Phone1"), QStringLiteral("EMail"),
            QStringLiteral("Country")};
}
