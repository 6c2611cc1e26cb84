// The reader of stored conditions: what it accepts is rebuilt from column
// names, operators and "?" with every constant bound; everything else is
// refused with a reason and where it was found.

#include "core/platform/errors.h"
#include "core/platform/stored_condition.h"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>

namespace {

// A Guest table of eight columns, seven declared TEXT and CreateDate declared DATETIME. The
// accepted cases expect column names rebuilt in this spelling, whatever case the condition used.
TSqlTableInfo GuestTable() {
    TSqlTableInfo table;
    table.Name = QStringLiteral("Guest");
    for (const char* name : {"ID", "Name", "Code", "EMail", "Company", "GuestTypeID", "IsDelete"})
        table.Columns << TSqlColumnInfo{QString::fromLatin1(name), QStringLiteral("TEXT"), false};
    table.Columns << TSqlColumnInfo{QStringLiteral("CreateDate"), QStringLiteral("DATETIME"), false};
    return table;
}

// A bound value as text, with its kind: "t:O'Brien", "i:3", "f:1.5", "d:2024-01-31 00:00:00",
// "p:A%" (a Like pattern), "null".
QString Shown(const TSqlParam& param) {
    // The kind comes from ValueKind, and the value is read from the variant by the type that kind
    // implies; a mismatch would make std::get throw and fail the test.
    const TSqlValue& value = param.Get();
    switch (param.ValueKind()) {
    case TSqlParam::TKind::Integer: return QStringLiteral("i:") + QString::number(std::get<qint64>(value));
    case TSqlParam::TKind::Float: return QStringLiteral("f:") + QString::number(std::get<double>(value));
    case TSqlParam::TKind::Text: return QStringLiteral("t:") + std::get<QString>(value);
    case TSqlParam::TKind::DateTime: return QStringLiteral("d:") + std::get<QString>(value);
    case TSqlParam::TKind::LikePattern: return QStringLiteral("p:") + std::get<QString>(value);
    // Null leaves the switch and reaches the "null" return below.
    case TSqlParam::TKind::Null: break;
    }
    return QStringLiteral("null");
}

struct TAccepted {
    const char* Why;
    const char* Condition;
    const char* Text;
    QStringList Values;
};

void PrintTo(const TAccepted& c, std::ostream* out) {
    *out << c.Condition;
}

class StoredConditionAccepted : public testing::TestWithParam<TAccepted> {};

TEST_P(StoredConditionAccepted, IsRebuiltWithItsConstantsBound) {
    const TAccepted& c = GetParam();
    // Text is the rebuilt condition with each constant replaced by "?", and Params holds the
    // constants in order of appearance.
    const TBoundSql bound = TranslateStoredCondition(QString::fromUtf8(c.Condition), GuestTable());
    EXPECT_EQ(bound.Text.toStdString(), c.Text);
    QStringList values;
    for (const TSqlParam& param : bound.Params)
        values << Shown(param);
    EXPECT_EQ(values, c.Values);
}

// Each case gives a name, the stored condition, the expected rebuilt text and the bound values.
// Keywords come back as And, Or, Not, Is Not Null and Like whatever their case. Columns come back
// in brackets, in the table's spelling and without a table prefix. Numbers become i or f (2e3
// becomes f:2000), and dates in #...# with dotted times become a full date and time. A text full
// of SQL words stays one value.
const TAccepted AcceptedCases[] = {
    {"Comparison", "IsDelete = 0", "[IsDelete] = ?", {"i:0"}},
    {"EveryComparisonOperator",
     "ID <> 1 And ID < 2 And ID <= 3 And ID > 4 And ID >= 5",
     "[ID] <> ? And [ID] < ? And [ID] <= ? And [ID] > ? And [ID] >= ?",
     {"i:1", "i:2", "i:3", "i:4", "i:5"}},
    {"TextWithADoubledQuote", "Name = 'O''Brien'", "[Name] = ?", {"t:O'Brien"}},
    {"DoubleQuotedTextIsText", "Name = \"Say \"\"hi\"\"\"", "[Name] = ?", {"t:Say \"hi\""}},
    {"EmptyText", "Code <> ''", "[Code] <> ?", {"t:"}},
    {"ConstantFirst", "0 = IsDelete", "? = [IsDelete]", {"i:0"}},
    {"ColumnAgainstColumn", "Name = Company", "[Name] = [Company]", {}},
    {"NumbersWholeRealAndNegative",
     "ID > -3 And ID < 1.5 And ID <> 2e3",
     "[ID] > ? And [ID] < ? And [ID] <> ?",
     {"i:-3", "f:1.5", "f:2000"}},
    {"LikeKeepsItsWildcards", "EMail Like '%@%'", "[EMail] Like ?", {"p:%@%"}},
    {"NotLike", "Name Not Like 'A[_]%'", "[Name] Not Like ?", {"p:A[_]%"}},
    {"IsNullAndIsNotNull",
     "Code Is Null Or Company Is Not Null",
     "[Code] Is Null Or [Company] Is Not Null",
     {}},
    {"InAList", "GuestTypeID In (1, 2, 'x')", "[GuestTypeID] In (?, ?, ?)", {"i:1", "i:2", "t:x"}},
    {"NotIn", "GuestTypeID Not In (3)", "[GuestTypeID] Not In (?)", {"i:3"}},
    {"BetweenDates",
     "CreateDate Between #2024-01-01# And #2024-12-31 23.59.59#",
     "[CreateDate] Between ? And ?",
     {"d:2024-01-01 00:00:00", "d:2024-12-31 23:59:59"}},
    {"NotBetween", "ID Not Between 1 And 9", "[ID] Not Between ? And ?", {"i:1", "i:9"}},
    {"AndOrNotAndParentheses",
     "IsDelete = 0 And (Code = '' Or Code Is Null) And Not (Name Like 'x%' Or Not ID = 1)",
     "[IsDelete] = ? And ([Code] = ? Or [Code] Is Null) And Not ([Name] Like ? Or Not [ID] = ?)",
     {"i:0", "t:", "p:x%", "i:1"}},
    {"KeywordsInAnyCaseNamesAsTheTableHasThem",
     "isdelete = 0 AND code IS NOT NULL or email like 'a'",
     "[IsDelete] = ? And [Code] Is Not Null Or [EMail] Like ?",
     {"i:0", "p:a"}},
    {"BracketedAndQualifiedColumns",
     "[Name] = 'a' And Guest.Code = 'b' And [Guest].[EMail] = 'c'",
     "[Name] = ? And [Code] = ? And [EMail] = ?",
     {"t:a", "t:b", "t:c"}},
    {"TextThatLooksLikeStatementsStaysAValue",
     "Name = 'x''; Delete From Guest; --'",
     "[Name] = ?",
     {"t:x'; Delete From Guest; --"}},
    {"BlanksAndLineBreaks", "  IsDelete\n=\t0  ", "[IsDelete] = ?", {"i:0"}},
};

// Each Why becomes the test's name, so it must be unique and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(Conditions, StoredConditionAccepted, testing::ValuesIn(AcceptedCases),
                         [](const auto& info) { return std::string(info.param.Why); });

