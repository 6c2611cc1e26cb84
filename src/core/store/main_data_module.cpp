/*
 * Opens the hotel database, either on the server the settings name or as the data folder's file,
 * and keeps the reason for a failed open. ConnectDatabase turns every failure into a false result:
 * the text goes to Error, and the engine's code goes to ErrorCode when the engine gave one. The
 * read-only flag must be set before connecting, because it picks the open mode, the schema step
 * and the server's transaction mode.
 */
#include "core/store/main_data_module.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/postgres_engine.h"
#include "core/store/database_schema.h"

#include <QFileInfo>

// Both queries are bound to MainConnection, which is declared before them, so it exists when they
// are built.
TMainDataModule::TMainDataModule() : MainQuery(MainConnection), ControlQuery(MainConnection) {}

TMainDataModule::~TMainDataModule() {
    DisconnectDatabase();
}

QString TMainDataModule::GetDatabaseFileName() {
    return QFileInfo(GetDatabasePath()).fileName();
}

QString TMainDataModule::GetDatabasePath() {
    return DatabaseFileIn(GetDataFolder());
}

bool TMainDataModule::ConnectDatabase() {
    // Both are cleared first, so LastError and LastErrorCode describe only this attempt, and are
    // empty after a success.
    Error.clear();
    ErrorCode = 0;
    try {
        const QString server = GetDatabaseServer();
        // A named server wins; the data folder's file is opened only when no server is set.
        if (!server.isEmpty()) {
            ConnectServer(server);
            return true;
        }
        // Nothing is written to a file before it is known to be ours.
        MainConnection.Open(GetDatabasePath(),
                            ReadOnly ? TSqlConnection::TOpenMode::ReadOnly
                                     : TSqlConnection::TOpenMode::ExistingOnly,
                            CheckProgramFile);
        if (ReadOnly)
            CheckReadableSchema(MainConnection);
        else
            UpgradeDatabaseSchema(MainConnection);
        return true;
    } catch (const TSqlError& e) {
        Error = e.Text();
        // Only TSqlError carries an engine code; the other failures leave ErrorCode at 0, so
        // OpenNeedsPassword answers false for them.
        ErrorCode = e.EngineCode;
    } catch (const THotelError& e) {
        Error = e.Text();
    } catch (const std::exception& e) {
        Error = QString::fromUtf8(e.what());
    }
    qCWarning(lcStore).noquote() << "database not opened:" << Error;
    // A failed open may have left the connection half open, for example when the schema check
    // throws, so it is closed before false is returned.
    MainConnection.Close();
    return false;
}

void TMainDataModule::ConnectServer(const QString& server) {
    MainConnection.Open(std::make_unique<TPostgresEngine>(server, DatabaseServerPassword()));
    // An empty database gets the schema whoever connects first; from then on
    // a reading command's transactions cannot write, whatever it runs.
    PrepareServerDatabase(MainConnection);
    // The read-only setting comes after PrepareServerDatabase, which may have to write the schema
    // into an empty database.
    if (ReadOnly)
        MainConnection.ExecuteNative(QStringLiteral("SET default_transaction_read_only = on"));
}

void TMainDataModule::DisconnectDatabase() {
    // The queries are closed before the connection they run on.
    MainQuery.Close();
    ControlQuery.Close();
    MainConnection.Close();
}
