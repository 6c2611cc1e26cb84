#pragma once
// The database's tables, indexes and required rows, created by the program
// when it makes a new database, and the schema version for later upgrades.

#include <QString>

class TSqlConnection;

// 1: the first schema; 2: covering indexes for the reports; 3: an index on
// the length of a stay, for the occupancy calendar; 4: the column
// Room.MaxRollaways and covering indexes for reports over the departure and
// the booking date.
inline constexpr int CurrentSchemaVersion = 4;

// Creates every table, index and required row in an empty database, in one
// transaction. Throws TSqlError.
void CreateDatabaseSchema(TSqlConnection& connection);

// Creates a new database file with the schema; refuses an existing file.
void CreateNewDatabase(const QString& fileName);

// Brings an existing database up to CurrentSchemaVersion. A database written
// by a newer program is refused rather than misread.
void UpgradeDatabaseSchema(TSqlConnection& connection);

// Version stored in the database (0 when the version table is missing).
int ReadSchemaVersion(TSqlConnection& connection);

// True when the file is an intact database of this program (integrity check
// and the expected tables); otherwise false with the reason.
bool CheckProgramDatabase(const QString& fileName, QString* reason = nullptr);

// The digest stored for an empty password.
QString EmptyPasswordDigest();
