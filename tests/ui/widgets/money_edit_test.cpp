// The money box: what a receptionist can type or paste and what it becomes,
// the display and editing texts under different locales and formats, when
// the value is taken, and when listeners are told about a change.

#include "core/platform/number_format.h"
#include "support/qt_print.h"
#include "ui/widgets/money_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString MoneyFormat = QStringLiteral("$,0.00;$-,0.00");

// Keeps the default locale as the test found it.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const QString& name) : Saved(QLocale()) { QLocale::setDefault(QLocale(name)); }
    ~TLocaleGuard() { QLocale::setDefault(Saved); }

private:
    QLocale Saved;
};

// A window with the money box and a second box to move the focus to, so
// focus changes go through Qt the way they do on screen.
class TMoneyEditWindow {
public:
    TMoneyEditWindow() {
        auto* layout = new QVBoxLayout(&Window);
        Edit = new TMoneyEdit(&Window);
        Other = new QLineEdit(&Window);
        layout->addWidget(Edit);
        layout->addWidget(Other);
        Window.show();
        QApplication::setActiveWindow(&Window);
        // The window hands its focus to the first box; start outside it.
        Other->setFocus(Qt::OtherFocusReason);
    }

    void Enter(Qt::FocusReason reason = Qt::TabFocusReason) {
        Edit->setFocus(reason);
        ASSERT_TRUE(Edit->hasFocus());
    }

    void Leave() {
        Other->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(Edit->hasFocus());
    }

    // Focus in, replace the selected text by typing (or pasting), focus out.
    void Type(const QString& text) {
        Enter();
        ASSERT_EQ(Edit->selectedText(), Edit->text());
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (text.isEmpty())
            QTest::keyClick(Edit, Qt::Key_Delete);
        else if (ascii)
            QTest::keyClicks(Edit, text);
        else
            Edit->insert(text); // pasted: QTest only types ASCII keys
        Leave();
    }

    QWidget Window;
    TMoneyEdit* Edit = nullptr;
    QLineEdit* Other = nullptr;
};

struct TTypingCase {
    const char* Locale;
    const char* Format;
    const char* Typed;
    double Expected;
    bool Unreadable = false; // the typing stays in sight, marked, and the value keeps Before
};

void PrintTo(const TTypingCase& c, std::ostream* out) {
    *out << c.Locale << " \"" << c.Format << "\" \"" << c.Typed << "\"";
}

class MoneyEditTyping : public testing::TestWithParam<TTypingCase> {};

constexpr double Before = 7; // the value each case starts from; unreadable text keeps it

TEST_P(MoneyEditTyping, TypedTextBecomesTheValue) {
    const TTypingCase& c = GetParam();
    TLocaleGuard locale(QString::fromUtf8(c.Locale));
    TMoneyEditWindow window;
    window.Edit->SetDisplayFormat(QString::fromUtf8(c.Format));
    window.Edit->SetValue(Before);
    window.Type(QString::fromUtf8(c.Typed));
    EXPECT_DOUBLE_EQ(window.Edit->Value(), c.Expected);
    EXPECT_EQ(window.Edit->HasUnreadableText(), c.Unreadable);
    // Leaving the box shows the value; unreadable typing stays as it was
    // typed, so it is never replaced by the old value or 0 unseen.
    EXPECT_EQ(window.Edit->text(), c.Unreadable ? QString::fromUtf8(c.Typed)
                                                : FormatNumber(QString::fromUtf8(c.Format), c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    MoneyEditPointLocale, MoneyEditTyping,
    testing::Values(
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12", 12},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12.5", 12.5},
        TTypingCase{"en_US", "$,0.00;$-,0.00", ".5", 0.5}, TTypingCase{"en_US", "$,0.00;$-,0.00", "12.", 12},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "  12.5  ", 12.5},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "$1,234.50", 1234.5},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1,234,567.8", 1234567.8},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "$ 99", 99}, TTypingCase{"en_US", "$,0.00;$-,0.00", "", 0},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "abc", Before, true},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12a", Before, true},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1.2.3", Before, true},
        TTypingCase{"en_US", "$,0.00;$-,0.00", ".", Before, true},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "-", Before, true},
        // A comma where it cannot group thousands is a decimal point;
        // it never turns 12,5 into 125.
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12,5", 12.5},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "0,75", 0.75},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12,50", 12.5},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1,2345", 1.23},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1,234", 1234},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1,234,5", Before, true},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "12,5x", Before, true},
        TTypingCase{"C", "$,0.00;$-,0.00", "12,5", 12.5}, TTypingCase{"en_US", "$,0.00;$-,0.00", "-5", 0},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "$-1,234.50", 0},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "2.675", 2.68},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "2.674", 2.67},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "0.004", 0},
        TTypingCase{"en_US", "$,0.00;$-,0.00", "1000000000", 999999999.99},
        TTypingCase{"en_US", "Total $,0.00;Total $-,0.00", "Total $1,234.50", 1234.5},
        TTypingCase{"en_US", "\"Kč\" ,0.00", "kč 15", 15}, TTypingCase{"en_US", ",0", "2.5", 3},
        TTypingCase{"en_US", "#,##0.000", "1.2345", 1.235}));

