// Reservations in the store: codes, saving with the status history, searches
// by booking day and text, arrivals and departures, booked services and the
// totals recomputed after a service change.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/store/frame_manager.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test on the file and on the server.
class ReservationStoreTest : public ::testing::TestWithParam<TTempHotel::TEngine> {
protected:
    // Each test gets a fresh hotel on the engine it was instantiated for. When that engine is not
    // available, the test is skipped with the hotel's own reason. The current user set here is the
    // one a save records as builder: the status test expects "Admin" on the first history row.
    void SetUp() override {
        Hotel = std::make_unique<TTempHotel>(GetParam());
        if (!Hotel->Available())
            GTEST_SKIP() << Hotel->Unavailable().toStdString();
        Store().CurrentUser().ID = 1;
        Store().CurrentUser().Name = QStringLiteral("Admin");
        // The rooms the reservations are booked into (the store books only live rooms).
        Hotel->Connection().ExecuteNative(
            QStringLiteral("INSERT INTO Room (ID, Name, AdultNum, ChildrenNum, Status) VALUES"
                           " (1, '101', 2, 1, 1), (2, '102', 2, 1, 1), (3, '201', 2, 1, 1);"));
    }
    // Maps the room names inserted in SetUp to their IDs. "102" gives 2, "201" gives 3, and any
    // other name, "101" included, gives 1, so a search test books the room it names.
    static int RoomIDOf(const QString& name) {
        return name == QLatin1String("102") ? 2 : name == QLatin1String("201") ? 3 : 1;
    }
    // Shorthand for the hotel's store; usable only after SetUp has built the hotel.
    TFrameManager& Store() { return Hotel->Store(); }

    // A reservation that names room 101 but holds no room (RoomID 0): these
    // tests store several on the same nights; the room rules have tests of their own.
    TReservation Make(const QString& code, const QString& in, const QString& out, int status = StatusNew,
                      const QString& built = QStringLiteral("2012-03-01 10:00:00")) {
        TReservation r;
        r.Code = code;
        r.GuestName = QStringLiteral("Guest ") + code;
        r.CheckInDate = in;
        r.CheckOutDate = out;
        r.Status = status;
        // The default booking time, 2012-03-01 10:00:00, is what the status test reads back
        // unchanged after a save.
        r.BuildTime = built;
        r.Room = QStringLiteral("101");
        r.RoomID = 0;
        return r;
    }

    // Opens the statement and returns how many rows it yields. The tests run it on whole tables to
    // see which rows a failed or a plain save left behind.
    int Count(const QString& sql) {
        TSqlDataset q(Hotel->Connection());
        q.Open(sql);
        return q.RecordCount();
    }

    // Picks between the server engine's trigger syntax and the file engine's in the editor save
    // test.
    bool OnServer() const { return GetParam() == TTempHotel::TEngine::Server; }

    // Built in SetUp, where an unavailable engine leads to a skip before any room is inserted.
    std::unique_ptr<TTempHotel> Hotel;
};

// Runs every TEST_P of this suite once for each engine in BothEngines, with each instance named by
// EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReservationStoreTest, ::testing::ValuesIn(BothEngines), EngineName);

