#include "core/store/database_backup.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/file_writing.h"
#include "core/platform/ini_file.h"
#include "core/platform/log_categories.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_copy.h"
#include "core/store/database_schema.h"
#include "core/store/store_core.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

const QString TimeStampFormat = QStringLiteral("yyyymmddhhnnss");
const QString BackupTemporaryPurpose = QStringLiteral("backup");

// Checks a finished copy before it gets its name; false with the reason when
// it must not be used.
using TCopyCheck = std::function<bool(const QString& fileName, QString* reason)>;

bool TargetExists(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.exists() || info.isSymLink();
}

// Copies the database open on `source` to `target` (which must not exist)
// through a temporary file in the target's folder. Throws THotelError with
// the reason; the temporary file is gone either way.
void CopyDatabase(TSqlConnection& source, const QString& target, const TCopyCheck& check,
                  const TBackupProgress& progress) {
    if (!source.IsOpen())
        throw THotelError(QStringLiteral("The database is not open."));
    const QFileInfo targetInfo(target);
    const QString targetPath = targetInfo.absoluteFilePath();
    if (TargetExists(targetPath))
        throw THotelError(QStringLiteral("\"%1\" already exists.").arg(targetPath));
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw THotelError(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));

    // Copies that a killed backup left behind are as large as the database;
    // a later backup clears them away.
    RemoveAbandonedTemporaries(folder, BackupTemporaryPurpose);
    // Hidden, so that nobody takes it for a finished backup while it is written.
    QTemporaryFile temporary(TemporaryFileTemplate(targetPath, BackupTemporaryPurpose));
    if (!temporary.open())
        throw THotelError(
            QStringLiteral("Cannot create a file in \"%1\": %2").arg(folder, temporary.errorString()));
    // A copy of the guests' data is for our account (or a shared folder's group) only.
    if (!ApplyFileAccess(int(temporary.handle()), folder))
        throw THotelError(QStringLiteral("Cannot set who may read \"%1\".").arg(temporary.fileName()));
    temporary.close(); // the name stays until `temporary` goes out of scope
    const QString temporaryPath = temporary.fileName();
    {
        TSqlConnection copy;
        copy.Open(temporaryPath, TSqlConnection::TOpenMode::ExistingOnly);
        // A file is copied page by page; a server's hotel row by row into a
        // database file of the program's own, which restores on an empty
        // server database (and opens on one desk as it is).
        if (source.Has(TEngineCapability::OnlineCopy))
            source.CopyTo(copy, progress);
        else
            CopyHotel(source, copy);
        const QString verdict = copy.CheckIntegrity();
        if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            throw THotelError(QStringLiteral("The copy is damaged: %1").arg(verdict));
        copy.Close();
    }
    QString reason;
    if (check && !check(temporaryPath, &reason))
        throw THotelError(reason);
    RenameWithoutReplacing(temporaryPath, targetPath);
    temporary.setAutoRemove(false);
    SyncFolder(folder);
}

TBackupOutcome Failed(const QString& message, const QString& reason) {
    // The user reads the short message; the reason is kept in the log.
    qCWarning(lcStore).noquote() << message << reason;
    TBackupOutcome outcome;
    outcome.Message = message;
    outcome.Reason = reason.isEmpty() ? message : reason;
    return outcome;
}

TBackupOutcome Succeeded(const QString& message, const QString& fileName) {
    TBackupOutcome outcome;
    outcome.Succeeded = true;
    outcome.Message = message;
    outcome.FileName = fileName;
    return outcome;
}

} // namespace

QString SuggestedBackupName(TDateTime now) {
    return QStringLiteral("Mervale") + FormatDateTime(TimeStampFormat, now);
}

QString RestoredDatabaseName(TDateTime now) {
    return QStringLiteral("CDB") + FormatDateTime(TimeStampFormat, now) + QStringLiteral(".mdb");
}

TBackupOutcome BackupDatabase(TSqlConnection& database, const QString& targetFileName,
                              const TBackupProgress& progress) {
    if (targetFileName.isEmpty())
        return Failed(BackupFailedText, QStringLiteral("No file name was given."));
    try {
        // A file that the program could not open again (empty, another
        // program's, newer, without a user who can log in) is no backup.
        CopyDatabase(
            database, targetFileName,
            [](const QString& fileName, QString* why) { return CheckProgramDatabase(fileName, why); },
            progress);
    } catch (const THotelError& e) {
        return Failed(BackupFailedText, e.Text());
    }
    return Succeeded(BackupSucceededText, QFileInfo(targetFileName).absoluteFilePath());
}

TBackupOutcome BackupDatabase(const TStoreCore& store, const QString& targetFileName,
                              const TBackupProgress& progress) {
    return BackupDatabase(store.Connection(), targetFileName, progress);
}

TBackupOutcome BackupDatabaseServer(const QString& server, const QString& targetFileName) {
    TSqlConnection database;
    database.Open(std::make_unique<TPostgresEngine>(server));
    return BackupDatabase(database, targetFileName);
}

TBackupOutcome BackupDatabaseFile(const QString& databaseFileName, const QString& targetFileName,
                                  const TBackupProgress& progress) {
    TSqlConnection database;
    database.Open(databaseFileName, TSqlConnection::TOpenMode::ExistingOnly);
    return BackupDatabase(database, targetFileName, progress);
}

TBackupOutcome RestoreDatabase(const QString& backupFileName, TDateTime now) {
    QString reason;
    if (!CheckProgramDatabase(backupFileName, &reason))
        return Failed(RestoreFailedText, reason);

    const QString name = RestoredDatabaseName(now);
    const QString target = GetDataFolder() + name;
    try {
        TSqlConnection source;
        source.Open(backupFileName, TSqlConnection::TOpenMode::ReadOnly);
        // The file may have changed since it was checked: the copy is checked again.
        CopyDatabase(
            source, target,
            [](const QString& fileName, QString* why) { return CheckProgramDatabase(fileName, why); }, {});
    } catch (const THotelError& e) {
        return Failed(RestoreFailedText, e.Text());
    }

    try {
        TIniFile(GetConfigFileName()).WriteString(ConfigSection, DBNameKey, name);
    } catch (const THotelError& e) {
        // Without the configuration pointing at it the copy is of no use.
        QFile::remove(target);
        return Failed(RestoreFailedText, e.Text());
    }
    return Succeeded(RestoreSucceededText, target);
}

TBackupOutcome RestoreServerDatabase(TSqlConnection& server, const QString& backupFileName) {
    QString reason;
    if (!CheckProgramDatabase(backupFileName, &reason))
        return Failed(RestoreFailedText, reason);
    try {
        TSqlConnection source;
        source.Open(backupFileName, TSqlConnection::TOpenMode::ReadOnly);
        // The server drops and makes tables inside the transaction: a
        // failure leaves every table and row as it was.
        TTransaction replace(server);
        for (const QString& name : server.TableNames())
            server.ExecuteNative(QStringLiteral("DROP TABLE ") +
                                 QuotedName(server.Dialect(), server.Table(name)->Name) +
                                 QStringLiteral(" CASCADE"));
        server.ReloadSchema();
        CopyHotel(source, server);
        server.Announce(TSqlEngine::AnyTopic);
        replace.Commit();
    } catch (const THotelError& e) {
        // The tables are back as they were; so must be what the connection knows of them.
        try {
            server.ReloadSchema();
        } catch (const THotelError& again) {
            qCWarning(lcStore).noquote()
                << "reading the tables again after a failed restore:" << again.Text();
        }
        return Failed(RestoreFailedText, e.Text());
    }
    return Succeeded(RestoreSucceededText, server.FileName());
}
