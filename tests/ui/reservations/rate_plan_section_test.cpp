// The rate plan section over the small booking hotel (rate types Standard,
// Weekend and High Season; a plan for 2030 only): the calendar's layout and
// colours, the update dialog with its refusals, an update stored and shown
// at once and then pricing a booking, and the rate-type list edited from
// the dialog.

#include "booking_hotel.h"
#include "core/store/password_hash.h"
#include "core/store/user_records.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/rate_plan_edit_form.h"
#include "ui/reservations/rate_plan_section_form.h"
#include "ui/reservations/rate_select_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using namespace booking;

const QString Breaks = QStringLiteral("\r\r");

// What the user fills into the update dialog.
struct TUpdateInput {
    QString Begin;
    QString End;
    QString RateType;
    std::initializer_list<TWeekColumn> Weekdays;
};

// Unticks all seven weekday boxes before ticking the given ones, so ticks the dialog proposes
// never add to the input. A rate-type name the box lacks gives findText -1, which leaves the box
// with no selection.
void Fill(TRatePlanEditForm& form, const TUpdateInput& input) {
    form.BeginDateEdit()->setText(input.Begin);
    form.EndDateEdit()->setText(input.End);
    form.RateTypeBox()->setCurrentIndex(form.RateTypeBox()->findText(input.RateType));
    for (int column = 0; column < DaysPerWeek; ++column)
        form.WeekdayBox(column)->setChecked(false);
    for (TWeekColumn column : input.Weekdays)
        form.WeekdayBox(column)->setChecked(true);
}

// Each test gets a fresh hotel. TBookingHotel is built before this constructor's body and before
// its members, so LookupID in the initialiser list can already reach the store.
class RatePlanSectionTest : public ::testing::Test, public TBookingHotel {
protected:
    // The booking hotel's rates and its plan of 2030 name the rate types 1
    // and 2; here they name the rate-type list's own Standard and Weekend,
    // the IDs the update dialog hands out.
    RatePlanSectionTest()
        : StandardID(LookupID(LookupRateType, QStringLiteral("Standard"))),
          WeekendID(LookupID(LookupRateType, QStringLiteral("Weekend"))) {
        // The Rate rows were seeded with rate types 1 and 2. Type 1 becomes StandardID, and every
        // other value (here only 2) becomes WeekendID, so the seeded prices follow the list's real
        // IDs.
        Hotel.Connection().ExecuteNative(
            QStringLiteral("UPDATE Rate SET RateTypeID = CASE RateTypeID WHEN 1 THEN %1 ELSE %2 END;")
                .arg(StandardID)
                .arg(WeekendID));
        // Starts from the list that RatePlanDays builds from an empty text, then rewrites it day
        // by day from 1 January. Saturdays get WeekendID and every other day StandardID, so the
        // plan of 2030 matches the seeded one in the new IDs.
        QList<int> plan = RatePlanDays(2030, QString());
        for (int i = 0; i < plan.size(); ++i)
            plan[i] = QDate(2030, 1, 1).addDays(i).dayOfWeek() == Qt::Saturday ? WeekendID : StandardID;
        Store().SaveRatePlanYear(2030, RatePlanText(plan));
    }
    // Drops the section form while the base's hotel and test user still exist.
    ~RatePlanSectionTest() override { Section.reset(); }

