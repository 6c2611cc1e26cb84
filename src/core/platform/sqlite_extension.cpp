// hotel_sqlite: the program's text collation (UNOCASE), its like() and its
// date functions as a loadable SQLite extension, so that the standard
// sqlite3 shell and other tools can read, check and repair the database:
//
//   sqlite3 CDB.mdb
//   sqlite> .load /path/to/hotel_sqlite
//   sqlite> PRAGMA integrity_check;
//
// The functions are those of sql_functions.cpp, registered by the same code
// as on the program's own connections.

#include "core/platform/sql_functions.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <exception>

// The entry point the engine looks for in a file named "hotel_sqlite".
extern "C" __attribute__((visibility("default"))) int
sqlite3_hotelsqlite_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    try {
        RegisterSqlFunctions(db);
    } catch (const std::exception& e) {
        if (error)
            *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
