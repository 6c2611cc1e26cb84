#pragma once
// The one way the program writes a whole file (settings, exports, documents,
// the logo): the bytes go to a temporary file beside the target without any
// buffer in between, every write and the final sync are checked, and only a
// complete file is renamed over the target. A full disk, a file-size limit or
// an I/O error therefore leaves the old file as it was and is reported,
// never taken for success.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Replaces (or creates) `fileName` with `bytes`. Throws THotelError naming the
// file and the system's reason; the temporary file is gone either way. The
// file gets the access of ApplyFileAccess (core/platform/file_access.h):
// 0600, or 0660 with the group of a shared folder. A link at `fileName` is
// replaced by the new file, never followed: what it pointed at is untouched.
void WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// Writes `bytes` to an open file descriptor, unbuffered, retrying short
// writes; false with errno set when the system refused part of it.
bool WriteAll(int fd, const QByteArray& bytes);

// Gives `from` the name `to` unless a file (or link) of that name exists, in
// one step: a file that appeared at `to` meanwhile is never replaced. Throws
// THotelError ("... already exists." or the system's reason).
void RenameWithoutReplacing(const QString& from, const QString& to);

// Flushes the folder's entries (a file just named or removed) to disk.
void SyncFolder(const QString& folder);

// Files being made under a hidden name beside their target, for QTemporaryFile:
// ".<target's name>.<purpose>-<process id>-XXXXXX". The process id lets a later
// run tell the files of a process that was killed from those still being written.
QString TemporaryFileTemplate(const QString& target, const QString& purpose);

// Removes the files of `folder` named by TemporaryFileTemplate for `purpose`
// (with the journals the database engine keeps beside them) whose process no
// longer runs. Each removal is logged; returns how many files went.
int RemoveAbandonedTemporaries(const QString& folder, const QString& purpose);

// The files of `folder` named by TemporaryFileTemplate for `purpose` whose
// process still runs: work of another process in progress.
QStringList TemporariesInProgress(const QString& folder, const QString& purpose);
