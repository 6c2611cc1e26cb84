// Batch booking in the store: one reservation per room, each with its own
// code and plan price, all stored or none.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/rate_plan_records.h"
#include "core/store/rule_error.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// SetUp seeds two room types, three rooms (doubles 101 and 102, suite 301) and one active rate per
// type. It stores a plan for all of 2030 with the same entry every day. Stay is a template: three
// nights, 2030-05-10 to 05-13, for two adults and one child.
class BatchReservationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store().CurrentUser().ID = 1;
        Store().CurrentUser().Name = QStringLiteral("Admin");
        Hotel.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (ID, Name, AdultNum, ChildrenNum) VALUES (1, 'Double', 2, 1), (2, 'Suite', "
            "4, 2);"
            "INSERT INTO Room (ID, Name, RoomTypeID, AdultNum, ChildrenNum) VALUES"
            " (1, '101', 1, 2, 1), (2, '102', 1, 2, 1), (3, '301', 2, 4, 2);"
            "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, SingleFirst, SingleExtension, MultiFirst,"
            " MultiExtension, ChildFirst, ChildExtension, InfantFirst, InfantExtension, Status) VALUES"
            " (1, 'Double', 1, 100, 90, 80, 70, 30, 25, 10, 5, 1),"
            " (2, 'Suite', 1, 300, 280, 250, 240, 60, 50, 20, 10, 1);"));
        // One entry per day of 2030: the loop runs from January 1 until the year changes, which
        // gives 365 entries joined by '|'.
        QStringList plan;
        for (QDate d(2030, 1, 1); d.year() == 2030; d = d.addDays(1))
            plan << QStringLiteral("1");
        Store().SaveRatePlanYear(2030, plan.join(QLatin1Char('|')));
        // Each room is read by its own query, so Rooms keeps the order 1, 2, 3. The tests compare
        // that order index by index with the list of saved reservations.
        for (int id : {1, 2, 3}) {
            TRoomList one;
            ReadStoredRecords(Hotel.Connection(), one, QStringLiteral("Select * From Room Where ID = ?"),
                              {id});
            Rooms.Add(std::make_unique<TRoom>(*one.Item(0)));
        }

        Stay.GuestID = 7;
        Stay.GuestName = QStringLiteral("Tour Group Ltd");
        Stay.GuestEmail = QStringLiteral("tours@example.com");
        Stay.CheckInDate = QStringLiteral("2030-05-10");
        Stay.CheckOutDate = QStringLiteral("2030-05-13");
        Stay.AdultNum = 2;
        Stay.ChildrenNum = 1;
        Stay.PayType = QStringLiteral("Cash");
        Stay.Builder = QStringLiteral("Admin");
        Stay.BuilderID = 1;
        Stay.BuildTime = QStringLiteral("2030-04-01 10:00:00");
        Stay.Description = QStringLiteral("Conference guests");
    }
    TFrameManager& Store() { return Hotel.Store(); }
    int Count(const QString& sql) {
        TSqlDataset q(Hotel.Connection());
        q.Open(sql);
        return q.RecordCount();
    }
    // If no row has that ID, an unloaded TReservation(-1) comes back instead of an error.
    TReservation Stored(int id) {
        TSqlDataset q(Hotel.Connection());
        q.Open(QStringLiteral("Select * From Reservation Where ID = %1").arg(id));
        TReservation r(-1);
        if (!q.Eof())
            r.LoadFromQuery(q);
        return r;
    }

    TTempHotel Hotel;
    TRoomList Rooms;
    TReservation Stay;
};

TEST_F(BatchReservationTest, EachRoomGetsItsOwnReservationCodeAndPlanPrice) {
    const QList<TReservation> saved = Store().SaveBatchReservations(Stay, Rooms);
    ASSERT_EQ(saved.size(), 3);
    QSet<QString> codes;
    for (int i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        const TReservation stored = Stored(saved[i].ID);
        codes << stored.Code;
        EXPECT_EQ(stored.RoomID, Rooms.Item(i)->ID);
        EXPECT_EQ(stored.Room, Rooms.Item(i)->Name);
        EXPECT_EQ(stored.Status, StatusNew);
        EXPECT_EQ(stored.RatePlanID, PlanOptionID);
        EXPECT_EQ(stored.RatePlan, PlanOptionName);
        // The expected price is recomputed over the same dates and occupancy, so the test checks
        // that each room got its own plan price without restating any rate figure.
        const double price = Store().PlanPriceForRoom(stored.RoomID, TextToDateTime(Stay.CheckInDate),
                                                      TextToDateTime(Stay.CheckOutDate), 2, 1, 0);
        EXPECT_GT(price, 0);
        EXPECT_DOUBLE_EQ(stored.RoomTotal, price);
        EXPECT_DOUBLE_EQ(stored.Total, price);
        EXPECT_DOUBLE_EQ(stored.Balance, price);
        // One '#'-separated entry per night: three nights, 10th to 12th, the first starting with
        // the check-in date followed by '|'.
        EXPECT_EQ(stored.DailyRate.split(QLatin1Char('#')).size(), 3);
        EXPECT_TRUE(stored.DailyRate.startsWith(QStringLiteral("2030-05-10|")));
        EXPECT_EQ(stored.GuestName, "Tour Group Ltd");
        EXPECT_EQ(stored.GuestEmail, "tours@example.com");
        EXPECT_EQ(stored.CheckInDate, "2030-05-10");
        EXPECT_EQ(stored.CheckOutDate, "2030-05-13");
        EXPECT_EQ(stored.Description, "Conference guests");
        EXPECT_EQ(stored.PayType, "Cash");
        EXPECT_EQ(stored.BuildTime, "2030-04-01 10:00:00");
    }
    // Three distinct codes in the set show that no two rooms shared one.
    EXPECT_EQ(codes.size(), 3);
    EXPECT_GT(Stored(saved[2].ID).RoomTotal, Stored(saved[0].ID).RoomTotal); // the suite costs more
    // One status-history row per saved reservation.
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus Where Status = 1")), 3);
}

