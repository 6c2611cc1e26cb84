/*
 * Tests the export dialog and the ExportGridTo functions against a one-row source, with the file
 * chooser and message boxes answered by handlers that record what was asked. Tests either drive
 * the form's children by object name and press Export, or call an export function directly. They
 * then check the file written in a temporary folder, the filter and suggested name offered, the
 * questions asked, and whether the dialog closed or stayed open. ShowExportDialog runs the form
 * through User.OnDialog, which each test sets to click its way through.
 */
#include "ui/framework/export_form.h"

#include "support/qt_print.h"
#include "support/test_files.h"
#include "support/test_user.h"
#include "ui/framework/message_boxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The message handler compares question texts with these to pick its answer.
const QString OverwriteQuestion = QStringLiteral("The file already exists, overwrite it?");
const QString OpenQuestion = QStringLiteral("Do you want to open this file now?");

// One row for room 101 at 80.00: Texts hold the display strings and Values the raw values; tests
// change Title to check the naming rules.
class TListSource : public IExportSource {
public:
    QString Title = QStringLiteral("Rooms");
    TExportTable ExportTable() const override {
        TExportTable table;
        table.Title = Title;
        table.Columns = {{QStringLiteral("Room"), TValueKind::Text, QString(), 80},
                         {QStringLiteral("Rate"), TValueKind::Money, QStringLiteral("$,0.00;$-,0.00"), 80}};
        TExportRow row;
        row.Texts = {QStringLiteral("101"), QStringLiteral("$80.00")};
        row.Values = {QStringLiteral("101"), 80.0};
        table.Rows = {row};
        return table;
    }
};

// Answers the file chooser and the message boxes without a user, and records
// what was asked.
class ExportDialog : public testing::Test {
protected:
    // Every chooser request must be a save; its filter and default suffix are recorded joined by
    // '|', for example "HTML Files(*.html)|html". An empty ChosenFile acts as a cancelled choice.
    void SetUp() override {
        User.OnFile = [this](const TFileRequest& request) {
            EXPECT_EQ(request.Mode, TFileRequest::TMode::Save);
            Filters << request.Filter + QLatin1Char('|') + request.DefaultSuffix;
            Suggested << request.SuggestedName;
            return ChosenFile;
        };
        // Errors are recorded and answered true; any other message counts as a question and gets
        // OverwriteAnswer for the overwrite question and OpenAnswer for anything else.
        User.OnMessage = [this](TMessageKind kind, const QString& text) {
            if (kind == TMessageKind::Error) {
                Errors << text;
                return true;
            }
            Questions << text;
            return text == OverwriteQuestion ? OverwriteAnswer : OpenAnswer;
        };
    }

    // A path inside the temporary folder, which goes away with the fixture.
    QString File(const QString& name) const { return Dir.filePath(name); }

