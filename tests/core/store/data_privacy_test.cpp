// The modes of everything the program creates in a data folder (the folder,
// the database and its journal, "Config.ini", the logo, backups), whatever
// the umask; a shared folder that two accounts of its group work in; and a
// personal folder that another account cannot read.

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/file_writing.h"
#include "core/platform/ini_file.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_backup.h"
#include "core/store/database_schema.h"
#include "core/store/first_start.h"
#include "support/accounts.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Points the program at the given data folder for this object's lifetime. The destructor clears
// the override with an empty string, so later tests do not inherit the folder.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const QString& folder) { SetDataFolderOverride(folder); }
    ~ScopedDataFolder() { SetDataFolderOverride(QString()); }
};

// Adds a guest through a connection of its own; empty when it worked.
QString AddGuest(const QString& databaseFile, const QString& name) {
    try {
        TSqlConnection connection;
        // ExistingOnly makes a missing database an error instead of creating a new file.
        connection.Open(databaseFile, TSqlConnection::TOpenMode::ExistingOnly, CheckProgramFile);
        connection.ExecuteNative(QStringLiteral("INSERT INTO Guest (Name) VALUES ('%1');").arg(name));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The parameter is the process umask in force while the data folder is created and used.
class DataPrivacyTest : public ::testing::TestWithParam<mode_t> {
protected:
    QTemporaryDir Root;
};

TEST_P(DataPrivacyTest, EverythingInAPersonalFolderIsOurs) {
    const ScopedUmask umask(GetParam());
    // Two levels that do not yet exist; PrepareDataFolder has to create both and report Created.
    const QString folder = Root.filePath(QStringLiteral("Corvane/Ostrel"));
    const ScopedDataFolder data(folder);
    ASSERT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    // Config.ini is checked below, so a setting is written here to make it exist.
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("€"));

    // With umask 000 a plain create would leave 0777 and 0666. Expecting 0700 and 0600 under both
    // umasks shows the modes are set explicitly.
    EXPECT_EQ(ModeOf(folder), 0700u);
    for (const char* name : {"CDB.mdb", "Logo.jpg", "Config.ini"})
        EXPECT_EQ(ModeOf(folder + QLatin1Char('/') + QLatin1String(name)), 0600u) << name;

    // The journal, while a change is being written, and a backup elsewhere.
    const QString database = folder + QStringLiteral("/CDB.mdb");
    TSqlConnection connection;
    connection.Open(database);
    {
        TTransaction transaction(connection);
        connection.ExecuteNative(QStringLiteral("INSERT INTO Guest (Name) VALUES ('Anna');"));
        // The journal exists only while the transaction is open, so it is checked inside this
        // scope.
        EXPECT_EQ(ModeOf(database + QStringLiteral("-journal")), 0600u);
    }
    const QString backups = Root.filePath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(backups));
    // The backup lies outside the data folder and must still be 0600.
    ASSERT_TRUE(BackupDatabase(connection, backups + QStringLiteral("/nightly.bak")).Succeeded);
    EXPECT_EQ(ModeOf(backups + QStringLiteral("/nightly.bak")), 0600u);
}

INSTANTIATE_TEST_SUITE_P(Umasks, DataPrivacyTest, ::testing::Values(mode_t(0000), mode_t(0022)),
                         [](const auto& info) { return info.param == 0 ? "Umask000" : "Umask022"; });

// A second local account can read nothing of a personal data folder.
TEST(DataPrivacy, AnotherAccountReadsNothingOfAPersonalFolder) {
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "switching to another account takes root";
    QTemporaryDir root;
    // The temporary root is opened to 0755 so that only the data folder's own mode keeps the other
    // account out.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("data"));
    const ScopedDataFolder data(folder);
    ASSERT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("€"));

    // The lambda runs under another account in another group. It returns an empty string only if
    // every attempt was refused.
    const QString verdict = RunAsAccount(OutsideTestAccount, OtherTestGroup, [&] {
        for (const QString& file :
             {folder + QStringLiteral("/CDB.mdb"), folder + QStringLiteral("/Config.ini")}) {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            // Only EACCES counts as a refusal. Any other errno, such as ENOENT, would mean
            // permissions were never tested.
            if (fd >= 0 || errno != EACCES)
                return QStringLiteral("%1 could be opened").arg(file);
        }
        // A folder that cannot be read lists as empty here, so a non-empty listing means it was
        // readable.
        if (!QDir(folder).entryList(QDir::Files).isEmpty())
            return QStringLiteral("the folder could be listed");
        return QString();
    });
    EXPECT_EQ(verdict, QString());
}

