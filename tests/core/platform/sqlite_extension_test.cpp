// The database opened with the standard tools: a plain SQLite connection
// cannot read the program's tables without the collation; with the loadable
// extension it compares, orders and matches texts and dates as the program
// does, and checks a demo hotel as sound (also in the stock sqlite3 shell).

#include "core/platform/sql_connection.h"
#include "demo/demo_hotel.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Set by the build; the same path goes to sqlite3_load_extension and to the shell's .load command.
const char* const ExtensionPath = HOTEL_SQLITE_EXTENSION_PATH;

// A connection of the engine alone, as another tool would open the file.
class TPlainConnection {
public:
    explicit TPlainConnection(const QString& fileName) {
        // Opened read-write without SQLITE_OPEN_CREATE, so a missing file is not created as an
        // empty database.
        sqlite3_open_v2(fileName.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~TPlainConnection() { sqlite3_close(Db); }

    // Empty when loaded, else the engine's reason.
    QString LoadExtension() {
        // Extension loading is off by default on a connection and must be switched on before
        // sqlite3_load_extension.
        sqlite3_enable_load_extension(Db, 1);
        char* error = nullptr;
        const int result = sqlite3_load_extension(Db, ExtensionPath, nullptr, &error);
        const QString reason = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        // A failure without a message from the engine still returns a non-empty text, so an empty
        // result always means the extension loaded.
        return result == SQLITE_OK ? QString() : (reason.isEmpty() ? QStringLiteral("not loaded") : reason);
    }

    // The first column of every row; the error text as the only entry on failure.
    QStringList Column(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        QStringList values;
        if (sqlite3_prepare_v2(Db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(Db))};
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // An error met while stepping replaces any rows already read.
        if (result != SQLITE_DONE)
            values = {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(Db))};
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* Db = nullptr;
};

// Runs the same statement through the program's own connection to give the values the plain
// connection must match.
QStringList ProgramColumn(const TSqlConnection& connection, const QString& sql) {
    TSqlStatement statement = connection.Prepare(sql);
    QStringList values;
    while (statement.Step())
        values << statement.ColumnText(0);
    return values;
}

class SqliteExtensionTest : public ::testing::Test {
protected:
    // Runs once for the whole suite: every test reads the same demo hotel, generated in a
    // temporary directory that TearDownTestSuite removes.
    static void SetUpTestSuite() {
        Root = new QTemporaryDir;
        TDemoHotelSize size;
        size.Rooms = 6;
        size.Guests = 40;
        // A small hotel of 6 rooms and 40 guests, generated for a fixed date argument.
        GenerateDemoHotel(Root->filePath(QStringLiteral("hotel")), size, QDate(2024, 5, 15));
    }
    static void TearDownTestSuite() { delete Root; }
    static QString Database() { return Root->filePath(QStringLiteral("hotel/CDB.mdb")); }

    static QTemporaryDir* Root;
};
QTemporaryDir* SqliteExtensionTest::Root = nullptr;

TEST_F(SqliteExtensionTest, WithoutItTheTablesCannotBeRead) {
    TPlainConnection plain(Database());
    // Ordering by Name needs the column's UNOCASE collation, which a plain connection lacks, so
    // the only entry should be the error naming it.
    const QStringList rows = plain.Column(QStringLiteral("SELECT Name FROM Guest ORDER BY Name"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("UNOCASE"))) << rows[0].toStdString();
}

TEST_F(SqliteExtensionTest, TextsAndDatesCompareAsInTheProgram) {
    {
        // The writing connection lives only in this block and is gone before the read-only and
        // plain connections open.
        TSqlConnection program;
        program.Open(Database());
        program.ExecuteNative(QStringLiteral(
            "INSERT INTO Guest (Name, Code) VALUES ('Café', 'x1'), ('CAFÉ', 'x2'), ('cafe', 'x3'), "
            "('O''Brien', 'x4'), ('o''brien', 'x5'), ('Obrien', 'x6'), ('Émile', 'x7'), ('zoë', 'x8'), "
            "('Zoe', 'x9'), ('straße', 'y1'), ('STRASSE', 'y2');"));
    }
    TSqlConnection program;
    program.Open(Database(), TSqlConnection::TOpenMode::ReadOnly);
    TPlainConnection plain(Database());
    // Stops the test if the extension cannot be loaded, since otherwise every comparison below
    // would fail for that one reason.
    ASSERT_EQ(plain.LoadExtension(), QString());

    // The statements cover case-insensitive and accent-sensitive equality, ordering across the
    // inserted variants, Like with '_' and accents, a range comparison, the date functions and
    // DateDiff over real reservations.
    const QStringList statements = {
        QStringLiteral("SELECT 'Café' = 'CAFÉ' COLLATE UNOCASE"),
        QStringLiteral("SELECT 'Café' = 'cafe' COLLATE UNOCASE"),
        QStringLiteral("SELECT Name FROM Guest WHERE Code LIKE 'x%' OR Code LIKE 'y%' ORDER BY Name, Code"),
        QStringLiteral("SELECT Name FROM Guest WHERE Name = 'o''BRIEN' ORDER BY Code"),
        QStringLiteral("SELECT Name FROM Guest WHERE Name LIKE 'é%' ORDER BY Code"),
        QStringLiteral("SELECT Name FROM Guest WHERE Name LIKE '_afé' ORDER BY Code"),
        QStringLiteral("SELECT count(*) FROM Guest WHERE Name > 'm'"),
        QStringLiteral(
            "SELECT DateDiff('d', '2024-02-27', '2024-03-01') || '/' || Year('2024-02-29') || '/' || "
            "Month('2024-02-29 10:00:00') || '/' || Weekday('2024-05-15')"),
        QStringLiteral("SELECT Code || ' ' || DateDiff('d', CheckInDate, CheckOutDate) FROM Reservation "
                       "ORDER BY ID LIMIT 20"),
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        const QStringList expected = ProgramColumn(program, sql);
        // An empty expected list would let an empty plain result pass, so each statement must also
        // return something through the program.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(plain.Column(sql), expected);
    }
    // Besides agreeing with the program, one answer is pinned to a known value, so both sides
    // cannot pass by being wrong in the same way.
    EXPECT_EQ(plain.Column(QStringLiteral("SELECT 'Café' = 'CAFÉ' COLLATE UNOCASE")),
              QStringList{QStringLiteral("1")});
}

TEST_F(SqliteExtensionTest, ADemoHotelChecksAsSound) {
    TPlainConnection plain(Database());
    ASSERT_EQ(plain.LoadExtension(), QString());
    EXPECT_EQ(plain.Column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

// What the README tells an administrator to do, with the stock shell.
TEST_F(SqliteExtensionTest, TheStockShellLoadsItAndChecksTheFile) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // Skipped rather than failed where no sqlite3 shell is on the path.
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlite3 shell on this machine";
    QProcess process;
    // The shell runs each argument after the database name as a command, in order: load the
    // extension, check the file, then count one Like match.
    process.start(shell, {QStringLiteral("-batch"), Database(),
                          QStringLiteral(".load ") + QLatin1String(ExtensionPath),
                          QStringLiteral("PRAGMA integrity_check;"),
                          QStringLiteral("SELECT count(*) > 0 FROM Guest WHERE Name LIKE 'a%';")});
    // Waits up to 60 seconds, so a hang fails here instead of blocking the run.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The expected output is the integrity check's "ok" followed by the 1 from the count, with
    // empty lines dropped.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("ok"), QStringLiteral("1")}));
}

} // namespace
