// The guest editor against a fresh database with its built-in lookup lists
// (phone types "Home", "Office", "Mobile", "Fax"; messenger types
// "Messenger", "Video Call", "Text Message"; countries, cities, regions ...).

#include "core/store/lookup_records.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/lookup_combo.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/masterdata/guest_edit_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Tests the guest add and edit dialog against a temporary hotel database, logged in as the
// administrator. The fixture helpers look up, list and add list entries through the store, add
// guests, read stored guests back, and flatten a guest into "Field=value" strings, so a failed
// comparison names the field that differs. Each test calls Prepare on a form with a caller-owned
// guest record before touching its widgets. It then fills widgets directly and either calls
// ConfirmOK, clicks OK or sends keys. Results are checked in the caller's record, the stored row,
// the note and the messages that the test user collected, whose answers come from AnswerYes and
// the OnDialog hook.
constexpr int AdministratorID = 1;

class GuestEditorTest : public ::testing::Test {
protected:
    // Logs in as user 1 with no password before any test body runs, so that user becomes the
    // current user whose ID and name the tests later expect as a new guest's creator.
    GuestEditorTest() { EXPECT_EQ(Hotel.Store().CheckLogin(AdministratorID, QString()), AdministratorID); }

    TFrameManager& Store() { return Hotel.Store(); }

    // Reloads the whole list of the given kind on each call and finds the entry by name. A missing
    // name fails the test but still returns 0, so the caller goes on with an ID that matches no
    // entry.
    int LookupID(int kind, const QString& name) {
        const std::unique_ptr<TLookupList> entries = Store().LoadLookups(kind);
        const int id = LookupIDByName(*entries, name);
        EXPECT_NE(id, 0) << name.toStdString();
        return id;
    }
    // Names come in the order the store returns them, which is the order the drop-downs are
    // expected to show after their leading blank item.
    QStringList LookupNames(int kind) {
        QStringList names;
        const std::unique_ptr<TLookupList> entries = Store().LoadLookups(kind);
        for (const auto& entry : *entries)
            names << entry->Name;
        return names;
    }
    // The record's LookupID field carries the list kind, and IsSystem 0 marks the entry as
    // user-made. The returned value is entry.ID as SaveLookup leaves it.
    int AddLookup(int kind, const QString& name) {
        TLookup entry;
        entry.LookupID = kind;
        entry.Name = name;
        entry.IsSystem = 0;
        Store().SaveLookup(entry);
        return entry.ID;
    }

    // A guest with every field filled, not yet stored.
    TGuest FullGuest() {
        // Each lookup ID is paired with the matching display name, so this record can be compared
        // field by field with one read back from the store. ID, creator and creation date stay at
        // their defaults for the test to fill in.
        TGuest guest;
        guest.Name = "Marie Curie";
        guest.Code = "M-042";
        guest.Dear = "Madame Curie";
        guest.GenderID = LookupID(LookupGender, "Female");
        guest.Gender = "Female";
        guest.Company = "Radium Institute";
        guest.DepartmentID = LookupID(LookupDepartment, "Engineering");
        guest.Department = "Engineering";
        guest.PositionID = LookupID(LookupPosition, "Director");
        guest.Position = "Director";
        guest.FullPositionName = "Director of research";
        guest.Phone1 = "+33 1 555 0101";
        guest.Phone2 = "+33 6 555 0102";
        guest.Phone3 = "+33 1 555 0103";
        guest.PhoneType1 = LookupID(LookupPhoneType, "Office");
        guest.PhoneType2 = LookupID(LookupPhoneType, "Mobile");
        guest.PhoneType3 = LookupID(LookupPhoneType, "Fax");
        guest.IM1 = "marie.c";
        guest.IM2 = "mc-video";
        guest.IMType1 = LookupID(LookupIMType, "Messenger");
        guest.IMType2 = LookupID(LookupIMType, "Video Call");
        guest.EMail = "marie@radium.example";
        guest.CountryID = LookupID(LookupCountry, "France");
        guest.Country = "France";
        guest.CityID = LookupID(LookupCity, "Paris");
        guest.City = "Paris";
        guest.RegionID = LookupID(LookupRegion, "Europe");
        guest.Region = "Europe";
        guest.PostCode = "75005";
        guest.Address = "1 Rue Pierre et Marie Curie\nParis";
        guest.GuestTypeID = LookupID(LookupGuestType, "VIP");
        guest.GuestType = "VIP";
        return guest;
    }
    // Stores a guest that has only a name, plus the given note, and returns the ID that the save
    // left in the record.
    int AddGuest(const QString& name, const QString& description = QString()) {
        TGuest guest;
        guest.Name = name;
        Store().SaveGuestWithDescription(guest, description);
        return guest.ID;
    }
    // If no guest has this ID, the result is whatever LoadGuest leaves in a blank record, so
    // callers check the ID where it matters.
    TGuest StoredGuest(int id) {
        TGuest guest;
        Store().LoadGuest(id, guest);
        return guest;
    }
    // Three empty filters match every guest that is not deleted, so a deleted guest never adds to
    // this count.
    int LiveGuestCount() {
        TGuestList guests;
        Store().SearchGuests(guests, QString(), QString(), QString()); // every live guest
        return guests.Count();
    }

