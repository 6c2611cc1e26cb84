/*
 * Fills lookup drop-downs from the store and refills them after the kind's list editor has run.
 * FillLookupCombo loads the entries and replaces the box's items. RefillLookupCombo notes which
 * entry was shown before it refills, then finds that entry again in the new list. EditLookupCombo
 * runs the editor and then the refill. Box indices map to list positions by the offset of the
 * leading item that the mode adds.
 */
#include "ui/framework/lookup_combo.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/framework/section_helpers.h"

#include <QComboBox>

namespace {
// Reads the text from the catalogue's Global section under the kind's key, passing the kind's
// built-in text as the default; a kind with no captions entry gives an empty string.
QString CatalogueCaption(int lookupID, bool nameColumn) {
    const TLookupKindCaptions* kind = FindLookupKindCaptions(lookupID);
    if (!kind)
        return QString();
    return nameColumn ? CatalogueText(QStringLiteral("Global"), QString::fromLatin1(kind->NameKey),
                                      QString::fromLatin1(kind->Name))
                      : CatalogueText(QStringLiteral("Global"), QString::fromLatin1(kind->CaptionKey),
                                      QString::fromLatin1(kind->Caption));
}

// Items before the first entry name.
int LeadingItems(int mode) {
    // The offset between box index and list position: with LookupComboWithEmpty, box index 3 is
    // list item 2.
    return mode == LookupComboWithAll || mode == LookupComboWithEmpty ? 1 : 0;
}
} // namespace

std::unique_ptr<TLookupList> FillLookupCombo(QComboBox* combo, int lookupID, int mode) {
    std::unique_ptr<TLookupList> list = FrameManager().LoadLookups(lookupID);
    combo->clear();
    combo->addItems(LookupComboItems(*list, mode));
    return list;
}

QString LookupListCaption(int lookupID) {
    return CatalogueCaption(lookupID, false);
}

QString LookupListNameCaption(int lookupID) {
    return CatalogueCaption(lookupID, true);
}

std::unique_ptr<TLookupList> RefillLookupCombo(QComboBox* combo, int lookupID, int mode,
                                               const TLookupList* previous) {
    const int shownIndex = combo->currentIndex();
    const QString shownName = combo->currentText();
    // Index -1 (no choice) and the leading "[All]" or empty item both count as no entry shown.
    const bool entryShown = shownIndex >= LeadingItems(mode);
    const TLookup* shownEntry =
        previous && entryShown ? previous->Item(shownIndex - LeadingItems(mode)) : nullptr;
    // The ID is trusted only when the old list's item at that position still has the shown name,
    // so a `previous` list that does not match the box's items gives no ID.
    const int shownID = shownEntry && shownEntry->Name == shownName ? shownEntry->ID : 0;

    std::unique_ptr<TLookupList> list = FillLookupCombo(combo, lookupID, mode);
    {
        int index = -1;
        if (!entryShown) {
            index = shownIndex; // "[All]" or the empty item stays
        } else {
            // Search order: by ID (so a renamed entry is found), then by exact name, then by name
            // in any letter case.
            const TLookup* entry = shownID > 0 ? list->FindByID(shownID) : nullptr;
            if (!entry)
                entry = list->FindByName(shownName);
            if (!entry)
                for (const auto& candidate : *list)
                    if (candidate->Name.compare(shownName, Qt::CaseInsensitive) == 0) {
                        entry = candidate.get();
                        break;
                    }
            // Adds the leading offset back: an entry at list position 0 becomes box index 1 when
            // the mode adds a leading item.
            if (entry)
                index = list->IndexOf(entry) + LeadingItems(mode);
        }
        // A box that showed an entry the list no longer holds falls back to
        // the first; a box without a choice keeps none.
        if (index < 0 && shownIndex >= 0 && combo->count() > 0)
            index = 0;
        combo->setCurrentIndex(index);
    }
    return list;
}

std::unique_ptr<TLookupList> EditLookupCombo(QWidget* owner, QComboBox* combo, int lookupID, int mode,
                                             const TLookupList* previous) {
    // The store keeps its own rate-type cache up to date as entries are saved.
    EditLookupList(lookupID, LookupListCaption(lookupID), LookupListNameCaption(lookupID), owner);
    // The refill reads the box's current choice, so it must run after the editor has closed and
    // before anything else changes the box.
    return RefillLookupCombo(combo, lookupID, mode, previous);
}
