// The reservation editor through its real dialogs: what it shows for a
// stored reservation, how the stay, the party, room, rate and amounts react
// to each other, what OK refuses and stores, and that Cancel leaves the
// caller's record and the database as they were.

#include "booking_hotel.h"
#include "core/store/guest_records.h"
#include "core/store/password_hash.h"
#include "core/store/room_records.h"
#include "core/store/service_records.h"
#include "core/store/user_records.h"
#include "ui/framework/lookup_box.h"
#include "ui/framework/period_chooser.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/reservations/reservation_services_panel.h"
#include "ui/reservations/room_select_form.h"
#include "ui/reservations/service_select_form.h"
#include "ui/widgets/money_edit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace booking;

// The message names the booking that holds the room (the other one here).
const QString RoomTakenText =
    QStringLiteral("This room is booked by reservation 300310002 of Anna Berg for some of these nights.");

// Fixture for the reservation editor tests. Its helpers register scripted answers for the dialogs
// the editor opens, keyed by the dialog's object name. Each helper is called before the call that
// opens its dialog, so a test queues guest, room, rate and service answers first and only then
// calls ChooseGuest, ChooseRoom, ChooseRate or AddService.
class ReservationEditorTest : public ::testing::Test, public TBookingHotel {
protected:
    // Picks the guest by name in the selection dialog.
    void ScriptGuestChoice(const QString& name) {
        // Searching narrows the grid to the typed name, and FocusWhere moves the grid focus to the
        // row whose guest has exactly that name. If no row matches, the ASSERT returns from the
        // lambda only, so ConfirmOK is skipped and the dialog is left unconfirmed.
        Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"), [name](TGuestSelectForm& form) {
            form.NameEdit()->setText(name);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Guests(), [&](const TGuest& g) { return g.Name == name; }));
            form.ConfirmOK();
        });
    }
    // Picks the room in the room dialog, after `adjust` changed its search.
    void ScriptRoomChoice(const QString& room, std::function<void(TRoomSelectForm&)> adjust = {}) {
        // `adjust` runs before Search so that a changed stay or party decides which rooms are
        // listed. The streamed text names the room when it is not among them, because that is the
        // usual reason a room test fails.
        Script<TRoomSelectForm>(QStringLiteral("RoomSelectForm"), [room, adjust](TRoomSelectForm& form) {
            if (adjust)
                adjust(form);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Rooms(), [&](const TRoom& r) { return r.Name == room; }))
                << "room " << room.toStdString() << " not offered";
            form.ConfirmOK();
        });
    }
    // Confirms whichever rate row the dialog focuses first. Tests that use it then expect the
    // editor to show PlanOptionName.
    void ScriptRateChoice() {
        Script<TRateSelectForm>(QStringLiteral("RateSelectForm"),
                                [](TRateSelectForm& form) { form.ConfirmOK(); });
    }
    // Adds the service with the quantity through the services panel's dialogs.
    void ScriptServiceLine(const QString& service, int quantity) {
        // The service list is answered first, although it is opened from inside the line editor
        // below: the line editor's ChooseService opens it. Both scripts must therefore be queued
        // before the panel's AddService.
        Script<TServiceSelectForm>(QStringLiteral("ServiceSelectForm"), [service](TServiceSelectForm& form) {
            form.Search();
            ASSERT_TRUE(FocusWhere(*form.Grid(), form.Services(),
                                   [&](const TService& s) { return s.Name == service; }));
            form.ConfirmOK();
        });
        // The line editor picks the service through the list above, sets the quantity and
        // confirms. With Breakfast the line is worth 12.50 per unit, so a quantity of 4 gives 50.
        Script<TReservationServiceEditForm>(QStringLiteral("ReservationServiceEditForm"),
                                            [quantity](TReservationServiceEditForm& form) {
                                                ASSERT_TRUE(form.ChooseService());
                                                form.QuantityEdit()->setValue(quantity);
                                                form.ConfirmOK();
                                            });
    }
    // Runs the editor as the program does; `fill` plays the user in it.
    bool RunEditor(TReservation& record, std::function<void(TReservationEditForm&)> fill, int target = 0) {
        // The editor's script is registered first, then EditReservation opens the dialog with no
        // parent window. The bool returned is what EditReservation returns, which the tests read
        // as "accepted and stored". `target` is handed on as the status the caller wants to move
        // to, and 0 means none.
        Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), fill);
        return EditReservation(nullptr, record, target);
    }
};

// --- what the editor shows

TEST_F(ReservationEditorTest, StoredReservationShowsItsRoomRateAndAmountsAlthoughTheDatesAreSetFirst) {
    // The reservation is for two adults, in a stored state, with three nights already priced by
    // Book.
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13), StatusNew, 2);
    r.ChildrenNum = 1;
    r.InfantNum = 1;
    r.Tax = 5;
    r.Discount = 10;
    r.Paid = 20;
    r.PayTypeID = LookupID(LookupPayType, QStringLiteral("Credit Card"));
    r.PayType = QStringLiteral("Credit Card");
    r.PayInfo = QStringLiteral("Card ending 4242");
    r.GuaranteeID = LookupID(LookupGuarantee, QStringLiteral("Deposit"));
    r.Guarantee = QStringLiteral("Deposit");
    r.SourceID = LookupID(LookupSource, QStringLiteral("Website"));
    r.Source = QStringLiteral("Website");
    r.SpecialDemand = QStringLiteral("Late arrival");
    r.Description = QStringLiteral("Anniversary");
    // Saved again so that the extra fields set above reach the database the editor reads from.
    Store().SaveReservation(r);
    AddService(r.ID, BreakfastID, 2); // 25.00
    // Updates r's service and overall totals from the breakfast line just added. The form is
    // loaded from r, so r must carry them.
    Store().RecalcServiceTotal(r);
    const double roomTotal = r.RoomTotal;
    // Guards against a stay the plan could not price. Every total check below would otherwise
    // compare zeros.
    ASSERT_GT(roomTotal, 0);

    TReservationEditForm form;
    // The dates and counts are loaded before the room and rate. As the next comment notes, their
    // change reactions would otherwise clear the room that was just loaded.
    form.SetupEditor(r);
    EXPECT_EQ(form.windowTitle(), "Edit Reservation");
    EXPECT_EQ(form.CodeEdit()->text(), "300310001");
    EXPECT_EQ(form.StatusBox()->currentText(), "New");
    EXPECT_EQ(form.GuestNameEdit()->text(), "Anna Berg");
    EXPECT_EQ(form.GuestEmailEdit()->text(), "anna@example.com");
    EXPECT_EQ(form.GuestPhoneEdit()->text(), "555-0101");
    EXPECT_EQ(form.CheckInEdit()->Date(), Day(3, 10));
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 13));
    EXPECT_EQ(form.AdultEdit()->value(), 2);
    EXPECT_EQ(form.ChildrenEdit()->value(), 1);
    EXPECT_EQ(form.InfantEdit()->value(), 1);
    // Set after the dates and counts, whose reactions would clear them.
    EXPECT_EQ(form.RoomEdit()->text(), "101");
    EXPECT_EQ(form.RateEdit()->text(), PlanOptionName);
    // The stored room total is shown as it is, not priced again.
    EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), roomTotal);
    EXPECT_TRUE(form.RateButton()->isEnabled());
    EXPECT_EQ(form.PayTypeBox()->currentText(), "Credit Card");
    EXPECT_EQ(form.PayInfoEdit()->toPlainText(), "Card ending 4242");
    EXPECT_EQ(form.GuaranteeBox()->currentText(), "Deposit");
    EXPECT_EQ(form.SourceBox()->currentText(), "Website");
    EXPECT_EQ(form.SpecialDemandEdit()->text(), "Late arrival");
    // The booker and the booking date and time come from what Book stored for the logged-in Admin.
    EXPECT_EQ(form.UserNameBox()->currentText(), "Admin");
    EXPECT_EQ(form.BuildDateEdit()->Date(), QDate(2030, 1, 15));
    EXPECT_EQ(form.BuildTimeEdit()->time(), QTime(9, 30));
    EXPECT_EQ(form.DescriptionEdit()->toPlainText(), "Anniversary");
    // The services' sum, then total and balance computed from the boxes.
    EXPECT_DOUBLE_EQ(form.ServiceTotalEdit()->Value(), 25);
    EXPECT_DOUBLE_EQ(form.TaxEdit()->Value(), 5);
    EXPECT_DOUBLE_EQ(form.DiscountEdit()->Value(), 10);
    // Total = room + services + tax − discount, so roomTotal + 25 + 5 − 10 = roomTotal + 20.
    // Balance then subtracts the 20 paid.
    EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), roomTotal + 25 + 5 - 10);
    EXPECT_DOUBLE_EQ(form.BalanceEdit()->Value(), roomTotal + 25 + 5 - 10 - 20);
    EXPECT_TRUE(form.OKButton()->isEnabled());
    // The services panel stays hidden until it is asked for, even when the reservation has service
    // lines.
    EXPECT_FALSE(form.ServicePanel()->isVisibleTo(&form));
}

