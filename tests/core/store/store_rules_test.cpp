// The rules the store keeps whatever calls it: a room is booked once a
// night, never for more guests than it takes, statuses change only as the
// allowed-status table offers, one live reservation per code (drawn at save
// for a proposed code), and nothing is deleted that live records still use.
// Each refusal is a TRuleError with the facts a screen words its message
// from, and stores nothing.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/lookup_records.h"
#include "core/store/rule_error.h"
#include "support/temp_hotel.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using TKind = TRuleError::TKind;

// Rooms 101 (2 adults, 1 child), 102 (1 adult, no child) and 103 (deleted).
constexpr int Room101 = 1, Room102 = 2, Room103 = 3;

class StoreRulesTest : public ::testing::Test {
public:
    void SetUp() override {
        Store().CurrentUser().ID = 1;
        Store().CurrentUser().Name = QStringLiteral("Admin");
        Sql("INSERT INTO RoomType (ID, Name, AdultNum, ChildrenNum) VALUES (1, 'Double', 2, 1), (2, "
            "'Single', 1, "
            "0);"
            "INSERT INTO Room (ID, Name, RoomTypeID, AdultNum, ChildrenNum, Status, IsDelete) VALUES"
            " (1, '101', 1, 2, 1, 1, 0), (2, '102', 2, 1, 0, 1, 0), (3, '103', 1, 2, 1, 1, 1);");
    }
    TFrameManager& Store() { return Hotel.Store(); }
    void Sql(const char* sql) {
        Hotel.Connection().ExecuteNative(QString::fromUtf8(sql));
        Hotel.Connection().ReloadSchema();
    }
    int Count(const QString& sql) {
        TSqlDataset q(Hotel.Connection());
        q.Open(sql);
        return q.RecordCount();
    }
    int LiveReservations() { return Count(QStringLiteral("Select ID From Reservation Where IsDelete = 0")); }

    static QString RoomName(int roomID) { return QStringLiteral("10%1").arg(roomID); }
    // A new reservation of one adult in the room, days of March 2030, with a typed code.
    static TReservation Booking(const QString& code, int roomID, int inDay, int outDay, int adults = 1) {
        TReservation r;
        r.Code = code;
        r.Status = StatusNew;
        r.GuestName = QStringLiteral("Guest ") + code;
        r.CheckInDate = DateToText(TDateTime::FromDate(QDate(2030, 3, inDay)));
        r.CheckOutDate = DateToText(TDateTime::FromDate(QDate(2030, 3, outDay)));
        r.AdultNum = adults;
        r.RoomID = roomID;
        r.Room = RoomName(roomID);
        r.BuildTime = QStringLiteral("2030-02-01 10:00:00");
        return r;
    }
    TReservation Stored(const QString& code, int roomID, int inDay, int outDay, int adults = 1) {
        TReservation r = Booking(code, roomID, inDay, outDay, adults);
        Store().SaveReservation(r);
        return r;
    }
    // Brings a stored reservation to the status the way the desk does it.
    void MoveTo(TReservation& r, std::initializer_list<int> statuses) {
        for (int status : statuses) {
            r.Status = status;
            Store().SaveReservation(r);
        }
    }

    // The save's refusal, or nothing when it was stored.
    std::optional<TRuleError> Refusal(TReservation& r) {
        try {
            Store().SaveReservation(r);
        } catch (const TRuleError& e) {
            return e;
        }
        return std::nullopt;
    }

    TTempHotel Hotel;
};

// --- a new reservation

struct TNewCase {
    const char* Label;
    std::function<void(TReservation&)> Change; // on a booking of 101, 1 adult, 2030-03-20 to 03-22
    std::optional<TKind> Refused;
    std::function<void(const TRuleError&)> Facts;
};