TEST_P(ReservationStoreTest, CodesCountUpPerDayIgnoringDeletedReservations) {
    const QDate day(2012, 3, 5);
    // With no reservation on the day, the code is the date as yymmdd followed by 001.
    EXPECT_EQ(Store().NewReservationCode(day), QStringLiteral("120305001"));
    TReservation a =
        Make(QStringLiteral("120305041"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(a);
    TReservation b =
        Make(QStringLiteral("120305077"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(b);
    Store().DeleteReservation(b.ID);
    // The next code is the highest live code of the day plus one. 041 and 077 were saved and 077
    // was deleted, so 042 follows 041.
    EXPECT_EQ(Store().NewReservationCode(day), QStringLiteral("120305042"));

    // A code ending in 999 shows that the count is plain arithmetic on the whole code: 120305999
    // plus one gives 120306000.
    TReservation c =
        Make(QStringLiteral("120305999"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(c);
    EXPECT_EQ(Store().NewReservationCode(day),
              QStringLiteral("120306000")); // runs into the next day's digits

    TReservation typed =
        Make(QStringLiteral("120307ABC"), QStringLiteral("2012-03-07"), QStringLiteral("2012-03-08"));
    Store().SaveReservation(typed);
    // A code of the day that is not all digits is stored as typed, and the code then offered for
    // that day is "01", which this line pins.
    EXPECT_EQ(Store().NewReservationCode(QDate(2012, 3, 7)), QStringLiteral("01"));
}

TEST_P(ReservationStoreTest, CodeUniquenessIgnoresItselfAndDeletedOnes) {
    TReservation a =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(a);
    // The first argument is the ID of the reservation being edited. 0, a new one, checks against
    // every live code, while the saved reservation's own ID leaves its row out, so a reservation
    // never clashes with its own code.
    EXPECT_TRUE(Store().ReservationCodeExists(0, QStringLiteral("120305001")));
    EXPECT_FALSE(Store().ReservationCodeExists(a.ID, QStringLiteral("120305001")));
    Store().DeleteReservation(a.ID);
    // After the delete the code is free again: deleted rows do not count.
    EXPECT_FALSE(Store().ReservationCodeExists(0, QStringLiteral("120305001")));
}

TEST_P(ReservationStoreTest, FindsTheLiveReservationWithACodeOrAnID) {
    TReservation a =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(a);
    TReservation gone =
        Make(QStringLiteral("120305002"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
    Store().SaveReservation(gone);
    Store().DeleteReservation(gone.ID);

    TReservation found;
    ASSERT_TRUE(Store().LoadReservationByCode(QStringLiteral("120305001"), found));
    EXPECT_EQ(found.ID, a.ID);
    EXPECT_EQ(found.GuestName, a.GuestName);
    // Only an exact live code matches. The deleted reservation's code, a prefix of a live code, a
    // text with a quote and the empty text all return false.
    for (const char* code : {"120305002", "12030500", "O'Brien", ""})
        EXPECT_FALSE(Store().LoadReservationByCode(QString::fromLatin1(code), found)) << code;

    TReservation byID;
    // LoadReservation fills the record by ID from the stored row, check-out date included.
    ASSERT_TRUE(Store().LoadReservation(a.ID, byID));
    EXPECT_EQ(byID.Code, QStringLiteral("120305001"));
    EXPECT_EQ(byID.CheckOutDate, QStringLiteral("2012-03-06"));
    // A deleted or unknown one leaves the record as it was.
    for (int id : {gone.ID, 0, -1, a.ID + 100}) {
        EXPECT_FALSE(Store().LoadReservation(id, byID)) << id;
        EXPECT_EQ(byID.ID, a.ID) << id;
    }
}

TEST_P(ReservationStoreTest, StatusChangesWriteOneHistoryRowEach) {
    TReservation r =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    Store().SaveReservation(r);
    // The first save inserts the row, gives the record its ID and writes the history row for New
    // under the current user, Admin.
    ASSERT_GT(r.ID, 0);
    Store().SaveReservation(r); // unchanged status: no row
    r.Status = StatusCheckIn;
    // The user is read at save time. The second history row carries Mary and 5, while the first
    // keeps Admin.
    Store().CurrentUser().Name = QStringLiteral("Mary");
    Store().CurrentUser().ID = 5;
    Store().SaveReservation(r);

    TReservationStatusList history;
    Store().LoadStatusHistory(history, r.ID);
    // Three saves give two history rows, because the save with an unchanged status wrote none.
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Item(0)->StatusName, QStringLiteral("New"));
    EXPECT_EQ(history.Item(0)->Builder, QStringLiteral("Admin"));
    EXPECT_EQ(history.Item(1)->StatusName, QStringLiteral("CheckIn"));
    EXPECT_EQ(history.Item(1)->Status, StatusCheckIn);
    EXPECT_EQ(history.Item(1)->Builder, QStringLiteral("Mary"));
    EXPECT_EQ(history.Item(1)->BuilderID, 5);

    TReservationList list;
    // The arrivals of the check-in day find the reservation. Its booking time comes back as Make
    // set it, and its write time was stamped by the save.
    Store().LoadArrivals(list, QDate(2012, 3, 5));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->CheckInDate, QStringLiteral("2012-03-05"));
    EXPECT_EQ(list.Item(0)->BuildTime, QStringLiteral("2012-03-01 10:00:00"));
    EXPECT_FALSE(list.Item(0)->WriteTime.isEmpty());
}

TEST_P(ReservationStoreTest, AListThatCannotBeReadIsEmptyAndLeavesTheFileFree) {
    TReservation r =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    Store().SaveReservation(r);
    r.Status = StatusCheckIn;
    Store().SaveReservation(r);
    TReservationStatusList history;
    Store().LoadStatusHistory(history, r.ID);
    ASSERT_EQ(history.Count(), 2);
    TSqlConnection& db = Hotel->Connection();
    // Each native schema change is followed by ReloadSchema on the same connection, so the next
    // store call runs against the renamed table or column.
    const auto changeSchema = [&db](const char* sql) {
        db.ExecuteNative(QLatin1String(sql));
        db.ReloadSchema();
    };

    // A statement that cannot run leaves no list of an earlier load behind.
    changeSchema("ALTER TABLE ReservationStatus RENAME TO Gone");
    // The history still holds the two rows of the last load. The failed load must throw and leave
    // the list empty.
    EXPECT_THROW(Store().LoadStatusHistory(history, r.ID), TSqlError);
    EXPECT_EQ(history.Count(), 0);

    // Rows that cannot become records (a column lost) leave an empty list,
    // not some of them, and nothing still reads the table: the engine
    // refuses to drop a table that a statement reads.
    changeSchema("ALTER TABLE Gone RENAME TO ReservationStatus");
    // With the table's name restored, the load works again and refills the two rows, so the next
    // failure starts from a full list.
    Store().LoadStatusHistory(history, r.ID);
    ASSERT_EQ(history.Count(), 2);
    changeSchema("ALTER TABLE ReservationStatus RENAME COLUMN StatusName TO Renamed");
    EXPECT_THROW(Store().LoadStatusHistory(history, r.ID), TSqlError);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_NO_THROW(db.ExecuteNative(QStringLiteral("DROP TABLE ReservationStatus")));
}

TEST_P(ReservationStoreTest, AFailedSaveStoresNeitherReservationNorHistory) {
    TReservation r =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    // The history row cannot be written: its table is gone.
    Hotel->Connection().ExecuteNative(QStringLiteral("ALTER TABLE ReservationStatus RENAME TO Elsewhere"));
    Hotel->Connection().ReloadSchema();
    // SaveReservation writes the reservation and its first history row together. Here the history
    // insert fails, so the call throws, the record keeps ID 0 and the Reservation table stays
    // empty.
    EXPECT_THROW(Store().SaveReservation(r), TSqlError);
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(Count(QStringLiteral("Select * From Reservation")), 0);
}

TEST_P(ReservationStoreTest, AnUnreadableBookingTimeIsRefused) {
    TReservation r =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    r.BuildTime = QStringLiteral("yesterday");
    // The booking time is checked before any write. "yesterday" is not a date and time, so the
    // save throws THotelError and no row is stored.
    EXPECT_THROW(Store().SaveReservation(r), THotelError);
    EXPECT_EQ(Count(QStringLiteral("Select * From Reservation")), 0);
}

TEST_P(ReservationStoreTest, SearchByBookingDayAndText) {
    struct TRow {
        const char* Code;
        const char* Built;
        const char* Guest;
        const char* Email;
        const char* Phone;
        const char* Room;
    } rows[] = {
        {"A1", "2012-03-05 00:00:00", "Anna O'Brien", "anna@example.org", "555-0101", "101"},
        {"A2", "2012-03-07 23:59:59", "Bert Smith", "bert@obrien.example", "555-0707", "102"},
        {"A3", "2012-03-08 00:00:00", "Carl O'Brien", "carl@example.org", "555-0707", "101"},
        {"A4", "2012-03-04 23:59:59", "Dora O'Brien", "dora@example.org", "555-0707", "201"},
    };
    // Counts the rows, so A1 to A4 arrive on 2012-04-01 to 2012-04-04, each leaving the next day.
    int night = 0;
    for (const auto& row : rows) {
        // A night of its own for each, so that room 101 is booked once a night.
        ++night;
        // The search's day range tests the booking time, not the stay. A1 is booked at the first
        // second of 03-05 and A2 at the last second of 03-07, both inside. A3 at the first second
        // of 03-08 and A4 at the last second of 03-04 are both outside.
        TReservation r =
            Make(QString::fromLatin1(row.Code), QStringLiteral("2012-04-0%1").arg(night),
                 QStringLiteral("2012-04-0%1").arg(night + 1), StatusNew, QString::fromLatin1(row.Built));
        r.GuestName = QString::fromLatin1(row.Guest);
        r.GuestEmail = QString::fromLatin1(row.Email);
        r.GuestPhone = QString::fromLatin1(row.Phone);
        r.Room = QString::fromLatin1(row.Room);
        // The room's ID follows its name, so the stored room and the room filter agree.
        r.RoomID = RoomIDOf(r.Room);
        Store().SaveReservation(r);
    }
    // Each case gives the guest text, the room text and the codes expected, in that order. Both
    // texts must match, and an empty text matches all.
    struct TCase {
        const char* Guest;
        const char* Room;
        QStringList Codes;
    } cases[] = {
        {"", "", {"A1", "A2"}},  {"BRIEN", "", {"A1", "A2"}}, // name or e-mail, anywhere, any case
        {"o'brien", "", {"A1"}}, {"", "10", {"A1", "A2"}},
        {"", "01", {}},                               // room names must start with the text
        {"smith", "101", {}},    {"-07", "", {"A2"}}, // the phone, anywhere
    };
    // The range 03-05 to 03-07 keeps only A1 and A2. "BRIEN" finds A1 by its name and A2 by its
    // e-mail. "o'brien" finds only A1, because A2's e-mail has no quote. Room "10" starts both 101
    // and 102. "smith" belongs to A2 in 102, so with room 101 nothing is left. "-07" is in A2's
    // phone; A3 and A4 share that phone but are out of range.
    for (const auto& c : cases) {
        TReservationList list;
        Store().LoadReservations(list, QDate(2012, 3, 5), QDate(2012, 3, 7), QString::fromLatin1(c.Guest),
                                 QString::fromLatin1(c.Room));
        QStringList codes;
        for (const auto& r : list)
            codes << r->Code;
        EXPECT_EQ(codes, c.Codes) << c.Guest << " / " << c.Room;
    }
}

TEST_P(ReservationStoreTest, ArrivalsAndDeparturesIncludeEveryStatus) {
    // B1 stays New, B2 becomes Cancel and B3 NoShow. The status turns to Cancel after the first
    // pass and to NoShow after every later one.
    int status = StatusNew;
    int roomID = 0;
    for (const char* code : {"B1", "B2", "B3"}) {
        TReservation r =
            Make(QString::fromLatin1(code), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"));
        // Each of the three gets its own room, 1 to 3, since they share the night of 03-05.
        r.RoomID = ++roomID;
        Store().SaveReservation(r);
        // Cancelled and not shown as the desk marks them.
        r.Status = status;
        Store().SaveReservation(r);
        status = status == StatusNew ? StatusCancel : StatusNoShow;
    }
    TReservation other =
        Make(QStringLiteral("B4"), QStringLiteral("2012-03-06"), QStringLiteral("2012-03-08"));
    // B4 arrives a day later and leaves on 03-08, so it is in neither the arrivals of 03-05 nor
    // the departures of 03-06.
    Store().SaveReservation(other);
    TReservationList list;
    Store().LoadArrivals(list, QDate(2012, 3, 5));
    // All three arrive on 03-05 whatever their status, the cancelled and the no-show included.
    EXPECT_EQ(list.Count(), 3);
    Store().LoadDepartures(list, QDate(2012, 3, 6));
    EXPECT_EQ(list.Count(), 3);
    Store().LoadDepartures(list, QDate(2012, 3, 8));
    EXPECT_EQ(list.Count(), 1);
}

TEST_P(ReservationStoreTest, ServicesTotalsAndOrphans) {
    TReservation r = Make(QStringLiteral("C1"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    // These are the money fields the recount combines. The total is room total plus services plus
    // tax minus discount, and the balance is the total minus what was paid.
    r.RoomTotal = 200;
    r.Tax = 10;
    r.Discount = 15;
    r.Paid = 50;
    Store().SaveReservation(r);

    TReservationService breakfast;
    breakfast.ReservationID = r.ID;
    breakfast.ServiceID = 1;
    breakfast.Name = QStringLiteral("Breakfast");
    breakfast.Quantity = 2;
    breakfast.Rate = 12.5;
    breakfast.Amount = 25;
    breakfast.CreateTime = TDateTime::FromDateTime(QDate(2012, 3, 6), QTime(8, 30));
    Store().SaveReservationService(breakfast);
    ASSERT_GT(breakfast.ID, 0);
    // A copy with ID 0 saves as a second row. Its ReservationID of 0 ties it to no reservation, so
    // it must not count in the total.
    TReservationService orphan = breakfast;
    orphan.ID = 0;
    orphan.ReservationID = 0;
    Store().SaveReservationService(orphan);

    // Only the breakfast counts: 200 + 25 + 10 - 15 gives the total 220, and 220 - 50 paid gives
    // the balance 170.
    Store().RecalcServiceTotal(r);
    EXPECT_DOUBLE_EQ(r.ServiceTotal, 25);
    EXPECT_DOUBLE_EQ(r.Total, 220);
    EXPECT_DOUBLE_EQ(r.Balance, 170);

    TReservationServiceList services;
    Store().LoadReservationServices(services, r.ID);
    ASSERT_EQ(services.Count(), 1);
    // The service's creation time comes back equal to the one saved.
    EXPECT_EQ(services.Item(0)->CreateTime, breakfast.CreateTime);
    EXPECT_EQ(services.Item(0)->Quantity, 2);

    Store().DeleteReservationService(breakfast.ID);
    // Both the delete by ID and the orphan delete mark rows rather than remove them. No row is
    // left with IsDelete 0, yet both rows are still counted at the end of the test.
    Store().DeleteOrphanReservationServices();
    Store().RecalcServiceTotal(r);
    // Without the breakfast, 200 + 10 - 15 gives 195, and 195 - 50 gives 145.
    EXPECT_DOUBLE_EQ(r.ServiceTotal, 0);
    EXPECT_DOUBLE_EQ(r.Total, 195); // tax and discount kept
    EXPECT_DOUBLE_EQ(r.Balance, 145);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationService Where IsDelete = 0")), 0);

    // Totals that already agree with the services are not written again, so
    // an editor cancelled without a service change leaves the row alone.
    Store().ExecQuery(QStringLiteral("Update Reservation Set Description = 'kept' Where ID = %1").arg(r.ID));
    Store().RecalcServiceTotal(r);
    // The Description written behind the store's back survives, so the recount wrote nothing when
    // the totals already agreed.
    EXPECT_EQ(Count(QStringLiteral("Select * From Reservation Where Description = 'kept'")), 1);

    // Deleting the reservation leaves its rows where they are.
    Store().DeleteReservation(r.ID);
    // The one history row from the first save and both service rows, the breakfast and the orphan,
    // are still stored.
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationService")), 2);
}

TEST_P(ReservationStoreTest, TheEditorsSaveStoresTheReservationAndItsServicesTogether) {
    // A service booked while the reservation was new waits with ReservationID 0.
    TReservationServiceList services;
    // The service is saved before any reservation exists, so it gets its own ID and keeps
    // ReservationID 0.
    auto* breakfast = services.Add();
    breakfast->Name = QStringLiteral("Breakfast");
    breakfast->Quantity = 2;
    breakfast->Amount = 25;
    Store().SaveReservationService(*breakfast);
    ASSERT_GT(breakfast->ID, 0);

    TReservation r =
        Make(QStringLiteral("120305001"), QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"));
    // The service step fails after the reservation row was written (each
    // engine's own trigger).
    Hotel->Connection().ExecuteNative(
        OnServer() ? QStringLiteral("CREATE FUNCTION refuse_parent() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
                                    "CREATE TRIGGER RefuseParent BEFORE UPDATE ON ReservationService "
                                    "FOR EACH ROW EXECUTE FUNCTION refuse_parent();")
                   : QStringLiteral("CREATE TRIGGER RefuseParent BEFORE UPDATE ON ReservationService "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    // The trigger refuses any update of a ReservationService row, so linking the service fails
    // after the reservation row was written. The whole save is undone: the record keeps ID 0, the
    // service in memory still has ReservationID 0, and no reservation or history row remains.
    EXPECT_THROW(Store().SaveReservationWithServices(r, services), TSqlError);
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(breakfast->ReservationID, 0);
    EXPECT_EQ(Count(QStringLiteral("Select * From Reservation")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationService Where ReservationID = 0")), 1);

    Hotel->Connection().ExecuteNative(OnServer()
                                          ? QStringLiteral("DROP TRIGGER RefuseParent ON ReservationService;")
                                          : QStringLiteral("DROP TRIGGER RefuseParent;"));
    // With the trigger gone, the same records save. The reservation gets its ID, the waiting
    // service is linked to it under its own ID, and one history row is written.
    Store().SaveReservationWithServices(r, services);
    ASSERT_GT(r.ID, 0);
    EXPECT_EQ(breakfast->ReservationID, r.ID);
    TReservationServiceList stored;
    Store().LoadReservationServices(stored, r.ID);
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored[0]->ID, breakfast->ID);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus")), 1);
}

TEST(ReservationStatuses, AllowedNextStatusesAndCodes) {
    struct TCase {
        int Stored;
        QStringList Offered;
    } cases[] = {
        {0, {"New"}},
        {1, {"New", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {2, {"Modify", "CheckIn", "Cancel", "NoShow"}},
        {3, {"CheckIn", "CheckOut", "Cancel"}},
        {4, {"CheckOut", "Cancel"}},
        {5, {"Cancel", "Modify"}},
        {6, {"NoShow", "Cancel"}},
        {7, {}},
    };
    for (const auto& c : cases) {
        QStringList names{QStringLiteral("stale")};
        // The list is replaced, not appended to, so "stale" never survives. Each case gives the
        // statuses offered for a stored code from 0 to 7; for 7 none are offered.
        TReservationStore::ListAllowedStatuses(names, c.Stored);
        EXPECT_EQ(names, c.Offered) << c.Stored;
    }
    EXPECT_EQ(TReservationStore::StatusCodeOf(QStringLiteral("CheckOut")), 4);
    // Status names match only in their exact letter case, so "checkout" gives 0. The unknown code
    // 9 has an empty name.
    EXPECT_EQ(TReservationStore::StatusCodeOf(QStringLiteral("checkout")), 0);
    EXPECT_EQ(StatusNameOf(9), QString());
}

} // namespace
