// The dialogs the reservation editor opens: the room dialog (free rooms for
// the stay and the party, with their plan prices), the rate dialog (a column
// per night, captioned by its date), the service line dialog and the service
// selection, and what every selection dialog shares: the delayed search,
// F5, F6, Up and Down, and OK only with a row.

#include "booking_hotel.h"
#include "core/store/room_records.h"
#include "core/store/service_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/rate_plan_section_form.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/reservations/room_select_form.h"
#include "ui/reservations/service_select_form.h"
#include "ui/widgets/money_edit.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using namespace booking;

class SelectionDialogTest : public ::testing::Test, public TBookingHotel {
protected:
    // The line naming the years without a plan, with the button to their plan.
    static QWidget* PlanNotice(QDialog& dialog) {
        // findChild gives null when the dialog has no notice, so every caller asserts on the
        // pointer before touching it.
        return dialog.findChild<QWidget*>(QStringLiteral("RatePlanNotice"));
    }
    static QString NoticeText(QDialog& dialog) {
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblNoPlan"));
        // An empty string stands in for a missing label, so the contains() checks that follow fail
        // instead of crashing.
        return label ? label->text() : QString();
    }
    // The rates and the plan of 2030 name the rate-type list's own Standard
    // and Weekend (the booking hotel's plain IDs 1 and 2 are no listed rate
    // types), so that a plan made with the first listed type prices nights.
    // Returns Standard's ID.
    int UseListedRateTypes() {
        // Both IDs are looked up by name in the rate-type list, so they hold whatever IDs the list
        // gave those entries.
        const int standard = LookupID(LookupRateType, QStringLiteral("Standard"));
        const int weekend = LookupID(LookupRateType, QStringLiteral("Weekend"));
        // The CASE turns rate type 1 into Standard and every other rate type into Weekend. A rate
        // on any type besides 1 therefore becomes Weekend.
        Hotel.Connection().ExecuteNative(
            QStringLiteral("UPDATE Rate SET RateTypeID = CASE RateTypeID WHEN 1 THEN %1 ELSE %2 END;")
                .arg(standard)
                .arg(weekend));
        // One entry per day of 2030, so index i is the day i days after January 1. 2030-01-01 is a
        // Tuesday, so i = 4 (January 5) is the first Saturday given Weekend. Every other day gets
        // Standard.
        QList<int> plan = RatePlanDays(2030, QString());
        for (int i = 0; i < plan.size(); ++i)
            plan[i] = QDate(2030, 1, 1).addDays(i).dayOfWeek() == Qt::Saturday ? weekend : standard;
        // Only 2030 gets a plan; 2031 is left without one, and the notice tests depend on that.
        Store().SaveRatePlanYear(2030, RatePlanText(plan));
        return standard;
    }
    // The rate plan opened from a pricing dialog makes the year's first plan.
    void ScriptFirstPlanOf(int year) {
        // The handler runs when a dialog with this name opens. It checks that the plan section
        // shows the requested year, clicks the button that creates the plan, and accepts. A failed
        // ASSERT only returns from the lambda.
        Script<QDialog>(QStringLiteral("RatePlanDialog"), [year](QDialog& dialog) {
            auto* plan = dialog.findChild<TRatePlanSectionForm*>();
            ASSERT_NE(plan, nullptr);
            EXPECT_EQ(plan->ShownYear(), year);
            auto* create = plan->findChild<QPushButton*>(QStringLiteral("btnCreatePlan"));
            ASSERT_NE(create, nullptr);
            create->click();
            dialog.accept();
        });
    }
    // Reads one column, by default the names, top to bottom in the order the grid shows its rows.
    static QStringList Names(const TDataGrid& grid, const QString& column = QStringLiteral("colName")) {
        QStringList names;
        for (int row = 0; row < grid.RowCount(); ++row)
            names << grid.CellText(row, grid.ColumnIndex(column));
        return names;
    }
};

// --- room dialog

struct TRoomSearchCase {
    const char* Label;
    int Adults, Children;
    const char* RoomType; // "" = any
    const char* Name;     // name prefix
    QDate In, Out;
    // The names the search must list, in grid order.
    QStringList Rooms;
};

