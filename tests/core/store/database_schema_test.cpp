// A new database: every table and column the program reads, the rows it
// needs before anyone can log in, and the conventions the statements rely on.

#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/database_schema.h"
#include "core/store/main_data_module.h"
#include "core/store/password_hash.h"
#include "support/temp_hotel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TTableColumns {
    const char* Table;
    const char* Columns;
};

const TTableColumns ExpectedTables[] = {
    {"SysUser", "ID Name Code Password Phone Status RoleID IsDelete"},
    {"SysType", "ID LookupID Name Code Description IsSystem IsDelete"},
    {"Groups", "ID SectionID Name IsRoot IsSystem Description DefaultImage SelectedImage Filter"},
    {"Guest",
     "ID Name Code GenderID Gender Dear PositionID Position FullPositionName CityID City CountryID Country "
     "RegionID Region GuestTypeID GuestType Company DepartmentID Department Phone1 Phone2 Phone3 PhoneType1 "
     "PhoneType2 PhoneType3 IM1 IM2 IMType1 IMType2 Address PostCode EMail CreatorID Creator CreateDate "
     "IsDelete"},
    {"GuestDescription", "GuestID Description"},
    {"RoomType",
     "ID Name Code AdultNum ChildrenNum InfantNum BedTypeID BedType BedroomNum CanSmoking Description "
     "WriteTime IsDelete"},
    {"Rate", "ID RoomTypeID Name Code RateTypeID RateType Description SingleFirst SingleExtension MultiFirst "
             "MultiExtension ChildFirst ChildExtension InfantFirst InfantExtension Status IsDelete"},
    {"Amenity", "ID RoomTypeID AmenitiesID Amenities Description IsDelete"},
    {"Room",
     "ID Name Code Phone RoomTypeID RoomType AdultNum ChildrenNum InfantNum BedTypeID BedType BedroomNum "
     "CanSmoking Status Description WriteTime IsDelete MaxRollaways"},
    {"ServiceType", "ID Name Description IsDelete"},
    {"Service", "ID Name Code ServiceTypeID ServiceType Rate Description IsDelete"},
    {"Reservation",
     "ID GuestID GuestName GuestEmail GuestPhone Code Status SourceID Source CheckInDate CheckOutDate "
     "AdultNum ChildrenNum InfantNum RoomID Room RatePlanID RatePlan RoomTotal ServiceTotal Tax "
     "Discount Total Paid Balance Description PayTypeID PayType PayInfo GuaranteeID Guarantee "
     "SpecialDemand BuildTime BuilderID Builder DailyRate WriteTime IsDelete"},
    {"ReservationStatus", "ID ReservationID Status StatusName BuildTime Builder BuilderID"},
    {"ReservationService",
     "ID ReservationID ServiceID Name Code Quantity Rate Amount Description CreateTime IsDelete"},
    {"RatePlan", "Year RateTypeIDStr"},
};

// Each expected table is looked up in the connection's schema and its column names are compared as
// a whole list, so an extra, missing, renamed or reordered column fails the table. The stored
// schema version is checked last.
TEST(DatabaseSchema, NewDatabaseHasEveryTableAndColumn) {
    TTempHotel hotel;
    for (const auto& expected : ExpectedTables) {
        const TSqlTableInfo* table = hotel.Connection().Table(QString::fromLatin1(expected.Table));
        // Asserting here ends the test at the first missing table, before the null pointer is used
        // in the loop below.
        ASSERT_NE(table, nullptr) << expected.Table;
        // The expected columns are split on single spaces, so a doubled space in ExpectedTables
        // would produce an empty name and fail the comparison.
        const QStringList columns = QString::fromLatin1(expected.Columns).split(QLatin1Char(' '));
        QStringList actual;
        for (const auto& c : table->Columns)
            actual << c.Name;
        // QStringList equality compares position by position, so the columns must be declared in
        // the listed order.
        EXPECT_EQ(actual, columns) << expected.Table;
    }
    // A freshly created file is already at the current version, so opening it needs no upgrade
    // step.
    EXPECT_EQ(ReadSchemaVersion(hotel.Connection()), CurrentSchemaVersion);
}

