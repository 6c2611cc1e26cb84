#pragma once
// The warning at start when the data folder lies on a network file system.
// Several computers sharing one database file over such a share is the
// classic way to damage it: the share's file locks cannot be relied upon.

#include <QString>

class QWidget;

// The text shown for `folder` on the network file system `fileSystem`.
QString NetworkFolderWarningText(const QString& folder, const QString& fileSystem);

// Asks, unless `fileSystem` is empty or the user said not to warn again for
// this folder (kept in the folder's "Config.ini"); the answer No keeps quiet
// from then on. A "Config.ini" that cannot be written is logged.
void WarnIfNetworkFolder(QWidget* owner, const QString& folder, const QString& fileSystem);
