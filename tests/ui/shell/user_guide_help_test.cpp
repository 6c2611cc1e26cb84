// Help (F1): the user guide page that ships with the program, what the user
// is told when it cannot be shown, and the page the build makes from the
// README with its pictures beside it.

#include "support/test_user.h"
#include "ui/framework/message_boxes.h"
#include "ui/shell/user_guide_help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct THelpCase {
    const char* Name;
    bool GuidePresent;
    bool ViewerFound;
    bool Opened;                        // handed to the desktop
    QString (*Message)(const QString&); // what the user reads; none: nothing
    TMessageKind Kind;
    friend void PrintTo(const THelpCase& c, std::ostream* os) { *os << c.Name; }
};

class OpenUserGuideTest : public ::testing::TestWithParam<THelpCase> {};

TEST_P(OpenUserGuideTest, OpensTheGuideOrSaysWhyNot) {
    const THelpCase& c = GetParam();
    QTemporaryDir folder;
    const QString guide = QDir(folder.path()).filePath(QStringLiteral("guide/index.html"));
    if (c.GuidePresent) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("guide")));
        QFile page(guide);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    TTestUser user;
    user.OpeningSucceeds = c.ViewerFound;
    OpenUserGuide(nullptr, guide);
    EXPECT_EQ(user.OpenedFiles, c.Opened ? QStringList{guide} : QStringList{});
    if (c.Message) {
        EXPECT_EQ(user.Messages, QStringList{c.Message(guide)});
        EXPECT_EQ(user.MessageKinds, QList<TMessageKind>{c.Kind});
        EXPECT_TRUE(user.Messages.value(0).contains(QDir::toNativeSeparators(guide)));
    } else {
        EXPECT_TRUE(user.Messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUserGuideTest,
    ::testing::Values(THelpCase{"shown", true, true, true, nullptr, TMessageKind::Info},
                      THelpCase{"no viewer", true, false, true, NoGuideViewerText, TMessageKind::Info},
                      THelpCase{"missing", false, true, false, MissingGuideText, TMessageKind::Error}),
    [](const ::testing::TestParamInfo<THelpCase>& info) { return "Case" + std::to_string(info.index); });

// The page the build made: the README's guide, not its developers' part,
// with every picture it shows copied beside it.
TEST(UserGuidePage, HoldsTheGuideWithItsPictures) {
    const QString pageFile = QStringLiteral(HOTEL_USER_GUIDE_FILE);
    QFile page(pageFile);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << pageFile.toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("User guide")));
    EXPECT_TRUE(html.contains(QStringLiteral("Logging in")));
    EXPECT_FALSE(html.contains(QStringLiteral("For developers")));
    EXPECT_FALSE(html.contains(QStringLiteral("docs/images/")));

    static const QRegularExpression picture(QStringLiteral(R"re(<img src="([^"]+)")re"));
    QStringList pictures;
    for (const QRegularExpressionMatch& match : picture.globalMatch(html))
        pictures << match.captured(1);
    EXPECT_TRUE(pictures.contains(QStringLiteral("images/login.png"))) << pictures.join(' ').toStdString();
    const QDir folder = QFileInfo(pageFile).dir();
    for (const QString& name : pictures)
        EXPECT_TRUE(QFileInfo(folder.filePath(name)).isFile()) << name.toStdString();
}

} // namespace