    // Every property of a guest, one "Field=value" each, for comparisons
    // that name the field that differs.
    static QStringList Fields(const TGuest& g) {
        // QVariant::toString turns numbers and strings alike into text. The fixed order means two
        // lists differ at exactly the entries whose fields differ.
        QStringList fields;
        auto add = [&fields](const char* name, const QVariant& value) {
            fields << QString::fromLatin1(name) + QLatin1Char('=') + value.toString();
        };
        add("ID", g.ID);
        add("Name", g.Name);
        add("Code", g.Code);
        add("Dear", g.Dear);
        add("GenderID", g.GenderID);
        add("Gender", g.Gender);
        add("Company", g.Company);
        add("DepartmentID", g.DepartmentID);
        add("Department", g.Department);
        add("PositionID", g.PositionID);
        add("Position", g.Position);
        add("FullPositionName", g.FullPositionName);
        add("Phone1", g.Phone1);
        add("Phone2", g.Phone2);
        add("Phone3", g.Phone3);
        add("PhoneType1", g.PhoneType1);
        add("PhoneType2", g.PhoneType2);
        add("PhoneType3", g.PhoneType3);
        add("IM1", g.IM1);
        add("IM2", g.IM2);
        add("IMType1", g.IMType1);
        add("IMType2", g.IMType2);
        add("EMail", g.EMail);
        add("CountryID", g.CountryID);
        add("Country", g.Country);
        add("CityID", g.CityID);
        add("City", g.City);
        add("RegionID", g.RegionID);
        add("Region", g.Region);
        add("PostCode", g.PostCode);
        add("Address", g.Address);
        add("GuestTypeID", g.GuestTypeID);
        add("GuestType", g.GuestType);
        add("CreatorID", g.CreatorID);
        add("Creator", g.Creator);
        add("CreateDate", g.CreateDate);
        add("IsDelete", g.IsDelete);
        return fields;
    }

    // Presses the "..." button; `work` runs in the list editor it opens,
    // as if the user changed the list there, then the editor is closed.
    void EditListThrough(TGuestEditForm& form, const char* buttonName,
                         std::function<void(TLookupEditForm&)> work) {
        // ASSERT_NE returns from this void helper at once, so a missing button leaves the hook
        // unset and nothing is clicked.
        QToolButton* button = form.findChild<QToolButton*>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        // The hook runs while the list editor is open, which is before the guest form gets control
        // back and refills its boxes. Changes made in work are therefore what the form sees
        // afterwards.
        User.OnDialog = [work](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "LookupEditForm");
            if (auto* list = qobject_cast<TLookupEditForm*>(&dialog))
                work(*list);
            return false;
        };
        button->click();
        // Clearing the hook keeps later dialogs in the same test from running work again.
        User.OnDialog = nullptr;
    }

    // A fresh temporary database per test, so IDs, guest counts and list contents start from the
    // built-in state each time.
    TTempHotel Hotel;
    TTestUser User;
    // Shorthand for the texts of every message the test user was shown; tests clear it between
    // steps that each expect their own messages.
    QStringList& Messages = User.Messages;
};

// Covers the add path end to end: a blank name is refused without storing, a padded name is stored
// trimmed, every field plus the note is written, and the caller's record is updated to match the
// stored row.
TEST_F(GuestEditorTest, NewGuestIsStoredWithEveryFieldAndItsNote) {
    TGuest guest;
    TGuestEditForm form;
    form.Prepare(guest);
    EXPECT_EQ(form.windowTitle(), "Add Guest");
    EXPECT_FALSE(form.OKButton()->isEnabled());
    for (QComboBox* box : {form.GenderBox(), form.CountryBox()})
        EXPECT_EQ(box->currentText(), "") << box->objectName().toStdString();
    // The phone and messenger rows have no labels of their own: each starts
    // with a type, the lists' entries in order.
    EXPECT_EQ((QStringList{form.PhoneTypeBox(1)->currentText(), form.PhoneTypeBox(2)->currentText(),
                           form.PhoneTypeBox(3)->currentText(), form.IMTypeBox(1)->currentText(),
                           form.IMTypeBox(2)->currentText()}),
              (QStringList{"Home", "Office", "Mobile", "Messenger", "Video Call"}));
    // Blanks alone count as no name, so OK stays disabled and ConfirmOK refuses without showing
    // any message.
    form.NameEdit()->setText("   ");
    EXPECT_FALSE(form.OKButton()->isEnabled());
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(LiveGuestCount(), 0);

    const TGuest typed = FullGuest();
    // The blanks around the name must be trimmed on save, since expected below carries the bare
    // name.
    form.NameEdit()->setText("  " + typed.Name + " ");
    EXPECT_TRUE(form.OKButton()->isEnabled());
    form.CodeEdit()->setText(typed.Code);
    form.DearEdit()->setText(typed.Dear);
    form.GenderBox()->setCurrentText(typed.Gender);
    form.CompanyEdit()->setText(typed.Company);
    form.DepartmentBox()->setCurrentText(typed.Department);
    form.PositionBox()->setCurrentText(typed.Position);
    form.FullPositionEdit()->setText(typed.FullPositionName);
    form.PhoneEdit(1)->setText(typed.Phone1);
    form.PhoneEdit(2)->setText(typed.Phone2);
    form.PhoneEdit(3)->setText(typed.Phone3);
    form.PhoneTypeBox(1)->setCurrentText("Office");
    form.PhoneTypeBox(2)->setCurrentText("Mobile");
    form.PhoneTypeBox(3)->setCurrentText("Fax");
    form.IMEdit(1)->setText(typed.IM1);
    form.IMEdit(2)->setText(typed.IM2);
    form.IMTypeBox(1)->setCurrentText("Messenger");
    form.IMTypeBox(2)->setCurrentText("Video Call");
    form.EMailEdit()->setText(typed.EMail);
    form.CountryBox()->setCurrentText(typed.Country);
    form.CityBox()->setCurrentText(typed.City);
    form.RegionBox()->setCurrentText(typed.Region);
    form.PostCodeEdit()->setText(typed.PostCode);
    form.AddressEdit()->setPlainText(typed.Address);
    form.TypeBox()->setCurrentText(typed.GuestType);
    form.DescriptionEdit()->setPlainText("Prefers a quiet room\nLate arrival");
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // The form writes the new ID back into the caller's record; the tests that follow look the
    // guest up by it.
    ASSERT_NE(guest.ID, 0);
    TGuest expected = typed;
    expected.ID = guest.ID;
    expected.CreatorID = AdministratorID;
    expected.Creator = Store().CurrentUser().Name;
    // The creation time is set by the save and cannot be predicted, so it is taken from the record
    // and only required to be non-empty.
    expected.CreateDate = guest.CreateDate;
    EXPECT_FALSE(guest.CreateDate.isEmpty());
    EXPECT_EQ(Fields(guest), Fields(expected)); // the caller's record, the name trimmed
    EXPECT_EQ(Fields(StoredGuest(guest.ID)), Fields(expected));
    EXPECT_EQ(Store().GetGuestDescription(guest.ID), "Prefers a quiet room\nLate arrival");
}

