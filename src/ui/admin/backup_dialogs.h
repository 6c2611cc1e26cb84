#pragma once
// The main window's Backup Database and Restore Database commands: a file
// chooser, the copy (under a busy cursor) and one message saying how it went.
// The copying itself is done by BackupDatabase / RestoreDatabase.

#include "core/platform/date_time.h"

#include <QString>

class QWidget;
class TStoreCore;

// A failure is shown with the warning icon: the failure text and, below
// it, the cause (BackupFailureText); a success with the information icon.
QString BackupFailureText(const QString& message, const QString& reason);

// Both ask for the file through the user prompts (ChooseFile): a save
// chooser for the backup, an open chooser for the restore, each with the
// backup filter; an empty answer is a cancel.

// Backup: chooser with "Mervale" + the time as suggested name, then the copy
// of the open database, which never replaces an existing file. A cancel
// shows nothing; otherwise the success or failure text is shown. True when
// a backup was written.
bool RunBackupCommand(QWidget* owner, const TStoreCore& store, TDateTime now = TDateTime::Now());

// Restore: chooser, then the chosen backup becomes the database of the next
// start (the running program keeps its own). A cancel shows nothing;
// otherwise the success or failure text is shown. True when restored.
// Before anything is restored the user is asked RestoreQuestion (No
// preselected); No changes nothing.
bool RunRestoreCommand(QWidget* owner, TDateTime now = TDateTime::Now());
// "Replace all data with the backup of <its date and time> ("<file>")?"
QString RestoreQuestion(const QString& backupFileName);

// Restore on a database server: chooser, then a question that names the
// server and says that every desk's hotel is replaced (No preselected),
// then RestoreServerDatabase. True when restored.
bool RunServerRestoreCommand(QWidget* owner, TStoreCore& store);
QString ServerRestoreQuestion(const QString& backupFileName, const QString& server);
