#include "core/config/installed_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Both come from the build (CMakeLists.txt at the top), which also installs
// the files under these names.
QString PackageName() {
    return QStringLiteral(HOTEL_PACKAGE_NAME);
}

QString UserGuideFile(const QString& programFolder) {
    const QDir folder(programFolder);
    const QStringList candidates{
        folder.filePath(QStringLiteral("../share/%1/guide/index.html").arg(PackageName())),
        folder.filePath(QStringLiteral("guide/index.html")),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    return QDir::cleanPath(candidates.constFirst());
}
