// The arrival and departure lists over the small booking hotel: the day's
// reservations of every status, which status each action presets for each
// stored status (and where it stays disabled), what a confirmed or a
// cancelled editor leaves, a postponed stay staying in view until F5, the
// question before checking out an unsettled stay, the guest editor for a
// guest that exists and for one that is gone, and today moving on after
// midnight.

#include "core/store/guest_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/frontdesk/check_in_section_form.h"
#include "ui/frontdesk/check_out_section_form.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/reservations/booking_hotel.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/room_select_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using namespace booking;

class DayListTest : public ::testing::Test, public TBookingHotel {
protected:
    // Releases the arrivals form before the departures form, the reverse of the order in which the
    // members would otherwise be destroyed. Both forms go while the fixture is still whole, which
    // matters because their clocks call back into its Today.
    ~DayListTest() override {
        Arrivals.reset();
        Departures.reset();
    }

    // A stay of Anna's from the 10th to the 12th of March with its status,
    // paid in full unless a balance is given.
    TReservation Stay(const QString& code, int roomID, int status, double balance = 0,
                      const QDate& in = Day(3, 10), const QDate& out = Day(3, 12)) {
        // Worked example: for a total of 300 and a balance of 120, Paid becomes 180. A negative
        // balance such as -15 makes Paid exceed the total by 15.
        TReservation r = Book(code, roomID, in, out, status);
        r.Balance = balance;
        r.Paid = r.Total - balance;
        // Saves again so the balance and payment set after Book reach the store. The returned copy
        // carries the same values.
        Store().SaveReservation(r);
        return r;
    }

    // Replaces any form already held in that slot. The clock reads the fixture's Today through the
    // lambda at each call, so a test moves the day by assigning Today and then calling Activate or
    // CheckDay. Today is set before Initialize and Activate, which are the first calls to see it.
    template <class TForm> TForm& Open(std::unique_ptr<TForm>& form, const QDate& today) {
        form = std::make_unique<TForm>();
        form->Clock().SetToday([this] { return Today; });
        Today = today;
        form->resize(1000, 700);
        form->Initialize();
        form->Activate();
        return *form;
    }
    // Defaults to the 10th, the check-in day of a default Stay, so that stay appears among the
    // arrivals.
    TCheckInSectionForm& OpenArrivals(const QDate& today = Day(3, 10)) { return Open(Arrivals, today); }
    // Defaults to the 12th, the check-out day of a default Stay, so the same stay appears among
    // the departures.
    TCheckOutSectionForm& OpenDepartures(const QDate& today = Day(3, 12)) { return Open(Departures, today); }

