// The room search center over the small booking hotel: day columns and
// their two-line headers following the period, the cells with their guests
// and colours, today in bold, the double click on a free and on an occupied
// night, Reservation's room preset, the question before a period of years,
// and a relative period moving on after midnight.

#include "ui/framework/period_chooser.h"
#include "ui/frontdesk/room_search_section_form.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/booking_hotel.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/widgets/grid_delegate.h"
#include "ui/widgets/grid_model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace booking;

// The fixture owns one room search form, opened through Open, with today supplied from the
// fixture's Today in the same way as the day lists.
class RoomSearchCenterTest : public ::testing::Test, public TBookingHotel {
protected:
    // The form goes before the fixture, because its clock lambda reads Today through this.
    ~RoomSearchCenterTest() override { Center.reset(); }

    // Defaults to the 11th, a Monday, which lies within every period searched below.
    TRoomSearchSectionForm& Open(const QDate& today = Day(3, 11)) {
        Center = std::make_unique<TRoomSearchSectionForm>();
        Today = today;
        Center->Clock().SetToday([this] { return Today; });
        Center->resize(1200, 700);
        Center->Initialize();
        Center->Activate();
        return *Center;
    }
    // An empty room argument clears any earlier room filter before the search runs.
    void Search(const QDate& from, const QDate& to, const QString& room = QString()) {
        Center->FromEdit()->SetDate(from);
        Center->ToEdit()->SetDate(to);
        Center->RoomEdit()->setText(room);
        Center->SearchAction()->trigger();
    }
    // Only visible columns count: after a reversed period, just the "Room" caption is left.
    QStringList Headers() const {
        QStringList headers;
        const TDataGrid& grid = *Center->Grid();
        for (int column = 0; column < grid.ColumnCount(); ++column)
            if (grid.IsColumnVisible(column))
                headers << grid.Column(column).Caption;
        return headers;
    }
    // Column 0 holds the room name. -1 means the room is not among the rows.
    int RowOfRoom(const QString& name) const {
        const TDataGrid& grid = *Center->Grid();
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, 0) == name)
                return row;
        return -1;
    }
    // The room's cells of the days shown.
    QStringList Cells(const QString& room) const {
        const TDataGrid& grid = *Center->Grid();
        QStringList cells;
        for (int column = 1; column < grid.ColumnCount(); ++column)
            cells << grid.CellText(RowOfRoom(room), column);
        return cells;
    }
    // Reads the item model directly, so roles such as background, foreground and bold can be
    // checked apart from the text.
    QVariant CellData(const QString& room, const QDate& day, int role) const {
        QAbstractItemModel* model = Center->Grid()->View()->model();
        return model->index(RowOfRoom(room), Center->ColumnOfDay(day)).data(role);
    }
    // The legend labels are found by object name, and their palette's Window colour is the fill
    // the cells must use.
    QColor LegendColor(const char* name) const {
        return Center->findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::Window);
    }
    // Double click on the room's night.
    void OpenNight(const QString& room, const QDate& day) {
        ASSERT_GE(RowOfRoom(room), 0) << room.toStdString();
        ASSERT_GE(Center->ColumnOfDay(day), 0);
        Center->OpenCell(Center->Grid()->RecordAtRow(RowOfRoom(room)), Center->ColumnOfDay(day));
    }
    // Picks the guest by an exact name after a name search, then accepts the first rate offered.
    void ScriptGuestAndRate(const QString& guest) {
        Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"), [guest](TGuestSelectForm& form) {
            form.NameEdit()->setText(guest);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Guests(), [&](const TGuest& g) { return g.Name == guest; }));
            form.ConfirmOK();
        });
        Script<TRateSelectForm>(QStringLiteral("RateSelectForm"),
                                [](TRateSelectForm& form) { form.ConfirmOK(); });
    }
    struct TEditorSeen {
        QString Caption, Code, Room;
        QDate In, Out;
    };
    // The editor as it opened; `book` then picks Ben and a rate and presses OK, else it is cancelled.
    void ScriptEditor(TEditorSeen& seen, bool book) {
        if (book)
            ScriptGuestAndRate(QStringLiteral("Ben Cole"));
        Script<TReservationEditForm>(
            QStringLiteral("ReservationEditForm"), [&seen, book](TReservationEditForm& form) {
                seen = {form.windowTitle(), form.CodeEdit()->text(), form.RoomEdit()->text(),
                        form.CheckInEdit()->Date(), form.CheckOutEdit()->Date()};
                if (!book)
                    return;
                ASSERT_TRUE(form.ChooseGuest());
                ASSERT_TRUE(form.ChooseRate());
                form.ConfirmOK();
            });
    }

    QDate Today;
    std::unique_ptr<TRoomSearchSectionForm> Center;
};

