// Batch booking through its real dialogs: what OK waits for, how a change of
// the stay or the party empties the room list, what the room dialog offers,
// what OK stores for every room, and that a room taken meanwhile books none.

#include "booking_hotel.h"
#include "core/store/guest_records.h"
#include "core/store/room_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/reservation_batch_form.h"
#include "ui/reservations/reservation_section_form.h"
#include "ui/reservations/room_select_form.h"
#include "ui/widgets/money_edit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace booking;

// Each test starts from the small booking hotel, with no reservations but those a test books.
class ReservationBatchTest : public ::testing::Test, public TBookingHotel {
protected:
    void ScriptGuestChoice(const QString& name) {
        // Searches the guest dialog by name, focuses the matching row and confirms. A failed
        // ASSERT leaves only the script, so the caller's ChooseGuest then fails.
        Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"), [name](TGuestSelectForm& form) {
            form.NameEdit()->setText(name);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Guests(), [&](const TGuest& g) { return g.Name == name; }));
            form.ConfirmOK();
        });
    }
    // Picks the room in the room dialog; `offered` receives the names it listed.
    void ScriptRoomChoice(const QString& room, QStringList* offered = nullptr,
                          std::function<void(TRoomSelectForm&)> look = {}) {
        // Captures by copy, since the script stays in Scripts after this call. When the room is
        // not listed, nothing is confirmed, so the dialog is not accepted.
        Script<TRoomSelectForm>(QStringLiteral("RoomSelectForm"), [=](TRoomSelectForm& form) {
            form.Search();
            if (offered)
                for (const auto& r : form.Rooms())
                    *offered << r->Name;
            if (look)
                look(form);
            if (FocusWhere(*form.Grid(), form.Rooms(), [&](const TRoom& r) { return r.Name == room; }))
                form.ConfirmOK();
        });
    }
    // Guest Ben, 10 to 13 March 2030 (or the stay given), the party given,
    // and the rooms added in order.
    void FillBatch(TReservationBatchForm& form, const QStringList& rooms, int adults = 1,
                   const QDate& checkIn = Day(3, 10), const QDate& checkOut = Day(3, 13)) {
        // Rooms are added last because a change of the stay or the party empties the room list.
        ScriptGuestChoice(QStringLiteral("Ben Cole"));
        ASSERT_TRUE(form.ChooseGuest());
        form.CheckInEdit()->SetDate(checkIn);
        form.CheckOutEdit()->SetDate(checkOut);
        form.AdultEdit()->setValue(adults);
        for (const QString& room : rooms) {
            ScriptRoomChoice(room);
            ASSERT_TRUE(form.AddRoom()) << room.toStdString();
        }
    }
    QStringList ListedRooms(const TReservationBatchForm& form) {
        QStringList names;
        for (const auto& room : form.Rooms())
            names << room->Name;
        return names;
    }
    // Runs the dialog as the program does; `fill` plays the user in it.
    bool RunBatch(std::function<void(TReservationBatchForm&)> fill, QList<TReservation>* booked = nullptr) {
        // The script is keyed by the batch dialog's name, so BookBatch's dialog is played by
        // `fill`. The result and `booked` come back from BookBatch.
        Script<TReservationBatchForm>(QStringLiteral("ReservationBatchForm"), fill);
        return BookBatch(nullptr, booked);
    }
};

