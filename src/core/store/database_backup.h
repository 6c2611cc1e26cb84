#pragma once
// Backup and restore of the database file.
//
// Backup copies the open database with SQLite's online backup, so the copy is
// consistent even while the program (or another process) writes to it. A
// hotel on a database server is backed up into the same kind of file, row
// by row from one snapshot of the server (CopyHotel): the program's own
// complete dump, which restores on an empty server database (or over the
// server's hotel, RestoreServerDatabase) and opens on one desk as it is. Both
// operations write into a hidden temporary file next to the target, check the
// copy, and only then give it its name, refusing to replace any file that has
// that name by then. A failed copy therefore never leaves a partial file
// under the chosen name and never touches an existing one.
//
// Restore accepts only an intact database of this program. It copies it into
// the data folder under a new time-stamped name and points "Config.ini"
// [Config] DBName at it; the running program keeps its open database, and the
// restored one is used from the next start.

#include "core/platform/date_time.h"

#include <QString>
#include <functional>

class TSqlConnection;
class TStoreCore;

// The texts the backup and restore commands show, word for word.
inline const QString BackupSucceededText =
    QStringLiteral("The backup operation has been completed successfully.");
inline const QString BackupFailedText = QStringLiteral("Failed to backup, Please try again.");
inline const QString RestoreSucceededText =
    QStringLiteral("The restore operation has been completed successfully, please restart the application.");
inline const QString RestoreFailedText = QStringLiteral("Failed to restore, Please try again.");

// Both file choosers: this filter (a Qt name filter) and the default suffix.
inline const QString BackupFileFilter = QStringLiteral("Corvane Database Backup Files(*.bak)");
inline const QString BackupFileSuffix = QStringLiteral("bak");

// "Mervale" + yyyymmddhhnnss: the name the backup chooser proposes; the
// chooser adds the suffix "bak".
QString SuggestedBackupName(TDateTime now);
// "CDB" + yyyymmddhhnnss + ".mdb": the name a restored database gets in the data folder.
QString RestoredDatabaseName(TDateTime now);

struct TBackupOutcome {
    bool Succeeded = false;
    QString Message;  // one of the four texts above, for the message box
    QString Reason;   // why it failed, in plain words (empty on success)
    QString FileName; // the file written: the backup, or the restored database (full path)
};

// Called after each step of the copy with the pages still to copy and the
// database's page count. The copy starts over when another connection
// changed the database in between; it cannot be held up for ever by that.
using TBackupProgress = std::function<void(int remainingPages, int totalPages)>;

// Copies the database open on `database` to `targetFileName`, which must not
// exist. Message is BackupSucceededText or BackupFailedText.
TBackupOutcome BackupDatabase(TSqlConnection& database, const QString& targetFileName,
                              const TBackupProgress& progress = {});
// The same for the database the store has open.
TBackupOutcome BackupDatabase(const TStoreCore& store, const QString& targetFileName,
                              const TBackupProgress& progress = {});
// The same for the hotel on a database server (a libpq connection string).
TBackupOutcome BackupDatabaseServer(const QString& server, const QString& targetFileName);
// The same for a database file that nothing has open here: it is opened as
// it is (no upgrade, no store), so the backup never changes what it copies.
// Throws THotelError with the engine's reason when the file cannot be opened.
TBackupOutcome BackupDatabaseFile(const QString& databaseFileName, const QString& targetFileName,
                                  const TBackupProgress& progress = {});

// Restores `backupFileName` into the data folder (GetDataFolder) as
// RestoredDatabaseName(now) and writes that name to "Config.ini" [Config]
// DBName. A file that is not an intact database of this program changes
// nothing. When "Config.ini" cannot be written the copy is removed again.
// Message is RestoreSucceededText or RestoreFailedText.
TBackupOutcome RestoreDatabase(const QString& backupFileName, TDateTime now = TDateTime::Now());

// Replaces the hotel on the server `server` is open on with the hotel of
// the backup file, in one transaction: the program's tables are dropped,
// made again and filled from the file, each table counted and summed on
// both sides; anything amiss leaves the server's hotel as it was. The other
// desks hear that anything may have changed. Message is
// RestoreSucceededText or RestoreFailedText; FileName names the server.
TBackupOutcome RestoreServerDatabase(TSqlConnection& server, const QString& backupFileName);
