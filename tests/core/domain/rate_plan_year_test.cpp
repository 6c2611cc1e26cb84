// The rate plan of a year as a list of days: reading a stored text of any
// length, assigning a rate type to the ticked weekdays of a range, and the
// text written back.

#include "core/domain/rate_plan_year.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

// D reads an ISO date text such as "2025-03-01"; every text passed in these tests is a real date.
QDate D(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Ticked starts from a TWeekdays with every column false and sets one entry for each listed
// column, indexed by the column's enum value; listing a column twice just sets it again.
TWeekdays Ticked(std::initializer_list<TWeekColumn> columns) {
    TWeekdays weekdays{};
    for (TWeekColumn column : columns)
        weekdays[size_t(column)] = true;
    return weekdays;
}

// Update fills all four fields of a TRatePlanUpdate from ISO texts; End may lie before Begin or in
// another year, which the assign cases use to check that nothing, or only part, is set.
TRatePlanUpdate Update(const char* begin, const char* end, int rateTypeID, const TWeekdays& weekdays) {
    TRatePlanUpdate update;
    update.Begin = D(begin);
    update.End = D(end);
    update.RateTypeID = rateTypeID;
    update.Weekdays = weekdays;
    return update;
}

// With all seven columns ticked, only the range and the year decide which days are assigned.
const TWeekdays Everyday =
    Ticked({ColSunday, ColMonday, ColTuesday, ColWednesday, ColThursday, ColFriday, ColSaturday});
const TWeekdays Weekends = Ticked({ColSaturday, ColSunday});

TEST(RatePlanYear, AStoredTextOfAnyLengthGivesOneEntryPerDay) {
    // Four hundred "1" entries joined by "|" is longer than any year, so it exercises the cut to
    // the year's length.
    const QString longText = QStringList(400, QStringLiteral("1")).join(QLatin1Char('|'));
    struct TCase {
        const char* Name;
        int Year;
        QString Text;
        // Days is the expected list length, 365 or 366 depending on the year.
        int Days;
        QList<int> First; // the first entries
        int Last;         // the entry of 31 December
    } cases[] = {
        {"no plan: every day without a type", 2025, QString(), 365, {0, 0}, 0},
        {"a leap year has 366 days", 2024, QString(), 366, {0}, 0},
        {"a short text is padded with 0", 2025, QStringLiteral("3|2"), 365, {3, 2, 0}, 0},
        {"a long text is cut to the year", 2025, longText, 365, {1, 1}, 1},
        {"an entry that is no number reads 0", 2025, QStringLiteral("1|x| 2|"), 365, {1, 0, 2, 0}, 0},
    };
    for (const TCase& c : cases) {
        // RatePlanDays is expected to give exactly one entry per day of Year whatever the text
        // holds: empty gives all 0, missing entries are 0, extra ones are dropped, and an entry
        // that is no number reads 0; in "1|x| 2|" the " 2" with a space still reads 2, and the
        // empty entry after the last "|" reads 0.
        const QList<int> days = RatePlanDays(c.Year, c.Text);
        ASSERT_EQ(days.size(), c.Days) << c.Name;
        // Only as many leading entries as First lists are compared, and last() checks 31 December,
        // so padding and cutting are both seen at the far end.
        EXPECT_EQ(days.mid(0, c.First.size()), c.First) << c.Name;
        EXPECT_EQ(days.last(), c.Last) << c.Name;
    }
    // IsCompleteRatePlanText is true only when the text already holds one entry per day; short,
    // long and empty texts are incomplete even though RatePlanDays reads them.
    EXPECT_FALSE(IsCompleteRatePlanText(2025, QStringLiteral("3|2")));
    EXPECT_FALSE(IsCompleteRatePlanText(2025, longText));
    EXPECT_FALSE(IsCompleteRatePlanText(2025, QString()));
}

TEST(RatePlanYear, TheTextWrittenBackHasOneEntryPerDayAndNoSeparatorAtTheEnd) {
    // 2024 is a leap year, so the list has 366 entries and index 365 is 31 December.
    QList<int> days = RatePlanDays(2024, QString());
    days[0] = 3;
    days[365] = 12;
    const QString text = RatePlanText(days);
    EXPECT_TRUE(text.startsWith(QStringLiteral("3|0|0|")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("|0|12")));
    // Entries are joined by "|" with no trailing separator, so splitting gives one part per day,
    // and reading the text back gives the same list.
    EXPECT_EQ(text.split(QLatin1Char('|')).size(), 366);
    EXPECT_TRUE(IsCompleteRatePlanText(2024, text));
    EXPECT_EQ(RatePlanDays(2024, text), days);
}

struct TAssignCase {
    const char* Name;
    int Year;
    TRatePlanUpdate Change;
    std::vector<const char*> Assigned; // exactly the days that get the type
};

void PrintTo(const TAssignCase& c, std::ostream* os) {
    *os << c.Name;
}

class AssignRateTypeTest : public ::testing::TestWithParam<TAssignCase> {};

TEST_P(AssignRateTypeTest, SetsExactlyTheTickedDaysOfTheRangeInTheYear) {
    const TAssignCase& c = GetParam();
    // Filling with 7 rather than 0 makes a day wrongly skipped or wrongly set show up, since 7
    // differs from every RateTypeID used in the cases.
    constexpr int Before = 7; // every day starts with another rate type
    QList<int> days = RatePlanDays(c.Year, QString());
    days.fill(Before);
    // AssignRateType is expected to return how many days it set, which must equal the number of
    // listed days.
    const int assigned = AssignRateType(days, c.Year, c.Change);
    EXPECT_EQ(assigned, int(c.Assigned.size()));
    QList<int> expected = RatePlanDays(c.Year, QString());
    expected.fill(Before);
    for (const char* day : c.Assigned)
        expected[int(QDate(c.Year, 1, 1).daysTo(D(day)))] = c.Change.RateTypeID;
    // Every day of the year is compared, so days outside the range or unticked must keep 7; a
    // failure names the ISO date of its index.
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i], expected[i]) << QDate(c.Year, 1, 1).addDays(i).toString(Qt::ISODate).toStdString();
}

