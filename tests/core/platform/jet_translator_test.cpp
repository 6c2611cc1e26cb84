/*
 * Checks TJetTranslator, which rewrites Jet SQL statements into SQLite or PostgreSQL text. Each
 * case gives a statement and either the exact expected output or part of the message of the
 * TSqlError it must raise. The translator is built with a set of date column names, which decides
 * which minus expressions become day differences and which arithmetic is refused. The server
 * variant also takes a dialect and a list of text columns whose Order By items get folded
 * ordering. Quoted text passes through untouched in every case.
 */
#include "core/platform/errors.h"
#include "core/platform/jet_translator.h"

#include <gtest/gtest.h>

namespace {

// Lower-case names; the cases write them as CheckInDate, CHECKOUTDATE, r.checkindate or
// [R].[CheckOutDate], so a match must ignore case, qualification and brackets.
const QSet<QString> DateColumns{QStringLiteral("checkindate"), QStringLiteral("checkoutdate"),
                                QStringLiteral("buildtime"), QStringLiteral("createtime")};

struct TTranslationCase {
    const char* Name;
    const char* Jet;
    const char* Sqlite;
};

// Makes gtest print the statement in failure messages instead of the raw bytes of the struct.
void PrintTo(const TTranslationCase& c, std::ostream* os) {
    *os << c.Jet;
}

class JetTranslation : public testing::TestWithParam<TTranslationCase> {};

// In the server suite the field named Sqlite holds the PostgreSQL text.
TEST_P(JetTranslation, GivesTheSqliteText) {
    const TTranslationCase& c = GetParam();
    const TJetTranslator translator(DateColumns);
    // Compared as std::string so a failure shows both texts readably.
    EXPECT_EQ(translator.Translate(QString::fromUtf8(c.Jet)).toStdString(), c.Sqlite);
}

// Date literals become 'yyyy-MM-dd hh:mm:ss'; "#2012-5-1 8.05.09#" becomes '2012-05-01 08:05:09',
// and a date alone gets 00:00:00. Top n is removed and LIMIT n goes at the end of its own select,
// after Order By, before a closing parenthesis or ";" and before trailing blanks. "5--3" becomes
// "5- -3" so SQLite does not read -- as the start of a comment.
const TTranslationCase TranslationCases[] = {
    {"PlainStatementUnchanged",
     "Update Room Set AdultNum = 2, Rate = 1.5E+2 Where ID <> -1 And (Code >= 'A' Or Code <= 'B') ",
     "Update Room Set AdultNum = 2, Rate = 1.5E+2 Where ID <> -1 And (Code >= 'A' Or Code <= 'B') "},
    {"BracketedNamesKept", "Insert Into RatePlan ([Year], RateTypeIDStr) Values(2012, '1,2')",
     "Insert Into RatePlan ([Year], RateTypeIDStr) Values(2012, '1,2')"},
    {"QualifiedStarKept", "Select R.*, T.RoomType From Reservation R, Room T Where T.ID = R.RoomID",
     "Select R.*, T.RoomType From Reservation R, Room T Where T.ID = R.RoomID"},

    // T1: date literals become the stored text form.
    {"DateOnlyLiteral", "Select * From Reservation Where IsDelete = 0 And CheckInDate = #2012-05-01# ",
     "Select * From Reservation Where IsDelete = 0 And CheckInDate = '2012-05-01 00:00:00' "},
    {"DottedTimeLiterals", "And (BuildTime Between #2012-03-05 00.00.00# And #2012-03-07 23.59.59#) ",
     "And (BuildTime Between '2012-03-05 00:00:00' And '2012-03-07 23:59:59') "},
    {"ColonTimeLiteral", "Where CreateTime <= #2012-03-07 23:59:59#",
     "Where CreateTime <= '2012-03-07 23:59:59'"},
    {"ShortPartsPadded", "Where CheckInDate = #2012-5-1 8.05.09#",
     "Where CheckInDate = '2012-05-01 08:05:09'"},
    {"LeapDay", "Where CheckInDate = #2012-02-29#", "Where CheckInDate = '2012-02-29 00:00:00'"},

    // Quoted text is never rewritten, whatever it contains.
    {"HashInsideString", "Select * From Guest Where Name Like '%#12%' ",
     "Select * From Guest Where Name Like '%#12%' "},
    {"TopInsideString", "Select * From Guest Where Name = 'Top 5' And Code Like 'Top 200%'",
     "Select * From Guest Where Name = 'Top 5' And Code Like 'Top 200%'"},
    {"EscapedQuoteInsideString",
     "Select * From Guest Where Name = 'O''Brien' And Code = '#1'' - [x] \"y\" -- z'",
     "Select * From Guest Where Name = 'O''Brien' And Code = '#1'' - [x] \"y\" -- z'"},
    {"DateColumnNamesInsideString", "Select * From Guest Where Name = 'CheckOutDate - CheckInDate & x'",
     "Select * From Guest Where Name = 'CheckOutDate - CheckInDate & x'"},

    // Placeholders stay where they stand, in order, also beside the rewrites.
    {"PlaceholdersKept", "Select * From Reservation Where RoomID = ? And CheckInDate < ? And Name Like ?",
     "Select * From Reservation Where RoomID = ? And CheckInDate < ? And Name Like ?"},
    {"PlaceholderInConcatenation", "Select Name & ? As Label From Guest Where ID=?",
     "Select ifnull((Name), '') || ifnull((?), '') As Label From Guest Where ID=?"},
    {"PlaceholderWithTop", "Select Top 1 ID From Guest Where Code = ? Order By ID",
     "Select ID From Guest Where Code = ? Order By ID LIMIT 1"},

    // T2: Top n becomes LIMIT n at the end of the whole statement.
    {"TopAfterAppendedPieces",
     "Select Top 200 ID, Code, Name From Guest Where IsDelete = 0 And (Name Like '%ann%' Or Code Like "
     "'ann%') "
     "And Email Like 'a%' And (Phone1 Like '%12%' Or Phone2 Like '%12%') ",
     "Select ID, Code, Name From Guest Where IsDelete = 0 And (Name Like '%ann%' Or Code Like 'ann%') "
     "And Email Like 'a%' And (Phone1 Like '%12%' Or Phone2 Like '%12%') LIMIT 200 "},
    {"TopLowerCase", "select top 5 * from Guest", "select * from Guest LIMIT 5"},
    {"TopWithDistinctBeforeSemicolon", "SELECT DISTINCT TOP 5 Name FROM Guest;",
     "SELECT DISTINCT Name FROM Guest LIMIT 5;"},
    {"TopNotAtStartUntouched", "Select ID From Guest Where [Top] = 1",
     "Select ID From Guest Where [Top] = 1"},

    // T3: date column minus date column is a difference in days.
    {"DateDifferenceQualified",
     "Select Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As Nights From Reservation",
     "Select Sum((julianday(Reservation.CheckOutDate) - julianday(Reservation.CheckInDate))) As Nights "
     "From Reservation"},
    {"DateDifferenceUnspacedAnyCase", "Select CHECKOUTDATE-r.checkindate From Reservation r",
     "Select (julianday(CHECKOUTDATE)-julianday(r.checkindate)) From Reservation r"},
    {"DateDifferenceBracketed", "Select [R].[CheckOutDate] - R.[CheckInDate] + 1 From Reservation R",
     "Select (julianday([R].[CheckOutDate]) - julianday(R.[CheckInDate])) + 1 From Reservation R"},
    {"NonDateDifferenceUntouched", "Select Sum(Total - Paid) As Due From Reservation",
     "Select Sum(Total - Paid) As Due From Reservation"},

    // Jet-only notations.
    {"DoubleQuotedString", "Select * From Guest Where Name = \"O'Brien\" Or Name = \"say \"\"hi\"\"\"",
     "Select * From Guest Where Name = 'O''Brien' Or Name = 'say \"hi\"'"},
    // Jet's & takes Null as an empty text; each operand is wrapped.
    {"Concatenation", "Select Name & ', ' & Code As Label From Guest",
     "Select ifnull((Name), '') || ifnull((ifnull((', '), '')), '') || ifnull((Code), '') As Label From "
     "Guest"},
    {"ConcatenationBindsWeakerThanArithmetic",
     "Select Total + 1 & 'x' From Reservation Where Code & '' = '1'",
     "Select ifnull((Total + 1), '') || ifnull(('x'), '') From Reservation Where ifnull((Code), '') || "
     "ifnull((''), '') = '1'"},
    {"ConcatenationOfACall", "Select Left(Name, 2) & Code From Guest",
     "Select ifnull((Left(Name, 2)), '') || ifnull((Code), '') From Guest"},
    // Top inside a derived table limits that table.
    {"TopInDerivedTable", "Select * From (Select Top 3 ID From Guest Order By ID) As G",
     "Select * From (Select ID From Guest Order By ID LIMIT 3) As G"},
    {"DoubleMinusIsNotAComment", "Select 5--3", "Select 5- -3"},
};

// The expected strings pin down the exact wrapping of & operands, parentheses included: Name & ',
// ' & Code gives ifnull((Name), '') || ifnull((ifnull((', '), '')), '') || ifnull((Code), ''). Any
// change to that wrapping changes these texts.
INSTANTIATE_TEST_SUITE_P(Cases, JetTranslation, testing::ValuesIn(TranslationCases),
                         [](const testing::TestParamInfo<TTranslationCase>& info) {
                             return info.param.Name;
                         });

struct TRefusalCase {
    const char* Name;
    const char* Jet;
    const char* MessagePart;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.Jet;
}

class JetRefusal : public testing::TestWithParam<TRefusalCase> {};

// Only TSqlError is caught; any other exception type fails the test as an unexpected throw.
TEST_P(JetRefusal, ThrowsWithTheStatement) {
    const TRefusalCase& c = GetParam();
    const TJetTranslator translator(DateColumns);
    const QString jet = QString::fromUtf8(c.Jet);
    try {
        translator.Translate(jet);
        // Reaching this line means Translate returned a text.
        FAIL() << "translated without error";
    } catch (const TSqlError& error) {
        // The error keeps the input statement exactly as given, not a partly rewritten one.
        EXPECT_EQ(error.Statement, jet);
        EXPECT_TRUE(error.EngineMessage.contains(QString::fromUtf8(c.MessagePart), Qt::CaseInsensitive))
            << error.EngineMessage.toStdString();
    }
}

// Dates must be real calendar dates in year-month-day order (2013-02-29 and hour 24 are refused)
// with one kind of time separator. Parameters must be a bare ?. Top needs a whole number, takes no
// Percent and no Union. Date columns may only be subtracted from one another, and only where the
// minus is the operator that binds.
const TRefusalCase RefusalCases[] = {
    {"NoLeapDay", "Select * From Reservation Where CheckInDate = #2013-02-29#", "date literal"},
    {"MonthOutOfRange", "Where CheckInDate = #2012-13-01#", "date literal"},
    {"HourOutOfRange", "Where CheckInDate < #2012-05-01 24.00.00#", "date literal"},
    {"MixedTimeSeparators", "Where CheckInDate < #2012-05-01 10.00:00#", "date literal"},
    {"UnsupportedDateOrder", "Where CheckInDate = #05/01/2012#", "date literal"},
    {"EmptyDateLiteral", "Where CheckInDate = ##", "date literal"},
    {"UnterminatedDate", "Where CheckInDate = #2012-05-01", "Unterminated date"},
    {"UnterminatedString", "Select * From Guest Where Name = 'O''Brien", "Unterminated string"},
    {"UnterminatedDoubleQuoted", "Select * From Guest Where Name = \"abc", "Unterminated string"},
    {"UnterminatedBracket", "Select [Year From RatePlan", "Unterminated bracketed"},
    {"NumberedParameter", "Select * From Guest Where ID = ?1", "plain"},
    {"DoubledParameter", "Select * From Guest Where ID = ??", "plain"},
    {"NamedParameter", "Select * From Guest Where Code = :code", "Unexpected character ':'"},
    {"Backtick", "Select `Name` From Guest", "Unexpected character '`'"},
    {"TopWithoutNumber", "Select Top Name From Guest", "whole number"},
    {"TopPercent", "Select Top 10 Percent Name From Guest", "Percent"},
    {"TopBeforeUnion", "Select Top 2 Name From Guest Union Select Name From Room", "Union"},
    {"TopInDerivedUnion", "Select * From (Select Top 2 Name From Guest Union Select Name From Room)",
     "Union"},
    {"ConcatenationWithoutOperand", "Select Name & From Guest", "& needs a value"},
    {"SecondStatement", "Delete From Guest Where ID = 1; Delete From Room", "one statement"},
    {"DatePlusNumber", "Select CheckInDate + 1 From Reservation", "Date arithmetic"},
    {"LiteralMinusNumber", "Where CheckInDate < #2012-05-01# - 1", "Date arithmetic"},
    {"DateMinusNonDate", "Select CheckOutDate - Paid From Reservation", "Date arithmetic"},
    // Jet computes CheckInDate * 24 first; the day difference would be a different answer.
    {"DifferenceBindsWeaker", "Select CheckOutDate - CheckInDate * 24 From Reservation", "Date arithmetic"},
};

// Test names come from the Name field, as in the translation suite.
INSTANTIATE_TEST_SUITE_P(Cases, JetRefusal, testing::ValuesIn(RefusalCases),
                         [](const testing::TestParamInfo<TRefusalCase>& info) { return info.param.Name; });

// The same statements for the database server: names as its tables have
// them, its own words for the empty text of Null, the days between two
// dates and Like; everything else as for SQLite.
class JetTranslationForServer : public testing::TestWithParam<TTranslationCase> {};

TEST_P(JetTranslationForServer, GivesThePostgresText) {
    const TTranslationCase& c = GetParam();
    // PostgreSQL with Name, RoomType and PayType as text columns; only Order By items on these get
    // lower(...) COLLATE "C".
    const TJetTranslator translator(
        DateColumns, TSqlDialect::PostgreSQL,
        {QStringLiteral("Name"), QStringLiteral("RoomType"), QStringLiteral("PayType")});
    // Same comparison as for SQLite; the field name Sqlite stands here for the server text.
    EXPECT_EQ(translator.Translate(QString::fromUtf8(c.Jet)).toStdString(), c.Sqlite);
}

// Ascending items get NULLS FIRST and Desc items NULLS LAST, except an aggregate such as Count(ID)
// Desc, which stays as written. Bracketed names become lower-case double-quoted ones. Like becomes
// COLLATE "und-x-icu" ILIKE, & uses coalesce, and a date difference becomes epoch seconds divided
// by 86400.0.
const TTranslationCase ServerTranslationCases[] = {
    {"PlainNamesStay", "Select * From Guest Where ID = ?", "Select * From Guest Where ID = ?"},
    {"BracketedNamesAreQuotedInLowerCase", "Select [Year], RatePlan.[RateTypeIDStr] From RatePlan",
     "Select \"year\", RatePlan.\"ratetypeidstr\" From RatePlan"},
    {"TopBecomesLimit", "Select Top 5 ID From Guest Order By ID",
     "Select ID From Guest Order By ID NULLS FIRST LIMIT 5"},
    // Ordered as the file orders: texts by their folded code points, empty values first.
    {"TextColumnsOrderAsInTheFile", "Select Top 5 Name From Guest Order By Name",
     "Select Name From Guest Order By lower(Name) COLLATE \"C\" NULLS FIRST LIMIT 5"},
    {"EachItemOfTheOrder",
     "Select ID From Room Order By Room.RoomType Desc, [Name], ID Asc, Count(ID) Desc, SumQty",
     "Select ID From Room Order By lower(Room.RoomType) COLLATE \"C\" Desc NULLS LAST, lower(\"name\") "
     "COLLATE \"C\" NULLS FIRST, ID Asc NULLS FIRST, Count(ID) Desc, SumQty NULLS FIRST"},
    {"OrderInsideASubQuery",
     "Select * From (Select PayType From Reservation Order By PayType) As P Where PayType = ?",
     "Select * From (Select PayType From Reservation Order By lower(PayType) COLLATE \"C\" NULLS FIRST) As P "
     "Where PayType = ?"},
    {"LikeIgnoresLetterCase", "Select ID From Guest Where Name Like ? And Code Not Like ?",
     "Select ID From Guest Where Name COLLATE \"und-x-icu\" ILIKE ? And Code COLLATE \"und-x-icu\" Not ILIKE "
     "?"},
    {"LikeOnAQualifiedColumn", "Select Guest.ID From Guest Where Guest.[Name] Like ?",
     "Select Guest.ID From Guest Where Guest.\"name\" COLLATE \"und-x-icu\" ILIKE ?"},
    {"ConcatenationTakesNullAsEmpty", "Select Name & Code From Guest",
     "Select coalesce((Name), '') || coalesce((Code), '') From Guest"},
    {"DaysBetweenTwoDates", "Select ID From Reservation Where CheckOutDate - CheckInDate > ?",
     "Select ID From Reservation Where (EXTRACT(EPOCH FROM (CheckOutDate - CheckInDate)) / 86400.0) > ?"},
    {"DateLiteralAsCanonicalText", "Select ID From Reservation Where CheckInDate >= #2012-05-01#",
     "Select ID From Reservation Where CheckInDate >= '2012-05-01 00:00:00'"},
    {"QuotedTextsUntouched", "Select ID From Guest Where Name = 'a [b] Like c'",
     "Select ID From Guest Where Name = 'a [b] Like c'"},
};

// Test names come from the Name field, as in the other suites.
INSTANTIATE_TEST_SUITE_P(Cases, JetTranslationForServer, testing::ValuesIn(ServerTranslationCases),
                         [](const testing::TestParamInfo<TTranslationCase>& info) {
                             return info.param.Name;
                         });

} // namespace