// Every field of a stored guest must reach its widget, and OK with no net change must write back
// exactly the stored values, including creator and creation date.
TEST_F(GuestEditorTest, StoredGuestIsShownAndOKWithoutChangesStoresItAsItWas) {
    TGuest original = FullGuest();
    Store().SaveGuestWithDescription(original, "Allergic to feathers");
    TGuest guest = StoredGuest(original.ID);
    ASSERT_EQ(guest.ID, original.ID);

    TGuestEditForm form;
    form.Prepare(guest);
    EXPECT_EQ(form.windowTitle(), "Edit Guest");
    EXPECT_TRUE(form.OKButton()->isEnabled());
    EXPECT_EQ(form.NameEdit()->text(), "Marie Curie");
    EXPECT_EQ(form.CodeEdit()->text(), "M-042");
    EXPECT_EQ(form.DearEdit()->text(), "Madame Curie");
    EXPECT_EQ(form.GenderBox()->currentText(), "Female");
    EXPECT_EQ(form.CompanyEdit()->text(), "Radium Institute");
    EXPECT_EQ(form.DepartmentBox()->currentText(), "Engineering");
    EXPECT_EQ(form.PositionBox()->currentText(), "Director");
    EXPECT_EQ(form.FullPositionEdit()->text(), "Director of research");
    EXPECT_EQ((QStringList{form.PhoneEdit(1)->text(), form.PhoneEdit(2)->text(), form.PhoneEdit(3)->text()}),
              (QStringList{"+33 1 555 0101", "+33 6 555 0102", "+33 1 555 0103"}));
    EXPECT_EQ((QStringList{form.PhoneTypeBox(1)->currentText(), form.PhoneTypeBox(2)->currentText(),
                           form.PhoneTypeBox(3)->currentText()}),
              (QStringList{"Office", "Mobile", "Fax"}));
    EXPECT_EQ((QStringList{form.IMEdit(1)->text(), form.IMEdit(2)->text()}),
              (QStringList{"marie.c", "mc-video"}));
    EXPECT_EQ((QStringList{form.IMTypeBox(1)->currentText(), form.IMTypeBox(2)->currentText()}),
              (QStringList{"Messenger", "Video Call"}));
    EXPECT_EQ(form.EMailEdit()->text(), "marie@radium.example");
    EXPECT_EQ(form.CountryBox()->currentText(), "France");
    EXPECT_EQ(form.CityBox()->currentText(), "Paris");
    EXPECT_EQ(form.RegionBox()->currentText(), "Europe");
    EXPECT_EQ(form.PostCodeEdit()->text(), "75005");
    EXPECT_EQ(form.AddressEdit()->toPlainText(), "1 Rue Pierre et Marie Curie\nParis");
    EXPECT_EQ(form.TypeBox()->currentText(), "VIP");
    EXPECT_EQ(form.DescriptionEdit()->toPlainText(), "Allergic to feathers");

    // The salutation of a stored guest is left alone when the name changes.
    EXPECT_FALSE(form.SalutationFollowsName());
    form.NameEdit()->setText("Marie Sklodowska-Curie");
    EXPECT_EQ(form.DearEdit()->text(), "Madame Curie");
    // Restores the name so the save below is a no-change save.
    form.NameEdit()->setText("Marie Curie");

    ASSERT_TRUE(form.ConfirmOK());
    const TGuest stored = StoredGuest(original.ID);
    // Checks the creator and creation time of the original record are kept, not replaced by the
    // current user and time.
    EXPECT_EQ(Fields(stored), Fields(original)); // creator and creation time too
    EXPECT_EQ(Fields(guest), Fields(original));
    EXPECT_EQ(Store().GetGuestDescription(original.ID), "Allergic to feathers");
    EXPECT_EQ(LiveGuestCount(), 1);
}