TEST_F(StoreRulesTest, ANewReservationIsStoredOnlyWithinTheRules) {
    // The room is held from the 10th to the 13th by E1; a cancelled and a
    // deleted booking hold nothing.
    const TReservation held = Stored(QStringLiteral("E1"), Room101, 10, 13);
    TReservation cancelled = Stored(QStringLiteral("C1"), Room101, 14, 16);
    MoveTo(cancelled, {StatusCancel});
    const TReservation deleted = Stored(QStringLiteral("D1"), Room101, 16, 18);
    Store().DeleteReservation(deleted.ID);

    const auto stay = [](int in, int out) {
        return [in, out](TReservation& r) {
            r.CheckInDate = DateToText(TDateTime::FromDate(QDate(2030, 3, in)));
            r.CheckOutDate = DateToText(TDateTime::FromDate(QDate(2030, 3, out)));
        };
    };
    const TNewCase cases[] = {
        {"a free room", stay(20, 22), std::nullopt, {}},
        {"over the held room's last night", stay(12, 15), TKind::RoomTaken,
         [&](const TRuleError& e) {
             EXPECT_EQ(e.Code, held.Code);
             EXPECT_EQ(e.RoomID, Room101);
             EXPECT_EQ(e.RoomName, "101");
         }},
        {"around the whole held stay", stay(1, 20), TKind::RoomTaken,
         [](const TRuleError& e) { EXPECT_EQ(e.Code, "E1"); }},
        {"arriving on the held stay's departure day", stay(13, 14), std::nullopt, {}},
        {"leaving on the held stay's arrival day", stay(8, 10), std::nullopt, {}},
        {"the nights of a cancelled booking", stay(14, 16), std::nullopt, {}},
        {"the nights of a deleted booking", stay(16, 18), std::nullopt, {}},
        {"another room on the held nights",
         [](TReservation& r) {
             r.RoomID = Room102;
             r.Room = QStringLiteral("102");
             r.CheckInDate = QStringLiteral("2030-03-11");
             r.CheckOutDate = QStringLiteral("2030-03-12");
         },
         std::nullopt,
         {}},
        {"three adults in a room for two", [](TReservation& r) { r.AdultNum = 3; }, TKind::OverCapacity,
         [](const TRuleError& e) {
             EXPECT_EQ(e.Adults, 3);
             EXPECT_EQ(e.MaxAdults, 2);
             EXPECT_EQ(e.MaxChildren, 1);
             EXPECT_EQ(e.RoomName, "101");
         }},
        {"two children in a room for one", [](TReservation& r) { r.ChildrenNum = 2; }, TKind::OverCapacity,
         [](const TRuleError& e) { EXPECT_EQ(e.Children, 2); }},
        {"infants are not counted", [](TReservation& r) { r.InfantNum = 3; }, std::nullopt, {}},
        {"two adults in a single room",
         [](TReservation& r) {
             r.RoomID = Room102;
             r.Room = QStringLiteral("102");
             r.AdultNum = 2;
         },
         TKind::OverCapacity, [](const TRuleError& e) { EXPECT_EQ(e.MaxAdults, 1); }},
        {"a deleted room",
         [](TReservation& r) {
             r.RoomID = Room103;
             r.Room = QStringLiteral("103");
         },
         TKind::RoomGone, [](const TRuleError& e) { EXPECT_EQ(e.RoomID, Room103); }},
        {"a room that was never there",
         [](TReservation& r) {
             r.RoomID = 99;
             r.Room = QStringLiteral("999");
         },
         TKind::RoomGone,
         {}},
        {"stored as checked in at once", [](TReservation& r) { r.Status = StatusCheckIn; },
         TKind::StatusNotAllowed,
         [](const TRuleError& e) {
             EXPECT_EQ(e.StoredStatus, StatusNone);
             EXPECT_EQ(e.WantedStatus, StatusCheckIn);
         }},
        {"stored without a status",
         [](TReservation& r) { r.Status = StatusNone; },
         TKind::StatusNotAllowed,
         {}},
        {"stored as cancelled at once",
         [](TReservation& r) { r.Status = StatusCancel; },
         TKind::StatusNotAllowed,
         {}},
        {"a typed code another reservation has", [](TReservation& r) { r.Code = QStringLiteral("E1"); },
         TKind::CodeTaken, [](const TRuleError& e) { EXPECT_EQ(e.Code, "E1"); }},
        {"that code in other letters",
         [](TReservation& r) { r.Code = QStringLiteral("e1"); },
         TKind::CodeTaken,
         {}},
        {"the code of a deleted reservation",
         [](TReservation& r) { r.Code = QStringLiteral("D1"); },
         std::nullopt,
         {}},
    };
    for (const TNewCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TReservation r = Booking(QStringLiteral("N1"), Room101, 20, 22);
        c.Change(r);
        const TReservation before = r;
        const int live = LiveReservations();
        const std::optional<TRuleError> refusal = Refusal(r);
        if (!c.Refused) {
            EXPECT_FALSE(refusal) << refusal->Text().toStdString();
            EXPECT_GT(r.ID, 0);
            EXPECT_EQ(LiveReservations(), live + 1);
            Store().DeleteReservation(r.ID); // the next case starts from the same bookings
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->Kind, *c.Refused);
        if (c.Facts)
            c.Facts(*refusal);
        EXPECT_FALSE(refusal->Text().isEmpty());
        // Nothing stored, the record as it was.
        EXPECT_EQ(LiveReservations(), live);
        EXPECT_EQ(r.ID, 0);
        EXPECT_EQ(r.Code, before.Code);
    }
    EXPECT_EQ(
        Count(QStringLiteral("Select * From ReservationStatus Where ReservationID Not In (Select ID From "
                             "Reservation)")),
        0);
}

