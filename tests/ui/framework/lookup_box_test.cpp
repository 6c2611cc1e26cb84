// The lookup drop-down of the editors together with the entry its record
// stored, against a fresh database with the built-in pay types ("Cash",
// "Credit Card", "Debit Card", "Bank Transfer", "Cheque").

#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/lookup_box.h"
#include "ui/framework/lookup_list_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Tests for TLookupBox, which keeps a pay-type combo with a leading empty item in step with the
// store and with the entry a record saved. Fill lists the entries. ShowStored selects the record's
// entry, and appends an extra trailing item when that entry is no longer listed. Refill rebuilds
// the list after changes made behind the box. EditList opens the list editor and then refills.
// Each test changes the pay types through the fixture helpers before it calls the box, and then
// compares the combo items, the shown text and the chosen ID and text.
constexpr int AdministratorID = 1;
// The order Fill is expected to produce; PayTypes.mid(0, 4) is the first four names, i.e.
// everything except "Cheque", which is the entry the tests delete.
const QStringList PayTypes = {"Cash", "Credit Card", "Debit Card", "Bank Transfer", "Cheque"};

class LookupBoxTest : public ::testing::Test {
public: // the case tables change the list through these
    // Every test runs logged in: CheckLogin with an empty password must hand back the
    // administrator's own ID.
    LookupBoxTest() { EXPECT_EQ(Hotel.Store().CheckLogin(AdministratorID, QString()), AdministratorID); }

    // Reloads the list on every call so it sees earlier renames and deletions; an ID of 0 is
    // treated as "not listed" and reported with the name.
    int PayTypeID(const QString& name) {
        const std::unique_ptr<TLookupList> entries = Hotel.Store().LoadLookups(LookupPayType);
        const int id = LookupIDByName(*entries, name);
        EXPECT_NE(id, 0) << name.toStdString();
        return id;
    }
    // ASSERT_NE returns only from this helper, so a missing ID fails the test but lets the caller
    // go on.
    void Rename(int id, const QString& name) {
        const std::unique_ptr<TLookupList> entries = Hotel.Store().LoadLookups(LookupPayType);
        TLookup* entry = entries->FindByID(id);
        ASSERT_NE(entry, nullptr);
        entry->Name = name;
        Hotel.Store().SaveLookup(*entry);
    }
    // A new hotel entry (IsSystem 0); the returned ID is the one SaveLookup leaves in the local
    // entry.
    int Add(const QString& name) {
        TLookup entry;
        entry.LookupID = LookupPayType;
        entry.Name = name;
        entry.IsSystem = 0;
        Hotel.Store().SaveLookup(entry);
        return entry.ID;
    }
    // The store's current order, used as the expected middle part of the combo after a change.
    QStringList ListedNames() {
        QStringList names;
        const std::unique_ptr<TLookupList> entries = Hotel.Store().LoadLookups(LookupPayType);
        for (const auto& entry : *entries)
            names << entry->Name;
        return names;
    }
    // Reads every item, including the leading empty item and any extra trailing stored item.
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Combo->count(); ++i)
            items << Combo->itemText(i);
        return items;
    }
    void Pick(const QString& text) {
        // Exact, case-sensitive match, so "cheque" and "Cheque" are different items here.
        const int index = Combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        Combo->setCurrentIndex(index);
    }

    TTempHotel Hotel;
    TTestUser User;
    QWidget Owner;
    // Owned by Owner as its Qt parent, so it needs no delete; Owner is also the parent the list
    // editor is expected to get.
    QComboBox* Combo = new QComboBox(&Owner);
    // Declared after Combo, so the combo exists when the box is built, and the box is destroyed
    // before Owner deletes the combo; WithEmpty puts the empty item at index 0.
    TLookupBox Box{Combo, LookupPayType, LookupComboWithEmpty};
};

TEST_F(LookupBoxTest, FillOffersTheEntriesAfterAnEmptyItemAndChoosesNothing) {
    Box.Fill();
    EXPECT_EQ(Items(), QStringList{""} + PayTypes);
    // Index 0 is the empty item, which stands for ID 0 and an empty text.
    EXPECT_EQ(Combo->currentIndex(), 0);
    EXPECT_EQ(Box.ChosenID(), 0);
    EXPECT_EQ(Box.ChosenText(), "");
    EXPECT_EQ(Box.Entries().Count(), PayTypes.size());

    // Picking works only through the combo's current index; the box reads its choice from there.
    Pick("Debit Card");
    EXPECT_EQ(Box.ChosenID(), PayTypeID("Debit Card"));
    EXPECT_EQ(Box.ChosenText(), "Debit Card");
}

// What the record stored, and what became of that entry before the editor opened.
enum class TChange { None, Renamed, Deleted };

// One row of the stored-value table; every case stores against "Cheque" or nothing.
struct TStoredCase {
    const char* Label;
    bool StoredAnything; // false: ID 0 and no name
    const char* StoredText;
    TChange Change; // done to "Cheque" before the box is filled
    // Shown is the expected combo text; ChosenText is what the box reports, which for a renamed
    // entry is the new name rather than the stored text.
    const char* Shown;
    const char* ChosenText;
    bool ExtraItem; // the stored entry as an item after the entries
};

// Lets gtest print the case label instead of a byte dump in parameterised test names and failures.
void PrintTo(const TStoredCase& c, std::ostream* os) {
    *os << c.Label;
}

class LookupBoxStoredTest : public LookupBoxTest, public ::testing::WithParamInterface<TStoredCase> {};

TEST_P(LookupBoxStoredTest, ShowsWhatTheRecordStored) {
    const TStoredCase& c = GetParam();
    const int chequeID = PayTypeID("Cheque");
    if (c.Change == TChange::Renamed)
        Rename(chequeID, "Check");
    else if (c.Change == TChange::Deleted)
        Hotel.Store().DeleteLookup(chequeID);
    // Read after the change, so a deletion leaves four names and a rename lists "Check" in place
    // of "Cheque".
    const QStringList entries = ListedNames();

    Box.Fill();
    // A case that stores nothing passes ID 0, which must select the empty item.
    Box.ShowStored(c.StoredAnything ? chequeID : 0, QString::fromUtf8(c.StoredText));

    // For the deleted-with-name case this expects "", Cash, Credit Card, Debit Card, Bank Transfer
    // and then the extra "Cheque": six items.
    EXPECT_EQ(Items(), QStringList{""} + entries + (c.ExtraItem ? QStringList{c.StoredText} : QStringList()));
    EXPECT_EQ(Combo->currentText(), c.Shown);
    EXPECT_EQ(Box.ChosenID(), c.StoredAnything ? chequeID : 0);
    EXPECT_EQ(Box.ChosenText(), c.ChosenText);
}

// A deleted entry stored with an empty name still keeps its ID as the choice, and an empty extra
// item is appended.
INSTANTIATE_TEST_SUITE_P(
    Stored, LookupBoxStoredTest,
    ::testing::Values(TStoredCase{"listed entry", true, "Cheque", TChange::None, "Cheque", "Cheque", false},
                      TStoredCase{"renamed entry under its new name", true, "Cheque", TChange::Renamed,
                                  "Check", "Check", false},
                      TStoredCase{"deleted entry with its stored name", true, "Cheque", TChange::Deleted,
                                  "Cheque", "Cheque", true},
                      TStoredCase{"deleted entry of which only the ID was stored", true, "", TChange::Deleted,
                                  "", "", true},
                      TStoredCase{"nothing stored", false, "", TChange::None, "", "", false}));

TEST_F(LookupBoxTest, ShowingAnotherRecordDropsTheEarlierDeletedEntry) {
    const int chequeID = PayTypeID("Cheque");
    Hotel.Store().DeleteLookup(chequeID);
    Box.Fill();
    Box.ShowStored(chequeID, "Cheque");
    ASSERT_EQ(Items().last(), "Cheque");

    Box.ShowStored(PayTypeID("Cash"), "Cash");
    // Showing a listed entry removes the extra "Cheque" item, leaving the empty item plus four
    // names.
    EXPECT_EQ(Items(), QStringList{""} + PayTypes.mid(0, 4));
    EXPECT_EQ(Box.ChosenText(), "Cash");

    Box.ShowStored(chequeID, "Cheque");
    // ID 0 also drops a pending extra item and returns to the empty item.
    Box.ShowStored(0, QString());
    EXPECT_EQ(Items(), QStringList{""} + PayTypes.mid(0, 4));
    EXPECT_EQ(Combo->currentIndex(), 0);
    EXPECT_EQ(Box.ChosenID(), 0);

    // Filling again forgets it as well.
    Box.ShowStored(chequeID, "Cheque");
    // A fresh Fill rebuilds from the store alone, so the extra item is gone and nothing is chosen.
    Box.Fill();
    EXPECT_EQ(Items(), QStringList{""} + PayTypes.mid(0, 4));
    EXPECT_EQ(Box.ChosenID(), 0);
}

TEST_F(LookupBoxTest, PickingAnotherItemReplacesTheDeletedEntryUntilItIsPickedAgain) {
    const int chequeID = PayTypeID("Cheque");
    Hotel.Store().DeleteLookup(chequeID);
    Box.Fill();
    Box.ShowStored(chequeID, "Cheque");

    // The extra item stays in the combo while another item is picked, so the user can go back to
    // it.
    Pick("Cash");
    EXPECT_EQ(Box.ChosenID(), PayTypeID("Cash"));
    EXPECT_EQ(Box.ChosenText(), "Cash");
    Combo->setCurrentIndex(0);
    EXPECT_EQ(Box.ChosenID(), 0);
    EXPECT_EQ(Box.ChosenText(), "");
    // The last index is the extra item; choosing it again gives back the deleted entry's ID and
    // stored text.
    Combo->setCurrentIndex(Combo->count() - 1);
    EXPECT_EQ(Box.ChosenID(), chequeID);
    EXPECT_EQ(Box.ChosenText(), "Cheque");
}

// Refill after the list changed behind the box.
struct TRefillCase {
    const char* Label;
    bool DeletedStored; // the record stored "Cheque", deleted before the editor opened
    const char* StoredText;
    const char* Picked; // picked by the user before the refill; null: what ShowStored showed
    // Runs after any pick and before Refill, with the fixture so it can rename, add or delete
    // through the store.
    std::function<void(LookupBoxTest&)> Change;
    const char* Shown;
    // Three outcomes follow from this field and are checked separately below.
    const char* ChosenName; // the listed entry chosen; null: the deleted "Cheque"; "" the empty item
};

void PrintTo(const TRefillCase& c, std::ostream* os) {
    *os << c.Label;
}

class LookupBoxRefillTest : public LookupBoxTest, public ::testing::WithParamInterface<TRefillCase> {};

TEST_P(LookupBoxRefillTest, KeepsTheChoiceAndTheDeletedStoredEntry) {
    const TRefillCase& c = GetParam();
    const int chequeID = PayTypeID("Cheque");
    if (c.DeletedStored)
        Hotel.Store().DeleteLookup(chequeID);
    Box.Fill();
    if (c.DeletedStored)
        Box.ShowStored(chequeID, QString::fromUtf8(c.StoredText));
    if (c.Picked)
        Pick(c.Picked);
    c.Change(*this);

    // Refill must keep the choice by identity across the change, not by its position in the list.
    Box.Refill();

    // A deleted stored entry stays as the trailing extra item after the refilled list.
    EXPECT_EQ(Items(), QStringList{""} + ListedNames() +
                           (c.DeletedStored ? QStringList{QString::fromUtf8(c.StoredText)} : QStringList()));
    EXPECT_EQ(Combo->currentText(), c.Shown);
    if (!c.ChosenName) {
        EXPECT_EQ(Box.ChosenID(), chequeID);
        EXPECT_EQ(Box.ChosenText(), c.StoredText);
    } else if (QString::fromUtf8(c.ChosenName).isEmpty()) {
        EXPECT_EQ(Box.ChosenID(), 0);
        EXPECT_EQ(Box.ChosenText(), "");
    } else {
        EXPECT_EQ(Box.ChosenID(), PayTypeID(c.ChosenName));
        EXPECT_EQ(Box.ChosenText(), c.ChosenName);
    }
}

// A deleted choice falls back to the empty item; in the last case a new entry whose name differs
// only in letter case is chosen, while "Cheque" remains as the extra item.
INSTANTIATE_TEST_SUITE_P(
    Refill, LookupBoxRefillTest,
    ::testing::Values(
        TRefillCase{"renamed chosen entry stays chosen", false, "", "Debit Card",
                    [](LookupBoxTest& t) { t.Rename(t.PayTypeID("Debit Card"), "Debit"); }, "Debit", "Debit"},
        TRefillCase{"deleted chosen entry gives the empty item", false, "", "Debit Card",
                    [](LookupBoxTest& t) { t.Hotel.Store().DeleteLookup(t.PayTypeID("Debit Card")); }, "",
                    ""},
        TRefillCase{"added entry is offered, the choice stays", false, "", "Bank Transfer",
                    [](LookupBoxTest& t) { t.Add("Voucher"); }, "Bank Transfer", "Bank Transfer"},
        TRefillCase{"deleted stored entry stays chosen", true, "Cheque", nullptr,
                    [](LookupBoxTest& t) { t.Add("Voucher"); }, "Cheque", nullptr},
        TRefillCase{"deleted stored entry known by its ID only stays chosen", true, "", nullptr,
                    [](LookupBoxTest& t) { t.Add("Voucher"); }, "", nullptr},
        TRefillCase{"deleted stored entry stays offered beside the user's pick", true, "Cheque", "Cash",
                    [](LookupBoxTest& t) { t.Rename(t.PayTypeID("Cash"), "Cash only"); }, "Cash only",
                    "Cash only"},
        TRefillCase{"a new entry named like the deleted one takes its place", true, "Cheque", nullptr,
                    [](LookupBoxTest& t) { t.Add("cheque"); }, "cheque", "cheque"}));

TEST_F(LookupBoxTest, EditListOpensTheListEditorOfItsKindAndRefills) {
    Box.Fill();
    const int cashID = PayTypeID("Cash");
    Box.ShowStored(cashID, "Cash");
    int editors = 0;
    // One handler answers both dialogs: the nested entry editor renames the entry and confirms,
    // while the list editor drives the edit and is then left.
    User.OnDialog = [&](QDialog& dialog) {
        if (dialog.objectName() == "TypeEditForm") {
            auto& entry = dynamic_cast<TTypeEditForm&>(dialog);
            entry.NameEdit()->setText("Cash only");
            return entry.ConfirmOK();
        }
        EXPECT_EQ(dialog.objectName(), "LookupEditForm");
        auto& list = dynamic_cast<TLookupEditForm&>(dialog);
        ++editors;
        EXPECT_EQ(list.LookupKind(), LookupPayType);
        // The list editor is parented to the combo's parent widget.
        EXPECT_EQ(dialog.parentWidget(), &Owner);
        // The user renames the chosen entry in the list editor and closes it.
        const TLookup* cash = list.Entries().FindByName("Cash");
        EXPECT_NE(cash, nullptr);
        if (cash) {
            // EditEntry opens the entry editor on the focused row, so the row must be focused
            // first.
            list.Grid()->FocusRecord(list.Entries().IndexOf(cash));
            EXPECT_TRUE(list.EditEntry());
        }
        return false;
    };

    Box.EditList(Combo);

    EXPECT_EQ(editors, 1);
    // Dialogs are recorded in the order they opened: the list editor first, then the entry editor
    // inside it.
    EXPECT_EQ(User.Dialogs, (QStringList{"LookupEditForm", "TypeEditForm"}));
    // The renamed entry keeps its place at the front, and the choice follows it by ID.
    EXPECT_EQ(Items(), QStringList({"", "Cash only"}) + PayTypes.mid(1));
    EXPECT_EQ(Combo->currentText(), "Cash only");
    EXPECT_EQ(Box.ChosenID(), cashID);
    EXPECT_EQ(Box.ChosenText(), "Cash only");
}

} // namespace
