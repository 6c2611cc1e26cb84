#include "ui/admin/backup_dialogs.h"

#include "core/store/database_backup.h"
#include "core/store/store_core.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/busy_cursor.h"

#include <QFileInfo>

namespace {

// A name typed without an extension gets the backup extension, as the
// dialog itself does.
QString WithDefaultSuffix(const QString& fileName, const QString& suffix) {
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + QLatin1Char('.') + suffix;
    return fileName;
}

// Success with the information icon; a failure with the warning icon and,
// under the usual text, its cause: a full disk or a damaged backup is not
// mended by trying again, and the user needs to know which it was.
void ShowOutcome(QWidget* owner, const TBackupOutcome& outcome) {
    if (outcome.Succeeded)
        ShowInfo(owner, outcome.Message);
    else
        ShowError(owner, BackupFailureText(outcome.Message, outcome.Reason));
}

} // namespace

QString BackupFailureText(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

QString RestoreQuestion(const QString& backupFileName) {
    const QFileInfo info(backupFileName);
    const QString when =
        FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"),
                       TDateTime::FromDateTime(info.lastModified().date(), info.lastModified().time()));
    return QStringLiteral("Replace all data with the backup of %1 (\"%2\")?").arg(when, info.fileName());
}

bool RunBackupCommand(QWidget* owner, const TStoreCore& store, TDateTime now) {
    const QString suggested = SuggestedBackupName(now);
    TFileRequest request;
    request.Mode = TFileRequest::TMode::Save;
    request.Filter = BackupFileFilter;
    request.DefaultSuffix = BackupFileSuffix;
    request.SuggestedName = suggested;
    // The copy refuses an existing target anyway; asking about replacing it
    // would promise something that cannot happen.
    request.ConfirmOverwrite = false;
    QString fileName = ChooseFile(owner, request);
    if (fileName.isEmpty())
        return false;
    fileName = WithDefaultSuffix(fileName, BackupFileSuffix);
    TBackupOutcome outcome;
    {
        TBusyCursor busy;
        outcome = BackupDatabase(store, fileName);
    }
    ShowOutcome(owner, outcome);
    return outcome.Succeeded;
}

namespace {
QString ChooseBackupToRestore(QWidget* owner) {
    TFileRequest request;
    request.Filter = BackupFileFilter;
    request.DefaultSuffix = BackupFileSuffix;
    return ChooseFile(owner, request);
}
} // namespace

QString ServerRestoreQuestion(const QString& backupFileName, const QString& server) {
    return RestoreQuestion(backupFileName) +
           QStringLiteral("\n\nThe hotel on the database server %1 is replaced for every desk; the other "
                          "desks should stop working until it is done.")
               .arg(server);
}

bool RunServerRestoreCommand(QWidget* owner, TStoreCore& store) {
    const QString fileName = ChooseBackupToRestore(owner);
    if (fileName.isEmpty())
        return false;
    if (!AskYesNo(owner, ServerRestoreQuestion(fileName, store.Connection().FileName())))
        return false;
    TBackupOutcome outcome;
    {
        TBusyCursor busy;
        outcome = RestoreServerDatabase(store.Connection(), fileName);
    }
    ShowOutcome(owner, outcome);
    return outcome.Succeeded;
}

bool RunRestoreCommand(QWidget* owner, TDateTime now) {
    const QString fileName = ChooseBackupToRestore(owner);
    if (fileName.isEmpty())
        return false;
    // Everything entered since that backup is replaced: asked first, No preselected.
    if (!AskYesNo(owner, RestoreQuestion(fileName)))
        return false;
    TBackupOutcome outcome;
    {
        TBusyCursor busy;
        outcome = RestoreDatabase(fileName, now);
    }
    ShowOutcome(owner, outcome);
    return outcome.Succeeded;
}
