/*
 * Sets Unix permissions on the program's files and folders. A folder whose group may write and
 * others may not counts as shared; its files get 0660 and the folder's group, while everything
 * else gets 0600 files and 0700 folders. ApplyFileAccess works on an open descriptor, so the mode
 * lands on the file that was actually opened, and the path form opens the file without following a
 * link. MakePrivateFolder creates missing parents first by recursion, and TightenPersonalFolder
 * narrows a folder we own and that is not shared, together with our own files in it.
 */
#include "core/platform/file_access.h"

#include "core/platform/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StatOf(const QString& path, struct stat& info) {
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool IsSharedFolder(const QString& folder) {
    struct stat info {};
    if (!StatOf(folder, info) || !S_ISDIR(info.st_mode))
        return false;
    // Example: a folder of mode 2770 is shared; 0775 is not (the group cannot write); 0777 is not
    // (others can write).
    return (info.st_mode & S_IWGRP) != 0 && (info.st_mode & S_IWOTH) == 0;
}

bool OthersMayAddEntries(const QString& folder) {
    struct stat info {};
    return StatOf(folder, info) && S_ISDIR(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

mode_t NewFileMode(const QString& folder) {
    return IsSharedFolder(folder) ? 0660 : 0600;
}

bool ApplyFileAccess(int fd, const QString& folder) {
    struct stat info {};
    // This is the same test as IsSharedFolder, but it keeps the folder's stat for its group id.
    const bool shared = StatOf(folder, info) && S_ISDIR(info.st_mode) && (info.st_mode & S_IWGRP) != 0 &&
                        (info.st_mode & S_IWOTH) == 0;
    if (shared) {
        struct stat file {};
        if (::fstat(fd, &file) != 0)
            return false;
        // A setgid folder gives its group already; otherwise it is asked for
        // (allowed when we are a member of that group). When it cannot be
        // had, the file stays ours alone rather than going to another group.
        if (file.st_gid != info.st_gid && ::fchown(fd, uid_t(-1), info.st_gid) != 0) {
            qCWarning(lcPlatform).noquote()
                << "a file in" << folder << "cannot be given the folder's group; it is kept private";
            return ::fchmod(fd, 0600) == 0;
        }
    }
    return ::fchmod(fd, shared ? 0660 : 0600) == 0;
}

bool ApplyFileAccess(const QString& fileName) {
    // With O_NOFOLLOW a link at the path makes open fail, so a file behind a link never gets its
    // mode changed.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool applied = ApplyFileAccess(fd, QFileInfo(fileName).absolutePath());
    // errno is saved across close, so the caller sees why the mode change failed rather than any
    // result of close.
    const int error = errno;
    ::close(fd);
    errno = error;
    return applied;
}

void KeepNewFilesPrivate() {
    ::umask(::umask(0) | 077);
}

bool MakePrivateFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    // The recursion stops at the root, whose parent is itself.
    if (parent != path && !MakePrivateFolder(parent))
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // mkdir takes the umask off; the folder must be 0700 whatever it is.
    return ::chmod(encoded.constData(), 0700) == 0 || QFileInfo(path).isDir();
}

QStringList TightenPersonalFolder(const QString& folder) {
    QStringList changed;
    struct stat info {};
    if (!StatOf(folder, info) || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        IsSharedFolder(folder))
        return changed;
    const QByteArray encoded = QFile::encodeName(folder);
    // The mask 07700 keeps the special bits and the owner's bits; the files below keep only the
    // owner's.
    if ((info.st_mode & 077) != 0 && ::chmod(encoded.constData(), info.st_mode & 07700) == 0)
        changed << folder;
    // NoSymLinks and the owner check below keep the changes to our own files.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        struct stat file {};
        if (StatOf(path, file) && file.st_uid == ::geteuid() && (file.st_mode & 077) != 0 &&
            ::chmod(QFile::encodeName(path).constData(), file.st_mode & 0700) == 0)
            changed << path;
    }
    return changed;
}
