// The program as a process: the database error at start-up, the first start
// on a new data folder, and one copy at a time.

#include "core/config/config_keys.h"
#include "core/platform/ini_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class StartupProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Runtime.isValid());
        QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Each test has its own runtime folder, so its copies only see each other.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        return env;
    }

    void Start(QProcess& process, const QString& dataFolder) const {
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(HOTEL_EXECUTABLE), {QStringLiteral("--data-folder"), dataFolder});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    bool WaitForFile(const QString& path, int milliseconds) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            if (QFile::exists(path))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir Runtime;
};

TEST_F(StartupProcessTest, MissingDatabaseEndsWithDatabaseError) {
    QTemporaryDir data;
    TIniFile(data.filePath(QStringLiteral("Config.ini")))
        .WriteString(ConfigSection, DBNameKey, QStringLiteral("Gone.mdb"));
    QProcess hotel;
    Start(hotel, data.path());
    ASSERT_TRUE(hotel.waitForFinished(20000));
    EXPECT_EQ(hotel.exitCode(), 1);
    EXPECT_TRUE(hotel.readAllStandardError().contains("database error"));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("Gone.mdb"))));
}

TEST_F(StartupProcessTest, SecondCopyEndsAndLeavesTheFirstRunning) {
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    QProcess first;
    Start(first, data);
    // The first copy is up once it listens for the next one.
    ASSERT_TRUE(WaitForFile(Runtime.filePath(QStringLiteral("Mervale.socket")), 20000));
    // Created on its first start, the database last.
    EXPECT_TRUE(WaitForFile(data + QStringLiteral("/CDB.mdb"), 20000));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Logo.jpg")));

    QProcess second;
    Start(second, data);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().trimmed().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);

    // A lock left behind by a copy that was killed does not block the next start.
    QProcess third;
    Start(third, data);
    EXPECT_TRUE(WaitForFile(Runtime.filePath(QStringLiteral("Mervale.socket")), 20000));
    EXPECT_FALSE(third.waitForFinished(1500)); // still running: it became the one copy
    third.kill();
    third.waitForFinished(10000);
}

TEST_F(StartupProcessTest, BadArgumentsAreRefused) {
    QProcess hotel;
    hotel.setProcessEnvironment(Environment());
    hotel.start(QStringLiteral(HOTEL_EXECUTABLE), {QStringLiteral("--no-such-option")});
    ASSERT_TRUE(hotel.waitForFinished(20000));
    EXPECT_EQ(hotel.exitCode(), 2);
}

// Options that only print work without any window system: no display, no
// platform plugin that could be loaded.
TEST_F(StartupProcessTest, HelpAndBadArgumentsNeedNoDisplay) {
    QProcessEnvironment env = Environment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const struct {
        const char* Option;
        int Status;
    } cases[] = {{"--help", 0}, {"--no-such-option", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        QProcess hotel;
        hotel.setProcessEnvironment(env);
        hotel.start(QStringLiteral(HOTEL_EXECUTABLE), {QString::fromLatin1(c.Option)});
        ASSERT_TRUE(hotel.waitForFinished(20000));
        EXPECT_EQ(hotel.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(hotel.exitCode(), c.Status);
        if (c.Status == 0) {
            EXPECT_TRUE(hotel.readAllStandardOutput().contains("--data-folder"));
        }
    }
}

} // namespace
