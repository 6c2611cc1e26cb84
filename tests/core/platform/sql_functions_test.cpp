/*
 * Tests the SQL functions and UNOCASE collation that RegisterSqlFunctions installs on an in-memory
 * SQLite connection by running real statements and comparing the text of their results. The
 * SqlFunctions fixture opens a fresh database in SetUp and registers the functions. It offers Exec
 * for statements that must succeed, Query for statements whose failure is read through Error, and
 * Scalar and Column for the common result shapes. Parameterised suites cover comparison, Like and
 * DateDiff case by case. A last group runs statements produced by TJetTranslator against a small
 * reservations table, so translation and the registered functions are checked together.
 */
#include "core/platform/errors.h"
#include "core/platform/jet_translator.h"
#include "core/platform/sql_functions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using TValue = std::optional<std::string>; // nullopt = SQL NULL
using TRow = std::vector<TValue>;

// An in-memory database with our functions, plus small helpers to run statements.
class SqlFunctions : public testing::Test {
protected:
    // Owned by the fixture: opened in SetUp and closed in TearDown for each test, so no table or
    // row carries over from one test to the next.
    sqlite3* Db = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so RegisterSqlFunctions and
        // every test only run on an open connection.
        ASSERT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
        RegisterSqlFunctions(Db);
    }

    void TearDown() override { sqlite3_close(Db); }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        const int result = sqlite3_exec(Db, sql.c_str(), nullptr, nullptr, &error);
        // sqlite3_exec allocates the error text with SQLite's allocator, so it is copied into
        // message before sqlite3_free and only reported afterwards.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        // Being an ASSERT inside a helper, a failure returns only from this helper; the calling
        // test carries on with its next line.
        ASSERT_EQ(result, SQLITE_OK) << message << "\n" << sql;
    }

    // Runs a statement with text parameters ?1, ?2, ... (nullopt binds NULL). On an SQL
    // error the rows are empty and Error holds the engine's message.
    std::vector<TRow> Query(const std::string& sql, const std::vector<TValue>& parameters = {}) {
        // Cleared first so that a message left by an earlier call never looks like a failure of
        // this one.
        Error.clear();
        sqlite3_stmt* statement = nullptr;
        // A statement that fails to prepare leaves statement null, so nothing needs finalizing on
        // this early return.
        if (sqlite3_prepare_v2(Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            Error = sqlite3_errmsg(Db);
            return {};
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            // SQLite numbers parameters from 1, so parameters[0] binds ?1.
            const int index = static_cast<int>(i) + 1;
            if (parameters[i])
                sqlite3_bind_text(statement, index, parameters[i]->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(statement, index);
        }
        std::vector<TRow> rows;
        int result;
        // Each step yields one row, and every column is read as text, so numbers come back in
        // SQLite's text form, for example a real sum as "9.0".
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            TRow row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // sqlite3_column_text gives a null pointer for an SQL NULL, which becomes nullopt;
                // an empty string stays an empty value.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.push_back(text ? TValue(text) : std::nullopt);
            }
            rows.push_back(row);
        }
        // Any end other than SQLITE_DONE is an error met while stepping. The rows already read are
        // dropped, so a caller never sees a partial result next to a message.
        if (result != SQLITE_DONE) {
            Error = sqlite3_errmsg(Db);
            rows.clear();
        }
        // Reached on both the success path and the stepping-error path, so every prepared
        // statement is finalized.
        sqlite3_finalize(statement);
        return rows;
    }

    // The single value of a one-row, one-column result.
    TValue Scalar(const std::string& sql, const std::vector<TValue>& parameters = {}) {
        const std::vector<TRow> rows = Query(sql, parameters);
        // EXPECT rather than ASSERT, so the shape check below still runs and the caller still gets
        // a value to compare.
        EXPECT_EQ(Error, "") << sql;
        // Zero rows, several rows and several columns are all reported and answered with nullopt.
        if (rows.size() != 1 || rows[0].size() != 1) {
            ADD_FAILURE() << "expected one value from " << sql;
            return std::nullopt;
        }
        return rows[0][0];
    }

    // First column of every row.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> values;
        for (const TRow& row : Query(sql))
            values.push_back(row.at(0).value_or("NULL"));
        EXPECT_EQ(Error, "") << sql;
        return values;
    }

    // Written only by Query: empty after a statement that succeeded, otherwise the engine's
    // message for the last statement.
    std::string Error;
};