// Long line-edit texts must open scrolled to their start. The form is shown first so that widths
// come from real layout.
TEST_F(GuestEditorTest, LongTextsOfAStoredGuestShowTheirStart) {
    TGuest original = FullGuest();
    const QString tail = " and a text far too long for its field to show at once";
    original.EMail = "marie.curie.sklodowska@radium-institute-of-paris.example.com";
    original.Company += tail;
    original.FullPositionName += tail;
    original.Code += tail;
    original.Dear += tail;
    original.Phone1 += tail;
    original.IM2 += tail;
    Store().SaveGuestWithDescription(original, QString());
    TGuest guest = StoredGuest(original.ID);
    TGuestEditForm form;
    form.Prepare(guest);
    form.show();
    for (QLineEdit* edit : {form.EMailEdit(), form.CompanyEdit(), form.FullPositionEdit(), form.CodeEdit(),
                            form.DearEdit(), form.PhoneEdit(1), form.IMEdit(2)}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Guards the test itself: if a text fit inside its field, cursor position 0 would prove
        // nothing.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width()); // really too long
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
}

// For a new guest the salutation copies the name, whether typed or set, until the user presses any
// key in the salutation field.
TEST_F(GuestEditorTest, SalutationFollowsTheNameOfANewGuestUntilTypedInto) {
    TGuest guest;
    guest.Name = "Ann";
    TGuestEditForm form;
    form.Prepare(guest);
    form.show();
    EXPECT_TRUE(form.SalutationFollowsName());
    EXPECT_EQ(form.DearEdit()->text(), "Ann");

    form.NameEdit()->setFocus();
    QTest::keyClicks(form.NameEdit(), " Lee");
    EXPECT_EQ(form.DearEdit()->text(), "Ann Lee");
    form.NameEdit()->setText("Anne Lee");
    EXPECT_EQ(form.DearEdit()->text(), "Anne Lee");

    // Any key in the salutation makes it the user's.
    form.DearEdit()->setFocus();
    // Home only moves the cursor, yet it still ends the copying; it also puts the cursor at the
    // start so the "Ms " typed next is prefixed.
    QTest::keyClick(form.DearEdit(), Qt::Key_Home);
    EXPECT_FALSE(form.SalutationFollowsName());
    QTest::keyClicks(form.DearEdit(), "Ms ");
    // keyClicks sends keys straight to the name field even though focus is in the salutation, so
    // the copying rule is tested on typed input.
    QTest::keyClicks(form.NameEdit(), "-Smith");
    EXPECT_EQ(form.NameEdit()->text(), "Anne Lee-Smith");
    EXPECT_EQ(form.DearEdit()->text(), "Ms Anne Lee");

    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(StoredGuest(guest.ID).Dear, "Ms Anne Lee");
    EXPECT_EQ(StoredGuest(guest.ID).Name, "Anne Lee-Smith");
}

struct TGuestNameCase {
    const char* Label;
    // Refused means the save is expected to fail with the "This guest exists" message.
    bool EditExisting; // false: a new guest; true: "Bob Stone"
    const char* Name;
    bool Refused;
};

// Gives each parameterised case its label in gtest output instead of a raw byte dump.
void PrintTo(const TGuestNameCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestNameTest : public GuestEditorTest, public ::testing::WithParamInterface<TGuestNameCase> {};

// Four guests are set up, the last one deleted. Each case types a name and is expected to be
// refused or stored by the duplicate-name rule.
TEST_P(GuestNameTest, NameOfAnotherLiveGuestIsRefused) {
    const TGuestNameCase& c = GetParam();
    AddGuest("Ann Lee");
    AddGuest("Émile Zola");
    const int bobID = AddGuest("Bob Stone", "Regular");
    Store().DeleteGuest(AddGuest("Carl Gone"));
    // For the editing cases the record is the third guest as stored; otherwise it is a blank new
    // guest.
    TGuest guest = c.EditExisting ? StoredGuest(bobID) : TGuest();
    const QStringList before = Fields(guest);
    const int countBefore = LiveGuestCount();

    TGuestEditForm form;
    form.Prepare(guest);
    form.NameEdit()->setText(QString::fromUtf8(c.Name));
    form.CompanyEdit()->setText("Acme");
    form.DescriptionEdit()->setPlainText("New note");
    // ConfirmOK returns whether the guest was stored, which the case compares with its Refused
    // flag.
    const bool stored = form.ConfirmOK();

    EXPECT_EQ(stored, !c.Refused);
    if (c.Refused) {
        EXPECT_EQ(Messages, QStringList{"This guest exists"});
        EXPECT_NE(form.result(), QDialog::Accepted);
        // The editor keeps what was typed; the record and the store are as they were.
        EXPECT_EQ(form.NameEdit()->text(), QString::fromUtf8(c.Name));
        EXPECT_EQ(form.CompanyEdit()->text(), "Acme");
        EXPECT_EQ(form.DescriptionEdit()->toPlainText(), "New note");
        EXPECT_EQ(Fields(guest), before);
        EXPECT_EQ(LiveGuestCount(), countBefore);
        EXPECT_EQ(StoredGuest(bobID).Name, "Bob Stone");
        EXPECT_EQ(Store().GetGuestDescription(bobID), "Regular");
    } else {
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(", ").toStdString();
        // The stored name is the typed one trimmed, e.g. a name typed in capitals for the edited
        // guest is stored in capitals.
        EXPECT_EQ(StoredGuest(guest.ID).Name, QString::fromUtf8(c.Name).trimmed());
        EXPECT_EQ(Store().GetGuestDescription(guest.ID), "New note");
        EXPECT_EQ(LiveGuestCount(), countBefore + (c.EditExisting ? 0 : 1));
    }
}

// Together the cases show the name check ignores letter case, including accented letters, and
// blanks around the name. It skips the guest being edited and deleted guests, and compares whole
// names, so an extended name is accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, GuestNameTest,
    ::testing::Values(TGuestNameCase{"new guest with a taken name", false, "Ann Lee", true},
                      TGuestNameCase{"taken name in other letters", false, "ANN LEE", true},
                      TGuestNameCase{"taken name with blanks around", false, "  Ann Lee ", true},
                      TGuestNameCase{"taken accented name in other letters", false, "ÉMILE ZOLA", true},
                      TGuestNameCase{"renaming onto another guest", true, " ann lee", true},
                      TGuestNameCase{"own name in other letters", true, "BOB STONE", false},
                      TGuestNameCase{"name of a deleted guest", false, "Carl Gone", false},
                      TGuestNameCase{"a longer name", false, "Ann Leeds", false}));

// With the note table dropped, saving the note fails. Both an edit and an add are expected to show
// one error naming the table and leave the caller's record, the typed text and the guest rows
// untouched.
TEST_F(GuestEditorTest, FailedStoreIsShownAndChangesNeitherRecordNorStore) {
    const int annID = AddGuest("Ann Lee", "Regular");
    TGuest stored = StoredGuest(annID);
    TGuest fresh;
    TGuestEditForm editForm;
    TGuestEditForm addForm;
    editForm.Prepare(stored);
    addForm.Prepare(fresh);
    const QStringList storedBefore = Fields(stored);
    const QStringList freshBefore = Fields(fresh);
    // The note cannot be written: the guest's row must not be written either.
    Hotel.Connection().ExecuteNative("DROP TABLE GuestDescription");

    // Each entry holds the form, the record it was prepared with, that record's snapshot from
    // before the table was dropped, and the name to type.
    const std::tuple<TGuestEditForm*, TGuest*, QStringList, const char*> cases[] = {
        {&editForm, &stored, storedBefore, "Ann Lee-Smith"}, {&addForm, &fresh, freshBefore, "Bob Stone"}};
    for (const auto& [form, guest, before, name] : cases) {
        SCOPED_TRACE(name);
        Messages.clear();
        form->NameEdit()->setText(name);
        form->PhoneEdit(1)->setText("555-0100");
        // Clicking OK goes through the same path a user takes, rather than calling ConfirmOK
        // directly.
        form->OKButton()->click();

        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains("GuestDescription")) << Messages[0].toStdString();
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_EQ(Fields(*guest), before);
        EXPECT_EQ(form->NameEdit()->text(), name);
    }
    TGuestList guests;
    // A raw query over the Guest table counts deleted rows too, so a half-saved new guest could
    // not hide behind its deleted flag.
    ReadStoredRecords(Hotel.Connection(), guests, QStringLiteral("Select * From Guest")); // deleted ones too
    ASSERT_EQ(guests.Count(), 1); // the new guest's row went with the failed note
    EXPECT_EQ(guests.Item(0)->Name, "Ann Lee");
    // An empty first phone shows the edited guest's row was not written with the phone typed
    // before the failed save.
    EXPECT_EQ(guests.Item(0)->Phone1, "");
}

