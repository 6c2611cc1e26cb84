#pragma once
// Lookup drop-downs: filling a box with the entries of one lookup kind, and
// what the "..." button beside such a box does (open the kind's list editor,
// then refill the box, keeping the choice while its entry still exists).

#include "core/store/lookup_records.h"

#include <QString>
#include <memory>

class QComboBox;
class QWidget;

// Loads the kind's entries and replaces the box's items with them: mode
// LookupComboWithAll puts "[All]" first, LookupComboWithEmpty an empty item,
// any other mode nothing. The caller owns the returned list.
std::unique_ptr<TLookupList> FillLookupCombo(QComboBox* combo, int lookupID, int mode);

// Captions of a kind's list editor and of its name column, from the
// catalogue's "Global" section. Empty for kinds without an editor (gender).
QString LookupListCaption(int lookupID);
QString LookupListNameCaption(int lookupID);

// Refills the box like FillLookupCombo and shows the entry that was shown
// before: the same entry (found by ID in `previous` when given, so a renamed
// entry stays chosen), else the same name in any letter case. When that
// entry is gone, the first item is shown.
std::unique_ptr<TLookupList> RefillLookupCombo(QComboBox* combo, int lookupID, int mode,
                                               const TLookupList* previous = nullptr);

// The "..." button: opens the list editor of the kind with its captions and
// refills the box with RefillLookupCombo. (The store keeps its own rate-type
// cache up to date as the entries are saved.)
std::unique_ptr<TLookupList> EditLookupCombo(QWidget* owner, QComboBox* combo, int lookupID, int mode,
                                             const TLookupList* previous = nullptr);