TEST_F(ReservationBatchTest, OpensOnTonightForOneAdultBookedNowByTheUserAtTheDesk) {
    TReservationBatchForm form;
    EXPECT_EQ(form.windowTitle(), "Batch Add Reservation");
    EXPECT_EQ(form.CheckInEdit()->Date(), QDate::currentDate());
    EXPECT_EQ(form.CheckOutEdit()->Date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(form.AdultEdit()->value(), 1);
    EXPECT_EQ(form.BuildDateEdit()->Date(), QDate::currentDate());
    EXPECT_EQ(form.UserNameBox()->currentText(), Store().CurrentUser().Name);
    EXPECT_TRUE(form.Rooms().IsEmpty());
    // OK stays disabled while no guest or room is chosen.
    EXPECT_FALSE(form.OKButton()->isEnabled());
    // Nothing in a batch is typed in as an amount.
    for (TMoneyEdit* amount :
         {form.RoomTotalEdit(), form.ServiceTotalEdit(), form.TaxEdit(), form.TotalEdit()})
        EXPECT_TRUE(amount->isReadOnly()) << amount->objectName().toStdString();
}

TEST_F(ReservationBatchTest, OkWaitsForAGuestANightAndARoomAndDeletingTheLastRoomTakesItBack) {
    TReservationBatchForm form;
    ScriptGuestChoice(QStringLiteral("Ben Cole"));
    ASSERT_TRUE(form.ChooseGuest());
    EXPECT_EQ(form.GuestEmailEdit()->text(), "ben@example.com");
    EXPECT_EQ(form.GuestPhoneEdit()->text(), "555-0202");
    EXPECT_FALSE(form.OKButton()->isEnabled()) << "no room yet";
    form.CheckInEdit()->SetDate(Day(3, 10));
    form.CheckOutEdit()->SetDate(Day(3, 12));
    ScriptRoomChoice(QStringLiteral("101"));
    ASSERT_TRUE(form.AddRoom());
    EXPECT_TRUE(form.OKButton()->isEnabled());
    EXPECT_EQ(form.RoomGrid()->FooterText(form.RoomGrid()->ColumnIndex(QStringLiteral("colRoom"))),
              "1 Rooms");
    // 10 March 2030 is a Sunday and the 11th a Monday, both Standard: two nights in 101 for one
    // adult come to 2 × 100.
    EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), PlanPrice(Room101, Day(3, 10), Day(3, 12), 1));

    // The user says No first: the room stays.
    User.AnswerYes = false;
    // DeleteRoom asks first; with No it returns false and the room stays listed.
    EXPECT_FALSE(form.DeleteRoom());
    EXPECT_EQ(ListedRooms(form), QStringList{"101"});
    EXPECT_EQ(User.Messages.last(), "Are you sure you want to delete this room?");
    User.AnswerYes = true;
    ASSERT_TRUE(form.DeleteRoom());
    EXPECT_TRUE(form.Rooms().IsEmpty());
    EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), 0);
    EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 0);
    EXPECT_FALSE(form.OKButton()->isEnabled());
    // With the last room gone, the totals drop to zero and both OK and Delete are disabled.
    EXPECT_FALSE(form.DeleteRoomButton()->isEnabled());
}

TEST_F(ReservationBatchTest, ChangingTheStayOrThePartyEmptiesTheRoomList) {
    struct TCase {
        const char* Change;
        std::function<void(TReservationBatchForm&)> Apply;
        QDate CheckOut; // where check-out stands after the change
    };
    // Each case starts from 101 and 102 listed for 10 to 13 March. Moving check-in onto check-out
    // pushes check-out a day on, from the 13th to the 14th.
    const TCase cases[] = {
        {"later check-out", [](TReservationBatchForm& f) { f.CheckOutEdit()->SetDate(Day(3, 14)); },
         Day(3, 14)},
        {"earlier check-in", [](TReservationBatchForm& f) { f.CheckInEdit()->SetDate(Day(3, 9)); },
         Day(3, 13)},
        {"check-in on check-out", [](TReservationBatchForm& f) { f.CheckInEdit()->SetDate(Day(3, 13)); },
         Day(3, 14)},
        {"another adult", [](TReservationBatchForm& f) { f.AdultEdit()->setValue(2); }, Day(3, 13)},
        {"a child", [](TReservationBatchForm& f) { f.ChildrenEdit()->setValue(1); }, Day(3, 13)},
        {"an infant", [](TReservationBatchForm& f) { f.InfantEdit()->setValue(1); }, Day(3, 13)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Change);
        TReservationBatchForm form;
        FillBatch(form, {QStringLiteral("101"), QStringLiteral("102")});
        ASSERT_EQ(form.Rooms().Count(), 2);
        ASSERT_GT(form.RoomTotalEdit()->Value(), 0);
        c.Apply(form);
        EXPECT_TRUE(form.Rooms().IsEmpty());
        EXPECT_DOUBLE_EQ(form.RoomTotalEdit()->Value(), 0);
        EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), 0);
        EXPECT_FALSE(form.OKButton()->isEnabled());
        EXPECT_EQ(form.CheckOutEdit()->Date(), c.CheckOut);
    }
}

