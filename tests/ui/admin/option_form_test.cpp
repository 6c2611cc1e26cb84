// The settings dialog: its pages and captions, saving only what changed
// (an untouched dialog writes nothing), the trimming of the currency and the
// hotel fields, and the logo copied into the data folder at once.

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/config/resource_manager.h"
#include "core/platform/ini_file.h"
#include "support/tab_order.h"
#include "support/temp_hotel.h"
#include "support/test_files.h"
#include "support/test_user.h"
#include "ui/admin/option_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fixture for the settings dialog: each test gets a fresh hotel, whose configuration file the
// tests take to be absent at the start, and a test user that answers every box and chooser.
class OptionFormTest : public ::testing::Test {
protected:
    QString ConfigFile() const { return GetConfigFileName(); }

    // Prepare gets the object name of the page to show first; an unknown name falls back to the
    // first page, as the NoSuchPage case checks.
    std::unique_ptr<TOptionForm> OpenDialog(const QString& pageName = QStringLiteral("CommonOptionFrame")) {
        auto dialog = std::make_unique<TOptionForm>();
        dialog->Prepare(pageName);
        return dialog;
    }

    // A field of a page, whether the page is shown or not.
    static QLineEdit* Field(TOptionForm& dialog, int page, const char* name) {
        // The search starts at the page itself, which reaches fields of a page not shown: such a
        // page has no parent, so a search from the dialog would miss it.
        auto* edit = dialog.Pages().at(page)->findChild<QLineEdit*>(QLatin1String(name));
        // A wrong name is reported by name here, before the caller uses the pointer.
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }

    // Types the text; QTest can only type ASCII, so other texts are put in directly.
    static void Retype(QLineEdit* edit, const QString& text) {
        edit->clear();
        // A single character at or above 128 sends the whole text through setText, e.g. ASCII
        // letters mixed with one such character are set, not typed.
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->setText(text);
    }

    // Reads a company value straight from the file, so it shows what Confirm wrote, not what the
    // dialog holds.
    QString Company(const QString& key, const QString& defaultValue) const {
        return TIniFile(ConfigFile()).ReadString(CompanySection, key, defaultValue);
    }

    TTempHotel Hotel;
    TTestUser User;
    QStringList& Boxes = User.Messages;
};

TEST_F(OptionFormTest, PreparingListsThePagesAndShowsTheNamedOne) {
    struct TCase {
        QString PageName;
        int ShownRow;
        QString Caption;
    };
    // Each case names a page, the list row that must be selected and the caption shown over it;
    // the third checks the fallback for an unknown name.
    const TCase cases[] = {
        {QStringLiteral("CommonOptionFrame"), 0, QStringLiteral("Common")},
        {QStringLiteral("CompanyOptionForm"), 1, QStringLiteral("Hotel Information")},
        {QStringLiteral("NoSuchPage"), 0, QStringLiteral("Common")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PageName.toStdString());
        auto dialog = OpenDialog(c.PageName);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
        EXPECT_EQ(dialog->findChild<QPushButton*>("btnOK")->text(), QStringLiteral("&OK"));
        EXPECT_EQ(dialog->findChild<QPushButton*>("btnCancel")->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(dialog->size(), QSize(516, 512));
        auto* list = dialog->findChild<QListWidget*>("lstFrameList");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Common"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Hotel Information"));
        EXPECT_EQ(list->currentRow(), c.ShownRow);
        EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[c.ShownRow]);
        EXPECT_EQ(dialog->findChild<QGroupBox*>("grpFrameCaption")->title(), c.Caption);
        // The shown page sits inside MainPanel; the next test checks that a page no longer shown
        // has no parent at all.
        EXPECT_EQ(dialog->ShownPage()->parentWidget(), dialog->findChild<QWidget*>("MainPanel"));
    }
}

