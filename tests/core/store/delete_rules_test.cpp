// Nothing is deleted that live records still use: a room with bookings that
// have not ended, a room type with rooms or rates, a rate type that rates or
// the rate plan from today on give, a service type with services. The
// refusal counts what uses the record, and the record stays.

#include "store_rules_fixture.h"

#include <QStringList>
#include <functional>
#include <ostream>

namespace {

// Today's date moved by the days, as a date text.
QString FromToday(int days) {
    // Adds the days to today's date, so a negative count goes back in time, before converting to
    // date text.
    return DateToText(TDateTime::FromDate(TDateTime::Today().Date().addDays(days)));
}
// A booking of 101 from and to days relative to today, brought to the status.
void BookFromToday(StoreRulesHotel& t, int from, int to, int status) {
    // The code is "B" followed by from + 100, so the bookings in one case differ: a start of -2
    // gives B98 and a start of 5 gives B105.
    TReservation r = StoreRulesHotel::Booking(QStringLiteral("B%1").arg(from + 100), Room101, 1, 2);
    r.CheckInDate = FromToday(from);
    r.CheckOutDate = FromToday(to);
    t.Store().SaveReservation(r);
    // A saved booking starts as StatusNew, so only other statuses need the move.
    if (status != StatusNew)
        t.MoveTo(r, {status});
}
// A rate of room type 2 for the rate type 1000 (a type of the hotel's own), and a deleted one.
void RateOfType(StoreRulesHotel& t) {
    // Adds one live and one deleted rate of type 1000, so the expected count of 1 shows that
    // deleted rates are not counted.
    t.Sql("INSERT INTO SysType (ID, LookupID, Name, IsSystem) VALUES (1000, 10, 'Festival', 0);"
          "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, IsDelete) VALUES (2, 'Festival single', 1000, 0),"
          " (2, 'Old festival', 1000, 1);");
}
// The plan gives rate type 1000 to `days` days starting `offset` days from today.
void PlanGivesType(StoreRulesHotel& t, int offset, int days) {
    // Inserts rate type 1000 itself, so it cannot share a setup with RateOfType, which inserts the
    // same ID.
    t.Sql("INSERT INTO SysType (ID, LookupID, Name, IsSystem) VALUES (1000, 10, 'Festival', 0);");
    const QDate today = TDateTime::Today().Date();
    // Three years are saved so that a range reaching from today across a year boundary still falls
    // inside a saved plan.
    for (const int year : {today.year() - 1, today.year(), today.year() + 1}) {
        QStringList plan;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const qint64 from = today.daysTo(d);
            // A day gets 1000 when offset <= from < offset + days. For offset 0 and days 3, that
            // is today and the next two days. For offset -30 and days 30, it is the thirty days
            // ending yesterday.
            plan << (from >= offset && from < offset + days ? QStringLiteral("1000") : QStringLiteral("1"));
        }
        // Each year is saved as one entry per day, joined by '|', from January 1 to December 31.
        t.Store().SaveRatePlanYear(year, plan.join(QLatin1Char('|')));
    }
}
// Adds service type 1 with one deleted service, then one live service for each space-separated
// name. An empty list leaves only the deleted service.
void ServicesOfType(StoreRulesHotel& t, const char* liveServices) {
    t.Sql("INSERT INTO ServiceType (ID, Name) VALUES (1, 'Food');"
          "INSERT INTO Service (Name, ServiceTypeID, IsDelete) VALUES ('Old', 1, 1);");
    for (const QString& name : QString::fromLatin1(liveServices).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        t.Store().ExecQuery(QStringLiteral("Insert Into Service (Name, ServiceTypeID) Values (?, 1)"),
                            {name});
}

// Builds the usage that a refusal is expected to report, in the order reservations, rooms, rates,
// plan days, services.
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

// Setup prepares the hotel and What picks the record to delete. Refused says whether a TRuleError
// is expected, and Used holds the counts it must report.
struct TDeleteCase {
    const char* Label;
    std::function<void(StoreRulesHotel&)> Setup;
    TDeleted What;
    bool Refused;
    TRuleError::TUsage Used;
};

// GoogleTest calls this to name a failing parameter by its label instead of dumping its bytes.
void PrintTo(const TDeleteCase& c, std::ostream* os) {
    *os << c.Label;
}

class DeleteRulesTest : public StoreRulesHotel, public ::testing::WithParamInterface<TDeleteCase> {
public:
    // Each case opens its own file-backed hotel. The assertion stops the case if the hotel cannot
    // be opened.
    void SetUp() override { ASSERT_TRUE(OpenHotel(TTempHotel::TEngine::File)); }
};

TEST_P(DeleteRulesTest, NothingIsDeletedThatLiveRecordsStillUse) {
    const TDeleteCase& c = GetParam();
    c.Setup(*this);
    struct TTarget {
        TRuleError::TRecord Record;
        std::function<void(TFrameManager&)> Delete;
        const char* Live;
    };
    using R = TRuleError::TRecord;
    // The switch picks the delete call, the record kind and a query for the target's live row.
    // ServiceType1 falls out of the switch to the final return, so every path returns a target.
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
    // A delete either goes through and leaves no live row, or throws TRuleError. A thrown error
    // must name StillInUse, the target's record kind and the expected counts, and the row must
    // stay live.
    try {
        target.Delete(Store());
        EXPECT_FALSE(c.Refused) << "deleted";
        EXPECT_EQ(Count(QString::fromLatin1(target.Live)), 0);
    } catch (const TRuleError& e) {
        // Asserting stops an unexpected refusal here, with its text shown, before the counts are
        // compared.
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

// A booking that ends today, like one with a guest in the house, still counts, while ended and
// cancelled stays do not. Rooms, rates and services count only while they are live, and a rate
// counts only if its room type is live too.
INSTANTIATE_TEST_SUITE_P(
    Uses, DeleteRulesTest,
    ::testing::Values(
        TDeleteCase{"a room with a guest in the house",
                    [](StoreRulesHotel& t) { BookFromToday(t, -2, 2, StatusCheckIn); }, TDeleted::Room101,
                    true, Usage(1, 0, 0, 0, 0)},
        TDeleteCase{"a room with two guests to come",
                    [](StoreRulesHotel& t) {
                        // One booking starts in five days and one starts today. Both count, giving
                        // 2.
                        BookFromToday(t, 5, 7, StatusNew);
                        BookFromToday(t, 0, 1, StatusNew);
                    },
                    TDeleted::Room101, true, Usage(2, 0, 0, 0, 0)},
        TDeleteCase{"a room whose guest leaves today",
                    [](StoreRulesHotel& t) { BookFromToday(t, -3, 0, StatusCheckIn); }, TDeleted::Room101,
                    true, Usage(1, 0, 0, 0, 0)},
        TDeleteCase{"a room with only stays that ended",
                    [](StoreRulesHotel& t) { BookFromToday(t, -9, -1, StatusCheckIn); },
                    TDeleted::Room101,
                    false,
                    {}},
        TDeleteCase{"a room with only a cancelled booking",
                    [](StoreRulesHotel& t) { BookFromToday(t, 3, 5, StatusCancel); },
                    TDeleted::Room101,
                    false,
                    {}},
        TDeleteCase{"a room type with a room", [](StoreRulesHotel&) {}, TDeleted::RoomType2, true,
                    Usage(0, 1, 0, 0, 0)},
        TDeleteCase{"a room type with a rate and no room",
                    [](StoreRulesHotel& t) {
                        // With the rooms of type 2 deleted, only the live rate keeps the type in
                        // use.
                        t.Sql("UPDATE Room SET IsDelete = 1 WHERE RoomTypeID = 2;"
                              "INSERT INTO Rate (RoomTypeID, Name, RateTypeID) VALUES (2, 'Single', 1);");
                    },
                    TDeleted::RoomType2, true, Usage(0, 0, 1, 0, 0)},
        TDeleteCase{
            "a room type whose rooms and rates are deleted",
            [](StoreRulesHotel& t) {
                // The rooms and the rate are both deleted, so nothing live uses type 2 and the
                // delete goes through.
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
                    [](StoreRulesHotel& t) {
                        // The rate stays live, but its room type is deleted, so it does not count
                        // against rate type 1000.
                        RateOfType(t);
                        t.Sql("UPDATE RoomType SET IsDelete = 1 WHERE ID = 2;");
                    },
                    TDeleted::RateType1000,
                    false,
                    {}},
        TDeleteCase{"a rate type the plan gives from today on",
                    [](StoreRulesHotel& t) { PlanGivesType(t, 0, 3); }, TDeleted::RateType1000, true,
                    Usage(0, 0, 0, 3, 0)},
        TDeleteCase{"a rate type the plan gave until yesterday",
                    [](StoreRulesHotel& t) { PlanGivesType(t, -30, 30); },
                    TDeleted::RateType1000,
                    false,
                    {}},
        TDeleteCase{"a service type with services", [](StoreRulesHotel& t) { ServicesOfType(t, "Tea Cake"); },
                    TDeleted::ServiceType1, true, Usage(0, 0, 0, 0, 2)},
        TDeleteCase{"a service type whose services are deleted",
                    [](StoreRulesHotel& t) { ServicesOfType(t, ""); },
                    TDeleted::ServiceType1,
                    false,
                    {}}));

} // namespace
