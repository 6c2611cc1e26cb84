// Where the program finds the files installed with it: the same rule for the
// build tree, an installation under a prefix, and a folder that holds the
// program and its guide side by side.

#include "core/config/installed_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TGuideCase {
    const char* Name;
    const char* ProgramFolder; // below the temporary root
    QStringList GuidesPresent; // below the temporary root
    const char* Expected;      // below the temporary root
    friend void PrintTo(const TGuideCase& c, std::ostream* os) { *os << c.Name; }
};

class UserGuideFileTest : public ::testing::TestWithParam<TGuideCase> {};

TEST_P(UserGuideFileTest, FindsTheGuideOrNamesWhereItBelongs) {
    const TGuideCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QString::fromLatin1(c.ProgramFolder)));
    for (QString guide : c.GuidesPresent) {
        guide.replace(QStringLiteral("PACKAGE"), PackageName());
        ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(guide)).path()));
        QFile file(dir.filePath(guide));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString expected = QString::fromLatin1(c.Expected);
    expected.replace(QStringLiteral("PACKAGE"), PackageName());
    const QString program = dir.filePath(QString::fromLatin1(c.ProgramFolder));
    EXPECT_EQ(UserGuideFile(program), QDir::cleanPath(dir.filePath(expected)));
    // The program folder as the program knows it, with a trailing slash.
    EXPECT_EQ(UserGuideFile(program + QLatin1Char('/')), QDir::cleanPath(dir.filePath(expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UserGuideFileTest,
    ::testing::Values(
        TGuideCase{"installed",
                   "usr/bin",
                   {"usr/share/PACKAGE/guide/index.html"},
                   "usr/share/PACKAGE/guide/index.html"},
        TGuideCase{"build tree",
                   "build/src",
                   {"build/share/PACKAGE/guide/index.html"},
                   "build/share/PACKAGE/guide/index.html"},
        TGuideCase{
            "beside the program", "opt/hotel", {"opt/hotel/guide/index.html"}, "opt/hotel/guide/index.html"},
        TGuideCase{"share wins over beside",
                   "usr/bin",
                   {"usr/share/PACKAGE/guide/index.html", "usr/bin/guide/index.html"},
                   "usr/share/PACKAGE/guide/index.html"},
        TGuideCase{
            "missing: where an installation puts it", "usr/bin", {}, "usr/share/PACKAGE/guide/index.html"},
        // A folder of that name is no page.
        TGuideCase{"a folder named like the page",
                   "usr/bin",
                   {"usr/bin/guide/index.html/x"},
                   "usr/share/PACKAGE/guide/index.html"}),
    [](const ::testing::TestParamInfo<TGuideCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