TEST_F(RoomSearchCenterTest, DayColumnsFollowThePeriodWithDateAndWeekdayHeaders) {
    // In the week of Wednesday the 13th, Monday the 11th to Sunday the 17th gives 7 day columns
    // plus the room column, 8 in all, with one row per room (3).
    TRoomSearchSectionForm& center = Open(Day(3, 13)); // a Wednesday
    // This week at first: Monday to Sunday.
    EXPECT_EQ(center.BookTimeBox()->currentText(), "This week");
    EXPECT_EQ(center.FirstDay(), Day(3, 11));
    EXPECT_EQ(center.DayCount(), 7);
    EXPECT_EQ(center.Grid()->ColumnCount(), 8);
    EXPECT_EQ(center.Grid()->RowCount(), 3);

    // Setting both dates by hand switches the period box to Custom. Each header holds the ISO date
    // and the short weekday on two lines.
    Search(Day(3, 10), Day(3, 10));
    EXPECT_EQ(Headers(), (QStringList{"Room", "2030-03-10\nSun"}));
    EXPECT_EQ(center.BookTimeBox()->currentText(), "Custom");
    Search(Day(3, 9), Day(3, 12));
    EXPECT_EQ(Headers(), (QStringList{"Room", "2030-03-09\nSat", "2030-03-10\nSun", "2030-03-11\nMon",
                                      "2030-03-12\nTue"}));
    Search(Day(3, 11), Day(3, 12));
    EXPECT_EQ(Headers(), (QStringList{"Room", "2030-03-11\nMon", "2030-03-12\nTue"}));
    EXPECT_EQ(center.Grid()->ColumnCount(), 3);

    // A room filter that matches nothing: no rows, the days still shown.
    Search(Day(3, 11), Day(3, 12), QStringLiteral("9"));
    EXPECT_EQ(center.Grid()->RowCount(), 0);
    EXPECT_EQ(center.Grid()->ColumnCount(), 3);
    EXPECT_FALSE(center.ReservationAction()->isEnabled());
    // To before From: no days, no rows.
    Search(Day(3, 12), Day(3, 11));
    EXPECT_EQ(Headers(), QStringList{"Room"});
    EXPECT_EQ(center.Grid()->RowCount(), 0);
    EXPECT_EQ(center.DayCount(), 0);
}