// A folder set up for several accounts (a group and a setgid folder): what
// one member creates, every member can read and change; others cannot.
TEST(DataPrivacy, ASharedFolderWorksForTwoAccountsOfItsGroup) {
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "switching to other accounts takes root";
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("hotel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owned by root with group HotelTestGroup. Mode 02770 gives the group full access, others
    // none, and the setgid bit makes new files take the folder's group.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, HotelTestGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    const ScopedDataFolder data(folder);
    const QString database = folder + QStringLiteral("/CDB.mdb");

    EXPECT_EQ(
        RunAsAccount(
            FirstTestAccount, HotelTestGroup,
            [&] {
                // A 0022 umask would normally drop group write. The 0660 checked below shows the
                // program grants it anyway in this folder.
                const ScopedUmask umask(0022);
                if (PrepareDataFolder() != TDataFolderState::Created)
                    return QStringLiteral("no first start");
                TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("€"));
                return AddGuest(database, QStringLiteral("Anna"));
            }),
        QString());
    for (const char* name : {"CDB.mdb", "Logo.jpg", "Config.ini"}) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        EXPECT_EQ(ModeOf(file), 0660u) << name;
        EXPECT_EQ(StatOf(file).st_gid, HotelTestGroup) << name;
    }
    EXPECT_EQ(
        RunAsAccount(
            SecondTestAccount, HotelTestGroup,
            [&] {
                // A 0077 umask removes all group bits, yet the second member must still be able to
                // write the settings and add a guest.
                const ScopedUmask umask(0077);
                TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("$"));
                return AddGuest(database, QStringLiteral("Bob"));
            }),
        QString());
    // The first member writes again after the second, so files the second touched stay writable
    // for the first.
    EXPECT_EQ(RunAsAccount(FirstTestAccount, HotelTestGroup,
                           [&] { return AddGuest(database, QStringLiteral("Carl")); }),
              QString());
    // An account outside the group must fail.
    EXPECT_NE(RunAsAccount(OutsideTestAccount, OtherTestGroup,
                           [&] { return AddGuest(database, QStringLiteral("Eve")); }),
              QString());

    TSqlConnection connection;
    connection.Open(database, TSqlConnection::TOpenMode::ReadOnly);
    TSqlStatement count = connection.Prepare(QStringLiteral("SELECT count(*) FROM Guest"));
    ASSERT_TRUE(count.Step());
    // Anna, Bob and Carl: the outsider's Eve insert must not have landed.
    EXPECT_EQ(count.ColumnInteger(0), 3);
}

// Another account's private folder is not "missing": the messages say that
// it cannot be read, and whose folder stands in the way.
TEST(DataPrivacy, AFolderOfAnotherAccountIsNamedAsUnreadableNotMissing) {
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "switching to another account takes root";
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("anna"));
    {
        const ScopedDataFolder data(folder);
        ASSERT_EQ(PrepareDataFolder(), TDataFolderState::Created);
        TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("€"));
    }
    // The folder was created by the test process as a personal 0700 folder. It is now handed to
    // the first account, so the second account, in another group, cannot enter it.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), FirstTestAccount, HotelTestGroup), 0);
    const QString verdict = RunAsAccount(SecondTestAccount, OtherTestGroup, [&] {
        QStringList wrong;
        // A message passes only if it says the folder "cannot" be read and "may not be opened",
        // names the folder, and never says it "does not exist".
        const auto says = [&](const QString& what, const QString& text) {
            if (!text.contains(QStringLiteral("cannot")) ||
                !text.contains(QStringLiteral("may not be opened")) || !text.contains(folder) ||
                text.contains(QStringLiteral("does not exist")))
                wrong << what + QStringLiteral(": ") + text;
        };
        try {
            TSqlConnection connection;
            connection.Open(folder + QStringLiteral("/CDB.mdb"), TSqlConnection::TOpenMode::ReadOnly);
            wrong << QStringLiteral("the database opened");
        } catch (const THotelError& e) {
            says(QStringLiteral("database"), e.Text());
        }
        try {
            TIniFile(folder + QStringLiteral("/Config.ini"))
                .ReadString(ConfigSection, CurrencyKey, QString());
            wrong << QStringLiteral("the settings were read as missing");
        } catch (const THotelError& e) {
            says(QStringLiteral("settings"), e.Text());
        }
        // Nothing is created in it as if it were new.
        const ScopedDataFolder data(folder);
        // The unreadable folder must be reported Ready, not Created, so nothing is set up in it as
        // if it were new.
        if (PrepareDataFolder() != TDataFolderState::Ready)
            wrong << QStringLiteral("taken for a new folder");
        return wrong.join(QLatin1Char('\n'));
    });
    EXPECT_EQ(verdict, QString());
}

