// Backup and restore of the database: consistent copies of a database in
// use, no file ever replaced or left half written, restore only of intact
// databases of the program, and the restored file used from the next start.

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/ini_file.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_backup.h"
#include "core/store/database_schema.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "support/temp_hotel.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The fixed time 2024-05-15 14:07:09. The tests expect the name restored under it to be
// "CDB20240515140709.mdb".
const TDateTime Stamp = TDateTime::FromDateTime(QDate(2024, 5, 15), QTime(14, 7, 9));

// Every entry of a folder, hidden ones included.
QStringList Entries(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover dot-named temporary file or journal
    // shows up. Entries are sorted by name, so they can be compared with a literal list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The first column of the first row of a native statement, as text.
QString One(const TSqlConnection& connection, const QString& sql) {
    // The value is read as text so that counts and fingerprints compare as strings.
    TSqlStatement statement = connection.Prepare(sql);
    // With no row, the result is an empty QString.
    return statement.Step() ? statement.ColumnText(0) : QString();
}

// What identifies the guests a database holds: their number, highest ID and ID sum.
const QString GuestFingerprint =
    QStringLiteral("SELECT count(*) || '/' || max(ID) || '/' || sum(ID) FROM Guest");

// The file is opened read-only, so taking a fingerprint of a backup does not change it. Three
// guests with IDs 1, 2 and 5 give "3/5/8".
QString FingerprintOf(const QString& fileName) {
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly);
    return One(connection, GuestFingerprint);
}

// Empty search texts match every guest. The names are sorted so that only their presence matters,
// not the order of the search.
QStringList GuestNames(TFrameManager& store) {
    TGuestList guests;
    store.SearchGuests(guests, QString(), QString(), QString()); // every live guest
    QStringList names;
    for (const auto& guest : guests)
        names << guest->Name;
    names.sort();
    return names;
}

// The code is the first three letters in upper case, so "Ada Lovelace" gets "ADA". The returned ID
// is the one SaveGuest set on the guest, and the tests take a value above zero to mean the save
// worked.
int SaveGuestNamed(TFrameManager& store, const QString& name) {
    TGuest guest;
    guest.Name = name;
    guest.Code = name.left(3).toUpper();
    store.SaveGuest(guest);
    return guest.ID;
}

// Enough rows (several megabytes) that the copy takes many steps.
void AddBulkGuests(TSqlConnection& connection, int count) {
    // All rows go in within one transaction, so they are committed together before any backup
    // starts.
    TTransaction transaction(connection);
    // The recursive CTE counts i from 1 to count. Each address is 2000 repeated 'x' characters, so
    // 3000 guests add about 6 MB of text.
    connection.ExecuteNative(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Guest (Name, Code, Address, CreateDate) "
            "SELECT 'Bulk ' || i, 'B' || i, printf('%.*c', 2000, 'x'), '2024-05-15 10:00:00' FROM n;")
            .arg(count));
    transaction.Commit();
}

// Backups are written to TargetDir, apart from the hotel's data folder. As a result, Entries on
// TargetDir sees only what a backup left there.
class DatabaseBackupTest : public ::testing::Test {
protected:
    // A path inside TargetDir. The file itself is not created.
    QString Target(const QString& name) const { return TargetDir.filePath(name); }

    TTempHotel Hotel;
    QTemporaryDir TargetDir;
};

// ---------------------------------------------------------------- names

TEST(DatabaseBackupNames, AreTheTimeStampedNamesOfTheCommands) {
    // Each case pairs one time with both expected names. The backup name has no extension, while
    // the restored name ends in ".mdb".
    const struct {
        QDate Date;
        QTime Time;
        const char* Backup;
        const char* Restored;
    } cases[] = {
        {QDate(2024, 5, 15), QTime(14, 7, 9), "Mervale20240515140709", "CDB20240515140709.mdb"},
        {QDate(2012, 3, 5), QTime(0, 0, 0), "Mervale20120305000000", "CDB20120305000000.mdb"},
        {QDate(1999, 12, 31), QTime(23, 59, 59), "Mervale19991231235959", "CDB19991231235959.mdb"},
    };
    // Both names are derived from the same timestamp, as year, month, day, hour, minute and second
    // with leading zeros.
    for (const auto& c : cases) {
        const TDateTime now = TDateTime::FromDateTime(c.Date, c.Time);
        EXPECT_EQ(SuggestedBackupName(now), QString::fromLatin1(c.Backup));
        EXPECT_EQ(RestoredDatabaseName(now), QString::fromLatin1(c.Restored));
    }
    // The current time cannot be predicted, so only the form is checked: "CDB", 14 digits, then
    // ".mdb".
    const QRegularExpression restored(QStringLiteral("^CDB\\d{14}\\.mdb$"));
    EXPECT_TRUE(restored.match(RestoredDatabaseName(TDateTime::Now())).hasMatch());
}