TEST_F(RoomSearchCenterTest, CellsNameTheGuestsColouredByTheNightWithTodayBold) {
    const TReservation anna = Book(QStringLiteral("ANNA"), Room101, Day(3, 10), Day(3, 13));
    Book(QStringLiteral("GONE"), Room102, Day(3, 10), Day(3, 12), StatusCancel);
    // Over Anna's last night: a double booking the store refuses now, but a
    // file written by an older program may hold, and the calendar shows.
    TReservation ben = Book(QStringLiteral("BEN"), Room102, Day(3, 12), Day(3, 14));
    ben.GuestName = QStringLiteral("Ben Cole");
    Store().SaveReservation(ben);
    // The SQL runs on the connection directly, moving BEN into room 101 without going through
    // SaveReservation.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Reservation SET RoomID = %1, Room = '101' WHERE ID = %2")
            .arg(Room101)
            .arg(ben.ID));
    TReservation noShow = Book(QStringLiteral("NOSHOW"), Room201, Day(3, 11), Day(3, 12), StatusNoShow);
    TRoomSearchSectionForm& center = Open(Day(3, 11));
    Search(Day(3, 10), Day(3, 14));
    // Anna stays the nights of the 10th, 11th and 12th, and Ben the 12th and 13th. The shared
    // night of the 12th names both, joined by " / ".
    EXPECT_EQ(Cells(QStringLiteral("101")),
              (QStringList{"Anna Berg", "Anna Berg", "Anna Berg / Ben Cole", "Ben Cole", ""}));
    // The cancelled stay leaves every night of 102 empty.
    EXPECT_EQ(Cells(QStringLiteral("102")), (QStringList{"", "", "", "", ""})); // cancelled: free
    // The no-show stay is Anna's by default and still names her on its one night, the 11th.
    EXPECT_EQ(Cells(QStringLiteral("201")), (QStringList{"", "Anna Berg", "", "", ""}));

    struct TColourCase {
        const char* Room;
        QDate Night;
        const char* Legend;
    } colours[] = {{"101", Day(3, 10), "lblArriving"},
                   {"101", Day(3, 11), "lblInHouse"},
                   {"101", Day(3, 12), "lblDeparting"}, // Anna's, the first booked
                   {"101", Day(3, 13), "lblDeparting"}, // Ben's last night
                   {"201", Day(3, 11), "lblNoShow"}};
    for (const TColourCase& c : colours)
        EXPECT_EQ(CellData(QString::fromLatin1(c.Room), c.Night, Qt::BackgroundRole).value<QColor>(),
                  LegendColor(c.Legend))
            << c.Room << " " << c.Night.toString(Qt::ISODate).toStdString();
    // A free night gets no background colour at all, rather than a white one.
    EXPECT_FALSE(CellData(QStringLiteral("102"), Day(3, 10), Qt::BackgroundRole).value<QColor>().isValid());
    // The double booking in the red of the legend.
    EXPECT_EQ(
        CellData(QStringLiteral("101"), Day(3, 12), Qt::ForegroundRole).value<QColor>(),
        center.findChild<QLabel*>(QStringLiteral("lblDoubleBooked"))->palette().color(QPalette::WindowText));

    // Today's column and the rooms are bold; no other day.
    for (const QString& room : {QStringLiteral("101"), QStringLiteral("102")}) {
        EXPECT_TRUE(CellData(room, Day(3, 11), TGridModel::BoldRole).toBool());
        EXPECT_FALSE(CellData(room, Day(3, 12), TGridModel::BoldRole).toBool());
        EXPECT_TRUE(
            center.Grid()->View()->model()->index(RowOfRoom(room), 0).data(TGridModel::BoldRole).toBool());
    }
    // Today's header too.
    QAbstractItemModel* model = center.Grid()->View()->model();
    // Only the header of today's column has a bold font.
    for (const QDate& day : {Day(3, 10), Day(3, 11), Day(3, 12)})
        EXPECT_EQ(
            model->headerData(center.ColumnOfDay(day), Qt::Horizontal, Qt::FontRole).value<QFont>().bold(),
            day == Day(3, 11))
            << day.toString(Qt::ISODate).toStdString();
    Q_UNUSED(anna);
    Q_UNUSED(noShow);

    // The guest box keeps the rooms where that guest stays.
    center.GuestEdit()->setText(QStringLiteral("ben"));
    center.SearchAction()->trigger();
    EXPECT_EQ(center.Grid()->RowCount(), 1);
    EXPECT_EQ(center.Grid()->CellText(0, 0), "101");
}

TEST_F(RoomSearchCenterTest, TheFocusedRowKeepsItsStayColoursInAFrameAndTheKeyboardStartsOnTonight) {
    Book(QStringLiteral("ANNA"), Room101, Day(3, 10), Day(3, 13));
    TRoomSearchSectionForm& center = Open(Day(3, 11));
    center.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&center));
    Search(Day(3, 10), Day(3, 14));
    QTreeView* view = center.Grid()->View();
    // After a search, the current column is tonight's: the 11th.
    EXPECT_EQ(view->currentIndex().column(), center.ColumnOfDay(Day(3, 11))) << "tonight";

    ASSERT_TRUE(center.Grid()->FocusRow(RowOfRoom(QStringLiteral("101"))));
    // The night of the 11th falls inside Anna's stay, so its colour is the in-house one.
    const QRect night = view->visualRect(
        view->model()->index(RowOfRoom(QStringLiteral("101")), center.ColumnOfDay(Day(3, 11))));
    ASSERT_TRUE(night.isValid());
    const QImage picture = view->viewport()->grab().toImage();
    // Inside the cell, away from its text: the colour of the stay, not the selection's.
    EXPECT_EQ(picture.pixelColor(night.left() + 6, night.top() + 8), LegendColor("lblInHouse"));
    // The row is framed instead, also without the keyboard focus.
    EXPECT_EQ(picture.pixelColor(night.left() + 6, night.top() + 1), TGridLook::FocusFrameColor);
}

