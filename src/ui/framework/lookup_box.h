#pragma once
// A lookup drop-down of an editor together with what its record stored.
//
// A record keeps both the ID of a lookup entry and the entry's name as it was
// when saved. When that entry has been deleted from the list since, the box
// still shows the stored name (as an extra item after the entries) and, as
// long as the user does not pick another entry, the editor stores the same
// ID and name again; nothing is cleared behind the user's back.

#include "core/store/lookup_records.h"

#include <QString>
#include <memory>

class QComboBox;
class QWidget;

class TLookupBox {
public:
    // `mode` as for FillLookupCombo (normally LookupComboWithEmpty).
    TLookupBox(QComboBox* box, int lookupKind, int mode);
    ~TLookupBox();
    TLookupBox(const TLookupBox&) = delete;
    TLookupBox& operator=(const TLookupBox&) = delete;

    // Loads the kind's entries into the box; nothing is shown as chosen.
    void Fill();
    // Shows what the record stored: the entry with the ID (its current name);
    // an ID that is no longer listed, with its stored name; nothing (the first
    // item) when nothing was stored.
    void ShowStored(int id, const QString& text);

    // What the record stores from the box: the entry shown, or the stored
    // entry that is no longer listed while the box still shows it; 0 and an
    // empty name for the empty item.
    int ChosenID() const;
    QString ChosenText() const;

    // The "..." button: edits the kind's list, then refills the box.
    void EditList(QWidget* owner);
    // Loads the entries again and keeps the choice (a renamed entry stays
    // chosen under its new name; a deleted one gives the first item), and the
    // stored entry that is no longer listed.
    void Refill();

    QComboBox* Box() const { return Combo; }
    int LookupKind() const { return Kind; }
    const TLookupList& Entries() const { return *List; }

private:
    void AddKeptItem();
    bool ShowsKept() const;

    QComboBox* Combo;
    int Kind;
    int Mode;
    std::unique_ptr<TLookupList> List;
    // A stored entry that is no longer in the list.
    int KeptID = 0;
    QString KeptText;
};