TEST_F(BatchReservationTest, ACodeAlreadyTakenIsSteppedOver) {
    // Today's highest code was typed by hand and holds no counter, so the
    // counter starts again at "01" — which an older reservation has.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    int night = 0;
    // Two stays in room 1 on back-to-back June nights, so the second save does not collide with
    // the first.
    for (const QString& code : {today + QStringLiteral("ABC"), QStringLiteral("01")}) {
        TReservation typed = Stay;
        typed.Code = code;
        typed.Status = StatusNew;
        typed.CheckInDate = QStringLiteral("2030-06-0%1").arg(++night);
        typed.CheckOutDate = QStringLiteral("2030-06-0%1").arg(night + 1);
        typed.RoomID = 1;
        Store().SaveReservation(typed);
    }
    // The counter proposes "01", which is already taken, so the free-code search moves on to "02".
    ASSERT_EQ(Store().NewReservationCode(), "01");
    EXPECT_EQ(Store().NextFreeReservationCode(), "02");

    const QList<TReservation> saved = Store().SaveBatchReservations(Stay, Rooms);
    QStringList codes;
    for (const TReservation& r : saved)
        codes << r.Code;
    // Batch codes keep stepping from the first free one, one per room in room order.
    EXPECT_EQ(codes, QStringList({"02", "03", "04"}));
}

// Another stay in room 102 (dates and status); Refused tells whether the batch must then be
// refused.
struct TRefusalCase {
    const char* Label;
    const char* OtherIn;
    const char* OtherOut;
    int OtherStatus;
    bool Refused;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.Label;
}

class BatchRoomTakenTest : public BatchReservationTest, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(BatchRoomTakenTest, ARoomTakenMeanwhileBooksNoRoomAtAll) {
    const TRefusalCase& c = GetParam();
    TReservation other = Stay;
    other.Code = QStringLiteral("OTHER");
    other.RoomID = 2;
    other.Room = QStringLiteral("102");
    other.CheckInDate = QString::fromLatin1(c.OtherIn);
    other.CheckOutDate = QString::fromLatin1(c.OtherOut);
    other.Status = StatusNew;
    // The other stay is created as new and then moved to the case's status by a second save.
    Store().SaveReservation(other);
    other.Status = c.OtherStatus;
    Store().SaveReservation(other);
    // Counted after the other stay exists, so a refusal must add no reservation and no history
    // row.
    const int before = Count(QStringLiteral("Select * From Reservation"));
    const int historyBefore = Count(QStringLiteral("Select * From ReservationStatus"));

    if (c.Refused) {
        try {
            Store().SaveBatchReservations(Stay, Rooms);
            FAIL() << "booked over another stay";
        } catch (const TRuleError& e) {
            EXPECT_EQ(e.Kind, TRuleError::TKind::RoomTaken);
            EXPECT_EQ(e.RoomID, 2);
            EXPECT_EQ(e.Code, "OTHER");
            EXPECT_TRUE(e.Text().contains(QStringLiteral("102"))) << e.Text().toStdString();
        }
        EXPECT_EQ(Count(QStringLiteral("Select * From Reservation")), before);
        EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus")), historyBefore);
    } else {
        EXPECT_EQ(Store().SaveBatchReservations(Stay, Rooms).size(), 3);
    }
}

// The batch covers May 10 to 13. A stay from 8 to 10 leaves on the arrival day and does not block
// it. A cancelled stay over the middle night does not block it either. A new or checked-in stay
// overlapping any night does.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, BatchRoomTakenTest,
    ::testing::Values(TRefusalCase{"the middle night", "2030-05-11", "2030-05-12", StatusNew, true},
                      TRefusalCase{"checked in over the stay", "2030-05-01", "2030-05-20", StatusCheckIn,
                                   true},
                      TRefusalCase{"leaving on arrival day", "2030-05-08", "2030-05-10", StatusNew, false},
                      TRefusalCase{"cancelled", "2030-05-11", "2030-05-12", StatusCancel, false}));

TEST_F(BatchReservationTest, AFailureOnTheLastRoomLeavesNothingStored) {
    // The trigger aborts only the insert for room 3, the last in Rooms, after rooms 1 and 2 have
    // been inserted. Zero rows afterwards means those earlier inserts and their history rows were
    // undone along with it.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("CREATE TRIGGER RefuseSuite BEFORE INSERT ON Reservation WHEN NEW.RoomID = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(Store().SaveBatchReservations(Stay, Rooms), TSqlError);
    EXPECT_EQ(Count(QStringLiteral("Select * From Reservation")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select * From ReservationStatus")), 0);

    Hotel.Connection().ExecuteNative(QStringLiteral("DROP TRIGGER RefuseSuite;"));
    // The same batch then saves all three, so the failed attempt left no code or room behind that
    // blocks it.
    EXPECT_EQ(Store().SaveBatchReservations(Stay, Rooms).size(), 3);
}

} // namespace
