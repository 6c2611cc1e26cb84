/*
 * Answers two questions about where a path lies: whether statfs reports a file system type listed
 * as a network one, and, when stat is refused with EACCES, which folder on the way this account
 * may not pass through. Both answer with an empty string when there is nothing to report. Account
 * names come from the password database, and the number is shown when an account has no entry.
 */
#include "core/platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

QString AccountName(uid_t uid) {
    const passwd* account = ::getpwuid(uid);
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
}

} // namespace

QString NetworkFileSystemName(long long type) {
    switch (type) {
    case 0x6969: return QStringLiteral("NFS");
    case 0x517B: return QStringLiteral("SMB");
    case 0xFF534D42: return QStringLiteral("SMB/CIFS");
    case 0xFE534D42: return QStringLiteral("SMB2");
    case 0x564C: return QStringLiteral("NetWare");
    case 0x6B414653: return QStringLiteral("AFS");
    case 0x47504653: return QStringLiteral("GPFS");
    case 0x00C36400: return QStringLiteral("Ceph");
    case 0x01161970: return QStringLiteral("GFS2");
    default: return QString();
    }
}

QString NetworkFileSystemOf(const QString& path) {
    struct statfs info {};
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    // The value goes through unsigned int, so a type number stored with its top bit set matches
    // the positive constants in the switch instead of arriving as a negative number.
    return NetworkFileSystemName(static_cast<long long>(static_cast<unsigned int>(info.f_type)));
}

QString WhyUnreachable(const QString& path) {
    struct stat info {};
    // Only a refused permission is explained; success or any other failure, a missing path
    // included, gives an empty string.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 || errno != EACCES)
        return QString();
    // The first folder on the way that this account may not pass through.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString folder;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        const QByteArray encoded = QFile::encodeName(folder);
        // On a folder, X_OK is search permission, which is what passing through it needs.
        if (::access(encoded.constData(), X_OK) == 0)
            continue;
        // A part that cannot be examined or is not a folder ends the walk with the general
        // message.
        if (::stat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            break;
        return QStringLiteral(
                   "the folder \"%1\" (of the account \"%2\", mode %3) may not be opened by the account "
                   "\"%4\"")
            .arg(folder, AccountName(info.st_uid),
                 QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0'), AccountName(::geteuid()));
    }
    return QStringLiteral("this account may not open a folder on the way to it");
}