TEST_F(ReservationEditorTest, NewReservationStartsTonightForOneAdultWithAFreshCode) {
    // Storing one booking with a drawn code advances the counter, so the code read next shows that
    // the form proposes a fresh code and does not reuse an old one.
    Book(Store().NewReservationCode(), Room101, Day(3, 10), Day(3, 11));
    const QString nextCode = Store().NewReservationCode();
    TReservation r;
    TReservationEditForm form;
    form.SetupEditor(r);
    EXPECT_EQ(form.windowTitle(), "Add Reservation");
    EXPECT_EQ(form.CodeEdit()->text(), nextCode);
    // A reservation that was never stored is offered "New" and nothing else.
    EXPECT_EQ(form.OfferedStatuses(), QStringList{"New"});
    EXPECT_EQ(form.StatusBox()->currentText(), "New");
    EXPECT_EQ(form.AdultEdit()->value(), 1);
    EXPECT_EQ(form.CheckInEdit()->Date(), QDate::currentDate());
    EXPECT_EQ(form.CheckOutEdit()->Date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(form.UserNameBox()->currentText(), "Admin");
    EXPECT_TRUE(form.RoomEdit()->text().isEmpty());
    EXPECT_FALSE(form.RateButton()->isEnabled());
    // OK needs a guest, a room and a rate. A new record has none of them.
    EXPECT_FALSE(form.OKButton()->isEnabled()); // no guest, room or rate yet
}

// Two desks were offered the same code: the first to store keeps it, the
// second is stored with the next free code and told so.
TEST_F(ReservationEditorTest, AProposedCodeTakenAtAnotherDeskIsReplacedByTheNextFreeOne) {
    TReservation r;
    r.CheckInDate = QStringLiteral("2030-03-10");
    r.CheckOutDate = QStringLiteral("2030-03-12");
    TReservationEditForm form;
    form.SetupEditor(r);
    // The code the form proposed, read before another desk takes it.
    const QString proposal = form.CodeEdit()->text();
    ScriptGuestChoice(QStringLiteral("Anna Berg"));
    ScriptRoomChoice(QStringLiteral("101"));
    ScriptRateChoice();
    // Each Choose call opens its dialog and consumes the script queued above, in the same order.
    ASSERT_TRUE(form.ChooseGuest());
    ASSERT_TRUE(form.ChooseRoom());
    ASSERT_TRUE(form.ChooseRate());

    // An empty code makes Book draw the next code itself. The ASSERT confirms that this drawn code
    // is exactly the editor's proposal, which is how the test plays the other desk.
    TReservation other = Book(QString(), Room102, Day(3, 10), Day(3, 12));
    ASSERT_EQ(other.Code, proposal);
    // OK does not refuse the collision. It stores the reservation under another code.
    ASSERT_TRUE(form.ConfirmOK());
    // The expected replacement keeps the first six characters of the codes and ends in the counter
    // 002. For codes shaped like 300310001 the prefix is 300310, so the replacement would be
    // 300310002.
    const QString drawn = Store().NewReservationCode().left(6) + QStringLiteral("002");
    EXPECT_EQ(r.Code, drawn);
    EXPECT_EQ(Stored(r.ID).Code, drawn);
    // Exactly one message, and it names both the proposal that was lost and the code stored
    // instead.
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_TRUE(User.Messages[0].contains(proposal) && User.Messages[0].contains(drawn))
        << User.Messages[0].toStdString();
}

TEST_F(ReservationEditorTest, NewReservationTakesAPresetStayAndRoom) {
    // Each case gives the raw check-in and check-out strings of a preset record, and the dates the
    // editor must show for them.
    struct TCase {
        const char* Label;
        const char* In;
        const char* Out;
        QDate ShownIn;
        QDate ShownOut;
    } cases[] = {
        {"a night", "2030-03-10", "2030-03-11", Day(3, 10), Day(3, 11)},
        {"three nights", "2030-03-10", "2030-03-13", Day(3, 10), Day(3, 13)},
        {"no check-out: one night", "2030-03-10", "", Day(3, 10), Day(3, 11)},
        {"check-out before check-in: one night", "2030-03-10", "2030-03-09", Day(3, 10), Day(3, 11)},
        {"no stay: tonight", "", "", QDate::currentDate(), QDate::currentDate().addDays(1)},
    };
    // Every case gets a fresh record and form. The preset room 102 is the same in all of them.
    for (const TCase& c : cases) {
        TReservation r;
        r.CheckInDate = QString::fromLatin1(c.In);
        r.CheckOutDate = QString::fromLatin1(c.Out);
        r.Room = QStringLiteral("102");
        r.RoomID = Room102;
        TReservationEditForm form;
        form.SetupEditor(r);
        // An empty check-out, or one before check-in, becomes one night after check-in. An empty
        // stay becomes tonight.
        EXPECT_EQ(form.CheckInEdit()->Date(), c.ShownIn) << c.Label;
        EXPECT_EQ(form.CheckOutEdit()->Date(), c.ShownOut) << c.Label;
        EXPECT_EQ(form.RoomEdit()->text(), "102") << c.Label; // the dates do not clear the preset room
        // The rate button depends on a room being set, so it is enabled even though no rate was
        // chosen yet.
        EXPECT_TRUE(form.RateButton()->isEnabled()) << c.Label;
    }
}

// Stored is the status the reservation is booked with. Target is passed to SetupEditor, with 0
// meaning none. Offered is the list the combo must hold, in order, and Shown is the status
// selected in it.
struct TStatusCase {
    const char* Label;
    int Stored;
    int Target;
    QStringList Offered;
    const char* Shown;
};

// Lets gtest print a parameter by its label in failure output, in place of the raw bytes of the
// struct.
void PrintTo(const TStatusCase& c, std::ostream* os) {
    *os << c.Label;
}

class ReservationStatusTest : public ReservationEditorTest,
                              public ::testing::WithParamInterface<TStatusCase> {};

TEST_P(ReservationStatusTest, OffersTheStatusesTheStoredOneAllowsAndATargetOnlyAmongThem) {
    const TStatusCase& c = GetParam();
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12), c.Stored);
    TReservationEditForm form;
    form.SetupEditor(r, c.Target);
    // The form's own list and the combo's items are checked separately, so the two cannot drift
    // apart.
    EXPECT_EQ(form.OfferedStatuses(), c.Offered);
    QStringList items;
    for (int i = 0; i < form.StatusBox()->count(); ++i)
        items << form.StatusBox()->itemText(i);
    EXPECT_EQ(items, c.Offered);
    // A target is selected only when it is among the offered statuses. Otherwise the stored status
    // stays selected, as the checked-out and cancelled cases show.
    EXPECT_EQ(form.StatusBox()->currentText(), c.Shown);
}