    // Looks a child up by object name and reports the name when none is found.
    template <typename T> static T* Child(QWidget& form, const char* name) {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QTemporaryDir Dir;
    TListSource Source;
    QString ChosenFile;
    bool OverwriteAnswer = false;
    bool OpenAnswer = false;
    QStringList Filters;
    QStringList Suggested;
    QStringList Questions;
    QStringList Errors;
    TTestUser User;
    QStringList& Opened = User.OpenedFiles;
};

TEST_F(ExportDialog, ShowsTheFormatsWithExcelSelected) {
    TExportForm form;
    form.SetExportSource(Source);
    EXPECT_EQ(form.objectName(), QStringLiteral("ExportForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Export File Formats"));
    EXPECT_EQ(Child<QGroupBox>(form, "grpExportFormat")->title(), QStringLiteral("Export File Formats"));
    EXPECT_EQ(Child<QRadioButton>(form, "edtExcel")->text(), QStringLiteral("&Excel"));
    EXPECT_EQ(Child<QRadioButton>(form, "edtHTML")->text(), QStringLiteral("&HTML"));
    EXPECT_EQ(Child<QRadioButton>(form, "edtPlainText")->text(), QStringLiteral("&Plain Text"));
    EXPECT_EQ(Child<QPushButton>(form, "btnExport")->text(), QStringLiteral("E&xport..."));
    EXPECT_EQ(Child<QPushButton>(form, "btnCancel")->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(Child<QRadioButton>(form, "edtExcel")->isChecked());
    EXPECT_TRUE(Child<QPushButton>(form, "btnExport")->isDefault());
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pointSize(), 8);

    form.show();
    // Once shown, the minimum and maximum sizes are equal, so the dialog cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the dialog has a fixed size";
}

// Escape rejects and hides the dialog before any file is asked for.
TEST_F(ExportDialog, EscapeCancelsWithoutExporting) {
    TExportForm form;
    form.SetExportSource(Source);
    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(Filters.isEmpty());
}

// The dialog is opened twice and the user picks plain text each time, yet Excel is checked on
// every opening, so the choice is not kept between openings.
TEST_F(ExportDialog, SelectsExcelEveryTimeItOpens) {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    QList<bool> excelSelected;
    QList<QPoint> offsets;
    User.OnDialog = [&](QDialog& dialog) {
        auto* form = dynamic_cast<TExportForm*>(&dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return false;
        form->show();
        QApplication::processEvents();
        excelSelected << form->findChild<QRadioButton*>(QStringLiteral("edtExcel"))->isChecked();
        offsets << form->frameGeometry().center() - owner.frameGeometry().center();
        // The user picks another format, then leaves.
        form->findChild<QRadioButton*>(QStringLiteral("edtPlainText"))->click();
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        return form->result() == QDialog::Accepted;
    };
    for (int opening = 0; opening < 2; ++opening)
        ShowExportDialog(&owner, Source);
    EXPECT_EQ(excelSelected, (QList<bool>{true, true}));
    // Centred on its owner.
    ASSERT_EQ(offsets.size(), 2);
    // Centring is checked on the first opening, within a Manhattan distance of 2 pixels between
    // the two centres.
    EXPECT_LE(offsets[0].manhattanLength(), 2);
    EXPECT_TRUE(Filters.isEmpty());
}

TEST_F(ExportDialog, CancellingTheFileChoiceKeepsTheDialogOpenWithTheSameChoice) {
    TExportForm form;
    form.SetExportSource(Source);
    form.show();
    Child<QRadioButton>(form, "edtHTML")->click();
    // An empty choice counts as cancelled: the dialog stays open with HTML still checked, asks
    // nothing and writes nothing.
    ChosenFile.clear();
    Child<QPushButton>(form, "btnExport")->click();

    EXPECT_EQ(Filters, QStringList{"HTML Files(*.html)|html"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Child<QRadioButton>(form, "edtHTML")->isChecked());
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_TRUE(QDir(Dir.path()).isEmpty());
}

struct TFormatCase {
    const char* Button;
    const char* FilterAndSuffix;
    const char* Extension;
    // Each case's file must begin with these bytes.
    const char* Start; // the first bytes of the file
};

// gtest prints a failing case's parameter through this, showing the button name in place of the
// raw struct.
void PrintTo(const TFormatCase& c, std::ostream* out) {
    *out << c.Button;
}

class ExportDialogFormat : public ExportDialog, public testing::WithParamInterface<TFormatCase> {};

TEST_P(ExportDialogFormat, WritesTheChosenFileWithItsExtensionAndCloses) {
    TExportForm form;
    form.SetExportSource(Source);
    form.show();
    Child<QRadioButton>(form, GetParam().Button)->click();
    // The format's extension is added to a name typed without one, giving "rooms.xlsx",
    // "rooms.html" or "rooms.txt".
    ChosenFile = File(QStringLiteral("rooms")); // typed without an extension
    Child<QPushButton>(form, "btnExport")->click();

    const QString written = File(QStringLiteral("rooms.") + QString::fromLatin1(GetParam().Extension));
    EXPECT_EQ(Filters, QStringList{QString::fromLatin1(GetParam().FilterAndSuffix)});
    // The chooser offered the screen's name and today's date.
    EXPECT_EQ(Suggested, QStringList{QStringLiteral("Rooms %1.%2")
                                         .arg(QDate::currentDate().toString(Qt::ISODate),
                                              QString::fromLatin1(GetParam().Extension))});
    // An xlsx file is a zip archive and so starts with "PK"; the text case shows the layout, with
    // tab-separated cells from the display texts and a newline after each row.
    EXPECT_TRUE(ReadBytes(written).startsWith(GetParam().Start));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
    // The file was new, so only the open question is asked; the answer No opens nothing, and the
    // dialog closes as accepted.
    EXPECT_EQ(Questions, QStringList{OpenQuestion});
    EXPECT_TRUE(Opened.isEmpty()) << "the user answered No";
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportDialogFormat,
    testing::Values(TFormatCase{"edtExcel", "Excel Files(*.xlsx)|xlsx", "xlsx", "PK"},
                    TFormatCase{"edtHTML", "HTML Files(*.html)|html", "html", "<!DOCTYPE html>"},
                    TFormatCase{"edtPlainText", "TXT Files(*.txt)|txt", "txt", "Room\tRate\n101\t$80.00\n"}));

// A list without a title of its own is named and headed with the caption of
// its screen; a list's own title wins.
TEST_F(ExportDialog, AnUntitledListTakesTheScreensCaption) {
    // An empty own title takes the screen caption; the file name swaps '<' and '>' for '-', giving
    // "Guests -A&B-", while the HTML title escapes them as entities. With no title at all, the
    // name is "Export" and the HTML title is the file's base name, "page".
    const struct {
        const char* OwnTitle;
        const char* ScreenTitle;
        const char* FileName;
        const char* HtmlTitle;
    } cases[] = {
        {"", "Guests <A&B>", "Guests -A&B-", "<title>Guests &lt;A&amp;B&gt;</title>"},
        {"Rooms", "Room Management", "Rooms", "<title>Rooms</title>"},
        {"", "", "Export", "<title>page</title>"}, // nothing names it: the file's name
    };
    for (const auto& c : cases) {
        Source.Title = QString::fromUtf8(c.OwnTitle);
        Suggested.clear();
        ChosenFile = File(QStringLiteral("page.html"));
        // Removing the previous case's file keeps the overwrite question from being asked.
        QFile::remove(ChosenFile);
        User.OnDialog = [](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("edtHTML"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
            return dialog.result() == QDialog::Accepted;
        };
        ShowExportDialog(nullptr, Source, QString::fromUtf8(c.ScreenTitle));
        ASSERT_EQ(Suggested.size(), 1) << c.ScreenTitle;
        EXPECT_EQ(Suggested[0], QString::fromUtf8(c.FileName) + QLatin1Char(' ') +
                                    QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".html"));
        EXPECT_TRUE(QString::fromUtf8(ReadBytes(ChosenFile)).contains(QString::fromUtf8(c.HtmlTitle)))
            << c.ScreenTitle;
    }
}

TEST_F(ExportDialog, KeepsAnExtensionTheUserTyped) {
    ChosenFile = File(QStringLiteral("rooms.htm"));
    // An empty file name makes the export ask the chooser; "rooms.htm" keeps its extension and
    // gets no ".html" added.
    EXPECT_TRUE(ExportGridToHtmlFile(Source, QString(), nullptr));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"rooms.htm"});
}

// Answering No to overwrite keeps the old content, skips the open question and leaves the dialog
// open on the same format; a direct call with the same answer returns false.
TEST_F(ExportDialog, NoToOverwriteLeavesTheFileAndAsksNothingMore) {
    ChosenFile = File(QStringLiteral("rooms.txt"));
    WriteBytes(ChosenFile, "keep me");
    OverwriteAnswer = false;
    OpenAnswer = true;

    TExportForm form;
    form.SetExportSource(Source);
    form.show();
    Child<QRadioButton>(form, "edtPlainText")->click();
    Child<QPushButton>(form, "btnExport")->click();

    EXPECT_EQ(ReadBytes(ChosenFile), QByteArray("keep me"));
    EXPECT_EQ(Questions, QStringList{OverwriteQuestion});
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Child<QRadioButton>(form, "edtPlainText")->isChecked());
    EXPECT_FALSE(ExportGridToTextFile(Source, QString(), nullptr));
}