// A new guest whose e-mail or phone matches another guest's triggers a question listing that
// guest's name, code, e-mail and phone. No keeps the editor open with nothing stored; Yes stores
// the guest.
TEST_F(GuestEditorTest, NewGuestWithAnotherGuestsEmailOrPhoneIsAddedOnlyWhenConfirmed) {
    TGuest ann = StoredGuest(AddGuest("Ann Lee"));
    ann.Code = "M-7";
    ann.EMail = "ann.lee@example.com";
    ann.Phone2 = "+44 20 7946 0000";
    Store().SaveGuest(ann);
    const QString question =
        "A guest with the same e-mail address or phone number is on file:\n\n"
        "Ann Lee (M-7, ann.lee@example.com, +44 20 7946 0000)\n\nAdd the new guest anyway?";

    // Same address in other letters: asked; No keeps the editor open and stores nothing.
    TGuest fresh;
    TGuestEditForm form;
    form.Prepare(fresh);
    form.NameEdit()->setText("Anne Lee");
    // The e-mail differs only in letter case from the stored one, and still counts as the same
    // address.
    form.EMailEdit()->setText("ANN.LEE@example.com");
    User.AnswerYes = false;
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(Messages, QStringList{question});
    EXPECT_EQ(User.MessageKinds, QList<TMessageKind>{TMessageKind::Question});
    EXPECT_EQ(LiveGuestCount(), 1);
    // The record stays unsaved, with ID 0, after the user answers No.
    EXPECT_EQ(fresh.ID, 0);

    // Same phone, in the third field: Yes adds the guest.
    Messages.clear();
    form.EMailEdit()->clear();
    // The number sits in the third phone field with a leading blank, while the stored guest has it
    // in the second field; it still matches.
    form.PhoneEdit(3)->setText(" +44 20 7946 0000");
    User.AnswerYes = true;
    EXPECT_TRUE(form.ConfirmOK());
    EXPECT_EQ(Messages, QStringList{question});
    EXPECT_EQ(LiveGuestCount(), 2);

    // Editing a stored guest never asks, nor does a new guest with other data.
    Messages.clear();
    // The guest just added gets the first guest's e-mail in full; since this is an edit, no
    // question is expected.
    TGuest anne = StoredGuest(fresh.ID);
    TGuestEditForm editForm;
    editForm.Prepare(anne);
    editForm.EMailEdit()->setText("ann.lee@example.com");
    EXPECT_TRUE(editForm.ConfirmOK());
    TGuest other;
    TGuestEditForm addForm;
    addForm.Prepare(other);
    addForm.NameEdit()->setText("Bob Stone");
    addForm.PhoneEdit(1)->setText("555-0199");
    EXPECT_TRUE(addForm.ConfirmOK());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(";").toStdString();
}