// --- a stored reservation

struct TChangeCase {
    const char* Label;
    std::function<void(TReservation&)> Change; // on F1, 102, 2030-03-10 to 03-13, status New
    std::optional<TKind> Refused;
};

TEST_F(StoreRulesTest, AStoredReservationChangesOnlyWithinTheRules) {
    // 101 is held from the 10th to the 13th; F1 is in 102 on the same nights.
    Stored(QStringLiteral("E1"), Room101, 10, 13);
    const auto room101 = [](TReservation& r) {
        r.RoomID = Room101;
        r.Room = QStringLiteral("101");
    };
    const TChangeCase cases[] = {
        {"paid and noted", [](TReservation& r) { r.Paid = 50; }, std::nullopt},
        {"moved into the held room", room101, TKind::RoomTaken},
        {"moved into the held room after its stay",
         [&](TReservation& r) {
             room101(r);
             r.CheckInDate = QStringLiteral("2030-03-13");
             r.CheckOutDate = QStringLiteral("2030-03-15");
         },
         std::nullopt},
        {"moved into the held room as a cancelled booking",
         [&](TReservation& r) {
             room101(r);
             r.Status = StatusCancel;
         },
         std::nullopt},
        {"a second adult in the single room", [](TReservation& r) { r.AdultNum = 2; }, TKind::OverCapacity},
        {"checked in", [](TReservation& r) { r.Status = StatusCheckIn; }, std::nullopt},
        {"checked out before it was checked in", [](TReservation& r) { r.Status = StatusCheckOut; },
         TKind::StatusNotAllowed},
        {"given the typed code of another", [](TReservation& r) { r.Code = QStringLiteral("E1"); },
         TKind::CodeTaken},
        {"given a free code", [](TReservation& r) { r.Code = QStringLiteral("F2"); }, std::nullopt},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TReservation r = Stored(QStringLiteral("F1"), Room102, 10, 13);
        const int id = r.ID;
        c.Change(r);
        const std::optional<TRuleError> refusal = Refusal(r);
        if (c.Refused) {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->Kind, *c.Refused);
            TReservation stored;
            ASSERT_TRUE(Store().LoadReservation(id, stored));
            EXPECT_EQ(stored.RoomID, Room102);
            EXPECT_EQ(stored.Status, StatusNew);
            EXPECT_EQ(stored.Code, "F1");
        } else {
            EXPECT_FALSE(refusal) << refusal->Text().toStdString();
        }
        Store().DeleteReservation(id);
    }
}