// ---------------------------------------------------------------- backup

TEST_F(DatabaseBackupTest, BackupIsAnIntactProgramDatabaseWithTheCommittedRows) {
    SaveGuestNamed(Hotel.Store(), QStringLiteral("Ada Lovelace"));
    const QString target = Target(QStringLiteral("nightly.bak"));

    // The backup is taken through the program's own open connection.
    const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target);

    EXPECT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
    EXPECT_EQ(outcome.Message, BackupSucceededText);
    EXPECT_TRUE(outcome.Reason.isEmpty());
    EXPECT_EQ(outcome.FileName, target);
    QString reason;
    EXPECT_TRUE(CheckProgramDatabase(target, &reason)) << reason.toStdString();
    // The backup holds the same guest count, highest ID and ID sum as the live database.
    EXPECT_EQ(FingerprintOf(target), One(Hotel.Connection(), GuestFingerprint));
    // Only the backup is left in its folder: no temporary file or journal.
    EXPECT_EQ(Entries(TargetDir.path()), QStringList{QStringLiteral("nightly.bak")});
    // The program's connection stays usable.
    EXPECT_GT(SaveGuestNamed(Hotel.Store(), QStringLiteral("Grace Hopper")), 0);
}

TEST_F(DatabaseBackupTest, BackupRefusesAnExistingTargetAndLeavesItAsItWas) {
    const QString file = Target(QStringLiteral("existing.bak"));
    WriteBytes(file, "an older backup");
    const QString dangling = Target(QStringLiteral("link.bak"));
    // The link points at a name that is never created, so the target exists only as a dangling
    // link.
    ASSERT_TRUE(QFile::link(Target(QStringLiteral("nowhere")), dangling));
    // The file the program has open is a target as well. Backing up onto it must not overwrite the
    // live database.
    const QString inUse = Hotel.Connection().FileName();
    const QByteArray inUseBytes = ReadBytes(inUse);

    const struct {
        const char* Case;
        QString Target;
    } cases[] = {{"a file", file}, {"a link to nothing", dangling}, {"the database in use", inUse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case checks its own folder. The database in use lies in the hotel's folder, not in
        // TargetDir.
        const QStringList before = Entries(QFileInfo(c.Target).absolutePath());
        const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), c.Target);
        EXPECT_FALSE(outcome.Succeeded);
        EXPECT_EQ(outcome.Message, BackupFailedText);
        EXPECT_TRUE(outcome.Reason.contains(QStringLiteral("already exists")))
            << outcome.Reason.toStdString();
        // No temporary file or journal is left beside any of the refused targets.
        EXPECT_EQ(Entries(QFileInfo(c.Target).absolutePath()), before);
    }
    EXPECT_EQ(ReadBytes(file), QByteArray("an older backup"));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(Target(QStringLiteral("nowhere"))));
    EXPECT_EQ(ReadBytes(inUse), inUseBytes);
}

// A name suggested for the same second is the same name, so the second backup meets the first
// one's file.
TEST_F(DatabaseBackupTest, BackupTwiceInTheSameSecondFailsTheSecondTime) {
    const QString target = Target(SuggestedBackupName(Stamp) + QStringLiteral(".bak"));
    ASSERT_TRUE(BackupDatabase(Hotel.Connection(), target).Succeeded);
    const QByteArray first = ReadBytes(target);
    // This change makes the second backup's content differ, so an overwrite would show in the
    // bytes.
    SaveGuestNamed(Hotel.Store(), QStringLiteral("Later Guest"));

    const TBackupOutcome again = BackupDatabase(Hotel.Connection(), target);
    EXPECT_FALSE(again.Succeeded);
    EXPECT_EQ(again.Message, BackupFailedText);
    EXPECT_EQ(ReadBytes(target), first);
}