    // Collects one column's texts in the grid's row order. Callers sort the result when the order
    // is not what they check.
    static QStringList Shown(const TDayListSectionForm& list, const QString& column) {
        const TDataGrid& grid = *list.Grid();
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, grid.ColumnIndex(column));
        return texts;
    }
    // Reads the given column of whichever row the grid has focused, which is how the tests see a
    // row being refreshed in place.
    static QString FocusedCell(const TDayListSectionForm& list, const QString& column) {
        const TDataGrid& grid = *list.Grid();
        return grid.CellText(grid.FocusedRow(), grid.ColumnIndex(column));
    }
    // Matches on the reservation code in the list's own data rather than the cell text. The result
    // is FocusWhere's, and the tests assert it is true before acting on the row.
    static bool FocusCode(TDayListSectionForm& list, const QString& code) {
        return FocusWhere(*list.Grid(), list.Reservations(),
                          [&](const TReservation& r) { return r.Code == code; });
    }
    // Turns the loaded status history into names in the order the store returns them. The preset
    // test relies on the last name being the current status.
    QStringList History(int id) {
        TReservationStatusList list;
        Store().LoadStatusHistory(list, id);
        QStringList names;
        for (const auto& s : list)
            names << s->StatusName;
        return names;
    }
    // The editor plays `fill`; without ConfirmOK in it, the editor is cancelled.
    void ScriptEditor(std::function<void(TReservationEditForm&)> fill) {
        // Registers fill under the editor's object name, so it runs when the next reservation
        // editor opens.
        Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), std::move(fill));
    }
    // In the editor: a new stay of the same room through the room dialog, priced again.
    void ScriptNewStay(const QDate& in, const QDate& out, const QString& room) {
        // ASSERT_TRUE inside the lambda only leaves the lambda, so when the room is not found
        // ConfirmOK is skipped and the room dialog ends unconfirmed.
        Script<TRoomSelectForm>(QStringLiteral("RoomSelectForm"), [in, out, room](TRoomSelectForm& form) {
            form.CheckInEdit()->SetDate(in);
            form.CheckOutEdit()->SetDate(out);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Rooms(), [&](const TRoom& r) { return r.Name == room; }));
            form.ConfirmOK();
        });
        // Accepts the rate dialog with whatever rate it offers, which reprices the stay for its
        // new dates.
        Script<TRateSelectForm>(QStringLiteral("RateSelectForm"),
                                [](TRateSelectForm& form) { form.ConfirmOK(); });
    }

    // Read only through the clock lambdas set up in Open and held as a member, so each later
    // assignment is seen by an open form.
    QDate Today;
    std::unique_ptr<TCheckInSectionForm> Arrivals;
    std::unique_ptr<TCheckOutSectionForm> Departures;
};

// LATER arrives on the 12th, so the arrivals of the 10th leave it out. The cancelled and no-show
// stays are still listed next to the new one.
TEST_F(DayListTest, ListsTheDaysStaysOfEveryStatusWithTheirCountAndTheirOwnColumns) {
    Stay(QStringLiteral("NEW"), Room101, StatusNew);
    Stay(QStringLiteral("CANCELLED"), Room102, StatusCancel);
    Stay(QStringLiteral("NOSHOW"), Room201, StatusNoShow);
    Stay(QStringLiteral("LATER"), Room101, StatusNew, 0, Day(3, 12), Day(3, 14));

    TCheckInSectionForm& arrivals = OpenArrivals();
    QStringList codes = Shown(arrivals, QStringLiteral("colCheckInCode"));
    // Only the set of codes is checked, so the texts are sorted before comparing.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"CANCELLED", "NEW", "NOSHOW"}));
    // The footer under the code column counts the rows shown: three rows give "3 Guests".
    EXPECT_EQ(arrivals.Grid()->FooterText(arrivals.Grid()->ColumnIndex(QStringLiteral("colCheckInCode"))),
              "3 Guests");
    EXPECT_EQ(arrivals.UserNameLabel()->text(), "Admin");
    EXPECT_EQ(arrivals.CurrentTimeLabel()->text(), "2030-03-10");
    EXPECT_EQ(arrivals.SelectDateEdit()->Date(), Day(3, 10));

    TCheckOutSectionForm& departures = OpenDepartures();
    codes = Shown(departures, QStringLiteral("colCheckOutCode"));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"CANCELLED", "NEW", "NOSHOW"}));

    // The two lists show different columns at first.
    struct TColumnCase {
        const char* Suffix;
        bool InArrivals;
        bool InDepartures;
    } columns[] = {{"GuestEmail", true, false},    {"CheckOutDate", false, true}, {"RatePlan", false, true},
                   {"SpecialDemand", true, false}, {"Balance", true, true},       {"Source", false, false}};
    for (const TColumnCase& c : columns) {
        const QString suffix = QString::fromLatin1(c.Suffix);
        const TDataGrid& in = *arrivals.Grid();
        const TDataGrid& out = *departures.Grid();
        EXPECT_EQ(in.IsColumnVisible(in.ColumnIndex(QStringLiteral("colCheckIn") + suffix)), c.InArrivals)
            << c.Suffix;
        EXPECT_EQ(out.IsColumnVisible(out.ColumnIndex(QStringLiteral("colCheckOut") + suffix)),
                  c.InDepartures)
            << c.Suffix;
    }

    // A day without arrivals: nothing to act on.
    arrivals.SelectDateEdit()->SetDate(Day(3, 11));
    // The search rereads the list for the 11th, on which no stay begins.
    arrivals.SearchAction()->trigger();
    EXPECT_EQ(arrivals.Grid()->RowCount(), 0);
    EXPECT_EQ(arrivals.Grid()->FooterText(arrivals.Grid()->ColumnIndex(QStringLiteral("colCheckInCode"))),
              "0 Guests");
    // With no row to act on, every one of these five actions is disabled.
    for (QAction* action : {arrivals.CheckInAction(), arrivals.PostponeAction(), arrivals.CancelAction(),
                            arrivals.NoShowAction(), arrivals.EditGuestAction()})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