TEST_F(OptionFormTest, PagesCarryTheirCaptionsAndStoredValues) {
    // Written before the dialog opens, so those fields show the stored values, while unwritten
    // company keys show the defaults checked at the end.
    TIniFile(ConfigFile()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("EUR"));
    TIniFile(ConfigFile()).WriteString(CompanySection, CompanyNameKey, QStringLiteral("Harbour Inn"));
    auto dialog = OpenDialog();
    TOptionBaseFrame* common = dialog->Pages()[0];
    TOptionBaseFrame* company = dialog->Pages()[1];
    EXPECT_EQ(common->findChild<QGroupBox*>("grpCurrency")->title(),
              QStringLiteral("Currency (Need Restart *)"));
    EXPECT_EQ(common->findChild<QLabel*>("lblCurrency")->text(), QStringLiteral("Currency &Symbol"));
    EXPECT_EQ(Field(*dialog, 0, "edtCurrency")->text(), QStringLiteral("EUR"));

    EXPECT_EQ(company->findChild<QGroupBox*>("grpCompany")->title(), QStringLiteral("Company Information"));
    const std::pair<const char*, const char*> labels[] = {
        {"lblName", "&Name"},   {"lblAddress", "&Address1"},     {"lblCity", "A&ddress2"},
        {"lblPhone", "&Phone"}, {"lblWelcomeSlogan", "&Slogan"}, {"lblLOGO", "&LOGO"},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(company->findChild<QLabel*>(name)->text(), QLatin1String(text)) << name;
    EXPECT_EQ(company->findChild<QPushButton*>("btnBrowser")->text(), QStringLiteral("&Browser"));
    EXPECT_EQ(Field(*dialog, 1, "edtName")->text(), QStringLiteral("Harbour Inn"));
    EXPECT_EQ(Field(*dialog, 1, "edtAddress")->text(), DefaultCompanyAddress);
    EXPECT_EQ(Field(*dialog, 1, "edtWelcomeSlogan")->text(), DefaultCompanySlogan);
}

TEST_F(OptionFormTest, ClickingAnotherPageShowsItAndTheSameCaptionChangesNothing) {
    auto dialog = OpenDialog();
    auto* group = dialog->findChild<QGroupBox*>("grpFrameCaption");
    // SelectPage takes a list row; showing another page takes the old one out of the panel (no
    // parent) and hides it.
    dialog->SelectPage(1);
    EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[1]);
    EXPECT_EQ(group->title(), QStringLiteral("Hotel Information"));
    EXPECT_EQ(dialog->Pages()[0]->parentWidget(), nullptr);
    EXPECT_TRUE(dialog->Pages()[0]->isHidden());

    // Selecting the page already shown must leave it shown; the caption is then checked after
    // switching back to page 0.
    dialog->SelectPage(1);
    EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[1]);
    dialog->SelectPage(0);
    EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[0]);
    EXPECT_EQ(group->title(), QStringLiteral("Common"));
}

