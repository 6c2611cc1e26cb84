// The guest selection dialog and the guest editor it opens, against a fresh
// database with a few guests.

#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/widgets/data_grid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr int AdministratorID = 1;

class GuestSelectTest : public ::testing::Test {
protected:
    // The guests are chosen so the search cases can tell criteria apart: Ann and Annette both have
    // e-mails starting with "ann", and Joanna Ross has "ann" in the middle of her name. The
    // deleted Carl Gone shares Ann's first phone, an e-mail starting with "ann" and a code
    // starting with "M1", so any search that returned deleted guests would list him too.
    GuestSelectTest() {
        // The administrator logs in with an empty password before any guest is stored; CheckLogin
        // is expected to hand back the same ID.
        EXPECT_EQ(Hotel.Store().CheckLogin(AdministratorID, QString()), AdministratorID);
        AnnID = AddGuest("Ann Lee", "M100", "ann@lee.example", {"555-0100", "", ""});
        BobID = AddGuest("Bob Stone", "", "bob@stone.example", {"", "555-0199", ""});
        AnnetteID = AddGuest("Annette O'Brien", "M200", "annette@obrien.example", {"", "", "0777 123"});
        AddGuest("Joanna Ross", "XM1", "", {"", "", ""});
        // Carl Gone is saved and deleted at once, so LiveGuestCount starts at 4, not 5.
        Hotel.Store().DeleteGuest(AddGuest("Carl Gone", "M150", "ann@gone.example", {"555-0100", "", ""}));
    }

    TFrameManager& Store() { return Hotel.Store(); }

    // The phone list must have at least three entries, read by index 0 to 2. The returned ID is
    // what SaveGuest leaves in the record, and it is 0 if the save fills in none. The address is
    // derived from the name, for example "Bob Stone Street 1", which the edit test later expects
    // to survive an edit.
    int AddGuest(const QString& name, const QString& code, const QString& email, const QStringList& phones) {
        TGuest guest;
        guest.Name = name;
        guest.Code = code;
        guest.EMail = email;
        guest.Phone1 = phones[0];
        guest.Phone2 = phones[1];
        guest.Phone3 = phones[2];
        guest.Address = name + " Street 1";
        Store().SaveGuest(guest);
        return guest.ID;
    }
    // Reads the record as stored now, past anything the forms hold in memory, so tests can see
    // what a dialog really saved.
    TGuest StoredGuest(int id) {
        TGuest guest;
        Store().LoadGuest(id, guest);
        return guest;
    }
    int LiveGuestCount() {
        TGuestList guests;
        // With every criterion empty the search is not narrowed, so this counts all guests not
        // marked deleted.
        Store().SearchGuests(guests, QString(), QString(), QString()); // every live guest
        return guests.Count();
    }
    // Sorted so the comparisons ignore the order in which the form lists its guests.
    static QStringList FoundNames(const TGuestSelectForm& form) {
        QStringList names;
        for (const auto& guest : form.Guests())
            names << guest->Name;
        names.sort();
        return names;
    }
    // Reads the name column of the grid itself. Comparing it with FoundNames checks that the grid
    // shows exactly the records in the form's list.
    static QStringList ShownNames(const TGuestSelectForm& form) {
        QStringList names;
        const TDataGrid& grid = *form.Grid();
        for (int row = 0; row < grid.RowCount(); ++row)
            names << grid.CellText(row, grid.ColumnIndex("colName"));
        names.sort();
        return names;
    }
    // Focuses the row of the guest with the name.
    static void FocusGuest(TGuestSelectForm& form, const QString& name) {
        // The position in form.Guests() is used as the grid's record index, so this relies on the
        // grid holding its records in the list's order.
        for (int index = 0; index < form.Guests().Count(); ++index)
            if (form.Guests().Item(index)->Name == name) {
                // An ASSERT or FAIL inside this void helper ends only the helper, not the calling
                // test; the test goes on with whatever row was focused before.
                ASSERT_TRUE(form.Grid()->FocusRecord(index));
                return;
            }
        FAIL() << "not found: " << name.toStdString();
    }

    TTempHotel Hotel;
    TTestUser User;
    // The reference binds to User, which is declared just above; it must stay below User so that
    // User is built first.
    QStringList& Messages = User.Messages;
    // Filled in by the constructor, so each test can compare chosen guests against the real stored
    // IDs.
    int AnnID = 0;
    int BobID = 0;
    int AnnetteID = 0;
};