// Failure output shows the case's label instead of the struct's raw bytes.
void PrintTo(const TRoomSearchCase& c, std::ostream* os) {
    *os << c.Label;
}

class RoomSearchTest : public SelectionDialogTest, public ::testing::WithParamInterface<TRoomSearchCase> {
protected:
    // Room 102 is taken for the nights of 3/10 and 3/11; the cases pick stays on, after and away
    // from them.
    RoomSearchTest() {
        Book(QStringLiteral("300301001"), Room102, Day(3, 10), Day(3, 12)); // 102 taken two nights
    }
};

// Each case sets the party, the type and the name, then calls Search directly, so the input timer
// plays no part.
TEST_P(RoomSearchTest, ListsTheFreeRoomsBigEnoughForTheParty) {
    const TRoomSearchCase& c = GetParam();
    TRoom room;
    TRoomSelectForm form;
    form.Prepare(room, c.Adults, At(c.In), At(c.Out), c.Children);
    form.RoomTypeBox()->setCurrentText(c.RoomType);
    form.NameEdit()->setText(c.Name);
    form.Search();
    EXPECT_EQ(Names(*form.Grid()), c.Rooms);
    // OK is enabled exactly when at least one room is listed.
    EXPECT_EQ(form.OKButton()->isEnabled(), !c.Rooms.isEmpty());
}

// 102 is offered again from 3/12, so a departure day does not overlap the next arrival. Three
// adults or two children leave only 201. A stay of zero nights or of negative length lists
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomSearchTest,
    ::testing::Values(
        TRoomSearchCase{"one adult", 1, 0, "", "", Day(3, 10), Day(3, 11), {"101", "201"}},
        TRoomSearchCase{"after the other stay", 1, 0, "", "", Day(3, 12), Day(3, 14), {"101", "102", "201"}},
        TRoomSearchCase{"three adults", 3, 0, "", "", Day(3, 20), Day(3, 21), {"201"}},
        TRoomSearchCase{"two children", 2, 2, "", "", Day(3, 20), Day(3, 21), {"201"}},
        TRoomSearchCase{"of a type", 1, 0, "Double", "", Day(3, 20), Day(3, 21), {"101", "102"}},
        TRoomSearchCase{"by name", 1, 0, "", "2", Day(3, 20), Day(3, 21), {"201"}},
        TRoomSearchCase{"check-out on check-in", 1, 0, "", "", Day(3, 20), Day(3, 20), {}},
        TRoomSearchCase{"check-out before check-in", 1, 0, "", "", Day(3, 20), Day(3, 18), {}}));

TEST_F(SelectionDialogTest, RoomDialogShowsEachRoomsPlanPriceForTheStay) {
    TRoom room;
    TRoomSelectForm form;
    // The price column must agree with PlanPrice given the same stay and the same party arguments.
    form.Prepare(room, 2, At(Day(3, 8)), At(Day(3, 11)), 1, 1);
    form.Search();
    ASSERT_EQ(Names(*form.Grid()), QStringList({"101", "102", "201"}));
    const int price = form.Grid()->ColumnIndex(QStringLiteral("colPrice"));
    ASSERT_GE(price, 0);
    for (int row = 0; row < form.Grid()->RowCount(); ++row) {
        // RecordAtRow maps a grid row back to its index in the form's room list, so the check
        // holds however the grid is sorted.
        const TRoom* listed = form.Rooms().Item(form.Grid()->RecordAtRow(row));
        const double expected = PlanPrice(listed->ID, Day(3, 8), Day(3, 11), 2, 1, 1);
        EXPECT_GT(expected, 0);
        EXPECT_DOUBLE_EQ(form.PriceOf(listed->ID), expected) << listed->Name.toStdString();
        EXPECT_FALSE(form.Grid()->CellText(row, price).isEmpty());
    }
    EXPECT_LT(form.PriceOf(Room101), form.PriceOf(Room201)); // the family room costs more
}

