// A desk whose server stops in the middle of the session (as a restart
// does: pg_ctl stop -m fast) and starts again: the desk shows one band that
// names the server, a save meanwhile is refused with a clear message and
// stores nothing, and once the server is back the band goes, the desk
// carries on by itself and the same save is stored once.
//
// The test runs a server of its own (scripts/test-postgres), so the other
// server tests keep theirs.

#include "core/platform/errors.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "support/server_hotel.h"
#include "support/test_server.h"
#include "ui/shell/server_away_banner.h"

#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A private server of the test's own, stopped and removed however the test ends.
class TOwnServer {
public:
    TOwnServer() : State(Dir.filePath(QStringLiteral("server.state"))) {
        Started = Run(QStringLiteral("start"));
    }
    ~TOwnServer() { Run(QStringLiteral("stop")); }
    TOwnServer(const TOwnServer&) = delete;
    TOwnServer& operator=(const TOwnServer&) = delete;

    bool Started = false;
    bool Run(const QString& action) {
        QProcess script;
        script.start(QStringLiteral(HOTEL_TEST_POSTGRES_SCRIPT), {action, State});
        const bool done = script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit &&
                          script.exitCode() == 0;
        if (!done)
            ADD_FAILURE() << "test-postgres " << action.toStdString() << ": "
                          << script.readAllStandardError().toStdString();
        return done;
    }
    QString ConnectionString() const {
        QFile state(State);
        if (!state.open(QIODevice::ReadOnly))
            return QString();
        return QStringLiteral("host=%1 user=hotel dbname=postgres")
            .arg(QString::fromUtf8(state.readAll()).trimmed());
    }

private:
    QTemporaryDir Dir;
    QString State;
};

TEST(ServerLost, TheDeskSaysSoOnceKeepsNothingHalfAndCarriesOnWhenTheServerIsBack) {
    // Only where the shared test server runs (through ctest): then this one can run too.
    TTestServerDatabase shared;
    if (!shared.Available())
        GTEST_SKIP() << shared.Unavailable().toStdString();
    TOwnServer server;
    ASSERT_TRUE(server.Started);
    TServerHotel desk(server.ConnectionString());
    ASSERT_TRUE(desk.Application().OpenError().isEmpty()) << desk.Application().OpenError().toStdString();
    TFrameManager& store = desk.Application().FrameManager();
    store.CurrentUser().ID = 1;
    store.CurrentUser().Name = QStringLiteral("Admin");
    store.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO RoomType (Name, AdultNum, ChildrenNum) VALUES ('Double', 2, 1);"
                       "INSERT INTO Room (Name, RoomTypeID, RoomType, AdultNum, ChildrenNum, Status) VALUES"
                       " ('101', 1, 'Double', 2, 1, 1);"));
    store.HearOtherDesks();
    QStatusBar statusBar;
    TServerAwayBanner banner(&statusBar);
    banner.Follow(store.Changes());
    int reloadsAsked = 0;
    QObject::connect(
        &store.Changes(), &TChangeNotifier::ReservationsChanged,
        [&reloadsAsked](TChangeOrigin origin) { reloadsAsked += origin == TChangeOrigin::OtherDesk; });

    TRoom room;
    ASSERT_TRUE(store.FindRoomByName(QStringLiteral("101"), room));
    TReservation stay;
    stay.Status = StatusNew;
    stay.GuestName = QStringLiteral("Anna Berg");
    stay.CheckInDate = DateToText(TDateTime::FromDate(QDate(2030, 3, 10)));
    stay.CheckOutDate = DateToText(TDateTime::FromDate(QDate(2030, 3, 12)));
    stay.AdultNum = 1;
    stay.RoomID = room.ID;
    stay.Room = room.Name;
    stay.BuildTime = QStringLiteral("2030-02-01 10:00:00");

    ASSERT_TRUE(server.Run(QStringLiteral("pause")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banner.isHidden(); }, 10000))
        << "the band shows that the server is away";
    const QString message = banner.MessageLabel()->text();
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be reached"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("postgres&quot; on the socket")))
        << "names the server: " << message.toStdString();

    TReservation meanwhile = stay;
    try {
        store.SaveReservation(meanwhile);
        FAIL() << "a save without a server was taken as stored";
    } catch (const TSqlError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("cannot be reached"))) << e.Text().toStdString();
    }
    EXPECT_EQ(meanwhile.ID, 0) << "the record was not given a key it does not have";

    ASSERT_TRUE(server.Run(QStringLiteral("resume")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner.isHidden(); }, 15000)) << "the band goes when it is back";
    EXPECT_TRUE(statusBar.currentMessage().contains(QStringLiteral("back")))
        << statusBar.currentMessage().toStdString();
    EXPECT_GE(reloadsAsked, 1) << "the lists reload: what happened meanwhile is not known";

    store.SaveReservation(meanwhile);
    EXPECT_GT(meanwhile.ID, 0);
    TReservationList arrivals;
    store.LoadArrivals(arrivals, QDate(2030, 3, 10));
    EXPECT_EQ(arrivals.Count(), 1) << "stored once, after the server came back";
}

} // namespace