// The lists differ by stored status. A checked-out reservation can still be cancelled, and a
// cancelled one can be moved to Modify.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ReservationStatusTest,
    ::testing::Values(
        TStatusCase{"checked in", StatusCheckIn, 0, {"CheckIn", "CheckOut", "Cancel"}, "CheckIn"},
        TStatusCase{"checked in, target check-out",
                    StatusCheckIn,
                    StatusCheckOut,
                    {"CheckIn", "CheckOut", "Cancel"},
                    "CheckOut"},
        TStatusCase{"new, target check-in",
                    StatusNew,
                    StatusCheckIn,
                    {"New", "Modify", "CheckIn", "Cancel", "NoShow"},
                    "CheckIn"},
        TStatusCase{"checked out, target check-in not allowed",
                    StatusCheckOut,
                    StatusCheckIn,
                    {"CheckOut", "Cancel"},
                    "CheckOut"},
        TStatusCase{"cancelled, target no-show not allowed",
                    StatusCancel,
                    StatusNoShow,
                    {"Cancel", "Modify"},
                    "Cancel"}));

// --- change reactions

struct TChangeCase {
    // Change alters exactly one count or one date of a loaded form.
    const char* Label;
    std::function<void(TReservationEditForm&)> Change;
};

void PrintTo(const TChangeCase& c, std::ostream* os) {
    *os << c.Label;
}

class ReservationChangeTest : public ReservationEditorTest,
                              public ::testing::WithParamInterface<TChangeCase> {};

// Paid is set to 50 and saved, so after the room total is cleared the balance shows the refund
// case.
TEST_P(ReservationChangeTest, AnotherStayOrPartyEmptiesRoomRateAndRoomTotal) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13));
    r.Paid = 50;
    Store().SaveReservation(r);
    TReservationEditForm form;
    form.SetupEditor(r);
    // OK must start out enabled, so its being disabled afterwards can only come from the change.
    ASSERT_TRUE(form.OKButton()->isEnabled());

    // After any change of stay or party, the chosen room may no longer fit or be free. The form
    // clears room, rate and room total and waits for a new choice.
    GetParam().Change(form);
    EXPECT_TRUE(form.RoomEdit()->text().isEmpty());
    EXPECT_TRUE(form.RateEdit()->text().isEmpty());
    EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), 0);
    // With no room total, no services, tax or discount, the total is 0 and the balance is 0 − 50.
    EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 0);
    EXPECT_DOUBLE_EQ(form.BalanceEdit()->Value(), -50); // what was paid is due back until a rate is chosen
    EXPECT_FALSE(form.RateButton()->isEnabled());
    EXPECT_FALSE(form.OKButton()->isEnabled());
}

// One case for each count box and one for each end of the stay.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReservationChangeTest,
    ::testing::Values(
        TChangeCase{"one more adult", [](TReservationEditForm& f) { f.AdultEdit()->setValue(2); }},
        TChangeCase{"a child", [](TReservationEditForm& f) { f.ChildrenEdit()->setValue(1); }},
        TChangeCase{"an infant", [](TReservationEditForm& f) { f.InfantEdit()->setValue(1); }},
        TChangeCase{"a day earlier", [](TReservationEditForm& f) { f.CheckInEdit()->SetDate(Day(3, 9)); }},
        TChangeCase{"a night longer",
                    [](TReservationEditForm& f) { f.CheckOutEdit()->SetDate(Day(3, 14)); }}));

TEST_F(ReservationEditorTest, EnterInACountBoxKeepsRoomRateAndRoomTotalAndPressesOK) {
    // The spin box reports its unchanged number again on Enter; only a real
    // change of the party may throw the chosen room away.
    const std::function<QSpinBox*(TReservationEditForm&)> boxes[] = {
        [](TReservationEditForm& f) { return f.AdultEdit(); },
        [](TReservationEditForm& f) { return f.ChildrenEdit(); },
        [](TReservationEditForm& f) { return f.InfantEdit(); },
    };
    // Each box gets its own reservation a week after the previous one, so the three bookings of
    // room 101 never overlap each other. The codes end in 1, 2 and 3 because `stay` is incremented
    // before `arg` reads it.
    int stay = 0;
    for (const auto& boxOf : boxes) {
        const QDate in = Day(3, 10).addDays(7 * stay++);
        TReservation r = Book(QStringLiteral("30031000%1").arg(stay), Room101, in, in.addDays(3));
        TReservationEditForm form;
        form.SetupEditor(r);
        // Key clicks go to a shown widget, so the form is shown before Return is sent.
        form.show();
        QSpinBox* box = boxOf(form);
        SCOPED_TRACE(box->objectName().toStdString());
        const double roomTotal = form.RoomTotalEdit()->Value();
        box->setFocus();
        // Paid is changed so the accepted save can be seen in the database.
        form.PaidEdit()->SetValue(10);
        // Return makes the spin box report its value again. The value is unchanged, so the
        // clearing reaction must not fire.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(form.RoomEdit()->text(), "101");
        EXPECT_EQ(form.RateEdit()->text(), PlanOptionName);
        EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), roomTotal);
        EXPECT_EQ(form.result(), QDialog::Accepted) << "Enter presses OK";
        // The save went through, with the 10 paid and the original room.
        EXPECT_DOUBLE_EQ(Stored(r.ID).Paid, 10);
        EXPECT_EQ(Stored(r.ID).RoomID, Room101);
    }
}