// In a shared folder one member replaces "Config.ini" with a link to a file
// in another member's private folder. The other member's program neither
// reads its settings from that file nor writes into it.
TEST(DataPrivacy, ALinkPutInASharedFolderNeverReachesAnotherMembersFile) {
    if (!CanSwitchAccounts())
        GTEST_SKIP() << "switching to other accounts takes root";
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("hotel"));
    const QString home = root.filePath(QStringLiteral("anna"));
    for (const QString& made : {folder, home})
        ASSERT_TRUE(QDir().mkpath(made));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, HotelTestGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    const QString annasFile = home + QStringLiteral("/.profile");
    {
        QFile file(annasFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("anna's own file\n");
    }
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), FirstTestAccount, HotelTestGroup), 0);
    ASSERT_EQ(::chown(QFile::encodeName(annasFile).constData(), FirstTestAccount, HotelTestGroup), 0);
    // Mode 0711 lets others pass through the home folder without listing it. With the file at
    // 0600, only its owner can read it.
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(annasFile).constData(), 0600), 0);
    const QString config = folder + QStringLiteral("/Config.ini");

    EXPECT_EQ(RunAsAccount(SecondTestAccount, HotelTestGroup,
                           [&] {
                               // Making a link needs no access to its target, so the second member
                               // can place one in the group-writable shared folder.
                               return QFile::link(annasFile, config) ? QString()
                                                                     : QStringLiteral("no link made");
                           }),
              QString());
    // Run as the target's owner, the one account whose rights would let a followed link reach the
    // file. Reading must stop with "is a link", and the write afterwards must go through the
    // store's file writer.
    EXPECT_EQ(RunAsAccount(FirstTestAccount, HotelTestGroup,
                           [&]() -> QString {
                               try {
                                   TIniFile(config).ReadString(ConfigSection, CurrencyKey, QString());
                                   return QStringLiteral("read through the link");
                               } catch (const THotelError& e) {
                                   if (!e.Text().contains(QStringLiteral("is a link")))
                                       return e.Text();
                               }
                               // Closing the program saves the column widths, say.
                               WriteWholeFile(config, "[Config]\nCurrency=$\n");
                               return QString();
                           }),
              QString());
    // The target is unchanged and Config.ini is no longer a link, so the write replaced the link
    // instead of following it.
    QFile file(annasFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("anna's own file\n"));
    EXPECT_FALSE(QFileInfo(config).isSymLink());
}

// The database under a link: in a personal folder its owner may keep it
// elsewhere; in a folder shared with others the link may be another's doing
// and is refused. A shared folder reached through a link of its own opens.
TEST(DataPrivacy, ADatabaseLinkIsRefusedOnlyInAFolderSharedWithOthers) {
    QTemporaryDir root;
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere.mdb"));
    CreateNewDatabase(elsewhere);
    const QString folder = root.filePath(QStringLiteral("hotel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/CDB.mdb");
    // The database name in the folder is a symbolic link to a database file elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere, database));
    const auto opens = [](const QString& file) -> QString {
        try {
            TSqlConnection connection;
            connection.Open(file, TSqlConnection::TOpenMode::ExistingOnly, CheckProgramFile);
            return QString();
        } catch (const THotelError& e) {
            return e.Text();
        }
    };
    // Mode 0700 is a personal folder, where the link is followed.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_EQ(opens(database), QString());

    // With group access (02770) the same link is refused.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    EXPECT_TRUE(opens(database).contains(QStringLiteral("is a link to another file")))
        << opens(database).toStdString();

    // A real database file replaces the link, and the folder itself is then reached through a link
    // named "via". This opens, so only a link at the database file is refused, not a link along
    // the folder path.
    ASSERT_TRUE(QFile::remove(database));
    CreateNewDatabase(database);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    const QString through = root.filePath(QStringLiteral("via"));
    ASSERT_TRUE(QFile::link(folder, through));
    EXPECT_EQ(opens(through + QStringLiteral("/CDB.mdb")), QString());
}

} // namespace
