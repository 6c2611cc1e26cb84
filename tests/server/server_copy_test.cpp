// A hotel moved from a data folder to a server and back: every table with
// every row, keys kept and the server's keys going on after them; the same
// figures from the store on both engines; a target that holds anything is
// never written over.

#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/value_conversions.h"
#include "core/store/database_copy.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "demo/demo_hotel.h"
#include "support/hotelctl_process.h"
#include "support/test_server.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a desk sees of the hotel: the month's reservations, free rooms, the
// day's arrivals, the calendar of a month and the guests found by name, as
// text to compare between the engines.
QStringList Figures(const QString& dataFolder, const QString& server) {
    // The overrides point the application at this folder and, when server is non-empty, at the
    // server; both are cleared at the end so later calls start without them.
    SetDataFolderOverride(dataFolder);
    SetDatabaseServerOverride(server);
    QStringList figures;
    {
        // The inner scope closes the application before the overrides are cleared.
        THotelApplication app;
        app.OpenStore(THotelApplication::TAccess::ReadOnly);
        TFrameManager& store = app.FrameManager();
        const QDate today = QDate::currentDate();
        TReservationList month;
        // Reservations from 30 days ago up to today, with both filters left empty.
        store.LoadReservations(month, today.addDays(-30), today, QString(), QString());
        for (const auto& r : month)
            figures << QStringLiteral("R %1 %2 %3 %4 %5")
                           .arg(r->Code, r->GuestName, r->Room, r->CheckInDate, FloatToText(r->Total));
        TRoomList free;
        // The rooms found free from today for three days.
        store.FindFreeRooms(free, 2, 0, TDateTime::FromDate(today), TDateTime::FromDate(today.addDays(3)), 0,
                            QString());
        for (const auto& room : free)
            figures << QStringLiteral("F ") + room->Name;
        TReservationList arrivals;
        store.LoadArrivals(arrivals, today);
        figures << QStringLiteral("A %1").arg(arrivals.Count());
        TRoomSearchList calendar;
        store.LoadRoomSearchGrid(calendar, QString(), today.addDays(-7), today.addDays(23), QString());
        for (const auto& room : calendar)
            figures << QStringLiteral("C %1 %2").arg(room->RoomName, room->Days.join(QLatin1Char('|')));
        // Searches as the desk types them: letter case ignored, a part of a name.
        for (const QString& typed : {QStringLiteral("a"), QStringLiteral("MA"), QStringLiteral("son")}) {
            TGuestList found;
            store.SearchGuests(found, typed, QString(), QString());
            TGuestList part;
            store.FindGuests(part, typed, QString(), QString());
            // Records both search counts and the names FindGuests returns, so the two engines must
            // agree on matching a part of a name regardless of case.
            figures << QStringLiteral("S %1 %2 %3").arg(typed).arg(found.Count()).arg(part.Count());
            for (const auto& guest : part)
                figures << QStringLiteral("G ") + guest->Name;
        }
    }
    SetDatabaseServerOverride(QString());
    SetDataFolderOverride(QString());
    return figures;
}

// Each test gets a temporary directory with a demo hotel of 12 rooms and 150 guests in the folder
// "file".
class ServerCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        ASSERT_TRUE(Folders.isValid());
        TDemoHotelSize size;
        size.Rooms = 12;
        size.Guests = 150;
        GenerateDemoHotel(Folder("file"), size);
    }
    // Maps a short name such as "file", "desk" or "back" to a folder inside the temporary
    // directory.
    QString Folder(const char* name) const { return Folders.filePath(QString::fromLatin1(name)); }

    TTestServerDatabase Server;
    QTemporaryDir Folders;
};

