// The yearly rate plan and plan pricing: nights walked through the plans of
// the years a stay spans, each priced by the room type's active rate of the
// night's rate type; and the night arithmetic itself.

#include "core/domain/pricing.h"
#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "support/temp_hotel.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A date at midnight with no time of day, so a check-in made with it counts its own date as a
// night and a check-out does not.
TDateTime Day(int y, int m, int d) {
    return TDateTime::FromDate(QDate(y, m, d));
}

// A plan text for a whole year with one rate type every day, and a second
// on the days the callback picks.
QString PlanText(int year, int rateType, const std::function<int(QDate)>& other = {}) {
    // Writes one entry per day until the year changes, so a leap year gets 366 entries. A callback
    // result of 0 falls back to rateType, and a nonzero result replaces it. The callback is called
    // twice on those days, so it must give the same answer each time.
    QStringList entries;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        entries << QString::number(other && other(d) ? other(d) : rateType);
    // Entries are joined with '|', the separator the stored plan texts use.
    return entries.join(QLatin1Char('|'));
}

// Every test on the file and on the server.
class RatePlanTest : public ::testing::TestWithParam<TTempHotel::TEngine> {
protected:
    // Each engine gets its own temporary hotel, and the test skips when that engine cannot be
    // reached. Rooms 101 and 102 share room type 1, and room 201 is type 2. Rate type 3 has only a
    // Status 0 row and an IsDelete 1 row, so nights planned on type 3 find no active rate.
    void SetUp() override {
        Hotel = std::make_unique<TTempHotel>(GetParam());
        if (!Hotel->Available())
            GTEST_SKIP() << Hotel->Unavailable().toStdString();
        // Two room types; type 1 has a standard rate (type 1) and a weekend
        // rate (type 2), plus an inactive and a deleted rate that must not count.
        Hotel->Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (ID, Name) VALUES (1, 'Double'), (2, 'Suite');"
            "INSERT INTO Room (ID, Name, RoomTypeID) VALUES (1, '101', 1), (2, '102', 1), (3, '201', 2);"
            "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, SingleFirst, SingleExtension, MultiFirst, "
            "MultiExtension,"
            "  ChildFirst, ChildExtension, InfantFirst, InfantExtension, Status, IsDelete) VALUES"
            " (1, 'Standard', 1, 100, 90, 80, 70, 30, 25, 10, 5, 1, 0),"
            " (1, 'Weekend', 2, 120, 110, 95, 85, 35, 30, 12, 6, 1, 0),"
            " (1, 'Old', 3, 999, 999, 999, 999, 999, 999, 999, 999, 0, 0),"
            " (1, 'Gone', 3, 888, 888, 888, 888, 888, 888, 888, 888, 1, 1),"
            " (2, 'Suite', 1, 300, 280, 250, 240, 60, 50, 20, 10, 1, 0);"));
    }
    TFrameManager& Store() { return Hotel->Store(); }

    // The pricing exactly as the statements read it: one rate query per night.
    TRateSelect ReferencePrice(int roomID, TDateTime in, TDateTime out, int a, int c, int i) {
        // Built with the same option ID as the store's plan option, so that its amounts and total
        // can be compared field for field.
        TRateSelect option(PlanOptionID);
        // One entry per night that the plans cover. Index 0 is the first planned night, which
        // takes the first-night prices.
        const QStringList entries = Store().PlanEntriesForStay(in, out);
        for (int n = 0; n < entries.size(); ++n) {
            // The query links the room to its room type's active, undeleted rate for the night's
            // rate type, one query per night.
            Store().OpenQuery(
                Format(QStringLiteral(
                           "Select Rate.* From Rate, Room Where Rate.IsDelete = 0 And Rate.Status = 1 And "
                           "Rate.RoomTypeID = Room.RoomTypeID And Room.ID = %d And Rate.RateTypeID = %d "),
                       {roomID, TextToInt(entries[n])}));
            TSqlDataset& q = Store().MainQuery();
            TRatePrices p;
            p.SingleFirst = q.FieldByName(QStringLiteral("SingleFirst")).AsFloat();
            p.SingleExtension = q.FieldByName(QStringLiteral("SingleExtension")).AsFloat();
            p.MultiFirst = q.FieldByName(QStringLiteral("MultiFirst")).AsFloat();
            p.MultiExtension = q.FieldByName(QStringLiteral("MultiExtension")).AsFloat();
            p.ChildFirst = q.FieldByName(QStringLiteral("ChildFirst")).AsFloat();
            p.ChildExtension = q.FieldByName(QStringLiteral("ChildExtension")).AsFloat();
            p.InfantFirst = q.FieldByName(QStringLiteral("InfantFirst")).AsFloat();
            p.InfantExtension = q.FieldByName(QStringLiteral("InfantExtension")).AsFloat();
            // The first planned night uses the First prices, and every later night uses the
            // Extension prices.
            const double amount = NightAmount(p, n == 0, a, c, i);
            option.DailyAmounts << NightAmountText(amount);
            option.Total += amount;
        }
        return option;
    }

    // The file-only tests use a trigger in SQLite syntax (RAISE(ABORT)), so they skip on the
    // server engine.
    bool OnServer() const { return GetParam() == TTempHotel::TEngine::Server; }
    std::unique_ptr<TTempHotel> Hotel;
};