TEST_F(StoreRulesTest, StatusesChangeAsTheDeskChangesThem) {
    struct TCase {
        std::initializer_list<int> Path; // from New, each step stored
        int Next;
        bool Allowed;
    } cases[] = {
        {{}, StatusCheckIn, true},
        {{StatusCheckIn}, StatusCheckOut, true},
        {{}, StatusCancel, true},
        {{}, StatusNoShow, true},
        {{}, StatusModify, true},
        {{StatusCancel}, StatusModify, true}, // a cancelled booking comes back
        {{StatusNoShow}, StatusCancel, true},
        {{StatusCheckIn, StatusCheckOut}, StatusCancel, true},
        {{StatusModify}, StatusModify, true},
        {{}, StatusCheckOut, false},
        {{StatusModify}, StatusNew, false},
        {{StatusCheckIn}, StatusNew, false},
        {{StatusCheckIn, StatusCheckOut}, StatusCheckIn, false},
        {{StatusCancel}, StatusNew, false},
        {{StatusNoShow}, StatusCheckIn, false},
        {{}, 9, false},
    };
    for (const TCase& c : cases) {
        TReservation r = Stored(QStringLiteral("S1"), Room101, 10, 13);
        MoveTo(r, c.Path);
        const int stored = r.Status;
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(StatusNameOf(stored)).arg(c.Next).toStdString());
        r.Status = c.Next;
        const std::optional<TRuleError> refusal = Refusal(r);
        EXPECT_EQ(!refusal, c.Allowed);
        if (refusal) {
            EXPECT_EQ(refusal->Kind, TKind::StatusNotAllowed);
            EXPECT_EQ(refusal->StoredStatus, stored);
            EXPECT_EQ(refusal->WantedStatus, c.Next);
        }
        Store().DeleteReservation(r.ID);
    }
}

// A second desk's save in between: the stored status is what counts, not
// the one the first desk read.
TEST_F(StoreRulesTest, AStatusChangedAtAnotherDeskIsNotTurnedBack) {
    TReservation desk1 = Stored(QStringLiteral("S1"), Room101, 10, 13);
    TReservation desk2 = desk1;
    MoveTo(desk2, {StatusCheckIn});
    desk1.Paid = 20; // desk 1 still holds "New"
    const std::optional<TRuleError> refusal = Refusal(desk1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->StoredStatus, StatusCheckIn);
    EXPECT_EQ(refusal->WantedStatus, StatusNew);
    TReservation stored;
    ASSERT_TRUE(Store().LoadReservation(desk1.ID, stored));
    EXPECT_EQ(stored.Status, StatusCheckIn);
}

// Files written before the rules may hold two bookings of a room on one
// night or a party larger than its room takes now; the desk can still
// work with them, and only a change of room, stay or party is checked.
TEST_F(StoreRulesTest, BookingsStoredBeforeTheRulesCanStillBeWorkedWith) {
    Sql("INSERT INTO Reservation (ID, Code, Status, RoomID, Room, CheckInDate, CheckOutDate, AdultNum, "
        "BuildTime) "
        "VALUES (50, 'OLD1', 1, 1, '101', '2030-03-10 00:00:00', '2030-03-13 00:00:00', 2, '2030-01-01 "
        "10:00:00'),"
        " (51, 'OLD2', 1, 1, '101', '2030-03-11 00:00:00', '2030-03-12 00:00:00', 2, '2030-01-01 11:00:00');"
        "UPDATE Room SET AdultNum = 1 WHERE ID = 1;");
    TReservation second;
    ASSERT_TRUE(Store().LoadReservation(51, second));
    second.Paid = 10;
    EXPECT_FALSE(Refusal(second));
    MoveTo(second, {StatusCheckIn, StatusCheckOut});

    TReservation first;
    ASSERT_TRUE(Store().LoadReservation(50, first));
    first.CheckOutDate = QStringLiteral("2030-03-14"); // a longer stay is tested again
    std::optional<TRuleError> refusal = Refusal(first);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Kind, TKind::RoomTaken);
    EXPECT_EQ(refusal->Code, "OLD2");
    ASSERT_TRUE(Store().LoadReservation(50, first));
    first.ChildrenNum = 1; // so is a party that changes
    refusal = Refusal(first);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Kind, TKind::OverCapacity);
    EXPECT_EQ(refusal->MaxAdults, 1);
    // Cancelling it is always possible.
    ASSERT_TRUE(Store().LoadReservation(50, first));
    first.Status = StatusCancel;
    EXPECT_FALSE(Refusal(first));
}

TEST_F(StoreRulesTest, ACancelledBookingComesBackOnlyToAFreeRoom) {
    TReservation cancelled = Stored(QStringLiteral("C1"), Room101, 10, 13);
    MoveTo(cancelled, {StatusCancel});
    const TReservation taker = Stored(QStringLiteral("T1"), Room101, 12, 14);
    cancelled.Status = StatusModify;
    const std::optional<TRuleError> refusal = Refusal(cancelled);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Kind, TKind::RoomTaken);
    EXPECT_EQ(refusal->Code, taker.Code);
    Store().DeleteReservation(taker.ID);
    EXPECT_FALSE(Refusal(cancelled));
}