// The bulk rows make the copy take several steps, so the progress callback runs while the target
// is still being written.
TEST_F(DatabaseBackupTest, BackupNeverReplacesAFileThatAppearsWhileItIsWritten) {
    AddBulkGuests(Hotel.Connection(), 3000);
    const QString target = Target(QStringLiteral("race.bak"));
    int steps = 0;
    // The callback receives two progress numbers, which are ignored here. On its first call it
    // creates the target under the backup.
    const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target, [&](int, int) {
        if (steps++ == 0)
            WriteBytes(target, "written by someone else");
    });
    // If the callback never ran, the file never appeared, and the checks below would prove
    // nothing.
    ASSERT_GT(steps, 0) << "the copy took one step; the race was not run";
    EXPECT_FALSE(outcome.Succeeded);
    EXPECT_EQ(outcome.Message, BackupFailedText);
    EXPECT_EQ(ReadBytes(target), QByteArray("written by someone else"));
    // Besides the other writer's file, nothing is left behind: no temporary file of the failed
    // backup.
    EXPECT_EQ(Entries(TargetDir.path()), QStringList{QStringLiteral("race.bak")});
}

// Each target lacks something: a name, an existing folder, or a folder at all in place of the
// parent.
TEST_F(DatabaseBackupTest, BackupWithoutAUsableTargetFailsAndCreatesNothing) {
    const QString missingFolder = Target(QStringLiteral("missing"));
    const struct {
        const char* Case;
        QString Target;
    } cases[] = {{"no name", QString()},
                 {"a folder that does not exist", missingFolder + QStringLiteral("/x.bak")},
                 {"a file in place of the folder", Target(QStringLiteral("plain/x.bak"))}};
    // "plain" is created as a file, so "plain/x.bak" has a file where its folder should be.
    WriteBytes(Target(QStringLiteral("plain")), "not a folder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), c.Target);
        EXPECT_FALSE(outcome.Succeeded);
        EXPECT_EQ(outcome.Message, BackupFailedText);
        EXPECT_FALSE(outcome.Reason.isEmpty());
    }
    // A connection that was never opened has nothing to copy.
    TSqlConnection closed;
    const TBackupOutcome notOpen = BackupDatabase(closed, Target(QStringLiteral("closed.bak")));
    EXPECT_FALSE(notOpen.Succeeded);
    EXPECT_EQ(notOpen.Message, BackupFailedText);
    // None of the failed backups created anything. Only the file made for the third case remains.
    EXPECT_EQ(Entries(TargetDir.path()), QStringList{QStringLiteral("plain")});
}

