// The staff section, the user editor and the password dialog against a
// fresh database (the built-in administrator "Admin", ID 1, empty password).

#include "core/config/config_manager.h"
#include "core/store/password_hash.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/admin/password_form.h"
#include "ui/admin/staff_section_form.h"
#include "ui/admin/sys_user_edit_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture over a temporary hotel whose built-in administrator logs in with the empty password; the
// constructor checks this with EXPECT_EQ.
class StaffTest : public ::testing::Test {
protected:
    StaffTest() { EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 1); }
    // Members are destroyed in reverse order of declaration, so without this reset User would go
    // before Section; resetting here destroys the section while User and Hotel still exist.
    ~StaffTest() override { Section.reset(); }

    // Stores a user whose password is a digest of the empty password; role 2 and status 1 by
    // default, which the section shows as "User Role" and available. It returns the ID that
    // SaveSysUser left in the record.
    int AddUser(const QString& name, int roleID = 2, int status = 1) {
        TSysUser user;
        user.Name = name;
        user.Password = HashPassword(QString());
        user.RoleID = roleID;
        user.Status = status;
        Hotel.Store().SaveSysUser(user);
        return user.ID;
    }
    // Names in the order LoadSysUsers gives them, narrowed by the prefix; the default empty prefix
    // lists every live user.
    QStringList StoredNames(const QString& prefix = QString()) {
        TSysUserList list;
        Hotel.Store().LoadSysUsers(list, prefix);
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << list.Item(i)->Name;
        return names;
    }
    // Linear search over all listed users; a default TSysUser comes back when the ID is not
    // listed, for example after deletion.
    TSysUser StoredUser(int id) {
        TSysUserList list;
        Hotel.Store().LoadSysUsers(list, QString());
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i)->ID == id)
                return *list.Item(i);
        return TSysUser();
    }

    // Replaces any earlier section, sizes it, then calls Initialize before Activate.
    TStaffSectionForm& CreateSection() {
        Section = std::make_unique<TStaffSectionForm>();
        Section->resize(700, 400);
        Section->Initialize();
        Section->Activate();
        return *Section;
    }
    // Reads column 0, the name column, of each table row in display order.
    QStringList Shown() const {
        QStringList names;
        for (int row = 0; row < Section->StaffTable()->RowCount(); ++row)
            names << Section->StaffTable()->CellText(row, 0);
        return names;
    }

    TTempHotel Hotel;
    std::unique_ptr<TStaffSectionForm> Section;
    TTestUser User;
    // These aliases bind to fields of User, which is declared and so built before them.
    QStringList& Messages = User.Messages;
    bool& Answer = User.AnswerYes;
};

// --- user editor

struct TNameCase {
    const char* Label;
    // false means the form starts from a default TSysUser with ID 0.
    bool EditExisting; // false: a new user
    const char* Name;
    // Whether ConfirmOK should refuse the name.
    bool Refused;
};

class StaffUserNameTest : public StaffTest, public ::testing::WithParamInterface<TNameCase> {};

// Carl stays live, while Gone is stored and then deleted so its name is free again; the cases show
// that names are compared without regard to case and only against other live users.
TEST_P(StaffUserNameTest, NameTakenByAnotherLiveUserIsRefused) {
    const TNameCase& c = GetParam();
    const int carlID = AddUser("Carl");
    const int gone = AddUser("Gone");
    Hotel.Store().DeleteSysUser(gone);
    // The existing case loads Carl's stored record so the form carries his ID and can tell his own
    // name apart from another user's.
    TSysUser user = c.EditExisting ? StoredUser(carlID) : TSysUser();

    TSysUserEditForm form;
    form.Prepare(user);
    form.NameEdit()->setText(c.Name);
    const bool stored = form.ConfirmOK();

    EXPECT_EQ(stored, !c.Refused);
    if (c.Refused) {
        EXPECT_EQ(Messages, QStringList({"This user exists"}));
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_FALSE(StoredNames().contains(c.Name));
    } else {
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // ConfirmOK writes the stored ID back into the TSysUser passed to Prepare.
        EXPECT_NE(user.ID, 0);
        EXPECT_EQ(StoredUser(user.ID).Name, c.Name);
    }
}