// --- codes

TEST_F(StoreRulesTest, AProposedCodeIsDrawnAgainWhenTheReservationIsStored) {
    const QString proposal = Store().NewReservationCode();
    // Two desks were offered the same code; the first to store keeps it.
    TReservation first = Booking(proposal, Room101, 10, 12);
    first.ProposedCode = proposal;
    TReservation second = Booking(proposal, Room102, 10, 12);
    second.ProposedCode = proposal;
    Store().SaveReservation(first);
    Store().SaveReservation(second);
    EXPECT_EQ(first.Code, proposal);
    EXPECT_NE(second.Code, proposal);
    EXPECT_EQ(second.Code, Store().NewReservationCode().left(6) + second.Code.mid(6));
    EXPECT_EQ(TextToInt(second.Code), TextToInt(proposal) + 1);
    TReservation stored;
    ASSERT_TRUE(Store().LoadReservation(second.ID, stored));
    EXPECT_EQ(stored.Code, second.Code);

    // No code at all is drawn too; a typed one is kept as typed.
    TReservation blank = Booking(QString(), Room101, 14, 15);
    Store().SaveReservation(blank);
    EXPECT_EQ(TextToInt(blank.Code), TextToInt(proposal) + 2);
    TReservation typed = Booking(QStringLiteral("VIP-7"), Room101, 16, 17);
    typed.ProposedCode = proposal;
    Store().SaveReservation(typed);
    EXPECT_EQ(typed.Code, "VIP-7");
    // A refused save draws nothing: the record keeps its proposal.
    TReservation refused = Booking(proposal, Room101, 10, 11);
    refused.ProposedCode = proposal;
    EXPECT_THROW(Store().SaveReservation(refused), TRuleError);
    EXPECT_EQ(refused.Code, proposal);
}

TEST_F(StoreRulesTest, TheFileKeepsOneLiveReservationPerCode) {
    Stored(QStringLiteral("U1"), Room101, 10, 12);
    // Whatever writes the file: a second live row with the code is refused.
    for (const char* code : {"U1", "u1"})
        EXPECT_THROW(
            Hotel.Connection().ExecuteNative(
                QStringLiteral("INSERT INTO Reservation (Code) VALUES ('%1')").arg(QLatin1String(code))),
            TSqlError)
            << code;
    // Deleted reservations and those without a code are left out.
    EXPECT_NO_THROW(Sql("INSERT INTO Reservation (Code, IsDelete) VALUES ('U1', 1), ('U1', 1);"
                        "INSERT INTO Reservation (Code) VALUES (''), (''), (NULL), (NULL);"));
}

// --- deleting what live records use