TEST_F(ServerCopyTest, AHotelMovesToTheServerAndBackWithEveryRowAndTheSameFigures) {
    // The copy returns the tables with their row counts; Reservation is matched without letter
    // case.
    const QList<TCopiedTable> there = CopyHotelBetween(Folder("file"), Server.ConnectionString());
    qint64 reservations = 0;
    for (const TCopiedTable& table : there)
        if (table.Table.compare(QLatin1String("Reservation"), Qt::CaseInsensitive) == 0)
            reservations = table.Rows;
    EXPECT_GT(reservations, 100);

    const QStringList inFile = Figures(Folder("file"), QString());
    ASSERT_GT(inFile.size(), 10);
    // The "desk" folder holds no database, so these figures come from the server, and they must
    // equal the file's.
    EXPECT_EQ(Figures(Folder("desk"), Server.ConnectionString()), inFile);

    const QList<TCopiedTable> back = CopyHotelBetween(Server.ConnectionString(), Folder("back"));
    // The copied-back database file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(Folder("back") + QStringLiteral("/CDB.mdb")).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions())
        << "the guests' data is the user's own";
    // Both copies list the tables in the same order, so row counts compare index by index.
    ASSERT_EQ(back.size(), there.size());
    for (int i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].Rows, there[i].Rows) << back[i].Table.toStdString();
    EXPECT_EQ(Figures(Folder("back"), QString()), inFile);

    // The server's keys go on after the copied ones.
    TPostgresEngine server(Server.ConnectionString());
    auto insert = server.Prepare("INSERT INTO guest (name) VALUES ('After the move')");
    EXPECT_FALSE(insert->Step());
    // At least 150 guests were copied, so a new key above 150 shows the server's sequence was
    // moved past the copied keys.
    EXPECT_GT(server.LastInsertId(), 150);
}

TEST_F(ServerCopyTest, ATargetThatHoldsAnythingIsNeverWrittenOver) {
    CopyHotelBetween(Folder("file"), Server.ConnectionString());
    try {
        // The server already holds the hotel from the first copy, so this copy must be refused as
        // "not empty".
        CopyHotelBetween(Folder("file"), Server.ConnectionString());
        FAIL() << "copied over a hotel";
    } catch (const THotelError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("not empty"))) << e.Text().toStdString();
    }
    try {
        // The folder already holds its database file, so the copy back must be refused as "already
        // exists".
        CopyHotelBetween(Server.ConnectionString(), Folder("file"));
        FAIL() << "copied over a database file";
    } catch (const THotelError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("already exists"))) << e.Text().toStdString();
    }
    // A refused copy must leave no working file named *.copying behind.
    EXPECT_FALSE(QDir(Folder("file")).entryList({QStringLiteral("*.copying")}).size() > 0);
}

// Every report and list hotelctl prints, the same on both engines, line by line.
TEST_F(ServerCopyTest, ReportsAndListsAreTheSameOnBothEngines) {
    CopyHotelBetween(Folder("file"), Server.ConnectionString());
    const QDate today = QDate::currentDate();
    const QString yearStart = QDate(today.year(), 1, 1).toString(Qt::ISODate);
    const QString yearEnd = QDate(today.year(), 12, 31).toString(Qt::ISODate);
    const QString day = today.toString(Qt::ISODate);
    const QString week = today.addDays(7).toString(Qt::ISODate);
    // Two months ahead most rooms are still free.
    const QString later = today.addDays(60).toString(Qt::ISODate);
    const QString laterNext = today.addDays(61).toString(Qt::ISODate);
    const QList<QStringList> commands = {
        {"report", "room", "--from", yearStart, "--to", yearEnd},
        {"report", "source", "--from", yearStart, "--to", yearEnd, "--date-field", "checkout"},
        {"report", "lead-time", "--from", yearStart, "--to", yearEnd, "--date-field", "book"},
        {"report", "guest", "--from", yearStart, "--to", yearEnd},
        {"report", "service", "--from", yearStart, "--to", yearEnd},
        {"report", "occupancy", "--from", yearStart, "--to", yearEnd},
        {"report", "occupancy-ratio", "--day", day},
        {"report", "daily-occupancy", "--day", day},
        {"arrivals", "--day", day},
        {"departures", "--day", day},
        {"free-rooms", "--from", later, "--to", laterNext},
        {"price", "--room", "101", "--from", day, "--to", week, "--adults", "2"},
    };
    // Runs hotelctl, fails the test on a non-zero status with its error output, and returns its
    // output lines.
    const auto run = [](const QStringList& arguments) {
        const TCtlRun done = RunHotelCtl(arguments);
        EXPECT_EQ(done.Status, 0) << done.Err.toStdString();
        return done.Out.split(QLatin1Char('\n'));
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const QStringList inFile =
            run(command + QStringList{QStringLiteral("--data-folder"), Folder("file")});
        // The same command with the empty "desk" folder and --database, so it reads the server.
        const QStringList onServer =
            run(command + QStringList{QStringLiteral("--data-folder"), Folder("desk"),
                                      QStringLiteral("--database"), Server.ConnectionString()});
        // More than two lines, so two empty or failed outputs cannot pass as equal.
        EXPECT_GT(inFile.size(), 2);
        // Compared as one string each, so a difference shows as a single text diff.
        EXPECT_EQ(onServer.join(QLatin1Char('\n')).toStdString(),
                  inFile.join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace
