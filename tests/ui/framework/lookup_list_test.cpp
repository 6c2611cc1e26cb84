// The lookup list editor, its entry editor and the lookup drop-downs against
// a fresh database, emptied of its lookup entries and seeded with built-in (IsSystem 1) and hotel (IsSystem
// 0) entries.

#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/lookup_combo.h"
#include "ui/framework/lookup_list_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests for the lookup list editor (TLookupEditForm), the single-entry editor (TTypeEditForm), the
// combo helpers FillLookupCombo and EditLookupCombo, and the list captions. The constructor
// deletes every entry of every lookup kind and refreshes the rate-type cache, so each test starts
// empty and creates its data with Seed. Dialogs that a form opens are sent through
// TTestUser.OnDialog to AnswerDialog. AnswerDialog answers the entry editor with EntryAnswer and
// runs ListWork inside the list editor, so a test sets these before it triggers a form. Messages
// and Answer are aliases of TTestUser's message log and of its yes/no reply.
class LookupListTest : public ::testing::Test {
protected:
    LookupListTest() {
        User.OnDialog = [this](QDialog& dialog) { return AnswerDialog(dialog); };
        // A new hotel comes with built-in entries; each test seeds its own.
        for (int kind = FirstLookupKind; kind <= LastLookupKind; ++kind) {
            const std::unique_ptr<TLookupList> entries = Hotel.Store().LoadLookups(kind);
            for (const auto& entry : *entries)
                Hotel.Store().DeleteLookup(entry->ID);
        }
        // Refreshes the rate-type cache after the deletions so it matches the emptied table before
        // anything is seeded.
        Hotel.Store().ReloadRateTypes();
    }

    // Returns the ID that SaveLookup sets on the local entry; the tests expect grids and combos to
    // list entries in the order they were seeded.
    int Seed(int kind, const QString& name, int isSystem) {
        TLookup entry;
        entry.LookupID = kind;
        entry.Name = name;
        entry.IsSystem = isSystem;
        Hotel.Store().SaveLookup(entry);
        return entry.ID;
    }
    const TLookup* Stored(int kind, const QString& name) {
        // The list is kept in Loaded so the returned pointer stays valid until the next call
        // replaces it.
        Loaded = Hotel.Store().LoadLookups(kind);
        return Loaded->FindByName(name);
    }
    QStringList GridNames(const TLookupEditForm& form) {
        QStringList names;
        // Reads the name column by its name, not its position, for every grid row.
        for (int row = 0; row < form.Grid()->RowCount(); ++row)
            names << form.Grid()->CellText(row, form.Grid()->ColumnIndex(QStringLiteral("colName")));
        return names;
    }
    void FocusName(TLookupEditForm& form, const QString& name) {
        const TLookup* entry = form.Entries().FindByName(name);
        ASSERT_NE(entry, nullptr);
        // FocusRecord takes the entry's index in the form's list and must succeed before Edit or
        // Delete acts on that row.
        ASSERT_TRUE(form.Grid()->FocusRecord(form.Entries().IndexOf(entry)));
    }
    // The entry editor as the user would use it: types the name and presses OK.
    static std::function<bool(TTypeEditForm&)> TypingEditor(const QString& name) {
        // Captures the name by value, so the answer can run after the caller's string is gone.
        return [name](TTypeEditForm& editor) {
            editor.NameEdit()->setText(name);
            return editor.ConfirmOK();
        };
    }
    // Runs `work` in the list editor once the "..." helper has opened it; the
    // editor is closed afterwards.
    void WhileListEditorOpen(std::function<void(TLookupEditForm&)> work) { ListWork = std::move(work); }

    // The user's part in the two dialogs: the entry editor is answered by
    // EntryAnswer (none: cancelled), the list editor runs ListWork.
    bool AnswerDialog(QDialog& dialog) {
        if (auto* entry = dynamic_cast<TTypeEditForm*>(&dialog))
            return EntryAnswer && EntryAnswer(*entry);
        if (auto* list = dynamic_cast<TLookupEditForm*>(&dialog)) {
            // Recorded so the combo-button tests can check that the list editor was actually
            // shown.
            Opened = true;
            if (ListWork)
                ListWork(*list);
            // The list editor's answer is always false; the tests judge the outcome by the combo
            // and the store, not by the dialog result.
            return false;
        }
        // Any other dialog fails the test, but the dialog is still answered so the code under test
        // can go on.
        ADD_FAILURE() << "an unexpected dialog: " << dialog.objectName().toStdString();
        return false;
    }

    TTempHotel Hotel;
    TTestUser User;
    QStringList& Messages = User.Messages;
    // The reply to the next yes/no question; tests set it before a delete.
    bool& Answer = User.AnswerYes;
    bool Opened = false;
    std::function<bool(TTypeEditForm&)> EntryAnswer;
    std::function<void(TLookupEditForm&)> ListWork;
    // Owns the list behind the pointer that Stored last returned.
    std::unique_ptr<TLookupList> Loaded;
};

TEST_F(LookupListTest, PrepareShowsTheKindWithItsCaptions) {
    Seed(LookupPhoneType, "Home", 1);
    Seed(LookupPhoneType, "Cell", 0);
    Seed(LookupCountry, "Spain", 0);
    TLookupEditForm form;
    // Only entries of the prepared kind are shown; the seeded country does not appear.
    form.Prepare(LookupPhoneType, "Phone types", "Phone type");

    EXPECT_EQ(form.windowTitle(), "Phone types");
    EXPECT_EQ(form.CaptionLabel()->text(), "Phone types");
    EXPECT_EQ(form.Grid()->Column(form.Grid()->ColumnIndex("colName")).Caption, "Phone type");
    // colID is hidden and colCode is shown; the name column takes the caption passed to Prepare.
    EXPECT_FALSE(form.Grid()->IsColumnVisible(form.Grid()->ColumnIndex("colID")));
    EXPECT_TRUE(form.Grid()->IsColumnVisible(form.Grid()->ColumnIndex("colCode")));
    EXPECT_EQ(GridNames(form), QStringList({"Home", "Cell"}));
    EXPECT_EQ(form.Grid()->FocusedRow(), 0);
    EXPECT_EQ(form.AddAction()->text(), "&Add...");
    EXPECT_EQ(form.CloseButton()->text(), "&Close");
}

TEST_F(LookupListTest, BuiltInEntryIsNeverDeleted) {
    Seed(LookupPhoneType, "Home", 1);
    TLookupEditForm form;
    form.Prepare(LookupPhoneType, "Phone types", "Phone type");
    FocusName(form, "Home");

    // A built-in entry is refused before any question is asked: the only message is the refusal,
    // and the grid and store keep the entry.
    EXPECT_FALSE(form.DeleteEntry());
    EXPECT_EQ(Messages, QStringList{"can not delete the system record"});
    EXPECT_EQ(GridNames(form), QStringList{"Home"});
    EXPECT_NE(Stored(LookupPhoneType, "Home"), nullptr);
}

TEST_F(LookupListTest, HotelEntryIsDeletedOnlyAfterYes) {
    Seed(LookupPhoneType, "Home", 1);
    Seed(LookupPhoneType, "Cell", 0);
    TLookupEditForm form;
    form.Prepare(LookupPhoneType, "Phone types", "Phone type");
    FocusName(form, "Cell");

    // Answering no leaves the entry in the store; the question names the list caption passed to
    // Prepare.
    Answer = false;
    EXPECT_FALSE(form.DeleteEntry());
    EXPECT_EQ(Messages, QStringList{"Are you sure you want to delete this Phone types?"});
    EXPECT_NE(Stored(LookupPhoneType, "Cell"), nullptr);

    Answer = true;
    EXPECT_TRUE(form.DeleteEntry());
    EXPECT_EQ(GridNames(form), QStringList{"Home"});
    EXPECT_EQ(Stored(LookupPhoneType, "Cell"), nullptr);
    // After the deletion the focus moves to the only remaining row, 0.
    EXPECT_EQ(form.Grid()->FocusedRow(), 0);
}

TEST_F(LookupListTest, AddedEntryIsTheHotelsOwnAndFocused) {
    Seed(LookupSource, "Walk-in", 1);
    TLookupEditForm form;
    form.Prepare(LookupSource, "Sources", "Name");
    QString editorCaption;
    EntryAnswer = [&](TTypeEditForm& editor) {
        editorCaption = editor.windowTitle();
        editor.NameEdit()->setText("Travel agent");
        editor.CodeEdit()->setText("TA");
        editor.DescriptionEdit()->setPlainText("Agencies");
        return editor.ConfirmOK();
    };

    EXPECT_TRUE(form.AddEntry());
    // An entry editor opened for a new entry is titled "Add " plus the list caption.
    EXPECT_EQ(editorCaption, "Add Sources");
    EXPECT_EQ(GridNames(form), QStringList({"Walk-in", "Travel agent"}));
    // The new entry is appended as row 1 and focused.
    EXPECT_EQ(form.Grid()->FocusedRow(), 1);
    const TLookup* stored = Stored(LookupSource, "Travel agent");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->IsSystem, 0);
    EXPECT_EQ(stored->LookupID, LookupSource);
    EXPECT_EQ(stored->Code, "TA");
    EXPECT_EQ(stored->Description, "Agencies");

    // The hotel's own entry can be deleted again.
    EXPECT_TRUE(form.DeleteEntry());
    EXPECT_EQ(Stored(LookupSource, "Travel agent"), nullptr);
}

TEST_F(LookupListTest, CancelledAddLeavesListAndStoreAlone) {
    TLookupEditForm form;
    form.Prepare(LookupSource, "Sources", "Name");
    // Cancelling the entry editor makes AddEntry return false and leaves both the form's list and
    // the store empty.
    EntryAnswer = [](TTypeEditForm&) { return false; };
    EXPECT_FALSE(form.AddEntry());
    EXPECT_EQ(form.Entries().Count(), 0);
    EXPECT_EQ(Hotel.Store().LoadLookups(LookupSource)->Count(), 0);
}

TEST_F(LookupListTest, EditingABuiltInEntryKeepsItBuiltIn) {
    Seed(LookupPayType, "Cash", 1);
    TLookupEditForm form;
    form.Prepare(LookupPayType, "Pay Types", "Name");
    EntryAnswer = TypingEditor("Cash money");
    FocusName(form, "Cash");
    EXPECT_TRUE(form.EditEntry());
    EXPECT_EQ(GridNames(form), QStringList{"Cash money"});
    const TLookup* stored = Stored(LookupPayType, "Cash money");
    ASSERT_NE(stored, nullptr);
    // Saving an edit keeps the entry's IsSystem flag instead of resetting it.
    EXPECT_EQ(stored->IsSystem, 1);
}

struct TDuplicateCase {
    const char* Label;
    // For example, "MOBILE" in the phone types clashes with "Mobile", but "mobile" among the IM
    // types does not.
    int Kind; // kind of the new entry; "Mobile" exists in the phone types
    const char* Name;
    bool Refused;
};

class LookupDuplicateTest : public LookupListTest, public ::testing::WithParamInterface<TDuplicateCase> {};

TEST_P(LookupDuplicateTest, NameIsUniqueWithinTheKind) {
    const TDuplicateCase& c = GetParam();
    Seed(LookupPhoneType, "Mobile", 0);
    TLookup entry;
    entry.LookupID = c.Kind;
    entry.IsSystem = 0;
    TTypeEditForm editor;
    // The editor is prepared directly on a local entry, so a successful ConfirmOK saves it and
    // sets its ID.
    editor.Prepare(entry, "Phone types");
    editor.NameEdit()->setText(QString::fromUtf8(c.Name));

    EXPECT_EQ(editor.ConfirmOK(), !c.Refused);
    if (c.Refused) {
        EXPECT_EQ(Messages, QStringList{"This Phone types exists"});
        EXPECT_EQ(entry.ID, 0);
        // The refused case leaves the ID at 0 and the store holding only the seeded "Mobile".
        EXPECT_EQ(Hotel.Store().LoadLookups(c.Kind)->Count(), 1);
    } else {
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_GT(entry.ID, 0);
        EXPECT_NE(Stored(c.Kind, QString::fromUtf8(c.Name)), nullptr);
    }
}

// The fourth argument names each case by its label; "MOBILE" is refused, so names are compared
// without regard to letter case within one kind.
INSTANTIATE_TEST_SUITE_P(Cases, LookupDuplicateTest,
                         ::testing::Values(TDuplicateCase{"SameCase", LookupPhoneType, "Mobile", true},
                                           TDuplicateCase{"OtherCase", LookupPhoneType, "MOBILE", true},
                                           TDuplicateCase{"OtherKind", LookupIMType, "mobile", false},
                                           TDuplicateCase{"OtherName", LookupPhoneType, "Mobiles", false}),
                         [](const auto& info) { return std::string(info.param.Label); });

// The entry being edited is not counted as a duplicate of itself, even when only the letter case
// changes.
TEST_F(LookupListTest, RenamingAnEntryInLetterCaseOnlyIsNotADuplicate) {
    Seed(LookupCity, "paris", 0);
    TLookupEditForm form;
    form.Prepare(LookupCity, "Cities", "Name");
    EntryAnswer = TypingEditor("Paris");
    FocusName(form, "paris");
    EXPECT_TRUE(form.EditEntry());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(GridNames(form), QStringList{"Paris"});
}

