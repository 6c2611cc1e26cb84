// The connection as several desks need it: values travel bound to
// placeholders and come back exactly as given, a statement is prepared once
// and reused, a statement given up half-read lets other programs write, and
// a write transaction waits for another program's write instead of failing.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Each test gets its own database file in a fresh temporary directory, so no rows, kept statements
// or locks carry over from one test to the next.
class SqlConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // The file does not exist yet, so it must be opened with CreateIfMissing; a plain Open
        // refuses a missing file.
        Db.Open(FileName(), TSqlConnection::TOpenMode::CreateIfMissing);
        Db.ExecuteNative(QStringLiteral(
            "CREATE TABLE Guest (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE UNOCASE, "
            "  CreateDate DATETIME, Rate REAL, IsDelete INTEGER NOT NULL DEFAULT 0);"));
        // The table was made with a native statement, so the connection reads the schema again to
        // learn its columns, including which of them hold dates.
        Db.ReloadSchema();
    }

    // Two connections in one test reach the same file through this path, as the tests with another
    // program's write need.
    QString FileName() const { return Dir.filePath(QStringLiteral("test.db")); }

    // ID = ? bound to 0 matches no row, because AUTOINCREMENT ids start above 0. Append therefore
    // starts from an empty result of the whole table, and after Post the ID field holds the id the
    // engine gave the new row.
    int AddGuest(const QString& name) {
        TSqlDataset q(Db);
        q.Open(QStringLiteral("Select * From Guest Where ID = ?"), {0});
        q.Append();
        q.SetText("Name", name);
        q.Post();
        return q.IntegerOf("ID");
    }

    // Open materialises the whole result, so RecordCount is exact here; a result read forward only
    // would throw on RecordCount.
    int Count(const QString& jet, const TSqlParams& params) {
        TSqlDataset q(Db);
        q.Open(jet, params);
        return q.RecordCount();
    }

    QTemporaryDir Dir;
    TSqlConnection Db;
};

// Texts that would break or change a statement if they were pasted into it.
const QString HostileTexts[] = {
    QStringLiteral("O'Brien"),
    QStringLiteral("\"quoted\""),
    QStringLiteral("back\\slash"),
    QStringLiteral("100% sure"),
    QStringLiteral("a_b"),
    QStringLiteral("[x]"),
    QStringLiteral("x' Or '1'='1"),
    QStringLiteral("-- not a comment"),
    QStringLiteral("a; Drop Table Guest"),
    QStringLiteral("#2024-01-01#"),
    QStringLiteral("? and ?"),
    QString::fromUtf8("שלום עולם"),
    QString::fromUtf8("مرحبا"),
    QString(10000, QLatin1Char('w')),
};

// Each text goes in as a bound value, and exactly one row must match it. If a text such as "x' Or
// '1'='1" were pasted into the statement instead, it would match every row added so far.
TEST_F(SqlConnectionTest, BoundTextsAreStoredAndFoundExactly) {
    for (const QString& text : HostileTexts) {
        const int id = AddGuest(text);
        TSqlDataset q(Db);
        q.Open(QStringLiteral("Select ID, Name From Guest Where Name = ? "), {text});
        ASSERT_EQ(q.RecordCount(), 1) << text.left(40).toStdString();
        EXPECT_EQ(q.IntegerOf("ID"), id);
        EXPECT_EQ(q.TextOf("Name"), text);
        // As a pattern the user's wildcards stand for themselves.
        EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name Like ? "), {TSqlParam::Contains(text)}),
                  1)
            << text.left(40).toStdString();
    }
    // The total equals the number of texts, so no text, not even "a; Drop Table Guest", added rows
    // or removed the table.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest "), {}), int(std::size(HostileTexts)));
}

TEST_F(SqlConnectionTest, ANulInABoundTextIsLeftOutAsWhenSaved) {
    const QString withNul = QStringLiteral("Ann") + QChar(0) + QStringLiteral("a");
    AddGuest(withNul);
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {withNul}), 1);
    // Searching for the plain "Anna" also finds the row, so what was stored is the text without
    // its NUL, and the bound value with the NUL is reduced the same way.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {QStringLiteral("Anna")}), 1);
}

TEST_F(SqlConnectionTest, DatesNumbersAndNullsAreBoundAsTheColumnsHoldThem) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest Where ID = 0"));
    q.Append();
    q.SetText("Name", QStringLiteral("Dated"));
    // The date is set at midnight, so the searches below by day, by day range and by an earlier
    // day each test a different edge of the same stored value.
    q.SetDateTime("CreateDate", TDateTime::FromDate(QDate(2025, 12, 31)));
    q.SetFloat("Rate", 12.5);
    q.Post();
    const QDate day(2025, 12, 31);
    // TSqlParam::Date binds the day in the form the date column holds it, so equality with the
    // stored midnight matches.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where CreateDate = ? "), {TSqlParam::Date(day)}), 1);
    // EndOfDay gives the upper bound of the same day, so Between covers every time on that date.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where CreateDate Between ? And ? "),
                    {TSqlParam::Date(day), TSqlParam::EndOfDay(day)}),
              1);
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where CreateDate < ? "),
                    {TSqlParam::Date(day.addDays(-1))}),
              0);
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Rate = ? "), {12.5}), 1);
    // An integer 12 bound against the real column compares as a number: 12.5 > 12 holds for the
    // one row.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Rate > ? "), {12}), 1);
    // A NULL compares with nothing, as in any statement.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Rate = ? "), {TSqlParam::Null()}), 0);
}

TEST_F(SqlConnectionTest, AWrongNumberOfValuesIsRefusedWithTheStatement) {
    const QString jet = QStringLiteral("Select ID From Guest Where ID = ? And Name = ? ");
    // Two placeholders are checked against zero, one and three values; each count must throw
    // before the statement runs.
    for (const TSqlParams& params : {TSqlParams{}, TSqlParams{1}, TSqlParams{1, QStringLiteral("a"), 3}}) {
        try {
            Count(jet, params);
            FAIL() << "ran with " << params.size() << " value(s)";
        } catch (const TSqlError& error) {
            // The error carries the statement text exactly as the caller gave it.
            EXPECT_EQ(error.Statement, jet);
            EXPECT_TRUE(error.EngineMessage.contains(QStringLiteral("placeholder"))) << error.Text().toStdString();
        }
    }
}

TEST_F(SqlConnectionTest, AStatementIsPreparedOnceAndKeptForItsNextRun) {
    AddGuest(QStringLiteral("Ann"));
    const QString jet = QStringLiteral("Select ID From Guest Where Name = ? ");
    Count(jet, {QStringLiteral("Ann")});
    // The first run prepares the statement and keeps it; this count is the baseline the reruns
    // must not raise.
    const size_t kept = Db.KeptStatementCount();
    EXPECT_GE(kept, 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Count(jet, {QStringLiteral("Ann")}), 1);
    // Five more runs of the same text leave the count unchanged, so each run reused the kept
    // statement rather than preparing a new one.
    EXPECT_EQ(Db.KeptStatementCount(), kept);
    // Two runs of one text at once each have a statement of their own.
    TSqlDataset first(Db), second(Db);
    // The first dataset is still open on Ann's row, so the second run of the same text cannot take
    // its statement.
    first.OpenForwardOnly(jet, {QStringLiteral("Ann")});
    second.OpenForwardOnly(jet, {QStringLiteral("Bob")});
    EXPECT_FALSE(first.Eof());
    EXPECT_TRUE(second.Eof());
    first.Close();
    // The two runs held open together leave one kept statement more than before.
    EXPECT_EQ(Db.KeptStatementCount(), kept + 1);
}

TEST_F(SqlConnectionTest, AKeptStatementForgetsTheValuesOfItsLastRun) {
    AddGuest(QStringLiteral("Ann"));
    const QString jet = QStringLiteral("Select ID From Guest Where Name = ? Or ? Is Null ");
    // The second placeholder is bound to a text, so "? Is Null" is false and only the name decides
    // the match.
    EXPECT_EQ(Count(jet, {QStringLiteral("Ann"), QStringLiteral("x")}), 1);
    EXPECT_EQ(Count(jet, {QStringLiteral("Bob"), QStringLiteral("x")}), 0);
    // The same kept statement, rerun with Null for the second placeholder, must use the new value:
    // "? Is Null" is now true and the row matches although the name does not.
    EXPECT_EQ(Count(jet, {QStringLiteral("Bob"), TSqlParam::Null()}), 1);
}

TEST_F(SqlConnectionTest, NewDateColumnsAreTranslatedAfreshAfterTheSchemaIsReadAgain) {
    AddGuest(QStringLiteral("Ann"));
    const QString jet = QStringLiteral("Select Count(ID) As N From Guest Where Name = ? ");
    EXPECT_EQ(Count(jet, {QStringLiteral("Ann")}), 1);
    EXPECT_GE(Db.KeptStatementCount(), 1u);
    Db.ExecuteNative(QStringLiteral("ALTER TABLE Guest ADD COLUMN LeaveDate DATETIME;"));
    Db.ReloadSchema();
    // Reading the schema again drops every kept statement, because a translation made before may
    // not know which columns now hold dates.
    EXPECT_EQ(Db.KeptStatementCount(), 0u);
    // The new column is a date column now: a difference of two of them counts days.
    EXPECT_NO_THROW(Count(QStringLiteral("Select LeaveDate - CreateDate As Nights From Guest "), {}));
}