// The program and a second connection (another process, such as a second
// copy of the program or the command-line tool) keep writing while the
// backup is taken; the copy holds exactly the rows committed when it ended.
// The command-line backup copies whatever file the data folder names; one
// the program could not open again is refused, and no backup is left.
TEST_F(DatabaseBackupTest, BackupRefusesFilesThatAreNoUsableHotel) {
    // BackupDatabaseFile starts from a file name rather than an open connection, so each file is
    // checked before it is copied.
    const QString empty = Target(QStringLiteral("empty.mdb"));
    WriteBytes(empty, QByteArray());
    const QString foreign = Target(QStringLiteral("foreign.mdb"));
    {
        TSqlConnection other;
        other.Open(foreign, TSqlConnection::TOpenMode::CreateIfMissing);
        other.ExecuteNative(QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Body TEXT);"));
    }
    const QString newer = Target(QStringLiteral("newer.mdb"));
    const QString noUser = Target(QStringLiteral("nouser.mdb"));
    // Both files start as intact backups of the live hotel and are then damaged in one way each.
    for (const QString& copy : {newer, noUser})
        ASSERT_TRUE(BackupDatabase(Hotel.Connection(), copy).Succeeded);
    {
        TSqlConnection connection;
        // A schema version above CurrentSchemaVersion marks the file as coming from a newer
        // program.
        connection.Open(newer);
        connection.ExecuteNative(
            QStringLiteral("UPDATE SchemaVersion SET Version = %1;").arg(CurrentSchemaVersion + 1));
        // The same connection object is reopened on the second copy, where every user is then
        // marked deleted.
        connection.Open(noUser);
        connection.ExecuteNative(QStringLiteral("UPDATE SysUser SET IsDelete = 1;"));
    }
    const struct {
        const char* Case;
        QString File;
    } cases[] = {{"an empty file", empty},
                 {"a database of another program", foreign},
                 {"a database of a newer program", newer},
                 {"a database without an active user", noUser}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case reuses one target name. This works only because each failure must leave that
        // name free.
        const QString target = Target(QStringLiteral("copy.bak"));
        const TBackupOutcome outcome = BackupDatabaseFile(c.File, target);
        EXPECT_FALSE(outcome.Succeeded);
        EXPECT_EQ(outcome.Message, BackupFailedText);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// A backup killed while it copied leaves its hidden temporary file behind;
// the next backup removes it, but never one that a running backup writes.
TEST_F(DatabaseBackupTest, BackupRemovesTheTemporariesOfKilledBackups) {
    // A process id that runs no process (the highest there can be), and ours.
    const QString killed = Target(QStringLiteral(".Mervale20240101.bak.backup-4194304-Ab3dE9"));
    // The journal of a killed temporary file is removed together with it.
    const QString killedJournal = killed + QStringLiteral("-journal");
    // A temporary file named with this process's own id counts as a running backup and must be
    // kept.
    const QString running = Target(
        QStringLiteral(".Mervale20240102.bak.backup-%1-Zz9yX8").arg(QCoreApplication::applicationPid()));
    // A hidden file that does not follow the temporary naming pattern is left alone.
    const QString other = Target(QStringLiteral(".hidden-notes"));
    for (const QString& file : {killed, killedJournal, running, other})
        WriteBytes(file, "partial copy");

    ASSERT_TRUE(BackupDatabase(Hotel.Connection(), Target(QStringLiteral("new.bak"))).Succeeded);

    // Only the killed backup's file and its journal are gone. The running temporary file, the
    // unrelated hidden file and the new backup remain, in name order.
    EXPECT_EQ(
        Entries(TargetDir.path()),
        (QStringList{
            QStringLiteral(".Mervale20240102.bak.backup-%1-Zz9yX8").arg(QCoreApplication::applicationPid()),
            QStringLiteral(".hidden-notes"), QStringLiteral("new.bak")}));
}

// The bulk rows make the copy take many steps, so writes can fall between them.
TEST_F(DatabaseBackupTest, BackupOfADatabaseBeingWrittenHoldsTheCommittedRows) {
    AddBulkGuests(Hotel.Connection(), 3000);
    TSqlConnection other;
    // A second connection to the same file stands in for another process.
    other.Open(Hotel.Connection().FileName());
    const QString target = Target(QStringLiteral("busy.bak"));
    int steps = 0;
    const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target, [&](int, int) {
        ++steps;
        // Odd steps insert a guest through the second connection and mark as "moved" the guest
        // whose ID equals the step number. Even steps save a guest through the program's store.
        if (steps % 2 == 1) {
            TTransaction transaction(other);
            other.ExecuteNative(QStringLiteral("INSERT INTO Guest (Name, Code) VALUES ('Other %1', 'O');"
                                               "UPDATE Guest SET Address = 'moved' WHERE ID = %1;")
                                    .arg(steps));
            transaction.Commit();
        } else {
            SaveGuestNamed(Hotel.Store(), QStringLiteral("Program %1").arg(steps));
        }
    });
    ASSERT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
    // At least two steps guarantee that both connections wrote during the copy.
    ASSERT_GE(steps, 2) << "nothing was written during the backup";
    QString reason;
    EXPECT_TRUE(CheckProgramDatabase(target, &reason)) << reason.toStdString();
    // The fingerprint taken after the backup ended matches. The copy therefore holds every row
    // committed before it ended, including those written during the copy.
    EXPECT_EQ(FingerprintOf(target), One(Hotel.Connection(), GuestFingerprint));
    const QString moved = QStringLiteral("SELECT count(*) FROM Guest WHERE Address = 'moved'");
    TSqlConnection copy;
    copy.Open(target, TSqlConnection::TOpenMode::ReadOnly);
    // Updates made during the copy are carried over as well, not just inserts.
    EXPECT_EQ(One(copy, moved), One(Hotel.Connection(), moved));
    EXPECT_EQ(Entries(TargetDir.path()), QStringList{QStringLiteral("busy.bak")});
}

// Another process holds the database locked for a moment (it is committing a
// large change) while the backup runs: the backup waits for it.
TEST_F(DatabaseBackupTest, BackupWaitsForAWriterThatHoldsTheDatabase) {
    // The bulk rows make sure the callback is called before the copy is done.
    AddBulkGuests(Hotel.Connection(), 1000);
    TSqlConnection other;
    other.Open(Hotel.Connection().FileName());
    std::thread committer;
    const QString target = Target(QStringLiteral("waited.bak"));
    const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target, [&](int, int) {
        // Only the first callback takes the lock. Later steps return at once, because the thread
        // has already been started.
        if (committer.joinable())
            return;
        // BEGIN EXCLUSIVE keeps the database locked, and the insert stays uncommitted until the
        // thread commits.
        other.ExecuteNative(
            QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO Guest (Name) VALUES ('Locked Guest');"));
        // The lock is released 300 ms later from another thread. The backup must wait for that,
        // not fail on the locked database.
        committer = std::thread([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.ExecuteNative(QStringLiteral("COMMIT;"));
        });
    });
    // If the lock was never taken, no thread was started. The early return then leaves no joinable
    // thread to terminate the program.
    ASSERT_TRUE(committer.joinable()) << "the copy took one step; the lock was not taken";
    // The thread uses the connection `other` by reference, so it must be joined before `other` is
    // destroyed.
    committer.join();
    ASSERT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
    EXPECT_EQ(FingerprintOf(target), One(Hotel.Connection(), GuestFingerprint));
    TSqlConnection copy;
    copy.Open(target, TSqlConnection::TOpenMode::ReadOnly);
    // The copy finished after the commit, so the guest inserted under the lock is in it.
    EXPECT_EQ(One(copy, QStringLiteral("SELECT count(*) FROM Guest WHERE Name = 'Locked Guest'")),
              QStringLiteral("1"));
}

TEST_F(DatabaseBackupTest, BackupLeavesOutWhatAnotherConnectionHasNotCommitted) {
    SaveGuestNamed(Hotel.Store(), QStringLiteral("Committed Guest"));
    TSqlConnection other;
    other.Open(Hotel.Connection().FileName());
    // BEGIN IMMEDIATE holds the write lock, with the pending guest inserted but not committed.
    other.ExecuteNative(
        QStringLiteral("BEGIN IMMEDIATE; INSERT INTO Guest (Name) VALUES ('Pending Guest');"));
    // The program's connection does not see the pending row, so this is the fingerprint without
    // it.
    const QString before = One(Hotel.Connection(), GuestFingerprint);

    const QString target = Target(QStringLiteral("pending.bak"));
    const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target);
    // The commit happens only after the backup has returned.
    other.ExecuteNative(QStringLiteral("COMMIT;"));

    ASSERT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
    EXPECT_EQ(FingerprintOf(target), before);
    // The live database changes once the commit is done, so the equality at the line before it is
    // not trivial.
    EXPECT_NE(One(Hotel.Connection(), GuestFingerprint), before);
    TSqlConnection copy;
    copy.Open(target, TSqlConnection::TOpenMode::ReadOnly);
    EXPECT_EQ(One(copy, QStringLiteral("SELECT count(*) FROM Guest WHERE Name = 'Committed Guest'")),
              QStringLiteral("1"));
    EXPECT_EQ(One(copy, QStringLiteral("SELECT count(*) FROM Guest WHERE Name = 'Pending Guest'")),
              QStringLiteral("0"));
}