// The lambda names each instance after its Label, so labels must stay valid gtest names: letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Names, StaffUserNameTest,
                         ::testing::Values(TNameCase{"NewUserWithAdminsNameInOtherCase", false, "aDMIN",
                                                     true},
                                           TNameCase{"ExistingUserTakingAnothersName", true, "ADMIN", true},
                                           TNameCase{"ExistingUserChangingOwnNamesCase", true, "CARL", false},
                                           TNameCase{"NameOfADeletedUserIsFree", false, "gone", false},
                                           TNameCase{"NewName", false, "Dora", false}),
                         [](const auto& info) { return std::string(info.param.Label); });

// Prepare replaces the given password "X" with an argon2id digest of the empty password, checks
// the user role and availability, and keeps OK disabled while the name is empty.
TEST_F(StaffTest, NewUserStartsAsAvailableUserWithEmptyPasswordAndOKNeedsAName) {
    TSysUser user;
    user.Password = "X";
    TSysUserEditForm form;
    form.Prepare(user);
    EXPECT_EQ(form.windowTitle(), "Add User");
    EXPECT_TRUE(form.UserRoleButton()->isChecked());
    EXPECT_FALSE(form.AdminRoleButton()->isChecked());
    EXPECT_TRUE(form.StatusCheck()->isChecked());
    EXPECT_TRUE(VerifyPassword(user.Password, QString()));
    EXPECT_TRUE(user.Password.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(form.OKButton()->isEnabled());
    form.NameEdit()->setText("Eva");
    EXPECT_TRUE(form.OKButton()->isEnabled());
    form.NameEdit()->clear();
    EXPECT_FALSE(form.OKButton()->isEnabled());

    form.NameEdit()->setText("Eva");
    form.CodeEdit()->setText("E1");
    form.PhoneEdit()->setText("555");
    ASSERT_TRUE(form.ConfirmOK());
    const TSysUser stored = StoredUser(user.ID);
    EXPECT_EQ(stored.Code, "E1");
    EXPECT_EQ(stored.Phone, "555");
    // The stored RoleID 2 and Status 1 come from the form's defaults, since neither was touched.
    EXPECT_EQ(stored.RoleID, 2);
    EXPECT_EQ(stored.Status, 1);
    // The new user logs in with the empty password.
    EXPECT_EQ(Hotel.Store().CheckLogin(user.ID, QString()), user.ID);
}

// "Reception " beside "Reception" made two entries that look the same in the
// login list: names are stored trimmed, compared trimmed, and a blank name
// is refused.
TEST_F(StaffTest, NamesAreTrimmedComparedTrimmedAndNeverBlank) {
    // A name made only of spaces is refused and the record keeps ID 0.
    TSysUser first;
    TSysUserEditForm form;
    form.Prepare(first);
    form.NameEdit()->setText("   ");
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(first.ID, 0);
    form.NameEdit()->setText(" Reception ");
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(StoredUser(first.ID).Name, "Reception");

    User.Messages.clear();
    TSysUser second;
    TSysUserEditForm again;
    again.Prepare(second);
    // With two trailing spaces the name trims to "Reception", so it collides with the first user.
    again.NameEdit()->setText("Reception  ");
    EXPECT_FALSE(again.ConfirmOK());
    EXPECT_EQ(second.ID, 0);
    EXPECT_EQ(User.Messages, QStringList{"This user exists"});
}

// AdminChosen and Available are what the editor sets; RoleID and Status are the stored values
// expected, 1 for administrator and 2 for user, 1 for available and 0 for unavailable.
struct TRoleCase {
    const char* Label;
    bool AdminChosen;
    bool Available;
    int RoleID;
    int Status;
};

class StaffRoleTest : public StaffTest, public ::testing::WithParamInterface<TRoleCase> {};

TEST_P(StaffRoleTest, RoleAndAvailabilityAreStoredAndShownAgain) {
    const TRoleCase& c = GetParam();
    // The user is stored with the opposite role and availability, so each case must change both
    // values through the form.
    const int id = AddUser("Fred", c.AdminChosen ? 2 : 1, c.Available ? 0 : 1);
    TSysUser user = StoredUser(id);
    // The digest is kept so the test can show that saving from the editor leaves the password
    // alone.
    const QString digest = user.Password;
    {
        // Scoped so this editor is destroyed before the record is loaded again.
        TSysUserEditForm form;
        form.Prepare(user);
        EXPECT_EQ(form.windowTitle(), "Edit User");
        EXPECT_TRUE(form.UserRoleButton()->isEnabled());
        EXPECT_TRUE(form.StatusCheck()->isEnabled());
        (c.AdminChosen ? form.AdminRoleButton() : form.UserRoleButton())->setChecked(true);
        form.StatusCheck()->setChecked(c.Available);
        ASSERT_TRUE(form.ConfirmOK());
    }
    const TSysUser stored = StoredUser(id);
    EXPECT_EQ(stored.RoleID, c.RoleID);
    EXPECT_EQ(stored.Status, c.Status);
    EXPECT_EQ(stored.Password, digest);

    // A second editor on the stored record must show the same choices again.
    TSysUser again = stored;
    TSysUserEditForm form;
    form.Prepare(again);
    EXPECT_EQ(form.AdminRoleButton()->isChecked(), c.AdminChosen);
    EXPECT_EQ(form.UserRoleButton()->isChecked(), !c.AdminChosen);
    EXPECT_EQ(form.StatusCheck()->isChecked(), c.Available);
}

INSTANTIATE_TEST_SUITE_P(Roles, StaffRoleTest,
                         ::testing::Values(TRoleCase{"AvailableAdministrator", true, true, 1, 1},
                                           TRoleCase{"UnavailableUser", false, false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(StaffTest, BuiltInAdministratorCannotBeDemotedOrDeactivated) {
    // Boss is an administrator with role 1; only the built-in user with ID 1 gets its role and
    // status controls disabled.
    const int otherAdmin = AddUser("Boss", 1);
    TSysUser admin = StoredUser(1);
    TSysUserEditForm form;
    form.Prepare(admin);
    EXPECT_TRUE(form.AdminRoleButton()->isChecked());
    EXPECT_FALSE(form.UserRoleButton()->isEnabled());
    EXPECT_FALSE(form.StatusCheck()->isEnabled());
    EXPECT_TRUE(form.StatusCheck()->isChecked());

    // Another administrator can be demoted.
    TSysUser boss = StoredUser(otherAdmin);
    TSysUserEditForm bossForm;
    bossForm.Prepare(boss);
    EXPECT_TRUE(bossForm.UserRoleButton()->isEnabled());
    EXPECT_TRUE(bossForm.StatusCheck()->isEnabled());
}

// EditSysUser hands the form to User.OnDialog and returns true only when the handler reports an
// accepted dialog.
TEST_F(StaffTest, EditorShownModallyStoresOnOKAndNothingOnCancel) {
    TSysUser user;
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TSysUserEditForm&>(dialog);
        form.NameEdit()->setText("Gina");
        form.OKButton()->click();
        return form.result() == QDialog::Accepted;
    };
    EXPECT_TRUE(EditSysUser(nullptr, user));
    EXPECT_EQ(StoredUser(user.ID).Name, "Gina");

    TSysUser other;
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TSysUserEditForm&>(dialog);
        form.NameEdit()->setText("Hugo");
        form.CancelButton()->click();
        return form.result() == QDialog::Accepted;
    };
    EXPECT_FALSE(EditSysUser(nullptr, other));
    // Cancel leaves the ID at 0 and stores nothing.
    EXPECT_EQ(other.ID, 0);
    EXPECT_FALSE(StoredNames().contains("Hugo"));
}

// --- password dialog

TEST_F(StaffTest, PasswordDialogRefusesAMismatchedConfirmation) {
    TPasswordForm form;
    form.NewPasswordEdit()->setText("secret");
    // The two entries differ only in case, so the confirmation is compared exactly.
    form.ConfirmPasswordEdit()->setText("Secret");
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(Messages,
              QStringList({"The password was not correctly confirmed. Please ensure that the password "
                           "and confirmation match exactly."}));
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The login with the empty password still works, so nothing was stored.
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 1);
}

TEST_F(StaffTest, PasswordDialogRefusesAWrongOldPasswordAndKeepsTheDigest) {
    const QString digest = StoredUser(1).Password;
    TPasswordForm form;
    // "wrong" does not match the stored empty password, so the digest and the logins stay as they
    // were.
    form.OldPasswordEdit()->setText("wrong");
    form.NewPasswordEdit()->setText("secret");
    form.ConfirmPasswordEdit()->setText("secret");
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(Messages, QStringList({"The old password do not match."}));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(StoredUser(1).Password, digest);
    EXPECT_EQ(Hotel.Store().CheckLogin(1, "secret"), 0);
}

TEST_F(StaffTest, PasswordDialogChangesThePasswordAtOnce) {
    {
        TPasswordForm form;
        // The old password is left empty here, which matches the stored empty password.
        EXPECT_EQ(form.OldPasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(form.OKButton()->isDefault());
        form.NewPasswordEdit()->setText("secret");
        form.ConfirmPasswordEdit()->setText("secret");
        EXPECT_TRUE(form.ConfirmOK());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Messages, QStringList({"The password has been updated successfully."}));
    // CheckLogin gives the user's ID on success and 0 on failure.
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 0);
    EXPECT_EQ(Hotel.Store().CheckLogin(1, "secret"), 1);

    // Back to the empty password: an empty new password and confirmation are accepted.
    TPasswordForm form;
    form.OldPasswordEdit()->setText("secret");
    // Both new fields are empty, so they match, and the empty password logs in again.
    EXPECT_TRUE(form.ConfirmOK());
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 1);
}