// Each pair names a table and one of its columns, and the schema must declare that column as a
// date-time.
TEST(DatabaseSchema, DateColumnsAreDeclaredAsDates) {
    TTempHotel hotel;
    const char* dates[][2] = {{"Guest", "CreateDate"},
                              {"RoomType", "WriteTime"},
                              {"Room", "WriteTime"},
                              {"Reservation", "CheckInDate"},
                              {"Reservation", "CheckOutDate"},
                              {"Reservation", "BuildTime"},
                              {"Reservation", "WriteTime"},
                              {"ReservationStatus", "BuildTime"},
                              {"ReservationService", "CreateTime"}};
    for (const auto& d : dates) {
        const TSqlTableInfo* table = hotel.Connection().Table(QString::fromLatin1(d[0]));
        ASSERT_NE(table, nullptr);
        const int i = table->ColumnIndex(QString::fromLatin1(d[1]));
        // A negative index means the column is not declared at all. Asserting keeps Columns[i] in
        // range on the next line.
        ASSERT_GE(i, 0) << d[0] << "." << d[1];
        EXPECT_TRUE(table->Columns[i].IsDateTime()) << d[0] << "." << d[1];
    }
    // A date written past the program's conversions must still be canonical.
    EXPECT_THROW(hotel.Connection().ExecuteNative(
                     QStringLiteral("INSERT INTO Reservation (CheckInDate) VALUES ('5/3/2012')")),
                 TSqlError);
}