// The form is shown and exposed first, so the header has a real font and the columns have laid-out
// widths.
TEST_F(SelectionDialogTest, RoomDialogShowsEveryColumnCaptionWhole) {
    TRoom room;
    TRoomSelectForm form;
    form.Prepare(room, 1, At(Day(3, 10)), At(Day(3, 11)), 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Search();
    const TDataGrid& grid = *form.Grid();
    const QFontMetrics captions(grid.Header()->font());
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        if (!grid.IsColumnVisible(column))
            continue;
        SCOPED_TRACE(grid.Column(column).Caption.toStdString());
        // Each visible column must be at least as wide as its caption's text plus 8 pixels.
        EXPECT_GE(grid.ShownColumnWidth(column), captions.horizontalAdvance(grid.Column(column).Caption) + 8);
    }
}

TEST_F(SelectionDialogTest, RoomDialogLeavesTheEditedReservationOutOfTheOverlapTest) {
    // own holds 101 for 3/10–3/13 and another booking holds 102 all month, so the stay 3/11–3/14
    // overlaps both.
    const TReservation own = Book(QStringLiteral("300301001"), Room101, Day(3, 10), Day(3, 13));
    Book(QStringLiteral("300301002"), Room102, Day(3, 1), Day(3, 30));
    // With except 0 both bookings block their rooms and only 201 is left. Passing own.ID ignores
    // own's booking, so 101 is listed again.
    for (int except : {0, own.ID}) {
        TRoom room;
        TRoomSelectForm form;
        form.Prepare(room, 1, At(Day(3, 11)), At(Day(3, 14)), 0, 0, except);
        form.Search();
        EXPECT_EQ(Names(*form.Grid()), except ? QStringList({"101", "201"}) : QStringList({"201"}))
            << "except " << except;
    }
}

TEST_F(SelectionDialogTest, RoomDialogHandsBackRoomStayAndParty) {
    TRoom room;
    TRoomSelectForm form;
    form.Prepare(room, 1, At(Day(3, 10)), At(Day(3, 12)), 0);
    form.CheckInEdit()->SetDate(Day(3, 15)); // after check-out: check-out follows
    // Moving check-in to 3/15, past the old check-out of 3/12, pushes check-out to the next day,
    // 3/16.
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 16));
    form.AdultEdit()->setValue(4);
    form.ChildrenEdit()->setValue(1);
    form.Search();
    ASSERT_EQ(Names(*form.Grid()), QStringList{"201"});
    // ConfirmOK fills room from the chosen row; the form then reports the stay and party as they
    // were edited.
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(room.ID, Room201);
    EXPECT_EQ(room.Name, "201");
    EXPECT_EQ(form.CheckIn().Date(), Day(3, 15));
    EXPECT_EQ(form.CheckOut().Date(), Day(3, 16));
    EXPECT_EQ(form.Adults(), 4);
    EXPECT_EQ(form.Children(), 1);
}

