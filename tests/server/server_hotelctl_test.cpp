// hotelctl on the hotel of a server (--database): an empty database gets the
// schema at the first command, a booking made by one command is what the
// next one finds, the rules refuse as in the file, and a server that cannot
// be reached is named in one line.

#include "core/platform/postgres_engine.h"
#include "support/hotelctl_process.h"
#include "support/test_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every command runs against the server's hotel through Run. Tests skip when no server can be
// used, and each gets its own temporary data folder.
class ServerHotelCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        // QTemporaryDir can fail to create its folder; Run would then pass an empty path.
        ASSERT_TRUE(Folder.isValid());
    }
    // The arguments are taken by value so the folder and database options can be appended to the
    // caller's list without changing it.
    TCtlRun Run(QStringList arguments) {
        arguments << QStringLiteral("--data-folder") << Folder.path() << QStringLiteral("--database")
                  << Server.ConnectionString();
        return RunHotelCtl(arguments);
    }

    TTestServerDatabase Server;
    QTemporaryDir Folder;
};

TEST_F(ServerHotelCtlTest, CommandsWorkOnTheServersHotel) {
    // This first command runs on an empty database and is expected to create the schema, so the
    // raw inserts below find the tables.
    TCtlRun first = Run({QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-03-10")});
    ASSERT_EQ(first.Status, 0) << first.Err.toStdString();
    // One newline means the arrivals output holds the header line and no rows.
    EXPECT_EQ(first.Out.count(QLatin1Char('\n')), 1) << "the header alone: " << first.Out.toStdString();

    // roomtypeid 1 in the room row assumes the roomtype insert just before it got key 1 in the
    // fresh database.
    TPostgresEngine(Server.ConnectionString())
        .Execute("INSERT INTO roomtype (name, adultnum, childrennum) VALUES ('Double', 2, 1);"
                 "INSERT INTO room (name, roomtypeid, roomtype, adultnum, childrennum, status) "
                 "VALUES ('101', 1, 'Double', 2, 1, 1);"
                 "INSERT INTO guest (name) VALUES ('Anna Berg')");
    // The guest is typed in lower case. The arrivals check later expects the stored spelling "Anna
    // Berg", so the booking must find the existing guest.
    const QStringList booking = {
        QStringLiteral("book"),       QStringLiteral("--room"),     QStringLiteral("101"),
        QStringLiteral("--from"),     QStringLiteral("2030-03-10"), QStringLiteral("--to"),
        QStringLiteral("2030-03-12"), QStringLiteral("--guest"),    QStringLiteral("anna berg")};
    const TCtlRun booked = Run(booking);
    ASSERT_EQ(booked.Status, 0) << booked.Err.toStdString();
    const TCtlRun again = Run(booking);
    // Exit status 3 is the refusal for a taken room, as the concurrent test pairs it with "is
    // booked by".
    EXPECT_EQ(again.Status, 3) << "the room is taken: " << again.Err.toStdString();

    const TCtlRun arrivals =
        Run({QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-03-10")});
    ASSERT_EQ(arrivals.Status, 0) << arrivals.Err.toStdString();
    EXPECT_TRUE(arrivals.Out.contains(QStringLiteral("Anna Berg"))) << arrivals.Out.toStdString();
    // The booking covers the nights from 10 to 12, so a free-rooms query for 11 to 12 overlaps it
    // and must leave out room 101.
    const TCtlRun free =
        Run({QStringLiteral("free-rooms"), QStringLiteral("--from"), QStringLiteral("2030-03-11"),
             QStringLiteral("--to"), QStringLiteral("2030-03-12")});
    ASSERT_EQ(free.Status, 0) << free.Err.toStdString();
    EXPECT_FALSE(free.Out.contains(QStringLiteral("101"))) << free.Out.toStdString();
}

// Eight desks at once: eight programs booking the same room and nights store
// one booking; eight programs booking eight rooms on one day store eight,
// each with a code of its own.
TEST_F(ServerHotelCtlTest, ProgramsBookingAtOnceStoreNoNightTwiceAndNoCodeTwice) {
    // Runs a first command so the schema exists before the raw inserts.
    ASSERT_EQ(Run({QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-03-10")}).Status,
              0);
    QByteArray rooms = "INSERT INTO roomtype (name, adultnum, childrennum) VALUES ('Double', 2, 1);"
                       "INSERT INTO guest (name) VALUES ('Anna Berg');";
    // Makes rooms 201 to 208, named 200 + room, all of the one room type.
    for (int room = 1; room <= 8; ++room)
        rooms += "INSERT INTO room (name, roomtypeid, roomtype, adultnum, childrennum, status) VALUES ('" +
                 QByteArray::number(200 + room) + "', 1, 'Double', 2, 1, 1);";
    TPostgresEngine(Server.ConnectionString()).Execute(rooms);

    // All eight processes are started before any is waited for, so their bookings overlap on the
    // server. Each is given up to 60 s, and statuses are collected in start order. Every refusal
    // with status 3 must explain itself with "is booked by" on stderr.
    const auto runAtOnce = [this](const std::function<QString(int)>& roomOf) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < 8; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(HotelCtlExecutable(),
                           {QStringLiteral("book"), QStringLiteral("--room"), roomOf(i),
                            QStringLiteral("--from"), QStringLiteral("2030-03-10"), QStringLiteral("--to"),
                            QStringLiteral("2030-03-12"), QStringLiteral("--guest"),
                            QStringLiteral("Anna Berg"), QStringLiteral("--data-folder"), Folder.path(),
                            QStringLiteral("--database"), Server.ConnectionString()});
            processes.push_back(std::move(process));
        }
        QList<int> statuses;
        for (auto& process : processes) {
            process->waitForFinished(60000);
            statuses << process->exitCode();
            if (process->exitCode() == 3) {
                const QString said = QString::fromUtf8(process->readAllStandardError());
                EXPECT_TRUE(said.contains(QStringLiteral("is booked by"))) << said.toStdString();
            }
        }
        return statuses;
    };
    // Eight programs want room 201 for the same nights: exactly one may succeed and seven must be
    // refused.
    const QList<int> sameRoom = runAtOnce([](int) { return QStringLiteral("201"); });
    EXPECT_EQ(sameRoom.count(0), 1) << "one booking of room 201";
    EXPECT_EQ(sameRoom.count(3), 7) << "the others refused as taken";

    // i % 7 maps i = 0..6 to rooms 202..208 and i = 7 back to 202, so 202 is wanted twice: seven
    // bookings succeed and one is refused.
    const QList<int> ownRooms = runAtOnce([](int i) { return QString::number(202 + i % 7); });
    EXPECT_EQ(ownRooms.count(0), 7);
    EXPECT_EQ(ownRooms.count(3), 1) << "two programs wanted one of the rooms";

    // The rounds stored 1 + 7 = 8 bookings. Counting distinct codes among the rows with isdelete =
    // 0 checks that no two concurrent bookings were given the same code.
    TPostgresEngine check(Server.ConnectionString());
    auto counts = check.Prepare("SELECT count(*), count(DISTINCT code) FROM reservation WHERE isdelete = 0");
    ASSERT_TRUE(counts->Step());
    EXPECT_EQ(counts->ColumnInteger(0), 8);
    EXPECT_EQ(counts->ColumnInteger(1), 8) << "every booking has a code of its own";
}

// hotelctl sql reads the server's hotel and can change nothing there; the
// file's backup and check say that they do not work on a server.
TEST_F(ServerHotelCtlTest, SqlReadsAndWritesNothing) {
    ASSERT_EQ(Run({QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-03-10")}).Status,
              0);
    // Output is a header line with the column name followed by one line per row; the fresh hotel's
    // sysuser holds the single name Admin.
    const TCtlRun read = Run({QStringLiteral("sql"), QStringLiteral("SELECT name FROM sysuser")});
    ASSERT_EQ(read.Status, 0) << read.Err.toStdString();
    EXPECT_EQ(read.Out, QStringLiteral("name\nAdmin\n"));
    // The third statement hides a DELETE after a harmless SELECT; each of the three must exit with
    // status 1.
    for (const char* write :
         {"UPDATE sysuser SET name = 'x'", "CREATE TABLE stolen (id int)", "SELECT 1; DELETE FROM sysuser"}) {
        const TCtlRun refused = Run({QStringLiteral("sql"), QString::fromLatin1(write)});
        EXPECT_EQ(refused.Status, 1) << write;
    }
    // Reading Admin again shows the UPDATE and DELETE changed nothing. The error naming stolen
    // shows the CREATE TABLE was not carried out.
    EXPECT_EQ(Run({QStringLiteral("sql"), QStringLiteral("SELECT name FROM sysuser")}).Out,
              QStringLiteral("name\nAdmin\n"));
    EXPECT_TRUE(Run({QStringLiteral("sql"), QStringLiteral("SELECT 1 FROM stolen")})
                    .Err.contains(QStringLiteral("stolen")));
}

// check on a server says what it checked and finds a missing rule; backup
// writes the server's hotel into a database file that the program opens.
TEST_F(ServerHotelCtlTest, CheckSaysWhatItCheckedAndBackupWritesAFileOfTheHotel) {
    ASSERT_EQ(Run({QStringLiteral("demo-data"), QStringLiteral("--rooms"), QStringLiteral("8"),
                   QStringLiteral("--guests"), QStringLiteral("40")})
                  .Status,
              0);
    // check prints only "ok" on stdout and reports what it looked at on stderr, where each of the
    // four phrases must appear.
    const TCtlRun sound = Run({QStringLiteral("check")});
    EXPECT_EQ(sound.Status, 0) << sound.Err.toStdString();
    EXPECT_EQ(sound.Out, QStringLiteral("ok\n"));
    for (const char* named : {"schema version", "tables with", "two bookings", "rows read"})
        EXPECT_TRUE(sound.Err.contains(QString::fromLatin1(named)))
            << named << ": " << sound.Err.toStdString();

    const QString backup = Folder.filePath(QStringLiteral("hotel.bak"));
    const TCtlRun saved = Run({QStringLiteral("backup"), QStringLiteral("--to"), backup});
    ASSERT_EQ(saved.Status, 0) << saved.Err.toStdString();
    // The server's count is taken as output text, so it can be compared verbatim with the same
    // query against the backup file.
    const TCtlRun onServer =
        Run({QStringLiteral("sql"), QStringLiteral("SELECT count(*) AS n FROM reservation")});
    QTemporaryDir oneDesk;
    // The backup is copied as CDB.mdb into a fresh folder. The next run has no --database option,
    // so it is expected to read that file instead of the server.
    ASSERT_TRUE(QFile::copy(backup, oneDesk.filePath(QStringLiteral("CDB.mdb"))));
    const TCtlRun inFile =
        RunHotelCtl({QStringLiteral("sql"), QStringLiteral("SELECT count(*) AS n FROM Reservation"),
                     QStringLiteral("--data-folder"), oneDesk.path()});
    EXPECT_EQ(inFile.Status, 0) << inFile.Err.toStdString();
    EXPECT_EQ(inFile.Out, onServer.Out) << "the file holds the server's bookings";
    // The backup path already exists from the first run, and a second backup there must fail
    // rather than overwrite it.
    EXPECT_EQ(Run({QStringLiteral("backup"), QStringLiteral("--to"), backup}).Status, 1)
        << "an existing file is not replaced";

    // With this constraint dropped, check must exit 1 and mention "two bookings" in its report on
    // stdout.
    TPostgresEngine(Server.ConnectionString())
        .Execute("ALTER TABLE reservation DROP CONSTRAINT reservationroomnights");
    const TCtlRun broken = Run({QStringLiteral("check")});
    EXPECT_EQ(broken.Status, 1);
    EXPECT_TRUE(broken.Out.contains(QStringLiteral("two bookings"))) << broken.Out.toStdString();
}

// A demo hotel for a server: made apart and copied into the empty database.
TEST_F(ServerHotelCtlTest, DemoDataFillsAnEmptyServerDatabaseOnly) {
    const QStringList demo = {QStringLiteral("demo-data"), QStringLiteral("--rooms"), QStringLiteral("12"),
                              QStringLiteral("--guests"), QStringLiteral("60")};
    // The demo data is made on an empty server database. Its summary on stderr must state the 12
    // rooms, and the room count read back must match.
    const TCtlRun made = Run(demo);
    ASSERT_EQ(made.Status, 0) << made.Err.toStdString();
    EXPECT_TRUE(made.Err.contains(QStringLiteral("12 rooms"))) << made.Err.toStdString();
    const TCtlRun rooms = Run({QStringLiteral("sql"), QStringLiteral("SELECT count(*) AS rooms FROM room")});
    EXPECT_EQ(rooms.Out, QStringLiteral("rooms\n12\n"));
    // A second demo run finds the hotel filled and must refuse with "not empty".
    const TCtlRun again = Run(demo);
    EXPECT_EQ(again.Status, 1);
    EXPECT_TRUE(again.Err.contains(QStringLiteral("not empty"))) << again.Err.toStdString();
}

// This test needs no server. A host starting with "/" is taken by libpq as a socket directory,
// here one that does not exist, so connecting fails and the message must name that path.
TEST(ServerHotelCtl, AServerThatCannotBeReachedIsNamedInOneLine) {
    QTemporaryDir folder;
    const TCtlRun run =
        RunHotelCtl({QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-03-10"),
                     QStringLiteral("--data-folder"), folder.path(), QStringLiteral("--database"),
                     QStringLiteral("host=/nonexistent-hotel-folder dbname=hotel user=hotel")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Cannot connect to the database server")))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("/nonexistent-hotel-folder"))) << run.Err.toStdString();
}

} // namespace