// Today's date moved by the days, as a date text.
QString FromToday(int days) {
    return DateToText(TDateTime::FromDate(TDateTime::Today().Date().addDays(days)));
}
// A booking of 101 from and to days relative to today, brought to the status.
void BookFromToday(StoreRulesTest& t, int from, int to, int status) {
    TReservation r = StoreRulesTest::Booking(QStringLiteral("B%1").arg(from + 100), Room101, 1, 2);
    r.CheckInDate = FromToday(from);
    r.CheckOutDate = FromToday(to);
    t.Store().SaveReservation(r);
    if (status != StatusNew)
        t.MoveTo(r, {status});
}
// A rate of room type 2 for the rate type 1000 (a type of the hotel's own), and a deleted one.
void RateOfType(StoreRulesTest& t) {
    t.Sql("INSERT INTO SysType (ID, LookupID, Name, IsSystem) VALUES (1000, 10, 'Festival', 0);"
          "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, IsDelete) VALUES (2, 'Festival single', 1000, 0),"
          " (2, 'Old festival', 1000, 1);");
}
// The plan gives rate type 1000 to `days` days starting `offset` days from today.
void PlanGivesType(StoreRulesTest& t, int offset, int days) {
    t.Sql("INSERT INTO SysType (ID, LookupID, Name, IsSystem) VALUES (1000, 10, 'Festival', 0);");
    const QDate today = TDateTime::Today().Date();
    for (const int year : {today.year() - 1, today.year(), today.year() + 1}) {
        QStringList plan;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const qint64 from = today.daysTo(d);
            plan << (from >= offset && from < offset + days ? QStringLiteral("1000") : QStringLiteral("1"));
        }
        t.Store().SaveRatePlanYear(year, plan.join(QLatin1Char('|')));
    }
}
void ServicesOfType(StoreRulesTest& t, const char* liveServices) {
    t.Sql("INSERT INTO ServiceType (ID, Name) VALUES (1, 'Food');"
          "INSERT INTO Service (Name, ServiceTypeID, IsDelete) VALUES ('Old', 1, 1);");
    for (const QString& name : QString::fromLatin1(liveServices).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        t.Store().ExecQuery(QStringLiteral("Insert Into Service (Name, ServiceTypeID) Values (?, 1)"),
                            {name});
}

TRuleError::TUsage Usage(int reservations, int rooms, int rates, int planDays, int services) {
    TRuleError::TUsage u;
    u.Reservations = reservations;
    u.Rooms = rooms;
    u.Rates = rates;
    u.PlanDays = planDays;
    u.Services = services;
    return u;
}

enum class TDeleted { Room101, RoomType2, RateType1000, ServiceType1 };

struct TDeleteCase {
    const char* Label;
    std::function<void(StoreRulesTest&)> Setup;
    TDeleted What;
    bool Refused;
    TRuleError::TUsage Used;
};

void PrintTo(const TDeleteCase& c, std::ostream* os) {
    *os << c.Label;
}

class DeleteRulesTest : public StoreRulesTest, public ::testing::WithParamInterface<TDeleteCase> {};

TEST_P(DeleteRulesTest, NothingIsDeletedThatLiveRecordsStillUse) {
    const TDeleteCase& c = GetParam();
    c.Setup(*this);
    struct TTarget {
        TRuleError::TRecord Record;
        std::function<void(TFrameManager&)> Delete;
        const char* Live;
    };
    using R = TRuleError::TRecord;
    const TTarget target = [&c]() -> TTarget {
        switch (c.What) {
        case TDeleted::Room101:
            return {R::Room, [](TFrameManager& s) { s.DeleteRoom(Room101); },
                    "Select ID From Room Where IsDelete = 0 And ID = 1"};
        case TDeleted::RoomType2:
            return {R::RoomType, [](TFrameManager& s) { s.DeleteRoomType(2); },
                    "Select ID From RoomType Where IsDelete = 0 And ID = 2"};
        case TDeleted::RateType1000:
            return {R::RateType, [](TFrameManager& s) { s.DeleteLookup(1000); },
                    "Select ID From SysType Where IsDelete = 0 And ID = 1000"};
        case TDeleted::ServiceType1: break;
        }
        return {R::ServiceType, [](TFrameManager& s) { s.DeleteServiceType(1); },
                "Select ID From ServiceType Where IsDelete = 0 And ID = 1"};
    }();
    try {
        target.Delete(Store());
        EXPECT_FALSE(c.Refused) << "deleted";
        EXPECT_EQ(Count(QString::fromLatin1(target.Live)), 0);
    } catch (const TRuleError& e) {
        ASSERT_TRUE(c.Refused) << e.Text().toStdString();
        EXPECT_EQ(e.Kind, TKind::StillInUse);
        EXPECT_EQ(e.Record, target.Record);
        EXPECT_EQ(e.Usage.Reservations, c.Used.Reservations);
        EXPECT_EQ(e.Usage.Rooms, c.Used.Rooms);
        EXPECT_EQ(e.Usage.Rates, c.Used.Rates);
        EXPECT_EQ(e.Usage.PlanDays, c.Used.PlanDays);
        EXPECT_EQ(e.Usage.Services, c.Used.Services);
        EXPECT_EQ(Count(QString::fromLatin1(target.Live)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uses, DeleteRulesTest,
    ::testing::Values(
        TDeleteCase{"a room with a guest in the house",
                    [](StoreRulesTest& t) { BookFromToday(t, -2, 2, StatusCheckIn); }, TDeleted::Room101,
                    true, Usage(1, 0, 0, 0, 0)},
        TDeleteCase{"a room with two guests to come",
                    [](StoreRulesTest& t) {
                        BookFromToday(t, 5, 7, StatusNew);
                        BookFromToday(t, 0, 1, StatusNew);
                    },
                    TDeleted::Room101, true, Usage(2, 0, 0, 0, 0)},
        TDeleteCase{"a room whose guest leaves today",
                    [](StoreRulesTest& t) { BookFromToday(t, -3, 0, StatusCheckIn); }, TDeleted::Room101,
                    true, Usage(1, 0, 0, 0, 0)},
        TDeleteCase{"a room with only stays that ended",
                    [](StoreRulesTest& t) { BookFromToday(t, -9, -1, StatusCheckIn); },
                    TDeleted::Room101,
                    false,
                    {}},
        TDeleteCase{"a room with only a cancelled booking",
                    [](StoreRulesTest& t) { BookFromToday(t, 3, 5, StatusCancel); },
                    TDeleted::Room101,
                    false,
                    {}},
        TDeleteCase{"a room type with a room", [](StoreRulesTest&) {}, TDeleted::RoomType2, true,
                    Usage(0, 1, 0, 0, 0)},
        TDeleteCase{"a room type with a rate and no room",
                    [](StoreRulesTest& t) {
                        t.Sql("UPDATE Room SET IsDelete = 1 WHERE RoomTypeID = 2;"
                              "INSERT INTO Rate (RoomTypeID, Name, RateTypeID) VALUES (2, 'Single', 1);");
                    },
                    TDeleted::RoomType2, true, Usage(0, 0, 1, 0, 0)},
        TDeleteCase{
            "a room type whose rooms and rates are deleted",
            [](StoreRulesTest& t) {
                t.Sql(
                    "UPDATE Room SET IsDelete = 1 WHERE RoomTypeID = 2;"
                    "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, IsDelete) VALUES (2, 'Single', 1, 1);");
            },
            TDeleted::RoomType2,
            false,
            {}},
        TDeleteCase{"a rate type with a rate", RateOfType, TDeleted::RateType1000, true,
                    Usage(0, 0, 1, 0, 0)},
        TDeleteCase{"a rate type whose rate belongs to a deleted room type",
                    [](StoreRulesTest& t) {
                        RateOfType(t);
                        t.Sql("UPDATE RoomType SET IsDelete = 1 WHERE ID = 2;");
                    },
                    TDeleted::RateType1000,
                    false,
                    {}},
        TDeleteCase{"a rate type the plan gives from today on",
                    [](StoreRulesTest& t) { PlanGivesType(t, 0, 3); }, TDeleted::RateType1000, true,
                    Usage(0, 0, 0, 3, 0)},
        TDeleteCase{"a rate type the plan gave until yesterday",
                    [](StoreRulesTest& t) { PlanGivesType(t, -30, 30); },
                    TDeleted::RateType1000,
                    false,
                    {}},
        TDeleteCase{"a service type with services", [](StoreRulesTest& t) { ServicesOfType(t, "Tea Cake"); },
                    TDeleted::ServiceType1, true, Usage(0, 0, 0, 0, 2)},
        TDeleteCase{"a service type whose services are deleted",
                    [](StoreRulesTest& t) { ServicesOfType(t, ""); },
                    TDeleted::ServiceType1,
                    false,
                    {}}));

// --- batch booking

TEST_F(StoreRulesTest, ABatchIsStoredUnderTheSameRules) {
    TRoomList rooms;
    for (int id : {Room101, Room102}) {
        TRoom room(id);
        room.Name = RoomName(id);
        rooms.Add(std::make_unique<TRoom>(room));
    }
    TReservation stay = Booking(QString(), 0, 20, 22);
    stay.AdultNum = 2; // too many for the single room 102
    try {
        Store().SaveBatchReservations(stay, rooms);
        ADD_FAILURE() << "stored";
    } catch (const TRuleError& e) {
        EXPECT_EQ(e.Kind, TKind::OverCapacity);
        EXPECT_EQ(e.RoomID, Room102);
    }
    EXPECT_EQ(LiveReservations(), 0);

    stay.AdultNum = 1;
    const QList<TReservation> saved = Store().SaveBatchReservations(stay, rooms);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_NE(saved[0].Code, saved[1].Code);
    EXPECT_EQ(TextToInt(saved[1].Code), TextToInt(saved[0].Code) + 1);
}

} // namespace