TEST_F(ReservationEditorTest, CheckInMovedOntoOrPastCheckOutPushesCheckOutToTheNextDay) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13));
    TReservationEditForm form;
    form.SetupEditor(r);
    // Check-in moved onto the old check-out pushes check-out one day later, and moving it further
    // out pushes it to the day after again. A check-in that is still before check-out leaves
    // check-out alone.
    form.CheckInEdit()->SetDate(Day(3, 13));
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 14));
    form.CheckInEdit()->SetDate(Day(3, 20));
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 21));
    form.CheckInEdit()->SetDate(Day(3, 18)); // still before check-out: nothing moves
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 21));
    // Check-out moved before check-in is not corrected; OK waits for a stay.
    form.CheckOutEdit()->SetDate(Day(3, 17));
    EXPECT_EQ(form.CheckInEdit()->Date(), Day(3, 18));
    // CanSave is false while check-out is before check-in, so OK stays unavailable.
    EXPECT_FALSE(form.CanSave());
}

TEST_F(ReservationEditorTest, TotalIsRoomPlusServicesPlusTaxLessDiscountAndBalanceLessPaid) {
    TReservation r;
    ScriptGuestChoice(QStringLiteral("Ben Cole"));
    // The stay is set in the room dialog. Choosing the room brings that one night back into the
    // editor.
    ScriptRoomChoice(QStringLiteral("101"), [](TRoomSelectForm& f) {
        f.CheckInEdit()->SetDate(Day(3, 10));
        f.CheckOutEdit()->SetDate(Day(3, 11));
    });
    ScriptRateChoice();
    ASSERT_TRUE(RunEditor(r, [](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseGuest());
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        ASSERT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), 100); // one adult, one weekday night
        form.DiscountEdit()->SetValue(10);
        form.TaxEdit()->SetValue(5);
        form.PaidEdit()->SetValue(20);
        // 100 room + 0 services + 5 tax − 10 discount = 95, and 95 − 20 paid = 75.
        EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 95);
        EXPECT_DOUBLE_EQ(form.BalanceEdit()->Value(), 75);
        form.ConfirmOK();
    }));
    // Every amount shown is stored as shown.
    const TReservation stored = Stored(r.ID);
    EXPECT_DOUBLE_EQ(stored.RoomTotal, 100);
    EXPECT_DOUBLE_EQ(stored.Tax, 5);
    EXPECT_DOUBLE_EQ(stored.Discount, 10);
    EXPECT_DOUBLE_EQ(stored.Total, 95);
    EXPECT_DOUBLE_EQ(stored.Paid, 20);
    EXPECT_DOUBLE_EQ(stored.Balance, 75);
}

// --- a booking end to end

TEST_F(ReservationEditorTest, NewGuestRoomRateServiceAndPaymentAreStoredTogether) {
    // The guest list's AddGuest opens the guest editor, which is scripted next. The new guest is
    // then the guest chosen.
    Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"),
                             [](TGuestSelectForm& form) { form.AddGuest(); });
    Script<TGuestEditForm>(QStringLiteral("GuestEditForm"), [](TGuestEditForm& form) {
        form.NameEdit()->setText("Carla Diaz");
        form.EMailEdit()->setText("carla@example.com");
        form.PhoneEdit(1)->setText("555-0303");
        form.ConfirmOK();
    });
    // The room dialog finds the family room once the party is four.
    ScriptRoomChoice(QStringLiteral("201"), [](TRoomSelectForm& f) {
        f.CheckInEdit()->SetDate(Day(3, 8)); // Friday to Sunday: a weekday and a Saturday
        f.CheckOutEdit()->SetDate(Day(3, 10));
        f.AdultEdit()->setValue(3);
        f.ChildrenEdit()->setValue(1);
    });
    ScriptRateChoice();
    // Four breakfasts at 12.50 make 50.
    ScriptServiceLine(QStringLiteral("Breakfast"), 4);

    TReservation r;
    ASSERT_TRUE(RunEditor(r, [this](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseGuest());
        EXPECT_EQ(form.GuestNameEdit()->text(), "Carla Diaz");
        EXPECT_EQ(form.GuestEmailEdit()->text(), "carla@example.com");
        EXPECT_EQ(form.GuestPhoneEdit()->text(), "555-0303");
        ASSERT_TRUE(form.ChooseRoom());
        // The stay and the party the room was found for come back with it.
        EXPECT_EQ(form.CheckInEdit()->Date(), Day(3, 8));
        EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 10));
        EXPECT_EQ(form.AdultEdit()->value(), 3);
        EXPECT_EQ(form.ChildrenEdit()->value(), 1);
        EXPECT_EQ(form.RoomEdit()->text(), "201");
        ASSERT_TRUE(form.ChooseRate());
        // The panel is shown first, then AddService runs the two queued service dialogs.
        form.ShowServicePanel();
        EXPECT_TRUE(form.ServicePanel()->isVisibleTo(&form));
        ASSERT_TRUE(form.ServicePanel()->AddService());
        EXPECT_DOUBLE_EQ(form.ServiceTotalEdit()->Value(), 50);
        // Until OK the line waits under no reservation.
        EXPECT_EQ(LiveServices(), QStringList{"0:Breakfastx4"});
        // Nothing is written for the reservation itself before OK. Only the service line exists so
        // far.
        EXPECT_EQ(LiveReservations(), 0);
        form.PayTypeBox()->setCurrentText("Cash");
        form.PaidEdit()->SetValue(100);
        form.DescriptionEdit()->setPlainText("Cot in the room");
        form.ConfirmOK();
    }));

    ASSERT_GT(r.ID, 0);
    const TReservation stored = Stored(r.ID);
    TGuestList guests;
    // The guest created in the dialog is found in the store, and the reservation points at its ID.
    Store().FindGuests(guests, QStringLiteral("Carla"), QString(), QString());
    ASSERT_EQ(guests.Count(), 1);
    EXPECT_EQ(stored.GuestID, guests.Item(0)->ID);
    EXPECT_EQ(stored.GuestName, "Carla Diaz");
    EXPECT_EQ(stored.GuestEmail, "carla@example.com");
    EXPECT_EQ(stored.RoomID, Room201);
    EXPECT_EQ(stored.Room, "201");
    EXPECT_EQ(stored.AdultNum, 3);
    EXPECT_EQ(stored.ChildrenNum, 1);
    EXPECT_EQ(stored.CheckInDate, "2030-03-08");
    EXPECT_EQ(stored.CheckOutDate, "2030-03-10");
    EXPECT_EQ(stored.RatePlanID, PlanOptionID);
    // PlanPrice gives the expected room total for room 201, two nights, three adults and one
    // child.
    const double roomTotal = PlanPrice(Room201, Day(3, 8), Day(3, 10), 3, 1);
    EXPECT_DOUBLE_EQ(stored.RoomTotal, roomTotal);
    TRateSelectList options;
    // The same stay priced directly gives the per-night amounts. DailyRate stores them as
    // date|amount pairs joined by '#', with two decimals and one pair per night.
    Store().PricePlanOption(options, Room201, At(Day(3, 8)), At(Day(3, 10)), 3, 1, 0);
    ASSERT_EQ(options.Item(0)->NightAmounts.size(), 2);
    EXPECT_EQ(stored.DailyRate, QStringLiteral("2030-03-08|%1#2030-03-09|%2")
                                    .arg(options.Item(0)->NightAmounts[0], 0, 'f', 2)
                                    .arg(options.Item(0)->NightAmounts[1], 0, 'f', 2));
    EXPECT_DOUBLE_EQ(stored.ServiceTotal, 50);
    // Total = roomTotal + 50 services, with no tax or discount. Balance subtracts the 100 paid.
    EXPECT_DOUBLE_EQ(stored.Total, roomTotal + 50);
    EXPECT_DOUBLE_EQ(stored.Paid, 100);
    EXPECT_DOUBLE_EQ(stored.Balance, roomTotal + 50 - 100);
    EXPECT_EQ(stored.PayType, "Cash");
    EXPECT_EQ(stored.PayTypeID, LookupID(LookupPayType, QStringLiteral("Cash")));
    EXPECT_EQ(stored.Description, "Cot in the room");
    // The booker is the logged-in Admin, by name and by ID.
    EXPECT_EQ(stored.Builder, "Admin");
    EXPECT_EQ(stored.BuilderID, AdministratorID);
    EXPECT_EQ(stored.Status, StatusNew);
    // The service now belongs to the reservation.
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Breakfastx4").arg(r.ID)});
    // The caller's record is what was stored.
    EXPECT_EQ(r.RoomID, Room201);
    EXPECT_DOUBLE_EQ(r.Balance, stored.Balance);
}