TEST_F(StaffTest, EditingAUserFromAnOlderListKeepsHisNewPassword) {
    // This copy still holds the old empty-password digest after ChangePassword, so saving the
    // editor must not write that stale digest back.
    TSysUser admin = StoredUser(1); // as the staff list holds him
    Hotel.Store().ChangePassword(QString(), "secret");

    TSysUserEditForm form;
    form.Prepare(admin);
    form.PhoneEdit()->setText("555");
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(StoredUser(1).Phone, "555");
    EXPECT_EQ(Hotel.Store().CheckLogin(1, "secret"), 1);
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 0);
}

// --- staff section

TEST_F(StaffTest, SectionListsLiveUsersAndSearchesByNamePrefix) {
    // "administrator" and "Sysadm" both contain "adm", but only the first starts with it; Gone is
    // deleted and must not be listed.
    AddUser("administrator");
    AddUser("Sysadm");
    const int gone = AddUser("Gone");
    Hotel.Store().DeleteSysUser(gone);
    TStaffSectionForm& section = CreateSection();
    EXPECT_EQ(Shown(), QStringList({"Admin", "administrator", "Sysadm"}));
    // The first row gets focus, and column 4 shows the role as text.
    EXPECT_EQ(section.StaffTable()->FocusedRow(), 0);
    EXPECT_EQ(section.StaffTable()->CellText(0, 4), "Admin Role");
    EXPECT_EQ(section.StaffTable()->CellText(1, 4), "User Role");

    // The search matches names by prefix without regard to case: "adm" finds "Admin" and
    // "administrator" but not "Sysadm".
    section.NameEdit()->setText("adm");
    section.SearchAction()->trigger();
    EXPECT_EQ(Shown(), QStringList({"Admin", "administrator"}));

    // An empty search box lists all three users again.
    section.NameEdit()->clear();
    section.SearchAction()->trigger();
    EXPECT_EQ(Shown().size(), 3);
}