INSTANTIATE_TEST_SUITE_P(
    MoneyEditCommaLocale, MoneyEditTyping,
    testing::Values(TTypingCase{"de_DE", "$,0.00;$-,0.00", "12,5", 12.5},
                    // "." still works as a point when the text has no comma.
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "12.5", 12.5},
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "$1.234,50", 1234.5},
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "1.234.567,89", 1234567.89},
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "1,2,3", Before, true},
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "1.2,3", Before, true},
                    TTypingCase{"de_DE", "$,0.00;$-,0.00", "2,675", 2.68},
                    // French groups with a narrow no-break space; a plain blank is accepted too.
                    TTypingCase{"fr_FR", ",0.00", "1\u202f234,5", 1234.5},
                    TTypingCase{"fr_FR", ",0.00", "1 234,5", 1234.5}));

class MoneyEditTest : public testing::Test {
protected:
    TLocaleGuard Locale{QStringLiteral("en_US")};
    TMoneyEditWindow Screen;
    TMoneyEdit& Edit = *Screen.Edit;
};

TEST_F(MoneyEditTest, ShowsTheDisplayFormatWithoutFocus) {
    Edit.SetDisplayFormat(MoneyFormat);
    Edit.SetValue(1234.5);
    EXPECT_EQ(Edit.text(), QStringLiteral("$1,234.50"));
    Edit.SetValue(-1234.5);
    EXPECT_EQ(Edit.text(), QStringLiteral("$-1,234.50"));
    Edit.SetValue(0);
    EXPECT_EQ(Edit.text(), QStringLiteral("$0.00"));
    EXPECT_TRUE(Edit.alignment() & Qt::AlignRight);
}