TEST_F(SelectionDialogTest, OkWhileASearchWaitsSearchesFirstAndTakesTheRowOnlyWhenStillOffered) {
    struct TCase {
        const char* Label;
        std::function<void(TRoomSelectForm&)> Change; // typed after 101 was highlighted
        int Taken;                                    // 0: nothing taken, the dialog stays open
        QStringList Listed;                           // what the dialog lists afterwards
    };
    const TCase cases[] = {
        {"three adults: the double is no longer offered",
         [](TRoomSelectForm& f) { f.AdultEdit()->setValue(3); },
         0,
         {"201"}},
        {"a name the double still matches",
         [](TRoomSelectForm& f) { f.NameEdit()->setText("10"); },
         Room101,
         {"101", "102"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        User.Messages.clear();
        TRoom room;
        TRoomSelectForm form;
        form.Prepare(room, 1, At(Day(3, 10)), At(Day(3, 11)), 0);
        form.Search();
        // 101 is highlighted before the edit, so each case tests whether the highlight survives
        // the search it triggers.
        ASSERT_TRUE(FocusWhere(*form.Grid(), form.Rooms(), [](const TRoom& r) { return r.Name == "101"; }));
        // The edit starts the input timer instead of searching at once.
        c.Change(form);
        ASSERT_TRUE(form.InputTimer()->isActive()) << "the search waits for a pause in typing";
        // ConfirmOK runs the waiting search first. It accepts only if 101 is still listed: three
        // adults drop it, while the name prefix 10 keeps it.
        EXPECT_EQ(form.ConfirmOK(), c.Taken != 0);
        EXPECT_FALSE(form.InputTimer()->isActive());
        EXPECT_EQ(room.ID, c.Taken);
        EXPECT_EQ(form.result() == QDialog::Accepted, c.Taken != 0);
        EXPECT_EQ(Names(*form.Grid()), c.Listed);
        // When nothing is taken, exactly one message tells the user why.
        EXPECT_EQ(User.Messages.size(), c.Taken ? 0 : 1) << User.Messages.join('|').toStdString();
    }
}

TEST_F(SelectionDialogTest, RoomDialogNamesAYearWithoutAPlanAndPricesAgainOnceItsPlanIsMade) {
    UseListedRateTypes();
    TRoom room;
    TRoomSelectForm form;
    // Nights of 12/30 and 12/31 fall in 2030, which has a plan; the night of 1/1 falls in 2031,
    // which has none.
    form.Prepare(room, 1, At(Day(12, 30)), At(Day(1, 2, 2031)), 0);
    form.Search();
    QWidget* notice = PlanNotice(form);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(NoticeText(form).contains(QStringLiteral("2031"))) << NoticeText(form).toStdString();
    // Only the two 2030 nights count towards the price; the 2031 night adds nothing until its year
    // has a plan.
    const double twoNights = form.PriceOf(Room101); // the nights of 2030 only
    EXPECT_DOUBLE_EQ(twoNights, 200);

    // The handler is set before the click that opens the plan dialog.
    ScriptFirstPlanOf(2031);
    auto* open = form.findChild<QPushButton*>(QStringLiteral("btnRatePlan"));
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_TRUE(User.Dialogs.contains(QStringLiteral("RatePlanDialog")));
    // After the plan is made the form searches again, so the notice hides and prices are
    // recomputed without another Search call.
    EXPECT_TRUE(notice->isHidden()) << "every night has a plan now";
    EXPECT_GT(form.PriceOf(Room101), twoNights) << "the nights of 2031 are priced as well";

    // A stay inside a planned year shows no such line.
    form.CheckInEdit()->SetDate(Day(3, 10));
    form.CheckOutEdit()->SetDate(Day(3, 12));
    form.Search();
    EXPECT_TRUE(notice->isHidden());
}

// --- rate dialog

TEST_F(SelectionDialogTest, RateDialogShowsEveryNightUnderItsDateAndNightsWithoutAPlanAsSuch) {
    UseListedRateTypes();
    TRateSelect rate;
    TRateSelectForm form;
    // Two nights of 2030 (a Monday and a Tuesday), then two of 2031, which has no plan.
    form.Prepare(rate, QStringLiteral("101"), Room101, At(Day(12, 30)), At(Day(1, 3, 2031)), 1, 0, 0);
    TDataGrid& grid = *form.Grid();
    ASSERT_EQ(grid.RowCount(), 1);
    QStringList captions, cells;
    for (int n = 0; n < 4; ++n) {
        // Columns are named colNight0 to colNight3, one per night in stay order.
        const int column = grid.ColumnIndex(QStringLiteral("colNight%1").arg(n));
        ASSERT_GE(column, 0);
        captions << grid.Column(column).Caption;
        cells << grid.CellText(0, column);
    }
    // Under each date the rate type that prices the night.
    const QString standard = QStringLiteral("Standard");
    // Each caption is the night's date, a line break, then the rate type the plan gives that
    // night, or no plan.
    EXPECT_EQ(captions, QStringList({"2030-12-30\n" + standard, "2030-12-31\n" + standard,
                                     "2031-01-01\nno plan", "2031-01-02\nno plan"}));
    QWidget* notice = PlanNotice(form);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(NoticeText(form).contains(QStringLiteral("2031"))) << NoticeText(form).toStdString();
    EXPECT_FALSE(cells[0].isEmpty());
    EXPECT_NE(cells[0], NoPlanText);
    // Monday and Tuesday both fall on Standard, so the two nights cost the same.
    EXPECT_EQ(cells[1], cells[0]);
    EXPECT_EQ(cells[2], NoPlanText);
    EXPECT_EQ(cells[3], NoPlanText);

    ASSERT_TRUE(form.OKButton()->isEnabled());
    ASSERT_TRUE(form.ConfirmOK());
    // The single row is the plan option, which carries its own ID and name.
    EXPECT_EQ(rate.ID, PlanOptionID);
    EXPECT_EQ(rate.Name, PlanOptionName);
    EXPECT_DOUBLE_EQ(rate.Total, 200); // the nights a plan prices
    // The daily text lists the planned nights only, as date|amount pairs joined by #.
    EXPECT_EQ(rate.DailyRateText(), QStringLiteral("2030-12-30|100.00#2030-12-31|100.00"));
}

TEST_F(SelectionDialogTest, RateDialogOfAStayWithoutAnyPlanSaysWhyAndPricesItOnceThePlanIsMade) {
    UseListedRateTypes();
    TRateSelect rate;
    TRateSelectForm form;
    form.Prepare(rate, QStringLiteral("101"), Room101, At(Day(3, 10, 2031)), At(Day(3, 12, 2031)), 1, 0, 0);
    // With no planned night the grid has no row, so OK stays disabled; the notice explains why.
    EXPECT_FALSE(form.OKButton()->isEnabled());
    QWidget* notice = PlanNotice(form);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden()) << "the empty grid has its reason beside it";
    EXPECT_TRUE(NoticeText(form).contains(QStringLiteral("2031")));

    ScriptFirstPlanOf(2031);
    form.findChild<QPushButton*>(QStringLiteral("btnRatePlan"))->click();
    EXPECT_TRUE(notice->isHidden());
    // Once the plan exists the dialog prices again and the row appears.
    ASSERT_EQ(form.Grid()->RowCount(), 1);
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_GT(rate.Total, 0);
}

TEST_F(SelectionDialogTest, RateDialogPricesTheParty) {
    TRateSelect rate;
    TRateSelectForm form;
    // Friday and Saturday nights, two adults and a child.
    form.Prepare(rate, QStringLiteral("101"), Room101, At(Day(3, 8)), At(Day(3, 10)), 2, 1, 0);
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_DOUBLE_EQ(rate.Total, PlanPrice(Room101, Day(3, 8), Day(3, 10), 2, 1));
    ASSERT_EQ(rate.NightAmounts.size(), 2);
    // Index 1 is the second night, the Saturday.
    EXPECT_GT(rate.NightAmounts[1], rate.NightAmounts[0]); // Saturday at the weekend rate
}

// --- service line dialog

TEST_F(SelectionDialogTest, NewServiceLineTakesTheChosenServiceAndTotalsRateTimesQuantity) {
    // The selection dialog that ChooseService opens is scripted to filter by Break, expect a
    // single match and take it.
    Script<TServiceSelectForm>(QStringLiteral("ServiceSelectForm"), [](TServiceSelectForm& form) {
        EXPECT_EQ(form.NameEdit()->text(), "");
        form.NameEdit()->setText("Break");
        form.Search();
        ASSERT_EQ(form.Services().Count(), 1);
        form.ConfirmOK();
    });
    TReservationService line;
    line.ReservationID = 0;
    TReservationServiceEditForm form;
    form.Prepare(line);
    EXPECT_EQ(form.windowTitle(), "Add Service");
    EXPECT_EQ(form.QuantityEdit()->value(), 1);
    // A new line opens titled Add Service with quantity 1. OK stays disabled until a service is
    // chosen.
    EXPECT_FALSE(form.OKButton()->isEnabled());
    EXPECT_TRUE(line.CreateTime.Date().isValid());

    ASSERT_TRUE(form.ChooseService());
    EXPECT_EQ(form.ServiceEdit()->text(), "Breakfast");
    EXPECT_EQ(form.CodeEdit()->text(), "BF");
    EXPECT_DOUBLE_EQ(form.RateEdit()->Value(), 12.5);
    // The total is rate times quantity: 12.5 × 1 here, 12.5 × 3 = 37.5 below.
    EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 12.5);
    EXPECT_TRUE(form.OKButton()->isEnabled());
    form.QuantityEdit()->setValue(3);
    EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 37.5);
    form.DescriptionEdit()->setPlainText("Room service");
    ASSERT_TRUE(form.ConfirmOK());

    // Confirming stores the line and gives it a new ID.
    EXPECT_GT(line.ID, 0);
    TReservationServiceList stored;
    Store().LoadReservationServices(stored, 0);
    ASSERT_EQ(stored.Count(), 1);
    const TReservationService& saved = *stored.Item(0);
    EXPECT_EQ(saved.ServiceID, BreakfastID);
    EXPECT_EQ(saved.Name, "Breakfast");
    EXPECT_EQ(saved.Code, "BF");
    EXPECT_EQ(saved.Quantity, 3);
    EXPECT_DOUBLE_EQ(saved.Rate, 12.5);
    EXPECT_DOUBLE_EQ(saved.Amount, 37.5);
    EXPECT_EQ(saved.Description, "Room service");
}