TEST_F(ExportDialog, YesToOverwriteAndToOpenReplacesAndOpensTheFile) {
    ChosenFile = File(QStringLiteral("rooms.txt"));
    WriteBytes(ChosenFile, "old");
    OverwriteAnswer = true;
    OpenAnswer = true;

    // Yes to both replaces the old text, asks the two questions in order and opens the file once.
    EXPECT_TRUE(ExportGridToTextFile(Source, QString(), nullptr));
    EXPECT_EQ(ReadBytes(ChosenFile), QByteArray("Room\tRate\n101\t$80.00\n"));
    EXPECT_EQ(Questions, (QStringList{OverwriteQuestion, OpenQuestion}));
    EXPECT_EQ(Opened, QStringList{ChosenFile});
}

TEST_F(ExportDialog, NoProgramToOpenTheFileIsShown) {
    ChosenFile = File(QStringLiteral("rooms.txt"));
    OpenAnswer = true;
    // Opening fails, so a message built by NoProgramText is shown, yet the export itself still
    // returns true.
    User.OpeningSucceeds = false;
    EXPECT_TRUE(ExportGridToTextFile(Source, QString(), nullptr));
    EXPECT_EQ(Opened, QStringList{ChosenFile});
    EXPECT_TRUE(User.Messages.contains(NoProgramText(ChosenFile)));
}