// Add, edit and delete go through the real editor and the store; each step checks both the table
// and the database.
TEST_F(StaffTest, SectionAddsEditsAndDeletesUsersInTheDatabase) {
    TStaffSectionForm& section = CreateSection();
    QString nextName;
    // The real editor, without its modal loop: fill the name and press OK.
    User.OnDialog = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TSysUserEditForm&>(dialog);
        form.NameEdit()->setText(nextName);
        return form.ConfirmOK();
    };
    ASSERT_TRUE(section.AddAction()->isEnabled());

    nextName = "Ivan";
    section.AddAction()->trigger();
    EXPECT_EQ(Shown(), QStringList({"Admin", "Ivan"}));
    EXPECT_EQ(StoredNames(), QStringList({"Admin", "Ivan"}));
    // The new user's row takes focus, so Edit and Delete below act on Ivan.
    EXPECT_EQ(section.StaffTable()->FocusedRow(), 1);

    nextName = "admin"; // refused: the editor stays open, nothing is added
    section.AddAction()->trigger();
    EXPECT_EQ(Messages.last(), "This user exists");
    EXPECT_EQ(Shown().size(), 2);

    // Edit opens the editor on the focused row and renames Ivan to Ivo.
    nextName = "Ivo";
    section.EditAction()->trigger();
    EXPECT_EQ(Shown(), QStringList({"Admin", "Ivo"}));
    EXPECT_EQ(StoredNames(), QStringList({"Admin", "Ivo"}));

    Messages.clear();
    // With the answer No, the question is asked but nothing is deleted.
    Answer = false;
    section.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_EQ(StoredNames(), QStringList({"Admin", "Ivo"}));

    Answer = true;
    section.DeleteAction()->trigger();
    EXPECT_EQ(Shown(), QStringList({"Admin"}));
    EXPECT_EQ(StoredNames(), QStringList({"Admin"}));
    // After the delete, focus falls back to the remaining row 0.
    EXPECT_EQ(section.StaffTable()->FocusedRow(), 0);

    Messages.clear();
    // Admin is now focused; the built-in user is refused with a message and no question.
    section.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"This user can not be deleted!"}));
    EXPECT_EQ(StoredNames(), QStringList({"Admin"}));
}

TEST_F(StaffTest, OrdinaryUserSeesEveryStaffActionDisabled) {
    // Olga logs in with role 2, an ordinary user.
    const int id = AddUser("Olga");
    ASSERT_EQ(Hotel.Store().CheckLogin(id, QString()), id);
    TStaffSectionForm& section = CreateSection();
    section.show();
    ASSERT_EQ(Shown(), QStringList({"Admin", "Olga"}));
    // A row is focused, so the disabled actions come from the role and not from an empty
    // selection.
    ASSERT_GE(section.StaffTable()->FocusedRecordIndex(), 0);
    EXPECT_FALSE(section.AddAction()->isEnabled());
    EXPECT_FALSE(section.EditAction()->isEnabled());
    EXPECT_FALSE(section.DeleteAction()->isEnabled());
    EXPECT_TRUE(section.SearchAction()->isEnabled());

    int editorRuns = 0;
    // The handler counts how often it runs; a double-click must not open the editor for this user.
    User.OnDialog = [&](QDialog&) { return ++editorRuns > 0; };
    emit section.StaffTable()->RecordDoubleClicked(0);
    EXPECT_EQ(editorRuns, 0);
}

} // namespace