// Which status each action shows in the editor for a stored status; empty:
// the action is disabled for that row.
struct TPresetCase {
    // The status the stay is stored with; the other fields hold the status text each action
    // presets in the editor.
    int Stored;
    const char* CheckIn;
    const char* ArrivalPostpone;
    const char* Cancel;
    const char* NoShow;
    const char* CheckOut;
    const char* DeparturePostpone;
};

// Lets gtest label each parameter by the stored status's name in test names and failure output.
void PrintTo(const TPresetCase& c, std::ostream* os) {
    *os << StatusNameOf(c.Stored).toStdString();
}

class StatusPresetTest : public DayListTest, public ::testing::WithParamInterface<TPresetCase> {};

TEST_P(StatusPresetTest, EachActionPresetsOnlyWhatTheStoredStatusAllowsAndCancelLeavesTheRow) {
    const TPresetCase& c = GetParam();
    const TReservation stay = Stay(QStringLiteral("STAY"), Room101, c.Stored);
    // Taken before any action so the last check can show that no action stored a status change.
    const QStringList history = History(stay.ID); // the statuses it went through to its own
    ASSERT_EQ(history.last(), StatusNameOf(c.Stored));
    QString shown;
    // The script only reads the status box and never calls ConfirmOK, so every editor opened here
    // ends cancelled.
    ScriptEditor([&shown](TReservationEditForm& form) { shown = form.StatusBox()->currentText(); });
    const QString storedName = StatusNameOf(c.Stored);

    // The row is focused again before each action. Whether the action is enabled must match a
    // non-empty expected text, and after the action the stored status and the row's status cell
    // must both still be the original one.
    auto check = [&](TDayListSectionForm& list, QAction* action, const char* expected, const char* column) {
        SCOPED_TRACE(action->objectName().toStdString());
        ASSERT_TRUE(FocusCode(list, QStringLiteral("STAY")));
        EXPECT_EQ(action->isEnabled(), *expected != '\0');
        // Cleared first, so a disabled action, which opens no editor, leaves shown empty and
        // matches the empty expected text.
        shown.clear();
        action->trigger();
        // A disabled action opens nothing; a cancelled editor stores nothing.
        EXPECT_EQ(shown, QString::fromLatin1(expected));
        EXPECT_EQ(Stored(stay.ID).Status, c.Stored);
        EXPECT_EQ(FocusedCell(list, QString::fromLatin1(column)), storedName);
    };
    TCheckInSectionForm& arrivals = OpenArrivals();
    check(arrivals, arrivals.CheckInAction(), c.CheckIn, "colCheckInStatus");
    check(arrivals, arrivals.PostponeAction(), c.ArrivalPostpone, "colCheckInStatus");
    check(arrivals, arrivals.CancelAction(), c.Cancel, "colCheckInStatus");
    check(arrivals, arrivals.NoShowAction(), c.NoShow, "colCheckInStatus");
    // The departures of the 12th include the default stay, which runs from the 10th to the 12th,
    // so the same stay is tested on both lists.
    TCheckOutSectionForm& departures = OpenDepartures();
    check(departures, departures.CheckOutAction(), c.CheckOut, "colCheckOutStatus");
    check(departures, departures.PostponeAction(), c.DeparturePostpone, "colCheckOutStatus");
    EXPECT_EQ(History(stay.ID), history); // nothing was stored
}

