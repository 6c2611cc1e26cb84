#pragma once
// Who may read the files the program writes. A hotel's files hold guests'
// personal data and the staff's password hashes, so they are for the
// program's own account, whatever the umask:
//
//   a personal folder (not writable by its group): folders 0700, files 0600;
//   a shared folder (writable by its group and no others, as a folder set up
//   for several accounts is, usually with the setgid bit): files 0660 and
//   owned by the folder's group, so every member of the group can work.

#include <QString>
#include <QStringList>
#include <sys/types.h>

// Takes every permission for group and others off this process's umask, so
// that what is created without an explicit mode (the file chooser's own
// settings in ~/.config, a folder made on the way) is private too, whatever
// the umask the program was started with. The program's own files get their
// modes explicitly (ApplyFileAccess), which the umask does not touch; the
// database engine gives its journal the database's mode the same way.
void KeepNewFilesPrivate();

// Whether the folder is shared by its group (see above).
bool IsSharedFolder(const QString& folder);
// Whether accounts other than its owner may create entries (links, say) in
// the folder: it is writable by its group or by others.
bool OthersMayAddEntries(const QString& folder);

// The mode a new file in `folder` gets: 0600, or 0660 in a shared folder.
mode_t NewFileMode(const QString& folder);

// Gives the open file `fd`, which lies in `folder`, the mode of NewFileMode and,
// in a shared folder, the folder's group. False with errno set on failure.
bool ApplyFileAccess(int fd, const QString& folder);
// The same for a file named by its path.
bool ApplyFileAccess(const QString& fileName);

// Creates the folder (and its parents) when missing; a folder it creates is
// 0700 whatever the umask. Existing folders are left as they are. False when
// it cannot be created.
bool MakePrivateFolder(const QString& folder);

// For a personal data folder that an earlier version created readable by
// others: the folder becomes 0700 and its files 0600 (owned by us only; a
// shared folder is left alone). Returns what it changed, for the log.
QStringList TightenPersonalFolder(const QString& folder);