    // Replaces any section opened before, so a test can call Open again, as the loop over stored
    // years does. The order is needed: size, Initialize, Activate, then the year to show. The
    // fixture keeps ownership of the form.
    TRatePlanSectionForm& Open(int year) {
        Section = std::make_unique<TRatePlanSectionForm>();
        Section->resize(1000, 700);
        Section->Initialize();
        Section->Activate();
        Section->ShowYear(year);
        return *Section;
    }
    // The cell of a day in the calendar: its row and grid column.
    std::pair<int, int> CellOf(const QDate& day) const {
        // Weeks holds one record per calendar row with a cell per weekday column. The search is
        // linear and gives {-1, -1} for a day the shown year does not hold.
        const TRatePlanRecordList& weeks = Section->Weeks();
        for (int row = 0; row < weeks.Count(); ++row)
            for (int column = 0; column < DaysPerWeek; ++column)
                if (weeks.Item(row)->Cells[size_t(column)].Day == day)
                    return {row, column};
        return {-1, -1};
    }
    QString Shown(const QDate& day) const {
        const auto [row, column] = CellOf(day);
        return Section->CalendarTable()->CellText(row, column);
    }
    QColor ColorOf(const QDate& day) const {
        const auto [row, column] = CellOf(day);
        // Reads the foreground colour straight from the view's model. A cell with no
        // ForegroundRole set yields an invalid QColor, which the colour test relies on for days
        // without a rate type.
        const QAbstractItemModel* model = Section->CalendarTable()->View()->model();
        return model->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    // Counts the RatePlan rows, one per stored year; the refusal cases expect the single row of
    // 2030.
    int RatePlanRows() { return Count(QStringLiteral("Select * From RatePlan")); }
    // Runs Update with the dialog filled as given and OK pressed.
    void RunUpdate(const TUpdateInput& input) {
        // The script is captured by value because it stays in Scripts after RunUpdate returns.
        // Each call replaces the earlier script of the same dialog name.
        Script<TRatePlanEditForm>(QStringLiteral("RatePlanEditForm"), [input](TRatePlanEditForm& form) {
            Fill(form, input);
            form.OKButton()->click();
        });
        // Triggering opens the dialog through the test user, whose OnDialog hook runs the script
        // registered under the dialog's objectName.
        Section->UpdateAction()->trigger();
    }

    const int StandardID;
    const int WeekendID;
    std::unique_ptr<TRatePlanSectionForm> Section;
};

TEST_F(RatePlanSectionTest, OpensOnTheCurrentYearAsWeeksFromSundayToSaturday) {
    TRatePlanSectionForm& section = Open(QDate::currentDate().year());
    QComboBox* years = section.YearBox();
    // The year box offers 2004 to 2099, which is 2099 − 2004 + 1 = 96 entries.
    ASSERT_EQ(years->count(), 96);
    EXPECT_EQ(years->itemText(0), QStringLiteral("2004"));
    EXPECT_EQ(years->itemText(95), QStringLiteral("2099"));
    EXPECT_EQ(years->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(section.ShownYear(), QDate::currentDate().year());
    EXPECT_NE(CellOf(QDate::currentDate()).first, -1);

    const TDataGrid& grid = *section.CalendarTable();
    QStringList captions;
    for (int column = 0; column < grid.ColumnCount(); ++column)
        captions << grid.Column(column).Caption;
    EXPECT_EQ(captions,
              (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    EXPECT_EQ(section.findChild<QTabWidget*>(QStringLiteral("MainTab"))->tabText(0),
              QStringLiteral("RatePlan"));
    // The bar holds Update alone: the calendar has no records to add or delete.
    EXPECT_NE(section.findChild<QPushButton*>(QStringLiteral("btnUpdate")), nullptr);
    // A missing button is looked up by name and must come back null.
    EXPECT_EQ(section.findChild<QPushButton*>(QStringLiteral("btnAdd")), nullptr);

    // 1 January 2025 is a Wednesday: three empty cells before it.
    section.YearBox()->setCurrentText(QStringLiteral("2025"));
    EXPECT_EQ(section.ShownYear(), 2025);
    // 1 January 2025 is a Wednesday, so the grid holds 3 empty cells plus 365 days, 368 cells in
    // all. 368 / 7 rounds up to 53 rows.
    EXPECT_EQ(grid.RowCount(), 53);
    for (int column : {ColSunday, ColMonday, ColTuesday})
        EXPECT_EQ(grid.CellText(0, column), Breaks) << column;
    EXPECT_EQ(grid.CellText(0, ColWednesday), QStringLiteral("2025-01-01") + Breaks);

    // The stored plan of 2030: Saturdays at the weekend rate, every other day standard.
    section.ShowYear(2030);
    // 1 January 2030 is a Tuesday, so the 5th is a Saturday (Weekend) and the 6th a Sunday
    // (Standard).
    EXPECT_EQ(Shown(Day(1, 5)), QStringLiteral("2030-01-05") + Breaks + QStringLiteral("Weekend"));
    EXPECT_EQ(Shown(Day(1, 6)), QStringLiteral("2030-01-06") + Breaks + QStringLiteral("Standard"));
}

TEST_F(RatePlanSectionTest, OpensAtTodaysWeek) {
    TRatePlanSectionForm& section = Open(QDate::currentDate().year());
    // The focused grid row must be the week row that holds today.
    EXPECT_EQ(section.CalendarTable()->FocusedRow(), CellOf(QDate::currentDate()).first);
}

TEST_F(RatePlanSectionTest, AYearWithoutAPlanSaysSoAndOffersAFirstPlanOfTheFirstRateType) {
    TRatePlanSectionForm& section = Open(2031);
    auto* panel = section.findChild<QWidget*>(QStringLiteral("NoPlanPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(&section));
    auto* create = section.findChild<QPushButton*>(QStringLiteral("btnCreatePlan"));
    ASSERT_NE(create, nullptr);
    // The first entry of the rate-type list is the one the create button names and fills the new
    // year with.
    const TLookup* first = Store().RateTypes().Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(create->text().contains(first->Name)) << create->text().toStdString();

    // The user says No first: nothing is stored.
    User.AnswerYes = false;
    // With the answer No, the create button stores nothing and the panel stays.
    create->click();
    EXPECT_TRUE(Store().LoadRatePlanYear(2031).isEmpty());
    EXPECT_TRUE(panel->isVisibleTo(&section));

    User.AnswerYes = true;
    create->click();
    const QList<int> days = Store().LoadRatePlanDays(2031);
    // 2031 is not a leap year, so a full plan has 365 entries.
    ASSERT_EQ(days.size(), 365);
    EXPECT_EQ(days.count(first->ID), 365) << "every night the first rate type";
    EXPECT_FALSE(panel->isVisibleTo(&section));
    EXPECT_EQ(Shown(Day(3, 1, 2031)), QStringLiteral("2031-03-01") + Breaks + first->Name);
    // A year with a plan shows no such line.
    section.ShowYear(2030);
    EXPECT_FALSE(panel->isVisibleTo(&section));
    // The 365 entries of 2030 are joined by 364 separators, so creating 2031 must not touch 2030.
    EXPECT_EQ(Store().LoadRatePlanYear(2030).count(QLatin1Char('|')), 364) << "the other year stays";
}

TEST_F(RatePlanSectionTest, AStoredYearOfAnotherLengthIsShownPaddedOrCut) {
    // The shortest stored text: 1 January gets Weekend and 2 January gets Standard.
    const QString weekendThenStandard = QStringLiteral("%1|%2").arg(WeekendID).arg(StandardID);
    struct TCase {
        const char* Name;
        QString Text;
        QString December31; // the rate type shown on the year's last day
    } cases[] = {
        {"two entries: the rest of the year has no type", weekendThenStandard, QString()},
        {"400 entries: the year's 365 are used",
         weekendThenStandard +
             QStringList(398, QString::number(StandardID)).join(QLatin1Char('|')).prepend('|'),
         QStringLiteral("Standard")},
    };
    // Each case overwrites the stored 2031 and opens a new section. 2031 also starts on a
    // Wednesday: 3 + 365 cells give 53 rows.
    for (const TCase& c : cases) {
        Store().SaveRatePlanYear(2031, c.Text);
        Open(2031);
        EXPECT_EQ(Section->CalendarTable()->RowCount(), 53) << c.Name;
        EXPECT_EQ(Shown(Day(1, 1, 2031)), QStringLiteral("2031-01-01") + Breaks + QStringLiteral("Weekend"))
            << c.Name;
        EXPECT_EQ(Shown(Day(1, 2, 2031)), QStringLiteral("2031-01-02") + Breaks + QStringLiteral("Standard"))
            << c.Name;
        // In the padded case the last day has no type, so its text ends with Breaks and nothing
        // else.
        EXPECT_EQ(Shown(Day(12, 31, 2031)), QStringLiteral("2031-12-31") + Breaks + c.December31) << c.Name;
    }
}

TEST_F(RatePlanSectionTest, ACellsColourFollowsItsRateTypesPlaceInTheList) {
    // Two more types whose names hold the names of others: a search for the
    // name in the cell's text would give "High Season" the colour of "Season".
    auto addType = [this](const QString& name) {
        // Saves a user-made rate type (IsSystem 0) and hands back the ID the save filled in.
        TLookup type;
        type.Name = name;
        type.LookupID = LookupRateType;
        type.IsSystem = 0;
        Store().SaveLookup(type);
        return type.ID;
    };
    const int season = addType(QStringLiteral("Season"));
    const int weekendPlus = addType(QStringLiteral("Weekend Plus"));
    // Three types come with the list (Standard, Weekend, High Season), and two are added here,
    // giving five.
    ASSERT_EQ(Store().RateTypes().Count(), 5);
    const QList<int> ids{LookupID(LookupRateType, QStringLiteral("Standard")),
                         LookupID(LookupRateType, QStringLiteral("Weekend")),
                         LookupID(LookupRateType, QStringLiteral("High Season")), season, weekendPlus};
    // 1 to 5 January 2031 get the five types in list order. Every later day is left without a
    // type.
    QList<int> days = RatePlanDays(2031, QString());
    for (int i = 0; i < ids.size(); ++i)
        days[i] = ids[i];
    Store().SaveRatePlanYear(2031, RatePlanText(days));
    Open(2031);

    // One colour per place in the rate-type list, from the first to the fifth. The colour follows
    // the type's place, not its name found in the cell text.
    const QColor expected[] = {QColor(0, 0, 0), QColor(128, 0, 64), QColor(0, 128, 0), QColor(0, 128, 128),
                               QColor(224, 96, 64)};
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ColorOf(Day(1, 1 + i, 2031)), expected[i]) << Shown(Day(1, 1 + i, 2031)).toStdString();
    // 6 January has no type, so the cell sets no foreground and the colour is invalid.
    EXPECT_FALSE(ColorOf(Day(1, 6, 2031)).isValid()); // no rate type: the grid's own colour
    // RateTypeColor for 5 and 6 must give the colours the calendar showed for the fourth and fifth
    // types.
    EXPECT_EQ(TRatePlanSectionForm::RateTypeColor(5), QColor(0, 128, 128));
    EXPECT_EQ(TRatePlanSectionForm::RateTypeColor(6), QColor(224, 96, 64));
}

TEST_F(RatePlanSectionTest, AnUpdateIsStoredShownAtOnceAndPricesTheNextBooking) {
    // Before: 2031 has no plan, so only the December nights of the stay are priced.
    EXPECT_DOUBLE_EQ(PlanPrice(Room101, Day(12, 30), Day(1, 2, 2031), 1), 200);
    TRatePlanSectionForm& section = Open(2031);
    // The update spans two years and ticks every weekday, so each night from 30 December 2030 to
    // 31 January 2031 becomes Weekend.
    RunUpdate({QStringLiteral("2030-12-30"),
               QStringLiteral("2031-01-31"),
               QStringLiteral("Weekend"),
               {ColSunday, ColMonday, ColTuesday, ColWednesday, ColThursday, ColFriday, ColSaturday}});
    // Only the update dialog opened, and no message was shown.
    ASSERT_EQ(User.Dialogs, QStringList{QStringLiteral("RatePlanEditForm")});
    EXPECT_TRUE(User.Messages.isEmpty()) << User.Messages.join(QLatin1Char('|')).toStdString();
    // Shown in the calendar without reading it again, and stored whole for both years.
    EXPECT_EQ(Shown(Day(1, 31, 2031)), QStringLiteral("2031-01-31") + Breaks + QStringLiteral("Weekend"));
    // 1 February lies outside the range and keeps no type.
    EXPECT_EQ(Shown(Day(2, 1, 2031)), QStringLiteral("2031-02-01") + Breaks);
    EXPECT_EQ(Store().LoadRatePlanYear(2031).split(QLatin1Char('|')).size(), 365);
    EXPECT_EQ(Store().LoadRatePlanYear(2030).split(QLatin1Char('|')).size(), 365);

    // The next booking over the year's end: the rate dialog of the reservation
    // editor offers the weekend price for every night, and batch booking
    // prices its rooms the same way.
    TRateSelect rate(0);
    TRateSelectForm rates;
    // The rate dialog is prepared with the room's name and ID, the stay and the party (1 adult, no
    // children or infants), then confirmed as if OK were pressed.
    rates.Prepare(rate, QStringLiteral("101"), Room101, At(Day(12, 30)), At(Day(1, 2, 2031)), 1, 0, 0);
    ASSERT_TRUE(rates.ConfirmOK());
    EXPECT_EQ(rate.Name, PlanOptionName);
    // All three nights now fall on Weekend: the Double weekend single rate is 130 each, 390 in
    // all.
    EXPECT_EQ(rate.DailyAmounts, (QStringList{"130.00", "130.00", "130.00"}));
    EXPECT_DOUBLE_EQ(rate.Total, 3 * 130);
    // Batch pricing adds up the rooms: 3 × 130 for 101 plus 3 × 240 for the Family room 201, which
    // is 1110.
    EXPECT_DOUBLE_EQ(Store().PlanPriceForRooms(QList<int>{Room101, Room201}, At(Day(12, 30)),
                                               At(Day(1, 2, 2031)), 1, 0, 0),
                     3 * 130 + 3 * 240);

    // Only the ticked weekdays change: Saturdays and Sundays of March go to the standard rate.
    RunUpdate({QStringLiteral("2031-03-01"),
               QStringLiteral("2031-03-31"),
               QStringLiteral("Standard"),
               {ColSaturday, ColSunday}});
    EXPECT_EQ(Shown(Day(3, 1, 2031)), QStringLiteral("2031-03-01") + Breaks + QStringLiteral("Standard"));
    EXPECT_EQ(Shown(Day(3, 3, 2031)), QStringLiteral("2031-03-03") + Breaks);
    // 1 and 2 March are Standard at 100 each, and the Monday night adds nothing: 200.
    EXPECT_DOUBLE_EQ(PlanPrice(Room101, Day(3, 1, 2031), Day(3, 4, 2031), 1), 2 * 100); // Monday: no type
    section.ShowYear(2030);
    // The first update's change to the end of 2030 is still stored and shown.
    EXPECT_EQ(Shown(Day(12, 30)), QStringLiteral("2030-12-30") + Breaks + QStringLiteral("Weekend"));
}

TEST_F(RatePlanSectionTest, TheDialogProposesTheCurrentYearAndRefusesAnUpdateThatWouldChangeNothing) {
    Open(2031);
    // This script presses neither OK nor Cancel, so the dialog is not accepted and the update
    // stores nothing.
    Script<TRatePlanEditForm>(QStringLiteral("RatePlanEditForm"), [](TRatePlanEditForm& form) {
        const int thisYear = QDate::currentDate().year();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Update RatePlan"));
        EXPECT_EQ(form.BeginDateEdit()->Date(), QDate(thisYear, 1, 1));
        EXPECT_EQ(form.EndDateEdit()->Date(), QDate(thisYear, 12, 31));
        EXPECT_EQ(form.RateTypeBox()->currentText(), QStringLiteral("Standard"));
        for (int column = 0; column < DaysPerWeek; ++column)
            EXPECT_FALSE(form.WeekdayBox(column)->isChecked());
        EXPECT_EQ(form.WeekdayBox(ColTuesday)->text(), QStringLiteral("T&uesday"));
        // OK waits for both dates.
        EXPECT_TRUE(form.OKButton()->isEnabled());
        // With the end date cleared, OK is disabled again.
        form.EndDateEdit()->clear();
        EXPECT_FALSE(form.OKButton()->isEnabled());
    });
    Section->UpdateAction()->trigger();

    // Each refusal is checked on a dialog built directly, without the section. The dialog is
    // prepared on an update record that must stay untouched when OK is refused.
    struct TCase {
        const char* Name;
        TUpdateInput Input;
        const char* Message;
    } cases[] = {
        {"end before begin",
         {QStringLiteral("2031-03-31"),
          QStringLiteral("2031-03-01"),
          QStringLiteral("Weekend"),
          {ColSaturday}},
         "The end date must not be before the begin date."},
        {"no weekday ticked",
         {QStringLiteral("2031-03-01"), QStringLiteral("2031-03-31"), QStringLiteral("Weekend"), {}},
         "Please tick at least one weekday."},
        {"no ticked weekday in the range (a Monday and a Tuesday)",
         {QStringLiteral("2031-03-03"), QStringLiteral("2031-03-04"), QStringLiteral("Weekend"), {ColSunday}},
         "No day from the begin date to the end date falls on a ticked weekday."},
        {"a year the plan does not hold",
         {QStringLiteral("2031-03-01"), QStringLiteral("2131-03-01"), QStringLiteral("Weekend"), {ColSunday}},
         "The rate plan holds the years 2004 to 2099."},
    };
    for (const TCase& c : cases) {
        User.Messages.clear();
        TRatePlanUpdate update;
        TRatePlanEditForm form;
        form.Prepare(update);
        Fill(form, c.Input);
        form.OKButton()->click();
        EXPECT_EQ(User.Messages, QStringList{QString::fromLatin1(c.Message)}) << c.Name;
        EXPECT_NE(form.result(), QDialog::Accepted) << c.Name;
        EXPECT_EQ(RatePlanRows(), 1) << c.Name; // only the plan of 2030
        // A refused OK leaves the prepared update's begin date invalid, so nothing reaches the
        // store.
        EXPECT_FALSE(update.Begin.isValid()) << c.Name;
    }
}

TEST_F(RatePlanSectionTest, AFailedStoreKeepsTheDialogOpenAndEveryYearAsItWas) {
    const QString plan2030 = Store().LoadRatePlanYear(2030);
    // The trigger aborts any insert of a RatePlan row for 2031 with the text "disk full". 2031 has
    // no row yet, so the 2031 half of the update fails.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("CREATE TRIGGER RefuseLastYear BEFORE INSERT ON RatePlan WHEN NEW.\"Year\" = 2031 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    Open(2030);
    bool stayedOpen = false;
    Script<TRatePlanEditForm>(QStringLiteral("RatePlanEditForm"), [&stayedOpen](TRatePlanEditForm& form) {
        Fill(form, {QStringLiteral("2030-12-01"),
                    QStringLiteral("2031-01-31"),
                    QStringLiteral("High Season"),
                    {ColSaturday}});
        form.OKButton()->click();
        // After the failure the dialog must not be accepted and must still hold the typed end
        // date.
        stayedOpen = form.result() != QDialog::Accepted && form.EndDateEdit()->text() == "2031-01-31";
    });
    Section->UpdateAction()->trigger();
    EXPECT_TRUE(stayedOpen);
    // Exactly one message is shown, and it is an error.
    ASSERT_EQ(User.MessageKinds, QList<TMessageKind>{TMessageKind::Error});
    EXPECT_TRUE(User.Messages[0].contains(QStringLiteral("disk full"))) << User.Messages[0].toStdString();
    // The December part of 2030 must not be stored either: the stored year and the calendar keep
    // Weekend on Saturday 7 December.
    EXPECT_EQ(Store().LoadRatePlanYear(2030), plan2030);
    EXPECT_EQ(Shown(Day(12, 7)), QStringLiteral("2030-12-07") + Breaks + QStringLiteral("Weekend"));
}

TEST_F(RatePlanSectionTest, RateTypesEditedFromTheDialogReachTheBoxAndTheCalendar) {
    Open(2030);
    // The lookup dialog's script edits the store directly, standing in for the user's edits in
    // that dialog.
    Script<TLookupEditForm>(QStringLiteral("LookupEditForm"), [this](TLookupEditForm& form) {
        EXPECT_EQ(form.LookupKind(), int(LookupRateType));
        // The user renames Weekend and adds a type of the hotel's own.
        TLookup* weekend = Store().RateTypes().FindByName(QStringLiteral("Weekend"));
        ASSERT_NE(weekend, nullptr);
        // The copy keeps the ID, so saving it renames Weekend instead of adding a type.
        TLookup renamed = *weekend;
        renamed.Name = QStringLiteral("Weekends");
        Store().SaveLookup(renamed);
        TLookup added;
        added.Name = QStringLiteral("Fair");
        added.LookupID = LookupRateType;
        added.IsSystem = 0;
        Store().SaveLookup(added);
    });
    QStringList offered;
    Script<TRatePlanEditForm>(QStringLiteral("RatePlanEditForm"), [&offered](TRatePlanEditForm& form) {
        form.RateTypeBox()->setCurrentIndex(form.RateTypeBox()->findText(QStringLiteral("Weekend")));
        // The rate-type button opens the lookup dialog from inside the update dialog. After it
        // closes, the box is refilled from the list, in list order.
        form.RateTypeButton()->click();
        for (int i = 0; i < form.RateTypeBox()->count(); ++i)
            offered << form.RateTypeBox()->itemText(i);
        // The box keeps the type chosen under its new name.
        EXPECT_EQ(form.RateTypeBox()->currentText(), QStringLiteral("Weekends"));
    });
    Section->UpdateAction()->trigger();
    EXPECT_EQ(offered, (QStringList{"Standard", "Weekends", "High Season", "Fair"}));
    // No update is made, yet the calendar shows the new name on Saturday 5 January.
    EXPECT_EQ(Shown(Day(1, 5)), QStringLiteral("2030-01-05") + Breaks + QStringLiteral("Weekends"));
}

TEST_F(RatePlanSectionTest, EveryUserMayUpdateThePlan) {
    TSysUser clerk;
    clerk.Name = QStringLiteral("Clerk");
    // The clerk's password is the hash of an empty text, so CheckLogin with an empty password
    // signs the clerk in as the current user.
    clerk.Password = HashPassword(QString());
    clerk.RoleID = UserRoleID;
    clerk.Status = 1;
    Store().SaveSysUser(clerk);
    ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);
    TRatePlanSectionForm& section = Open(2030);
    // The Update action stays enabled under an ordinary user role, and the update goes through.
    EXPECT_TRUE(section.UpdateAction()->isEnabled());
    RunUpdate({QStringLiteral("2030-01-01"),
               QStringLiteral("2030-01-31"),
               QStringLiteral("High Season"),
               {ColSunday}});
    EXPECT_EQ(Shown(Day(1, 6)), QStringLiteral("2030-01-06") + Breaks + QStringLiteral("High Season"));
}

} // namespace