TEST_F(RoomSearchCenterTest, DoubleClickOnAFreeNightBooksThatRoomForThatNight) {
    Book(QStringLiteral("ANNA"), Room101, Day(3, 10), Day(3, 13));
    TRoomSearchSectionForm& center = Open(Day(3, 11));
    Search(Day(3, 10), Day(3, 16));
    TEditorSeen seen;
    ScriptEditor(seen, false);
    // Called directly, without a mouse. The night of the 14th in 102 is free, so a new reservation
    // opens for exactly that night, from the 14th to the 15th.
    OpenNight(QStringLiteral("102"), Day(3, 14));
    EXPECT_EQ(seen.Caption, "Add Reservation");
    EXPECT_EQ(seen.Room, "102");
    EXPECT_EQ(seen.In, Day(3, 14));
    EXPECT_EQ(seen.Out, Day(3, 15));
    // Only Anna's reservation is live, because the cancelled editor stored nothing.
    EXPECT_EQ(LiveReservations(), 1); // cancelled

    // A double click of the mouse on the night.
    ScriptEditor(seen, true);
    center.show();
    QAbstractItemView* view = center.Grid()->View();
    const QModelIndex cell =
        view->model()->index(RowOfRoom(QStringLiteral("102")), center.ColumnOfDay(Day(3, 14)));
    // Scrolled into view first so the click lands on the cell's visible centre. A single click
    // comes before the double click.
    view->scrollTo(cell);
    const QPoint point = view->visualRect(cell).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(seen.Room, "102");
    EXPECT_EQ(seen.In, Day(3, 14));
    EXPECT_EQ(LiveReservations(), 2);
    // Ben's stay shows on the 14th, the fifth of the seven days from the 10th to the 16th, and its
    // row stays focused.
    EXPECT_EQ(Cells(QStringLiteral("102")), (QStringList{"", "", "", "", "Ben Cole", "", ""}));
    EXPECT_EQ(center.Grid()->CellText(center.Grid()->FocusedRow(), 0), "102");
}

TEST_F(RoomSearchCenterTest, DoubleClickOnAnOccupiedNightOpensThatStay) {
    const TReservation anna = Book(QStringLiteral("ANNA"), Room101, Day(3, 10), Day(3, 13));
    Open(Day(3, 11));
    Search(Day(3, 10), Day(3, 16));
    TEditorSeen seen;
    ScriptEditor(seen, false);
    // A booked night opens the whole stay, so the check-in shown is the stay's own 10th rather
    // than the night of the 12th that was clicked.
    OpenNight(QStringLiteral("101"), Day(3, 12));
    EXPECT_EQ(seen.Caption, "Edit Reservation");
    EXPECT_EQ(seen.Code, "ANNA");
    EXPECT_EQ(seen.In, Day(3, 10));

    // A stay deleted since the search: said so, and the calendar is read again.
    Store().DeleteReservation(anna.ID);
    User.Dialogs.clear();
    OpenNight(QStringLiteral("101"), Day(3, 12));
    EXPECT_EQ(User.Messages, QStringList{"This reservation no longer exists."});
    EXPECT_TRUE(User.Dialogs.isEmpty());
    // The calendar is read again and the room is empty for all seven days.
    EXPECT_EQ(Cells(QStringLiteral("101")), (QStringList{"", "", "", "", "", "", ""}));
}