TEST_F(ReservationEditorTest, StayMovedByADayKeepsItsOwnRoom) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13));
    // Room 102 is occupied over the whole stay, so 101 is the only double left. The room dialog
    // must still offer 101, although the reservation itself holds it on overlapping nights.
    Book(QStringLiteral("300310002"), Room102, Day(3, 9), Day(3, 20)); // the other double is taken
    ScriptRoomChoice(QStringLiteral("101"), [](TRoomSelectForm& f) {
        f.CheckInEdit()->SetDate(Day(3, 11));
        f.CheckOutEdit()->SetDate(Day(3, 14));
    });
    ScriptRateChoice();
    ASSERT_TRUE(RunEditor(r, [](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        form.ConfirmOK();
    }));
    const TReservation stored = Stored(r.ID);
    EXPECT_EQ(stored.CheckInDate, "2030-03-11");
    EXPECT_EQ(stored.CheckOutDate, "2030-03-14");
    EXPECT_EQ(stored.RoomID, Room101);
    // The room total is priced again for the new three nights and one adult.
    EXPECT_DOUBLE_EQ(stored.RoomTotal, PlanPrice(Room101, Day(3, 11), Day(3, 14), 1));
}

// --- what OK refuses

TEST_F(ReservationEditorTest, CodeOfAnotherReservationIsRefusedAndTheEntriesStay) {
    Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    TReservation r = Book(QStringLiteral("300310002"), Room102, Day(3, 10), Day(3, 12));
    // A copy of the record, to show that the caller's record is untouched by the refused save.
    const TReservation before = r;
    TReservationEditForm form;
    form.SetupEditor(r);
    // The code of the other reservation booked above.
    form.CodeEdit()->setText("300310001");
    form.PaidEdit()->SetValue(40);
    form.SpecialDemandEdit()->setText("Quiet room");
    // OK refuses a code that another reservation holds, names the reason and leaves the dialog
    // open.
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(User.Messages, QStringList{"This reservation code exists"});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.CodeEdit()->text(), "300310001");
    EXPECT_DOUBLE_EQ(form.PaidEdit()->Value(), 40);
    EXPECT_EQ(form.SpecialDemandEdit()->text(), "Quiet room");
    // Neither the caller's record nor the database took the typed values.
    EXPECT_EQ(r.Code, before.Code);
    EXPECT_EQ(Stored(r.ID).Code, "300310002");
    EXPECT_DOUBLE_EQ(Stored(r.ID).Paid, 0);

    // With a free code, the same form saves everything that was typed earlier.
    form.CodeEdit()->setText("300310009");
    EXPECT_TRUE(form.ConfirmOK());
    EXPECT_EQ(Stored(r.ID).Code, "300310009");
    EXPECT_EQ(Stored(r.ID).SpecialDemand, "Quiet room");
}

// The editor offered the statuses of "New"; meanwhile another desk checked
// the guest in. Storing "New" again would undo that: the store refuses it,
// the editor says why and stays open.
TEST_F(ReservationEditorTest, AStatusChangedAtAnotherDeskIsNotUndone) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13));
    TReservationEditForm form;
    form.SetupEditor(r);
    form.PaidEdit()->SetValue(30);

    // A copy of the record plays the other desk, which checks the guest in behind the open editor.
    TReservation otherDesk = r;
    MoveTo(otherDesk, StatusCheckIn);
    // The editor still holds "New". The store refuses to write it over CheckIn, and the message
    // tells the user to reopen.
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(User.Messages,
              QStringList{"A reservation with the status CheckIn cannot be given the status New. "
                          "It may have been changed at another desk: open it again."});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.PaidEdit()->Value(), 30);
    // The other desk's status and the old amount paid both remain in the database.
    EXPECT_EQ(Stored(r.ID).Status, StatusCheckIn);
    EXPECT_DOUBLE_EQ(Stored(r.ID).Paid, 0);
}

// OtherIn and OtherOut give the stay of the booking made meanwhile in room 101, and OtherStatus
// its status. OtherDeleted removes it before OK. OwnStatus is chosen in the editor before OK.
// Refused says whether OK must fail.
struct TOverlapCase {
    const char* Label;
    QDate OtherIn, OtherOut;
    int OtherStatus;
    bool OtherDeleted;
    const char* OwnStatus; // chosen in the editor
    bool Refused;
};

void PrintTo(const TOverlapCase& c, std::ostream* os) {
    *os << c.Label;
}