// ---------------------------------------------------------------------------------------
// Collation

struct TCompareCase {
    const char* Left;
    const char* Right;
    // -1, 0 or 1.
    int Sign; // of Left compared with Right
};

// Lets gtest name a failing case by its two texts instead of dumping the struct's bytes.
void PrintTo(const TCompareCase& c, std::ostream* os) {
    *os << c.Left << " vs " << c.Right;
}

class TextCollation : public SqlFunctions, public testing::WithParamInterface<TCompareCase> {};

TEST_P(TextCollation, OrdersCaseInsensitivelyButAccentSensitively) {
    const TCompareCase& c = GetParam();
    // Each comparison yields 0 or 1, so their difference is the sign. For "abc" against "ABD" the
    // first comparison is 0 and the second is 1, giving -1; equal texts give 0 - 0.
    const std::string sign = "Select (?1 > ?2 Collate UNOCASE) - (?1 < ?2 Collate UNOCASE)";
    EXPECT_EQ(Scalar(sign, {c.Left, c.Right}), std::to_string(c.Sign));
    // Swapping the operands must flip the sign, which checks that the collation is antisymmetric
    // and that equal pairs stay equal both ways.
    EXPECT_EQ(Scalar(sign, {c.Right, c.Left}), std::to_string(-c.Sign));
}

// The cases expect letters of several scripts to fold to one case while accents still count:
// "Cafe" sorts before "Café", and "É" sorts after "f".
INSTANTIATE_TEST_SUITE_P(Cases, TextCollation,
                         testing::Values(TCompareCase{"Café", "CAFÉ", 0},
                                         TCompareCase{"O'Brien", "o'brien", 0},
                                         TCompareCase{"Émile Zoë", "éMILE ZOË", 0},
                                         TCompareCase{"abcÉ", "ABCé", 0}, TCompareCase{"ΑΘΗΝΑ", "αθηνα", 0},
                                         TCompareCase{"МОСКВА", "москва", 0},
                                         TCompareCase{"Cafe", "Café", -1}, TCompareCase{"abc", "ABD", -1},
                                         TCompareCase{"B", "a", 1}, TCompareCase{"ab", "AB c", -1},
                                         TCompareCase{"É", "f", 1}, TCompareCase{"", "a", -1},
                                         TCompareCase{"a\xFF", "A\xFE", 1})); // malformed bytes stay distinct

class TextColumns : public SqlFunctions {
protected:
    void SetUp() override {
        SqlFunctions::SetUp();
        // With UNOCASE declared on the column, every comparison, grouping, ordering and index on
        // Name uses it without a Collate clause in the queries.
        Exec("Create Table Guest (ID INTEGER PRIMARY KEY, Name TEXT COLLATE UNOCASE)");
        // Rows get IDs 1 to 8 in this order, which the expected ID lists below rely on.
        Exec("Insert Into Guest (Name) Values ('Café'), ('CAFÉ'), ('Cafe'), ('O''Brien'), ('o''brien'), "
             "('Émile'), ('bob'), ('Anna')");
    }
};

