// The login window: which users are offered, a right and a wrong password,
// the balloon hint and the limit of six failed attempts.

#include "core/store/frame_manager.h"
#include "core/store/password_hash.h"
#include "support/temp_hotel.h"
#include "ui/shell/login_form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The balloon text expected when the catalogue has no entry for the password error; it is compared
// whole, including its line break.
const QString DefaultHint = QStringLiteral("Incorrect password. Please, try again.\n"
                                           "All user have an empty default password.");

// Users beside the built-in Admin (empty password): Ann and Carl are active,
// Bob is not.
class LoginFormTest : public ::testing::Test {
protected:
    // Users are added before the hotel is reopened, because the form only sees users loaded at
    // start-up. The form is shown so that visibility checks and key events act on a live window.
    void SetUp() override {
        AnnID = AddUser(QStringLiteral("Ann"), QStringLiteral("ann-pw"), 1, 1);
        // Bob is saved with status 0, and the first test expects that status to keep him out of
        // the offered list.
        BobID = AddUser(QStringLiteral("Bob"), QStringLiteral("bob-pw"), 0, 2);
        CarlID = AddUser(QStringLiteral("Carl"), QStringLiteral("carl-pw"), 1, 2);
        Hotel.Reopen(); // the login reads the user list loaded at start-up
        Form = std::make_unique<TLoginForm>();
        Form->show();
    }

    // Saves a user with a hashed password and returns the ID found in the record after saving, so
    // tests can compare it with the current user's ID.
    int AddUser(const QString& name, const QString& password, int status, int role) {
        TSysUser user;
        user.Name = name;
        user.Password = HashPassword(password);
        user.Status = status;
        user.RoleID = role;
        Hotel.Store().SaveSysUser(user);
        return user.ID;
    }

    // Widgets are looked up by object name, so renaming one in the form makes these helpers return
    // null.
    QComboBox* Users() const { return Form->findChild<QComboBox*>(QStringLiteral("cbbUserName")); }
    QLineEdit* Password() const { return Form->findChild<QLineEdit*>(QStringLiteral("edtPassword")); }
    QPushButton* OK() const { return Form->findChild<QPushButton*>(QStringLiteral("btnOK")); }

    // ASSERT in a void helper ends only this helper, not the calling test, which then goes on with
    // whatever user was chosen before.
    void Choose(const QString& name) {
        const int index = Users()->findText(name);
        ASSERT_GE(index, 0) << qPrintable(name);
        Users()->setCurrentIndex(index);
    }

    // The field is cleared first, so each attempt types a whole new password instead of adding to
    // what a failed attempt left. OK is then clicked rather than Enter being pressed.
    void TryPassword(const QString& password) {
        Password()->clear();
        QTest::keyClicks(Password(), password);
        QTest::mouseClick(OK(), Qt::LeftButton);
    }

    TTempHotel Hotel;
    std::unique_ptr<TLoginForm> Form;
    int AnnID = 0, BobID = 0, CarlID = 0;
};

// Admin comes first, then Ann and Carl in the order they were saved. Bob, who is inactive, is
// absent from both the combo box and the offered ID list.
TEST_F(LoginFormTest, OffersTheActiveUsersInDatabaseOrderWithTheFirstChosen) {
    QStringList names;
    for (int i = 0; i < Users()->count(); ++i)
        names << Users()->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Admin"), QStringLiteral("Ann"), QStringLiteral("Carl")}));
    EXPECT_EQ(Users()->currentIndex(), 0);
    EXPECT_FALSE(Users()->isEditable());
    EXPECT_EQ(Form->OfferedUserIDs().size(), 3);
    EXPECT_FALSE(Form->OfferedUserIDs().contains(BobID));
    EXPECT_TRUE(OK()->isEnabled());
    EXPECT_TRUE(OK()->isDefault());
}

TEST_F(LoginFormTest, WindowHasItsCaptionsSizeAndPasswordField) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Hotel Management System"));
    EXPECT_EQ(Form->size(), QSize(331, 214));
    EXPECT_EQ(OK()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblUserName"))->text(), QStringLiteral("&Username"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblPassword"))->text(), QStringLiteral("&Password"));
    EXPECT_EQ(Password()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Password()->maxLength(), 255);
    EXPECT_NE(Form->findChild<QLabel*>(QStringLiteral("MainImage")), nullptr);
}

