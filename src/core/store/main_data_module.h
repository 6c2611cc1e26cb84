#pragma once
// The database connection and the program's two query objects:
// MainQuery for every result that is iterated or edited, ControlQuery for
// counts and look-ups taken while MainQuery is being read.

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"

#include <QString>

class TMainDataModule {
public:
    TMainDataModule();
    ~TMainDataModule();

    // The name of the database file: "Config.ini" [Config] DBName, default "CDB.mdb".
    static QString GetDatabaseFileName();
    // Full path of the database (DatabaseFileIn of the data folder).
    static QString GetDatabasePath();

    // Opens the database of the data folder, or the one on the server the
    // settings name (database_server.h); false (with the reason kept in
    // LastError) when it cannot be opened. Never creates a file.
    // A read-only module opens the file read-only and never upgrades it.
    bool ConnectDatabase();
    void SetReadOnly(bool readOnly) { ReadOnly = readOnly; }
    void DisconnectDatabase();
    const QString& LastError() const { return Error; }
    // The engine's code of the last failure to open (TSqlError::EngineCode), 0 for others.
    int LastErrorCode() const { return ErrorCode; }

    TSqlConnection MainConnection;
    TSqlDataset MainQuery;
    TSqlDataset ControlQuery;

private:
    // The hotel on a database server (database_server.h): an empty database
    // gets the schema, whoever connects first; a read-only module's
    // transactions are read-only after that.
    void ConnectServer(const QString& server);

    QString Error;
    int ErrorCode = 0;
    bool ReadOnly = false;
};
