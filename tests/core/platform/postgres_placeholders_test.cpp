// The program writes its placeholders as ?; the server numbers them. Only
// placeholders are numbered: a question mark in a quoted text, a quoted name
// or a comment is part of the statement.

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_value.h"

#include <gtest/gtest.h>

namespace {

TEST(PostgresPlaceholders, OnlyPlaceholdersAreNumberedInTheirOrder) {
    struct TCase {
        const char* Label;
        const char* Program;
        const char* Server;
    };
    const TCase cases[] = {
        {"none", "SELECT 1", "SELECT 1"},
        {"in order", "SELECT * FROM t WHERE a = ? AND b IN (?, ?)",
         "SELECT * FROM t WHERE a = $1 AND b IN ($2, $3)"},
        {"a quoted text", "SELECT '?' || ? FROM t", "SELECT '?' || $1 FROM t"},
        {"a doubled quote inside a text", "SELECT 'it''s ?', ?", "SELECT 'it''s ?', $1"},
        {"a quoted name", "SELECT \"Who?\" FROM t WHERE x = ?", "SELECT \"Who?\" FROM t WHERE x = $1"},
        {"a line comment", "SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"a block comment", "SELECT /* ? */ ?", "SELECT /* ? */ $1"},
        {"an unended text", "SELECT ?, 'open ?", "SELECT $1, 'open ?"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NumberedPlaceholders(QByteArray(c.Program)), QByteArray(c.Server)) << c.Label;
}

TEST(PostgresPlaceholders, SqlStatesAreDistinctEngineCodes) {
    EXPECT_NE(SqlStateCode("23505"), 0);
    EXPECT_NE(SqlStateCode("23505"), SqlStateCode("23P01"));
    EXPECT_EQ(SqlStateCode("40001"), SqlStateCode("40001"));
    EXPECT_EQ(SqlStateCode(nullptr), 0);
}

// A typed text is found as typed on the server too: the Jet escapes the
// search helpers write become the server's.
TEST(PostgresPlaceholders, LikePatternsTakeTheServersEscapes) {
    struct TCase {
        const char* Label;
        TSqlParam Pattern;
        const char* Server;
    };
    const TCase cases[] = {
        {"plain text", TSqlParam::StartsWith(QStringLiteral("Anna")), "Anna%"},
        {"percent and underscore", TSqlParam::Contains(QStringLiteral("50%_off")), "%50\\%\\_off%"},
        {"an opening bracket", TSqlParam::StartsWith(QStringLiteral("[VIP]")), "\\[VIP]%"},
        {"a backslash", TSqlParam::Contains(QStringLiteral("C:\\x")), "%C:\\\\x%"},
        {"a pattern the program writes", TSqlParam::Pattern(QStringLiteral("A[_]%")), "A\\_%"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Pattern.ValueKind(), TSqlParam::TKind::LikePattern) << c.Label;
        EXPECT_EQ(ServerLikePattern(std::get<QString>(c.Pattern.Get())).toStdString(), c.Server) << c.Label;
    }
}

} // namespace
