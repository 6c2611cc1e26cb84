/*
 * Finds the hotel database file, opens it and brings its schema up to date. ConnectDatabase
 * reports failure by returning false with the reason kept in Error rather than by throwing.
 * DisconnectDatabase, also run by the destructor, closes both queries before their shared
 * connection.
 */
#include "app/core/main_data_module.h"

#include "app/core/config_keys.h"
#include "app/core/data_folder.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "store/database_schema.h"

TMainDataModule::TMainDataModule() : MainQuery(MainConnection), ControlQuery(MainConnection) {}

TMainDataModule::~TMainDataModule() { DisconnectDatabase(); }

QString TMainDataModule::GetDatabaseFileName() {
    return TIniFile(GetConfigFileName()).ReadString(ConfigSection, DBNameKey, DefaultDBName);
}

QString TMainDataModule::GetDatabasePath() { return GetDataFolder() + GetDatabaseFileName(); }

bool TMainDataModule::ConnectDatabase() {
    Error.clear();
    try {
        // ExistingOnly makes a missing database file an error instead of a new empty one; the
        // schema upgrade runs only after the open succeeds.
        MainConnection.Open(GetDatabasePath(), TSqlConnection::TOpenMode::ExistingOnly);
        UpgradeDatabaseSchema(MainConnection);
        return true;
    } catch (const THotelError& e) {
        Error = e.Text();
    } catch (const std::exception& e) {
        Error = QString::fromUtf8(e.what());
    }
    // Closing after a failed open or upgrade leaves no half-open connection for the next
    // ConnectDatabase.
    MainConnection.Close();
    return false;
}

void TMainDataModule::DisconnectDatabase() {
    MainQuery.Close();
    ControlQuery.Close();
    MainConnection.Close();
}
