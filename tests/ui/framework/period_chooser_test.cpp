/*
 * Tests the period chooser, which is a preset combo box wired to two TDateField date fields. SetUp
 * builds a shown, active window holding the box, the From and To fields, and one more line edit
 * that takes the focus on Tab. The preset box is filled by FillPeriodPresets or wired to both
 * fields by SetupPeriodChooser before any preset is chosen. ApplyPeriodPreset computes the dates
 * for a given reference day and writes them into the fields. Typing, leaving a field, pressing
 * Enter or using the calendar counts as an edit and switches the box to "Custom".
 */
#include "ui/framework/period_chooser.h"

#include "core/store/frame_manager.h"
#include "support/temp_hotel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Parses strict ISO "yyyy-MM-dd" text. A malformed text gives an invalid QDate, so tests can
// compare it with Date() of an unreadable field.
QDate D(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}
// The text a field must show when it holds today, in the same ISO form that TDateField writes.
QString TodayText() {
    return TDateField::Today().toString(Qt::ISODate);
}

// A shown, active window with a preset box, the two date fields and one more
// field to move the focus to.
class PeriodChooserTest : public ::testing::Test {
protected:
    // Key clicks and focus moves need an active window, so the ASSERT stops the test before its
    // body if activation times out.
    void SetUp() override {
        // Every widget is parented to Window, which deletes them. The raw pointer members own
        // nothing.
        auto* layout = new QHBoxLayout(&Window);
        Box = new QComboBox(&Window);
        From = new TDateField(&Window);
        To = new TDateField(&Window);
        Other = new QLineEdit(&Window);
        // The casts give the braced list one element type (QWidget*), so the range-for can deduce
        // it.
        for (QWidget* widget : {static_cast<QWidget*>(Box), static_cast<QWidget*>(From),
                                static_cast<QWidget*>(To), static_cast<QWidget*>(Other)})
            layout->addWidget(widget);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // Focus into the field, replace its text by typing, then Tab out of it.
    void TypeAndLeave(TDateField* field, const QString& text) {
        // Select-all plus Delete empties the field so the typed text replaces the old date. Tab
        // then moves the focus on, which runs the field's leave handling.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    QWidget Window;
    QComboBox* Box = nullptr;
    TDateField* From = nullptr;
    TDateField* To = nullptr;
    QLineEdit* Other = nullptr;
};

// --- The preset box ----------------------------------------------------------

TEST_F(PeriodChooserTest, FillingListsTheNineDefaultCaptionsAndSelectsNothing) {
    // No frame manager means the default English captions are used. The spy is created after "left
    // over" became current, so a count of zero demands that removing it and filling raise no index
    // change.
    ASSERT_FALSE(HasFrameManager());
    Box->addItem("left over");
    QSignalSpy changes(Box, &QComboBox::currentIndexChanged);
    FillPeriodPresets(Box);
    // The order matters: other tests compare currentIndex with static_cast<int>(preset), so each
    // caption sits at its preset's number.
    const QStringList expected{"Today",      "Yesterday", "Last week", "This week", "Last month",
                               "This month", "Last year", "This year", "Custom"};
    QStringList shown;
    for (int i = 0; i < Box->count(); ++i)
        shown << Box->itemText(i);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Box->currentIndex(), -1);
    EXPECT_FALSE(Box->isEditable());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(From->text().isEmpty());
}

// A catalogue entry replaces a caption; "This week" has none and keeps its default. The calendar's
// Today button reads the same "Global_DateToday" entry.
TEST_F(PeriodChooserTest, CaptionsComeFromTheCatalogueWhenAStoreIsConnected) {
    TTempHotel hotel;
    hotel.Store().Catalogue().insert("Global_DateLastWeek", "Previous week");
    hotel.Store().Catalogue().insert("Global_DateToday", "Now");
    FillPeriodPresets(Box);
    EXPECT_EQ(Box->itemText(2), "Previous week");
    EXPECT_EQ(Box->itemText(0), "Now");
    EXPECT_EQ(Box->itemText(3), "This week");
    From->ShowCalendar();
    EXPECT_EQ(From->CalendarPopup()->TodayButton()->text(), "Now");
}

// Choosing the start preset must fill the dates even when it is the first
// item, which a box that selected it while filling would swallow.
TEST_F(PeriodChooserTest, StartPresetFillsTheDates) {
    // Today is index 0, the case the comment above warns of. Fresh local widgets per iteration
    // make each start unfilled.
    for (TPeriodPreset start : {TPeriodPreset::Today, TPeriodPreset::ThisWeek, TPeriodPreset::LastYear}) {
        SCOPED_TRACE(static_cast<int>(start));
        TDateField from, to;
        QComboBox box;
        SetupPeriodChooser(&box, &from, &to, start);
        // The period for today, dereferenced because these presets are expected to yield one.
        const TPeriod expected = *PresetPeriod(start, TDateField::Today());
        EXPECT_EQ(from.Date(), expected.From);
        EXPECT_EQ(to.Date(), expected.To);
        EXPECT_EQ(box.currentIndex(), static_cast<int>(start));
    }
}

// Monday plus six days gives Sunday, and today must lie within that span.
TEST_F(PeriodChooserTest, ThisWeekAtStartRunsMondayToSunday) {
    SetupPeriodChooser(Box, From, To, TPeriodPreset::ThisWeek);
    EXPECT_EQ(From->Date().dayOfWeek(), Qt::Monday);
    EXPECT_EQ(To->Date(), From->Date().addDays(6));
    EXPECT_LE(From->Date(), TDateField::Today());
    EXPECT_GE(To->Date(), TDateField::Today());
}

// A preset, the reference day and the ISO texts both fields must then show.
struct TApplyCase {
    TPeriodPreset Preset;
    const char* Today;
    const char* From;
    const char* To;
};

TEST_F(PeriodChooserTest, ApplyingAPresetSetsBothFieldsFromTheReferenceDay) {
    // March 31 gives February 29 in 2024 but February 28 in 2023. 2024-03-04 is a Monday, so last
    // week runs 02-26..03-03. 2024-03-10 is a Sunday, which still belongs to the week beginning
    // 03-04.
    const TApplyCase cases[] = {
        {TPeriodPreset::LastMonth, "2024-03-31", "2024-02-01", "2024-02-29"},
        {TPeriodPreset::LastMonth, "2023-03-31", "2023-02-01", "2023-02-28"},
        {TPeriodPreset::LastWeek, "2024-03-04", "2024-02-26", "2024-03-03"},
        {TPeriodPreset::ThisWeek, "2024-03-10", "2024-03-04", "2024-03-10"},
        {TPeriodPreset::ThisYear, "2024-07-15", "2024-01-01", "2024-12-31"},
    };
    FillPeriodPresets(Box);
    for (const TApplyCase& c : cases) {
        SCOPED_TRACE(c.Today);
        // The box is only filled, not wired, so the dates change only through the explicit
        // ApplyPeriodPreset with a fixed day instead of today.
        SelectPeriodPreset(Box, c.Preset);
        ApplyPeriodPreset(From, To, Box, D(c.Today));
        EXPECT_EQ(From->text(), c.From);
        EXPECT_EQ(To->text(), c.To);
        EXPECT_EQ(Box->currentIndex(), static_cast<int>(c.Preset));
    }
}

// Applying with index -1 and then with "Custom" must both keep 05-06..05-09. A real preset for
// 2024-01-01 would have changed them.
TEST_F(PeriodChooserTest, CustomAndNoSelectionLeaveTheDatesAlone) {
    FillPeriodPresets(Box);
    From->SetDate(D("2024-05-06"));
    To->SetDate(D("2024-05-09"));
    ApplyPeriodPreset(From, To, Box, D("2024-01-01")); // nothing selected yet
    SelectCustomPeriod(Box);
    ApplyPeriodPreset(From, To, Box, D("2024-01-01"));
    EXPECT_EQ(From->text(), "2024-05-06");
    EXPECT_EQ(To->text(), "2024-05-09");
    EXPECT_EQ(Box->currentText(), "Custom");
}

// --- The wired box and fields --------------------------------------------------

// The dates' change events switch the box to "Custom" while a preset is being
// applied; the preset must come back, and the exchange must settle.
TEST_F(PeriodChooserTest, ChoosingAPresetEndsWithThatPresetShown) {
    // Last year and this month start in different years, so From changes. A count of exactly 1
    // shows that the Custom/preset exchange did not write the dates again.
    SetupPeriodChooser(Box, From, To, TPeriodPreset::LastYear);
    QSignalSpy fromChanges(From, &QLineEdit::textChanged);
    SelectPeriodPreset(Box, TPeriodPreset::ThisMonth);
    const TPeriod thisMonth = *PresetPeriod(TPeriodPreset::ThisMonth, TDateField::Today());
    EXPECT_EQ(Box->currentText(), "This month");
    EXPECT_EQ(From->Date(), thisMonth.From);
    EXPECT_EQ(To->Date(), thisMonth.To);
    EXPECT_EQ(fromChanges.count(), 1);
}

TEST_F(PeriodChooserTest, TypingADateSwitchesToCustomAndTodayBringsBothBack) {
    SetupPeriodChooser(Box, From, To, TPeriodPreset::ThisWeek);
    // Only From was typed, so To keeps this week's end while the box turns to "Custom".
    TypeAndLeave(From, "2020-01-15");
    EXPECT_EQ(Box->currentText(), "Custom");
    EXPECT_EQ(From->Date(), D("2020-01-15"));
    EXPECT_EQ(To->Date(), PresetPeriod(TPeriodPreset::ThisWeek, TDateField::Today())->To);

    SelectPeriodPreset(Box, TPeriodPreset::Today);
    EXPECT_EQ(From->text(), TodayText());
    EXPECT_EQ(To->text(), TodayText());
    EXPECT_EQ(Box->currentText(), "Today");
}

TEST_F(PeriodChooserTest, ChoosingTheSelectedPresetAgainRefreshesTheDates) {
    // The blockers stop the date changes from switching the box to "Custom". They end with the
    // scope, before activated is emitted.
    SetupPeriodChooser(Box, From, To, TPeriodPreset::Today);
    {
        // As if the day had moved on while the box showed "Today".
        const QSignalBlocker blockFrom(From);
        const QSignalBlocker blockTo(To);
        From->SetDate(D("2001-02-03"));
        To->SetDate(D("2001-02-03"));
    }
    // Reselecting the current index raises no currentIndexChanged, so only activated can trigger
    // the refresh. It is emitted directly.
    emit Box->activated(static_cast<int>(TPeriodPreset::Today));
    EXPECT_EQ(From->text(), TodayText());
    EXPECT_EQ(To->text(), TodayText());
    EXPECT_EQ(Box->currentText(), "Today");
}

// The ASSERT confirms that Tab really moved the focus, so the today text comes from the leave
// handling, which also counts as an edit.
TEST_F(PeriodChooserTest, LeavingAnEmptiedDateFieldPutsTodayIntoIt) {
    SetupPeriodChooser(Box, From, To, TPeriodPreset::LastYear);
    From->setFocus();
    From->selectAll();
    QTest::keyClick(From, Qt::Key_Delete);
    ASSERT_TRUE(From->text().isEmpty());
    QTest::keyClick(From, Qt::Key_Tab);
    ASSERT_FALSE(From->hasFocus());
    EXPECT_EQ(From->text(), TodayText());
    EXPECT_EQ(Box->currentText(), "Custom");
}

// A valid leap day is kept as written, while whitespace-only text counts as empty and becomes
// today.
TEST_F(PeriodChooserTest, EnsureDateFilledKeepsADate) {
    From->SetDate(D("2024-02-29"));
    EnsureDateFilled(From);
    EXPECT_EQ(From->text(), "2024-02-29");
    To->setText("   ");
    EnsureDateFilled(To);
    EXPECT_EQ(To->text(), TodayText());
}

// --- The date field --------------------------------------------------------------

struct TTypedCase {
    // Typed is what the user enters; Shown is the text expected after leaving the field.
    const char* Typed;
    const char* Shown; // null: today
};

// What a typed text becomes once the user leaves the field.
TEST_F(PeriodChooserTest, TypedTextBecomesTheFixedFormOrToday) {
    // Single-digit month and day are padded and a trailing time is dropped. An impossible day,
    // month 13, other orderings, words and a bare year all fall back to today.
    const TTypedCase cases[] = {
        {"2024-02-29", "2024-02-29"}, {"2024-3-5", "2024-03-05"}, {"2024-03-05 14:30", "2024-03-05"},
        {"2023-02-29", nullptr},                               // no such day
        {"2024-13-01", nullptr},      {"05.03.2024", nullptr}, // another date form is not guessed at
        {"03/05/2024", nullptr},      {"tomorrow", nullptr},      {"2024", nullptr},
    };
    for (const TTypedCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Every case reuses From; TypeAndLeave empties it first, so earlier cases do not carry
        // over.
        TypeAndLeave(From, c.Typed);
        EXPECT_EQ(From->text(), c.Shown ? QString(c.Shown) : TodayText());
        EXPECT_EQ(From->Date(), c.Shown ? D(c.Shown) : TDateField::Today());
    }
}

// An action run by Enter reads the corrected date, not what was typed.
TEST_F(PeriodChooserTest, EnterCorrectsTheTextBeforeReturnPressed) {
    From->SetDate(D("2024-01-01"));
    QDate seenOnEnter;
    // The handler records the date when returnPressed fires, so it sees whatever the field held at
    // that moment.
    QObject::connect(From, &QLineEdit::returnPressed, From, [&] { seenOnEnter = From->Date(); });
    From->setFocus();
    From->selectAll();
    QTest::keyClicks(From, "not a date");
    QTest::keyClick(From, Qt::Key_Return);
    EXPECT_EQ(seenOnEnter, TDateField::Today());
    EXPECT_EQ(From->text(), TodayText());
}

TEST_F(PeriodChooserTest, DateIsInvalidForAnEmptyOrUnreadableText) {
    // An untouched field is empty and gives an invalid date. Date() only reads, so non-ISO text
    // stays invalid without being corrected. SetDate with an invalid QDate empties the field.
    EXPECT_FALSE(From->Date().isValid());
    From->setText("31.12.2024");
    EXPECT_FALSE(From->Date().isValid());
    From->SetDate(D("2024-12-31"));
    EXPECT_EQ(From->Date(), D("2024-12-31"));
    From->SetDate(QDate());
    EXPECT_TRUE(From->text().isEmpty());
}

TEST_F(PeriodChooserTest, SettingTheSameDateRaisesNoChangeEvent) {
    // The spy is created after the first SetDate, so only the repeat and the new day are counted:
    // 0 for the same day, then 1.
    From->SetDate(D("2024-06-01"));
    QSignalSpy changes(From, &QLineEdit::textChanged);
    From->SetDate(D("2024-06-01"));
    EXPECT_EQ(changes.count(), 0);
    From->SetDate(D("2024-06-02"));
    EXPECT_EQ(changes.count(), 1);
}

// --- The calendar drop-down ------------------------------------------------------

TEST_F(PeriodChooserTest, TodayButtonSetsTodayAndCountsAsAnEdit) {
    // F4 opens the popup. Because it keeps the focus inside the field, the box still shows "Last
    // year".
    SetupPeriodChooser(Box, From, To, TPeriodPreset::LastYear);
    From->setFocus();
    QTest::keyClick(From, Qt::Key_F4);
    TDateCalendarPopup* popup = From->CalendarPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    // Opening the calendar is not leaving the field, and it shows the field's day.
    EXPECT_EQ(popup->Calendar()->selectedDate(), From->Date());
    EXPECT_EQ(Box->currentText(), "Last year");

    // The Today button closes the popup and writes today, which counts as an edit and switches the
    // box to "Custom".
    QTest::mouseClick(popup->TodayButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(From->text(), TodayText());
    EXPECT_EQ(Box->currentText(), "Custom");
}

TEST_F(PeriodChooserTest, OpeningTheCalendarOnAnEmptyFieldLeavesItEmpty) {
    // Alt+Down opens the popup too. On an empty field the calendar preselects today without
    // writing it into the field. The hide closes the popup before the fixture ends.
    SetupPeriodChooser(Box, From, To, TPeriodPreset::Today);
    From->clear();
    From->setFocus();
    QTest::keyClick(From, Qt::Key_Down, Qt::AltModifier);
    TDateCalendarPopup* popup = From->CalendarPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(From->text().isEmpty());
    EXPECT_EQ(popup->Calendar()->selectedDate(), TDateField::Today());
    popup->hide();
}

TEST_F(PeriodChooserTest, PickingADayInTheCalendarSetsIt) {
    // From is 2024-02-10. Three Right presses in the calendar's focused view move to 02-13, and
    // Return takes that day and closes the popup.
    From->SetDate(D("2024-02-10"));
    From->ShowCalendar();
    TDateCalendarPopup* popup = From->CalendarPopup();
    ASSERT_TRUE(popup->isVisible());
    // Move three days on with the keyboard and take the day with Enter.
    QWidget* grid = popup->Calendar()->focusWidget();
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(From->text(), "2024-02-13");
}

} // namespace