TEST_F(LookupListTest, EntryEditorTextsAndOKRule) {
    Seed(LookupCity, "Rome", 0);
    // A copy of the only stored city, so the editor works on this local entry.
    TLookup entry = *Hotel.Store().LoadLookups(LookupCity)->Item(0);
    entry.Code = "RM";
    TTypeEditForm editor;
    editor.Prepare(entry, "Cities");
    // An existing entry gets the title "Edit " plus the caption, and the fields are filled from
    // the entry.
    EXPECT_EQ(editor.windowTitle(), "Edit Cities");
    EXPECT_EQ(editor.NameEdit()->text(), "Rome");
    EXPECT_EQ(editor.CodeEdit()->text(), "RM");
    EXPECT_TRUE(editor.OKButton()->isEnabled());

    editor.NameEdit()->clear();
    EXPECT_FALSE(editor.OKButton()->isEnabled());
    // Blanks are no name; a padded name is stored trimmed and compared trimmed.
    editor.NameEdit()->setText("   ");
    EXPECT_FALSE(editor.OKButton()->isEnabled());
    // ConfirmOK also refuses a name of blanks, not only the disabled button.
    EXPECT_FALSE(editor.ConfirmOK());
    editor.NameEdit()->setText(" Roma ");
    EXPECT_TRUE(editor.ConfirmOK());
    // The name is trimmed before it is saved, so " Roma " is stored and found as "Roma".
    EXPECT_EQ(entry.Name, "Roma");
    EXPECT_NE(Stored(LookupCity, "Roma"), nullptr);
    // Tab in the description moves on instead of typing a tab.
    EXPECT_TRUE(editor.findChild<QPlainTextEdit*>("memDescription")->tabChangesFocus());
}

TEST_F(LookupListTest, CancelLeavesTheEntryAlone) {
    TLookup entry;
    entry.ID = 7;
    entry.Name = "Old";
    TTypeEditForm editor;
    // A populated entry with a nonzero ID and a name, prepared but never confirmed.
    editor.Prepare(entry, "Cities");
    editor.NameEdit()->setText("New");
    editor.CancelButton()->click();
    // Cancel rejects the dialog and does not write the typed name back into the entry.
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(entry.Name, "Old");
}

struct TComboModeCase {
    const char* Label;
    int Mode;
    QStringList Items;
};

class LookupComboModeTest : public LookupListTest, public ::testing::WithParamInterface<TComboModeCase> {};

TEST_P(LookupComboModeTest, FillsTheBoxInListOrder) {
    Seed(LookupGuarantee, "Card", 1);
    Seed(LookupGuarantee, "Deposit", 0);
    Seed(LookupPayType, "Cash", 1);
    QComboBox combo;
    // The stale item must be cleared by the fill.
    combo.addItem("stale");
    // Only guarantee entries are listed, and the returned list holds just those two, not the pay
    // type.
    const std::unique_ptr<TLookupList> list = FillLookupCombo(&combo, LookupGuarantee, GetParam().Mode);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items, GetParam().Items);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
}

