/*
 * Maps each period preset to its box position, its catalogue key and default caption, and the days
 * it covers seen from a given date. The text table and PeriodPresets both follow the enum's
 * numeric order, so a box index, a preset value and a table slot always agree. Week, month and
 * year ranges come from three local helpers, each returning both ends included.
 */
#include "core/domain/period_presets.h"

namespace {

struct TPresetText {
    const char* Key;
    const char* DefaultText;
};

// Indexed by the preset's value.
constexpr std::array<TPresetText, PeriodPresetCount> PresetTexts{{
    {"DateToday", "Today"},
    {"DateYesterday", "Yesterday"},
    {"DateLastWeek", "Last week"},
    {"DateThisWeek", "This week"},
    {"DateLastMonth", "Last month"},
    {"DateThisMonth", "This month"},
    {"DateLastYear", "Last year"},
    {"DateThisYear", "This year"},
    {"DateCustom", "Custom"},
}};

// at() throws std::out_of_range for a value outside the table instead of reading past its end.
const TPresetText& TextOf(TPeriodPreset preset) {
    return PresetTexts.at(static_cast<std::size_t>(preset));
}

TPeriod WeekOf(QDate day) {
    const QDate monday = StartOfWeek(day);
    // Monday plus six days is the Sunday that closes the week.
    return {monday, monday.addDays(6)};
}

TPeriod MonthOf(QDate day) {
    const QDate first(day.year(), day.month(), 1);
    // Adding daysInMonth minus 1 to the 1st gives the last day: February 2024 runs from the 1st to
    // the 29th.
    return {first, first.addDays(first.daysInMonth() - 1)};
}

TPeriod YearOf(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

} // namespace

const std::array<TPeriodPreset, PeriodPresetCount>& PeriodPresets() {
    static const std::array<TPeriodPreset, PeriodPresetCount> presets{
        TPeriodPreset::Today,    TPeriodPreset::Yesterday, TPeriodPreset::LastWeek,
        TPeriodPreset::ThisWeek, TPeriodPreset::LastMonth, TPeriodPreset::ThisMonth,
        TPeriodPreset::LastYear, TPeriodPreset::ThisYear,  TPeriodPreset::Custom,
    };
    return presets;
}

std::optional<TPeriodPreset> PeriodPresetAt(int index) {
    // Checked before indexing because the array's operator[] does no bounds check; the -1 of an
    // empty box returns nothing here.
    if (index < 0 || index >= PeriodPresetCount)
        return std::nullopt;
    return PeriodPresets()[static_cast<std::size_t>(index)];
}

QString PeriodPresetSection() {
    return QStringLiteral("Global");
}

QString PeriodPresetKey(TPeriodPreset preset) {
    return QString::fromLatin1(TextOf(preset).Key);
}

QString PeriodPresetDefaultText(TPeriodPreset preset) {
    return QString::fromLatin1(TextOf(preset).DefaultText);
}

QDate StartOfWeek(QDate day) {
    // dayOfWeek(): Monday 1 ... Sunday 7.
    return day.addDays(1 - day.dayOfWeek());
}

std::optional<TPeriod> PresetPeriod(TPeriodPreset preset, QDate today) {
    if (!today.isValid())
        return std::nullopt;
    switch (preset) {
    case TPeriodPreset::Today: return TPeriod{today, today};
    case TPeriodPreset::Yesterday: return TPeriod{today.addDays(-1), today.addDays(-1)};
    // A day seven days back always lies in the previous Monday-to-Sunday week.
    case TPeriodPreset::LastWeek: return WeekOf(today.addDays(-7));
    case TPeriodPreset::ThisWeek: return WeekOf(today);
    case TPeriodPreset::LastMonth:
        // addMonths keeps the day number where it exists and otherwise takes
        // the last day of the shorter month; only the month is used here, so
        // 31 March still lands in February.
        return MonthOf(today.addMonths(-1));
    case TPeriodPreset::ThisMonth: return MonthOf(today);
    case TPeriodPreset::LastYear: return YearOf(today.year() - 1);
    case TPeriodPreset::ThisYear: return YearOf(today.year());
    // Custom leaves the switch and gives nothing, since its dates stay as the user typed them.
    case TPeriodPreset::Custom: break;
    }
    return std::nullopt;
}
