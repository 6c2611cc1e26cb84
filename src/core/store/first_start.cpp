#include "core/store/first_start.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/store/database_schema.h"
#include "core/store/main_data_module.h"

#include <QDir>
#include <QFile>

void WriteDefaultLogo(const QString& folder) {
    const QString target = WithTrailingSlash(folder) + LogoFileName;
    if (QFile::exists(target))
        return;
    if (!QFile::copy(QStringLiteral(":/core/Logo.jpg"), target))
        throw THotelError(QStringLiteral("Cannot write the logo \"%1\".").arg(target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TDataFolderState PrepareDataFolder() {
    const QString folder = GetDataFolder();
    QDir dir(folder);
    const bool firstStart =
        !dir.exists() || dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    if (!firstStart)
        return TDataFolderState::Ready;
    if (!dir.mkpath(QStringLiteral(".")))
        throw THotelError(QStringLiteral("Cannot create the data folder \"%1\".").arg(folder));
    CreateNewDatabase(TMainDataModule::GetDatabasePath());
    WriteDefaultLogo(folder);
    return TDataFolderState::Created;
}
