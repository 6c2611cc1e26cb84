// The query layer as the store uses it: materialised results with an exact
// count, typed field reads, in-place Edit/Append/Post, two cursors on one
// connection, and the translations whose absence would go unnoticed
// (date differences, letter case, midnight dates read as text).

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three tables are used. Note is keyed by GuestID rather than by an AUTOINCREMENT ID, so it tests
// editing a table keyed by another column.
class SqlDatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Db.Open(Dir.filePath(QStringLiteral("test.db")), TSqlConnection::TOpenMode::CreateIfMissing);
        Db.ExecuteNative(QStringLiteral(
            "CREATE TABLE Guest (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE UNOCASE, "
            "  Code TEXT COLLATE UNOCASE, Status INTEGER DEFAULT 0, Rate REAL DEFAULT 0, CreateDate "
            "DATETIME, "
            "  IsDelete INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE Stay (ID INTEGER PRIMARY KEY AUTOINCREMENT, GuestID INTEGER, "
            "  CheckInDate DATETIME, CheckOutDate DATETIME, BuildTime DATETIME, Total REAL);"
            "CREATE TABLE Note (GuestID INTEGER PRIMARY KEY, Description TEXT);"));
        // The tables were made natively, so the schema is read again; the date columns of Stay are
        // known only after this.
        Db.ReloadSchema();
    }

    // With no code given, an empty QString is written through SetString.
    void AddGuest(const QString& name, const QString& code = QString()) {
        TSqlDataset q(Db);
        // ID = 0 matches no row, so Append starts from an empty result of the whole table, which
        // can be edited.
        q.Open(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = 0 "));
        q.Append();
        q.FieldByName(QStringLiteral("Name")).SetString(name);
        q.FieldByName(QStringLiteral("Code")).SetString(code);
        q.Post();
    }

    // Dates are given as text and parsed by SetString into the date columns; a date that does not
    // exist throws, as a test below shows. GuestID is always 1.
    void AddStay(const QString& in, const QString& out, const QString& built, double total) {
        TSqlDataset q(Db);
        q.Open(QStringLiteral("Select * From Stay Where ID = 0"));
        q.Append();
        q.FieldByName(QStringLiteral("GuestID")).SetInteger(1);
        q.FieldByName(QStringLiteral("CheckInDate")).SetString(in);
        q.FieldByName(QStringLiteral("CheckOutDate")).SetString(out);
        q.FieldByName(QStringLiteral("BuildTime")).SetString(built);
        q.FieldByName(QStringLiteral("Total")).SetFloat(total);
        q.Post();
    }

    // Open materialises the result, so the count is exact.
    int Count(const QString& jet) {
        TSqlDataset q(Db);
        q.Open(jet);
        return q.RecordCount();
    }

    QTemporaryDir Dir;
    TSqlConnection Db;
};

TEST_F(SqlDatasetTest, AppendReadsTheNewIdAndEditUpdatesTheSameRow) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = 0 "));
    EXPECT_EQ(q.RecordCount(), 0);
    q.Append();
    q.FieldByName(QStringLiteral("Name")).SetString(QStringLiteral("O'Brien"));
    q.Post();
    // After Post the dataset holds the stored row, so ID reads the new id.
    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    EXPECT_GT(id, 0);
    // Unassigned columns took their defaults and are read back after Post.
    EXPECT_EQ(q.FieldByName(QStringLiteral("IsDelete")).AsInteger(), 0);
    // The default 0 was read back from the row; it is not a null that merely reads as zero.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("IsDelete")).IsNull());

    // The id is put into the text with arg, so this reopens on exactly the new row.
    q.Open(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = %1 ").arg(id));
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    q.FieldByName(QStringLiteral("Name")).SetString(QStringLiteral("Mary O'Brien"));
    q.Post();
    // The id is unchanged after Post: Edit updated the row and did not insert a new one.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), id);

    q.Open(QStringLiteral("Select * From Guest"));
    // One row in the whole table confirms the update replaced the name instead of adding a guest.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Mary O'Brien"));
}

// Jet statements as a stored group filter may write them: & joins texts and
// takes Null as empty; Top limits the derived table that carries it.
TEST_F(SqlDatasetTest, ConcatenationAndTopInADerivedTableGiveJetsAnswers) {
    AddGuest(QStringLiteral("Ann"), QStringLiteral("A1"));
    AddGuest(QStringLiteral("Bob"));
    AddGuest(QStringLiteral("Carl"), QStringLiteral("C3"));
    TSqlDataset q(Db);
    // Bob has no code, so "Name & Null" gives "Bob" and only Bob's row passes. In the Sum column,
    // 1 + 2 is worked out first to 3, and & then makes it "3x".
    q.Open(QStringLiteral("Select Name & '-' & Code As Label, 1 + 2 & 'x' As Sum From Guest Where "
                          "Name & Null = 'Bob'"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.TextOf("Label"), QStringLiteral("Bob-"));
    EXPECT_EQ(q.TextOf("Sum"), QStringLiteral("3x"));
    // Top 2 inside the derived table cuts the three guests to two before the outer query counts
    // them.
    EXPECT_EQ(Count(QStringLiteral("Select * From (Select Top 2 ID From Guest Order By ID) As G")), 2);
}

TEST_F(SqlDatasetTest, AnAppendedRowReadsEmptyBeforeAssignment) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = 0 "));
    q.Append();
    // Before any assignment, an appended row reads 0 for an integer and empty text for a text
    // column.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Status")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QString());
    q.FieldByName(QStringLiteral("Status")).SetInteger(3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Status")).AsInteger(), 3);
}

TEST_F(SqlDatasetTest, SecondQueryAppendsWhileTheFirstHoldsItsRow) {
    AddGuest(QStringLiteral("Anna"));
    AddGuest(QStringLiteral("Bert"));
    TSqlDataset main(Db), control(Db);
    // The main cursor is materialised; First then Next leaves it on its second row, Bert.
    main.Open(QStringLiteral("Select * From Guest Where IsDelete = 0 "));
    main.First();
    main.Next();
    ASSERT_EQ(main.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bert"));
    // GuestID = -1 matches no row, giving an empty editable result for the second cursor's Append.
    control.Open(QStringLiteral("Select * From Note Where GuestID = -1 "));
    control.Append();
    control.FieldByName(QStringLiteral("GuestID")).SetInteger(2);
    control.FieldByName(QStringLiteral("Description")).SetString(QStringLiteral("quiet room"));
    control.Post();
    // The first cursor keeps its position and its rows.
    EXPECT_EQ(main.RecNo(), 1);
    EXPECT_EQ(main.RecordCount(), 2);
    EXPECT_EQ(main.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bert"));
    EXPECT_EQ(Count(QStringLiteral("Select * From Note Where GuestID = 2 ")), 1);
}

TEST_F(SqlDatasetTest, EditOfATableKeyedByAnotherColumn) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Note Where GuestID = 7 "));
    q.Append();
    q.FieldByName(QStringLiteral("GuestID")).SetInteger(7);
    q.FieldByName(QStringLiteral("Description")).SetString(QStringLiteral("first"));
    q.Post();
    // The row is opened again before Edit, so Edit starts from the stored row found by its GuestID
    // key.
    q.Open(QStringLiteral("Select * From Note Where GuestID = 7 "));
    q.Edit();
    q.FieldByName(QStringLiteral("Description")).SetString(QStringLiteral("second"));
    q.Post();
    q.Open(QStringLiteral("Select * From Note"));
    // One row in the table proves that Edit found the row by GuestID and updated it.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Description")).AsString(), QStringLiteral("second"));
}

TEST_F(SqlDatasetTest, EmptyResultsAndNullsReadAsZeroAndEmptyText) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest Where ID = -1 "));
    // The result is empty, yet reading a field gives 0, 0.0 or empty text instead of throwing.
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Status")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Rate")).AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QString());
    // Both tables are empty, so the aggregate returns one row of nulls, which read as 0 and empty
    // text.
    q.Open(QStringLiteral("Select Sum(Total) As SumAmount, Max(Name) As MaxCode From Stay, Guest"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SumAmount")).AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("MaxCode")).AsString(), QString());
}

TEST_F(SqlDatasetTest, FieldsAreFoundWhateverTheirLetterCase) {
    AddGuest(QStringLiteral("Anna"));
    TSqlDataset q(Db);
    // The statement names the column in lower case, and FieldByName finds it under "NAME".
    q.Open(QStringLiteral("Select name From Guest"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Anna"));
    // An unknown name throws TSqlError; it never reads as empty.
    EXPECT_THROW(q.FieldByName(QStringLiteral("Missing")), TSqlError);
}

TEST_F(SqlDatasetTest, DatesReadAsTextDropMidnight) {
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"), QStringLiteral("2012-03-01 14:07:09"),
            10);
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Stay"));
    // A date stored at midnight reads as the date alone, while a time of day is kept in full.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CheckInDate")).AsString(), QStringLiteral("2012-03-05"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("BuildTime")).AsString(), QStringLiteral("2012-03-01 14:07:09"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CheckInDate")).AsDateTime(),
              TDateTime::FromDate(QDate(2012, 3, 5)));
}

// Every field of every row as text, from the current row to the end.
QStringList RowsAsText(TSqlDataset& q) {
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << (q.Field(i).IsNull() ? QStringLiteral("<null>") : q.Field(i).AsString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(SqlDatasetTest, ReadingForwardOnlyGivesTheRowsOfAKeptResult) {
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"), QStringLiteral("2012-03-01 14:07:09"),
            10.5);
    AddStay(QStringLiteral("2012-03-07 12:00:00"), QStringLiteral("2012-03-09"),
            QStringLiteral("2012-03-02 00:00:00"), 0);
    AddStay(QStringLiteral("2012-04-01"), QStringLiteral("2012-04-02"), QString(), 7);
    // The four statements give no rows, one row, all rows in reverse order, and a grouped
    // aggregate.
    const QStringList statements = {
        QStringLiteral("Select * From Stay Where ID = -1"),
        QStringLiteral("Select * From Stay Where ID = 1"),
        QStringLiteral("Select * From Stay Order By ID Desc"),
        QStringLiteral("Select GuestID, Sum(Total) As Amount, Max(CheckOutDate) As LastDay From Stay "
                       "Group By GuestID"),
    };
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        // The same statement is read once materialised and once forward only, and the rows must
        // match field by field.
        TSqlDataset kept(Db), forward(Db);
        kept.Open(statement);
        forward.OpenForwardOnly(statement);
        const int count = kept.RecordCount();
        // IsEmpty and Eof are known before any row is read forward.
        EXPECT_EQ(forward.IsEmpty(), count == 0);
        EXPECT_EQ(forward.Eof(), count == 0);
        EXPECT_EQ(RowsAsText(forward), RowsAsText(kept));
        EXPECT_TRUE(forward.Eof());
        // At the end RecNo equals the row count: after three rows it reads 3.
        EXPECT_EQ(forward.RecNo(), count);
        EXPECT_EQ(forward.IsEmpty(), count == 0);
        forward.Next(); // past the end stays at the end
        EXPECT_EQ(forward.RecNo(), count);
    }
    // A date read forward only keeps what every reader gives.
    TSqlDataset q(Db);
    q.OpenForwardOnly(QStringLiteral("Select * From Stay Where ID = 2"));
    // The noon time is kept, while "2012-03-02 00:00:00" drops its midnight, just as a
    // materialised read does.
    EXPECT_EQ(q.TextOf("CheckInDate"), QStringLiteral("2012-03-07 12:00:00"));
    EXPECT_EQ(q.TextOf("BuildTime"), QStringLiteral("2012-03-02"));
    EXPECT_EQ(q.DateTimeOf("BuildTime"), TDateTime::FromDate(QDate(2012, 3, 2)));
    // FloatOf on a date column gives the TDateTime serial of that date.
    EXPECT_EQ(q.FloatOf("CheckOutDate"), TDateTime::FromDate(QDate(2012, 3, 9)).Serial());
}

TEST_F(SqlDatasetTest, ReadingForwardOnlyNeitherCountsNorGoesBackNorEdits) {
    AddGuest(QStringLiteral("Anna"));
    AddGuest(QStringLiteral("Ben"));
    TSqlDataset q(Db);
    q.OpenForwardOnly(QStringLiteral("Select * From Guest Order By ID"));
    // A forward-only result has no count and cannot be edited or appended to; each of these calls
    // throws.
    EXPECT_THROW(q.RecordCount(), TSqlError);
    EXPECT_THROW(q.Edit(), TSqlError);
    EXPECT_THROW(q.Append(), TSqlError);
    q.First(); // still on the first row: allowed
    q.Next();
    EXPECT_EQ(q.TextOf("Name"), QStringLiteral("Ben"));
    // After Next the first row is behind the cursor, so First throws.
    EXPECT_THROW(q.First(), TSqlError);
    // Opened the usual way again, everything is there.
    q.Open(QStringLiteral("Select * From Guest Order By ID"));
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(SqlDatasetTest, ReadingForwardOnlyEndsItsReadOfTheFileAtTheEndOrOnClose) {
    // The engine refuses to drop a table that a statement still reads.
    for (int i = 0; i < 3; ++i)
        AddGuest(QStringLiteral("Guest %1").arg(i));
    const auto dropAndRemake = [this] {
        Db.ExecuteNative(QStringLiteral("DROP TABLE Note; CREATE TABLE Note (GuestID INTEGER PRIMARY KEY, "
                                        "Description TEXT);"));
    };
    TSqlDataset q(Db);
    q.OpenForwardOnly(QStringLiteral("Select Guest.ID, Note.Description From Guest Left Join Note On "
                                     "Note.GuestID = Guest.ID"));
    EXPECT_THROW(dropAndRemake(), TSqlError); // the check works: the statement is reading
    // Reading to the end ends the statement's read of the file by itself.
    while (!q.Eof())
        q.Next();
    EXPECT_NO_THROW(dropAndRemake());

    // The second statement is closed after its first row, while rows of both parts of the union
    // are still unread.
    q.OpenForwardOnly(QStringLiteral("Select * From Note Left Join Guest On Note.GuestID = Guest.ID "
                                     "Union All Select 1, 'x', * From Guest"));
    ASSERT_FALSE(q.Eof());
    q.Close();
    EXPECT_NO_THROW(dropAndRemake());
}

TEST_F(SqlDatasetTest, ABadDateIsRefusedBeforeAnythingIsWritten) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Stay Where ID = 0"));
    q.Append();
    // 2013 is not a leap year, so 29 February throws TConversionError at SetString, before Post is
    // called.
    EXPECT_THROW(q.FieldByName(QStringLiteral("CheckInDate")).SetString(QStringLiteral("2013-02-29")),
                 TConversionError);
    // The throw came before Post, and the dataset holding the pending Append wrote nothing, so
    // Stay stays empty.
    EXPECT_EQ(Count(QStringLiteral("Select * From Stay")), 0);
}

TEST_F(SqlDatasetTest, DateDifferencesCountNights) {
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"), QStringLiteral("2012-03-01"), 10);
    AddStay(QStringLiteral("2012-03-10"), QStringLiteral("2012-03-13"), QStringLiteral("2012-03-01"), 20);
    TSqlDataset q(Db);
    // The nights come to 2 + 3 = 5 and the totals to 10 + 20 = 30.
    q.Open(QStringLiteral(
        "Select Sum(Stay.CheckOutDate - Stay.CheckInDate) As Nights, Sum(Total) As Total From Stay"));
    // Read as text, a sum of whole nights must re-parse as an integer.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nights")).AsString(), QStringLiteral("5"));
    EXPECT_EQ(TextToInt(q.FieldByName(QStringLiteral("Nights")).AsString()), 5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Total")).AsString(), QStringLiteral("30"));
}

// Translations are kept per statement text; a schema read again must not
// leave one made without knowing which columns now hold dates.
TEST_F(SqlDatasetTest, KeptTranslationsFollowTheSchema) {
    const QString difference = QStringLiteral("Select Until - Since As Days From Span");
    Db.ExecuteNative(QStringLiteral("CREATE TABLE Span (Since INTEGER, Until INTEGER);"
                                    "INSERT INTO Span VALUES (3, 10);"));
    Db.ReloadSchema();
    // With INTEGER columns the difference is left as plain arithmetic, and the same text gives the
    // same translation twice.
    EXPECT_FALSE(Db.Translate(difference).contains(QLatin1String("julianday")));
    EXPECT_EQ(Db.Translate(difference), Db.Translate(difference));
    Db.ExecuteNative(
        QStringLiteral("DROP TABLE Span; CREATE TABLE Span (Since DATETIME, Until DATETIME);"
                       "INSERT INTO Span VALUES ('2012-03-05 00:00:00', '2012-03-07 00:00:00');"));
    // After the table is remade with DATETIME columns and the schema is read again, the kept
    // translation is replaced by one that works through julianday.
    Db.ReloadSchema();
    EXPECT_TRUE(Db.Translate(difference).contains(QLatin1String("julianday")));
    TSqlDataset q(Db);
    q.Open(difference);
    // From 2012-03-05 to 2012-03-07 is 2 days.
    EXPECT_EQ(q.IntegerOf("Days"), 2);
}

TEST_F(SqlDatasetTest, RealsReadAsTextWithTheRegionalDecimalSeparator) {
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-07"), QStringLiteral("2012-03-01"), 12.5);
    // A default-constructed QLocale is the current default, which is restored before the check so
    // later tests do not run under German settings.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select Total From Stay"));
    const QString text = q.FieldByName(QStringLiteral("Total")).AsString();
    QLocale::setDefault(saved);
    // Under German settings the real 12.5 reads as "12,5".
    EXPECT_EQ(text, QStringLiteral("12,5"));
}

TEST_F(SqlDatasetTest, TextComparisonsIgnoreLetterCase) {
    AddGuest(QStringLiteral("O'Brien"));
    AddGuest(QStringLiteral("Café Müller"));
    AddGuest(QStringLiteral("Cafe Muller"));
    struct TCase {
        const char* Statement;
        int Rows;
    } cases[] = {
        {"Select ID From Guest Where Name = 'o''brien' ", 1},
        {"Select ID From Guest Where Name = 'CAFÉ MÜLLER' ", 1}, // accented capitals
        {"Select ID From Guest Where Name = 'cafe muller' ", 1}, // accents still count
        {"Select ID From Guest Where Name <> 'O''BRIEN' ", 2},
        {"Select ID From Guest Where Name Like 'CAFÉ%' ", 1},
        {"Select ID From Guest Where Name Like '%o''b%' ", 1},
        {"Select ID From Guest Where Name Like 'Cafe%' ", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Count(QString::fromUtf8(c.Statement)), c.Rows) << c.Statement;
}

TEST_F(SqlDatasetTest, GroupByMergesNamesThatDifferOnlyInCase) {
    for (const char* name : {"Café", "CAFÉ", "café", "O'Brien", "o'brien"})
        AddGuest(QString::fromUtf8(name));
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select Name, Count(ID) As CountID From Guest Group By Name"));
    // Five names fall into two groups: the three forms of Café and the two of O'Brien.
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(SqlDatasetTest, TopLimitsRowsAfterAppendedConditions) {
    for (int i = 0; i < 5; ++i)
        AddGuest(QStringLiteral("Guest %1").arg(i), QStringLiteral("C%1").arg(i));
    // Top 3 limits the rows that pass the Where clause: five guests match, three are given.
    EXPECT_EQ(Count(QStringLiteral(
                  "Select Top 3 ID, Name From Guest Where IsDelete = 0 And (Name Like '%Guest%') ")),
              3);
    // Only code C4 matches, so Top 3 gives one row; it is applied after the condition, not before
    // it.
    EXPECT_EQ(Count(QStringLiteral("Select Top 3 ID From Guest Where IsDelete = 0 And Code Like 'C4%' ")), 1);
}

TEST_F(SqlDatasetTest, DayRangeIncludesTheWholeLastDay) {
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"), QStringLiteral("2012-03-07 18:00:00"),
            1);
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"), QStringLiteral("2012-03-08 00:00:00"),
            1);
    AddStay(QStringLiteral("2012-03-05"), QStringLiteral("2012-03-06"), QStringLiteral("2012-03-05 00:00:00"),
            1);
    // The three built times are 03-07 18:00, 03-08 00:00 and 03-05 00:00. The range in # literals,
    // with dots between hours, minutes and seconds, takes in the first and third, which makes 2.
    EXPECT_EQ(
        Count(QStringLiteral(
            "Select * From Stay Where (BuildTime Between #2012-03-05 00.00.00# And #2012-03-07 23.59.59#) ")),
        2);
}

TEST_F(SqlDatasetTest, HashInsideAQuotedTextIsNotADate) {
    AddGuest(QStringLiteral("Room #12 guest"));
    // The # inside the quoted pattern is part of the text and is never read as the start of a date
    // literal.
    EXPECT_EQ(Count(QStringLiteral("Select * From Guest Where Name Like '%#12%' ")), 1);
}

TEST_F(SqlDatasetTest, ErrorsCarryTheStatementAndCloseTheQuery) {
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest"));
    try {
        // This Open fails although the previous Open on the same dataset succeeded.
        q.Open(QStringLiteral("Select * From NoSuchTable"));
        FAIL() << "expected an error";
    } catch (const TSqlError& e) {
        EXPECT_TRUE(e.Statement.contains(QStringLiteral("NoSuchTable")));
        EXPECT_TRUE(e.EngineMessage.contains(QStringLiteral("no such table")));
    }
    // The failed Open leaves the dataset closed; it does not keep the earlier result.
    EXPECT_FALSE(q.Active());
    // Only one statement runs at a time, whatever a text holds.
    EXPECT_THROW(q.ExecSql(QStringLiteral("Update Guest Set Status = 1; Delete From Guest")), TSqlError);
}

TEST_F(SqlDatasetTest, ResultsThatAreNotOneWholeTableCannotBeEdited) {
    AddGuest(QStringLiteral("Anna"));
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select ID, Name From Guest"));
    // A result naming its columns is refused for Edit and Append even when it reads from a single
    // table.
    EXPECT_THROW(q.Edit(), TSqlError);
    EXPECT_THROW(q.Append(), TSqlError);
}

TEST_F(SqlDatasetTest, TransactionRollsBackUnlessCommitted) {
    {
        TTransaction t(Db);
        AddGuest(QStringLiteral("Kept"));
        t.Commit();
    }
    try {
        TTransaction t(Db);
        AddGuest(QStringLiteral("Lost"));
        {
            TTransaction inner(Db); // nested guards compose
            AddGuest(QStringLiteral("Lost too"));
            // The inner Commit does not commit the outer transaction; both writes still depend on
            // the outer guard.
            inner.Commit();
        }
        // The throw destroys the outer guard without Commit, so "Lost" and "Lost too" are both
        // undone.
        throw std::runtime_error("failure after the writes");
    } catch (const std::runtime_error&) {
    }
    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select Name From Guest"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Kept"));
}

