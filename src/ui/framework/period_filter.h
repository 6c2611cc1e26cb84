#pragma once
// The filter group of the sections that search bookings of a period (the
// reservation center, the room search center): Book Time with its period
// presets, From, To, Guest and Room, and Search. Enter in any field searches.

#include "core/domain/period_presets.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;
class TDateField;
class TSectionBaseForm;

struct TPeriodFilterFields {
    QComboBox* BookTime = nullptr;
    TDateField* From = nullptr;
    TDateField* To = nullptr;
    QLineEdit* Guest = nullptr;
    QLineEdit* Room = nullptr;
    QVBoxLayout* Layout = nullptr; // the group's layout, for what a section adds below
};

// Fills the group with the fields (captions from the section's catalogue)
// and starts the period at `start`; Search runs the section's search action.
TPeriodFilterFields AddPeriodFilter(TSectionBaseForm& section, QGroupBox* group, TPeriodPreset start);