// Reading a row: for StatusCheckIn, check-in, arrival postpone and no-show are disabled; cancel
// presets Cancel; check-out presets CheckOut; and departure postpone keeps CheckIn. For
// StatusCancel, only arrival postpone is enabled, presetting Modify. A departure postpone of a New
// stay keeps New.
INSTANTIATE_TEST_SUITE_P(
    StoredStatuses, StatusPresetTest,
    ::testing::Values(TPresetCase{StatusNew, "CheckIn", "Modify", "Cancel", "NoShow", "", "New"},
                      TPresetCase{StatusModify, "CheckIn", "Modify", "Cancel", "NoShow", "", "Modify"},
                      TPresetCase{StatusCheckIn, "", "", "Cancel", "", "CheckOut", "CheckIn"},
                      TPresetCase{StatusCheckOut, "", "", "Cancel", "", "", ""},
                      TPresetCase{StatusCancel, "", "Modify", "", "", "", ""},
                      TPresetCase{StatusNoShow, "", "", "Cancel", "", "", ""}));

// Unlike the preset test, the editor here is confirmed, so the status is stored, a history row is
// added, and the focused row shows the new status.
TEST_F(DayListTest, ConfirmedCheckInIsStoredWithItsHistoryAndTheRowFollows) {
    const TReservation stay = Stay(QStringLiteral("STAY"), Room101, StatusNew);
    TCheckInSectionForm& arrivals = OpenArrivals();
    ASSERT_TRUE(FocusCode(arrivals, QStringLiteral("STAY")));
    ScriptEditor([](TReservationEditForm& form) {
        EXPECT_EQ(form.StatusBox()->currentText(), "CheckIn");
        form.ConfirmOK();
    });
    arrivals.CheckInAction()->trigger();
    EXPECT_EQ(Stored(stay.ID).Status, StatusCheckIn);
    EXPECT_EQ(History(stay.ID), (QStringList{"New", "CheckIn"}));
    EXPECT_EQ(FocusedCell(arrivals, QStringLiteral("colCheckInStatus")), "CheckIn");
    // Checked in: no second check-in, no no-show; a cancel still.
    EXPECT_FALSE(arrivals.CheckInAction()->isEnabled());
    EXPECT_FALSE(arrivals.NoShowAction()->isEnabled());
    EXPECT_TRUE(arrivals.CancelAction()->isEnabled());
}

TEST_F(DayListTest, PostponedArrivalStaysInViewWithItsNewDatesUntilF5) {
    const TReservation stay = Stay(QStringLiteral("STAY"), Room101, StatusNew);
    Stay(QStringLiteral("OTHER"), Room102, StatusNew);
    TCheckInSectionForm& arrivals = OpenArrivals();
    ASSERT_TRUE(FocusCode(arrivals, QStringLiteral("STAY")));
    // Registered before the editor script because the editor's ChooseRoom and ChooseRate open
    // these two dialogs while the editor runs.
    ScriptNewStay(Day(3, 11), Day(3, 13), QStringLiteral("101"));
    ScriptEditor([](TReservationEditForm& form) {
        EXPECT_EQ(form.StatusBox()->currentText(), "Modify");
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        form.ConfirmOK();
    });
    arrivals.PostponeAction()->trigger();
    const TReservation stored = Stored(stay.ID);
    EXPECT_EQ(stored.Status, StatusModify);
    EXPECT_EQ(stored.CheckInDate, "2030-03-11");
    EXPECT_EQ(stored.CheckOutDate, "2030-03-13");
    // STAY now arrives on the 11th but keeps its row until the list is searched again, so both
    // rows remain on the list for the 10th.
    EXPECT_EQ(arrivals.Grid()->RowCount(), 2);
    EXPECT_EQ(FocusedCell(arrivals, QStringLiteral("colCheckInCheckInDate")), "2030-03-11");
    EXPECT_EQ(FocusedCell(arrivals, QStringLiteral("colCheckInStatus")), "Modify");

    // The window is shown and activated so the F5 key click reaches the grid's view; the assertion
    // fails if activation never happens.
    arrivals.show();
    QApplication::setActiveWindow(&arrivals);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&arrivals));
    arrivals.Grid()->View()->setFocus();
    // F5 on the view searches the 10th again, and STAY, now arriving on the 11th, drops out.
    QTest::keyClick(arrivals.Grid()->View(), Qt::Key_F5);
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"OTHER"});
}

