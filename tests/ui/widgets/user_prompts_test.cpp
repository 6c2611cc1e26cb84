// The message boxes the program shows: the style's standard icon for each
// kind, plain buttons, No preselected on questions, and a box wide enough for
// its whole title even when the text is short. Dialogs larger than the
// screen made to fit it. Whether the desktop has a program for a file.

#include "ui/widgets/program_icons.h"
#include "ui/widgets/user_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

const QString LongTitle = QStringLiteral("Hotel Management System - Quillon Version");

struct TBoxCase {
    const char* Name;
    TMessageKind Kind;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default; // NoButton: the box's own choice
    const char* ThemeIcon;               // the desktop's icon of the kind
    const char* ProgramPicture;          // shown where the desktop has none
    friend void PrintTo(const TBoxCase& c, std::ostream* os) { *os << c.Name; }
};

class MessageBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(MessageBoxTest, StandardIconPlainButtonsAndTheWholeTitle) {
    const TBoxCase& c = GetParam();
    QMessageBox box;
    PrepareMessageBox(box, c.Kind, LongTitle, QStringLiteral("Are you sure?"));
    EXPECT_EQ(box.windowTitle(), LongTitle);
    EXPECT_EQ(box.icon(), c.Icon);
    EXPECT_EQ(box.standardButtons(), c.Buttons);
    if (c.Default != QMessageBox::NoButton) {
        EXPECT_EQ(box.defaultButton(), box.button(c.Default));
        EXPECT_EQ(box.escapeButton(), box.button(c.Default));
    }
    for (const QAbstractButton* button : box.buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    // Without a desktop icon theme (as here, offscreen) the style would show
    // its small built-in bitmaps; the box shows the program's SVG picture.
    if (QIcon::fromTheme(QString::fromLatin1(c.ThemeIcon)).isNull()) {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        ASSERT_NE(label, nullptr);
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        const QImage expected = ProgramIcon(QString::fromLatin1(c.ProgramPicture))
                                    .pixmap(QSize(size, size), box.devicePixelRatioF())
                                    .toImage();
        EXPECT_EQ(label->pixmap().toImage(), expected);
    }

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int screenWidth = box.screen()->availableGeometry().width();
    EXPECT_GE(box.width(), std::min(MessageBoxTitleWidth(LongTitle), screenWidth * 9 / 10));
    EXPECT_LE(box.width(), screenWidth);
    box.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxTest,
    ::testing::Values(TBoxCase{"information", TMessageKind::Info, QMessageBox::Information, QMessageBox::Ok,
                               QMessageBox::NoButton, "dialog-information", "about"},
                      TBoxCase{"error", TMessageKind::Error, QMessageBox::Warning, QMessageBox::Ok,
                               QMessageBox::NoButton, "dialog-warning", "warning"},
                      TBoxCase{"question", TMessageKind::Question, QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "dialog-question",
                               "help"}),
    [](const ::testing::TestParamInfo<TBoxCase>& info) { return std::string(info.param.Name); });

// A title that is wider than the screen leaves the box on the screen.
TEST(MessageBoxWidth, NeverWiderThanTheScreen) {
    QMessageBox box;
    const QString title = LongTitle.repeated(20);
    PrepareMessageBox(box, TMessageKind::Info, title, QStringLiteral("Saved."));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_LE(box.width(), box.screen()->availableGeometry().width());
    box.hide();
}

} // namespace

namespace {

// A dialog with a form of the given size and OK and Cancel below it.
std::unique_ptr<QDialog> DialogOfSize(const QSize& form) {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* fields = new QWidget(dialog.get());
    fields->setObjectName(QStringLiteral("fields"));
    fields->setMinimumSize(form);
    layout->addWidget(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
    layout->addWidget(buttons);
    return dialog;
}

TEST(FitDialogToScreen, ADialogThatFitsIsLeftAsItIs) {
    auto dialog = DialogOfSize(QSize(300, 200));
    const QSize before = dialog->sizeHint();
    EXPECT_FALSE(FitDialogToScreen(*dialog, QSize(800, 600)));
    EXPECT_EQ(dialog->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(dialog->sizeHint(), before);
}

// Too tall, too wide, and a fixed size (as several dialogs have) too large.
TEST(FitDialogToScreen, ALargerDialogScrollsWithinTheScreenAndKeepsItsButtons) {
    const QSize available(640, 400);
    for (const QSize& form : {QSize(300, 700), QSize(900, 200), QSize(900, 700)})
        for (const bool fixed : {false, true}) {
            auto dialog = DialogOfSize(form);
            if (fixed)
                dialog->setFixedSize(dialog->sizeHint());
            ASSERT_TRUE(FitDialogToScreen(*dialog, available)) << form.width() << "x" << form.height();
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            EXPECT_LE(dialog->width(), available.width());
            EXPECT_LE(dialog->height(), available.height());
            auto* scroller = dialog->findChild<QScrollArea*>();
            ASSERT_NE(scroller, nullptr);
            // Everything is still there, inside the scrolled page, at its full size.
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            EXPECT_TRUE(scroller->widget()->isAncestorOf(buttons));
            EXPECT_GE(dialog->findChild<QWidget*>(QStringLiteral("fields"))->height(), form.height());
            // OK can be scrolled into view.
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            scroller->ensureWidgetVisible(ok);
            const QRect shown(ok->mapTo(dialog.get(), QPoint(0, 0)), ok->size());
            EXPECT_TRUE(dialog->rect().contains(shown)) << form.width() << "x" << form.height();
        }
}

// The desktop's answer, played by an xdg-mime of the test's own on the PATH.
class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        SavedPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", SavedPath); }

    // xdg-mime prints `answer` for "query default TYPE" and writes the type down.
    void DesktopAnswers(const QByteArray& answer) {
        QFile tool(Folder.filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho \"$3\" > \"${0%/*}/asked\"\n");
        if (!answer.isEmpty())
            tool.write("echo " + answer + "\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(Folder.path()));
    }
    QString Asked() {
        QFile asked(Folder.filePath(QStringLiteral("asked")));
        return asked.open(QIODevice::ReadOnly) ? QString::fromUtf8(asked.readAll()).trimmed() : QString();
    }

    QTemporaryDir Folder;
    QByteArray SavedPath;
};

TEST_F(DesktopProgramTest, AFileTypeWithoutAProgramIsSaidToHaveNone) {
    DesktopAnswers(QByteArray()); // no PDF viewer installed
    EXPECT_FALSE(DesktopHasProgramFor(QStringLiteral("/tmp/INV261213015.pdf")));
    EXPECT_EQ(Asked(), QStringLiteral("application/pdf"));

    DesktopAnswers("org.gnome.Evince.desktop");
    EXPECT_TRUE(DesktopHasProgramFor(QStringLiteral("/tmp/INV261213015.pdf")));
    EXPECT_TRUE(DesktopHasProgramFor(QStringLiteral("mailto:desk@example.com")));
    EXPECT_EQ(Asked(), QStringLiteral("x-scheme-handler/mailto"));
}

TEST_F(DesktopProgramTest, WithoutXdgMimeTheOpenerIsTried) {
    qputenv("PATH", QFile::encodeName(Folder.path())); // an empty folder: no xdg-mime
    EXPECT_TRUE(DesktopHasProgramFor(QStringLiteral("/tmp/INV261213015.pdf")));
}

} // namespace