// A stored guest whose creation time is NULL can be saved, and the creation time stays empty
// rather than being filled in.
TEST_F(GuestEditorTest, GuestWithoutACreationTimeIsSavedAndKeepsItEmpty) {
    const int id = AddGuest("Ann Lee");
    // Sets the column to NULL directly in SQL, since the store itself always sets a creation time
    // on save.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Guest SET CreateDate = NULL WHERE ID = %1").arg(id));
    TGuest guest = StoredGuest(id);
    ASSERT_EQ(guest.ID, id);
    ASSERT_TRUE(guest.CreateDate.isEmpty());

    TGuestEditForm form;
    form.Prepare(guest);
    form.PhoneEdit(2)->setText("555-0199");
    ASSERT_TRUE(form.ConfirmOK()) << Messages.join(", ").toStdString();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(StoredGuest(id).Phone2, "555-0199");
    EXPECT_TRUE(StoredGuest(id).CreateDate.isEmpty());
    EXPECT_EQ(guest.Phone2, "555-0199");
}

// Entries deleted from their lists after the guest was saved are still shown under the stored
// names and keep their IDs on save. A renamed entry shows and is saved under its new name.
TEST_F(GuestEditorTest, EntriesRemovedFromTheListsSinceAreShownAndKept) {
    TGuest original = FullGuest();
    Store().SaveGuestWithDescription(original, QString());
    // Since the guest was saved: France, Paris, Fax, Video Call and VIP were
    // deleted from their lists, Europe renamed.
    for (const auto& [kind, name] :
         std::initializer_list<std::pair<int, const char*>>{{LookupCountry, "France"},
                                                            {LookupCity, "Paris"},
                                                            {LookupPhoneType, "Fax"},
                                                            {LookupIMType, "Video Call"},
                                                            {LookupGuestType, "VIP"}})
        Store().DeleteLookup(LookupID(kind, name));
    {
        // The record is changed in the list's own copy and saved back, giving the region a new
        // name while keeping its ID.
        std::unique_ptr<TLookupList> regions = Store().LoadLookups(LookupRegion);
        TLookup* europe = regions->FindByID(original.RegionID);
        ASSERT_NE(europe, nullptr);
        europe->Name = "Europe (EU)";
        Store().SaveLookup(*europe);
    }

    TGuest guest = StoredGuest(original.ID);
    TGuestEditForm form;
    form.Prepare(guest);
    EXPECT_EQ(form.CountryBox()->currentText(), "France");
    EXPECT_EQ(form.CityBox()->currentText(), "Paris");
    EXPECT_EQ(form.TypeBox()->currentText(), "VIP");
    EXPECT_EQ(form.RegionBox()->currentText(), "Europe (EU)");
    // The first messenger type was not removed and still shows normally beside the removed second
    // one.
    EXPECT_EQ(form.IMTypeBox(1)->currentText(), "Messenger");
    // The user changes the city only.
    form.CityBox()->setCurrentText("Berlin");
    ASSERT_TRUE(form.ConfirmOK());

    // Only the city ID and name change from the user's edit, and the region name from the rename.
    // The deleted entries keep their stored IDs and names.
    TGuest expected = original;
    expected.CityID = LookupID(LookupCity, "Berlin");
    expected.City = "Berlin";
    expected.Region = "Europe (EU)";
    EXPECT_EQ(Fields(StoredGuest(original.ID)), Fields(expected));
    EXPECT_EQ(Fields(guest), Fields(expected));
}