// The December-to-January range appears once per year, and each year's list takes only its own
// days; a reversed range, a range wholly in another year, or no ticked weekday changes nothing and
// returns 0.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AssignRateTypeTest,
    ::testing::Values(
        // March 2025 begins on a Saturday.
        TAssignCase{"weekends of a month",
                    2025,
                    Update("2025-03-01", "2025-03-31", 3, Weekends),
                    {"2025-03-01", "2025-03-02", "2025-03-08", "2025-03-09", "2025-03-15", "2025-03-16",
                     "2025-03-22", "2025-03-23", "2025-03-29", "2025-03-30"}},
        TAssignCase{"only Wednesdays, both ends included",
                    2025,
                    Update("2025-01-01", "2025-01-15", 2, Ticked({ColWednesday})),
                    {"2025-01-01", "2025-01-08", "2025-01-15"}},
        TAssignCase{"1 December to 31 January: the December part in its year",
                    2025,
                    Update("2025-12-01", "2026-01-31", 3, Weekends),
                    {"2025-12-06", "2025-12-07", "2025-12-13", "2025-12-14", "2025-12-20", "2025-12-21",
                     "2025-12-27", "2025-12-28"}},
        TAssignCase{"1 December to 31 January: the January part in the next",
                    2026,
                    Update("2025-12-01", "2026-01-31", 3, Weekends),
                    {"2026-01-03", "2026-01-04", "2026-01-10", "2026-01-11", "2026-01-17", "2026-01-18",
                     "2026-01-24", "2026-01-25", "2026-01-31"}},
        TAssignCase{"a leap year: 29 February is a day of its own",
                    2024,
                    Update("2024-02-28", "2024-03-01", 4, Everyday),
                    {"2024-02-28", "2024-02-29", "2024-03-01"}},
        TAssignCase{"31 December of a leap year, its 366th day",
                    2024,
                    Update("2024-12-31", "2025-01-01", 4, Everyday),
                    {"2024-12-31"}},
        TAssignCase{"end before begin: nothing", 2025, Update("2025-03-31", "2025-03-01", 3, Everyday), {}},
        TAssignCase{
            "a range in another year: nothing", 2025, Update("2026-03-01", "2026-03-31", 3, Everyday), {}},
        TAssignCase{
            "no weekday ticked: nothing", 2025, Update("2025-03-01", "2025-03-31", 3, TWeekdays{}), {}}));

TEST(RatePlanYear, YearsOfARangeAndWhetherItHoldsATickedDay) {
    // YearsOfRange lists each calendar year from Begin's to End's inclusive: one year for a single
    // day, and none when End is before Begin.
    EXPECT_EQ(YearsOfRange(D("2025-12-01"), D("2026-01-31")), (QList<int>{2025, 2026}));
    EXPECT_EQ(YearsOfRange(D("2025-03-01"), D("2025-03-01")), (QList<int>{2025}));
    EXPECT_EQ(YearsOfRange(D("2024-06-01"), D("2027-01-01")), (QList<int>{2024, 2025, 2026, 2027}));
    EXPECT_TRUE(YearsOfRange(D("2026-01-31"), D("2025-12-01")).isEmpty());

    // 6 and 7 January 2025 are a Monday and a Tuesday.
    EXPECT_FALSE(RangeHasTickedDay(Update("2025-01-06", "2025-01-07", 1, Ticked({ColSunday}))));
    // 6 to 12 January 2025 includes Sunday the 12th, so a Sunday tick finds a day; the five-year
    // range holds every weekday.
    EXPECT_TRUE(RangeHasTickedDay(Update("2025-01-06", "2025-01-12", 1, Ticked({ColSunday}))));
    EXPECT_TRUE(RangeHasTickedDay(Update("2025-01-06", "2030-01-07", 1, Ticked({ColSaturday}))));
    EXPECT_FALSE(RangeHasTickedDay(Update("2025-01-06", "2025-12-31", 1, TWeekdays{})));
    EXPECT_FALSE(RangeHasTickedDay(Update("2025-01-12", "2025-01-06", 1, Everyday)));

    // WeekColumnOf maps a date to its weekday column: 1 January 2025 is a Wednesday, the 4th a
    // Saturday and the 5th a Sunday.
    EXPECT_EQ(WeekColumnOf(D("2025-01-01")), ColWednesday);
    EXPECT_EQ(WeekColumnOf(D("2025-01-05")), ColSunday);
    EXPECT_EQ(WeekColumnOf(D("2025-01-04")), ColSaturday);
}

} // namespace
