#include "core/platform/file_system.h"

#include <QFile>
#include <sys/vfs.h>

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
    return NetworkFileSystemName(static_cast<long long>(static_cast<unsigned int>(info.f_type)));
}