class ReservationOverlapTest : public ReservationEditorTest,
                               public ::testing::WithParamInterface<TOverlapCase> {};

// The stay moves to room 101, free when it is chosen; before OK another
// desk books 101. The store refuses the save, naming the other booking, and
// the editor stays open with what was typed.
TEST_P(ReservationOverlapTest, RoomBookedMeanwhileAtAnotherDeskIsRefused) {
    const TOverlapCase& c = GetParam();
    // The reservation starts in room 102 for three nights. It is moved to 101 through the room
    // dialog, while 101 is still free.
    TReservation r = Book(QStringLiteral("300310001"), Room102, Day(3, 10), Day(3, 13));
    TReservationEditForm form;
    form.SetupEditor(r);
    ScriptRoomChoice(QStringLiteral("101"));
    ScriptRateChoice();
    ASSERT_TRUE(form.ChooseRoom());
    ASSERT_TRUE(form.ChooseRate());
    // The editor's own status matters: a reservation being cancelled is not checked against
    // others.
    form.StatusBox()->setCurrentText(c.OwnStatus);
    form.PaidEdit()->SetValue(30);

    // Booked after the room was chosen, so only the store's check at OK can notice it.
    TReservation other = Book(QStringLiteral("300310002"), Room101, c.OtherIn, c.OtherOut, c.OtherStatus);
    if (c.OtherDeleted)
        Store().DeleteReservation(other.ID);
    // A night counts from check-in up to, but not including, check-out. Arriving on the departure
    // day or leaving on the arrival day therefore shares no night, and those cases must save.
    EXPECT_EQ(form.ConfirmOK(), !c.Refused);
    if (c.Refused) {
        EXPECT_EQ(User.Messages, QStringList{RoomTakenText});
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(form.PaidEdit()->Value(), 30); // everything typed stays
        EXPECT_EQ(form.RoomEdit()->text(), "101");
        EXPECT_DOUBLE_EQ(Stored(r.ID).Paid, 0);
        // A refused save writes nothing, so the database still has room 102 and nothing paid.
        EXPECT_EQ(Stored(r.ID).RoomID, Room102);
    } else {
        EXPECT_TRUE(User.Messages.isEmpty());
        EXPECT_DOUBLE_EQ(Stored(r.ID).Paid, 30);
        EXPECT_EQ(Stored(r.ID).RoomID, Room101);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, ReservationOverlapTest,
    ::testing::Values(
        TOverlapCase{"a new booking over the last night", Day(3, 12), Day(3, 15), StatusNew, false, "New",
                     true},
        TOverlapCase{"a checked-in guest over the whole stay", Day(3, 1), Day(3, 20), StatusCheckIn, false,
                     "New", true},
        TOverlapCase{"arriving on the departure day", Day(3, 13), Day(3, 15), StatusNew, false, "New", false},
        TOverlapCase{"leaving on the arrival day", Day(3, 8), Day(3, 10), StatusNew, false, "New", false},
        TOverlapCase{"a cancelled booking", Day(3, 11), Day(3, 12), StatusCancel, false, "New", false},
        TOverlapCase{"a deleted booking", Day(3, 11), Day(3, 12), StatusNew, true, "New", false},
        TOverlapCase{"this one being cancelled", Day(3, 11), Day(3, 12), StatusNew, false, "Cancel", false}));

TEST_F(ReservationEditorTest, NightsThePlanCannotPriceAreNamedAtOKAndStoredOnlyWhenTheUserAgrees) {
    // 2031 has no plan: two nights of the stay would cost nothing.
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "the user agrees" : "the user says No");
        User.Messages.clear();
        // AnswerYes is the answer given to the question OK asks about the nights it cannot price.
        User.AnswerYes = agree;
        ScriptGuestChoice(QStringLiteral("Ben Cole"));
        // Four nights across the year end, the last two of which fall in the year without a plan.
        ScriptRoomChoice(QStringLiteral("101"), [](TRoomSelectForm& f) {
            f.CheckInEdit()->SetDate(Day(12, 30));
            f.CheckOutEdit()->SetDate(Day(1, 3, 2031));
        });
        ScriptRateChoice();
        TReservation r;
        bool stored = false;
        // The RunEditor result is not needed here. `stored` records what OK itself returned.
        RunEditor(r, [&](TReservationEditForm& form) {
            ASSERT_TRUE(form.ChooseGuest());
            ASSERT_TRUE(form.ChooseRoom());
            ASSERT_TRUE(form.ChooseRate());
            stored = form.ConfirmOK();
        });
        EXPECT_EQ(stored, agree);
        // The question is asked once, whatever the answer, and it lists both unpriced nights.
        ASSERT_EQ(User.Messages.size(), 1);
        EXPECT_TRUE(User.Messages[0].contains(QStringLiteral("2031-01-01, 2031-01-02")))
            << User.Messages[0].toStdString();
        // Saying No keeps the reservation out of the database entirely.
        EXPECT_EQ(LiveReservations(), agree ? 1 : 0);
    }
}

// --- what OK keeps

TEST_F(ReservationEditorTest, BookerNoLongerAmongTheUsersKeepsNameAndID) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    // The booker's name and ID 77 belong to no current user.
    r.Builder = QStringLiteral("Former Clerk");
    r.BuilderID = 77;
    Store().SaveReservation(r);
    {
        TReservationEditForm form;
        form.SetupEditor(r);
        // The combo still shows the booker although no user by that name exists.
        EXPECT_EQ(form.UserNameBox()->currentText(), "Former Clerk");
        form.PaidEdit()->SetValue(10);
        // Saving for another change must not replace the booker with the current user.
        ASSERT_TRUE(form.ConfirmOK());
    }
    EXPECT_EQ(Stored(r.ID).Builder, "Former Clerk");
    EXPECT_EQ(Stored(r.ID).BuilderID, 77);
    {
        TReservationEditForm form;
        form.SetupEditor(r);
        // Choosing a listed user replaces both the booker's name and ID.
        form.UserNameBox()->setCurrentText("Admin");
        ASSERT_TRUE(form.ConfirmOK());
    }
    EXPECT_EQ(Stored(r.ID).Builder, "Admin");
    EXPECT_EQ(Stored(r.ID).BuilderID, AdministratorID);
}