TEST_F(SelectionDialogTest, StoredServiceLineShowsItsAmountAndCancelGivesBackWhatItHad) {
    const TReservation r = Book(QStringLiteral("300301001"), Room101, Day(3, 10), Day(3, 12));
    TReservationService line = AddService(r.ID, BreakfastID, 2);
    // 20 differs from 2 × 12.5 = 25, so the test can tell a stored amount from a computed one.
    line.Amount = 20; // a price agreed with the guest
    Store().SaveReservationService(line);
    {
        TReservationServiceEditForm form;
        form.Prepare(line);
        EXPECT_EQ(form.windowTitle(), "Edit Service");
        EXPECT_EQ(form.QuantityEdit()->value(), 2);
        EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 20); // as stored, until the quantity changes
        form.QuantityEdit()->setValue(4);
        // Changing the quantity recomputes the total as 4 × 12.5 = 50, replacing the agreed 20.
        EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 50);
    }
    // Another service picked, then Cancel: nothing of it stays.
    Script<TServiceSelectForm>(QStringLiteral("ServiceSelectForm"), [](TServiceSelectForm& form) {
        form.NameEdit()->setText("Laundry");
        form.Search();
        form.ConfirmOK();
    });
    // The editor's handler swaps in Laundry and sets quantity 9 but never confirms, so the dialog
    // ends unaccepted.
    Script<TReservationServiceEditForm>(QStringLiteral("ReservationServiceEditForm"),
                                        [](TReservationServiceEditForm& form) {
                                            ASSERT_TRUE(form.ChooseService());
                                            EXPECT_EQ(form.ServiceEdit()->text(), "Laundry");
                                            form.QuantityEdit()->setValue(9);
                                        });
    // EditReservationService returns false and leaves every field of line as it was before the
    // dialog.
    EXPECT_FALSE(EditReservationService(nullptr, line));
    EXPECT_EQ(line.ServiceID, BreakfastID);
    EXPECT_EQ(line.Name, "Breakfast");
    EXPECT_EQ(line.Code, "BF");
    EXPECT_DOUBLE_EQ(line.Rate, 12.5);
    EXPECT_EQ(line.Quantity, 2);
    EXPECT_DOUBLE_EQ(line.Amount, 20);
    // The store still holds the one Breakfast line for r with quantity 2.
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Breakfastx2").arg(r.ID)});
}

