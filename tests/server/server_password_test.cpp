// A server that asks for a password: without one, or with a wrong one, the
// connection is refused with a code the desk asks the user on; the password
// typed for the session opens the store (and a connection made again keeps
// it), and it is kept nowhere but in memory.

#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "support/server_hotel.h"
#include "support/test_server.h"
#include "ui/shell/server_password_form.h"
#include "ui/widgets/user_prompts.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ServerPasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        TPostgresEngine admin(Server.ConnectionString());
        admin.Execute("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'hotel_pw') THEN "
                      "CREATE ROLE hotel_pw LOGIN SUPERUSER; END IF; END $$");
        admin.Execute("ALTER ROLE hotel_pw PASSWORD 'Zimmer 12!'");
        // No password file of the machine's account may answer for us.
        qputenv("PGPASSFILE", QDir(Home.path()).filePath(QStringLiteral("none")).toUtf8());
    }
    void TearDown() override {
        qunsetenv("PGPASSFILE");
        SetDatabaseServerPassword(QString());
    }
    QString AsPasswordRole() const { return Server.ConnectionString() + QStringLiteral(" user=hotel_pw"); }

    TTestServerDatabase Server;
    QTemporaryDir Home;
};

TEST_F(ServerPasswordTest, AMissingOrWrongPasswordIsToldApartAndTheRightOneConnects) {
    struct TCase {
        const char* Password;
        int Code;
    };
    for (const TCase& c : {TCase{"", TPostgresEngine::PasswordNeeded()},
                           TCase{"zimmer 12!", TPostgresEngine::PasswordRefused()}}) {
        SCOPED_TRACE(c.Password);
        try {
            TPostgresEngine engine(AsPasswordRole(), QString::fromUtf8(c.Password));
            ADD_FAILURE() << "connected without the right password";
        } catch (const TSqlError& e) {
            EXPECT_EQ(e.EngineCode, c.Code) << e.Text().toStdString();
            EXPECT_TRUE(e.Text().contains(QStringLiteral("hotel_test_"))) << "names the database";
        }
    }
    TPostgresEngine engine(AsPasswordRole(), QStringLiteral("Zimmer 12!"));
    auto pid = engine.Prepare("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid->Step());
    const QByteArray id = QByteArray::number(pid->ColumnInteger(0));
    pid->Reset();
    TPostgresEngine(Server.ConnectionString()).Execute("SELECT pg_terminate_backend(" + id + ")");
    auto user = engine.Prepare("SELECT current_user");
    ASSERT_TRUE(user->Step()) << "made again with the same password";
    EXPECT_EQ(user->ColumnUtf8(0).toByteArray(), QByteArray("hotel_pw"));
}

TEST_F(ServerPasswordTest, TheStoreOpensWithThePasswordTypedForTheSession) {
    {
        TServerHotel desk(AsPasswordRole());
        EXPECT_TRUE(desk.Application().OpenNeedsPassword()) << desk.Application().OpenError().toStdString();
    }
    // The desk asks; what is typed is the session's password.
    QString typed;
    {
        TUserAnswers script;
        script.Dialog = [](QDialog& dialog) {
            auto& form = dynamic_cast<TServerPasswordForm&>(dialog);
            form.PasswordEdit()->setText(QStringLiteral("Zimmer 12!"));
            EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
            return true;
        };
        TScopedUserAnswers answers(script);
        typed = AskServerPassword(nullptr, QStringLiteral("fe_sendauth: no password supplied"), false);
    }
    SetDatabaseServerPassword(typed);
    TServerHotel desk(AsPasswordRole());
    EXPECT_TRUE(desk.Application().OpenError().isEmpty()) << desk.Application().OpenError().toStdString();
    EXPECT_FALSE(desk.Application().OpenNeedsPassword());
}

} // namespace