TEST_F(ReservationEditorTest, LookupEntryDeletedSinceTheBookingIsShownAndKept) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    const int chequeID = LookupID(LookupPayType, QStringLiteral("Cheque"));
    const int agentID = LookupID(LookupSource, QStringLiteral("Travel Agent"));
    r.PayTypeID = chequeID;
    r.PayType = QStringLiteral("Cheque");
    r.SourceID = agentID;
    r.Source = QStringLiteral("Travel Agent");
    Store().SaveReservation(r);
    // Both lookup entries are deleted after the reservation stored them.
    Store().DeleteLookup(chequeID);
    Store().DeleteLookup(agentID);
    {
        TReservationEditForm form;
        form.SetupEditor(r);
        // Both deleted entries are still shown as the reservation's values.
        EXPECT_EQ(form.PayTypeBox()->currentText(), "Cheque");
        EXPECT_EQ(form.SourceBox()->currentText(), "Travel Agent");
        // Only the source is changed. The pay type is kept with the ID of its deleted entry.
        form.SourceBox()->setCurrentText("Telephone"); // the user picks another source
        ASSERT_TRUE(form.ConfirmOK());
    }
    const TReservation stored = Stored(r.ID);
    EXPECT_EQ(stored.PayTypeID, chequeID);
    EXPECT_EQ(stored.PayType, "Cheque");
    EXPECT_EQ(stored.SourceID, LookupID(LookupSource, QStringLiteral("Telephone")));
    EXPECT_EQ(stored.Source, "Telephone");
}

// --- Cancel

TEST_F(ReservationEditorTest, CancelAfterPickingGuestRoomAndRateLeavesRecordAndDatabaseAsTheyWere) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 13));
    // An explicit DailyRate, so the test can check that a cancelled rate choice does not overwrite
    // it.
    r.DailyRate = QStringLiteral("2030-03-10|100.00#2030-03-11|100.00#2030-03-12|100.00");
    Store().SaveReservation(r);
    // The database's version before the editor runs, kept to compare with afterwards.
    const TReservation before = Stored(r.ID);
    ScriptGuestChoice(QStringLiteral("Ben Cole"));
    // Three adults, so the family room is the room chosen. The party, room and rate all differ
    // from the stored ones.
    ScriptRoomChoice(QStringLiteral("201"), [](TRoomSelectForm& f) { f.AdultEdit()->setValue(3); });
    ScriptRateChoice();

    EXPECT_FALSE(RunEditor(r, [](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseGuest());
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        form.PaidEdit()->SetValue(500);
        // reject() is Cancel. RunEditor must then return false.
        form.reject();
    }));
    // The caller's record and the earlier database snapshot must agree field by field.
    for (const TReservation* record : std::initializer_list<const TReservation*>{&r, &before}) {
        EXPECT_EQ(record->GuestID, AnnaID);
        EXPECT_EQ(record->GuestName, "Anna Berg");
        EXPECT_EQ(record->RoomID, Room101);
        EXPECT_EQ(record->Room, "101");
        EXPECT_EQ(record->AdultNum, 1);
        EXPECT_EQ(record->DailyRate, "2030-03-10|100.00#2030-03-11|100.00#2030-03-12|100.00");
    }
    EXPECT_DOUBLE_EQ(r.RoomTotal, before.RoomTotal);
    EXPECT_DOUBLE_EQ(r.Paid, 0);
    const TReservation after = Stored(r.ID);
    EXPECT_EQ(after.GuestID, AnnaID);
    EXPECT_EQ(after.RoomID, Room101);
    EXPECT_DOUBLE_EQ(after.Paid, 0);
    // An unchanged WriteTime shows that no save happened at all.
    EXPECT_EQ(after.WriteTime, before.WriteTime);
}

TEST_F(ReservationEditorTest, ServiceAddedToANewReservationGoesWithItsCancel) {
    // Three laundry lines at 4 each make 12.
    ScriptServiceLine(QStringLiteral("Laundry"), 3);
    TReservation r;
    EXPECT_FALSE(RunEditor(r, [this](TReservationEditForm& form) {
        form.ShowServicePanel();
        ASSERT_TRUE(form.ServicePanel()->AddService());
        // The line waits under reservation 0 while the reservation is unsaved.
        EXPECT_EQ(LiveServices(), QStringList{"0:Laundryx3"});
        EXPECT_DOUBLE_EQ(form.ServiceTotalEdit()->Value(), 12);
    }));
    EXPECT_EQ(r.ID, 0);
    // Cancel removes the waiting line along with the never-stored reservation.
    EXPECT_TRUE(LiveServices().isEmpty());
    EXPECT_EQ(LiveReservations(), 0);
}

TEST_F(ReservationEditorTest, ServiceChangesOfAStoredReservationStayAfterCancelAndCountInItsTotals) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    const double roomTotal = r.RoomTotal;
    ScriptServiceLine(QStringLiteral("Breakfast"), 2);
    // The breakfast line is written at once, because the reservation already has an ID.
    EXPECT_FALSE(RunEditor(r, [](TReservationEditForm& form) {
        form.ShowServicePanel();
        ASSERT_TRUE(form.ServicePanel()->AddService());
        form.DiscountEdit()->SetValue(99); // typed, then cancelled
    }));
    // The line survives Cancel.
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Breakfastx2").arg(r.ID)});
    // The record and the database both count the line: ServiceTotal 25 and Total roomTotal + 25.
    // The typed discount of 99 is dropped.
    for (const TReservation& record : {r, Stored(r.ID)}) {
        EXPECT_DOUBLE_EQ(record.ServiceTotal, 25);
        EXPECT_DOUBLE_EQ(record.Discount, 0);
        EXPECT_DOUBLE_EQ(record.Total, roomTotal + 25);
    }
}

TEST_F(ReservationEditorTest, LeftoverServicesOfAnUnsavedReservationAreRemovedWhenANewOneStarts) {
    // The leftover line sits under ID 0, as the lines of an unsaved reservation do.
    AddService(0, LaundryID, 1); // left by a reservation that was never saved
    TReservation kept = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    AddService(kept.ID, BreakfastID, 1);
    TReservation r;
    TReservationEditForm form;
    // Starting a new reservation clears the lines under 0 and keeps the lines of stored
    // reservations. The new form's panel starts empty.
    form.SetupEditor(r);
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Breakfastx1").arg(kept.ID)});
    EXPECT_EQ(form.ServicePanel()->Services().Count(), 0);
}

// --- services panel

TEST_F(ReservationEditorTest, OnlyAdministratorsChangeTheServicesOfAReservation) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    AddService(r.ID, BreakfastID, 1);
    {
        TReservationEditForm form;
        form.SetupEditor(r);
        TReservationServicesPanel& panel = *form.ServicePanel();
        EXPECT_TRUE(panel.AddButton()->isEnabled());
        EXPECT_TRUE(panel.EditButton()->isEnabled());
        EXPECT_TRUE(panel.DeleteButton()->isEnabled());
    }
    // A second user, saved with an empty password.
    TSysUser clerk;
    clerk.Name = QStringLiteral("Clerk");
    clerk.Password = HashPassword(QString());
    clerk.RoleID = 2;
    clerk.Status = 1;
    Store().SaveSysUser(clerk);
    // Logging in as this user makes it the current user for the form that follows.
    ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);
    TReservationEditForm form;
    form.SetupEditor(r);
    TReservationServicesPanel& panel = *form.ServicePanel();
    EXPECT_EQ(panel.Services().Count(), 1); // seen, not changed
    EXPECT_FALSE(panel.AddButton()->isEnabled());
    EXPECT_FALSE(panel.EditButton()->isEnabled());
    EXPECT_FALSE(panel.DeleteButton()->isEnabled());
    // The panel's actions are refused when called directly too, not only through the disabled
    // buttons.
    EXPECT_FALSE(panel.AddService());
    EXPECT_FALSE(panel.DeleteService());
    // No dialog is opened at all, so no line can be changed through one.
    EXPECT_TRUE(User.Dialogs.isEmpty());
    EXPECT_EQ(LiveServices().size(), 1);
}

