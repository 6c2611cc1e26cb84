#include "ui/framework/lookup_box.h"

#include "ui/framework/lookup_combo.h"
#include "ui/framework/lookup_list_form.h"

#include <QComboBox>

namespace {
// Marks the extra item that stands for a stored entry no longer listed.
const QString KeptMarker = QStringLiteral("kept");
} // namespace

TLookupBox::TLookupBox(QComboBox* box, int lookupKind, int mode)
    : Combo(box), Kind(lookupKind), Mode(mode), List(std::make_unique<TLookupList>()) {}

TLookupBox::~TLookupBox() = default;

void TLookupBox::Fill() {
    List = FillLookupCombo(Combo, Kind, Mode);
    KeptID = 0;
    KeptText.clear();
    Combo->setCurrentIndex(Combo->count() > 0 && Mode == LookupComboWithEmpty ? 0 : -1);
}

void TLookupBox::ShowStored(int id, const QString& text) {
    // A previous stored entry goes; its item with it.
    const int keptIndex = Combo->findData(KeptMarker);
    if (keptIndex >= 0)
        Combo->removeItem(keptIndex);
    KeptID = 0;
    KeptText.clear();
    if (const TLookup* entry = id > 0 ? List->FindByID(id) : nullptr) {
        Combo->setCurrentIndex(Combo->findText(entry->Name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        return;
    }
    if (id == 0 && text.isEmpty()) {
        Combo->setCurrentIndex(Combo->count() > 0 && Mode == LookupComboWithEmpty ? 0 : -1);
        return;
    }
    KeptID = id;
    KeptText = text;
    AddKeptItem();
    Combo->setCurrentIndex(Combo->count() - 1);
}

void TLookupBox::AddKeptItem() {
    Combo->addItem(KeptText, KeptMarker);
}

bool TLookupBox::ShowsKept() const {
    return Combo->currentIndex() >= 0 && Combo->currentData() == KeptMarker;
}

int TLookupBox::ChosenID() const {
    if (ShowsKept())
        return KeptID;
    return LookupIDByName(*List, Combo->currentText());
}

QString TLookupBox::ChosenText() const {
    return ShowsKept() ? KeptText : Combo->currentText();
}

void TLookupBox::EditList(QWidget* owner) {
    EditLookupList(Kind, LookupListCaption(Kind), LookupListNameCaption(Kind), owner);
    Refill();
}

void TLookupBox::Refill() {
    const bool keptShown = ShowsKept();
    const QString shown = Combo->currentText();
    List = RefillLookupCombo(Combo, Kind, Mode, List.get());
    if (KeptID == 0 && KeptText.isEmpty())
        return;
    AddKeptItem();
    // Still the stored entry, unless the list now has an entry of that name.
    // A stored entry known by its ID only has no name to find, and the empty
    // item the refill fell back to is not it.
    if (keptShown && (shown.isEmpty() || Combo->currentText().compare(shown, Qt::CaseInsensitive) != 0))
        Combo->setCurrentIndex(Combo->count() - 1);
}
