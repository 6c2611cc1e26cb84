// The program's schema made on the server: the same tables, the required
// rows, the schema version, and texts that compare as in the file (letter
// case ignored, accents kept) for equality, uniqueness and Like.

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/store/database_schema.h"
#include "support/test_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test connects to the test server and builds the schema there before it checks anything
// through SQL. When no server can be reached, the test skips with the reason the server gives.
class ServerSchemaTest : public ::testing::Test {
protected:
    // The skip comes before Db is opened, so a skipped test never touches the connection.
    // Otherwise the full schema is created anew before each test body runs.
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        Db.Open(std::make_unique<TPostgresEngine>(Server.ConnectionString()));
        CreateDatabaseSchema(Db);
    }

    // Runs the query with its bound parameters and returns one column's text for each row, in
    // result order. An empty result gives an empty list, so tests can compare whole lists at once.
    QStringList Column(const QString& jet, const TSqlParams& params, const char* column) {
        TSqlDataset q(Db);
        q.Open(jet, params);
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.TextOf(column);
        return values;
    }

    TTestServerDatabase Server;
    TSqlConnection Db;
};

TEST_F(ServerSchemaTest, TheSameTablesAndColumnsAsTheFile) {
    // The file database is made in a temporary folder that is removed when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CDB.mdb"));
    CreateNewDatabase(file);
    TSqlConnection sqlite;
    sqlite.Open(file);
    for (const char* name : {"SysUser", "SysType", "Groups", "Guest", "GuestDescription", "RoomType", "Rate",
                             "Amenity", "Room", "ServiceType", "Service", "Reservation", "ReservationStatus",
                             "ReservationService", "RatePlan", "SchemaVersion"}) {
        // Names the table in any failure reported during this pass of the loop.
        SCOPED_TRACE(name);
        const TSqlTableInfo* inFile = sqlite.Table(QString::fromLatin1(name));
        const TSqlTableInfo* onServer = Db.Table(QString::fromLatin1(name));
        // ASSERT returns from the whole test body, so a missing table stops the check of every
        // table after it.
        ASSERT_NE(inFile, nullptr);
        ASSERT_NE(onServer, nullptr);
        QStringList fileColumns, serverColumns;
        // Only the file's column names are lowered, so the server's names must already be in lower
        // case. Declared types and column order must match exactly.
        for (const TSqlColumnInfo& column : inFile->Columns)
            fileColumns << column.Name.toLower() + QLatin1Char(' ') + column.DeclaredType;
        for (const TSqlColumnInfo& column : onServer->Columns)
            serverColumns << column.Name + QLatin1Char(' ') + column.DeclaredType;
        EXPECT_EQ(serverColumns, fileColumns);
        // The primary key is compared the same way: the file's is lowered, the server's is taken
        // as it is.
        EXPECT_EQ(onServer->PrimaryKey, inFile->PrimaryKey.toLower());
    }
}

TEST_F(ServerSchemaTest, RequiredRowsAndTheSchemaVersionAreThere) {
    EXPECT_EQ(ReadSchemaVersion(Db), CurrentSchemaVersion);
    // Only live users count; deleted rows are left out by the IsDelete filter.
    EXPECT_EQ(Column(QStringLiteral("Select * From SysUser Where IsDelete = 0"), {}, "Name"),
              QStringList{QStringLiteral("Admin")});
    // Ordering by ID also pins that Male is stored before Female among the rows of lookup 4.
    EXPECT_EQ(Column(QStringLiteral("Select * From SysType Where LookupID = ? Order By ID"), {4}, "Name"),
              (QStringList{QStringLiteral("Male"), QStringLiteral("Female")}));
}

// A hotel made on the server by the version before is brought up to date
// when a desk connects: the index of live guests' names, the narrow date
// indexes gone, and the version.
TEST_F(ServerSchemaTest, AHotelOfTheVersionBeforeIsUpgradedWhenADeskConnects) {
    // Turns the fresh schema back into a version-6 one by hand, in one native call: two indexes
    // dropped, the date index restored, and the version row set to 6.
    Db.ExecuteNative(QStringLiteral("DROP INDEX GuestLiveName; DROP INDEX GuestEMail; "
                                    "CREATE INDEX ReservationCheckIn ON Reservation (CheckInDate); "
                                    "UPDATE SchemaVersion SET Version = 6;"));
    // A second connection plays the desk that connects. The upgrade is done by
    // PrepareServerDatabase on it.
    TSqlConnection desk;
    desk.Open(std::make_unique<TPostgresEngine>(Server.ConnectionString()));
    PrepareServerDatabase(desk);
    EXPECT_EQ(ReadSchemaVersion(desk), CurrentSchemaVersion);
    // PostgreSQL folds unquoted index names to lower case, so pg_indexes is searched with
    // lower-case names.
    EXPECT_EQ(Column(QStringLiteral("Select indexname From pg_indexes Where indexname = ?"),
                     {QStringLiteral("guestlivename")}, "indexname"),
              QStringList{QStringLiteral("guestlivename")});
    EXPECT_EQ(Column(QStringLiteral("Select indexname From pg_indexes Where indexname = ?"),
                     {QStringLiteral("guestemail")}, "indexname"),
              QStringList{QStringLiteral("guestemail")});
    // An empty result shows that the narrow check-in index is gone.
    EXPECT_EQ(Column(QStringLiteral("Select indexname From pg_indexes Where indexname = ?"),
                     {QStringLiteral("reservationcheckin")}, "indexname"),
              QStringList());
    // A second desk finds nothing left to do.
    PrepareServerDatabase(desk);
    // The second run throws nothing and leaves the version as it was.
    EXPECT_EQ(ReadSchemaVersion(desk), CurrentSchemaVersion);

    // A database at version 5 is not brought up: PrepareServerDatabase throws THotelError.
    Db.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 5;"));
    EXPECT_THROW(PrepareServerDatabase(desk), THotelError);
}