TEST_F(SqlDatasetTest, WorkAfterCommitWaitsForTheOutermostCommitAndGoesWithARollback) {
    QStringList done;
    // With no transaction open, the work runs at once.
    Db.AfterCommit([&done] { done << "outside"; });
    EXPECT_EQ(done, QStringList{"outside"}); // no transaction: at once

    done.clear();
    {
        TTransaction outer(Db);
        Db.AfterCommit([&done] { done << "first"; });
        {
            TTransaction inner(Db);
            Db.AfterCommit([&done] { done << "kept inner"; });
            inner.Commit();
        }
        {
            TTransaction inner(Db);
            Db.AfterCommit([&done] { done << "rolled back inner"; });
        }
        Db.AfterCommit([] { throw THotelError(QStringLiteral("a listener fails")); });
        Db.AfterCommit([&done] { done << "last"; });
        // Inside the outer transaction nothing has run yet, not even work from the committed inner
        // guard.
        EXPECT_TRUE(done.isEmpty());
        outer.Commit(); // a failing follower neither stops the others nor undoes the commit
    }
    // The work runs in the order it was given. The rolled-back inner guard's work is dropped, and
    // the throwing one is passed over.
    EXPECT_EQ(done, (QStringList{"first", "kept inner", "last"}));

    done.clear();
    {
        TTransaction outer(Db);
        // The outer guard ends without Commit, so its work is dropped, and the next transaction's
        // commit does not run it.
        Db.AfterCommit([&done] { done << "never"; });
    }
    {
        TTransaction next(Db);
        next.Commit();
    }
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(SqlDatasetTest, TheIntegrityCheckSaysOkForASoundFile) {
    EXPECT_EQ(Db.CheckIntegrity(), QStringLiteral("ok"));
}

TEST(SqlConnection, RefusesMissingFilesAndFilesThatAreNotDatabases) {
    QTemporaryDir dir;
    TSqlConnection db;
    // Open without CreateIfMissing throws on a missing file and does not create it.
    EXPECT_THROW(db.Open(dir.filePath(QStringLiteral("missing.db"))), TSqlError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("This is not a database, just some notes about the hotel.\n").repeated(20));
    text.close();
    // A text file is refused, and the connection stays closed.
    EXPECT_THROW(db.Open(text.fileName()), TSqlError);
    EXPECT_FALSE(db.IsOpen());
}

} // namespace

