// The folders of src/ are the layers of the program: includes run downward
// only, as the table in layers.txt says, and the engine's headers stay in
// the store. A wrong include fails here with its file and line.

#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both paths come from HOTEL_SOURCE_DIR, which the build has to define. The tests read the live
// tree, so adding a folder or an include under src/ changes what they report.
const QString SourceRoot = QStringLiteral(HOTEL_SOURCE_DIR "/src");
const QString LayerTable = QStringLiteral(HOTEL_SOURCE_DIR "/tests/architecture/layers.txt");

// Each violation becomes its "file:line: #include ...: reason" line, so a failing expectation
// prints one finding per line.
QStringList Texts(const QList<TIncludeViolation>& violations) {
    QStringList texts;
    for (const TIncludeViolation& violation : violations)
        texts << violation.Text();
    return texts;
}

// Beyond a clean read, every folder named as a target must itself be a key of Uses. A misspelt
// target folder therefore fails here instead of quietly allowing nothing.
TEST(Layers, TheTableReadsCleanly) {
    const TLayerRules rules = ReadLayerRules(LayerTable);
    EXPECT_TRUE(rules.Problems.isEmpty()) << rules.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rules.Uses.contains(QStringLiteral("core/platform")));
    // The table names only folders that are layers.
    for (auto it = rules.Uses.constBegin(); it != rules.Uses.constEnd(); ++it)
        for (const QString& folder : it.value())
            EXPECT_TRUE(rules.Uses.contains(folder))
                << it.key().toStdString() << " uses unknown " << folder.toStdString();
}

// Gathers the layer folder of each .h and .cpp file below src/, as a path relative to the source
// root.
TEST(Layers, EveryFolderOfTheSourcesIsInTheTable) {
    const TLayerRules rules = ReadLayerRules(LayerTable);
    QSet<QString> folders;
    QDirIterator it(SourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << LayerFolderOf(QDir(SourceRoot).relativeFilePath(it.next()));
    // A wrong source root would give an empty set, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(folders.isEmpty());
    for (const QString& folder : folders)
        EXPECT_TRUE(rules.Uses.contains(folder)) << folder.toStdString() << " needs a line in layers.txt";
}

// The whole tree against the real table; all offending includes are printed in one message.
TEST(Layers, EveryIncludeOfTheSourcesRunsDownward) {
    const TLayerRules rules = ReadLayerRules(LayerTable);
    const QList<TIncludeViolation> violations = CheckIncludes(SourceRoot, rules);
    EXPECT_TRUE(violations.isEmpty()) << Texts(violations).join(QLatin1Char('\n')).toStdString();
}

// A small tree with one right and three wrong includes shows that the check
// finds what it should, with file and line.
class LayersOnAFixture : public ::testing::Test {
protected:
    // Parent folders are made first because the file cannot be opened inside a folder that does
    // not exist yet. A failed open ends the test through the ASSERT.
    void Write(const QString& relative, const QByteArray& text) {
        const QString path = Dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Three layers: core/store and ui/widgets may use only core/platform, core/platform uses
    // nothing, and <sqlite3.h> may be included from core/platform alone.
    TLayerRules Rules() const {
        TLayerRules rules;
        rules.Uses[QStringLiteral("core/platform")] = {};
        rules.Uses[QStringLiteral("core/store")] = {QStringLiteral("core/platform")};
        rules.Uses[QStringLiteral("ui/widgets")] = {QStringLiteral("core/platform")};
        rules.OnlyFrom[QStringLiteral("<sqlite3.h>")] = {QStringLiteral("core/platform")};
        return rules;
    }
    QTemporaryDir Dir;
};

// Three of the five files break a rule. typo.cpp names core/platform/date.h, which is not in the
// tree (dates.h is). engine.cpp includes <sqlite3.h> outside core/platform. grid.h reaches from
// ui/widgets up into core/store. The <QString> in guests.h is not reported.
TEST_F(LayersOnAFixture, AWrongIncludeIsReportedWithFileAndLine) {
    Write("core/platform/dates.h", "#pragma once\n");
    Write("core/store/guests.h", "#pragma once\n#include \"core/platform/dates.h\"\n#include <QString>\n");
    Write("ui/widgets/grid.h", "#pragma once\n// the grid\n#include \"core/store/guests.h\"\n");
    Write("core/store/engine.cpp", "#include <sqlite3.h>\n");
    Write("core/platform/typo.cpp", "#include \"core/platform/date.h\"\n");

    const QList<TIncludeViolation> violations = CheckIncludes(Dir.path(), Rules());
    // The ASSERT keeps the indexing below in range. The expected order is by relative path, so
    // core/platform comes before core/store, and both come before ui.
    ASSERT_EQ(violations.size(), 3) << Texts(violations).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(violations[0].File, "core/platform/typo.cpp");
    EXPECT_EQ(violations[1].File, "core/store/engine.cpp");
    EXPECT_EQ(violations[1].Line, 1);
    EXPECT_EQ(violations[1].Include, "<sqlite3.h>");
    EXPECT_EQ(violations[2].File, "ui/widgets/grid.h");
    EXPECT_EQ(violations[2].Line, 3);
    EXPECT_EQ(violations[2].Include, "\"core/store/guests.h\"");
    EXPECT_EQ(violations[2].Text(),
              "ui/widgets/grid.h:3: #include \"core/store/guests.h\": ui/widgets may not use "
              "core/store (runs against the layers)");
}

// ui/reports has no key in Uses, so even its include of the lowest layer is reported, with a
// reason that says so.
TEST_F(LayersOnAFixture, AFolderMissingFromTheTableMayIncludeNothingOfTheOthers) {
    Write("core/platform/dates.h", "#pragma once\n");
    Write("ui/reports/report.h", "#include \"core/platform/dates.h\"\n");
    const QList<TIncludeViolation> violations = CheckIncludes(Dir.path(), Rules());
    ASSERT_EQ(violations.size(), 1);
    EXPECT_TRUE(violations[0].Reason.contains("not in the table")) << violations[0].Text().toStdString();
}

} // namespace
