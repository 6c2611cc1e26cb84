/*
 * Resolves the program folder, the data folder and the files within them, reading Install.ini
 * again on every GetDataFolder call. Two process-wide overrides, set from the command line or by
 * tests, take precedence over the computed folders. Folder results pass through WithTrailingSlash,
 * so callers append file names directly. DatabaseFileIn reads the database name from a given
 * folder's Config.ini.
 */
#include "core/config/data_folder.h"

#include "core/config/config_keys.h"
#include "core/platform/errors.h"
#include "core/platform/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Empty means no override; once set, each holds an absolute path with a trailing slash.
QString DataFolderOverride;
QString ProgramFolderOverride;
} // namespace

QString WithTrailingSlash(const QString& folder) {
    // An empty folder stays empty rather than becoming "/", which would name the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

void SetDataFolderOverride(const QString& folder) {
    DataFolderOverride = folder.isEmpty() ? QString() : WithTrailingSlash(QDir(folder).absolutePath());
}

void SetProgramFolderOverride(const QString& folder) {
    ProgramFolderOverride = folder.isEmpty() ? QString() : WithTrailingSlash(QDir(folder).absolutePath());
}

QString GetProgramFolder() {
    if (!ProgramFolderOverride.isEmpty())
        return ProgramFolderOverride;
    // Without a QCoreApplication, applicationDirPath cannot be used, so the folder is cut from the
    // /proc/self/exe link instead: "/usr/bin/hotel" gives "/usr/bin/".
    if (QCoreApplication::instance())
        return WithTrailingSlash(QCoreApplication::applicationDirPath());
    return WithTrailingSlash(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

QString GetCommonDocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Trailing slashes are stripped because GetDataFolder appends a path that starts with "/".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString GetInstallFileName() {
    return GetProgramFolder() + QStringLiteral("Install.ini");
}

QString GetDataFolder() {
    if (!DataFolderOverride.isEmpty())
        return DataFolderOverride;
    const QString computed = GetCommonDocumentsFolder() + QStringLiteral("/Corvane/Ostrel/");
    // The computed folder is the default for the read, so a missing key or file yields it.
    const QString configured = TIniFile(GetInstallFileName(), TIniFile::TLinks::Followed)
                                   .ReadString(InstallSection, InstallDBFolderKey, computed);
    // A key that is present but empty also falls back to the computed folder.
    if (configured.isEmpty())
        return WithTrailingSlash(computed);
    // A relative folder lies beside "Install.ini", in the program's folder,
    // wherever the program was started from.
    const QString folder =
        QDir::isRelativePath(configured) ? QDir::cleanPath(GetProgramFolder() + configured) : configured;
    // The value is taken as written, with the separator added when it was left off.
    return WithTrailingSlash(folder);
}

QString GetConfigFileName() {
    return GetDataFolder() + QStringLiteral("Config.ini");
}

QString DatabaseFileIn(const QString& folder) {
    const QString config = WithTrailingSlash(folder) + QStringLiteral("Config.ini");
    const QString name = TIniFile(config).ReadString(ConfigSection, DBNameKey, DefaultDBName);
    // A NUL character cannot stand in a file name, so the name is rejected here with the settings
    // file and key in the message.
    if (name.contains(QChar(0)))
        throw THotelError(QStringLiteral("The database name in the settings file \"%1\" ([%2] %3) holds a "
                                         "character that no file name can have.")
                              .arg(QDir::toNativeSeparators(config), ConfigSection, DBNameKey));
    // filePath keeps an absolute name unchanged and joins a relative one to the folder: "db/H.mdb"
    // in "/data/" gives "/data/db/H.mdb".
    return QDir(folder).filePath(name.isEmpty() ? DefaultDBName : name);
}