// Name goes to Prepare as the starting text of the name box, Email and Phone are typed into their
// boxes, and Found lists the expected names in any order, because the test sorts it.
struct TSearchCase {
    const char* Label;
    const char* Name;
    const char* Email;
    const char* Phone;
    QStringList Found;
};

// Lets gtest show a case by its label in test names and failure messages.
void PrintTo(const TSearchCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestSearchTest : public GuestSelectTest, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(GuestSearchTest, FindsLiveGuestsByNameCodeEmailAndPhone) {
    const TSearchCase& c = GetParam();
    TGuest guest;
    TGuestSelectForm form;
    form.Prepare(guest, QString::fromUtf8(c.Name));
    EXPECT_EQ(form.NameEdit()->text(), QString::fromUtf8(c.Name));
    form.EmailEdit()->setText(QString::fromUtf8(c.Email));
    form.PhoneEdit()->setText(QString::fromUtf8(c.Phone));
    form.Search();

    QStringList expected = c.Found;
    expected.sort();
    EXPECT_EQ(FoundNames(form), expected);
    EXPECT_EQ(ShownNames(form), expected);
    // OK is expected to be enabled, and a row selected, exactly when the search found at least one
    // guest.
    EXPECT_EQ(form.OKButton()->isEnabled(), !expected.isEmpty());
    EXPECT_EQ(form.SelectedIndex() >= 0, !expected.isEmpty());
}

// Worked cases: "ANN" matches Ann Lee, Annette and Joanna Ross, because the name matches in any
// letter case and anywhere in the text. "M1" matches the start of Ann's code M100 but not Joanna's
// XM1, and not the deleted Carl's M150. "lee.example" finds nothing because e-mails match only
// from their start. "ann" together with the phone "0100" leaves only Ann Lee, because every
// criterion must hold.
INSTANTIATE_TEST_SUITE_P(
    Searches, GuestSearchTest,
    ::testing::Values(
        TSearchCase{"nothing given: every live guest",
                    "",
                    "",
                    "",
                    {"Ann Lee", "Bob Stone", "Annette O'Brien", "Joanna Ross"}},
        TSearchCase{
            "part of the name in any letters", "ANN", "", "", {"Ann Lee", "Annette O'Brien", "Joanna Ross"}},
        TSearchCase{"name with an apostrophe", "o'bri", "", "", {"Annette O'Brien"}},
        TSearchCase{"start of the member code", "M1", "", "", {"Ann Lee"}},
        TSearchCase{"start of the e-mail", "", "ann", "", {"Ann Lee", "Annette O'Brien"}},
        TSearchCase{"e-mail only from its start", "", "lee.example", "", {}},
        TSearchCase{"second phone", "", "", "0199", {"Bob Stone"}},
        TSearchCase{"third phone", "", "", "777", {"Annette O'Brien"}},
        TSearchCase{"every criterion must match", "ann", "", "0100", {"Ann Lee"}},
        TSearchCase{"a deleted guest is never found", "Carl", "", "", {}}));

TEST_F(GuestSelectTest, SearchFindsAtMostTwoHundredGuests) {
    // Adds 210 live guests named "Many 1" to "Many 210" directly in SQL, past the store, so only
    // the search limit can cut the result to 200.
    Hotel.Connection().ExecuteNative(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 210) "
        "INSERT INTO Guest (Name, IsDelete) SELECT 'Many ' || i, 0 FROM n");
    TGuest guest;
    TGuestSelectForm form;
    form.Prepare(guest, "Many");
    form.Search();
    EXPECT_EQ(form.Guests().Count(), 200);
    EXPECT_EQ(form.Grid()->RowCount(), 200);
}

