#pragma once
// Which database server holds the hotel, when one does: a libpq connection
// string or URI ("postgresql://hotel@db.local/hotel"). Without one the
// hotel is the database file of the data folder, as on one desk.
//
// Resolution, first match wins:
//   1. the --database option of this run (SetDatabaseServerOverride);
//   2. the data folder's "Config.ini" [Database] Server;
//   3. "Install.ini" [Database] Server in the program folder (every user of the PC).
// A password never stands here: libpq reads ~/.pgpass or PGPASSFILE, or the
// desk asks for it at start and keeps it in memory for the session only.

#include <QString>

inline const QString DatabaseSection = QStringLiteral("Database");
inline const QString DatabaseServerKey = QStringLiteral("Server");

// The server's connection string, or an empty text for the data folder's file.
QString GetDatabaseServer();
// Set from the command line; an empty text removes the override.
void SetDatabaseServerOverride(const QString& connection);

// The password the user typed at start for the server, kept in this
// process's memory only (never written anywhere); empty when none.
QString DatabaseServerPassword();
void SetDatabaseServerPassword(const QString& password);
