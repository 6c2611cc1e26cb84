#pragma once
// The database's tables, indexes and required rows, created by the program
// when it makes a new database, and the schema version for later upgrades.

#include <QString>
#include <QTemporaryFile>

class TSqlConnection;

// 1: the first schema; 2: covering indexes for the reports; 3: an index on
// the length of a stay, for the occupancy calendar; 4: the column
// Room.MaxRollaways and covering indexes for reports over the departure and
// the booking date; 5: the pay type in the three report indexes; 6: one live
// reservation per code (a unique index; codes that live reservations shared
// are given anew at the upgrade, see GiveSharedCodesNewCodes); 7: the index
// of live guests' names in name order; 8: the full-text index of guests'
// names (a file's), indexes on the guest's member code, e-mail address and
// phones (of the guests who have one); the narrow
// indexes of the check-in date, the stay and the booking time dropped.
inline constexpr int CurrentSchemaVersion = 8;

// Creates every table, index and required row in an empty database, in one
// transaction. Throws TSqlError.
void CreateDatabaseSchema(TSqlConnection& connection);

// A new database built under a hidden temporary name beside its own
// (TemporaryFileTemplate with NewDatabasePurpose), so that a kill at any
// moment leaves either no database or a complete one. The constructor
// refuses an existing file and creates the schema; more may be written to
// BuildPath; Publish gives the finished file its name. Without Publish the
// temporary file is removed.
inline const QString NewDatabasePurpose = QStringLiteral("new");

class TNewDatabaseFile {
public:
    explicit TNewDatabaseFile(const QString& fileName);
    ~TNewDatabaseFile();
    TNewDatabaseFile(const TNewDatabaseFile&) = delete;
    TNewDatabaseFile& operator=(const TNewDatabaseFile&) = delete;

    QString BuildPath() const;
    // Every connection to BuildPath must be closed first.
    void Publish();

private:
    QString FinalPath;
    QTemporaryFile Temporary;
};

// Creates a new database file with the schema; refuses an existing file.
void CreateNewDatabase(const QString& fileName);

// Marks the program's database files (PRAGMA application_id), so that they
// can be told from other SQLite files (also by file(1)). Files made before
// the mark are known by their tables and get it at their upgrade.
inline constexpr int HotelApplicationId = 0x4F53544C;

// Refuses (THotelError) a file that is not a database of this program: one
// with another application's mark, or without mark and without our tables.
// Runs before anything is written to the file (TSqlConnection::Open's check).
void CheckProgramFile(TSqlConnection& connection);

// For a file opened read-only: refuses one written by a newer program. An
// older one is read as it is (its upgrades add indexes and give shared
// reservation codes anew, which reading does not need).
void CheckReadableSchema(TSqlConnection& connection);

// Brings an existing database up to CurrentSchemaVersion. A database written
// by a newer program is refused rather than misread.
void UpgradeDatabaseSchema(TSqlConnection& connection);

// A database on a server: an empty one gets the program's schema (in one
// transaction); one of this program is brought up to CurrentSchemaVersion
// (from schema 6 on, when hotels came to servers), one written by a newer
// program is refused, and one that holds other tables is refused as another
// program's. Throws THotelError naming the database.
void PrepareServerDatabase(TSqlConnection& connection);

// Version stored in the database (0 when the version table is missing).
int ReadSchemaVersion(TSqlConnection& connection);

// True when the file is an intact database of this program (integrity check
// and the expected tables); otherwise false with the reason.
bool CheckProgramDatabase(const QString& fileName, QString* reason = nullptr);

// The digest stored for an empty password.
QString EmptyPasswordDigest();
