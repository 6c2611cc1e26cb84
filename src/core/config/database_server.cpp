/*
 * Picks the database server's connection text from the command-line override, then Config.ini,
 * then Install.ini. Each value is trimmed, so a blank entry falls through to the next source. The
 * session password lives in a function-local static, created on first use.
 */
#include "core/config/database_server.h"

#include "core/config/data_folder.h"
#include "core/platform/ini_file.h"

namespace {
QString ServerOverride;
} // namespace

QString GetDatabaseServer() {
    if (!ServerOverride.isEmpty())
        return ServerOverride;
    const QString configured =
        TIniFile(GetConfigFileName()).ReadString(DatabaseSection, DatabaseServerKey, QString()).trimmed();
    if (!configured.isEmpty())
        return configured;
    return TIniFile(GetInstallFileName(), TIniFile::TLinks::Followed)
        .ReadString(DatabaseSection, DatabaseServerKey, QString())
        .trimmed();
}

void SetDatabaseServerOverride(const QString& connection) {
    ServerOverride = connection.trimmed();
}

namespace {
QString& SessionPassword() {
    static QString password;
    return password;
}
} // namespace

QString DatabaseServerPassword() {
    return SessionPassword();
}

void SetDatabaseServerPassword(const QString& password) {
    SessionPassword() = password;
}