TEST_F(DayListTest, DeparturePostponeKeepsTheGuestCheckedInAndExtendsTheStay) {
    const TReservation stay = Stay(QStringLiteral("STAY"), Room101, StatusCheckIn);
    TCheckOutSectionForm& departures = OpenDepartures();
    ASSERT_TRUE(FocusCode(departures, QStringLiteral("STAY")));
    // The new stay keeps the check-in of the 10th and moves the check-out from the 12th to the
    // 14th.
    ScriptNewStay(Day(3, 10), Day(3, 14), QStringLiteral("101"));
    ScriptEditor([](TReservationEditForm& form) {
        EXPECT_EQ(form.StatusBox()->currentText(), "CheckIn");
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        form.ConfirmOK();
    });
    departures.PostponeAction()->trigger();
    const TReservation stored = Stored(stay.ID);
    EXPECT_EQ(stored.Status, StatusCheckIn);
    EXPECT_EQ(stored.CheckOutDate, "2030-03-14");
    // The status stays CheckIn, so the history is exactly as it was before the postpone.
    EXPECT_EQ(History(stay.ID), (QStringList{"New", "CheckIn"})); // no status change, no history row
    EXPECT_EQ(FocusedCell(departures, QStringLiteral("colCheckOutCheckOutDate")), "2030-03-14");
    // Searching the 12th again no longer finds STAY, which now leaves on the 14th.
    departures.SearchAction()->trigger();
    EXPECT_EQ(departures.Grid()->RowCount(), 0);
}

TEST_F(DayListTest, CheckOutOfAnUnsettledStayAsksFirstShowingTheBalance) {
    struct TCase {
        const char* Code;
        double Balance;
        // Non-empty for any non-zero balance. The amount has two decimals, with the dollar sign
        // placed before a minus sign, as in "$-15.00".
        const char* Question; // empty: settled, no question
    } cases[] = {
        {"DUE", 120, "The balance of this reservation is $120.00. Check out all the same?"},
        {"REFUND", -15, "The balance of this reservation is $-15.00. Check out all the same?"},
        {"SETTLED", 0, ""},
    };
    // The sign of the balance picks a different room for each case, so the three stays never share
    // a room.
    for (const TCase& c : cases)
        Stay(QString::fromLatin1(c.Code),
             c.Balance < 0   ? Room102
             : c.Balance > 0 ? Room101
                             : Room201,
             StatusCheckIn, c.Balance);
    TCheckOutSectionForm& departures = OpenDepartures();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        ASSERT_TRUE(FocusCode(departures, QString::fromLatin1(c.Code)));
        // Only the unsettled cases ask, so only they go through the round that answers No.
        const bool asks = *c.Question != '\0';
        // No: the editor does not open.
        User.Messages.clear();
        User.Dialogs.clear();
        // Answering No must leave the editor unopened. No editor script is registered yet, and
        // Dialogs staying empty shows that none was opened.
        User.AnswerYes = false;
        if (asks) {
            departures.CheckOutAction()->trigger();
            EXPECT_EQ(User.Messages, QStringList{QString::fromLatin1(c.Question)});
            EXPECT_TRUE(User.Dialogs.isEmpty());
        }
        // Yes (or nothing asked): the editor opens with CheckOut and OK stores it.
        User.Messages.clear();
        User.AnswerYes = true;
        ScriptEditor([](TReservationEditForm& form) {
            EXPECT_EQ(form.StatusBox()->currentText(), "CheckOut");
            form.ConfirmOK();
        });
        departures.CheckOutAction()->trigger();
        // Asked once for an unsettled stay, and never for a settled one.
        EXPECT_EQ(User.Messages.size(), asks ? 1 : 0);
        EXPECT_EQ(FocusedCell(departures, QStringLiteral("colCheckOutStatus")), "CheckOut");
        // Once checked out, the row's status disables a second check-out, as in the StatusCheckOut
        // row of the preset table.
        EXPECT_FALSE(departures.CheckOutAction()->isEnabled());
    }
}