namespace {

// The readers remember the column of a name by the name's address; a buffer
// reused for another name, a name in another letter case, and a new result
// with other columns must still each read their own column.
TEST(SqlDatasetFieldNames, ARememberedNameNeverReadsAnotherColumn) {
    QTemporaryDir dir;
    TSqlConnection db;
    db.Open(dir.filePath(QStringLiteral("names.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    db.ExecuteNative(QStringLiteral("CREATE TABLE T (A INTEGER, B INTEGER, C TEXT);"
                                    "INSERT INTO T VALUES (1, 2, 'x');"));
    TSqlDataset q(db);
    q.Open(QStringLiteral("Select A, B, C From T"));
    // The buffer keeps one address while its name changes.
    char name[2] = "A";
    EXPECT_EQ(q.IntegerOf(name), 1);
    name[0] = 'B'; // same address, another name
    // The same address now spells B and must read B's column, not the column remembered for A.
    EXPECT_EQ(q.IntegerOf(name), 2);
    EXPECT_EQ(q.TextOf("c"), "x") << "letter case ignored";
    EXPECT_THROW(q.IntegerOf("D"), TSqlError);

    // The same names now stand at other places: B is C's text and A is the second column.
    q.Open(QStringLiteral("Select C As B, A From T")); // the same literals, other places
    EXPECT_EQ(q.TextOf("B"), "x");
    EXPECT_EQ(q.IntegerOf("A"), 1);

    // A result of the same columns keeps the tables of their names; one
    // whose column now holds dates does not.
    q.Open(QStringLiteral("Select A, B, C From T Where A = 1"));
    EXPECT_EQ(q.IntegerOf("B"), 2);
    q.Open(QStringLiteral("Select A, B, C From T Where A > 0"));
    // A result with the same columns keeps its column tables, and B still reads 2.
    EXPECT_EQ(q.IntegerOf("B"), 2);
    EXPECT_EQ(q.TextOf("c"), "x");
    db.ExecuteNative(QStringLiteral("DROP TABLE T; CREATE TABLE T (A INTEGER, B DATETIME, C TEXT);"
                                    "INSERT INTO T VALUES (1, '2012-03-05 00:00:00', 'x');"));
    db.ReloadSchema();
    q.Open(QStringLiteral("Select A, B, C From T Where A > 0"));
    // After the table is remade with B as DATETIME and the schema is read again, the same shape no
    // longer keeps its old table: B reads as a date.
    EXPECT_EQ(q.TextOf("B"), "2012-03-05") << "read as a date, midnight left out";
}

TEST(SqlDatasetFieldNames, ResultsOfSeveralShapesInTurnEachReadTheirOwnColumns) {
    // A store method runs a few statements in turn, and the dataset keeps the
    // last few results' column tables: each must still read its own places,
    // also once more shapes came by than are kept.
    QTemporaryDir dir;
    TSqlConnection db;
    db.Open(dir.filePath(QStringLiteral("shapes.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    db.ExecuteNative(QStringLiteral("CREATE TABLE T (A INTEGER, B INTEGER, C TEXT, D DATETIME);"
                                    "INSERT INTO T VALUES (1, 2, 'x', '2012-03-05 00:00:00');"));
    db.ReloadSchema();
    struct TCase {
        const char* Statement;
        QString A, B; // as TextOf("A") and TextOf("B") read them
    };
    // Seven shapes are run in three rounds, so results come back after others have taken their
    // place. In several cases A and B are aliases of other columns.
    const TCase cases[] = {
        {"Select A, B From T", "1", "2"},
        {"Select B As A, A As B From T", "2", "1"},
        {"Select C As A, D As B From T", "x", "2012-03-05"},
        {"Select D As A, C As B From T", "2012-03-05", "x"},
        {"Select A, B, C From T", "1", "2"},
        {"Select * From T", "1", "2"},
        {"Select Max(C) As A, Min(A) As B From T", "x", "1"},
    };
    TSqlDataset q(db);
    for (int round = 0; round < 3; ++round)
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Statement);
            q.Open(QLatin1String(c.Statement));
            EXPECT_EQ(q.TextOf("A"), c.A);
            EXPECT_EQ(q.TextOf("B"), c.B);
            // The forward-only read asks for B before A, so the remembered order of lookups cannot
            // decide the place.
            q.OpenForwardOnly(QLatin1String(c.Statement));
            EXPECT_EQ(q.TextOf("B"), c.B);
            EXPECT_EQ(q.TextOf("A"), c.A);
        }
    // Only a whole table's rows can be edited, whichever shape came before.
    q.Open(QStringLiteral("Select A, B, C, D From T"));
    // Even naming all four columns makes the result uneditable; only Select * counts as the whole
    // table.
    EXPECT_THROW(q.Edit(), TSqlError);
    q.Open(QStringLiteral("Select * From T"));
    EXPECT_NO_THROW(q.Edit());
    // Cancel ends the edit without writing anything.
    q.Cancel();
}

} // namespace