// A new file holds exactly one live user, Admin, with RoleID 1 and Status 1. Its password is the
// empty one, stored as an Argon2id hash.
TEST(DatabaseSchema, RequiredRowsAreThere) {
    TTempHotel hotel;
    TSqlDataset q(hotel.Connection());
    q.Open(QStringLiteral("Select * From SysUser Where IsDelete = 0 "));
    // Asserting on exactly one record keeps the field reads below on that user's row.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Admin"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("RoleID")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Status")).AsInteger(), 1);
    // The empty password, salted like any other.
    EXPECT_TRUE(VerifyPassword(q.FieldByName(QStringLiteral("Password")).AsString(), QString()));
    // The "$argon2id$" prefix is the PHC string form, which carries the algorithm, parameters and
    // salt along with the hash.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Password")).AsString().startsWith(QLatin1String("$argon2id$")));

    // Each lookup kind from 1 through 15 must have at least one live row, and every live row of
    // that kind must be marked IsSystem. The count check comes first because the inner loop would
    // pass for a kind with no rows.
    for (int kind = 1; kind <= 15; ++kind) {
        q.Open(Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = %d "), {kind}));
        EXPECT_GT(q.RecordCount(), 0) << "lookup kind " << kind;
        for (q.First(); !q.Eof(); q.Next())
            EXPECT_EQ(q.FieldByName(QStringLiteral("IsSystem")).AsInteger(), 1);
    }
}

// Three guests are added: one with code, company and e-mail, one with only a name, and one
// deleted. Every group of section 1 has its Filter pasted into a count over Guest. The filters
// must therefore be valid conditions on Guest's columns and must leave out deleted guests
// themselves.
TEST(DatabaseSchema, GuestGroupsStartWithTheRootAndHaveWorkingFilters) {
    TTempHotel hotel;
    hotel.Connection().ExecuteNative(QStringLiteral(
        "INSERT INTO Guest (Name, Code, Company, EMail) VALUES ('Member', 'M1', 'Acme', 'm@example.org');"
        "INSERT INTO Guest (Name) VALUES ('Walk-in');"
        "INSERT INTO Guest (Name, IsDelete) VALUES ('Gone', 1);"));
    TSqlDataset groups(hotel.Connection()), count(hotel.Connection());
    groups.Open(QStringLiteral("Select * From Groups Where SectionID = 1 "));
    // At least three rows are needed so the three group names checked below can all be present.
    ASSERT_GE(groups.RecordCount(), 3);
    // These reads come before the loop, so they check the first row the query returns, which must
    // be the root group.
    EXPECT_EQ(groups.FieldByName(QStringLiteral("IsRoot")).AsInteger(), 1);
    EXPECT_EQ(groups.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("All Guests"));
    QMap<QString, int> counts;
    for (groups.First(); !groups.Eof(); groups.Next()) {
        const QString filter = groups.FieldByName(QStringLiteral("Filter")).AsString();
        // The filter text is inserted verbatim, so a stored filter that is not valid SQL for Guest
        // makes this Open fail.
        count.Open(Format(QStringLiteral("Select Count(ID) As CountID From Guest Where %s "), {filter}));
        counts[groups.FieldByName(QStringLiteral("Name")).AsString()] =
            count.FieldByName(QStringLiteral("CountID")).AsInteger();
    }
    // Worked through: Member and Walk-in count, and Gone is left out by the filter, giving 2. The
    // two live guests then fall one each into Members and Non Members.
    EXPECT_EQ(counts.value(QStringLiteral("All Guests")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("Members")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("Non Members")), 1);
}

// The appended row never sets IsDelete, so the column's default must make it live. Otherwise the
// second query, which filters on IsDelete = 0, would find nothing.
TEST(DatabaseSchema, AppendedRowsAreLiveByDefault) {
    TTempHotel hotel;
    TSqlDataset q(hotel.Connection());
    // ID 0 matches no row. This yields an empty dataset with SysType's fields, ready to append to.
    q.Open(QStringLiteral("Select * From SysType Where IsDelete = 0 And ID = 0 "));
    q.Append();
    q.FieldByName(QStringLiteral("Name")).SetString(QStringLiteral("Suite view"));
    q.FieldByName(QStringLiteral("LookupID")).SetInteger(15);
    q.Post();
    // After Post, the dataset's ID field holds the key the database assigned to the new row.
    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    q.Open(Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And ID = %d "), {id}));
    EXPECT_EQ(q.RecordCount(), 1);
}

// For each earlier version, a fresh file is made to look like that version by undoing what later
// versions added. The version number is set, the schema reloaded, and the file upgraded. It must
// end at the current version with every index, the report indexes including PayType,
// Room.MaxRollaways filled with 0, the old narrow date indexes gone, and the guest name search
// rebuilt. A second upgrade must change nothing.
TEST(DatabaseSchema, OlderDatabasesGetTheIndexesOfEachLaterVersion) {
    // These are the indexes that the current schema must hold after any upgrade.
    const char* const allIndexes[] = {"ReservationReportByCheckIn",
                                      "GuestLive",
                                      "ReservationNights",
                                      "ReservationReportByCheckOut",
                                      "ReservationReportByBuildTime",
                                      "ReservationLiveCode",
                                      "GuestLiveName",
                                      "GuestCode",
                                      "GuestEMail",
                                      "GuestPhone1",
                                      "GuestPhone2",
                                      "GuestPhone3"};
    // Version is the number written into SchemaVersion. Drop removes what came after it.
    struct TCase {
        int Version;
        // At version 4, the three report indexes are recreated without PayType, so the upgrade has
        // to rebuild them with it. Version 7 needs no drops beyond the shared noNameSearch
        // statements.
        const char* Drop;
    } cases[] = {
        {1, "DROP INDEX ReservationLiveCode; DROP INDEX GuestLiveName; DROP INDEX "
            "ReservationReportByCheckIn; DROP INDEX GuestLive; "
            "DROP INDEX ReservationNights; "
            "DROP INDEX ReservationReportByCheckOut; DROP INDEX ReservationReportByBuildTime; "
            "ALTER TABLE Room DROP COLUMN MaxRollaways;"},
        {2,
         "DROP INDEX ReservationLiveCode; DROP INDEX GuestLiveName; DROP INDEX ReservationNights; DROP INDEX "
         "ReservationReportByCheckOut; "
         "DROP INDEX ReservationReportByBuildTime; ALTER TABLE Room DROP COLUMN MaxRollaways;"},
        {3,
         "DROP INDEX ReservationLiveCode; DROP INDEX GuestLiveName; DROP INDEX ReservationReportByCheckOut; "
         "DROP INDEX ReservationReportByBuildTime; "
         "ALTER TABLE Room DROP COLUMN MaxRollaways;"},
        {4,
         "DROP INDEX ReservationLiveCode; DROP INDEX GuestLiveName; DROP INDEX ReservationReportByCheckIn; "
         "DROP INDEX ReservationReportByCheckOut; "
         "DROP INDEX ReservationReportByBuildTime; "
         "CREATE INDEX ReservationReportByCheckIn ON Reservation (CheckInDate, IsDelete, Status, RoomID, "
         "GuestID, CheckOutDate, BuildTime, RoomTotal, Tax, Total, Source); "
         "CREATE INDEX ReservationReportByCheckOut ON Reservation (CheckOutDate, CheckInDate, IsDelete, "
         "Status, RoomID, GuestID, BuildTime, RoomTotal, Tax, Total, Source); "
         "CREATE INDEX ReservationReportByBuildTime ON Reservation (BuildTime, IsDelete, Status, RoomID, "
         "GuestID, CheckInDate, CheckOutDate, RoomTotal, Tax, Total, Source);"},
        {5, "DROP INDEX ReservationLiveCode; DROP INDEX GuestLiveName;"},
        {6, "DROP INDEX GuestLiveName;"},
        {7, ""},
    };
    // Before 8 a file had no index of guests' names (its guests are indexed
    // at the upgrade) and narrow indexes of three dates (dropped there).
    const QString noNameSearch = QStringLiteral(
        "CREATE INDEX ReservationStay ON Reservation (CheckOutDate, CheckInDate); "
        "CREATE INDEX ReservationCheckIn ON Reservation (CheckInDate); "
        "CREATE INDEX ReservationBuildTime ON Reservation (BuildTime); "
        "DROP TRIGGER GuestNameSearchInsert; DROP TRIGGER GuestNameSearchUpdate; "
        "DROP TRIGGER GuestNameSearchDelete; DROP TABLE GuestNameSearch; DROP INDEX GuestCode; "
        "DROP INDEX GuestEMail; DROP INDEX GuestPhone1; DROP INDEX GuestPhone2; DROP INDEX GuestPhone3; "
        "INSERT INTO Guest (ID, Name, IsDelete) VALUES (1, 'Émile Zola', 0), (2, 'Émile Deleted', 1);");
    // Each case gets its own temporary hotel, so one case's drops never leak into the next.
    for (const TCase& c : cases) {
        TTempHotel hotel;
        // One batch runs in this order: room 101 is inserted while MaxRollaways may still exist,
        // the case's drops follow, then the pre-8 changes, and finally the version number.
        hotel.Connection().ExecuteNative(
            QStringLiteral("INSERT INTO Room (ID, Name) VALUES (1, '101');") + QString::fromLatin1(c.Drop) +
            noNameSearch + QStringLiteral("UPDATE SchemaVersion SET Version = %1;").arg(c.Version));
        // The connection's cached table information must match the altered file before the upgrade
        // reads it.
        hotel.Connection().ReloadSchema();
        UpgradeDatabaseSchema(hotel.Connection());
        EXPECT_EQ(ReadSchemaVersion(hotel.Connection()), CurrentSchemaVersion) << c.Version;
        TSqlDataset q(hotel.Connection());
        for (const char* index : allIndexes) {
            // sqlite_master lists each named index once, so one record means the index exists.
            q.Open(QStringLiteral("Select name From sqlite_master Where type = 'index' And name = ?"),
                   {QString::fromLatin1(index)});
            EXPECT_EQ(q.RecordCount(), 1) << c.Version << " " << index;
        }
        // The report indexes cover the pay type, which the pay-type chart reads.
        for (const char* index :
             {"ReservationReportByCheckIn", "ReservationReportByCheckOut", "ReservationReportByBuildTime"}) {
            q.Open(QStringLiteral("Select name From pragma_index_info(?) Where name = 'PayType'"),
                   {QString::fromLatin1(index)});
            EXPECT_EQ(q.RecordCount(), 1) << c.Version << " " << index;
        }
        // The rooms there before get the new column at 0, and the room report can compare it.
        q.Open(QStringLiteral("Select Name, MaxRollaways From Room Where MaxRollaways = 0"));
        EXPECT_EQ(q.RecordCount(), 1) << c.Version;
        // The three narrow indexes created with noNameSearch must all be dropped at the upgrade to
        // 8.
        for (const char* index : {"ReservationStay", "ReservationCheckIn", "ReservationBuildTime"}) {
            q.Open(QStringLiteral("Select name From sqlite_master Where type = 'index' And name = ?"),
                   {QString::fromLatin1(index)});
            EXPECT_EQ(q.RecordCount(), 0) << c.Version << " " << index;
        }
        EXPECT_TRUE(hotel.Connection().HasSearchIndex(QStringLiteral("GuestNameSearch"))) << c.Version;
        // Both inserted guests are named Émile, but only ID 1 is live. One match for the quoted,
        // upper-case phrase shows that the rebuilt search holds live guests only and still finds
        // "Émile" from "ÉMILE" through Folded.
        q.Open(QStringLiteral("Select rowid From GuestNameSearch Where GuestNameSearch Match Folded(?)"),
               {QStringLiteral("\"ÉMILE\"")});
        EXPECT_EQ(q.RecordCount(), 1) << c.Version << ": the live guest only";
        // Running it again changes nothing.
        UpgradeDatabaseSchema(hotel.Connection());
        // The repeated upgrade must leave the version where it is and must not fail on indexes or
        // tables that already exist.
        EXPECT_EQ(ReadSchemaVersion(hotel.Connection()), CurrentSchemaVersion) << c.Version;
    }
}

// Files written before codes were kept unique may hold live reservations
// that share a code. The one stored first keeps it; each later one gets the
// next free code of the day it was booked, and its description says which
// code it had. Deleted reservations and those without a code stay as they are.
TEST(DatabaseSchema, SharedReservationCodesAreGivenAnewAtTheUpgrade) {
    TTempHotel hotel;
    // Dropping ReservationLiveCode allows duplicate live codes, as in files written before codes
    // were unique. Setting version 5 makes the upgrade run the renumbering.
    hotel.Connection().ExecuteNative(QStringLiteral(
        "DROP INDEX ReservationLiveCode;"
        "INSERT INTO Reservation (ID, Code, BuildTime, CheckInDate, Description, IsDelete) VALUES"
        " (1, '240501001', '2024-05-01 09:00:00', NULL, '', 0),"
        " (2, '240501001', '2024-05-01 09:00:05', NULL, 'Sea view', 0),"
        " (3, '240501002', '2024-05-01 10:00:00', NULL, '', 0),"
        " (4, '240501001', '2024-05-03 08:00:00', NULL, NULL, 0),"
        " (5, '240501001', '2024-05-01 11:00:00', NULL, '', 1),"
        " (6, 'vip', '2024-05-02 12:00:00', NULL, '', 0),"
        " (7, 'VIP', NULL, '2024-06-09 00:00:00', '', 0),"
        " (8, '', '2024-05-02 13:00:00', NULL, '', 0),"
        " (9, '', '2024-05-02 14:00:00', NULL, '', 0);"
        "UPDATE SchemaVersion SET Version = 5;"));
    // The cached schema has to match the file after the dropped index, or the upgrade would read
    // stale table information.
    hotel.Connection().ReloadSchema();
    UpgradeDatabaseSchema(hotel.Connection());
    EXPECT_EQ(ReadSchemaVersion(hotel.Connection()), CurrentSchemaVersion);

    // The note carries the day of the upgrade, so the expected text is built from today's date
    // with the same DateToText conversion.
    const QString note = QStringLiteral("Code %1 until ") + DateToText(TDateTime::Today()) +
                         QStringLiteral(": another reservation had the same code.");
    // Traced through: ID 1 keeps 240501001. ID 2 shares it and was booked 2024-05-01; with 001 and
    // 002 taken, it gets 240501003, and the note follows its "Sea view" after a newline. ID 4 was
    // booked 2024-05-03 and gets 240503001, with the note alone because its description was NULL.
    // 'vip' and 'VIP' clash, so ID 7 is renumbered. The deleted ID 5 and the empty codes of IDs 8
    // and 9 are left as they were.
    const struct {
        int ID;
        QString Code;
        QString Description;
    } expected[] = {
        {1, QStringLiteral("240501001"), QString()},
        {2, QStringLiteral("240501003"), QStringLiteral("Sea view\n") + note.arg(QLatin1String("240501001"))},
        {3, QStringLiteral("240501002"), QString()},
        {4, QStringLiteral("240503001"), note.arg(QLatin1String("240501001"))},
        {5, QStringLiteral("240501001"), QString()},
        {6, QStringLiteral("vip"), QString()},
        {7, QStringLiteral("240609001"), note.arg(QLatin1String("VIP"))}, // no booking time: its arrival day
        {8, QString(), QString()},
        {9, QString(), QString()},
    };
    TSqlDataset q(hotel.Connection());
    for (const auto& row : expected) {
        SCOPED_TRACE(row.ID);
        q.Open(QStringLiteral("Select Code, Description From Reservation Where ID = ?"), {row.ID});
        // TextOf reads the column as text. An empty stored description therefore compares equal to
        // the QString() expected here.
        EXPECT_EQ(q.TextOf("Code"), row.Code);
        EXPECT_EQ(q.TextOf("Description"), row.Description);
    }
    // From now on the file itself refuses a second live row with a code.
    EXPECT_THROW(hotel.Connection().ExecuteNative(
                     QStringLiteral("INSERT INTO Reservation (Code) VALUES ('240501003')")),
                 TSqlError);
    // Running it again changes nothing.
    UpgradeDatabaseSchema(hotel.Connection());
    // The second run must not treat ID 2's new code as a fresh clash, so the code stays 240501003.
    q.Open(QStringLiteral("Select Code From Reservation Where ID = 2"));
    EXPECT_EQ(q.TextOf("Code"), QStringLiteral("240501003"));
}

// A file whose version is above CurrentSchemaVersion must make the upgrade throw instead of
// running statements against a schema it does not know.
TEST(DatabaseSchema, NewerDatabasesAreRefusedNotMisread) {
    TTempHotel hotel;
    hotel.Connection().ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 99"));
    EXPECT_THROW(UpgradeDatabaseSchema(hotel.Connection()), THotelError);
}

// A file made by CreateNewDatabase passes. Three files fail: a real SQLite file with foreign
// tables, whose reason mentions "missing", a text file, and a path that does not exist.
TEST(DatabaseSchema, CheckProgramDatabaseTellsOurDatabasesFromOtherFiles) {
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.db"));
    CreateNewDatabase(ours);
    QString reason;
    EXPECT_TRUE(CheckProgramDatabase(ours, &reason)) << reason.toStdString();

    const QString other = dir.filePath(QStringLiteral("other.db"));
    {
        // The inner block closes this connection before the file is checked.
        TSqlConnection db;
        db.Open(other, TSqlConnection::TOpenMode::CreateIfMissing);
        db.ExecuteNative(QStringLiteral("CREATE TABLE Things (ID INTEGER PRIMARY KEY)"));
    }
    EXPECT_FALSE(CheckProgramDatabase(other, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("missing")));

    const QString text = dir.filePath(QStringLiteral("text.bak"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file of page size that does not start with the SQLite header.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(CheckProgramDatabase(text, &reason));
    EXPECT_FALSE(CheckProgramDatabase(dir.filePath(QStringLiteral("absent.db")), &reason));
}

// Creating again at an existing path must throw, and the first file must still pass the check
// afterwards.
TEST(DatabaseSchema, CreateNewDatabaseNeverOverwrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CDB.mdb"));
    CreateNewDatabase(path);
    EXPECT_THROW(CreateNewDatabase(path), THotelError);
    EXPECT_TRUE(CheckProgramDatabase(path));
}

// Our files carry the program's mark; files made before it get it at their
// upgrade, as long as they hold our tables.
TEST(DatabaseSchema, DatabasesAreMarkedAsThisProgramsFiles) {
    auto mark = [](TSqlConnection& connection) {
        TSqlStatement statement = connection.Prepare(QStringLiteral("PRAGMA application_id"));
        return statement.Step() ? int(statement.ColumnInteger(0)) : -1;
    };
    TTempHotel hotel;
    EXPECT_EQ(mark(hotel.Connection()), HotelApplicationId);
    // A mark of 0 stands for a file written before marking. CheckProgramFile must still accept it
    // because its tables match, and the upgrade then writes HotelApplicationId.
    hotel.Connection().ExecuteNative(QStringLiteral("PRAGMA application_id = 0;"));
    EXPECT_NO_THROW(CheckProgramFile(hotel.Connection()));
    UpgradeDatabaseSchema(hotel.Connection());
    EXPECT_EQ(mark(hotel.Connection()), HotelApplicationId);
}

// Another program's database, in write-ahead-log mode, named where ours is
// expected: the program refuses it before changing anything in it (turning
// its journal mode would rewrite its header).
TEST(DatabaseSchema, AnotherProgramsFileIsRefusedBeforeItIsChanged) {
    // Both files are in WAL mode. The second carries a foreign application_id but has a table
    // named SysUser, so a familiar table name must not outweigh another program's mark.
    const struct {
        const char* Case;
        const char* Setup;
    } cases[] = {
        {"unmarked, other tables", "PRAGMA journal_mode=WAL; CREATE TABLE Things (ID INTEGER PRIMARY KEY);"},
        {"another application's mark", "PRAGMA journal_mode=WAL; PRAGMA application_id = 1234; CREATE TABLE "
                                       "SysUser (ID INTEGER PRIMARY KEY);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CDB.mdb"));
        {
            // The foreign program's connection is scoped so that it is closed before the header is
            // read and the module opens the file.
            TSqlConnection other;
            other.Open(path, TSqlConnection::TOpenMode::CreateIfMissing);
            other.ExecuteNative(QString::fromLatin1(c.Setup));
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The first 100 bytes are the SQLite database header. They are kept so that any later
        // write to them shows up.
        const QByteArray header = file.read(100);
        file.close();
        // In the SQLite file format, byte 18 is the write version, and 2 means write-ahead-log
        // mode.
        ASSERT_EQ(header[18], 2) << "not in write-ahead-log mode";

        // Pointing the data folder at the temporary directory makes the module look for CDB.mdb
        // there. The override is cleared afterwards so that later tests use the default.
        SetDataFolderOverride(dir.path());
        TMainDataModule module;
        EXPECT_FALSE(module.ConnectDatabase());
        EXPECT_TRUE(module.LastError().contains(QStringLiteral("not a database of this program")))
            << module.LastError().toStdString();
        SetDataFolderOverride(QString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A byte-for-byte equal header shows the module refused the file without touching its
        // journal mode or anything else.
        EXPECT_EQ(file.read(100), header);
    }
}

// A hotel grows from the empty file its first start made, whose planner
// statistics describe empty tables. Closing a connection that may write
// brings them up to date for the tables its statements used.
TEST(DatabaseSchema, AGrownFilesStatisticsAreBroughtUpToDateWhenItIsClosed) {
    TTempHotel hotel;
    const QString database = hotel.Folder() + QStringLiteral("CDB.mdb");
    // A separate read-only connection reads sqlite_stat1. The leading number of a stat entry is
    // the row estimate, so it counts Guest entries measured with at least 1000 rows.
    auto statisticsOfGuest = [&database] {
        TSqlConnection reading;
        reading.Open(database, TSqlConnection::TOpenMode::ReadOnly);
        TSqlStatement rows = reading.Prepare(QStringLiteral(
            "SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Guest' AND CAST(stat AS INTEGER) >= 1000"));
        return rows.Step() ? int(rows.ColumnInteger(0)) : 0;
    };
    // The recursive common table expression inserts 3000 live guests with distinct names and
    // e-mails.
    hotel.Connection().ExecuteNative(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
        "INSERT INTO Guest (Name, EMail, IsDelete) SELECT 'Guest ' || x, 'g' || x || '@x.org', 0 "
        "FROM n;"));
    TGuest found;
    // Looking up a guest by e-mail makes the connection's statements use Guest before it is
    // closed.
    hotel.Store().FindGuestWithContact(0, QStringLiteral("g17@x.org"), {}, found);
    EXPECT_EQ(found.Name, QStringLiteral("Guest 17"));
    // Disconnecting closes the writing connection, which is where the Guest statistics have to be
    // refreshed.
    hotel.Module().DisconnectDatabase();
    EXPECT_GT(statisticsOfGuest(), 0) << "the guest table's indexes measured with thousands of rows";
}

} // namespace