// Each drop-down must list a blank item followed by its list's names in stored order. Each "..."
// button must open the list editor for that same kind, titled with that list's caption.
TEST_F(GuestEditorTest, EveryDropDownOffersItsListAndItsButtonEditsThatList) {
    TGuest guest;
    TGuestEditForm form;
    form.Prepare(guest);
    struct TField {
        QComboBox* Box;
        const char* Button;
        int Kind;
    };
    // Twelve boxes, eleven of them with a button; the three phone boxes share one list kind and so
    // do the two messenger boxes.
    const TField fields[] = {
        {form.GenderBox(), nullptr, LookupGender},
        {form.DepartmentBox(), "btnDepartment", LookupDepartment},
        {form.PositionBox(), "btnPosition", LookupPosition},
        {form.PhoneTypeBox(1), "btnPhone1", LookupPhoneType},
        {form.PhoneTypeBox(2), "btnPhone2", LookupPhoneType},
        {form.PhoneTypeBox(3), "btnPhone3", LookupPhoneType},
        {form.IMTypeBox(1), "btnIM1", LookupIMType},
        {form.IMTypeBox(2), "btnIM2", LookupIMType},
        {form.TypeBox(), "btnType", LookupGuestType},
        {form.CountryBox(), "btnCountry", LookupCountry},
        {form.CityBox(), "btnCity", LookupCity},
        {form.RegionBox(), "btnRegion", LookupRegion},
    };
    for (const TField& field : fields) {
        SCOPED_TRACE(field.Box->objectName().toStdString());
        QStringList items;
        for (int i = 0; i < field.Box->count(); ++i)
            items << field.Box->itemText(i);
        EXPECT_EQ(items, QStringList{""} + LookupNames(field.Kind));
        if (!field.Button)
            continue;
        // Counts editor openings so a click that opens no dialog, or the wrong one, fails.
        int opened = 0;
        EditListThrough(form, field.Button, [&opened, &field](TLookupEditForm& list) {
            ++opened;
            EXPECT_EQ(list.LookupKind(), field.Kind);
            EXPECT_EQ(list.windowTitle(), LookupListCaption(field.Kind));
        });
        EXPECT_EQ(opened, 1);
    }
    // The gender list has no editor.
    EXPECT_EQ(form.findChildren<QToolButton*>().size(), 11);
    EXPECT_EQ(form.findChild<QToolButton*>("btnGender"), nullptr);
    EXPECT_TRUE(Messages.isEmpty());
}

// The three phone boxes share one list. Editing it through any one box refills all three, and each
// keeps its chosen entry by ID.
TEST_F(GuestEditorTest, EditingTheSharedListThroughOneTypeBoxRefillsTheOthers) {
    TGuest guest;
    TGuestEditForm form;
    form.Prepare(guest);
    form.NameEdit()->setText("Ann Lee");
    form.PhoneTypeBox(1)->setCurrentText("Home");
    form.PhoneTypeBox(2)->setCurrentText("Office");
    form.PhoneTypeBox(3)->setCurrentText("Mobile");
    form.IMTypeBox(1)->setCurrentText("Messenger");
    const int mobileID = LookupID(LookupPhoneType, "Mobile");
    const int homeID = LookupID(LookupPhoneType, "Home");

    // Through the second phone's button: "Mobile" renamed, "Home" deleted, "Pager" added.
    EditListThrough(form, "btnPhone2", [&](TLookupEditForm&) {
        std::unique_ptr<TLookupList> types = Store().LoadLookups(LookupPhoneType);
        types->FindByID(mobileID)->Name = "Cell";
        Store().SaveLookup(*types->FindByID(mobileID));
        Store().DeleteLookup(homeID);
        AddLookup(LookupPhoneType, "Pager");
    });
    const QStringList phoneTypes = QStringList{""} + LookupNames(LookupPhoneType);
    ASSERT_TRUE(phoneTypes.contains("Pager"));
    for (int n = 1; n <= 3; ++n) {
        QStringList items;
        for (int i = 0; i < form.PhoneTypeBox(n)->count(); ++i)
            items << form.PhoneTypeBox(n)->itemText(i);
        EXPECT_EQ(items, phoneTypes) << "phone " << n;
    }
    // The first box held the deleted entry; it falls back to the blank item. The third box held
    // the renamed entry and now shows its new name.
    EXPECT_EQ(form.PhoneTypeBox(1)->currentText(), "");
    EXPECT_EQ(form.PhoneTypeBox(2)->currentText(), "Office");
    EXPECT_EQ(form.PhoneTypeBox(3)->currentText(), "Cell");

    // Through the second messenger's button: the first one sees the new type.
    EditListThrough(form, "btnIM2", [&](TLookupEditForm&) { AddLookup(LookupIMType, "Chat"); });
    EXPECT_GE(form.IMTypeBox(1)->findText("Chat"), 0);
    EXPECT_EQ(form.IMTypeBox(1)->currentText(), "Messenger");
    EXPECT_LT(form.PhoneTypeBox(1)->findText("Chat"), 0);

    form.IMTypeBox(2)->setCurrentText("Chat");
    form.PhoneTypeBox(1)->setCurrentText("Pager");
    ASSERT_TRUE(form.ConfirmOK());
    const TGuest stored = StoredGuest(guest.ID);
    EXPECT_EQ(stored.PhoneType1, LookupID(LookupPhoneType, "Pager"));
    EXPECT_EQ(stored.PhoneType2, LookupID(LookupPhoneType, "Office"));
    // The renamed entry keeps its ID, so the third phone type is stored as the same ID it had
    // before.
    EXPECT_EQ(stored.PhoneType3, mobileID);
    EXPECT_EQ(stored.IMType1, LookupID(LookupIMType, "Messenger"));
    EXPECT_EQ(stored.IMType2, LookupID(LookupIMType, "Chat"));
}