TEST_F(DayListTest, EditGuestCopiesTheEditedContactsIntoTheReservation) {
    const TReservation stay = Stay(QStringLiteral("STAY"), Room101, StatusNew);
    TCheckInSectionForm& arrivals = OpenArrivals();
    ASSERT_TRUE(FocusCode(arrivals, QStringLiteral("STAY")));

    // Cancel: nothing changes.
    Script<TGuestEditForm>(QStringLiteral("GuestEditForm"), [](TGuestEditForm& form) {
        form.EMailEdit()->setText(QStringLiteral("typed@example.com"));
    });
    arrivals.EditGuestAction()->trigger();
    EXPECT_EQ(Stored(stay.ID).GuestEmail, "anna@example.com");

    // The name field opens filled from the guest record. PhoneEdit(1) is the phone that ends up in
    // the reservation's GuestPhone.
    Script<TGuestEditForm>(QStringLiteral("GuestEditForm"), [](TGuestEditForm& form) {
        EXPECT_EQ(form.NameEdit()->text(), "Anna Berg");
        form.NameEdit()->setText(QStringLiteral("Anna O'Berg"));
        form.EMailEdit()->setText(QStringLiteral("anna@berg.example"));
        form.PhoneEdit(1)->setText(QStringLiteral("555-0999"));
        form.ConfirmOK();
    });
    arrivals.EditGuestAction()->trigger();
    // After OK, the guest's new name, email and phone are copied into the reservation. The row is
    // refreshed, and the guest record itself is checked last.
    const TReservation stored = Stored(stay.ID);
    EXPECT_EQ(stored.GuestID, AnnaID);
    EXPECT_EQ(stored.GuestName, "Anna O'Berg");
    EXPECT_EQ(stored.GuestEmail, "anna@berg.example");
    EXPECT_EQ(stored.GuestPhone, "555-0999");
    EXPECT_EQ(FocusedCell(arrivals, QStringLiteral("colCheckInGuestEmail")), "anna@berg.example");
    EXPECT_EQ(FocusedCell(arrivals, QStringLiteral("colCheckInGuestName")), "Anna O'Berg");
    TGuest guest;
    Store().LoadGuest(AnnaID, guest);
    EXPECT_EQ(guest.EMail, "anna@berg.example");
}