TEST_F(MoneyEditTest, WithoutAFormatShowsTwoDecimalsWithGroups) {
    Edit.SetValue(1234.5);
    EXPECT_EQ(Edit.text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(Edit.Decimals(), 2);
}

TEST_F(MoneyEditTest, FocusShowsThePlainNumberSelected) {
    Edit.SetDisplayFormat(MoneyFormat);
    Edit.SetValue(1234.5);
    Screen.Enter();
    EXPECT_EQ(Edit.text(), QStringLiteral("1234.50"));
    EXPECT_EQ(Edit.selectedText(), Edit.text());
    Screen.Leave();
    EXPECT_EQ(Edit.text(), QStringLiteral("$1,234.50"));
}

TEST_F(MoneyEditTest, ClickingIntoTheBoxAlsoSelectsEverything) {
    Edit.SetValue(15);
    QTest::mouseClick(&Edit, Qt::LeftButton, {}, Edit.rect().center());
    QApplication::processEvents();
    ASSERT_TRUE(Edit.hasFocus());
    EXPECT_EQ(Edit.selectedText(), QStringLiteral("15.00"));
}

TEST(MoneyEditLocale, CommaLocaleShowsAndEditsWithItsSeparators) {
    TLocaleGuard locale(QStringLiteral("de_DE"));
    TMoneyEditWindow screen;
    screen.Edit->SetDisplayFormat(MoneyFormat);
    screen.Edit->SetValue(1234.5);
    EXPECT_EQ(screen.Edit->text(), QStringLiteral("$1.234,50"));
    screen.Enter();
    EXPECT_EQ(screen.Edit->text(), QStringLiteral("1234,50"));
    // The edit text goes back in unchanged.
    QTest::keyClick(screen.Edit, Qt::Key_End);
    QTest::keyClicks(screen.Edit, QStringLiteral("1"));
    EXPECT_EQ(screen.Edit->text(), QStringLiteral("1234,501"));
    screen.Leave();
    EXPECT_DOUBLE_EQ(screen.Edit->Value(), 1234.5);
    EXPECT_EQ(screen.Edit->text(), QStringLiteral("$1.234,50"));
}

TEST_F(MoneyEditTest, EnterTakesTheTypingAndKeepsEditing) {
    Edit.SetDisplayFormat(MoneyFormat);
    QSignalSpy changed(&Edit, &TMoneyEdit::ValueChanged);
    Screen.Enter();
    QTest::keyClicks(&Edit, QStringLiteral("15.5"));
    QTest::keyClick(&Edit, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 15.5);
    EXPECT_TRUE(Edit.hasFocus());
    EXPECT_EQ(Edit.text(), QStringLiteral("15.50"));
    Screen.Leave();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Edit.text(), QStringLiteral("$15.50"));
}