// --- service selection and what every selection dialog shares

TEST_F(SelectionDialogTest, ServiceSelectionFiltersByNameCodeAndType) {
    TService service;
    TServiceSelectForm form;
    form.Prepare(service, QString());
    // An empty filter lists both services. The code L then keeps Laundry, and with the code
    // cleared the Food type keeps Breakfast.
    form.Search();
    EXPECT_EQ(Names(*form.Grid()), QStringList({"Breakfast", "Laundry"}));
    form.CodeEdit()->setText("L");
    form.Search();
    EXPECT_EQ(Names(*form.Grid()), QStringList{"Laundry"});
    form.CodeEdit()->clear();
    form.TypeBox()->setCurrentText("Food");
    form.Search();
    EXPECT_EQ(Names(*form.Grid()), QStringList{"Breakfast"});
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(service.ID, BreakfastID);
    EXPECT_EQ(service.Name, "Breakfast");
    EXPECT_EQ(service.Code, "BF");
    EXPECT_DOUBLE_EQ(service.Rate, 12.5);
}

TEST_F(SelectionDialogTest, SearchWaitsForAPauseInTyping) {
    TService service;
    TServiceSelectForm form;
    form.Prepare(service, QStringLiteral("Laun"));
    // The pause is 600 ms.
    EXPECT_EQ(form.InputTimer()->interval(), 600);
    // Prepare with a starting filter only starts the timer; the grid stays empty until the pause
    // is over.
    EXPECT_EQ(form.Grid()->RowCount(), 0);                       // nothing searched yet
    QTRY_COMPARE_WITH_TIMEOUT(form.Grid()->RowCount(), 1, 5000); // the starting filter, after the pause

    // Typing keeps the search waiting; it runs once the typing stops.
    QTest::qWait(100);
    form.NameEdit()->setText("B");
    QTest::qWait(400);
    form.NameEdit()->setText("");
    QTest::qWait(400);
    EXPECT_EQ(Names(*form.Grid()), QStringList{"Laundry"}) << "searched while typing";
    // After the typing stops, the empty name lists both services.
    QTRY_COMPARE_WITH_TIMEOUT(form.Grid()->RowCount(), 2, 5000);

    // The type box waits for F5.
    form.TypeBox()->setCurrentText("Food");
    // A change in the type box does not start the timer.
    EXPECT_FALSE(form.InputTimer()->isActive());
}

