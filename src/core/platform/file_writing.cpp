#include "core/platform/file_writing.h"

#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void NotWritten(const QString& fileName, int error) {
    throw THotelError(QStringLiteral("The file \"%1\" could not be written: %2")
                          .arg(QDir::toNativeSeparators(fileName), ErrnoText(error)));
}

const QString WritePurpose = QStringLiteral("write");

// Closes and removes the temporary file unless it was given its name.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const QString& target) {
        Path = QFile::encodeName(TemporaryFileTemplate(target, WritePurpose));
        Fd = ::mkostemp(Path.data(), O_CLOEXEC);
        Kept = Fd < 0; // nothing was created
    }
    ~TTemporaryFile() {
        if (Fd >= 0)
            ::close(Fd);
        if (!Kept)
            ::unlink(Path.constData());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    int Descriptor() const { return Fd; }
    // close() may report the last delayed write error (network file systems do).
    bool Close() {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) == 0;
    }
    bool RenameTo(const QByteArray& target) {
        if (::rename(Path.constData(), target.constData()) != 0)
            return false;
        Kept = true;
        return true;
    }

private:
    QByteArray Path;
    int Fd = -1;
    bool Kept = false;
};

bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: it runs, under another account.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// File systems that cannot rename this way get a hard link; those without
// hard links (memory cards, some network shares) get the name claimed first
// with an exclusive create, so that only our own empty claim is replaced.
void RenameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return;
        }
        error = errno;
        if (error == EPERM || error == ENOSYS || error == EOPNOTSUPP) {
            const int claim = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (claim >= 0) {
                ::close(claim);
                if (::rename(source.constData(), target.constData()) == 0)
                    return;
                error = errno;
                ::unlink(target.constData());
            } else {
                error = errno;
            }
        }
    }
    if (error == EEXIST)
        throw THotelError(QStringLiteral("\"%1\" already exists.").arg(to));
    throw THotelError(QStringLiteral("Cannot name the file \"%1\": %2").arg(to, ErrnoText(error)));
}

QString TemporaryFileTemplate(const QString& target, const QString& purpose) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + purpose +
           QLatin1Char('-') + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
}

namespace {
QRegularExpression TemporaryName(const QString& purpose) {
    return QRegularExpression(QStringLiteral("^\\..+\\.%1-(\\d+)-[A-Za-z0-9]{6}(-journal|-wal|-shm)?$")
                                  .arg(QRegularExpression::escape(purpose)));
}
} // namespace

QStringList TemporariesInProgress(const QString& folder, const QString& purpose) {
    const QRegularExpression name = TemporaryName(purpose);
    QStringList running;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch() && ProcessRuns(match.captured(1).toLongLong()))
            running << entry;
    }
    return running;
}

int RemoveAbandonedTemporaries(const QString& folder, const QString& purpose) {
    const QRegularExpression name = TemporaryName(purpose);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong()))
            continue;
        const QString path = QDir(folder).filePath(entry);
        if (QFile::remove(path)) {
            qCInfo(lcPlatform).noquote() << "removed the abandoned temporary file" << path;
            ++removed;
        } else {
            qCWarning(lcPlatform).noquote() << "cannot remove the abandoned temporary file" << path;
        }
    }
    return removed;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo info(fileName);
    const QString target = info.absoluteFilePath();
    if (!QFileInfo(info.absolutePath()).isDir())
        throw THotelError(
            QStringLiteral("The file \"%1\" could not be written: the folder \"%2\" does not exist.")
                .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(info.absolutePath())));
    // A link at the target is never followed: the new file takes the link's
    // place and whatever it pointed at stays untouched. In a folder shared
    // with a group, a link put there by another member could otherwise make
    // us overwrite a file of theirs choosing, outside the folder.
    const QByteArray encoded = QFile::encodeName(target);
    struct stat before {};
    const bool wasLink = ::lstat(encoded.constData(), &before) == 0 && S_ISLNK(before.st_mode);
    const QString folder = info.absolutePath();

    // What a write killed halfway left behind goes first.
    RemoveAbandonedTemporaries(folder, WritePurpose);
    TTemporaryFile temporary(target);
    if (!temporary.IsOpen())
        NotWritten(target, errno);
    // Guests' data and settings are for our account (or the shared folder's
    // group) only, whatever the umask and whatever the file had before.
    if (!ApplyFileAccess(temporary.Descriptor(), folder))
        NotWritten(target, errno);
    if (!WriteAll(temporary.Descriptor(), bytes))
        NotWritten(target, errno);
    // The data must be on disk before the name points at it: a crash after
    // the rename must not leave an empty file under the old name.
    if (::fsync(temporary.Descriptor()) != 0 && errno != EINVAL)
        NotWritten(target, errno);
    if (!temporary.Close())
        NotWritten(target, errno);
    // rename() replaces the name itself, also when it is a link.
    if (!temporary.RenameTo(encoded))
        NotWritten(target, errno);
    SyncFolder(folder);
    if (wasLink)
        qCWarning(lcPlatform).noquote()
            << "replaced the link" << target << "with the file written; the file it pointed at is unchanged";
}