// ---------------------------------------------------------------- restore

class DatabaseRestoreTest : public DatabaseBackupTest {
protected:
    // Everything a restore could change: the data folder's entries and "Config.ini".
    QString DataFolderState() const {
        // The sorted entry names, joined with '|', are followed by '#' and the full text of
        // "Config.ini". Any new file or changed setting alters the result.
        return Entries(Hotel.Folder()).join(QLatin1Char('|')) + QStringLiteral("#") +
               QString::fromUtf8(ReadBytes(GetConfigFileName()));
    }
    // Falls back to DefaultDBName when no database name has been configured.
    QString ConfiguredName() const {
        return TIniFile(GetConfigFileName()).ReadString(ConfigSection, DBNameKey, DefaultDBName);
    }
    // Uses EXPECT rather than ASSERT, so the calling test goes on. The path is returned even if
    // the backup failed.
    QString Backup(const QString& name) {
        const QString target = Target(name);
        const TBackupOutcome outcome = BackupDatabase(Hotel.Connection(), target);
        EXPECT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
        return target;
    }
};

TEST_F(DatabaseRestoreTest, RestoreOfABackupIsUsedFromTheNextStart) {
    SaveGuestNamed(Hotel.Store(), QStringLiteral("Backed Up"));
    const QString backup = Backup(QStringLiteral("saved.bak"));
    const QByteArray backupBytes = ReadBytes(backup);
    SaveGuestNamed(Hotel.Store(), QStringLiteral("After Backup"));
    // An unrelated setting is written so the test can check that a restore rewrites only the
    // database name.
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("EUR"));

    // Stamp fixes the name of the restored copy, so the expected name can be written out below.
    const TBackupOutcome outcome = RestoreDatabase(backup, Stamp);

    ASSERT_TRUE(outcome.Succeeded) << outcome.Reason.toStdString();
    EXPECT_EQ(outcome.Message, RestoreSucceededText);
    // The restored copy is placed in the data folder under the name derived from Stamp.
    EXPECT_EQ(outcome.FileName, Hotel.Folder() + QStringLiteral("CDB20240515140709.mdb"));
    EXPECT_EQ(ConfiguredName(), QStringLiteral("CDB20240515140709.mdb"));
    // The other settings, the old database and the backup itself stay as they were.
    EXPECT_EQ(TIniFile(GetConfigFileName()).ReadString(ConfigSection, CurrencyKey, QString()),
              QStringLiteral("EUR"));
    // The restore adds a new file and leaves the previous database in place.
    EXPECT_TRUE(QFile::exists(Hotel.Folder() + DefaultDBName));
    EXPECT_EQ(ReadBytes(backup), backupBytes);

    // The running program goes on with the database it has open.
    EXPECT_TRUE(GuestNames(Hotel.Store()).contains(QStringLiteral("After Backup")));
    EXPECT_GT(SaveGuestNamed(Hotel.Store(), QStringLiteral("Still Running")), 0);

    // The next start opens the restored copy.
    TMainDataModule nextStart;
    // A new data module stands for the next start of the program. It reads the configured name
    // rather than the name held by the running store.
    TFrameManager store(nextStart);
    // The next start opens the file the restore reported.
    EXPECT_EQ(nextStart.MainConnection.FileName(), outcome.FileName);
    const QStringList names = GuestNames(store);
    EXPECT_TRUE(names.contains(QStringLiteral("Backed Up")));
    EXPECT_FALSE(names.contains(QStringLiteral("After Backup")));
    EXPECT_FALSE(names.contains(QStringLiteral("Still Running")));
}