TEST_F(GuestSelectTest, OKHandsBackTheChosenGuest) {
    // The guest starts with ID 99 and a name, so the checks below show that the chosen record
    // replaces these values.
    TGuest guest(99);
    guest.Name = "Somebody";
    // SelectGuest runs this hook in place of the modal loop; whatever it returns is taken as the
    // dialog's outcome.
    User.OnDialog = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "GuestSelectForm");
        auto& form = dynamic_cast<TGuestSelectForm&>(dialog);
        EXPECT_EQ(form.NameEdit()->text(), "ann");
        // Nothing found: OK does nothing.
        form.PhoneEdit()->setText("nothing");
        form.Search();
        EXPECT_FALSE(form.OKButton()->isEnabled());
        EXPECT_FALSE(form.ConfirmOK());
        // Clearing the phone and searching again brings back the guests found by the name "ann".
        form.PhoneEdit()->clear();
        form.Search();
        FocusGuest(form, "Annette O'Brien");
        EXPECT_TRUE(form.OKButton()->isEnabled());
        form.OKButton()->click();
        return form.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(SelectGuest(nullptr, guest, "ann"));
    EXPECT_EQ(guest.ID, AnnetteID);
    EXPECT_EQ(guest.Name, "Annette O'Brien");
    EXPECT_EQ(guest.EMail, "annette@obrien.example");
    EXPECT_EQ(guest.Phone1, "");

    // A double click takes the row clicked.
    User.OnDialog = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TGuestSelectForm&>(dialog);
        form.Search();
        FocusGuest(form, "Ann Lee");
        // Emits the grid's double-click signal for the focused record directly; the form is
        // expected to accept on it with no OK click.
        emit form.Grid()->RecordDoubleClicked(form.SelectedIndex());
        return form.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(SelectGuest(nullptr, guest, "Lee"));
    EXPECT_EQ(guest.ID, AnnID);
    EXPECT_EQ(guest.Name, "Ann Lee");
    EXPECT_EQ(guest.EMail, "ann@lee.example");
    EXPECT_EQ(guest.Phone1, "555-0100");
    // Neither selection should have shown the user a message.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(GuestSelectTest, AddedGuestIsStoredAndChosen) {
    TGuest guest;
    QString editorTitle;
    // The same hook serves both dialogs; the editor is told apart by its object name and must be a
    // child of the selection form.
    User.OnDialog = [&](QDialog& dialog) {
        if (dialog.objectName() == "GuestEditForm") {
            auto& editor = dynamic_cast<TGuestEditForm&>(dialog);
            editorTitle = editor.windowTitle();
            EXPECT_EQ(editor.parentWidget()->objectName(), "GuestSelectForm");
            editor.NameEdit()->setText("Zoe Quinn");
            editor.EMailEdit()->setText("zoe@quinn.example");
            editor.PhoneEdit(1)->setText("555-0111");
            editor.CompanyEdit()->setText("Quinn Ltd");
            editor.DescriptionEdit()->setPlainText("Late arrival");
            return editor.ConfirmOK();
        }
        EXPECT_EQ(dialog.objectName(), "GuestSelectForm");
        auto& form = dynamic_cast<TGuestSelectForm&>(dialog);
        form.Search();
        form.AddButton()->click();
        return form.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(SelectGuest(nullptr, guest, "Zoe"));

    // The dialogs are recorded in the order they opened: the selection first, then the editor it
    // opened.
    EXPECT_EQ(User.Dialogs, (QStringList{"GuestSelectForm", "GuestEditForm"}));
    EXPECT_EQ(editorTitle, "Add Guest");
    ASSERT_NE(guest.ID, 0);
    const TGuest stored = StoredGuest(guest.ID);
    EXPECT_EQ(stored.Name, "Zoe Quinn");
    EXPECT_EQ(stored.Company, "Quinn Ltd");
    EXPECT_EQ(guest.Name, "Zoe Quinn");
    EXPECT_EQ(guest.EMail, "zoe@quinn.example");
    EXPECT_EQ(guest.Phone1, "555-0111");
    EXPECT_EQ(guest.Company, "Quinn Ltd");
    EXPECT_EQ(Store().GetGuestDescription(guest.ID), "Late arrival");
    // The four guests from the constructor plus Zoe Quinn.
    EXPECT_EQ(LiveGuestCount(), 5);
}