TEST_F(TextColumns, EqualityIgnoresCaseOfEveryLetter) {
    // 'café' equals rows 1 and 2 but not 'Cafe' in row 3, because the accent is kept.
    EXPECT_EQ(Column("Select ID From Guest Where Name = 'café' Order By ID"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column("Select ID From Guest Where Name = 'O''BRIEN' Order By ID"),
              (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(Column("Select ID From Guest Where Name = 'cafe'"), (std::vector<std::string>{"3"}));
    // Like 'c%' matches rows 1 to 3, and <> then removes the two rows equal to 'CAFÉ', leaving row
    // 3.
    EXPECT_EQ(Column("Select ID From Guest Where Name <> 'CAFÉ' And Name Like 'c%'"),
              (std::vector<std::string>{"3"}));
}

TEST_F(TextColumns, GroupingAndDistinctMergeCaseVariants) {
    // Six groups come out in collation order: Anna, bob, Cafe, Café with CAFÉ, O'Brien with
    // o'brien, then Émile. So É sorts after O here, and the two 2s are the merged pairs.
    EXPECT_EQ(Column("Select Count(ID) From Guest Group By Name Order By Name"),
              (std::vector<std::string>{"1", "1", "1", "2", "2", "1"}));
    // Eight rows contain two pairs of case variants, so Distinct keeps 6.
    EXPECT_EQ(Scalar("Select Count(*) From (Select Distinct Name From Guest)"), "6");
}

TEST_F(TextColumns, OrderByAndMaxIgnoreCase) {
    // Code-point order would put every capital before "bob".
    EXPECT_EQ(Column("Select Name From Guest Where ID In (6, 7, 8, 3) Order By Name"),
              (std::vector<std::string>{"Anna", "bob", "Cafe", "Émile"}));
    // Of Cafe, bob and Anna, the case-insensitive maximum is Cafe; by code point it would be bob.
    EXPECT_EQ(Scalar("Select Max(Name) From Guest Where ID In (3, 7, 8)"), "Cafe");
}

TEST_F(TextColumns, UniqueIndexRefusesCaseVariant) {
    Exec("Create Table RoomType (Name TEXT COLLATE UNOCASE Unique)");
    Exec("Insert Into RoomType Values ('Suite')");
    // Query is used instead of Exec because this insert must fail: the unique index uses the
    // column's collation, so 'SUITE' collides with 'Suite'.
    Query("Insert Into RoomType Values ('SUITE')");
    EXPECT_NE(Error.find("UNIQUE"), std::string::npos) << Error;
    // An accented variant is a different value under UNOCASE and is accepted; the count then finds
    // only 'Suite' of the two rows.
    Exec("Insert Into RoomType Values ('Suité')");
    EXPECT_EQ(Scalar("Select Count(*) From RoomType Where Name = 'suite'"), "1");
}

// ---------------------------------------------------------------------------------------
// Like

struct TLikeCase {
    TValue Text;
    TValue Pattern;
    // nullopt in any field means SQL NULL, both for the inputs and for the expected result.
    TValue Expected; // "1", "0" or NULL
};

void PrintTo(const TLikeCase& c, std::ostream* os) {
    *os << c.Text.value_or("NULL") << " Like " << c.Pattern.value_or("NULL");
}

class Like : public SqlFunctions, public testing::WithParamInterface<TLikeCase> {};

TEST_P(Like, MatchesLikeTheOriginalEngine) {
    const TLikeCase& c = GetParam();
    // Both sides are bound as parameters, which keeps the pattern out of the SQL text, so quotes
    // and brackets in it need no escaping.
    EXPECT_EQ(Scalar("Select ?1 Like ?2", {c.Text, c.Pattern}), c.Expected);
}

// Named so that the NULL cases read as Null in the list below.
const TValue Null = std::nullopt;

// The cases expect Like to fold case but keep accents. '_' matches one character even when it
// takes two bytes ('ß'). '#' and plain brackets are taken literally, and only a bracketed '_', '%'
// or '[' stands for that single character. A NULL text or pattern gives NULL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Like,
    testing::Values(TLikeCase{"Émile Zola", "é%", "1"}, TLikeCase{"Café Crème", "%CRÈME%", "1"},
                    TLikeCase{"Café Crème", "%creme%", "0"}, TLikeCase{"Cafe", "café", "0"},
                    TLikeCase{"O'Brien", "o'b%", "1"}, TLikeCase{"Room 12", "%#12%", "0"},
                    TLikeCase{"Room #12", "%#12%", "1"}, TLikeCase{"abc", "a_c", "1"},
                    TLikeCase{"aßc", "A_C", "1"}, TLikeCase{"abbc", "a_c", "0"}, TLikeCase{"abc", "ab", "0"},
                    TLikeCase{"", "%", "1"}, TLikeCase{"mississippi", "%iss%ppi", "1"},
                    TLikeCase{"mississippi", "%iss%sip", "0"}, TLikeCase{"[x]", "[x]%", "1"},
                    // A wildcard in brackets stands for itself (what a typed search becomes).
                    TLikeCase{"1_1", "1[_]1", "1"}, TLikeCase{"101", "1[_]1", "0"},
                    TLikeCase{"50%", "50[%]", "1"}, TLikeCase{"505", "50[%]", "0"},
                    TLikeCase{"[x]", "[[]x]", "1"}, TLikeCase{"x", "[xy]", "0"}, TLikeCase{Null, "%", Null},
                    TLikeCase{"a", Null, Null},
                    // the plain shapes a search uses, on ASCII and on other text
                    TLikeCase{"Joanne Smith", "%ANNE%", "1"}, TLikeCase{"Joanne Smith", "%anna%", "0"},
                    TLikeCase{"Joanne", "jo%", "1"}, TLikeCase{"Joanne", "%jo", "0"},
                    TLikeCase{"Joanne", "%NE", "1"}, TLikeCase{"Joanne", "joanne", "1"},
                    TLikeCase{"Joanne", "joann", "0"}, TLikeCase{"Jo", "%joanne%", "0"},
                    TLikeCase{"", "%%", "1"}, TLikeCase{"", "", "1"}, TLikeCase{"x", "", "0"},
                    TLikeCase{"Café au lait", "%CAF%", "1"}, TLikeCase{"Café au lait", "%AU LAIT", "1"},
                    TLikeCase{"Émile", "%mile%", "1"}, TLikeCase{"Ana Pérez", "%perez%", "0"}));

TEST_F(SqlFunctions, LikeTakesEachRowsOwnPattern) {
    // One statement, a pattern that changes from row to row: nothing of one
    // row's pattern may stay for the next.
    Exec("Create Table Pairs (ID INTEGER PRIMARY KEY, Text TEXT, Pattern TEXT)");
    // Rows 1, 3, 4 and 5 match their own pattern; row 2 needs an x, and row 6 needs a plain e
    // where the text has É.
    Exec("Insert Into Pairs (Text, Pattern) Values ('Anna', '%nn%'), ('Anna', '%x%'), ('Bob', 'b%'), "
         "('Bob', '%O%'), ('Émile', '%MILE'), ('Émile', 'e%')");
    EXPECT_EQ(Column("Select ID From Pairs Where Text Like Pattern Order By ID"),
              (std::vector<std::string>{"1", "3", "4", "5"}));
    // With an Escape clause SQLite calls the three-argument form of like, so the same rows check
    // that path too.
    EXPECT_EQ(Column("Select ID From Pairs Where Text Like Pattern Escape '!' Order By ID"),
              (std::vector<std::string>{"1", "3", "4", "5"}));
}

TEST_F(SqlFunctions, LikeWithEscapeTakesWildcardsLiterally) {
    // In C++ '\\' is one backslash, so the escape character is a single backslash and '\%' stands
    // for a literal percent sign.
    EXPECT_EQ(Scalar("Select '10%' Like '10\\%' Escape '\\'"), "1");
    EXPECT_EQ(Scalar("Select '100' Like '10\\%' Escape '\\'"), "0");
    // The escaped '_' must be a literal underscore while the rest still folds case, including É
    // against é.
    EXPECT_EQ(Scalar("Select 'A_É' Like 'a!_é' Escape '!'"), "1");
    // A NULL escape makes the whole result NULL, as a NULL text or pattern does.
    EXPECT_EQ(Scalar("Select 'a' Like 'a' Escape Null"), Null);
    // A two-character escape is an error rather than a false result.
    Query("Select 'a' Like 'a' Escape 'ab'");
    EXPECT_NE(Error.find("single character"), std::string::npos) << Error;
}

TEST_F(SqlFunctions, NotLikeAndNumbers) {
    EXPECT_EQ(Scalar("Select 'Émile' Not Like '%ÉMI%'"), "0");
    // A number on the left is matched by its text, so 1234 is read as '1234'.
    EXPECT_EQ(Scalar("Select 1234 Like '12%'"), "1");
}

TEST_F(SqlFunctions, LikeGivesUpOnManyPercentsWithoutBacktrackingEveryCombination) {
    // Trying every split of the text among the 40 % would never finish.
    std::string pattern;
    // The pattern is "%a" forty times and then "%b", so it needs a b after forty a's.
    for (int i = 0; i < 40; ++i)
        pattern += "%a";
    pattern += "%b";
    // Three thousand a's and no b: only a matcher that does not retry every placement of the
    // percents answers 0 within the test's run.
    const std::string text(3000, 'a');
    EXPECT_EQ(Scalar("Select ?1 Like ?2", {text, pattern}), "0");
    // With a capital B at the end the match succeeds, because b and B compare equal.
    EXPECT_EQ(Scalar("Select ?1 Like ?2", {text + "B", pattern}), "1");
}

// ---------------------------------------------------------------------------------------
// DateDiff

struct TDateDiffCase {
    TValue Interval;
    TValue From;
    TValue To;
    TValue Expected;
};

void PrintTo(const TDateDiffCase& c, std::ostream* os) {
    *os << "DateDiff(" << c.Interval.value_or("NULL") << ", " << c.From.value_or("NULL") << ", "
        << c.To.value_or("NULL") << ")";
}

class DateDiff : public SqlFunctions, public testing::WithParamInterface<TDateDiffCase> {};

TEST_P(DateDiff, CountsWholeIntervals) {
    const TDateDiffCase& c = GetParam();
    EXPECT_EQ(Scalar("Select DateDiff(?1, ?2, ?3)", {c.Interval, c.From, c.To}), c.Expected);
}

// Days, months and years count calendar boundaries, so one second across a year end gives 1, and
// the 31st to the next 1st gives one month. Hours, minutes and seconds count whole elapsed units,
// so 1 h 59 min 59 s gives 1 hour and the reverse gives -1. Interval letters are taken in either
// case ("D"), and a NULL in any argument gives NULL.
INSTANTIATE_TEST_SUITE_P(Cases, DateDiff,
                         testing::Values(
                             // Days count calendar dates; the time of day does not matter.
                             TDateDiffCase{"d", "2012-05-01 23:00:00", "2012-05-11 00:00:00", "10"},
                             TDateDiffCase{"d", "2012-05-11 00:00:00", "2012-05-11 23:59:59", "0"},
                             TDateDiffCase{"d", "2012-05-11 00:00:00", "2012-05-01 23:00:00", "-10"},
                             TDateDiffCase{"D", "2012-02-28", "2012-03-01 12:00:00", "2"},
                             TDateDiffCase{"ww", "2012-05-01", "2012-05-14", "1"},
                             TDateDiffCase{"ww", "2012-05-14", "2012-05-01", "-1"},
                             TDateDiffCase{"m", "2012-01-31", "2012-02-01", "1"},
                             TDateDiffCase{"m", "2011-12-15", "2012-01-14", "1"},
                             TDateDiffCase{"yyyy", "2011-12-31 23:59:59", "2012-01-01 00:00:00", "1"},
                             TDateDiffCase{"h", "2012-05-01 10:30:00", "2012-05-01 12:29:59", "1"},
                             TDateDiffCase{"h", "2012-05-01 23:00:00", "2012-05-02 01:00:00", "2"},
                             TDateDiffCase{"h", "2012-05-01 12:29:59", "2012-05-01 10:30:00", "-1"},
                             TDateDiffCase{"n", "2012-05-01 10:00:30", "2012-05-01 10:02:29", "1"},
                             TDateDiffCase{"s", "2012-05-01 23:59:59", "2012-05-02 00:00:01", "2"},
                             TDateDiffCase{Null, "2012-05-01", "2012-05-02", Null},
                             TDateDiffCase{"d", Null, "2012-05-02", Null},
                             TDateDiffCase{"d", "2012-05-01", Null, Null}));

TEST_F(SqlFunctions, DateDiffRefusesWhatIsNotADateOrInterval) {
    // Each entry pairs a failing statement with part of its message. The statements try an unknown
    // interval letter, a number in place of a date, a leap day in a year without one, a month not
    // padded to two digits and an hour of 25.
    const struct {
        const char* Sql;
        const char* MessagePart;
    } cases[] = {
        {"Select DateDiff('q', '2012-05-01', '2012-06-01')", "unknown interval 'q'"},
        {"Select DateDiff('d', 41030, '2012-06-01')", "argument 2 is not a date"},
        {"Select DateDiff('d', '2012-05-01', '2013-02-29')", "argument 3 '2013-02-29' is not a date"},
        {"Select DateDiff('d', '2012-5-1', '2012-06-01')", "is not a date"},
        {"Select DateDiff('d', '2012-05-01 25:00:00', '2012-06-01')", "is not a date"},
    };
    // Query is used so that each failure lands in Error instead of failing the test; a statement
    // that succeeded leaves Error empty, and the find then fails.
    for (const auto& c : cases) {
        Query(c.Sql);
        EXPECT_NE(Error.find(c.MessagePart), std::string::npos) << c.Sql << " -> " << Error;
    }
}

TEST_F(SqlFunctions, DatePartsOfADate) {
    const struct {
        const char* Date;
        // Weekday counts Sunday as 1, as the case comments show, so Saturday is 7.
        TRow Expected; // Year, Month, Day, Weekday
    } cases[] = {
        {"2012-03-05 10:00:00", {"2012", "3", "5", "2"}},  // a Monday
        {"2012-03-04", {"2012", "3", "4", "1"}},           // a Sunday
        {"2012-03-10 23:59:59", {"2012", "3", "10", "7"}}, // a Saturday
    };
    for (const auto& c : cases) {
        // One parameter feeds all four functions, since ?1 may appear several times in a
        // statement.
        const std::vector<TRow> rows = Query("Select Year(?1), Month(?1), Day(?1), Weekday(?1)", {c.Date});
        ASSERT_EQ(rows.size(), 1u) << Error;
        EXPECT_EQ(rows[0], c.Expected) << c.Date;
    }
    // A NULL date gives NULL rather than an error.
    EXPECT_EQ(Scalar("Select Year(Null)"), Null);
    Query("Select Month('March')");
    // The message names the function, the argument number and the text that was refused.
    EXPECT_NE(Error.find("Month: argument 1 'March' is not a date"), std::string::npos) << Error;
}

// ---------------------------------------------------------------------------------------
// Translated statements on a table of reservations

class TranslatedStatements : public SqlFunctions {
protected:
    // Names the three DATETIME columns of table R in lower case, while the table and the
    // statements spell them in mixed case.
    const TJetTranslator Translator{
        {QStringLiteral("checkindate"), QStringLiteral("checkoutdate"), QStringLiteral("buildtime")}};

    void SetUp() override {
        SqlFunctions::SetUp();
        Exec("Create Table R (ID INTEGER PRIMARY KEY, BuildTime DATETIME, CheckInDate DATETIME, "
             "CheckOutDate DATETIME)");
        // Four rows with IDs 1 to 4, whose stays last 2, 5, 1 and 1 nights; the build times sit
        // just before, inside or just after the ranges tested below.
        Exec("Insert Into R (BuildTime, CheckInDate, CheckOutDate) Values "
             "('2012-03-04 23:59:59', '2012-03-05 00:00:00', '2012-03-07 00:00:00'), "
             "('2012-03-07 18:00:00', '2012-03-07 00:00:00', '2012-03-12 00:00:00'), "
             "('2012-03-08 00:00:00', '2012-03-08 00:00:00', '2012-03-09 00:00:00'), "
             "('2012-03-05 00:00:00', '2012-03-15 00:00:00', '2012-03-16 00:00:00')");
    }

    std::vector<std::string> Run(const char* jet) {
        // The Jet text is translated first, then run through Column, so every result arrives as
        // text.
        return Column(Translator.Translate(QString::fromUtf8(jet)).toStdString());
    }
};

TEST_F(TranslatedStatements, DateDifferenceSumsTheNights) {
    // Subtracting two dates is expected to give days as a real: 2 + 5 + 1 + 1 = 9.0 for all rows,
    // and 7.0 for the first two.
    EXPECT_EQ(Run("Select Sum(CheckOutDate - CheckInDate) As Nights From R"),
              (std::vector<std::string>{"9.0"}));
    EXPECT_EQ(Run("Select Sum(R.CheckOutDate - R.CheckInDate) As Nights From R Where R.ID <= 2"),
              (std::vector<std::string>{"7.0"}));
}

TEST_F(TranslatedStatements, RangeUpToTheLastSecondOfTheDay) {
    // The dotted times inside #...# bound the range. Row 1 was built one second before it starts
    // and row 3 one second after it ends, so only rows 2 and 4 fall inside.
    EXPECT_EQ(Run("Select ID From R Where BuildTime Between #2012-03-05 00.00.00# And #2012-03-07 23.59.59# "
                  "Order By ID"),
              (std::vector<std::string>{"2", "4"}));
}

TEST_F(TranslatedStatements, LeadTimeGroupedByDateDiff) {
    // The calendar days between build and check-in are 1, 0, 0 and 10; grouping merges the two
    // zeros, leaving three values.
    EXPECT_EQ(Run("Select DateDiff('d', BuildTime, CheckInDate) As LeadTime From R "
                  "Group By DateDiff('d', BuildTime, CheckInDate) Order By LeadTime"),
              (std::vector<std::string>{"0", "1", "10"}));
}

TEST_F(TranslatedStatements, TopLimitsTheRows) {
    // All four rows check in on or after the bound, and Top 2 with the descending order keeps IDs
    // 4 and 3.
    EXPECT_EQ(Run("Select Top 2 ID From R Where CheckInDate >= #2012-03-05# Order By ID Desc"),
              (std::vector<std::string>{"4", "3"}));
}

TEST_F(SqlFunctions, RegisteringOnNoConnectionThrows) {
    // A null connection is refused with TSqlError.
    EXPECT_THROW(RegisterSqlFunctions(nullptr), TSqlError);
}

} // namespace