// Enter in the password field presses the default OK button, so no click is needed. The current
// user is then filled from the chosen user's record.
TEST_F(LoginFormTest, RightPasswordOfTheChosenUserLogsHimIn) {
    Choose(QStringLiteral("Carl"));
    QTest::keyClicks(Password(), QStringLiteral("carl-pw"));
    QTest::keyClick(Password(), Qt::Key_Return); // Enter presses OK
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    const TSysUser& user = Hotel.Store().CurrentUser();
    EXPECT_EQ(user.ID, CarlID);
    EXPECT_EQ(user.Name, QStringLiteral("Carl"));
    EXPECT_EQ(user.RoleID, 2);
    EXPECT_FALSE(Form->LoggedInWithEmptyPassword());
}

// Admin's password was never set, so an empty entry matches it, and the form records that the
// login used an empty password.
TEST_F(LoginFormTest, PasswordNeverChangedIsEmpty) {
    Choose(QStringLiteral("Admin"));
    TryPassword(QString());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Hotel.Store().CurrentUser().Name, QStringLiteral("Admin"));
    EXPECT_EQ(Hotel.Store().CurrentUser().RoleID, 1);
    // He is then asked to set one (the start-up does that).
    EXPECT_TRUE(Form->LoggedInWithEmptyPassword());
}

// Passwords are checked against the chosen user only, so Carl's password does not log Ann in.
TEST_F(LoginFormTest, AnotherUsersPasswordIsWrong) {
    Choose(QStringLiteral("Ann"));
    TryPassword(QStringLiteral("carl-pw"));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Hotel.Store().CurrentUser().ID, 0);
}

// The trailing space makes the text differ from Ann's password, so this counts as a failure even
// though it looks right.
TEST_F(LoginFormTest, WrongPasswordShowsTheBalloonAndKeepsTheWindow) {
    Choose(QStringLiteral("Ann"));
    TryPassword(QStringLiteral("ann-pw ")); // typed text is not trimmed
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Hotel.Store().CurrentUser().ID, 0);
    EXPECT_EQ(Form->FailedAttempts(), 1);
    EXPECT_EQ(Password()->text(), QStringLiteral("ann-pw "));
    ASSERT_TRUE(Form->HintVisible());
    EXPECT_EQ(Form->HintText(), DefaultHint);
    // The balloon's anchor is checked against the window frame's top-left corner, so the balloon
    // follows the window on screen.
    EXPECT_EQ(Form->HintAnchor(), Form->frameGeometry().topLeft() + QPoint(96, 160));

    // Typing again replaces the selected wrong password and takes the balloon
    // away; the right password then logs in.
    QTest::keyClicks(Password(), QStringLiteral("ann-pw"));
    // The text is exactly the new password, which shows that the old one was selected and replaced
    // rather than added to.
    EXPECT_EQ(Password()->text(), QStringLiteral("ann-pw"));
    EXPECT_FALSE(Form->HintVisible());
    QTest::mouseClick(OK(), Qt::LeftButton);
    EXPECT_EQ(Hotel.Store().CurrentUser().ID, AnnID);
    EXPECT_FALSE(Form->HintVisible());
}

