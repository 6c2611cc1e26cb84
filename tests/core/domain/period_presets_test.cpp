/*
 * Tests that turn a preset and a reference day into a range of dates. PresetPeriod gives an
 * optional TPeriod with From and To, and D parses the ISO texts of each case into QDate. A
 * value-parameterised suite checks fixed reference days around year ends, leap days and weekdays.
 * Further tests check that Custom and an invalid day give no range, sweep every day of 2023 and
 * 2024 for rules that join the presets, check that StartOfWeek always lands on a Monday, and check
 * the order, keys and captions of the preset list.
 */
#include "core/domain/period_presets.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A malformed text gives an invalid QDate, and PresetPeriod answers an invalid day with nothing,
// so a typo in a Today field fails the has_value assertion instead of passing quietly.
QDate D(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// One reference case: Today, From and To stay as ISO texts and are parsed by D when the test runs,
// and Name also names the generated test.
struct TPresetCase {
    const char* Name;
    TPeriodPreset Preset;
    const char* Today;
    const char* From;
    const char* To;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TPresetCase& c) {
    return out << c.Name;
}

class PresetPeriodTest : public ::testing::TestWithParam<TPresetCase> {};

// For example, ThisWeekAcrossYearEnd: Tuesday 2024-12-31 lies in the week from Monday 2024-12-30
// to Sunday 2025-01-05, so the range runs into the next year.
TEST_P(PresetPeriodTest, GivesTheDaysOfThePresetSeenFromToday) {
    const TPresetCase& c = GetParam();
    const std::optional<TPeriod> period = PresetPeriod(c.Preset, D(c.Today));
    // ASSERT stops the test before the empty optional is dereferenced below.
    ASSERT_TRUE(period.has_value());
    EXPECT_EQ(period->From, D(c.From)) << "from";
    EXPECT_EQ(period->To, D(c.To)) << "to";
}

using P = TPeriodPreset;

// 2024-03-04 is a Monday, 2024-03-10 a Sunday; 2024 is a leap year, 2023 and
// 1900 are not, 2000 is.
INSTANTIATE_TEST_SUITE_P(
    ReferenceDays, PresetPeriodTest,
    ::testing::Values(
        TPresetCase{"TodayIsOneDay", P::Today, "2024-02-29", "2024-02-29", "2024-02-29"},
        TPresetCase{"YesterdayOnFirstJanuary", P::Yesterday, "2024-01-01", "2023-12-31", "2023-12-31"},
        TPresetCase{"YesterdayOnFirstMarchOfLeapYear", P::Yesterday, "2024-03-01", "2024-02-29",
                    "2024-02-29"},
        TPresetCase{"YesterdayOnFirstMarch", P::Yesterday, "2023-03-01", "2023-02-28", "2023-02-28"},

        TPresetCase{"ThisWeekOnMonday", P::ThisWeek, "2024-03-04", "2024-03-04", "2024-03-10"},
        TPresetCase{"ThisWeekOnWednesday", P::ThisWeek, "2024-03-06", "2024-03-04", "2024-03-10"},
        TPresetCase{"ThisWeekOnSaturday", P::ThisWeek, "2024-03-09", "2024-03-04", "2024-03-10"},
        TPresetCase{"ThisWeekOnSundayEndsThatDay", P::ThisWeek, "2024-03-10", "2024-03-04", "2024-03-10"},
        TPresetCase{"ThisWeekAcrossYearEnd", P::ThisWeek, "2024-12-31", "2024-12-30", "2025-01-05"},
        TPresetCase{"ThisWeekOnFirstJanuarySunday", P::ThisWeek, "2023-01-01", "2022-12-26", "2023-01-01"},
        TPresetCase{"ThisWeekAcrossLeapDay", P::ThisWeek, "2024-02-29", "2024-02-26", "2024-03-03"},

        TPresetCase{"LastWeekOnMonday", P::LastWeek, "2024-03-04", "2024-02-26", "2024-03-03"},
        TPresetCase{"LastWeekOnSunday", P::LastWeek, "2024-03-10", "2024-02-26", "2024-03-03"},
        TPresetCase{"LastWeekOnFirstJanuary", P::LastWeek, "2025-01-01", "2024-12-23", "2024-12-29"},
        TPresetCase{"LastWeekOnFirstJanuarySunday", P::LastWeek, "2023-01-01", "2022-12-19", "2022-12-25"},

        TPresetCase{"ThisMonthFebruaryOfLeapYear", P::ThisMonth, "2024-02-10", "2024-02-01", "2024-02-29"},
        TPresetCase{"ThisMonthFebruary", P::ThisMonth, "2023-02-28", "2023-02-01", "2023-02-28"},
        TPresetCase{"ThisMonthFebruaryOf1900", P::ThisMonth, "1900-02-01", "1900-02-01", "1900-02-28"},
        TPresetCase{"ThisMonthOnLastDay", P::ThisMonth, "2024-04-30", "2024-04-01", "2024-04-30"},
        TPresetCase{"ThisMonthDecember", P::ThisMonth, "2024-12-31", "2024-12-01", "2024-12-31"},

        TPresetCase{"LastMonthOn31MarchOfLeapYear", P::LastMonth, "2024-03-31", "2024-02-01", "2024-02-29"},
        TPresetCase{"LastMonthOn31March", P::LastMonth, "2023-03-31", "2023-02-01", "2023-02-28"},
        TPresetCase{"LastMonthOn31MarchOf2000", P::LastMonth, "2000-03-31", "2000-02-01", "2000-02-29"},
        TPresetCase{"LastMonthOn31May", P::LastMonth, "2024-05-31", "2024-04-01", "2024-04-30"},
        TPresetCase{"LastMonthOnFirstJanuary", P::LastMonth, "2024-01-01", "2023-12-01", "2023-12-31"},
        TPresetCase{"LastMonthOn31January", P::LastMonth, "2024-01-31", "2023-12-01", "2023-12-31"},
        TPresetCase{"LastMonthOn29February", P::LastMonth, "2024-02-29", "2024-01-01", "2024-01-31"},
        TPresetCase{"LastMonthOn31December", P::LastMonth, "2024-12-31", "2024-11-01", "2024-11-30"},

        TPresetCase{"ThisYearOnFirstJanuary", P::ThisYear, "2024-01-01", "2024-01-01", "2024-12-31"},
        TPresetCase{"ThisYearOn31December", P::ThisYear, "2023-12-31", "2023-01-01", "2023-12-31"},
        TPresetCase{"LastYearOnFirstJanuary", P::LastYear, "2024-01-01", "2023-01-01", "2023-12-31"},
        TPresetCase{"LastYearOn31December", P::LastYear, "2024-12-31", "2023-01-01", "2023-12-31"},
        TPresetCase{"LastYearOn29February", P::LastYear, "2024-02-29", "2023-01-01", "2023-12-31"}),
    [](const ::testing::TestParamInfo<TPresetCase>& info) { return std::string(info.param.Name); });

// Custom gives no range even for a valid day, so its days must come from somewhere else.
TEST(PresetPeriod, CustomHasNoDaysOfItsOwn) {
    EXPECT_FALSE(PresetPeriod(TPeriodPreset::Custom, D("2024-03-04")).has_value());
}

// Covers every preset in the list, Custom included; the cast prints the preset's index when a
// check fails.
TEST(PresetPeriod, InvalidTodayGivesNothing) {
    for (TPeriodPreset preset : PeriodPresets())
        EXPECT_FALSE(PresetPeriod(preset, QDate()).has_value()) << static_cast<int>(preset);
}

// Every preset with days is a proper range around or before today, on every
// day of two years (one of them a leap year): a wrong sign or a week that
// starts on the wrong day shows up here whatever the reference day.
TEST(PresetPeriod, RangesHoldOnEveryDayOfTwoYears) {
    // 731 reference days in all, 366 of them in the leap year 2024.
    for (QDate today = D("2023-01-01"); today <= D("2024-12-31"); today = today.addDays(1)) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        for (TPeriodPreset preset : PeriodPresets()) {
            const std::optional<TPeriod> period = PresetPeriod(preset, today);
            // Custom is called like the others but skipped, because its empty result is already
            // covered above.
            if (preset == TPeriodPreset::Custom)
                continue;
            ASSERT_TRUE(period.has_value());
            EXPECT_LE(period->From, period->To);
        }
        // These dereferences are reached only after the loop above has asserted that every preset
        // except Custom gives a range.
        const TPeriod thisWeek = *PresetPeriod(TPeriodPreset::ThisWeek, today);
        EXPECT_EQ(thisWeek.From.dayOfWeek(), Qt::Monday);
        EXPECT_EQ(thisWeek.To.dayOfWeek(), Qt::Sunday);
        EXPECT_TRUE(thisWeek.From <= today && today <= thisWeek.To);
        const TPeriod lastWeek = *PresetPeriod(TPeriodPreset::LastWeek, today);
        // Last week ends on the day before this week starts. For example, on 2024-03-06 this week
        // starts on 2024-03-04, so last week ends on 2024-03-03.
        EXPECT_EQ(lastWeek.To, thisWeek.From.addDays(-1));
        const TPeriod thisMonth = *PresetPeriod(TPeriodPreset::ThisMonth, today);
        const TPeriod lastMonth = *PresetPeriod(TPeriodPreset::LastMonth, today);
        // The same rule holds for months. On 2024-03-31 this month starts on 2024-03-01, so last
        // month runs from 2024-02-01 to 2024-02-29.
        EXPECT_EQ(lastMonth.To, thisMonth.From.addDays(-1));
        EXPECT_EQ(lastMonth.From.day(), 1);
    }
}

