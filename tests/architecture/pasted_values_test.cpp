// No value of a user, a record or a setting is pasted into a statement:
// outside the platform layer (which builds statements from the schema's own
// names) there is no quoting helper, no Jet date literal filled from a value
// and no statement text filled in with Format or arg(). A value that still
// went that way fails here with its file and line.

#include "pasted_values.h"

#include <gtest/gtest.h>

namespace {

const QString SourceRoot = QStringLiteral(HOTEL_SOURCE_DIR "/src");

QStringList Texts(const QList<TPastedValue>& found) {
    QStringList texts;
    for (const TPastedValue& place : found)
        texts << place.Text();
    return texts;
}

TEST(PastedValues, NoneInTheProgram) {
    // Every folder but the platform, which binds what the others hand it.
    const QList<TPastedValue> found = FindPastedValues(
        SourceRoot,
        {QStringLiteral("core/store"), QStringLiteral("core/config"), QStringLiteral("core/domain"),
         QStringLiteral("cli"), QStringLiteral("demo"), QStringLiteral("documents"), QStringLiteral("ui")});
    EXPECT_TRUE(found.isEmpty()) << Texts(found).join(QLatin1Char('\n')).toStdString();
}

struct TSourceCase {
    const char* Name;
    const char* Source;
    int Line; // of the finding; 0 for none
};

void PrintTo(const TSourceCase& c, std::ostream* os) {
    *os << c.Name;
}

class PastedValuesIn : public testing::TestWithParam<TSourceCase> {};

TEST_P(PastedValuesIn, AreFoundOnTheirLine) {
    const TSourceCase& c = GetParam();
    const QList<TPastedValue> found =
        FindPastedValuesInText(QStringLiteral("x.cpp"), QString::fromUtf8(c.Source));
    if (c.Line == 0) {
        EXPECT_TRUE(found.isEmpty()) << Texts(found).join(QLatin1Char('\n')).toStdString();
    } else {
        ASSERT_EQ(found.size(), 1) << Texts(found).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(found.first().Line, c.Line);
    }
}

const TSourceCase SourceCases[] = {
    {"QuotingHelper", "x;\nOpenQuery(\"Select ID From Guest Where Name = \" + QuotedStr(name));", 2},
    {"LikeHelper", "auto p = LikeLiteral(text) + '%';", 1},
    {"FormatIntoStatement",
     "OpenQuery(Format(QStringLiteral(\"Select * From Room Where IsDelete = 0 \"\n"
     "                                \"And ID = %d \"), {id}));",
     1},
    {"ArgIntoStatement", "\n\nQStringLiteral(\"Select ID From Guest Where ID In (%1)\").arg(ids)", 3},
    {"ArgIntoPlainLiteral", "QString(\"Update Room Set Name = '%1'\").arg(name)", 1},
    {"DateHole", "sql += QStringLiteral(\"CheckInDate = #%s# \");", 1},
    {"BoundStatement", "OpenQuery(QStringLiteral(\"Select ID From Guest Where Name = ? \"), {name});", 0},
    {"FormatOfAMessage", "ShowInfo(Format(Text(\"Taken\", \"Room %s is taken\"), {room}));", 0},
    {"ArgOfAMessage", "QStringLiteral(\"Cannot open %1\").arg(file)", 0},
    {"StatementInAComment", "// Format(QStringLiteral(\"Select %d\"), {id})\nint x;", 0},
    {"QuoteInACharacter", "if (c == '\"') x = QStringLiteral(\"Select 1\");", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, PastedValuesIn, testing::ValuesIn(SourceCases),
                         [](const testing::TestParamInfo<TSourceCase>& info) { return info.param.Name; });

} // namespace