TEST_F(ServerSchemaTest, TextsCompareIgnoringLetterCaseButNotAccents) {
    // One row per query: the label for the failure message, the query, its single parameter, and
    // the room names it should find.
    struct TCase {
        const char* Label;
        const char* Jet;
        TSqlParam Value;
        QStringList Found;
    };
    Db.ExecuteNative(QStringLiteral("INSERT INTO Room (Name, Code) VALUES ('Suite A', 'x'), ('Café', 'y')"));
    // Traced: 'SUITE a' finds 'Suite A', since case is ignored. 'Cafe' finds nothing, since é is
    // not e. StartsWith 'CAF' finds 'Café'. Contains 'FÉ' matches the 'fé' in 'Café', so case
    // folding also covers accented capitals.
    const TCase cases[] = {
        {"equal in another case",
         "Select * From Room Where Name = ?",
         QStringLiteral("SUITE a"),
         {"Suite A"}},
        {"an accent is a different letter", "Select * From Room Where Name = ?", QStringLiteral("Cafe"), {}},
        {"Like in another case",
         "Select * From Room Where Name Like ?",
         TSqlParam::StartsWith(QStringLiteral("CAF")),
         {"Café"}},
        {"Like of an accented capital",
         "Select * From Room Where Name Like ?",
         TSqlParam::Contains(QStringLiteral("FÉ")),
         {"Café"}},
    };
    // The label is added to the failure message, so it shows which case failed.
    for (const TCase& c : cases)
        EXPECT_EQ(Column(QString::fromUtf8(c.Jet), {c.Value}, "Name"), c.Found) << c.Label;
}

TEST_F(ServerSchemaTest, OneLiveReservationPerCodeWhateverItsLetterCase) {
    Db.ExecuteNative(QStringLiteral("INSERT INTO Reservation (Code) VALUES ('A261213001')"));
    try {
        // This code differs from the stored one only in letter case. FAIL runs only if the insert
        // is stored.
        Db.ExecuteNative(QStringLiteral("INSERT INTO Reservation (Code) VALUES ('a261213001')"));
        FAIL() << "a second live reservation took the code";
    } catch (const TSqlError& e) {
        // SQLSTATE 23505 is PostgreSQL's unique_violation.
        EXPECT_EQ(e.EngineCode, SqlStateCode("23505")) << e.Text().toStdString();
    }
    // A deleted row may share a live row's code.
    Db.ExecuteNative(QStringLiteral("INSERT INTO Reservation (Code, IsDelete) VALUES ('A261213001', 1)"));
}

// Whatever writes to the server, a room's night is booked once: a second
// live, not cancelled stay over it is refused by the server itself.
TEST_F(ServerSchemaTest, TheServerRefusesASecondBookingOfARoomsNight) {
    // Inserts a stay for room 7, with the dates, status and delete flag written into the
    // statement. The first arg fills %1 and %2, then the next two fill %3 and %4.
    const auto book = [this](const char* in, const char* out, int status, int isDelete) {
        Db.ExecuteNative(
            QStringLiteral("INSERT INTO Reservation (RoomID, CheckInDate, CheckOutDate, Status, IsDelete) "
                           "VALUES (7, '%1', '%2', %3, %4)")
                .arg(QLatin1String(in), QLatin1String(out))
                .arg(status)
                .arg(isDelete));
    };
    // Covers the nights of the 10th and 11th; the guest leaves on the 12th.
    book("2030-03-10", "2030-03-12", 1, 0);
    try {
        // Overlaps the first stay on the night of the 11th.
        book("2030-03-11", "2030-03-13", 1, 0);
        FAIL() << "a second stay over the night of the 11th was stored";
    } catch (const TSqlError& e) {
        EXPECT_EQ(e.EngineCode, SqlStateCode("23P01")) << e.Text().toStdString(); // exclusion_violation
    }
    // None of these is refused: the check-out day is free, and cancelled or deleted stays over the
    // same nights are not counted.
    book("2030-03-12", "2030-03-14", 1, 0); // arrives on the day the first leaves
    book("2030-03-10", "2030-03-12", 5, 0); // cancelled
    book("2030-03-10", "2030-03-12", 1, 1); // deleted
}

} // namespace