TEST_F(GuestSelectTest, EditedGuestIsLoadedFreshStoredAndChosen) {
    TGuest guest;
    QStringList shown;
    User.OnDialog = [&](QDialog& dialog) {
        if (dialog.objectName() == "GuestEditForm") {
            auto& editor = dynamic_cast<TGuestEditForm&>(dialog);
            // The window title and the fields the editor shows are collected here and checked
            // after the dialog returns.
            shown << editor.windowTitle() << editor.NameEdit()->text() << editor.CompanyEdit()->text()
                  << editor.AddressEdit()->toPlainText() << editor.DescriptionEdit()->toPlainText();
            editor.PhoneEdit(1)->setText("555-0222");
            return editor.ConfirmOK();
        }
        auto& form = dynamic_cast<TGuestSelectForm&>(dialog);
        form.Search();
        FocusGuest(form, "Bob Stone");
        // Changed by someone else after the search.
        TGuest bob = StoredGuest(BobID);
        bob.Company = "Stone & Sons";
        Store().SaveGuestWithDescription(bob, "Owner");
        form.EditButton()->click();
        return form.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(SelectGuest(nullptr, guest, "Bob"));

    EXPECT_EQ(shown, (QStringList{"Edit Guest", "Bob Stone", "Stone & Sons", "Bob Stone Street 1", "Owner"}));
    EXPECT_EQ(guest.ID, BobID);
    EXPECT_EQ(guest.Name, "Bob Stone");
    EXPECT_EQ(guest.Phone1, "555-0222");
    EXPECT_EQ(guest.EMail, "bob@stone.example");
    EXPECT_EQ(guest.Company, "Stone & Sons");
    // The new phone is saved, and the address the editor never touched stays as stored.
    EXPECT_EQ(StoredGuest(BobID).Phone1, "555-0222");
    EXPECT_EQ(StoredGuest(BobID).Address, "Bob Stone Street 1");
    EXPECT_EQ(LiveGuestCount(), 4);
}

struct TCancelCase {
    const char* Label;
    // Picks the Edit button when true and the Add button when false.
    bool Edit; // false: Add...
};

void PrintTo(const TCancelCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestEditorCancelTest : public GuestSelectTest, public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(GuestEditorCancelTest, CancelledEditorLeavesTheSelectionOpenAndTheRecordAlone) {
    const TCancelCase& c = GetParam();
    // A guest with a known ID and name, so the test can see it stays untouched while the editor is
    // cancelled.
    TGuest guest(99);
    guest.Name = "Somebody";
    const TGuest bobBefore = StoredGuest(BobID);
    User.OnDialog = [&](QDialog& dialog) {
        if (dialog.objectName() == "GuestEditForm") {
            auto& editor = dynamic_cast<TGuestEditForm&>(dialog);
            editor.NameEdit()->setText("Changed Name");
            editor.PhoneEdit(1)->setText("555-0333");
            return false; // Cancel
        }
        auto& form = dynamic_cast<TGuestSelectForm&>(dialog);
        // Counts emissions of QDialog::finished; zero after the cancelled editor means the
        // selection dialog was not closed.
        QSignalSpy closed(&form, &QDialog::finished);
        form.Search();
        FocusGuest(form, "Bob Stone");
        (c.Edit ? form.EditButton() : form.AddButton())->click();
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(guest.ID, 99);
        EXPECT_EQ(guest.Name, "Somebody");
        // The dialog goes on as before: OK takes the selected row.
        form.OKButton()->click();
        return form.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(SelectGuest(nullptr, guest, "Stone"));

    // The editor opened once, and the selection form is still the one that closes.
    EXPECT_EQ(User.Dialogs, (QStringList{"GuestSelectForm", "GuestEditForm"}));
    EXPECT_EQ(guest.ID, BobID);
    // Bob's first phone is empty as stored; the "555-0333" typed into the cancelled editor never
    // reached the chosen record.
    EXPECT_EQ(guest.Phone1, "");
    EXPECT_EQ(StoredGuest(BobID).Name, bobBefore.Name);
    EXPECT_EQ(StoredGuest(BobID).Phone1, bobBefore.Phone1);
    EXPECT_EQ(LiveGuestCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GuestEditorCancelTest,
                         ::testing::Values(TCancelCase{"Add...", false}, TCancelCase{"Edit...", true}));

TEST_F(GuestSelectTest, EditWithoutALiveSelectedGuestOpensNoEditor) {
    TGuest guest;
    TGuestSelectForm form;
    form.Prepare(guest, "nobody");
    form.Search();
    // A search that finds nothing leaves no selection (index -1), so Edit is disabled and
    // EditGuest refuses.
    ASSERT_EQ(form.SelectedIndex(), -1);
    EXPECT_FALSE(form.EditButton()->isEnabled());
    EXPECT_FALSE(form.EditGuest());

    // The selected guest was deleted after the search: the list is searched again.
    form.NameEdit()->setText("Bob");
    form.Search();
    ASSERT_EQ(FoundNames(form), QStringList{"Bob Stone"});
    EXPECT_TRUE(form.EditButton()->isEnabled());
    // Bob is deleted in the store after the search, while the form's list still holds him;
    // EditGuest must search again, find the list empty and disable Edit instead of opening an
    // editor.
    Store().DeleteGuest(BobID);
    EXPECT_FALSE(form.EditGuest());
    EXPECT_TRUE(FoundNames(form).isEmpty());
    EXPECT_FALSE(form.EditButton()->isEnabled());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(guest.ID, 0);
    EXPECT_TRUE(User.Dialogs.isEmpty());
}

} // namespace