// After a wrong password the next one is typed straight over it: the focus
// is back in the password field with its text selected.
TEST_F(LoginFormTest, WrongPasswordLeavesTheFocusOnTheSelectedPassword) {
    // The window is activated so that keyboard focus can go to its fields before the focus check.
    Form->activateWindow();
    Choose(QStringLiteral("Ann"));
    TryPassword(QStringLiteral("wrong"));
    EXPECT_EQ(Form->focusWidget(), Password());
    EXPECT_EQ(Password()->selectedText(), QStringLiteral("wrong"));
    // Drawn without a translucent background (a black box without compositing).
    const QWidget* hint = Form->findChild<QWidget*>(QStringLiteral("MainHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->testAttribute(Qt::WA_TranslucentBackground));
    // Where it lies over OK, a click still reaches OK.
    EXPECT_TRUE(hint->windowFlags().testFlag(Qt::WindowTransparentForInput));
}

// Escape is sent both to the field and to the form itself. The result stays 0 because the dialog
// was never finished either way.
TEST_F(LoginFormTest, EscapeDoesNotCloseTheWindow) {
    QTest::keyClick(Password(), Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible());
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->result(), 0);
}

// The catalogue entry is inserted after the form was built, so the text is read when the error
// shows. No user is chosen, so the first offered user (Admin) fails with "nope".
TEST_F(LoginFormTest, HintTextComesFromTheCatalogueWithItsCarriageReturnAsLineBreak) {
    Hotel.Store().Catalogue().insert(QStringLiteral("LoginForm_PasswordError"),
                                     QStringLiteral("Wrong.\rTry again."));
    TryPassword(QStringLiteral("nope"));
    EXPECT_EQ(Form->HintText(), QStringLiteral("Wrong.\nTry again."));
}

// One run of attempts: how many wrong passwords, whether the right one follows, and whether a
// login should result.
struct TAttemptCase {
    int WrongPasswords;
    bool ThenRightPassword;
    bool LoggedIn;
};

// Names each case in the test output, for example "5 wrong, then the right one".
void PrintTo(const TAttemptCase& c, std::ostream* os) {
    *os << c.WrongPasswords << " wrong" << (c.ThenRightPassword ? ", then the right one" : "");
}

class LoginAttemptTest : public LoginFormTest, public ::testing::WithParamInterface<TAttemptCase> {};

// After five failures the window stays and the right password still logs in. The sixth failure
// closes the window as rejected. The balloon is gone in both cases.
TEST_P(LoginAttemptTest, SixthFailureEndsTheLogin) {
    const TAttemptCase& c = GetParam();
    Choose(QStringLiteral("Ann"));
    for (int i = 0; i < c.WrongPasswords; ++i) {
        // Checking before each try stops a case with its attempt number if the window closed too
        // early, for example "closed before attempt 6".
        ASSERT_TRUE(Form->isVisible()) << "closed before attempt " << i + 1;
        TryPassword(QStringLiteral("wrong"));
    }
    if (c.ThenRightPassword) {
        ASSERT_TRUE(Form->isVisible());
        TryPassword(QStringLiteral("ann-pw"));
    }
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Form->HintVisible());
    EXPECT_EQ(Form->result(), c.LoggedIn ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Hotel.Store().CurrentUser().ID, c.LoggedIn ? AnnID : 0);
}

// The two cases sit on each side of the limit: five failures followed by a success, and six
// failures.
INSTANTIATE_TEST_SUITE_P(Attempts, LoginAttemptTest,
                         ::testing::Values(TAttemptCase{5, true, true}, TAttemptCase{6, false, false}));

// Five failures leave the count one short of the limit. Hiding and showing the form resets it, so
// the next failure counts as the first and the window stays open.
TEST_F(LoginFormTest, ShowingAgainStartsTheCountAnew) {
    for (int i = 0; i < 5; ++i)
        TryPassword(QStringLiteral("wrong"));
    Form->hide();
    Form->show();
    EXPECT_EQ(Form->FailedAttempts(), 0);
    TryPassword(QStringLiteral("wrong"));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->FailedAttempts(), 1);
}

// Closing the window without any check rejects the dialog and leaves no current user.
TEST_F(LoginFormTest, ClosingTheWindowLogsNobodyIn) {
    Form->close();
    EXPECT_EQ(Form->result(), QDialog::Rejected);
    EXPECT_EQ(Hotel.Store().CurrentUser().ID, 0);
}

// Every user, Admin included, is made inactive before the reopen, so the form offers nobody and OK
// is disabled. Calling the check directly then neither counts a failure nor logs anyone in.
TEST(LoginFormWithoutActiveUsers, OffersNothingAndCannotCheck) {
    TTempHotel hotel;
    TSysUserList users;
    hotel.Store().LoadSysUsers(users, QString());
    for (const auto& user : users) {
        user->Status = 0;
        hotel.Store().SaveSysUser(*user);
    }
    hotel.Reopen();
    TLoginForm form;
    form.show();
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("cbbUserName"))->count(), 0);
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnOK"))->isEnabled());
    form.CheckPassword();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.FailedAttempts(), 0);
    EXPECT_EQ(hotel.Store().CurrentUser().ID, 0);
}

} // namespace
