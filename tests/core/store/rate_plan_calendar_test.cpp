// The rate plan calendar: a year laid out in weeks from Sunday to Saturday,
// each day with its rate type's name, and an update or a renamed rate type
// shown in place.

#include "core/store/lookup_records.h"
#include "core/store/rate_plan_calendar.h"

#include <gtest/gtest.h>

namespace {

// Separator that the expected cell texts put between a day's ISO date and its rate type's name. A
// cell outside the year holds only this separator, and a day whose type is not listed ends with
// it.
const QString Breaks = QStringLiteral("\r\r");

// Reads the text of one cell by row and weekday column. Neither index is checked here, so both
// must lie inside the built weeks.
QString Text(const TRatePlanRecordList& weeks, int row, TWeekColumn column) {
    return weeks.Item(row)->Cells[size_t(column)].Text();
}

class RatePlanCalendarTest : public ::testing::Test {
protected:
    // Every test starts with rate types 1 and 2, so ID 2 resolves to "Weekend" and any other ID
    // has no name to show.
    RatePlanCalendarTest() {
        AddType(1, QStringLiteral("Standard"));
        AddType(2, QStringLiteral("Weekend"));
    }
    void AddType(int id, const QString& name) {
        auto type = std::make_unique<TLookup>(id);
        type->Name = name;
        RateTypes.Add(std::move(type));
    }
    TLookupList RateTypes;
    TRatePlanRecordList Weeks;
};

// Rows follow from the empty cells: 2025 has 3 empty cells, then 365 days, then 3 empty cells,
// which is 371 cells or 53 rows. The leap year 2028 has 6 + 366 + 6 = 378 cells, or 54 rows.
TEST_F(RatePlanCalendarTest, WeeksRunFromSundayToSaturdayWithEmptyCellsOutsideTheYear) {
    struct TCase {
        const char* Name;
        int Year;
        int Rows;
        int EmptyAtStart; // cells before 1 January in the first row
        int EmptyAtEnd;   // cells after 31 December in the last row
    } cases[] = {
        {"1 January on a Wednesday", 2025, 53, 3, 3},
        {"a year from Sunday to Sunday", 2023, 53, 0, 6},
        {"a year ending on a Saturday: no empty row after it", 2022, 53, 6, 0},
        {"a leap year from Saturday to Sunday", 2028, 54, 6, 6},
    };
    // Every case rebuilds the same Weeks, so the row count check expects BuildRatePlanCalendar to
    // replace the earlier case's rows rather than add to them.
    for (const TCase& c : cases) {
        BuildRatePlanCalendar(Weeks, c.Year, RatePlanDays(c.Year, QString()), RateTypes);
        ASSERT_EQ(Weeks.Count(), c.Rows) << c.Name;
        const auto& first = Weeks.Item(0)->Cells;
        const auto& last = Weeks.Item(Weeks.Count() - 1)->Cells;
        for (int column = 0; column < DaysPerWeek; ++column) {
            // A cell outside the year carries an invalid QDate, which is how the leading and
            // trailing empty cells are told apart from real days.
            EXPECT_EQ(first[size_t(column)].Day.isValid(), column >= c.EmptyAtStart)
                << c.Name << " " << column;
            EXPECT_EQ(last[size_t(column)].Day.isValid(), column < DaysPerWeek - c.EmptyAtEnd)
                << c.Name << " " << column;
        }
        EXPECT_EQ(first[size_t(c.EmptyAtStart)].Day, QDate(c.Year, 1, 1)) << c.Name;
        EXPECT_EQ(last[size_t(DaysPerWeek - 1 - c.EmptyAtEnd)].Day, QDate(c.Year, 12, 31)) << c.Name;
    }
}

TEST_F(RatePlanCalendarTest, ACellShowsItsDayAndItsRateTypesName) {
    QList<int> days = RatePlanDays(2025, QString());
    // Index 0 of the day list is 1 January, which lands in row 0 under Wednesday, because 2025
    // begins on a Wednesday.
    days[0] = 2;  // 1 January
    days[1] = 99; // a type not in the list
    BuildRatePlanCalendar(Weeks, 2025, days, RateTypes);
    EXPECT_EQ(Text(Weeks, 0, ColTuesday), Breaks); // 31 December 2024
    EXPECT_EQ(Text(Weeks, 0, ColWednesday),
              QStringLiteral("2025-01-01") + Breaks + QStringLiteral("Weekend"));
    EXPECT_EQ(Text(Weeks, 0, ColThursday), QStringLiteral("2025-01-02") + Breaks);
    // An unknown type shows no name but keeps its ID in the cell.
    EXPECT_EQ(Weeks.Item(0)->Cells[ColThursday].RateTypeID, 99);
    EXPECT_EQ(Text(Weeks, 0, ColFriday), QStringLiteral("2025-01-03") + Breaks);

    // The data source exposes one column per weekday and returns the cell's text unchanged.
    TRatePlanRecordDataSource source(Weeks);
    EXPECT_EQ(source.columnCount(), DaysPerWeek);
    EXPECT_EQ(source.data(source.index(0, TRatePlanRecordDataSource::Wednesday)).toString(),
              Text(Weeks, 0, ColWednesday));
}

// Only Saturdays and Sundays from 4 to 12 January change: the 4th (row 0), the 5th and 11th (row
// 1), and the 12th (row 2). The call returns those three rows, while the 18th is outside the range
// and stays as it was.
TEST_F(RatePlanCalendarTest, AnUpdateAndARenamedTypeAreShownInPlace) {
    BuildRatePlanCalendar(Weeks, 2025, RatePlanDays(2025, QString()), RateTypes);
    TRatePlanUpdate update;
    update.Begin = QDate(2025, 1, 4); // a Saturday, in the first row
    update.End = QDate(2025, 1, 12);  // a Sunday, in the third
    update.RateTypeID = 2;
    update.RateTypeName = QStringLiteral("Weekend");
    update.Weekdays[ColSaturday] = update.Weekdays[ColSunday] = true;
    EXPECT_EQ(ApplyRatePlanUpdate(Weeks, update), (QList<int>{0, 1, 2}));
    EXPECT_EQ(Text(Weeks, 0, ColSaturday), QStringLiteral("2025-01-04") + Breaks + QStringLiteral("Weekend"));
    EXPECT_EQ(Text(Weeks, 1, ColSunday), QStringLiteral("2025-01-05") + Breaks + QStringLiteral("Weekend"));
    EXPECT_EQ(Text(Weeks, 1, ColMonday), QStringLiteral("2025-01-06") + Breaks);
    EXPECT_EQ(Text(Weeks, 2, ColSunday), QStringLiteral("2025-01-12") + Breaks + QStringLiteral("Weekend"));
    EXPECT_EQ(Text(Weeks, 2, ColSaturday), QStringLiteral("2025-01-18") + Breaks);

    // After the rename, relabelling returns every row whose text changed. A second call finds
    // nothing new and returns an empty list.
    RateTypes.FindByID(2)->Name = QStringLiteral("Weekends");
    EXPECT_EQ(RelabelRatePlanCalendar(Weeks, RateTypes), (QList<int>{0, 1, 2}));
    EXPECT_EQ(Text(Weeks, 1, ColSunday), QStringLiteral("2025-01-05") + Breaks + QStringLiteral("Weekends"));
    EXPECT_TRUE(RelabelRatePlanCalendar(Weeks, RateTypes).isEmpty());
}

} // namespace