TEST_F(DayListTest, EditGuestOfAGuestThatIsGoneSaysSoAndCreatesNoGuest) {
    // Stored with Anna as its guest before her record is deleted, so the reservation points at a
    // guest that no longer exists.
    TReservation deleted = Stay(QStringLiteral("DELETED"), Room101, StatusNew);
    Store().DeleteGuest(AnnaID);
    // Booked after the delete, then given GuestID 0 and saved again, covering a reservation that
    // has no guest at all.
    TReservation none = Stay(QStringLiteral("NONE"), Room102, StatusNew);
    none.GuestID = 0;
    Store().SaveReservation(none);
    // The number of guest rows before the actions; the check after the loop shows that no guest
    // was created.
    const int guests = Count(QStringLiteral("Select ID From Guest"));
    TCheckInSectionForm& arrivals = OpenArrivals();
    for (const char* code : {"DELETED", "NONE"}) {
        SCOPED_TRACE(code);
        User.Messages.clear();
        User.Dialogs.clear();
        ASSERT_TRUE(FocusCode(arrivals, QString::fromLatin1(code)));
        arrivals.EditGuestAction()->trigger();
        // Both cases give the same message and open no guest editor.
        EXPECT_EQ(User.Messages, QStringList{"The guest of this reservation no longer exists. Choose the "
                                             "guest again in the reservation."});
        EXPECT_TRUE(User.Dialogs.isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest")), guests);
    // The reservation keeps its own copy of the name after its guest is gone.
    EXPECT_EQ(Stored(deleted.ID).GuestName, "Anna Berg");
}

TEST_F(DayListTest, AfterMidnightAListOfTodayMovesOnAndAnotherDayStays) {
    // One stay arrives on each of the 10th, the 11th and the 15th, so each date searched shows
    // exactly one code.
    Stay(QStringLiteral("TENTH"), Room101, StatusNew, 0, Day(3, 10), Day(3, 11));
    Stay(QStringLiteral("ELEVENTH"), Room101, StatusNew, 0, Day(3, 11), Day(3, 12));
    Stay(QStringLiteral("FIFTEENTH"), Room101, StatusNew, 0, Day(3, 15), Day(3, 16));
    TCheckInSectionForm& arrivals = OpenArrivals(Day(3, 10));
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"TENTH"});

    // A new day followed by Activate moves a list that was showing today: the date field, the
    // label and the rows all move to the 11th.
    Today = Day(3, 11);
    arrivals.Activate();
    EXPECT_EQ(arrivals.SelectDateEdit()->Date(), Day(3, 11));
    EXPECT_EQ(arrivals.CurrentTimeLabel()->text(), "2030-03-11");
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"ELEVENTH"});

    // Another day typed and Enter: that day, also after the next midnight.
    arrivals.SelectDateEdit()->setText(QStringLiteral("2030-3-15"));
    QTest::keyClick(arrivals.SelectDateEdit(), Qt::Key_Return);
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"FIFTEENTH"});
    Today = Day(3, 12);
    arrivals.Activate();
    EXPECT_EQ(arrivals.SelectDateEdit()->Date(), Day(3, 15));
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"FIFTEENTH"});

    // An emptied date is today's.
    arrivals.SelectDateEdit()->clear();
    arrivals.SearchAction()->trigger();
    EXPECT_EQ(arrivals.SelectDateEdit()->Date(), Day(3, 12));
}

TEST_F(DayListTest, AListLeftOnScreenOverMidnightMovesOnByItself) {
    Stay(QStringLiteral("TENTH"), Room101, StatusNew, 0, Day(3, 10), Day(3, 11));
    Stay(QStringLiteral("ELEVENTH"), Room101, StatusNew, 0, Day(3, 11), Day(3, 12));
    TCheckInSectionForm& arrivals = OpenArrivals(Day(3, 10));
    // The day changes while the form has never been shown.
    Today = Day(3, 11);
    // Hidden: it moves on when it is shown again.
    EXPECT_FALSE(arrivals.Clock().CheckDay());
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"TENTH"});

    arrivals.show();
    // A dialog open over the program: the list waits, its rows may be in the dialog's hands.
    {
        // While an application-modal dialog is shown, CheckDay returns false and the label keeps
        // the old day. The dialog closes when the block ends.
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        EXPECT_FALSE(arrivals.Clock().CheckDay());
        EXPECT_EQ(arrivals.CurrentTimeLabel()->text(), "2030-03-10");
    }
    // With the dialog gone, the first CheckDay returns true and moves the label, the date field
    // and the rows to the 11th.
    EXPECT_TRUE(arrivals.Clock().CheckDay());
    EXPECT_EQ(arrivals.CurrentTimeLabel()->text(), "2030-03-11");
    EXPECT_EQ(arrivals.SelectDateEdit()->Date(), Day(3, 11));
    EXPECT_EQ(Shown(arrivals, QStringLiteral("colCheckInCode")), QStringList{"ELEVENTH"});
    EXPECT_FALSE(arrivals.Clock().CheckDay()); // the same day: nothing more
}

} // namespace
