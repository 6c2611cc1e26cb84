#pragma once
// The period presets offered next to a pair of From / To date fields (room
// search center, reservation center, reports): their order in the preset
// box, their catalogue texts, and the days each one stands for. Pure date
// arithmetic; the widget side lives in period_chooser.h.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// In the order of the preset box; the value is the item's index, which is how
// the box and its screens address a preset.
enum class TPeriodPreset {
    Today = 0,
    Yesterday = 1,
    LastWeek = 2,
    ThisWeek = 3,
    LastMonth = 4,
    ThisMonth = 5,
    LastYear = 6,
    ThisYear = 7,
    Custom = 8, // always the last item: the dates were set by hand
};

inline constexpr int PeriodPresetCount = 9;

// All presets in box order.
const std::array<TPeriodPreset, PeriodPresetCount>& PeriodPresets();

// The preset at a box index; nothing for an index outside 0..8 (an empty box
// reports -1).
std::optional<TPeriodPreset> PeriodPresetAt(int index);

// Catalogue section, key and default caption of a preset ("Global",
// "DateThisWeek", "This week").
QString PeriodPresetSection();
QString PeriodPresetKey(TPeriodPreset preset);
QString PeriodPresetDefaultText(TPeriodPreset preset);

// A range of whole days, both ends included.
struct TPeriod {
    QDate From;
    QDate To;
    friend bool operator==(const TPeriod&, const TPeriod&) = default;
};

// Weeks run Monday to Sunday: the Monday on or before the day (a Sunday
// belongs to the week that started six days earlier).
QDate StartOfWeek(QDate day);

// The days a preset stands for, seen from `today`. Custom has no days of its
// own (the fields keep what the user typed): nothing. An invalid `today`
// gives nothing as well.
std::optional<TPeriod> PresetPeriod(TPeriodPreset preset, QDate today);