TEST_F(MoneyEditTest, ReadingTheValueWhileTypingLeavesTheTextAlone) {
    Screen.Enter();
    QTest::keyClicks(&Edit, QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(Edit.Value(), 42);
    EXPECT_EQ(Edit.text(), QStringLiteral("42"));
    EXPECT_EQ(Edit.cursorPosition(), 2);
    // Typing on after the read still counts, also back to the text first shown.
    Edit.selectAll();
    QTest::keyClicks(&Edit, QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(Edit.Value(), 0);
}

TEST_F(MoneyEditTest, ValueChangedOnlyForARealChange) {
    Edit.SetDisplayFormat(MoneyFormat);
    QSignalSpy changed(&Edit, &TMoneyEdit::ValueChanged);
    Edit.SetValue(5);
    Edit.SetValue(5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 5);

    Screen.Type(QStringLiteral("5.00"));
    Screen.Type(QStringLiteral("5.001")); // rounds to what is already there
    Screen.Type(QStringLiteral("xyz"));   // unreadable: keeps 5
    EXPECT_EQ(changed.count(), 1);
    Screen.Enter(); // focus in and out without typing
    Screen.Leave();
    EXPECT_EQ(changed.count(), 1);

    Screen.Type(QStringLiteral("6"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(changed.at(1).at(0).toDouble(), 6);
    EXPECT_DOUBLE_EQ(Edit.Value(), 6); // reading does not report the change again
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MoneyEditTest, AnUntouchedAmountKeepsItsFullPrecision) {
    // Stored amounts are never rounded: visiting the box must not round them.
    Edit.SetValue(100.0 / 3);
    EXPECT_EQ(Edit.text(), QStringLiteral("33.33"));
    Screen.Enter();
    EXPECT_EQ(Edit.text(), QStringLiteral("33.33"));
    Screen.Leave();
    EXPECT_DOUBLE_EQ(Edit.Value(), 100.0 / 3);
}

TEST_F(MoneyEditTest, SetValueNeitherRoundsNorClamps) {
    Edit.SetDisplayFormat(MoneyFormat);
    Edit.SetValue(-20.125);
    EXPECT_DOUBLE_EQ(Edit.Value(), -20.125);
    EXPECT_EQ(Edit.text(), QStringLiteral("$-20.13"));
}

TEST_F(MoneyEditTest, SetValueWhileEditingReplacesTheTyping) {
    // A listener that recalculates from Value() must see the new amount, not
    // the typing it replaces.
    QList<double> seen;
    QObject::connect(&Edit, &TMoneyEdit::ValueChanged, &Edit, [&] { seen << Edit.Value(); });
    Screen.Enter();
    QTest::keyClicks(&Edit, QStringLiteral("42"));
    Edit.SetValue(8);
    EXPECT_EQ(seen, QList<double>{8});
    EXPECT_EQ(Edit.text(), QStringLiteral("8.00"));
    Screen.Leave();
    EXPECT_DOUBLE_EQ(Edit.Value(), 8);
}

TEST_F(MoneyEditTest, TypedAmountsAreClampedToTheLimits) {
    Edit.SetMinimum(-100);
    Edit.SetMaximum(500);
    Screen.Type(QStringLiteral("-50"));
    EXPECT_DOUBLE_EQ(Edit.Value(), -50);
    Screen.Type(QStringLiteral("-500"));
    EXPECT_DOUBLE_EQ(Edit.Value(), -100);
    Screen.Type(QStringLiteral("1,000"));
    EXPECT_DOUBLE_EQ(Edit.Value(), 500);
}

TEST_F(MoneyEditTest, LimitsStayInOrder) {
    EXPECT_EQ(Edit.Minimum(), TMoneyEdit::DefaultMinimum);
    EXPECT_EQ(Edit.Maximum(), TMoneyEdit::DefaultMaximum);
    Edit.SetMinimum(50);
    Edit.SetMaximum(10);
    EXPECT_EQ(Edit.Minimum(), 10);
    EXPECT_EQ(Edit.Maximum(), 10);
}

TEST_F(MoneyEditTest, CommitReadsTextSetWithoutFocus) {
    Edit.SetDisplayFormat(MoneyFormat);
    Edit.setText(QStringLiteral("$2,500"));
    Edit.Commit();
    EXPECT_DOUBLE_EQ(Edit.Value(), 2500);
    EXPECT_EQ(Edit.text(), QStringLiteral("$2,500.00"));
}

TEST_F(MoneyEditTest, OpeningTheContextMenuDoesNotEndEditing) {
    Edit.SetDisplayFormat(MoneyFormat);
    Screen.Enter();
    QTest::keyClicks(&Edit, QStringLiteral("1234"));
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&Edit, &out);
    EXPECT_EQ(Edit.text(), QStringLiteral("1234"));
    QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(&Edit, &in);
    EXPECT_EQ(Edit.text(), QStringLiteral("1234"));
    Screen.Leave();
    EXPECT_EQ(Edit.text(), QStringLiteral("$1,234.00"));
}

TEST_F(MoneyEditTest, ReadOnlyBoxKeepsTheDisplayTextWithFocus) {
    Edit.SetDisplayFormat(MoneyFormat);
    Edit.setReadOnly(true);
    Edit.SetValue(-75);
    Screen.Enter();
    EXPECT_EQ(Edit.text(), QStringLiteral("$-75.00"));
}

TEST_F(MoneyEditTest, ChangingTheFormatRedisplaysAndChangesRounding) {
    Edit.SetValue(1234.5);
    Edit.SetDisplayFormat(QStringLiteral(",0 Guests"));
    EXPECT_EQ(Edit.text(), QStringLiteral("1,235 Guests"));
    EXPECT_EQ(Edit.Decimals(), 0);
    Screen.Type(QStringLiteral("12 Guests"));
    EXPECT_DOUBLE_EQ(Edit.Value(), 12);
}

} // namespace
