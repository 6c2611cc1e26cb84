#pragma once
// What hotelctl offers a hotel's administrator besides the program: an
// integrity check of the database and read-only statements in the engine's
// own SQL, with the program's collation and functions.

#include <QString>
#include <QStringList>
#include <functional>

// The problems the engine finds in the database file (PRAGMA integrity_check),
// one per entry; empty when it is sound. The file is opened read-only.
// Throws THotelError when it cannot be opened or is not a database of ours.
QStringList CheckDatabaseFile(const QString& fileName);

// Opens the database file for writing, as the program does, which undoes a
// change that a crash cut off (kept in the engine's journal beside the file,
// which a read-only open cannot use), and closes it again; nothing else
// changes. True when there was such a change to undo. Throws THotelError
// when the file cannot be opened for writing or is not a database of ours.
bool RecoverDatabaseFile(const QString& fileName);

// What can be checked of a hotel on a database server (which checks its own
// files): the server's version, the schema version, every table and column
// of the program's schema, the rule against two bookings of one room's night
// (the exclusion constraint) and a full read of every table. `done` gets one
// line per check made; the result holds the problems, empty when none.
// Throws THotelError when the server cannot be reached.
QStringList CheckDatabaseServer(const QString& server, QStringList& done);

// Runs one SQLite statement on the file opened read-only (a statement that
// would write fails: "attempt to write a readonly database"). `row` gets the
// column names first, then each row's values as text (NULL as an empty
// text). Throws THotelError (TSqlError with the statement) on failure.
void QueryDatabaseFile(const QString& fileName, const QString& sql,
                       const std::function<void(const QStringList&)>& row);
// The same on a database server (a libpq connection string): the statement
// runs in a read-only transaction, so nothing it asks for is written.
void QueryDatabaseServer(const QString& server, const QString& sql,
                         const std::function<void(const QStringList&)>& row);
