// Who may read the files the program writes: a personal folder and its
// files are for our account only, a shared folder's files for its group,
// whatever the umask.

#include "core/platform/file_access.h"
#include "core/platform/file_writing.h"
#include "support/accounts.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each case runs under umask 000 and 022, so the modes checked come from the code under test and
// not from the umask; Dir is a fresh temporary folder for each test.
class FileAccessTest : public ::testing::TestWithParam<mode_t> {
protected:
    QTemporaryDir Dir;
};

// What the toolkit creates on its own (the file chooser keeps its last
// folder in ~/.config/QtProject.conf) is private too, also under umask 000.
TEST_P(FileAccessTest, WhatTheToolkitCreatesIsPrivate) {
    // ScopedUmask sets the umask from the parameter for the rest of the test.
    const ScopedUmask umask(GetParam());
    // KeepNewFilesPrivate must run before QSettings creates anything, since the folder is expected
    // at 0700 and the file at 0600 even under umask 000.
    KeepNewFilesPrivate();
    const QString config = Dir.filePath(QStringLiteral("home/.config"));
    // The user-scope INI path points into the temporary folder, so no file in the real home is
    // written.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QtProject"));
        settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///home/anna"));
        // sync writes the file inside the scope, so its mode can be checked right after.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    EXPECT_EQ(ModeOf(config), 0700u);
    EXPECT_EQ(ModeOf(config + QStringLiteral("/QtProject.ini")), 0600u);
}

TEST_P(FileAccessTest, PersonalFoldersAndTheirFilesAreOurs) {
    const ScopedUmask umask(GetParam());
    const QString folder = Dir.filePath(QStringLiteral("hotel/data"));
    // MakePrivateFolder creates missing parents too, and the test expects each of them at 0700.
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(Dir.filePath(QStringLiteral("hotel"))), 0700u);
    EXPECT_FALSE(IsSharedFolder(folder));

    const QString config = folder + QStringLiteral("/Config.ini");
    WriteWholeFile(config, "[Config]\n");
    EXPECT_EQ(ModeOf(config), 0600u);
    // A file an earlier version left readable by all is closed when replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0644), 0);
    WriteWholeFile(config, "[Config]\nCurrency=$\n");
    EXPECT_EQ(ModeOf(config), 0600u);
}

TEST_P(FileAccessTest, SharedFoldersGiveTheirGroupReadAndWrite) {
    // The test is skipped without CanSwitchAccounts, since giving the folder a group we are not in
    // needs root.
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "giving a file a group we are not in takes root";
    const ScopedUmask umask(GetParam());
    const QString folder = Dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), uid_t(-1), HotelTestGroup), 0);
    // 02770 is setgid plus read, write and search for owner and group, which makes the folder
    // shared and new files 0660.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    EXPECT_TRUE(IsSharedFolder(folder));
    EXPECT_EQ(NewFileMode(folder), 0660u);

    const QString file = folder + QStringLiteral("/guests.txt");
    WriteWholeFile(file, "Anna\n");
    EXPECT_EQ(ModeOf(file), 0660u);
    // The new file carries the folder's group.
    EXPECT_EQ(StatOf(file).st_gid, HotelTestGroup);

    // Without the setgid bit the group is given all the same.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0770), 0);
    const QString other = folder + QStringLiteral("/rooms.txt");
    WriteWholeFile(other, "101\n");
    EXPECT_EQ(StatOf(other).st_gid, HotelTestGroup);
}

INSTANTIATE_TEST_SUITE_P(Umasks, FileAccessTest, ::testing::Values(mode_t(0000), mode_t(0022)),
                         [](const auto& info) { return info.param == 0 ? "Umask000" : "Umask022"; });

TEST(FileAccess, WorldWritableFoldersAreNotShared) {
    QTemporaryDir dir;
    // 01777 is sticky and writable by all; such a folder is not shared, so new files there get
    // 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    EXPECT_FALSE(IsSharedFolder(dir.path()));
    EXPECT_EQ(NewFileMode(dir.path()), 0600u);
}

TEST(FileAccess, OldPersonalFoldersAreClosed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString database = folder + QStringLiteral("/CDB.mdb");
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0644), 0);

    // TightenPersonalFolder returns the paths it changed, the folder first; a second call finds
    // nothing left to change and returns an empty list.
    EXPECT_EQ(TightenPersonalFolder(folder), (QStringList{folder, database}));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(database), 0600u);
    EXPECT_TRUE(TightenPersonalFolder(folder).isEmpty());
}

} // namespace