// A Monday maps to itself. Any other day goes back at most six days, so Sunday 2024-03-10 maps to
// 2024-03-04.
TEST(StartOfWeek, IsTheMondayOnOrBeforeTheDay) {
    EXPECT_EQ(StartOfWeek(D("2024-03-04")), D("2024-03-04")); // Monday
    EXPECT_EQ(StartOfWeek(D("2024-03-10")), D("2024-03-04")); // Sunday
    EXPECT_EQ(StartOfWeek(D("2024-03-11")), D("2024-03-11")); // next Monday
}

// The enum value of each preset equals its position in the list.
TEST(PeriodPresetList, KeysAndCaptionsInBoxOrder) {
    struct TExpected {
        TPeriodPreset Preset;
        const char* Key;
        const char* Caption;
    };
    const TExpected expected[] = {
        {TPeriodPreset::Today, "DateToday", "Today"},
        {TPeriodPreset::Yesterday, "DateYesterday", "Yesterday"},
        {TPeriodPreset::LastWeek, "DateLastWeek", "Last week"},
        {TPeriodPreset::ThisWeek, "DateThisWeek", "This week"},
        {TPeriodPreset::LastMonth, "DateLastMonth", "Last month"},
        {TPeriodPreset::ThisMonth, "DateThisMonth", "This month"},
        {TPeriodPreset::LastYear, "DateLastYear", "Last year"},
        {TPeriodPreset::ThisYear, "DateThisYear", "This year"},
        {TPeriodPreset::Custom, "DateCustom", "Custom"},
    };
    // Stops the test when the list does not have exactly the nine expected entries.
    ASSERT_EQ(PeriodPresets().size(), std::size(expected));
    EXPECT_EQ(PeriodPresetSection(), "Global");
    for (int index = 0; index < PeriodPresetCount; ++index) {
        SCOPED_TRACE(index);
        const TExpected& e = expected[index];
        // The list element, PeriodPresetAt and the enum cast must all agree on the same index.
        EXPECT_EQ(PeriodPresets()[static_cast<std::size_t>(index)], e.Preset);
        EXPECT_EQ(PeriodPresetAt(index), e.Preset);
        EXPECT_EQ(static_cast<int>(e.Preset), index);
        EXPECT_EQ(PeriodPresetKey(e.Preset), QString::fromLatin1(e.Key));
        EXPECT_EQ(PeriodPresetDefaultText(e.Preset), QString::fromLatin1(e.Caption));
    }
}

// -1 and PeriodPresetCount are the nearest indexes outside 0 to PeriodPresetCount - 1, and both
// give nothing.
TEST(PeriodPresetList, IndexesOutsideTheBoxHaveNoPreset) {
    EXPECT_FALSE(PeriodPresetAt(-1).has_value());
    EXPECT_FALSE(PeriodPresetAt(PeriodPresetCount).has_value());
}

} // namespace