TEST_F(ReservationBatchTest, EnterInACountBoxKeepsTheRoomsAndPressesOK) {
    // The spin box reports its unchanged number again on Enter; the rooms
    // were chosen for that very party and stay listed.
    const std::function<QSpinBox*(TReservationBatchForm&)> boxes[] = {
        [](TReservationBatchForm& f) { return f.AdultEdit(); },
        [](TReservationBatchForm& f) { return f.ChildrenEdit(); },
        [](TReservationBatchForm& f) { return f.InfantEdit(); },
    };
    // Each box gets its own week, because every form books its two rooms and later forms would
    // otherwise find them taken. 3 forms × 2 rooms make 6 live reservations.
    int week = 0;
    for (const auto& boxOf : boxes) {
        const QDate in = Day(3, 10).addDays(7 * week++);
        TReservationBatchForm form;
        FillBatch(form, {QStringLiteral("101"), QStringLiteral("102")}, 1, in, in.addDays(2));
        // The form is shown so the spin box can take the focus and the key press.
        form.show();
        QSpinBox* box = boxOf(form);
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(ListedRooms(form), (QStringList{"101", "102"}));
        EXPECT_EQ(form.result(), QDialog::Accepted) << "Enter presses OK";
        EXPECT_EQ(form.Booked().size(), 2);
    }
    EXPECT_EQ(LiveReservations(), 6);
}

TEST_F(ReservationBatchTest, RoomDialogShowsTheBatchStayReadOnlyAndLeavesListedAndTakenRoomsOut) {
    // 201 is taken from 12 to 15 March, which overlaps the batch stay of 10 to 13 March. 101 is
    // already listed, so only 102 may be offered.
    Book(QStringLiteral("300300001"), Room201, Day(3, 12), Day(3, 15)); // 201 is taken on the 12th
    TReservationBatchForm form;
    FillBatch(form, {QStringLiteral("101")});

    QStringList offered;
    bool datesLocked = false, partyLocked = false;
    QDate shownIn, shownOut;
    ScriptRoomChoice(QStringLiteral("102"), &offered, [&](TRoomSelectForm& f) {
        datesLocked = f.CheckInEdit()->isReadOnly() && f.CheckOutEdit()->isReadOnly();
        partyLocked = f.AdultEdit()->isReadOnly() && f.ChildrenEdit()->isReadOnly();
        shownIn = f.CheckInEdit()->Date();
        shownOut = f.CheckOutEdit()->Date();
    });
    ASSERT_TRUE(form.AddRoom());
    EXPECT_EQ(offered, QStringList{"102"}) << offered.join(',').toStdString();
    EXPECT_TRUE(datesLocked);
    EXPECT_TRUE(partyLocked);
    EXPECT_EQ(shownIn, Day(3, 10));
    EXPECT_EQ(shownOut, Day(3, 13));
    EXPECT_EQ(ListedRooms(form), (QStringList{"101", "102"}));
    // The stay was not changed by the dialog, so the rooms stay listed.
    EXPECT_EQ(form.CheckOutEdit()->Date(), Day(3, 13));

    // A room handed in twice is listed once.
    TRoom again(Room101);
    again.Name = QStringLiteral("101");
    form.TakeRoom(again);
    EXPECT_EQ(ListedRooms(form), (QStringList{"101", "102"}));
}