// A stored guest's types deleted from their lists must survive a refill of the shared list,
// whether or not the list edit went through their own box.
TEST_F(GuestEditorTest, RemovedPhoneTypeSurvivesEditingTheSharedList) {
    TGuest original = FullGuest(); // phones: Office, Mobile, Fax
    Store().SaveGuestWithDescription(original, QString());
    // Removes the third phone type and the second messenger type, which the form must then show
    // from the stored record.
    Store().DeleteLookup(original.PhoneType3);
    Store().DeleteLookup(original.IMType2);

    TGuest guest = StoredGuest(original.ID);
    TGuestEditForm form;
    form.Prepare(guest);
    EditListThrough(form, "btnPhone1", [&](TLookupEditForm&) { AddLookup(LookupPhoneType, "Pager"); });
    EditListThrough(form, "btnIM2", [&](TLookupEditForm&) { AddLookup(LookupIMType, "Chat"); });
    // The second box's entry was not deleted, so the refill leaves its selection unchanged.
    EXPECT_EQ(form.PhoneTypeBox(2)->currentText(), "Mobile");
    ASSERT_TRUE(form.ConfirmOK());

    const TGuest stored = StoredGuest(original.ID);
    // All five type IDs, deleted ones included, must come back exactly as they were saved.
    EXPECT_EQ(stored.PhoneType1, original.PhoneType1);
    EXPECT_EQ(stored.PhoneType2, original.PhoneType2);
    EXPECT_EQ(stored.PhoneType3, original.PhoneType3);
    EXPECT_EQ(stored.IMType1, original.IMType1);
    EXPECT_EQ(stored.IMType2, original.IMType2);
}

struct TCtrlEnterCase {
    const char* Label;
    // The field that has focus when the key is sent.
    const char* Field; // object name of the focused field
    Qt::Key Key;
    const char* Name;
    // The text of the single message expected; an empty string means no message.
    const char* Message; // empty: stored
};

void PrintTo(const TCtrlEnterCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestCtrlEnterTest : public GuestEditorTest, public ::testing::WithParamInterface<TCtrlEnterCase> {};

// Ctrl with Return, or keypad Enter, acts as OK from any field: a valid guest is stored and the
// dialog closes. A taken name shows its message, and a blank name does nothing. Neither of the
// last two closes the dialog.
TEST_P(GuestCtrlEnterTest, CtrlEnterActsAsOK) {
    const TCtrlEnterCase& c = GetParam();
    AddGuest("Ann Lee");
    TGuest guest;
    TGuestEditForm form;
    form.Prepare(guest);
    form.show();
    form.activateWindow();
    // Key events only reach the form's shortcut once its window is active, so the test waits for
    // that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.NameEdit()->setText(QString::fromUtf8(c.Name));
    form.DescriptionEdit()->setPlainText("Note");
    auto* field = form.findChild<QWidget*>(c.Field);
    ASSERT_NE(field, nullptr);
    field->setFocus();

    // Key_Enter is the keypad key, so it gets KeypadModifier as a real keypad press would.
    QTest::keyClick(field, c.Key,
                    Qt::ControlModifier | (c.Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));

    const QString message = QString::fromUtf8(c.Message);
    // The case is expected to be stored when the name has text after trimming and no message is
    // expected; e.g. "  " gives size 0, so nothing is stored.
    const bool stored = QString::fromUtf8(c.Name).trimmed().size() > 0 && message.isEmpty();
    EXPECT_EQ(form.result() == QDialog::Accepted, stored);
    EXPECT_EQ(form.isVisible(), !stored);
    EXPECT_EQ(Messages, message.isEmpty() ? QStringList() : QStringList{message});
    // One guest exists from setup, so a store brings the count to two.
    EXPECT_EQ(LiveGuestCount(), stored ? 2 : 1);
    // Ctrl+Return in the note must not put a line break into the note text.
    EXPECT_EQ(form.DescriptionEdit()->toPlainText(), "Note"); // no new line in the note
    if (stored) {
        // These names have no surrounding blanks, so the stored name is compared with the typed
        // one as it is.
        EXPECT_EQ(StoredGuest(guest.ID).Name, QString::fromUtf8(c.Name));
    }
}

// The cases cover Return in a line edit, keypad Enter in a drop-down, Return in the multi-line
// note, a name refused as taken in other letters, and a blank name.
INSTANTIATE_TEST_SUITE_P(
    Keys, GuestCtrlEnterTest,
    ::testing::Values(
        TCtrlEnterCase{"in the name", "edtName", Qt::Key_Return, "Bob Stone", ""},
        TCtrlEnterCase{"keypad Enter in a drop-down", "cbbCountry", Qt::Key_Enter, "Bob Stone", ""},
        TCtrlEnterCase{"in the note", "memDescription", Qt::Key_Return, "Bob Stone", ""},
        TCtrlEnterCase{"taken name", "edtPhone1", Qt::Key_Return, "ann lee", "This guest exists"},
        TCtrlEnterCase{"no name", "edtName", Qt::Key_Return, "  ", ""}));

} // namespace