TEST_F(DatabaseRestoreTest, RestoreRefusesAnythingButAnIntactProgramDatabase) {
    const QString text = Target(QStringLiteral("notes.bak"));
    WriteBytes(text, "Room 101: new curtains\n");
    const QString empty = Target(QStringLiteral("empty.bak"));
    WriteBytes(empty, QByteArray());
    const QString foreign = Target(QStringLiteral("foreign.bak"));
    {
        TSqlConnection other;
        other.Open(foreign, TSqlConnection::TOpenMode::CreateIfMissing);
        other.ExecuteNative(QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Body TEXT);"
                                           "INSERT INTO Notes (Body) VALUES ('hello');"));
    }
    // A backup whose pages were damaged after it was written.
    AddBulkGuests(Hotel.Connection(), 200);
    // Two hundred bulk rows make the backup large enough that the damaged pages lie well inside
    // it.
    const QString damaged = Backup(QStringLiteral("damaged.bak"));
    QByteArray bytes = ReadBytes(damaged);
    // The file must be larger than twenty 4096-byte blocks, so the damaged range from block 8 to
    // block 16 lies fully inside it.
    ASSERT_GT(bytes.size(), 20 * 4096);
    // Every seventh byte of that range is overwritten, which spoils pages while the file keeps its
    // size.
    for (int i = 8 * 4096; i < 16 * 4096; i += 7)
        bytes[i] = char(0xA5);
    WriteBytes(damaged, bytes);
    // A database of a newer program.
    const QString newer = Backup(QStringLiteral("newer.bak"));
    {
        TSqlConnection connection;
        connection.Open(newer);
        // A schema version above CurrentSchemaVersion marks the backup as coming from a newer
        // program.
        connection.ExecuteNative(
            QStringLiteral("UPDATE SchemaVersion SET Version = %1;").arg(CurrentSchemaVersion + 1));
    }

    const struct {
        const char* Case;
        QString File;
    } cases[] = {{"a text file", text},
                 {"an empty file", empty},
                 {"a database of another program", foreign},
                 {"a damaged backup", damaged},
                 {"a backup of a newer program", newer},
                 {"a file that does not exist", Target(QStringLiteral("missing.bak"))},
                 {"a folder", TargetDir.path()}};
    // Every case must leave the data folder and "Config.ini" exactly as they were here.
    const QString before = DataFolderState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TBackupOutcome outcome = RestoreDatabase(c.File, Stamp);
        EXPECT_FALSE(outcome.Succeeded);
        EXPECT_EQ(outcome.Message, RestoreFailedText);
        EXPECT_FALSE(outcome.Reason.isEmpty());
        EXPECT_EQ(DataFolderState(), before);
    }
    // No refused restore changed which database the next start opens.
    EXPECT_EQ(ConfiguredName(), DefaultDBName);
}