TEST_F(ReservationBatchTest, OkBooksEveryRoomWithItsOwnCodeAndPriceAndTheSharedDetails) {
    QList<TReservation> booked;
    double shownRoomTotal = 0;
    ASSERT_TRUE(RunBatch(
        [&](TReservationBatchForm& form) {
            // Three rooms for two adults. 101 and 102 are Doubles and 201 is a Family room, so
            // each gets its own plan price.
            FillBatch(form, {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("102")}, 2);
            form.PayTypeBox()->setCurrentText(QStringLiteral("Credit Card"));
            form.PayInfoEdit()->setPlainText(QStringLiteral("Company card"));
            form.DescriptionEdit()->setPlainText(QStringLiteral("Wedding party"));
            form.BuildDateEdit()->SetDate(Day(1, 20));
            shownRoomTotal = form.RoomTotalEdit()->Value();
            EXPECT_DOUBLE_EQ(form.TotalEdit()->Value(), shownRoomTotal);
            form.ConfirmOK();
        },
        &booked));
    ASSERT_EQ(booked.size(), 3);
    EXPECT_EQ(LiveReservations(), 3);

    QSet<QString> codes;
    double sum = 0;
    const QStringList rooms{"101", "201", "102"};
    for (int i = 0; i < booked.size(); ++i) {
        // Each reservation is read back from the database, not taken from the returned copies.
        const TReservation stored = Stored(booked[i].ID);
        SCOPED_TRACE(stored.Room.toStdString());
        EXPECT_EQ(stored.Room, rooms[i]);
        codes << stored.Code;
        EXPECT_EQ(stored.Status, StatusNew);
        EXPECT_EQ(stored.GuestID, BenID);
        EXPECT_EQ(stored.GuestName, "Ben Cole");
        EXPECT_EQ(stored.GuestEmail, "ben@example.com");
        EXPECT_EQ(stored.AdultNum, 2);
        // Every room shares the batch's guest, stay, payment, description, build date and builder.
        EXPECT_EQ(TextToDateTime(stored.CheckInDate).Date(), Day(3, 10));
        EXPECT_EQ(TextToDateTime(stored.CheckOutDate).Date(), Day(3, 13));
        EXPECT_EQ(stored.PayType, "Credit Card");
        EXPECT_EQ(stored.PayTypeID, LookupID(LookupPayType, QStringLiteral("Credit Card")));
        EXPECT_EQ(stored.PayInfo, "Company card");
        EXPECT_EQ(stored.Description, "Wedding party");
        EXPECT_EQ(TextToDateTime(stored.BuildTime).Date(), Day(1, 20));
        EXPECT_EQ(stored.BuilderID, AdministratorID);
        EXPECT_EQ(stored.RatePlanID, PlanOptionID);
        const double own = PlanPrice(stored.RoomID, Day(3, 10), Day(3, 13), 2);
        EXPECT_DOUBLE_EQ(stored.RoomTotal, own);
        EXPECT_DOUBLE_EQ(stored.Total, own);
        EXPECT_DOUBLE_EQ(stored.Balance, own) << "nothing paid yet";
        // One entry per night, as the editor stores the plan rate's nights.
        EXPECT_EQ(stored.DailyRate.split(QLatin1Char('#')).size(), 3) << stored.DailyRate.toStdString();
        // Each booking gets exactly one ReservationStatus row.
        EXPECT_EQ(
            Count(QStringLiteral("Select ID From ReservationStatus Where ReservationID = %1").arg(stored.ID)),
            1);
        sum += own;
    }
    // Three distinct codes, one per room.
    EXPECT_EQ(codes.size(), 3);
    // The room total the dialog showed equals the sum of the three stored room totals.
    EXPECT_DOUBLE_EQ(shownRoomTotal, sum);
}

TEST_F(ReservationBatchTest, ARoomBookedMeanwhileIsNamedAndNoRoomIsBooked) {
    bool refused = false;
    QList<TReservation> booked;
    EXPECT_FALSE(RunBatch(
        [&](TReservationBatchForm& form) {
            FillBatch(form, {QStringLiteral("101"), QStringLiteral("102")});
            // Another desk books 102 for the last night while the dialog is open.
            Book(QStringLiteral("300300009"), Room102, Day(3, 12), Day(3, 14));
            // ConfirmOK refuses, books no room at all and focuses the second listed room, 102.
            refused = !form.ConfirmOK();
            EXPECT_FALSE(form.Booked().size());
            EXPECT_EQ(form.RoomGrid()->FocusedRecordIndex(), 1) << "the taken room is shown";
        },
        &booked));
    EXPECT_TRUE(refused);
    ASSERT_FALSE(User.Messages.isEmpty());
    // The message begins with the taken room's name.
    EXPECT_TRUE(User.Messages.last().startsWith(QStringLiteral("102:")))
        << User.Messages.last().toStdString();
    // The only live reservation is the one booked from the other desk.
    EXPECT_EQ(LiveReservations(), 1) << "only the other desk's booking";
    EXPECT_TRUE(booked.isEmpty());
}

