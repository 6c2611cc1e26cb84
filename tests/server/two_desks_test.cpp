// Two desks on one server: desk A is hotelctl, a program of its own, booking
// a stay; desk B is this test's program with its arrival list, occupancy
// calendar and reservation center open, and sees the booking appear without
// a click, the focus where it was.

#include "core/store/frame_manager.h"
#include "support/hotelctl_process.h"
#include "support/server_hotel.h"
#include "support/test_server.h"
#include "ui/framework/period_chooser.h"
#include "ui/frontdesk/check_in_section_form.h"
#include "ui/frontdesk/room_search_section_form.h"
#include "ui/reservations/reservation_section_form.h"
#include "ui/widgets/data_grid.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One fixed day is used for both the bookings and the forms' today, so the lists show it whatever
// the real date is.
const QDate Arrival(2030, 3, 10);

// Desk B runs in this process. Desk A is hotelctl, with its own data folder, run against the same
// server.
class TwoDesksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        DeskB = std::make_unique<TServerHotel>(Server.ConnectionString());
        ASSERT_TRUE(DeskB->Application().OpenError().isEmpty())
            << DeskB->Application().OpenError().toStdString();
        TFrameManager& store = DeskB->Application().FrameManager();
        store.CurrentUser().ID = 1;
        store.CurrentUser().Name = QStringLiteral("Admin");
        store.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (Name, AdultNum, ChildrenNum) VALUES ('Double', 2, 1);"
            "INSERT INTO Room (Name, RoomTypeID, RoomType, AdultNum, ChildrenNum, Status) VALUES"
            " ('101', 1, 'Double', 2, 1, 1), ('102', 1, 'Double', 2, 1, 1), ('103', 1, 'Double', 2, 1, 1);"
            "INSERT INTO Guest (Name) VALUES ('Anna Berg'), ('Carl Dahl'), ('Dora Eck');"));
        store.HearOtherDesks();
    }
    // The forms are destroyed before the hotel they were shown in.
    void TearDown() override {
        Arrivals.reset();
        Calendar.reset();
        Center.reset();
        DeskB.reset();
    }

    // Desk A books a stay of the room from the arrival day.
    void DeskABooks(const QString& room, const QString& guest) {
        // The stay is two nights from Arrival. ASSERT here returns only from this helper, so a
        // failed booking is reported and the test goes on.
        const TCtlRun booked = RunHotelCtl(
            {QStringLiteral("book"), QStringLiteral("--room"), room, QStringLiteral("--from"),
             Arrival.toString(Qt::ISODate), QStringLiteral("--to"), Arrival.addDays(2).toString(Qt::ISODate),
             QStringLiteral("--guest"), guest, QStringLiteral("--data-folder"), DeskAFolder.path(),
             QStringLiteral("--database"), Server.ConnectionString()});
        ASSERT_EQ(booked.Status, 0) << booked.Err.toStdString();
    }

    // Creates the form and, if the form type has Clock(), pins its today to Arrival. The requires
    // check is made at compile time, so forms without a clock compile with that line left out. The
    // form is then sized, initialized, shown and activated, in that order.
    template <class TForm> TForm& Show(std::unique_ptr<TForm>& form) {
        form = std::make_unique<TForm>();
        if constexpr (requires { form->Clock(); })
            form->Clock().SetToday([] { return Arrival; });
        form->resize(1000, 600);
        form->Initialize();
        form->show();
        form->Activate();
        return *form;
    }

    // Reads a grid column's text row by row; the column index is looked up again for each row.
    static QStringList Column(const TDataGrid& grid, const QString& column) {
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, grid.ColumnIndex(column));
        return texts;
    }

    TTestServerDatabase Server;
    QTemporaryDir DeskAFolder;
    std::unique_ptr<TServerHotel> DeskB;
    std::unique_ptr<TCheckInSectionForm> Arrivals;
    std::unique_ptr<TRoomSearchSectionForm> Calendar;
    std::unique_ptr<TReservationSectionForm> Center;
};

TEST_F(TwoDesksTest, ABookingOfOneDeskShowsOnTheOthersOpenListsWithoutAClick) {
    // Both bookings are made before any form exists, so the forms' first loads already include
    // them.
    DeskABooks(QStringLiteral("101"), QStringLiteral("Anna Berg"));
    DeskABooks(QStringLiteral("102"), QStringLiteral("Carl Dahl"));
    TCheckInSectionForm& arrivals = Show(Arrivals);
    TRoomSearchSectionForm& calendar = Show(Calendar);
    TReservationSectionForm& center = Show(Center);
    // The center lists what was booked in the period: today, around midnight too.
    center.FromEdit()->SetDate(QDate::currentDate().addDays(-1));
    center.ToEdit()->SetDate(QDate::currentDate().addDays(1));
    center.SearchAction()->trigger();
    const QString guestColumn = QStringLiteral("colCheckInGuestName");
    ASSERT_EQ(Column(*arrivals.Grid(), guestColumn), (QStringList{"Anna Berg", "Carl Dahl"}));
    ASSERT_EQ(center.ReservationTable()->RowCount(), 2);
    // Row 1 is the second row, Carl's stay. In the calendar, row 2 is the third room, 103, still
    // free at this point.
    ASSERT_TRUE(arrivals.Grid()->FocusRow(1)) << "the user is on Carl's stay";
    ASSERT_TRUE(calendar.Grid()->FocusRow(2)) << "and on room 103 in the calendar";
    // A period typed but not searched yet: the center keeps showing its search.
    center.FromEdit()->SetDate(QDate(2001, 1, 1));
    center.ToEdit()->SetDate(QDate(2001, 1, 2));

    // This booking is made while all three forms are open.
    DeskABooks(QStringLiteral("103"), QStringLiteral("Dora Eck"));

    // qWaitFor keeps processing events until the list holds the guest or 10 seconds pass. The
    // reload must therefore come through the event loop, with no action from the test.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Column(*arrivals.Grid(), guestColumn).contains(QStringLiteral("Dora Eck")); }, 10000))
        << "the arrival list shows the other desk's booking";
    EXPECT_EQ(arrivals.Grid()->FocusedRow(), 1) << "the focus stays on Carl's stay";
    // Three rows means the center reloaded its last search. The typed 2001 period would show none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return center.ReservationTable()->RowCount() == 3; }, 10000))
        << "the reservation center too";
    // ColumnOfDay gives the calendar column for Arrival; a negative value means the day is not
    // shown.
    const int tonight = calendar.ColumnOfDay(Arrival);
    ASSERT_GE(tonight, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return calendar.Grid()->CellText(2, tonight).contains(QStringLiteral("Dora Eck")); }, 10000))
        << "and the calendar's night of room 103";
    EXPECT_EQ(calendar.Grid()->FocusedRow(), 2) << "the calendar stays on the user's room";
}

// A hidden list does not reload for another desk: it reloads when shown.
TEST_F(TwoDesksTest, AHiddenListReloadsWhenShown) {
    TCheckInSectionForm& arrivals = Show(Arrivals);
    arrivals.hide();
    DeskABooks(QStringLiteral("101"), QStringLiteral("Anna Berg"));
    // A wait of 1.5 seconds gives the other desk's change time to arrive while the list is hidden.
    QTest::qWait(1500);
    EXPECT_EQ(arrivals.Grid()->RowCount(), 0) << "hidden: not reloaded";
    arrivals.show();
    arrivals.Activate();
    // The check is made without waiting, so the reload must already have happened during show and
    // Activate.
    EXPECT_EQ(arrivals.Grid()->RowCount(), 1) << "shown again: reloaded";
}

} // namespace