struct TRefused {
    const char* Why;
    const char* Condition;
    const char* Reason; // a part of the message
};

void PrintTo(const TRefused& c, std::ostream* out) {
    *out << c.Condition;
}

class StoredConditionRefused : public testing::TestWithParam<TRefused> {};

TEST_P(StoredConditionRefused, SaysWhatAndWhere) {
    const TRefused& c = GetParam();
    // Only TSqlError is caught: a normal return is reported as "accepted", and any other exception
    // fails the test through gtest.
    try {
        TranslateStoredCondition(QString::fromUtf8(c.Condition), GuestTable());
        ADD_FAILURE() << "accepted";
    } catch (const TSqlError& e) {
        // Reason is only part of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_TRUE(e.EngineMessage.contains(QString::fromUtf8(c.Reason))) << e.EngineMessage.toStdString();
        // The error carries the condition exactly as given, not a rebuilt form.
        EXPECT_EQ(e.Statement, QString::fromUtf8(c.Condition));
    }
}

// Positions count characters from 1. In "ID In (Select GuestID From Reservation)" the word Select
// starts at 8, and in "IsDelete = 0; Delete From Guest" the semicolon is at 13. The cases refuse
// sub-selects, functions, columns of other tables, a second statement, comments, operators outside
// comparisons, placeholders, broken texts or dates, Null as a value and nesting beyond a limit.
const TRefused RefusedCases[] = {
    {"Empty", "", "The condition is empty"},
    {"OnlyBlanks", "   ", "The condition is empty"},
    {"SubSelect", "ID In (Select GuestID From Reservation)", "A sub-select is not accepted at position 8"},
    {"SubSelectAsAValue", "ID = (Select Max(ID) From Guest)", "A sub-select is not accepted at position 7"},
    {"Function", "Upper(Name) = 'A'", "A function (Upper) is not accepted at position 1"},
    {"FunctionAsAValue", "Name = Lower('A')", "A function (Lower) is not accepted"},
    {"Exists", "Exists (Select 1 From Guest)", "A function (Exists) is not accepted"},
    {"AnotherTablesColumn", "Reservation.Status = 1", "Reservation.Status is not a column of Guest"},
    {"AThreePartName", "main.Guest.Name = 'a'", "is not a column of Guest"},
    {"UnknownColumn", "NoSuchColumn = 1", "Unknown column NoSuchColumn at position 1"},
    {"SecondStatement", "IsDelete = 0; Delete From Guest",
     "A second statement (;) is not accepted at position 13"},
    {"LineComment", "IsDelete = 0 -- all", "A comment is not accepted at position 14"},
    {"BlockComment", "IsDelete = 0 /* all */", "A comment is not accepted"},
    {"Arithmetic", "ID + 1 = 2", "Unexpected '+'"},
    {"Concatenation", "Name & 'x' = 'y'", "Unexpected '&'"},
    {"NotEqualsTheCWay", "ID != 1", "Unexpected '!'"},
    {"Placeholder", "Name = ?", "Unexpected '?'"},
    {"ParameterName", "Name = :name", "Unexpected ':'"},
    {"UnterminatedText", "Name = 'abc", "Unterminated text"},
    {"InvalidDate", "CreateDate > #2024-02-30#", "Invalid date #2024-02-30#"},
    {"DateWithoutItsEnd", "CreateDate > #2024-02-01", "Unterminated date"},
    {"ComparisonMissing", "IsDelete", "Expected a comparison"},
    {"DoubleOperator", "IsDelete = = 0", "Expected a column or a constant, found '='"},
    {"UnclosedParenthesis", "(IsDelete = 0", "Expected ')'"},
    {"TrailingWords", "IsDelete = 0 Order By Name",
     "Expected And, Or or the end of the condition, found 'Order'"},
    {"UnionOfAnotherSelect", "ID = 1 Union Select Password From SysUser", "found 'Union'"},
    {"LikeWithAColumn", "Name Like Code", "Expected a text to compare with"},
    {"InWithAColumn", "ID In (GuestTypeID)", "Expected a constant, found 'GuestTypeID'"},
    {"NullAsAValue", "Code = Null", "found 'Null'"},
    {"NumberRunIntoAName", "ID = 12abc", "Unexpected 'a'"},
    {"TooDeep",
     "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((ID = 1))))))))))))))))))))))))))))"
     "))))))))))))))))))))))))))))))))))))))))",
     "nested too deeply"},
};

// Test names come from Why, as for the accepted cases.
INSTANTIATE_TEST_SUITE_P(Conditions, StoredConditionRefused, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.Why); });

} // namespace