TEST_F(SqlConnectionTest, AStatementGivenUpHalfReadLetsAnotherProgramWrite) {
    AddGuest(QStringLiteral("Ann"));
    AddGuest(QStringLiteral("Bob"));
    {
        TSqlDataset reader(Db);
        // Both guests have IsDelete 0, so the reader stops on its first row with one row still
        // unread.
        reader.OpenForwardOnly(QStringLiteral("Select ID From Guest Where IsDelete = ? "), {0});
        ASSERT_FALSE(reader.Eof());
        // Closed before the end: the kept statement must not keep reading.
    }
    TSqlConnection other;
    other.Open(FileName());
    TTransaction write(other);
    // ExecuteJet returns the number of rows changed: both guests.
    EXPECT_EQ(other.ExecuteJet(QStringLiteral("Update Guest Set Rate = ? "), {2.0}), 2);
    EXPECT_NO_THROW(write.Commit());
}

TEST_F(SqlConnectionTest, AWriteWaitsForAnotherProgramsWriteToEnd) {
    AddGuest(QStringLiteral("Ann"));
    // The flag is set only after the other desk's update, so the main thread begins its
    // transaction while that write is still open.
    std::atomic<bool> holding{false};
    std::thread otherDesk([this, &holding] {
        TSqlConnection other;
        other.Open(FileName());
        TTransaction transaction(other);
        other.ExecuteJet(QStringLiteral("Update Guest Set Name = ? "), {QStringLiteral("First")});
        holding = true;
        // The other desk holds its write for 600 ms. The transaction below must wait out this time
        // instead of failing because the file is busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        transaction.Commit();
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The write lock is taken when the transaction begins, waiting for the
    // other desk's commit; what it reads then is what that desk wrote.
    TTransaction transaction(Db);
    // The name reads "First", so this transaction began only after the other desk committed.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {QStringLiteral("First")}), 1);
    Db.ExecuteJet(QStringLiteral("Update Guest Set Name = ? "), {QStringLiteral("Second")});
    transaction.Commit();
    // The other thread is joined before the final check, so its connection is closed by then.
    otherDesk.join();
    // The last write wins: the name is the main connection's "Second".
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {QStringLiteral("Second")}), 1);
}

TEST_F(SqlConnectionTest, AnInnerTransactionRollsBackAloneAndTheOuterKeepsItsWrites) {
    TTransaction outer(Db);
    AddGuest(QStringLiteral("Kept"));
    {
        // The inner guard leaves its scope without Commit, so only the inner write is undone.
        TTransaction inner(Db);
        AddGuest(QStringLiteral("Dropped"));
    }
    outer.Commit();
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {QStringLiteral("Kept")}), 1);
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where Name = ? "), {QStringLiteral("Dropped")}), 0);
}

TEST(SqlConnectionEngine, TheEmbeddedEngineCanDoWhatAFileCanDo) {
    QTemporaryDir dir;
    TSqlConnection db;
    // With no file open, the connection reports no capability at all.
    EXPECT_FALSE(db.Has(TEngineCapability::OnlineCopy)); // nothing open
    db.Open(dir.filePath(QStringLiteral("a.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    for (TEngineCapability capability :
         {TEngineCapability::OnlineCopy, TEngineCapability::IntegrityCheck, TEngineCapability::ReadOnlyOpen,
          TEngineCapability::FilePermissions, TEngineCapability::NetworkFolderRisk})
        EXPECT_TRUE(db.Has(capability));
    EXPECT_EQ(db.Dialect(), TSqlDialect::SQLite);
}

TEST(SqlConnectionEngine, EngineErrorsCarryTheEnginesCode) {
    QTemporaryDir dir;
    TSqlConnection db;
    db.Open(dir.filePath(QStringLiteral("a.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    db.ExecuteNative(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Code TEXT UNIQUE);"
                                    "INSERT INTO T (Code) VALUES ('A');"));
    db.ReloadSchema();
    try {
        db.ExecuteJet(QStringLiteral("Insert Into T (Code) Values (?)"), {QStringLiteral("A")});
        FAIL() << "a duplicate was stored";
    } catch (const TSqlError& error) {
        // Masking with 0xff keeps the engine's primary result code, so an extended code for the
        // unique constraint still compares equal to the constraint code.
        EXPECT_EQ(error.EngineCode & 0xff, 19); // a constraint failed
        EXPECT_TRUE(error.Statement.contains(QStringLiteral("Insert Into T")));
    }
}

} // namespace