TEST_F(ReservationEditorTest, DeletingAServiceAsksFirstAndUpdatesTheServiceTotal) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    AddService(r.ID, BreakfastID, 2);
    AddService(r.ID, LaundryID, 1);
    TReservationEditForm form;
    form.SetupEditor(r);
    TReservationServicesPanel& panel = *form.ServicePanel();
    // 25 for two breakfasts + 4 for one laundry = 29.
    ASSERT_DOUBLE_EQ(form.ServiceTotalEdit()->Value(), 29);
    // Focuses the breakfast line, the one the delete is expected to remove.
    ASSERT_TRUE(panel.Grid()->FocusRecord(0));

    User.AnswerYes = false;
    // Answering No leaves both lines in place and returns false. The question is the only message.
    EXPECT_FALSE(panel.DeleteService());
    EXPECT_EQ(User.Messages, QStringList{"Are you sure you want to delete this service?"});
    EXPECT_EQ(LiveServices().size(), 2);

    User.AnswerYes = true;
    EXPECT_TRUE(panel.DeleteService());
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Laundryx1").arg(r.ID)});
    // Only laundry is left, so the service total drops from 29 to 4.
    EXPECT_DOUBLE_EQ(form.ServiceTotalEdit()->Value(), 4);
    // After the delete, the grid keeps a focused row, so the next delete has a target.
    EXPECT_GE(panel.Grid()->FocusedRecordIndex(), 0); // a neighbour keeps the focus
}

TEST_F(ReservationEditorTest, ServicesPanelWidensTheDialogAndItsCloseButtonNarrowsItAgain) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    TReservationEditForm form;
    form.SetupEditor(r);
    // Shown, so that the widths are real layout widths.
    form.show();
    const int narrow = form.width();
    // The service total button opens the panel.
    QTest::mouseClick(form.ServiceTotalButton(), Qt::LeftButton);
    EXPECT_TRUE(form.ServicePanel()->isVisible());
    EXPECT_GE(form.width(), 888);
    QTest::mouseClick(form.ServicePanel()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(form.ServicePanel()->isVisible());
    // Closing the panel restores the exact width the dialog had before.
    EXPECT_EQ(form.width(), narrow);
}

// --- keyboard

TEST_F(ReservationEditorTest, TabWalksTheFormTopToBottomReachingEveryButton) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    TReservationEditForm form;
    form.SetupEditor(r);
    form.show();
    QStringList order;
    // Walks the focus chain from the code field until it comes back to it.
    QWidget* widget = form.CodeEdit();
    do {
        // A spin box's own line edit takes the focus for its box.
        const bool insideSpinBox = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr;
        // Keeps only widgets the Tab key can stop on: enabled, visible, inside this dialog and not
        // the inner editor of a spin box.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            !insideSpinBox && widget->window() == &form)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != form.CodeEdit());
    const QStringList expected = {
        "edtCode",     "cbbStatus",   "btnGuest",       "edtGuestEmail", "edtGuestPhone",    "edtCheckIn",
        "edtCheckOut", "edtAdultNum", "edtChildrenNum", "edtInfantNum",  "btnRoom",          "btnRate",
        "cbbPayType",  "btnPayType",  "cbbGuarantee",   "memPayInfo",    "edtSpecialDemand", "cbbSource",
        "btnSource",   "cbbUserName", "edtBuildDate",   "edtBuildTime",  "btnServiceTotal",  "edtTax",
        "edtDiscount", "edtPaid",     "memDescription", "btnOK",         "btnCancel"};
    // The expected Tab order runs field by field from the code at the top to Cancel at the bottom.
    EXPECT_EQ(order, expected);
}

TEST_F(ReservationEditorTest, BookTimeIsOneStopOfTheTabKey) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    TReservationEditForm form;
    form.SetupEditor(r);
    form.show();
    // Key events need the window to be active. Without that, focus and Tab are not delivered.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.BuildTimeEdit()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form.BuildTimeEdit()->hasFocus());
    // The time edit has hour and minute sections. Tab must leave the widget rather than step from
    // one section to the next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form.ServiceTotalButton()->hasFocus()) << "not the minutes of the time";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(form.BuildTimeEdit()->hasFocus());
    // Backtab must likewise leave the widget, landing on the date edit before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(form.BuildDateEdit()->hasFocus()) << "not the hours of the time";
}

TEST_F(ReservationEditorTest, EscapeAfterAChangeAsksBeforeItDiscards) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    TReservationEditForm form;
    form.SetupEditor(r);
    form.show();
    // Visiting a field changes nothing: Esc closes at once.
    form.PaidEdit()->setFocus();
    form.SpecialDemandEdit()->setFocus();
    // The stored special demand is empty, so this text is a real change.
    form.SpecialDemandEdit()->setText("Late arrival");
    User.AnswerYes = false;
    // Esc after a change asks first. The No answer was set just above.
    QTest::keyClick(form.SpecialDemandEdit(), Qt::Key_Escape);
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_EQ(User.Messages[0], "Discard the changes made to this reservation?");
    // The dialog stays open, with what was typed still there.
    EXPECT_TRUE(form.isVisible()) << "No keeps the typing";
    EXPECT_EQ(form.SpecialDemandEdit()->text(), "Late arrival");
    User.AnswerYes = true;
    // Yes closes the dialog as Rejected, and the typed text is not stored.
    QTest::keyClick(form.SpecialDemandEdit(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Stored(r.ID).SpecialDemand, "");
}

TEST_F(ReservationEditorTest, EscapeCancelsAndEnterPressesOK) {
    TReservation r = Book(QStringLiteral("300310001"), Room101, Day(3, 10), Day(3, 12));
    {
        TReservationEditForm form;
        form.SetupEditor(r);
        form.show();
        // Focus alone changes nothing, so Esc closes the dialog at once as Rejected.
        form.PaidEdit()->setFocus();
        QTest::keyClick(form.PaidEdit(), Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
    }
    TReservationEditForm form;
    form.SetupEditor(r);
    form.show();
    form.SpecialDemandEdit()->setFocus();
    form.SpecialDemandEdit()->setText("Early check-in");
    // Return in a line edit presses OK, which stores the new text.
    QTest::keyClick(form.SpecialDemandEdit(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(r.ID).SpecialDemand, "Early check-in");
}

} // namespace
