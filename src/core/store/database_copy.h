#pragma once
// Moving a hotel between engines: every row of every table of one database
// (a data folder's file or a server's database) into an empty other one,
// in one transaction, then counted and summed again on both sides.

#include <QList>
#include <QPair>
#include <QString>

class TSqlConnection;

struct TCopiedTable {
    QString Table;
    qint64 Rows = 0;
};

// Copies the hotel of `from`, read as it was at one moment (a read
// snapshot, so desks may go on working), into `to`, which must hold no table at all (a
// hotel already there is never written over) and gets the program's tables
// first. The source must have the current schema (a file is brought up to
// it by opening it with the program). Keys are kept, and a server's key
// sequences continue after the highest one copied. At the end each table's
// rows are counted and a checksum of their values is compared on both
// sides. Throws THotelError naming the table when anything differs; the
// target's transaction then leaves it without rows.
QList<TCopiedTable> CopyHotel(TSqlConnection& from, TSqlConnection& to);

// The same between two places, each a server (a libpq URI or key=value
// connection string) or a data folder (its Config.ini's database file). A
// folder's file must not exist yet: it is written under a temporary name and
// named only when the copy is complete and checked.
QList<TCopiedTable> CopyHotelBetween(const QString& from, const QString& to);

// Whether the text names a server rather than a folder.
bool NamesServer(const QString& place);