TEST_F(RoomSearchCenterTest, ReservationPresetsTheRoomOnlyForAFreeNight) {
    Book(QStringLiteral("ANNA"), Room101, Day(3, 10), Day(3, 13));
    Book(QStringLiteral("LATER"), Room102, Day(3, 14), Day(3, 15));
    TRoomSearchSectionForm& center = Open(Day(3, 11));
    Search(Day(3, 10), Day(3, 16));
    TDataGrid& grid = *center.Grid();
    struct TCase {
        const char* Label;
        const char* Room;
        // QDate() means no night is made current, so the focused row keeps the column it already
        // has.
        QDate FocusedNight; // invalid: the room's own cell
        const char* Preset;
        QDate In;
    } cases[] = {
        {"free tonight", "102", QDate(), "102", Day(3, 11)},
        {"booked tonight", "101", QDate(), "", QDate::currentDate()},
        {"a free night focused", "101", Day(3, 14), "101", Day(3, 14)},
        {"a booked night focused, booked tonight", "101", Day(3, 12), "", QDate::currentDate()},
        {"a booked night focused, free tonight", "102", Day(3, 14), "102", Day(3, 11)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        ASSERT_TRUE(grid.FocusRow(RowOfRoom(QString::fromLatin1(c.Room))));
        if (c.FocusedNight.isValid()) {
            QAbstractItemView* view = grid.View();
            // NoUpdate moves the current cell without changing the selection.
            view->selectionModel()->setCurrentIndex(
                view->model()->index(RowOfRoom(QString::fromLatin1(c.Room)),
                                     center.ColumnOfDay(c.FocusedNight)),
                QItemSelectionModel::NoUpdate);
        }
        ASSERT_TRUE(center.ReservationAction()->isEnabled());
        TEditorSeen seen;
        ScriptEditor(seen, false);
        center.ReservationAction()->trigger();
        EXPECT_EQ(seen.Room, QString::fromLatin1(c.Preset));
        EXPECT_EQ(seen.In, c.In);
    }

    // Today outside the period: no room.
    Search(Day(3, 14), Day(3, 16));
    ASSERT_TRUE(grid.FocusRow(RowOfRoom(QStringLiteral("102"))));
    TEditorSeen seen;
    ScriptEditor(seen, false);
    center.ReservationAction()->trigger();
    EXPECT_EQ(seen.Room, "");
}

TEST_F(RoomSearchCenterTest, APeriodOverTwoYearsAsksBeforeItRuns) {
    TRoomSearchSectionForm& center = Open(Day(3, 11));
    // Day without a year gives a date in 2030, so 2030 and 2031 together are 365 + 365 = 730 days,
    // and no question is asked.
    Search(Day(1, 1), Day(12, 31, 2031)); // two years less a day: no question
    EXPECT_EQ(center.DayCount(), 730);
    EXPECT_TRUE(User.Messages.isEmpty());

    User.AnswerYes = false;
    // One more day makes 731, which triggers the question with its day count.
    Search(Day(1, 1), Day(1, 1, 2032));
    EXPECT_EQ(User.Messages,
              QStringList{"The period has 731 days. Building its calendar may take a while. Show it all the "
                          "same?"});
    // Answering No keeps the previous period: 730 days and 731 columns, the room column included.
    EXPECT_EQ(center.DayCount(), 730); // left as it was
    EXPECT_EQ(center.Grid()->ColumnCount(), 731);

    User.AnswerYes = true;
    // Searching the same period again and answering Yes builds 731 days, giving 732 columns.
    center.SearchAction()->trigger();
    EXPECT_EQ(center.DayCount(), 731);
    EXPECT_EQ(center.Grid()->ColumnCount(), 732);
}

TEST_F(RoomSearchCenterTest, AfterMidnightARelativePeriodMovesOnAndACustomOneStays) {
    // Sunday the 17th ends the week that began on the 11th, so the next day starts a new week.
    TRoomSearchSectionForm& center = Open(Day(3, 17)); // Sunday: this week is the 11th to the 17th
    EXPECT_EQ(center.FirstDay(), Day(3, 11));
    // Activate on Monday the 18th recomputes "This week" as the 18th to the 24th, and the 18th
    // becomes the bold day.
    Today = Day(3, 18);
    center.Activate();
    EXPECT_EQ(center.BookTimeBox()->currentText(), "This week");
    EXPECT_EQ(center.FirstDay(), Day(3, 18));
    EXPECT_EQ(center.ToEdit()->Date(), Day(3, 24));
    EXPECT_EQ(
        center.Grid()->View()->model()->index(0, center.ColumnOfDay(Day(3, 18))).data(TGridModel::BoldRole),
        QVariant(true));

    // Left on screen: the same within a minute of midnight.
    center.show();
    // A week later while shown: CheckDay returns true and rebuilds the period from the 25th.
    Today = Day(3, 25);
    EXPECT_TRUE(center.Clock().CheckDay());
    EXPECT_EQ(center.FirstDay(), Day(3, 25));
    EXPECT_EQ(
        center.Grid()->View()->model()->index(0, center.ColumnOfDay(Day(3, 25))).data(TGridModel::BoldRole),
        QVariant(true));

    // A custom period from the 1st to the 5th stays as it is after the next day's Activate: still
    // 5 days from the 1st.
    Search(Day(3, 1), Day(3, 5));
    Today = Day(3, 26);
    center.Activate();
    EXPECT_EQ(center.BookTimeBox()->currentText(), "Custom");
    EXPECT_EQ(center.FirstDay(), Day(3, 1));
    EXPECT_EQ(center.DayCount(), 5);
}

} // namespace
