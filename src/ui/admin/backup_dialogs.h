#pragma once
// The main window's Backup Database and Restore Database commands: a file
// chooser, the copy (under a busy cursor) and one message saying how it went.
// The copying itself is done by BackupDatabase / RestoreDatabase.

#include "core/platform/date_time.h"

#include <QString>
#include <functional>

class QWidget;
class TStoreCore;

// Asks where to write the backup with a save dialog proposing suggestedName,
// showing the filter and adding defaultSuffix when none is typed; an empty
// result is a cancel. Tests put their own in place; an empty function
// restores the dialog.
using TBackupSaveChooser = std::function<QString(QWidget* owner, const QString& suggestedName,
                                                 const QString& filter, const QString& defaultSuffix)>;
void SetBackupSaveChooser(TBackupSaveChooser chooser);

// Asks for an existing backup file with an open dialog of the filter; an
// empty result is a cancel. Tests put their own in place; an empty function
// restores the dialog.
using TRestoreOpenChooser =
    std::function<QString(QWidget* owner, const QString& filter, const QString& defaultSuffix)>;
void SetRestoreOpenChooser(TRestoreOpenChooser chooser);

// Backup: chooser with "Mervale" + the time as suggested name, then the copy
// of the open database, which never replaces an existing file. A cancel
// shows nothing; otherwise the success or failure text is shown. True when
// a backup was written.
bool RunBackupCommand(QWidget* owner, const TStoreCore& store, TDateTime now = TDateTime::Now());

// Restore: chooser, then the chosen backup becomes the database of the next
// start (the running program keeps its own). A cancel shows nothing;
// otherwise the success or failure text is shown. True when restored.
bool RunRestoreCommand(QWidget* owner, TDateTime now = TDateTime::Now());