TEST_F(DatabaseRestoreTest, RestoreTwiceInTheSameSecondKeepsTheFirstCopy) {
    SaveGuestNamed(Hotel.Store(), QStringLiteral("First"));
    const QString first = Backup(QStringLiteral("first.bak"));
    SaveGuestNamed(Hotel.Store(), QStringLiteral("Second"));
    const QString second = Backup(QStringLiteral("second.bak"));

    ASSERT_TRUE(RestoreDatabase(first, Stamp).Succeeded);
    // The first restore's copy, under the name derived from Stamp.
    const QString restored = Hotel.Folder() + RestoredDatabaseName(Stamp);
    const QByteArray restoredBytes = ReadBytes(restored);
    const QString before = DataFolderState();

    // The same Stamp gives the same name, which is already taken, so the second restore is
    // refused.
    const TBackupOutcome again = RestoreDatabase(second, Stamp);
    EXPECT_FALSE(again.Succeeded);
    EXPECT_EQ(again.Message, RestoreFailedText);
    // The copy already in place is not overwritten by the refused restore.
    EXPECT_EQ(ReadBytes(restored), restoredBytes);
    EXPECT_EQ(DataFolderState(), before);

    // A second later the name is free again.
    const TBackupOutcome later = RestoreDatabase(second, TDateTime(Stamp.Serial() + 1.0 / 86400));
    // Serial counts in days, so adding 1/86400 moves the time on by one second, to 14:07:10.
    ASSERT_TRUE(later.Succeeded) << later.Reason.toStdString();
    EXPECT_EQ(ConfiguredName(), QStringLiteral("CDB20240515140710.mdb"));
    // The copy made a second later holds the second backup's guests.
    EXPECT_EQ(FingerprintOf(later.FileName), FingerprintOf(second));
}

TEST_F(DatabaseRestoreTest, RestoreWhoseConfigurationCannotBeWrittenRemovesItsCopy) {
    const QString backup = Backup(QStringLiteral("saved.bak"));
    // A folder where "Config.ini" should be: the file cannot be written.
    QFile::remove(GetConfigFileName());
    // mkpath makes a folder at the path of "Config.ini", so the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(GetConfigFileName()));
    const QStringList before = Entries(Hotel.Folder());

    const TBackupOutcome outcome = RestoreDatabase(backup, Stamp);

    EXPECT_FALSE(outcome.Succeeded);
    EXPECT_EQ(outcome.Message, RestoreFailedText);
    EXPECT_FALSE(outcome.Reason.isEmpty());
    // The restored copy that had been written is removed again, so the folder lists the same
    // entries as before.
    EXPECT_EQ(Entries(Hotel.Folder()), before);
    EXPECT_FALSE(QFile::exists(Hotel.Folder() + RestoredDatabaseName(Stamp)));
}

} // namespace