TEST_F(OptionFormTest, ArrowKeysInThePageListShowThePagesAndKeepTheFocusThere) {
    auto dialog = OpenDialog();
    dialog->activateWindow();
    auto* list = dialog->findChild<QListWidget*>("lstFrameList");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // Down moves to row 1 and must show that page at once, without taking the focus out of the
    // list.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[1]);
    EXPECT_EQ(dialog->focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(dialog->ShownPage(), dialog->Pages()[0]);
}

TEST_F(OptionFormTest, TabFollowsTheLayoutOnEveryPage) {
    auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
    auto* list = dialog->findChild<QListWidget*>("lstFrameList");
    // TabOrder starts at the page list and stops when the focus returns to it, so each list is one
    // full round: the fields of the shown page in layout order, then the buttons.
    EXPECT_EQ(TabOrder(*dialog, list),
              (QStringList{"lstFrameList", "edtName", "edtAddress", "edtCity", "edtPhone", "edtWelcomeSlogan",
                           "btnBrowser", "btnOK", "btnCancel"}));
    // After switching to the common page, the hidden hotel fields must drop out of the round.
    dialog->SelectPage(0);
    EXPECT_EQ(TabOrder(*dialog, list), (QStringList{"lstFrameList", "edtCurrency", "btnOK", "btnCancel"}));
}

TEST_F(OptionFormTest, ConfirmingWithoutChangesWritesNothing) {
    {
        auto dialog = OpenDialog();
        dialog->Confirm();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // An untouched dialog must not even create the configuration file.
        EXPECT_FALSE(QFile::exists(ConfigFile()));
    }
    // A file with its own layout keeps every byte, values equal to the defaults included.
    const QByteArray original = "; kept as it is\r\n[Config]\r\nCurrency = $\r\nDBName=CDB.mdb\r\n\r\n"
                                "[Company]\r\nName=Corvane Software Company Inc.\r\n";
    // A hand-written file with CRLF line ends, a comment and blanks around "=": any rewrite would
    // change its bytes, so byte equality shows nothing was written.
    WriteBytes(ConfigFile(), original);
    auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
    dialog->Confirm();
    EXPECT_EQ(ReadBytes(ConfigFile()), original);
    EXPECT_TRUE(Boxes.isEmpty());
}

// One currency case: the text typed, whether Confirm must write the file, and the currency read
// back afterwards.
struct TCurrencyCase {
    const char* Typed;
    bool Written;
    const char* Stored;
};

class CurrencyTrimTest : public OptionFormTest, public ::testing::WithParamInterface<TCurrencyCase> {};

TEST_P(CurrencyTrimTest, ChangeIsJudgedTrimmedAndSavedAsTyped) {
    const TCurrencyCase& c = GetParam();
    auto dialog = OpenDialog();
    Retype(Field(*dialog, 0, "edtCurrency"), QString::fromUtf8(c.Typed));
    // The typed text is trimmed before it is compared with the stored symbol, so surrounding
    // blanks alone are no change: "$ " and " $" against "$" write nothing.
    EXPECT_EQ(dialog->Pages()[0]->IsModified(), c.Written);
    dialog->Confirm();
    EXPECT_EQ(QFile::exists(ConfigFile()), c.Written);
    EXPECT_EQ(TResourceManager().GetCurrency(), QString::fromUtf8(c.Stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyTrimTest,
                         ::testing::Values(TCurrencyCase{"$ ", false, "$"}, TCurrencyCase{" $", false, "$"},
                                           // the INI file keeps values without surrounding blanks
                                           TCurrencyCase{" \xE2\x82\xAC ", true, "\xE2\x82\xAC"},
                                           TCurrencyCase{"CHF", true, "CHF"}));

TEST_F(OptionFormTest, ANewCurrencyIsSaidToShowAfterTheNextStartAndUntilThenEveryScreenKeepsOneSymbol) {
    TIniFile(ConfigFile()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("$"));
    // Taken before the change: money formats made after Confirm must still equal it.
    const QString shown = MoneyFormat(); // what the screens made so far show
    auto dialog = OpenDialog();
    Retype(Field(*dialog, 0, "edtCurrency"), QStringLiteral("EUR"));
    dialog->Confirm();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The new symbol is stored at once, although the screens keep the old one.
    EXPECT_EQ(TResourceManager().GetCurrency(), QStringLiteral("EUR"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("next start"))) << Boxes[0].toStdString();
    // Screens made now show the same symbol as those made before.
    EXPECT_EQ(MoneyFormat(), shown);
    EXPECT_EQ(TotalMoneyFormat().contains(QStringLiteral("EUR")), false);
}

TEST_F(OptionFormTest, HotelFieldsAreComparedAsTypedAndSavedTrimmed) {
    {
        auto dialog = OpenDialog();
        // Trailing blanks are typed: the page compares the text as typed, so this counts as a
        // change, while the file gets the trimmed name.
        Retype(Field(*dialog, 1, "edtName"), QStringLiteral("Harbour Inn   "));
        EXPECT_TRUE(dialog->Pages()[1]->IsModified());
        // Saved although that page was never shown.
        dialog->Confirm();
    }
    EXPECT_EQ(Company(CompanyNameKey, QString()), QStringLiteral("Harbour Inn"));
    // All five are written, the untouched ones with their shown values.
    EXPECT_EQ(Company(CompanyPhoneKey, QString()), DefaultCompanyPhone);
    EXPECT_EQ(Company(CompanySloganKey, QString()), DefaultCompanySlogan);

    // A snapshot after the first save, to show that reopening and confirming the saved values
    // rewrites nothing.
    const QByteArray saved = ReadBytes(ConfigFile());
    {
        auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
        EXPECT_EQ(Field(*dialog, 1, "edtName")->text(), QStringLiteral("Harbour Inn"));
        // The field shows the trimmed stored name, which equals its stored value, so the page is
        // unmodified.
        EXPECT_FALSE(dialog->Pages()[1]->IsModified());
        dialog->Confirm();
    }
    EXPECT_EQ(ReadBytes(ConfigFile()), saved);

    // A blank added to any later field counts as a change too.
    auto dialog = OpenDialog();
    QLineEdit* slogan = Field(*dialog, 1, "edtWelcomeSlogan");
    // A blank added to the slogan, not the first field, still marks the page modified.
    slogan->setText(slogan->text() + QLatin1Char(' '));
    EXPECT_TRUE(dialog->Pages()[1]->IsModified());
}

TEST_F(OptionFormTest, CancelSavesNothing) {
    auto dialog = OpenDialog();
    Retype(Field(*dialog, 0, "edtCurrency"), QStringLiteral("CHF"));
    Retype(Field(*dialog, 1, "edtName"), QStringLiteral("Harbour Inn"));
    // Clicks the real Cancel button after edits on both pages, rather than calling reject.
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(ConfigFile()));
}

TEST_F(OptionFormTest, FailedWriteIsShownAndKeepsTheDialogOpen) {
    auto dialog = OpenDialog();
    Retype(Field(*dialog, 0, "edtCurrency"), QStringLiteral("CHF"));
    // A folder where "Config.ini" should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(ConfigFile()));
    // -1 is neither Accepted nor Rejected, so finding it unchanged below shows Confirm did not
    // close the dialog after the failed write.
    dialog->setResult(-1);
    dialog->Confirm();
    EXPECT_EQ(dialog->result(), -1);
    EXPECT_EQ(Boxes.size(), 1);
}

class LogoTest : public OptionFormTest {
protected:
    QString LogoFile() const { return GetDataFolder() + LogoFileName; }

    // A picture file in a folder of its own, as the user would choose it.
    QString MakePicture(const QColor& colour) {
        // Always the same name, so a second call overwrites the first picture.
        const QString fileName = Pictures.filePath(QStringLiteral("chosen.jpg"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        // Saved as PNG under a .jpg name, so the stored logo can only be a JPEG if the dialog
        // converts it.
        EXPECT_TRUE(image.save(fileName, "PNG"));
        return fileName;
    }

    void ChooseOnBrowse(const QString& fileName) {
        // Also records each filter the chooser is asked for.
        User.OnFile = [this, fileName](const TFileRequest& request) {
            EXPECT_EQ(request.Mode, TFileRequest::TMode::Open);
            Filters << request.Filter;
            return fileName;
        };
    }

    // The browse button lives on page 1 and is found there whether or not that page is shown.
    static void ClickBrowse(TOptionForm& dialog) {
        QTest::mouseClick(dialog.Pages()[1]->findChild<QPushButton*>("btnBrowser"), Qt::LeftButton);
    }

    QTemporaryDir Pictures;
    QStringList Filters;
};

// The chosen picture is shown at once but written only by OK, as a real
// JPEG whatever it was (here a PNG named ".jpg"); Cancel leaves the old logo.
TEST_F(LogoTest, ChosenPictureWaitsForOKAndIsStoredAsJpeg) {
    // The logo's bytes before any choice, to show that browsing and Cancel leave it as it was.
    const QByteArray previous = ReadBytes(LogoFile());
    const QString chosen = MakePicture(Qt::red);
    ChooseOnBrowse(chosen);
    auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
    ClickBrowse(*dialog);
    EXPECT_EQ(Filters, QStringList{QStringLiteral("LOGO Files(*.jpg)")});
    auto* image = dialog->Pages()[1]->findChild<QLabel*>("LOGOImage");
    ASSERT_FALSE(image->pixmap().isNull());
    // The centre pixel of the label's picture is red, so the chosen picture is on screen before
    // OK.
    EXPECT_EQ(image->pixmap().toImage().pixelColor(image->pixmap().width() / 2, image->pixmap().height() / 2),
              QColor(Qt::red));
    EXPECT_EQ(ReadBytes(LogoFile()), previous);

    // Rejecting drops the pending picture; the file is still the previous one.
    dialog->reject();
    EXPECT_EQ(ReadBytes(LogoFile()), previous);

    // A new dialog browses again with the chooser answer still set, and this time confirms.
    auto again = OpenDialog(QStringLiteral("CompanyOptionForm"));
    ClickBrowse(*again);
    again->Confirm();
    const QByteArray stored = ReadBytes(LogoFile());
    EXPECT_TRUE(stored.startsWith("\xFF\xD8\xFF")) << "not a JPEG";
    QImage written;
    // The stored bytes must decode as JPEG with the picture's 40 by 20 size.
    ASSERT_TRUE(written.loadFromData(stored, "JPG"));
    EXPECT_EQ(written.size(), QSize(40, 20));
    const QColor centre = written.pixelColor(20, 10);
    // Loose bounds, since JPEG compression shifts colours: at the centre pixel (20, 10), red above
    // 200 and green below 60.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

TEST_F(LogoTest, CancelledOrUnreadableChoiceKeepsThePreviousLogo) {
    const QByteArray previous = ReadBytes(LogoFile());
    ASSERT_FALSE(previous.isEmpty());
    const QString text = Pictures.filePath(QStringLiteral("notes.jpg"));
    WriteBytes(text, "not a picture");
    // Three choices: an empty name for a cancelled chooser, a path to no file, and a text file
    // with a .jpg name.
    for (const QString& choice : {QString(), Pictures.filePath(QStringLiteral("missing.jpg")), text}) {
        SCOPED_TRACE(choice.toStdString());
        // Cleared for each choice, so the count below covers only this round.
        Boxes.clear();
        ChooseOnBrowse(choice);
        auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
        ClickBrowse(*dialog);
        // None of the three counts as a change to the page.
        EXPECT_FALSE(dialog->Pages()[1]->IsModified());
        dialog->Confirm();
        EXPECT_EQ(ReadBytes(LogoFile()), previous);
        EXPECT_FALSE(dialog->Pages()[1]->findChild<QLabel*>("LOGOImage")->pixmap().isNull());
        // An unreadable file is said to be one; a cancelled chooser says nothing.
        EXPECT_EQ(Boxes.size(), choice.isEmpty() ? 0 : 1);
    }
}

TEST_F(LogoTest, MissingLogoShowsAnEmptyPicture) {
    // The removal must succeed, so the fresh hotel did have a logo file.
    ASSERT_TRUE(QFile::remove(LogoFile()));
    auto dialog = OpenDialog(QStringLiteral("CompanyOptionForm"));
    EXPECT_TRUE(dialog->Pages()[1]->findChild<QLabel*>("LOGOImage")->pixmap().isNull());
}

} // namespace