// Runs every TEST_P once per engine in BothEngines, with names taken from EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, RatePlanTest, ::testing::ValuesIn(BothEngines), EngineName);

// A year without a row loads as an empty text. The second save replaces the first rather than
// adding a row. Year 0 loads the current year's plan.
TEST_P(RatePlanTest, SavingAYearReplacesItsRowAndLoadingReadsItBack) {
    EXPECT_EQ(Store().LoadRatePlanYear(2012), QString());
    Store().SaveRatePlanYear(2012, QStringLiteral("1|1|2"));
    Store().SaveRatePlanYear(2012, QStringLiteral("2|2|1"));
    EXPECT_EQ(Store().LoadRatePlanYear(2012), QStringLiteral("2|2|1"));
    Store().SaveRatePlanYear(QDate::currentDate().year(), QStringLiteral("1"));
    EXPECT_EQ(Store().LoadRatePlanYear(0), QStringLiteral("1"));
}

TEST_P(RatePlanTest, AFailedSaveKeepsTheYearsPlan) {
    if (OnServer())
        GTEST_SKIP() << "the failure is made with a trigger written for the file";
    // The trigger added below fails only the insert, so this row must survive the delete that the
    // next save runs first.
    Store().SaveRatePlanYear(2012, QStringLiteral("1|1|2"));
    // Make the insert fail after the delete has run.
    Hotel->Connection().ExecuteNative(QStringLiteral("CREATE TRIGGER RefuseInsert BEFORE INSERT ON RatePlan "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    // The test expects the failed insert to take the delete back with it, so the old text is still
    // there.
    EXPECT_THROW(Store().SaveRatePlanYear(2012, QStringLiteral("2|2|2")), TSqlError);
    EXPECT_EQ(Store().LoadRatePlanYear(2012), QStringLiteral("1|1|2"));
}

// The stay from 30 December 2030 to 2 January 2032 has nights in 2030, all of 2031, and 1 January
// 2032. The check-out day is not a night, so 2032 still counts while 2030 already has a plan.
TEST_P(RatePlanTest, YearsWithoutAPlanAreNamedAndAFirstPlanIsMadeOnlyWhereNoneIs) {
    Store().SaveRatePlanYear(2030, PlanText(2030, 1));
    EXPECT_EQ(Store().YearsWithoutRatePlan(Day(2030, 12, 30), Day(2032, 1, 2)), (QList<int>{2031, 2032}));
    EXPECT_TRUE(Store().YearsWithoutRatePlan(Day(2030, 3, 1), Day(2030, 3, 4)).isEmpty());
    EXPECT_TRUE(Store().YearsWithoutRatePlan(Day(2030, 3, 4), Day(2030, 3, 4)).isEmpty()) << "no night";

    // The standard rate type is taken as the first listed rate type.
    const int standard = Store().RateTypes().Item(0)->ID;
    EXPECT_TRUE(Store().CreateRatePlanYear(2031, standard));
    // 2031 is not a leap year, so the new plan is 365 entries of that type.
    EXPECT_EQ(Store().LoadRatePlanDays(2031), QList<int>(365, standard));
    // A year with a plan keeps it.
    EXPECT_FALSE(Store().CreateRatePlanYear(2030, standard));
    EXPECT_EQ(Store().LoadRatePlanYear(2030), PlanText(2030, 1));
    // Outside the plan's years, or with a rate type that is not listed, nothing is written.
    EXPECT_THROW(Store().CreateRatePlanYear(2100, standard), THotelError);
    EXPECT_THROW(Store().CreateRatePlanYear(2032, 999999), THotelError);
    EXPECT_TRUE(Store().LoadRatePlanYear(2032).isEmpty());
    EXPECT_EQ(Store().YearsWithoutRatePlan(Day(2030, 12, 30), Day(2032, 1, 2)), QList<int>{2032});
}

// Room 1 with one adult costs SingleFirst 100 and then SingleExtension 90 twice, which is 280. Two
// adults and a child cost 2 × 80 + 30 = 190. With an infant instead, the first night is 2 × 80 +
// 10 = 170 and the next 2 × 70 + 5 = 145. Room 3 uses the Suite's 300 and 280.
TEST_P(RatePlanTest, NightsArePricedFirstThenExtension) {
    Store().SaveRatePlanYear(2012, PlanText(2012, 1));
    struct TCase {
        const char* Name;
        int Room, Adults, Children, Infants;
        TDateTime In, Out;
        QStringList Amounts;
        double Total;
    } cases[] = {
        {"one adult, three nights",
         1,
         1,
         0,
         0,
         Day(2012, 3, 5),
         Day(2012, 3, 8),
         {"100.00", "90.00", "90.00"},
         280},
        {"two adults and a child, one night", 1, 2, 1, 0, Day(2012, 3, 5), Day(2012, 3, 6), {"190.00"}, 190},
        {"an infant too", 1, 2, 0, 1, Day(2012, 3, 5), Day(2012, 3, 7), {"170.00", "145.00"}, 315},
        {"other room type", 3, 1, 0, 0, Day(2012, 3, 5), Day(2012, 3, 7), {"300.00", "280.00"}, 580},
    };
    // The expected amount texts use a dot with two decimals, so the default locale is fixed to US
    // English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& c : cases) {
        TRateSelectList list;
        Store().PricePlanOption(list, c.Room, c.In, c.Out, c.Adults, c.Children, c.Infants);
        // A stay the plan prices gives exactly one option.
        ASSERT_EQ(list.Count(), 1) << c.Name;
        EXPECT_EQ(list.Item(0)->Name, QStringLiteral("Quillon RatePlan"));
        EXPECT_EQ(list.Item(0)->ID, 1);
        EXPECT_EQ(list.Item(0)->DailyAmounts, c.Amounts) << c.Name;
        EXPECT_DOUBLE_EQ(list.Item(0)->Total, c.Total) << c.Name;
        // The totals-only call must give the same total as the option.
        EXPECT_DOUBLE_EQ(Store().PlanPriceForRoom(c.Room, c.In, c.Out, c.Adults, c.Children, c.Infants),
                         c.Total);
    }
}

TEST_P(RatePlanTest, StaysOverTheYearEndAndGapsInThePlan) {
    Store().SaveRatePlanYear(2012, PlanText(2012, 1));
    // No plan for 2013 yet: only the December nights are priced.
    TRateSelectList list;
    // 2013 has no plan yet, so only the nights of 30 and 31 December get amounts.
    Store().PricePlanOption(list, 1, Day(2012, 12, 30), Day(2013, 1, 2), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->DailyAmounts.size(), 2);
    Store().SaveRatePlanYear(2013, PlanText(2013, 1));
    Store().PricePlanOption(list, 1, Day(2012, 12, 30), Day(2013, 1, 2), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    // Once 2013 is stored, 1 January is priced as an extension night (90), because the first-night
    // price already went to 30 December.
    EXPECT_EQ(list.Item(0)->DailyAmounts, (QStringList{"100.00", "90.00", "90.00"}));

    // A short plan text prices only the days it covers.
    Store().SaveRatePlanYear(2014, QStringLiteral("1|1|1"));
    // The text covers 1 to 3 January, and the stay's nights are the 2nd to the 5th, so only the
    // 2nd and 3rd are priced.
    Store().PricePlanOption(list, 1, Day(2014, 1, 2), Day(2014, 1, 6), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    // The same list is reused, and each call is expected to leave just the new option in it.
    EXPECT_EQ(list.Item(0)->DailyAmounts.size(), 2);

    // No night in a stored plan, or no night at all: no option, price 0.
    Store().PricePlanOption(list, 1, Day(2015, 5, 1), Day(2015, 5, 3), 1, 0, 0);
    // 2015 has no stored plan, so no night is planned and the list is left empty.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Store().PlanPriceForRoom(1, Day(2012, 3, 5), Day(2012, 3, 5), 1, 0, 0), 0.0);
}

TEST_P(RatePlanTest, NightsWithoutAnActiveRateCostNothingButStillCount) {
    // Day 65 (5 March 2012) has rate type 3, which has only inactive or deleted rates; day 66 has "0".
    Store().SaveRatePlanYear(2012, PlanText(2012, 1, [](QDate d) {
                                       // Returning -1 makes PlanText write "-1", since a nonzero
                                       // result replaces the default. The replace below then
                                       // stores "0" for 6 March, an entry that PlanText itself
                                       // cannot write, because a callback result of 0 means the
                                       // default type.
                                       return d == QDate(2012, 3, 5) ? 3 : (d == QDate(2012, 3, 6) ? -1 : 0);
                                   }).replace(QStringLiteral("-1"), QStringLiteral("0")));
    TRateSelectList list;
    Store().PricePlanOption(list, 1, Day(2012, 3, 5), Day(2012, 3, 8), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->DailyAmounts,
              (QStringList{"0.00", "0.00", "90.00"})); // the third night is an extension
}

// The nights are 29 December to 1 January. The 29th takes the first-night price of 100 and the
// 30th the extension price of 90. The 31st has no active rate and 1 January has no plan, so the
// total is 190.
TEST_P(RatePlanTest, EveryNightOfTheStayTellsWhetherAPlanPricesIt) {
    // No plan for 2013; on 31 December 2012 the plan names rate type 3 (no active rate).
    Store().SaveRatePlanYear(2012,
                             PlanText(2012, 1, [](QDate d) { return d == QDate(2012, 12, 31) ? 3 : 0; }));
    TRateSelectList list;
    Store().PricePlanOption(list, 1, Day(2012, 12, 29), Day(2013, 1, 2), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    const TRateSelect& option = *list.Item(0);
    struct TNight {
        QDate Date;
        TPlanNight::TState State;
        double Amount;
    } expected[] = {{QDate(2012, 12, 29), TPlanNight::Priced, 100},
                    {QDate(2012, 12, 30), TPlanNight::Priced, 90},
                    {QDate(2012, 12, 31), TPlanNight::NoRate, 0},
                    {QDate(2013, 1, 1), TPlanNight::NoPlan, 0}};
    ASSERT_EQ(option.Nights.size(), 4);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(option.Nights[n].Date, expected[n].Date) << n;
        EXPECT_EQ(option.Nights[n].State, expected[n].State) << n;
        EXPECT_DOUBLE_EQ(option.Nights[n].Amount, expected[n].Amount) << n;
    }
    // Only the three planned nights get daily amounts. The unplanned night appears only in Nights.
    EXPECT_EQ(option.DailyAmounts.size(), 3); // the planned nights, as before
    EXPECT_DOUBLE_EQ(option.Total, 190);

    // The grid shows each night by its date: an unplanned night says so.
    TRateSelectDataSource source(list, 4);
    EXPECT_EQ(source.data(source.index(0, TRateSelectDataSource::FirstNight + 2)).toDouble(), 0.0);
    EXPECT_EQ(source.data(source.index(0, TRateSelectDataSource::FirstNight + 3)).toString(), NoPlanText);

    // A stay whose first night no plan covers: the first planned night takes
    // the first-night price, and the stored breakdown keeps the real dates.
    Store().SaveRatePlanYear(2013, QString());
    Store().SaveRatePlanYear(2014, PlanText(2014, 1));
    Store().PricePlanOption(list, 1, Day(2013, 12, 31), Day(2014, 1, 3), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->DailyAmounts, (QStringList{"100.00", "90.00"}));
    // Each planned night is written as its date, '|' and its amount, with '#' between nights. The
    // unplanned 31 December is not written.
    EXPECT_EQ(list.Item(0)->DailyRateText(), QStringLiteral("2014-01-01|100.00#2014-01-02|90.00"));
}

TEST_P(RatePlanTest, PricesOfManyRoomsAreEachRoomsOwnPrice) {
    Store().SaveRatePlanYear(2012, PlanText(2012, 1));
    // Room 99 does not exist; it is checked only against the per-room price for the same room.
    const QHash<int, double> prices =
        Store().PlanPricesOfRooms({1, 2, 3, 99}, Day(2012, 3, 5), Day(2012, 3, 8), 2, 1, 0);
    for (int roomID : {1, 2, 3, 99})
        EXPECT_DOUBLE_EQ(prices.value(roomID, -1),
                         Store().PlanPriceForRoom(roomID, Day(2012, 3, 5), Day(2012, 3, 8), 2, 1, 0))
            << roomID;
    // A room listed twice is priced twice.
    EXPECT_DOUBLE_EQ(Store().PlanPriceForRooms(QList<int>{1, 1}, Day(2012, 3, 5), Day(2012, 3, 8), 2, 1, 0),
                     2 * prices.value(1));
    // A stay with no planned night gives an empty hash.
    EXPECT_TRUE(Store().PlanPricesOfRooms({1}, Day(2015, 3, 5), Day(2015, 3, 8), 2, 1, 0).isEmpty());
}

TEST_P(RatePlanTest, ACheckInWithATimeOfDayLeavesItsDateOutAndACheckOutWithOneKeepsItsDate) {
    Store().SaveRatePlanYear(2012, PlanText(2012, 1));
    Store().SaveRatePlanYear(2013, PlanText(2013, 1));
    struct TCase {
        TDateTime In;
        TDateTime Out;
        QStringList Nights;
    };
    // A check-in at 14:00 leaves out its date, so the nights are 6 and 7 March. A check-in at
    // 14:00 on 31 December leaves only 1 January. A check-out at 11:00 keeps its date, so 1
    // January is a third night.
    const TCase cases[] = {
        {TDateTime::FromDateTime(QDate(2012, 3, 5), QTime(14, 0)),
         Day(2012, 3, 8),
         {"2012-03-06", "2012-03-07"}},
        {TDateTime::FromDateTime(QDate(2012, 12, 31), QTime(14, 0)), Day(2013, 1, 2), {"2013-01-01"}},
        {Day(2012, 12, 30),
         TDateTime::FromDateTime(QDate(2013, 1, 1), QTime(11, 0)),
         {"2012-12-30", "2012-12-31", "2013-01-01"}},
    };
    for (const TCase& c : cases) {
        TRateSelectList list;
        Store().PricePlanOption(list, 1, c.In, c.Out, 1, 0, 0);
        ASSERT_EQ(list.Count(), 1);
        QStringList nights;
        for (const TPlanNight& night : list.Item(0)->Nights)
            nights << night.Date.toString(Qt::ISODate);
        EXPECT_EQ(nights, c.Nights);
    }
}

TEST_P(RatePlanTest, GivesTheSamePricesAsOneQueryPerNight) {
    // Weekends on rate type 2, a day without a type, over two years.
    auto weekend = [](QDate d) { return d.dayOfWeek() >= 6 ? 2 : (d.day() == 13 ? 3 : 0); };
    Store().SaveRatePlanYear(2012, PlanText(2012, 1, weekend));
    Store().SaveRatePlanYear(2013, PlanText(2013, 1, weekend));
    QList<int> rooms{1, 2, 3, 99};
    double batchReference = 0;
    for (int room : rooms) {
        // There are 14 start days from 1 December 2012 to 9 January 2013, with stays of 1 to 14
        // nights, so many stays cross into 2013.
        for (int start = 0; start < 40; start += 3) {
            const TDateTime in = Day(2012, 12, 1).AddDays(start);
            for (int nights : {1, 2, 5, 14}) {
                const TDateTime out = in.AddDays(nights);
                for (int adults : {1, 2}) {
                    const TRateSelect expected = ReferencePrice(room, in, out, adults, 1, 1);
                    TRateSelectList list;
                    Store().PricePlanOption(list, room, in, out, adults, 1, 1);
                    ASSERT_EQ(list.Count(), 1);
                    EXPECT_EQ(list.Item(0)->DailyAmounts, expected.DailyAmounts);
                    EXPECT_DOUBLE_EQ(list.Item(0)->Total, expected.Total);
                    // The room list's totals-only path agrees night for night.
                    EXPECT_DOUBLE_EQ(Store().PlanPricesOfRooms({room}, in, out, adults, 1, 1).value(room, -1),
                                     expected.Total);
                }
            }
        }
        // The reference for the batch is the sum of each room's own total over the same stay
        // across the year end.
        batchReference += ReferencePrice(room, Day(2012, 12, 28), Day(2013, 1, 4), 2, 0, 0).Total;
    }
    EXPECT_DOUBLE_EQ(Store().PlanPriceForRooms(rooms, Day(2012, 12, 28), Day(2013, 1, 4), 2, 0, 0),
                     batchReference);
}

// --- updating a range of the plan

TRatePlanUpdate RangeUpdate(QDate begin, QDate end, int rateTypeID,
                            std::initializer_list<TWeekColumn> weekdays) {
    // Only the weekday columns that are passed in are set to true.
    TRatePlanUpdate update;
    update.Begin = begin;
    update.End = end;
    update.RateTypeID = rateTypeID;
    for (TWeekColumn column : weekdays)
        update.Weekdays[size_t(column)] = true;
    return update;
}

QStringList StoredEntries(TFrameManager& store, int year) {
    // An empty stored text splits into a single empty entry.
    return store.LoadRatePlanYear(year).split(QLatin1Char('|'));
}

TEST_P(RatePlanTest, AnUpdateStoresEveryYearOfItsRangeWholeAndTheNextBookingIsPricedByIt) {
    // 2025 has no plan yet; 2026 has a short text the update must complete.
    Store().SaveRatePlanYear(2026, QStringLiteral("1|1|1"));
    const auto all = {ColSunday, ColMonday, ColTuesday, ColWednesday, ColThursday, ColFriday, ColSaturday};
    // Each update returns the years it wrote. 2025 has no plan and 2026 has a short text, and both
    // are written back as whole years.
    EXPECT_EQ(Store().UpdateRatePlan(RangeUpdate(QDate(2025, 12, 1), QDate(2026, 1, 31), 1, all)),
              (QList<int>{2025, 2026}));
    EXPECT_EQ(Store().UpdateRatePlan(
                  RangeUpdate(QDate(2025, 12, 1), QDate(2026, 1, 31), 2, {ColSaturday, ColSunday})),
              (QList<int>{2025, 2026}));

    const QStringList year2025 = StoredEntries(Store(), 2025);
    ASSERT_EQ(year2025.size(), 365);
    // The 334 days from January to November, which is 365 minus 31, are padded with "0", meaning
    // no type.
    EXPECT_EQ(year2025.count(QStringLiteral("0")), 334); // January to November: no type
    EXPECT_EQ(year2025[QDate(2025, 1, 1).daysTo(QDate(2025, 12, 5))], QStringLiteral("1")); // a Friday
    EXPECT_EQ(year2025[QDate(2025, 1, 1).daysTo(QDate(2025, 12, 6))], QStringLiteral("2")); // a Saturday
    const QStringList year2026 = StoredEntries(Store(), 2026);
    ASSERT_EQ(year2026.size(), 365);
    // 2026 begins on a Thursday, so 1 and 2 January are type 1, the 3rd and 4th fall on the
    // weekend and are type 2, and the 5th is a Monday.
    EXPECT_EQ(year2026.mid(0, 5), (QStringList{"1", "1", "2", "2", "1"})); // 3 and 4 January: a weekend
    EXPECT_EQ(year2026[31], QStringLiteral("0"));                          // 1 February: left alone

    // A stay from Friday 5 to Monday 8 December: a standard night, then two weekend nights.
    TRateSelectList list;
    Store().PricePlanOption(list, 1, Day(2025, 12, 5), Day(2025, 12, 8), 1, 0, 0);
    ASSERT_EQ(list.Count(), 1);
    // Friday is the first night at the Standard SingleFirst of 100. Saturday and Sunday are
    // extension nights, so they take the Weekend SingleExtension of 110, not its SingleFirst of
    // 120.
    EXPECT_EQ(list.Item(0)->DailyAmounts, (QStringList{"100.00", "110.00", "110.00"}));
}

TEST_P(RatePlanTest, AnUpdateFailingInItsLastYearChangesNoYear) {
    if (OnServer())
        GTEST_SKIP() << "the failure is made with a trigger written for the file";
    Store().SaveRatePlanYear(2025, PlanText(2025, 1));
    // Only the 2026 insert fails. The test expects the 2025 write from the same update to be
    // undone too.
    Hotel->Connection().ExecuteNative(
        QStringLiteral("CREATE TRIGGER RefuseLastYear BEFORE INSERT ON RatePlan WHEN NEW.\"Year\" = 2026 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(
        Store().UpdateRatePlan(RangeUpdate(QDate(2025, 12, 1), QDate(2026, 1, 31), 2, {ColSaturday})),
        TSqlError);
    EXPECT_EQ(Store().LoadRatePlanYear(2025), PlanText(2025, 1));
    EXPECT_EQ(Store().LoadRatePlanYear(2026), QString());
}

TEST_P(RatePlanTest, AnUpdateEndingBeforeItBeginsWritesNothing) {
    Store().SaveRatePlanYear(2025, QStringLiteral("1|1"));
    // A Begin after End gives an empty list of written years and stores nothing.
    EXPECT_TRUE(Store()
                    .UpdateRatePlan(RangeUpdate(QDate(2025, 3, 31), QDate(2025, 3, 1), 2, {ColSaturday}))
                    .isEmpty());
    EXPECT_EQ(Store().LoadRatePlanYear(2025), QStringLiteral("1|1"));
    // The stored two-entry text is read back padded to a full year of 365 days.
    EXPECT_EQ(Store().LoadRatePlanDays(2025).size(), 365); // still read padded
}

TEST(Pricing, NightArithmeticAndTotals) {
    TRatePrices p{100, 90, 80, 70, 30, 25, 10, 5};
    // One adult takes the Single prices. More adults take the Multi prices per adult, children
    // take the Child prices per child, and infants take the Infant prices per infant.
    EXPECT_DOUBLE_EQ(NightAmount(p, true, 1, 0, 0) + 2 * NightAmount(p, false, 1, 0, 0), 100 + 2 * 90);
    EXPECT_DOUBLE_EQ(NightAmount(p, true, 2, 1, 0), 2 * 80 + 30);
    EXPECT_DOUBLE_EQ(NightAmount(p, false, 3, 2, 1), 3 * 70 + 2 * 25 + 5);
    EXPECT_DOUBLE_EQ(NightAmount(p, true, 0, 1, 0), 30); // no adult takes no adult price

    // Negative or non-numeric tax text counts as 0.
    EXPECT_DOUBLE_EQ(TaxFromText(QStringLiteral("-5")), 0);
    EXPECT_DOUBLE_EQ(TaxFromText(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(TaxFromText(QStringLiteral("12.5")), 12.5);
    const double total = ReservationTotal(200, 25, 0, -5); // a negative discount raises the total
    // 200 + 25 + 0, minus the discount of -5, gives 230.
    EXPECT_DOUBLE_EQ(total, 230);
    // The balance is the total minus the amount paid, so paying 300 on 230 leaves -70.
    EXPECT_DOUBLE_EQ(ReservationBalance(total, 300), -70);
    EXPECT_EQ(NightCount(Day(2012, 3, 5), Day(2012, 3, 8)), 3);
    // A check-out late on 7 March counts as three nights, the same as a check-out on 8 March.
    EXPECT_EQ(NightCount(Day(2012, 3, 5), TDateTime::FromDateTime(QDate(2012, 3, 7), QTime(23, 0))), 3);
}

TEST(Pricing, DailyRateTextRoundTrips) {
    // Amounts go to consecutive dates from the start date. 2024 is a leap year, so 29 February
    // comes between 28 February and 1 March, and 95.555 is written as 95.56.
    const QString text = BuildDailyRate(Day(2024, 2, 28), {120, 95.555, 0});
    EXPECT_EQ(text, QStringLiteral("2024-02-28|120.00#2024-02-29|95.56#2024-03-01|0.00"));
    const auto entries = ParseDailyRate(text);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1].Date, QStringLiteral("2024-02-29"));
    EXPECT_DOUBLE_EQ(entries[1].Amount, 95.56);
    EXPECT_TRUE(ParseDailyRate(QString()).isEmpty());
    // A comma is also accepted as the decimal separator when parsing.
    EXPECT_DOUBLE_EQ(ParseDailyRate(QStringLiteral("2024-05-01|120,50"))[0].Amount, 120.5);
}

} // namespace