TEST_F(SelectionDialogTest, F5SearchesAtOnceF6EmptiesTheFieldsAndUpDownMoveThroughTheRows) {
    TService service;
    TServiceSelectForm form;
    form.Prepare(service, QString());
    form.show();
    // The form must be the active window, or the key clicks do not reach the name edit's
    // shortcuts.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.NameEdit()->setFocus();

    // F5 searches at once, stops the timer and focuses the first row.
    QTest::keyClick(form.NameEdit(), Qt::Key_F5);
    EXPECT_EQ(Names(*form.Grid()), QStringList({"Breakfast", "Laundry"}));
    EXPECT_FALSE(form.InputTimer()->isActive());
    EXPECT_EQ(form.Grid()->FocusedRow(), 0);

    QTest::keyClick(form.NameEdit(), Qt::Key_Down);
    EXPECT_EQ(form.Grid()->FocusedRow(), 1);
    QTest::keyClick(form.NameEdit(), Qt::Key_Down); // stays on the last row
    EXPECT_EQ(form.Grid()->FocusedRow(), 1);
    QTest::keyClick(form.NameEdit(), Qt::Key_Up);
    EXPECT_EQ(form.Grid()->FocusedRow(), 0);
    EXPECT_TRUE(form.NameEdit()->hasFocus()); // the typing goes on where it was

    form.NameEdit()->setText("Laun");
    form.CodeEdit()->setText("LD");
    // F6 empties the name and code fields and starts the timer instead of searching.
    QTest::keyClick(form.NameEdit(), Qt::Key_F6);
    EXPECT_EQ(form.NameEdit()->text(), "");
    EXPECT_EQ(form.CodeEdit()->text(), "");
    EXPECT_TRUE(form.InputTimer()->isActive()); // the search follows after the pause

    form.NameEdit()->setText("Nothing like it");
    QTest::keyClick(form.NameEdit(), Qt::Key_F5);
    // A name that matches nothing lists no row, so OK is disabled and ConfirmOK refuses. service
    // keeps its ID of 0.
    EXPECT_EQ(form.Grid()->RowCount(), 0);
    EXPECT_FALSE(form.OKButton()->isEnabled());
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(service.ID, 0);
}

TEST_F(SelectionDialogTest, DoubleClickOnARowTakesIt) {
    TService service;
    TServiceSelectForm form;
    form.Prepare(service, QString());
    // The size gives the view room to lay out its rows, so row 1 has a real rectangle to click on.
    form.resize(600, 400);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Search();
    QTreeView* view = form.Grid()->View();
    // Row 1 is Laundry: the unfiltered list shows Breakfast, then Laundry.
    const QRect second = view->visualRect(view->model()->index(1, 0));
    // A double click arrives after the first click's press and release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    // The double click accepts the dialog and takes the row under the mouse.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(service.ID, LaundryID);
}

} // namespace
