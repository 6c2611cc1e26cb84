// The rules the store keeps whatever calls it: a room is booked once a
// night, never for more guests than it takes, statuses change only as the
// allowed-status table offers, and one live reservation per code (drawn at
// save for a proposed code). Each refusal is a TRuleError with the facts a
// screen words its message from, and stores nothing. (Deletes: delete_rules_test.cpp.)

#include "store_rules_fixture.h"

#include <functional>

namespace {

// --- a new reservation

struct TNewCase {
    const char* Label;
    std::function<void(TReservation&)> Change; // on a booking of 101, 1 adult, 2030-03-20 to 03-22
    std::optional<TKind> Refused;
    std::function<void(const TRuleError&)> Facts;
};

INSTANTIATE_TEST_SUITE_P(Engines, StoreRulesTest, ::testing::ValuesIn(BothEngines), EngineName);

TEST_P(StoreRulesTest, ANewReservationIsStoredOnlyWithinTheRules) {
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

TEST_P(StoreRulesTest, AStoredReservationChangesOnlyWithinTheRules) {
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

TEST_P(StoreRulesTest, StatusesChangeAsTheDeskChangesThem) {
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
TEST_P(StoreRulesTest, AStatusChangedAtAnotherDeskIsNotTurnedBack) {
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
TEST_P(StoreRulesTest, BookingsStoredBeforeTheRulesCanStillBeWorkedWith) {
    if (OnServer())
        GTEST_SKIP() << "the server's own constraint never stores two bookings of one night";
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

TEST_P(StoreRulesTest, ACancelledBookingComesBackOnlyToAFreeLiveRoom) {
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

    // Nor to a room deleted while it was cancelled.
    MoveTo(cancelled, {StatusCancel});
    Store().DeleteRoom(Room101);
    cancelled.Status = StatusModify;
    const std::optional<TRuleError> gone = Refusal(cancelled);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->Kind, TKind::RoomGone);
}

// --- codes

TEST_P(StoreRulesTest, AProposedCodeIsDrawnAgainWhenTheReservationIsStored) {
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

TEST_P(StoreRulesTest, TheFileKeepsOneLiveReservationPerCode) {
    Stored(QStringLiteral("U1"), Room101, 10, 12);
    // Whatever writes the file: a second live row with the code is refused.
    for (const char* code : {"U1", "u1"})
        EXPECT_THROW(
            Hotel->Connection().ExecuteNative(
                QStringLiteral("INSERT INTO Reservation (Code) VALUES ('%1')").arg(QLatin1String(code))),
            TSqlError)
            << code;
    // Deleted reservations and those without a code are left out.
    EXPECT_NO_THROW(Sql("INSERT INTO Reservation (Code, IsDelete) VALUES ('U1', 1), ('U1', 1);"
                        "INSERT INTO Reservation (Code) VALUES (''), (''), (NULL), (NULL);"));
}

// --- batch booking

TEST_P(StoreRulesTest, ABatchIsStoredUnderTheSameRules) {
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