TEST_F(ExportDialog, AGivenFileNameIsWrittenWithoutAskingForOne) {
    const QString fileName = File(QStringLiteral("given.html"));
    // A non-empty file name skips the chooser altogether.
    EXPECT_TRUE(ExportGridToHtmlFile(Source, fileName, nullptr));
    EXPECT_TRUE(Filters.isEmpty());
    EXPECT_TRUE(ReadBytes(fileName).startsWith("<!DOCTYPE html>"));
}

TEST_F(ExportDialog, AFolderThatCannotBeWrittenGivesAnErrorAndKeepsTheDialogOpen) {
    const QString plainFile = File(QStringLiteral("plain"));
    WriteBytes(plainFile, "x");
    // Two targets that cannot be written: one in a missing folder, one below a regular file. Each
    // gives one error that names the native path, asks nothing, creates nothing and keeps the
    // dialog open.
    for (const QString& target :
         {File(QStringLiteral("missing/rooms.xlsx")), plainFile + QStringLiteral("/rooms.xlsx")}) {
        SCOPED_TRACE(target.toStdString());
        Errors.clear();
        Questions.clear();
        ChosenFile = target;
        TExportForm form;
        form.SetExportSource(Source);
        form.show();
        Child<QPushButton>(form, "btnExport")->click();

        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors[0].contains(QDir::toNativeSeparators(target))) << Errors[0].toStdString();
        EXPECT_TRUE(Questions.isEmpty()) << "nothing to open";
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(ExportGridToExcelFile(Source, QString(), nullptr));
    }
}

TEST_F(ExportDialog, AReadOnlyFolderGivesAnErrorAndKeepsTheOldFile) {
    const QString folder = File(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ChosenFile = folder + QStringLiteral("/rooms.html");
    WriteBytes(ChosenFile, "old");
    // The folder becomes read-only; if a probe file can still be written there, permissions are
    // restored and the test is skipped.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user may write to read-only folders";
    }
    OverwriteAnswer = true;

    // The overwrite question is asked and answered Yes, the write then fails with one error, and
    // the old content stays.
    EXPECT_FALSE(ExportGridToHtmlFile(Source, QString(), nullptr));
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Questions, QStringList{OverwriteQuestion});
    EXPECT_EQ(ReadBytes(ChosenFile), QByteArray("old"));
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
