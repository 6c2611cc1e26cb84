#include "ui/admin/backup_dialogs.h"

#include "core/store/database_backup.h"
#include "ui/framework/message_boxes.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>

namespace {

TBackupSaveChooser SaveChooser;
TRestoreOpenChooser OpenChooser;

QString SaveDialogFileName(QWidget* owner, const QString& suggestedName, const QString& filter,
                           const QString& defaultSuffix) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(suggestedName);
    // The copy refuses an existing target anyway; asking about replacing it
    // would promise something that cannot happen.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString OpenDialogFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A name typed without an extension gets the backup extension, as the
// dialog itself does.
QString WithDefaultSuffix(const QString& fileName, const QString& suffix) {
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + QLatin1Char('.') + suffix;
    return fileName;
}

// The wait cursor for the time of the copy, also when it throws.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

void SetBackupSaveChooser(TBackupSaveChooser chooser) { SaveChooser = std::move(chooser); }

void SetRestoreOpenChooser(TRestoreOpenChooser chooser) { OpenChooser = std::move(chooser); }

bool RunBackupCommand(QWidget* owner, const TStoreCore& store, TDateTime now) {
    const QString suggested = SuggestedBackupName(now);
    QString fileName = SaveChooser ? SaveChooser(owner, suggested, BackupFileFilter, BackupFileSuffix)
                                   : SaveDialogFileName(owner, suggested, BackupFileFilter, BackupFileSuffix);
    if (fileName.isEmpty())
        return false;
    fileName = WithDefaultSuffix(fileName, BackupFileSuffix);
    TBackupOutcome outcome;
    {
        TBusyCursor busy;
        outcome = BackupDatabase(store, fileName);
    }
    ShowInfo(owner, outcome.Message);
    return outcome.Succeeded;
}

bool RunRestoreCommand(QWidget* owner, TDateTime now) {
    const QString fileName = OpenChooser ? OpenChooser(owner, BackupFileFilter, BackupFileSuffix)
                                         : OpenDialogFileName(owner, BackupFileFilter, BackupFileSuffix);
    if (fileName.isEmpty())
        return false;
    TBackupOutcome outcome;
    {
        TBusyCursor busy;
        outcome = RestoreDatabase(fileName, now);
    }
    ShowInfo(owner, outcome.Message);
    return outcome.Succeeded;
}