TEST_F(ReservationBatchTest, BatchAddInTheCenterBooksAndTheListShowsTheRooms) {
    TReservationSectionForm center;
    center.resize(1000, 700);
    center.Initialize();
    center.Activate();
    // The center's batch action is enabled for the administrator at the desk.
    ASSERT_TRUE(center.BatchAction()->isEnabled());
    Script<TReservationBatchForm>(QStringLiteral("ReservationBatchForm"),
                                  [this](TReservationBatchForm& form) {
                                      ScriptGuestChoice(QStringLiteral("Anna Berg"));
                                      ASSERT_TRUE(form.ChooseGuest());
                                      const QDate today = QDate::currentDate();
                                      form.CheckInEdit()->SetDate(today);
                                      form.CheckOutEdit()->SetDate(today.addDays(2));
                                      for (const char* room : {"101", "102"}) {
                                          ScriptRoomChoice(QString::fromLatin1(room));
                                          ASSERT_TRUE(form.AddRoom());
                                      }
                                      form.ConfirmOK();
                                  });
    // Triggering opens the batch dialog through the test user, which plays the script above.
    center.BatchAction()->trigger();
    EXPECT_TRUE(User.Dialogs.contains(QStringLiteral("ReservationBatchForm")));
    EXPECT_EQ(LiveReservations(), 2);
    QStringList shown;
    for (const auto& r : center.Reservations())
        shown << r->Room;
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"101", "102"}));
}

TEST_F(ReservationBatchTest, AfterBatchAddTheCenterShowsTheNewBookingsWhateverItsFiltersAndSaysHowMany) {
    TReservationSectionForm center;
    center.resize(1000, 700);
    center.Initialize();
    center.Activate();
    // The last search looked for another guest's bookings of room 2...
    center.GuestEdit()->setText(QStringLiteral("Ben"));
    center.RoomEdit()->setText(QStringLiteral("2"));
    center.SearchAction()->trigger();
    QList<TReservation> booked;
    Script<TReservationBatchForm>(QStringLiteral("ReservationBatchForm"),
                                  [this](TReservationBatchForm& form) {
                                      ScriptGuestChoice(QStringLiteral("Anna Berg"));
                                      ASSERT_TRUE(form.ChooseGuest());
                                      const QDate today = QDate::currentDate();
                                      // The stay lies 30 days ahead.
                                      form.CheckInEdit()->SetDate(today.addDays(30));
                                      form.CheckOutEdit()->SetDate(today.addDays(32));
                                      for (const char* room : {"101", "102"}) {
                                          ScriptRoomChoice(QString::fromLatin1(room));
                                          ASSERT_TRUE(form.AddRoom());
                                      }
                                      form.ConfirmOK();
                                  });
    center.BatchAction()->trigger();
    ASSERT_EQ(LiveReservations(), 2);

    // ...yet the new bookings are listed, the first of them focused.
    QStringList shown;
    for (const auto& r : center.Reservations())
        shown << r->Room;
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"101", "102"}));
    // The focused record is taken from the table's focused index and must be one of Anna's new
    // bookings.
    const TReservation* focused = center.Reservations().Item(center.ReservationTable()->FocusedRecordIndex());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GuestName, "Anna Berg");
    // And the user is told what was booked.
    ASSERT_EQ(User.Messages.size(), 1);
    // Exactly one message is shown: it gives the count and the guest, and names every listed
    // booking's code.
    EXPECT_TRUE(User.Messages[0].startsWith(QStringLiteral("2 reservations were booked for Anna Berg: ")))
        << User.Messages[0].toStdString();
    for (const auto& r : center.Reservations())
        EXPECT_TRUE(User.Messages[0].contains(r->Code)) << r->Code.toStdString();
}

} // namespace
