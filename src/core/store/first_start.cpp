#include "core/store/first_start.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/file_writing.h"
#include "core/platform/log_categories.h"
#include "core/store/database_schema.h"
#include "core/store/main_data_module.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace {

QByteArray DefaultLogo() {
    QFile picture(QStringLiteral(":/core/Logo.jpg"));
    if (!picture.open(QIODevice::ReadOnly))
        throw THotelError(QStringLiteral("The program's own logo picture is missing."));
    return picture.readAll();
}

// A first start writes the logo before the database takes its name, so a
// start killed in between leaves the program's own logo alone in the
// folder: such a folder is still new.
bool IsNewFolder(const QDir& dir) {
    if (!dir.exists())
        return true;
    // A folder we may not read is someone else's, never new: opening its
    // database says why it cannot be read.
    if (::access(QFile::encodeName(dir.path()).constData(), R_OK | X_OK) != 0)
        return false;
    // (QDir::System: a dangling link is an entry too; the database it names
    // is missing and reported, never created at the link's target.)
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return true;
    if (entries != QStringList{LogoFileName})
        return false;
    QFile logo(dir.filePath(LogoFileName));
    return logo.open(QIODevice::ReadOnly) && logo.readAll() == DefaultLogo();
}

} // namespace

void WriteDefaultLogo(const QString& folder) {
    const QString target = WithTrailingSlash(folder) + LogoFileName;
    if (QFile::exists(target))
        return;
    WriteWholeFile(target, DefaultLogo());
}

TDataFolderState PrepareDataFolder() {
    const QString folder = GetDataFolder();
    QDir dir(folder);
    // A first start that was killed while it built the database left only
    // its temporary file: the folder is still new.
    if (dir.exists()) {
        RemoveAbandonedTemporaries(folder, NewDatabasePurpose);
        // Another copy (or hotelctl demo-data) may be building this folder's
        // first database right now: its database is waited for, not reported
        // missing, and not built a second time.
        const QString database = TMainDataModule::GetDatabasePath();
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(database) && !TemporariesInProgress(folder, NewDatabasePurpose).isEmpty() &&
               waited.elapsed() < 60000)
            QThread::msleep(50);
        // Folders of earlier versions were readable by every account.
        for (const QString& path : TightenPersonalFolder(folder))
            qCInfo(lcStore).noquote() << "made private:" << path;
    }
    if (!IsNewFolder(dir))
        return TDataFolderState::Ready;
    if (!MakePrivateFolder(folder))
        throw THotelError(QStringLiteral("Cannot create the data folder \"%1\".").arg(folder));
    // The logo first: once the database has its name the folder is no
    // longer new, and a logo missing then would stay missing.
    WriteDefaultLogo(folder);
    // A hotel on a server keeps its data there; the folder holds the
    // settings and the logo (the server's empty database gets its schema
    // when the store connects).
    if (GetDatabaseServer().isEmpty())
        CreateNewDatabase(TMainDataModule::GetDatabasePath());
    return TDataFolderState::Created;
}
