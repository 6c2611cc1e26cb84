// The store on the server, as a desk uses it: an empty database gets the
// program's schema when the store connects; bookings are priced, listed and
// kept by the same rules as in the file (a room taken on a night of the stay,
// a party too large for the room); a database of another program and a
// server that cannot be reached are refused with a clear reason.

#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/value_conversions.h"
#include "core/store/first_start.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "core/store/rule_error.h"
#include "support/server_hotel.h"
#include "support/test_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Each test opens a full hotel application against the test server. SetUp adds one room type and
// two rooms, so bookings have rooms to go to.
class ServerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        // An empty OpenError means the connection and the schema set-up went through. Otherwise
        // the assert stops the test with the reason.
        Hotel = std::make_unique<TServerHotel>(Server.ConnectionString());
        ASSERT_TRUE(Hotel->Application().OpenError().isEmpty())
            << Hotel->Application().OpenError().toStdString();
        // The current user is set before any save is made.
        Store().CurrentUser().ID = 1;
        Store().CurrentUser().Name = QStringLiteral("Admin");
        // RoomTypeID 1 assumes that the type inserted just before gets the first ID.
        Store().Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (Name, AdultNum, ChildrenNum) VALUES ('Double', 2, 1);"
            "INSERT INTO Room (Name, RoomTypeID, RoomType, AdultNum, ChildrenNum, Status) VALUES"
            " ('101', 1, 'Double', 2, 1, 1), ('102', 1, 'Double', 2, 1, 1);"));
    }

    TFrameManager& Store() { return Hotel->Application().FrameManager(); }

    // A room that is not found records a failure, but the test goes on with the ID of a default
    // TRoom.
    int RoomID(const QString& name) {
        TRoom room;
        EXPECT_TRUE(Store().FindRoomByName(name, room)) << name.toStdString();
        return room.ID;
    }

    // Builds an unsaved new stay in March 2030, from inDay to outDay, for one adult by default.
    // The dates go through DateToText, so they are kept in the program's text form.
    TReservation Booking(const QString& room, int inDay, int outDay, int adults = 1) {
        TReservation r;
        r.Status = StatusNew;
        r.GuestName = QStringLiteral("Guest of ") + room;
        r.CheckInDate = DateToText(TDateTime::FromDate(QDate(2030, 3, inDay)));
        r.CheckOutDate = DateToText(TDateTime::FromDate(QDate(2030, 3, outDay)));
        r.AdultNum = adults;
        r.RoomID = RoomID(room);
        r.Room = room;
        r.BuildTime = QStringLiteral("2030-02-01 10:00:00");
        return r;
    }

    // Returns the rule error when the save is refused, or nullopt when the stay is stored. Any
    // other exception passes through and fails the test.
    std::optional<TRuleError> Refusal(TReservation& r) {
        try {
            Store().SaveReservation(r);
        } catch (const TRuleError& e) {
            return e;
        }
        return std::nullopt;
    }

    TTestServerDatabase Server;
    std::unique_ptr<TServerHotel> Hotel;
};

TEST_F(ServerStoreTest, AnEmptyDatabaseGetsTheSchemaAndTheStoreWorksOnIt) {
    EXPECT_EQ(Store().Connection().Dialect(), TSqlDialect::PostgreSQL);
    TRoom room;
    ASSERT_TRUE(Store().FindRoomByName(QStringLiteral("101"), room));
    EXPECT_EQ(room.AdultNum, 2);
    // The second look-up must succeed as well.
    EXPECT_TRUE(Store().FindRoomByName(QStringLiteral("101"), room))
        << "a second look-up reuses the statement";
}

TEST_F(ServerStoreTest, BookingsKeepTheRulesOfTheFile) {
    // Room 101 from the 10th to the 13th. The save fills in the stay's ID and Code.
    TReservation first = Booking(QStringLiteral("101"), 10, 13);
    ASSERT_FALSE(Refusal(first).has_value());
    EXPECT_GT(first.ID, 0);
    EXPECT_FALSE(first.Code.isEmpty()) << "the day's code is drawn at save";

    // The 12th to the 14th overlaps the first stay. The refusal names the code of the stay that
    // holds the room.
    TReservation overlapping = Booking(QStringLiteral("101"), 12, 14);
    const auto taken = Refusal(overlapping);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->Kind, TRuleError::TKind::RoomTaken);
    EXPECT_EQ(taken->Code, first.Code);

    // Three adults in a room whose type takes two.
    TReservation tooMany = Booking(QStringLiteral("102"), 10, 11, 3);
    const auto crowded = Refusal(tooMany);
    ASSERT_TRUE(crowded.has_value());
    EXPECT_EQ(crowded->Kind, TRuleError::TKind::OverCapacity);

    // Accepted: the crowded attempt was not stored, so room 102 is free from the 12th.
    TReservation next = Booking(QStringLiteral("102"), 12, 14);
    ASSERT_FALSE(Refusal(next).has_value());
    EXPECT_NE(next.Code, first.Code);

    TRoomList free;
    // One adult for the night of the 10th. Room 101 is taken, and 102's stay starts on the 12th,
    // so only 102 is free.
    Store().FindFreeRooms(free, 1, 0, TDateTime::FromDate(QDate(2030, 3, 10)),
                          TDateTime::FromDate(QDate(2030, 3, 11)), 0, QString());
    QStringList names;
    for (const auto& r : free)
        names << r->Name;
    EXPECT_EQ(names, QStringList{QStringLiteral("102")});

    TReservationList arrivals;
    // Only the 102 stay arrives on the 12th; the 101 stay arrived on the 10th.
    Store().LoadArrivals(arrivals, QDate(2030, 3, 12));
    ASSERT_EQ(arrivals.Count(), 1);
    EXPECT_EQ(arrivals.Item(0)->Code, next.Code);
}

// No fixture here, because the fixture's SetUp asserts that the hotel opened without error.
TEST(ServerStoreConnect, ADatabaseOfAnotherProgramOrNoServerIsRefusedWithTheReason) {
    TTestServerDatabase server;
    if (!server.Available())
        GTEST_SKIP() << server.Unavailable().toStdString();
    // A table of another program is put in the empty server database first.
    TPostgresEngine(server.ConnectionString())
        .Execute("CREATE TABLE invoices (id SERIAL PRIMARY KEY, total NUMERIC)");
    struct TCase {
        const char* Label;
        QString Connection;
        const char* Said;
    };
    // The second connection points to a socket folder that does not exist. Each case checks that
    // OpenError contains its phrase.
    const TCase cases[] = {
        {"another program's tables", server.ConnectionString(), "holds tables of another program"},
        {"no server there", QStringLiteral("host=/nonexistent-hotel-folder dbname=hotel user=hotel"),
         "Cannot connect to the database server"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TServerHotel hotel(c.Connection);
        EXPECT_TRUE(hotel.Application().OpenError().contains(QString::fromLatin1(c.Said)))
            << hotel.Application().OpenError().toStdString();
    }
    // Exactly one table is left afterwards, so the refused open created no schema.
    TPostgresEngine check(server.ConnectionString());
    EXPECT_EQ(check.ReadTables().size(), 1) << "nothing was added to the other program's database";
}

} // namespace