// Mode 7 matches no named mode and fills like NamesOnly, with no leading item.
INSTANTIATE_TEST_SUITE_P(
    Modes, LookupComboModeTest,
    ::testing::Values(TComboModeCase{"All", LookupComboWithAll, {"[All]", "Card", "Deposit"}},
                      TComboModeCase{"Empty", LookupComboWithEmpty, {"", "Card", "Deposit"}},
                      TComboModeCase{"NamesOnly", LookupComboNamesOnly, {"Card", "Deposit"}},
                      TComboModeCase{"OtherMode", 7, {"Card", "Deposit"}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(LookupListTest, CaptionsComeFromTheCatalogue) {
    EXPECT_EQ(LookupListCaption(LookupBedType), "Bed Types");
    EXPECT_EQ(LookupListNameCaption(LookupBedType), "Bed Type");
    EXPECT_EQ(LookupListCaption(LookupPhoneType), "Phone types");
    EXPECT_EQ(LookupListNameCaption(LookupPhoneType), "Phone type");
    // Some kinds use the plain name caption "Name", and gender has no list caption at all.
    EXPECT_EQ(LookupListNameCaption(LookupCountry), "Name");
    EXPECT_EQ(LookupListNameCaption(LookupAmenity), "Amenity");
    EXPECT_TRUE(LookupListCaption(LookupGender).isEmpty());
    // Adding this key to the catalogue at run time changes the city caption that follows.
    Hotel.Store().Catalogue().insert(QStringLiteral("Global_LookupCityCaption"), QStringLiteral("Towns"));
    EXPECT_EQ(LookupListCaption(LookupCity), "Towns");
}

TEST_F(LookupListTest, ListButtonKeepsTheChoiceAfterAnAdd) {
    Seed(LookupPhoneType, "Home", 1);
    Seed(LookupPhoneType, "Fax", 0);
    QComboBox combo;
    // The list returned here is passed to EditLookupCombo below as the state before editing.
    const auto before = FillLookupCombo(&combo, LookupPhoneType, LookupComboWithEmpty);
    combo.setCurrentText("Fax");
    QString editorTitle;
    WhileListEditorOpen([&](TLookupEditForm& form) {
        editorTitle = form.windowTitle();
        EntryAnswer = TypingEditor("Cell");
        form.AddEntry();
    });
    // No parent widget is passed; the helper refills the combo and returns the new list.
    const auto after = EditLookupCombo(nullptr, &combo, LookupPhoneType, LookupComboWithEmpty, before.get());
    EXPECT_TRUE(Opened);
    EXPECT_EQ(editorTitle, "Phone types");
    // Four items: the empty item plus Home, Fax and the added Cell, with Fax still chosen.
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), "Fax");
    EXPECT_EQ(after->Count(), 3);
}

TEST_F(LookupListTest, ListButtonFollowsARenamedEntry) {
    Seed(LookupCountry, "Spain", 0);
    Seed(LookupCountry, "Italy", 0);
    QComboBox combo;
    const auto before = FillLookupCombo(&combo, LookupCountry, LookupComboNamesOnly);
    // Index 1 is "Italy", since NamesOnly adds no leading item.
    combo.setCurrentIndex(1);
    WhileListEditorOpen([&](TLookupEditForm& form) {
        FocusName(form, "Italy");
        EntryAnswer = TypingEditor("Italia");
        form.EditEntry();
    });
    EditLookupCombo(nullptr, &combo, LookupCountry, LookupComboNamesOnly, before.get());
    EXPECT_TRUE(Opened);
    // With the earlier list given, the choice follows the entry through its rename.
    EXPECT_EQ(combo.currentText(), "Italia");
}

TEST_F(LookupListTest, ListButtonFallsBackWhenTheEntryIsDeleted) {
    Seed(LookupPhoneType, "Home", 1);
    Seed(LookupPhoneType, "Fax", 0);
    QComboBox combo;
    FillLookupCombo(&combo, LookupPhoneType, LookupComboWithAll);
    combo.setCurrentText("Fax");
    WhileListEditorOpen([&](TLookupEditForm& form) {
        FocusName(form, "Fax");
        form.DeleteEntry();
    });
    // No earlier list is passed; when the chosen entry is gone the combo falls back to index 0.
    EditLookupCombo(nullptr, &combo, LookupPhoneType, LookupComboWithAll);
    EXPECT_TRUE(Opened);
    // Two items remain: "[All]" and Home.
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "[All]");
}

// A box without a choice (a room type with no bed type) still has none after
// the list was opened and closed.
TEST_F(LookupListTest, ListButtonKeepsNoChoiceAsNoChoice) {
    Seed(LookupBedType, "Single", 1);
    Seed(LookupBedType, "Queen", 0);
    QComboBox combo;
    FillLookupCombo(&combo, LookupBedType, LookupComboNamesOnly);
    ASSERT_GT(combo.count(), 0);
    // Index -1 means no item is chosen, even though the combo has items.
    combo.setCurrentIndex(-1);
    EditLookupCombo(nullptr, &combo, LookupBedType, LookupComboNamesOnly);
    EXPECT_TRUE(Opened);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());
}

TEST_F(LookupListTest, ListButtonReloadsTheRateTypeCache) {
    QComboBox combo;
    // Starts with no rate types, since the constructor emptied the table.
    FillLookupCombo(&combo, LookupRateType, LookupComboNamesOnly);
    WhileListEditorOpen([&](TLookupEditForm& form) {
        EntryAnswer = TypingEditor("Weekend");
        form.AddEntry();
    });
    EditLookupCombo(nullptr, &combo, LookupRateType, LookupComboNamesOnly);
    EXPECT_TRUE(Opened);
    // The rate-type cache sees the entry added in the list editor, so it was reloaded.
    EXPECT_GT(Hotel.Store().RateTypeID("Weekend"), 0);
    // Offered, but not chosen for the user: the box had no choice.
    EXPECT_GE(combo.findText("Weekend"), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

} // namespace
