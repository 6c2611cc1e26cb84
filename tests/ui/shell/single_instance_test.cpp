// Where the single-instance lock lives without a runtime folder: a private
// folder of the user's own, never the shared temporary folder, and never one
// that another account prepared.

#include "support/accounts.h"
#include "ui/shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets (or, with an empty value, unsets) an environment variable for the test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~ScopedEnvironment() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }

private:
    const char* Name;
    bool Had;
    QByteArray Old;
};

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockGoesToAPrivateFolder) {
    QTemporaryDir cache;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", QString());
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path());
    QString why;
    const QString folder = PrivateRuntimeFolder(&why);
    ASSERT_FALSE(folder.isEmpty()) << why.toStdString();
    EXPECT_TRUE(folder.startsWith(cache.path()));
    EXPECT_FALSE(folder.startsWith(QDir::tempPath() + QStringLiteral("/runtime")));
    EXPECT_EQ(ModeOf(folder), 0700u);

    // Our own folder opened to others is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(PrivateRuntimeFolder(), folder);
    EXPECT_EQ(ModeOf(folder), 0700u);

    TSingleInstance first(QStringLiteral("HotelTest"));
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/HotelTest.lock")));
    TSingleInstance second(QStringLiteral("HotelTest"));
    EXPECT_FALSE(second.Acquire());
}

TEST(SingleInstance, AFolderPreparedByAnotherAccountIsNeverUsed) {
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "a folder of another account takes root to make";
    QTemporaryDir cache;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", QString());
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path());
    const QString planted = cache.filePath(QStringLiteral("Corvane/hotel/run"));
    ASSERT_TRUE(QDir().mkpath(planted));
    ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), OutsideTestAccount, OtherTestGroup), 0);
    // Its lock would otherwise make every start end at once.
    QFile lock(planted + QStringLiteral("/HotelTest.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("1\nhotel\nhost\n");
    lock.close();

    QString why;
    EXPECT_EQ(PrivateRuntimeFolder(&why), QString());
    EXPECT_TRUE(why.contains(QStringLiteral("not a folder of this account"))) << why.toStdString();
    TSingleInstance instance(QStringLiteral("HotelTest"));
    EXPECT_TRUE(instance.Acquire()); // the program runs, without the planted lock's say
}

// A runtime folder open to other accounts is not used either.
TEST(SingleInstance, ARuntimeFolderOpenToOthersIsNotUsed) {
    QTemporaryDir open, cache;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", open.path());
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path());
    EXPECT_TRUE(PrivateRuntimeFolder().startsWith(cache.path()));
    EXPECT_EQ(ModeOf(open.path()), 0777u); // and left as it was
}

} // namespace
