// The question after a login with an empty password: set one now (typed
// twice, stored salted) or later.

#include "core/store/password_hash.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/admin/set_password_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the built-in administrator, ID 1; SetUp asserts that CheckLogin(1, empty password)
// returns 1, so every test starts from a password that is still empty.
class SetPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Hotel.Store().CheckLogin(1, QString()), 1); }
    // Reads the stored digest of the first user that LoadSysUsers lists for "Admin", or an empty
    // string when nothing is listed.
    QString Stored() {
        TSysUserList users;
        Hotel.Store().LoadSysUsers(users, QStringLiteral("Admin"));
        return users.IsEmpty() ? QString() : users.Item(0)->Password;
    }

    TTempHotel Hotel;
    TTestUser User;
};

TEST_F(SetPasswordTest, RefusesAnEmptyOrUnconfirmedPasswordAndStoresAGoodOne) {
    TSetPasswordForm form;
    // A fresh form with both fields empty is refused and shows exactly one message.
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(User.Messages.size(), 1);

    form.NewPasswordEdit()->setText(QStringLiteral("harbour"));
    form.ConfirmPasswordEdit()->setText(QStringLiteral("harbor"));
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_TRUE(User.Messages.last().startsWith(QStringLiteral("The password was not correctly confirmed")));
    // The mismatch leaves the stored digest unchanged, so it still verifies the empty password.
    EXPECT_TRUE(VerifyPassword(Stored(), QString()));

    form.ConfirmPasswordEdit()->setText(QStringLiteral("harbour"));
    EXPECT_TRUE(form.ConfirmOK());
    EXPECT_EQ(User.Messages.last(), QStringLiteral("The password has been updated successfully."));
    EXPECT_TRUE(VerifyPassword(Stored(), QStringLiteral("harbour")));
    // After the change, CheckLogin gives 0 for the empty password and the ID for the new one.
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 0);
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QStringLiteral("harbour")), 1);
}

TEST_F(SetPasswordTest, LaterKeepsTheEmptyPassword) {
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TSetPasswordForm&>(dialog);
        EXPECT_EQ(form.LaterButton()->text(), QStringLiteral("&Later"));
        form.LaterButton()->click();
        return false;
    };
    // Pressing Later makes AskToSetPassword return false, and the empty password still logs in.
    EXPECT_FALSE(AskToSetPassword(nullptr));
    EXPECT_EQ(User.Dialogs, QStringList{QStringLiteral("SetPasswordForm")});
    EXPECT_EQ(Hotel.Store().CheckLogin(1, QString()), 1);
}

} // namespace
