// The demo hotel: a consistent hotel (no double-booked room, statuses that
// fit the day, money that adds up, a history per reservation, plans for
// every day), priced the way the store prices, and the same for the same seed.

#include "core/config/data_folder.h"
#include "core/domain/pricing.h"
#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_schema.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "core/store/password_hash.h"
#include "demo/demo_hotel.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A Wednesday in a leap year: the plans cover 2023, 2024 (366 days) and 2025.
const QDate Today(2024, 5, 15);

// Rows of a native statement, read column by column.
class TRows {
public:
    // Prepares the statement once. Each column reader reads the row that the last successful Next
    // stepped to, so Next has to return true before any column is read.
    TRows(TSqlConnection& connection, const QString& sql) : Statement(connection.Prepare(sql)) {}
    bool Next() { return Statement.Step(); }
    qint64 Int(int column) const { return Statement.ColumnInteger(column); }
    double Real(int column) const { return Statement.ColumnFloat(column); }
    QString Text(int column) const { return Statement.ColumnText(column); }

private:
    TSqlStatement Statement;
};

// Reads column 0 of the first row as an integer. -1 stands for a query that yields no row; a COUNT
// query always yields one row, so only other queries can give -1.
qint64 Scalar(TSqlConnection& connection, const QString& sql) {
    TRows rows(connection, sql);
    return rows.Next() ? rows.Int(0) : -1;
}

// Keeps the first ten characters, so a bare date and a date-time stored as text both parse to
// their day: "2024-05-15 10:30:00" gives 2024-05-15. Text that doesn't start with yyyy-MM-dd gives
// an invalid QDate.
QDate DayOf(const QString& text) {
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Every row of every table as text, in row order. A password hash has a
// salt of its own in every hotel: it is written as the password it checks.
QString DumpDatabase(const QString& fileName) {
    TSqlConnection connection;
    // Opened read only, so taking a dump cannot change what a later dump of the same file shows.
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly);
    QString dump;
    // Tables come in the order TableNames gives them, and rows in rowid order, so two databases
    // written by the same steps produce identical text.
    for (const QString& table : connection.TableNames()) {
        dump += QStringLiteral("== %1\n").arg(table);
        TRows rows(connection, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        const TSqlTableInfo& info = *connection.Table(table);
        const int columns = int(info.Columns.size());
        // Only SysUser gets a real column index here; every other table gets -1, which no column
        // number c ever equals, so its cells are written as read.
        const int password =
            table == QLatin1String("SysUser") ? info.ColumnIndex(QStringLiteral("Password")) : -1;
        while (rows.Next()) {
            for (int c = 0; c < columns; ++c)
                dump += (c == password
                             ? (VerifyPassword(rows.Text(c), QString()) ? QStringLiteral("<empty password>")
                                                                        : QStringLiteral("<a password>"))
                             : rows.Text(c)) +
                        QLatin1Char('|');
            // Each cell is followed by '|', so a row ends in "|\n" and an empty cell still shows
            // as its own separator.
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}

// Generates one hotel of the default size for the whole suite, into a temporary folder, and opens
// it read only. Every TEST_F of this suite reads that same generated hotel, with dates fixed
// relative to Today.
class DemoHotelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Folder = new QTemporaryDir;
        // Summary is what the generator reports about its own work; the tests compare it with what
        // the tables actually hold.
        Summary = GenerateDemoHotel(Folder->filePath(QStringLiteral("hotel")), TDemoHotelSize{}, Today);
        Db = new TSqlConnection;
        Db->Open(Summary.DatabasePath, TSqlConnection::TOpenMode::ReadOnly);
    }
    // Db goes first, so the connection is closed before the temporary folder and the database file
    // in it are removed.
    static void TearDownTestSuite() {
        delete Db;
        delete Folder;
    }
    static TSqlConnection& Connection() { return *Db; }
    // Live room-nights from `first` up to `end` (not included) over all the
    // thirty rooms' nights of those days.
    static double LiveOccupancy(const QDate& first, const QDate& end) {
        // Each stay is clipped to the window [first, end) and counted in nights. A stay wholly
        // outside the window clips to an empty or reversed range, and the max with 0 counts it as
        // none. Example: a stay from 2024-05-10 to 2024-05-20 in the window 2024-05-15 to
        // 2024-05-18 counts 3 nights.
        qint64 nights = 0;
        TRows rows(Connection(),
                   QStringLiteral("SELECT CheckInDate, CheckOutDate FROM Reservation WHERE Status <> 5"));
        while (rows.Next()) {
            const QDate in = std::max(DayOf(rows.Text(0)), first);
            const QDate out = std::min(DayOf(rows.Text(1)), end);
            nights += std::max<qint64>(0, in.daysTo(out));
        }
        // Thirty is the default hotel's room count, checked in TheSummaryCountsWhatWasWritten.
        // first must come before end, or the divisor is zero or negative.
        return double(nights) / (30.0 * first.daysTo(end));
    }

    static QTemporaryDir* Folder;
    static TSqlConnection* Db;
    static TDemoHotelSummary Summary;
};
// Out-of-class definitions the static members need. Summary stays default-constructed until
// SetUpTestSuite fills it.
QTemporaryDir* DemoHotelTest::Folder = nullptr;
TSqlConnection* DemoHotelTest::Db = nullptr;
TDemoHotelSummary DemoHotelTest::Summary;

TEST_F(DemoHotelTest, TheSummaryCountsWhatWasWritten) {
    EXPECT_EQ(Summary.Rooms, 30);
    EXPECT_EQ(Summary.Guests, 300);
    EXPECT_EQ(Summary.RatePlanYears, 3);
    // Each count read from its table must agree with the matching field of the summary.
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Room")), Summary.Rooms);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM RoomType")), Summary.RoomTypes);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest")), Summary.Guests);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Service")), Summary.Services);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Reservation")), Summary.Reservations);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM ReservationService")),
              Summary.ReservationServices);
    EXPECT_GT(Summary.Reservations, 2000); // a year of thirty rooms, mostly short stays
    EXPECT_TRUE(QFile::exists(Folder->filePath(QStringLiteral("hotel/Logo.jpg"))));
    // The program's own database check must accept the written file as well.
    EXPECT_TRUE(CheckProgramDatabase(Summary.DatabasePath));
}

TEST_F(DemoHotelTest, NoRoomHoldsTwoLiveStaysAtOnce) {
    // Departure on the day of the next arrival is allowed, and happens.
    EXPECT_EQ(
        Scalar(Connection(),
               QStringLiteral("SELECT COUNT(*) FROM Reservation a JOIN Reservation b ON a.RoomID = b.RoomID "
                              "AND a.ID < b.ID AND a.CheckInDate < b.CheckOutDate AND b.CheckInDate < "
                              "a.CheckOutDate WHERE a.Status <> 5 AND b.Status <> 5 AND a.IsDelete = 0 AND "
                              "b.IsDelete = 0")),
        0);
    // At least one same-room pair must meet exactly, with one stay's check-out date equal to the
    // next stay's check-in date. The strict < comparisons above are what let such a pair through.
    EXPECT_GT(
        Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Reservation a JOIN Reservation b ON "
                                            "a.RoomID = b.RoomID AND a.CheckOutDate = b.CheckInDate WHERE "
                                            "a.Status <> 5 AND b.Status <> 5")),
        0);
    // No stay may be zero or negative in length, and no reservation may point at a room that
    // doesn't exist.
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE CheckOutDate <= "
                                                  "CheckInDate OR RoomID NOT IN (SELECT ID FROM Room)")),
              0);
}

TEST_F(DemoHotelTest, EveryStatusIsThereAndFitsToday) {
    QSet<int> seen;
    // Reads every reservation, whatever its status, so any status outside the six known ones
    // reaches the default branch.
    TRows rows(Connection(),
               QStringLiteral("SELECT Status, CheckInDate, CheckOutDate, Code FROM Reservation"));
    while (rows.Next()) {
        const int status = int(rows.Int(0));
        const QDate in = DayOf(rows.Text(1)), out = DayOf(rows.Text(2));
        seen.insert(status);
        // Puts the reservation's code into any failure message raised for this row.
        SCOPED_TRACE(rows.Text(3).toStdString());
        switch (status) {
        case StatusNew:
        case StatusModify: EXPECT_GE(in, Today); break;
        // A checked-in stay spans today, with both its arrival and its departure day counted as
        // inside.
        case StatusCheckIn: EXPECT_TRUE(in <= Today && Today <= out); break;
        case StatusCheckOut: EXPECT_LE(out, Today); break;
        case StatusNoShow: EXPECT_LT(in, Today); break;
        case StatusCancel: break;
        default: ADD_FAILURE() << "status " << status;
        }
    }
    // Every one of the six statuses must occur at least once in the generated hotel.
    EXPECT_EQ(seen, (QSet<int>{StatusNew, StatusModify, StatusCheckIn, StatusCheckOut, StatusCancel,
                               StatusNoShow}));
}

TEST_F(DemoHotelTest, MoneyAddsUp) {
    // Room total = the nights of the daily rate; total = room + services +
    // tax - discount; balance = total - paid.
    TRows rows(Connection(),
               QStringLiteral(
                   "SELECT r.Code, r.CheckInDate, r.CheckOutDate, r.DailyRate, r.RoomTotal, r.ServiceTotal, "
                   "r.Tax, r.Discount, r.Total, r.Paid, r.Balance, (SELECT TOTAL(Amount) FROM "
                   "ReservationService s WHERE s.ReservationID = r.ID AND s.IsDelete = 0) FROM "
                   "Reservation r"));
    int withServices = 0, withDiscount = 0;
    while (rows.Next()) {
        SCOPED_TRACE(rows.Text(0).toStdString());
        const QDate in = DayOf(rows.Text(1));
        const QList<TDailyRateEntry> nights = ParseDailyRate(rows.Text(3));
        // One daily-rate entry per night of the stay. The ASSERT ends the test here, so the loop
        // below never indexes past the list.
        ASSERT_EQ(nights.size(), in.daysTo(DayOf(rows.Text(2))));
        double sum = 0;
        for (int i = 0; i < nights.size(); ++i) {
            // Entries are dated on consecutive nights, starting with the check-in day: entry i is
            // in.addDays(i).
            EXPECT_EQ(nights[i].Date, in.addDays(i).toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_GT(nights[i].Amount, 0);
            sum += nights[i].Amount;
        }
        const double roomTotal = rows.Real(4), serviceTotal = rows.Real(5), tax = rows.Real(6),
                     discount = rows.Real(7), total = rows.Real(8), paid = rows.Real(9),
                     balance = rows.Real(10);
        // All money is compared to within half a cent.
        EXPECT_NEAR(roomTotal, sum, 0.005);
        EXPECT_NEAR(serviceTotal, rows.Real(11), 0.005);
        EXPECT_NEAR(total, sum + serviceTotal + tax - discount, 0.005);
        EXPECT_NEAR(balance, total - paid, 0.005);
        EXPECT_GT(tax, 0);
        withServices += serviceTotal > 0;
        withDiscount += discount > 0;
    }
    // The data must contain at least one stay with services and at least one with a discount, so
    // the formulas above are also exercised on nonzero terms.
    EXPECT_GT(withServices, 0);
    EXPECT_GT(withDiscount, 0);
}

TEST_F(DemoHotelTest, TheStoreGivesEachStayTheStoredPrice) {
    // The store reads the generated folder only while the module and store are being built; the
    // override is reset to empty once both exist.
    SetDataFolderOverride(Folder->filePath(QStringLiteral("hotel")));
    TMainDataModule module;
    TFrameManager store(module);
    SetDataFolderOverride(QString());
    TRows rows(Connection(),
               QStringLiteral("SELECT RoomID, CheckInDate, CheckOutDate, AdultNum, ChildrenNum, "
                              "InfantNum, RoomTotal, DailyRate, Code FROM Reservation WHERE ID % 37 = 0"));
    int compared = 0;
    while (rows.Next()) {
        SCOPED_TRACE(rows.Text(8).toStdString());
        TRateSelectList options;
        // Prices the stay from the store's own rules, with the same room, dates and guest counts
        // as the stored reservation.
        store.PricePlanOption(options, int(rows.Int(0)), TDateTime::FromDate(DayOf(rows.Text(1))),
                              TDateTime::FromDate(DayOf(rows.Text(2))), int(rows.Int(3)), int(rows.Int(4)),
                              int(rows.Int(5)));
        ASSERT_EQ(options.Count(), 1);
        // The single option's total must equal the stored RoomTotal, and each night's amount must
        // equal the stored daily rate.
        EXPECT_NEAR(options.Item(0)->Total, rows.Real(6), 0.005);
        const QList<TDailyRateEntry> nights = ParseDailyRate(rows.Text(7));
        ASSERT_EQ(options.Item(0)->NightAmounts.size(), nights.size());
        for (int i = 0; i < nights.size(); ++i)
            EXPECT_NEAR(options.Item(0)->NightAmounts[i], nights[i].Amount, 0.005);
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST_F(DemoHotelTest, CodesAreUniqueAndCountTheBookingDay) {
    // Every code is distinct, since the distinct codes number as many as the reservations.
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(DISTINCT Code) FROM Reservation")),
              Summary.Reservations);
    // Each booking day's counter runs 001, 002, ... in booking order.
    TRows rows(Connection(),
               QStringLiteral("SELECT Code, BuildTime FROM Reservation ORDER BY BuildTime, ID"));
    QString day;
    int counter = 0;
    QString previousBuild;
    while (rows.Next()) {
        const QString code = rows.Text(0), build = rows.Text(1);
        // For example, a reservation built on 2024-05-15 gets the prefix "240515", and the third
        // one built that day must carry the code "240515003".
        const QString prefix = DayOf(build).toString(QStringLiteral("yyMMdd"));
        // The counter restarts at 1 whenever the build day changes and otherwise grows by one.
        counter = prefix == day ? counter + 1 : 1;
        day = prefix;
        EXPECT_EQ(code, prefix + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0')));
        // BuildTime is compared as text, which sorts in time order for this fixed format. The
        // empty starting value sorts before every build time.
        EXPECT_LE(previousBuild, build);
        previousBuild = build;
    }
}

TEST_F(DemoHotelTest, EveryReservationHasItsHistory) {
    // The first row is the booking, the last the current status, and the
    // changes come one after another, none after today.
    TRows rows(Connection(),
               QStringLiteral("SELECT r.ID, r.Status, r.BuildTime, r.WriteTime, s.Status, s.StatusName, "
                              "s.BuildTime FROM Reservation r LEFT JOIN ReservationStatus s ON "
                              "s.ReservationID = r.ID ORDER BY r.ID, s.ID"));
    // -1 means no reservation has been read yet, so the first call of finish does nothing.
    qint64 current = -1;
    int lastStatus = 0;
    QString lastTime, writeTime;
    int reservationStatus = 0;
    int reservations = 0;
    // The latest time string on Today; history times are compared with it as text.
    const QString endOfToday = Today.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    // Checks the reservation just left: its last history row must carry the reservation's own
    // Status and WriteTime. It runs when the ID changes, and once more after the loop for the
    // final reservation.
    auto finish = [&] {
        if (current < 0)
            return;
        EXPECT_EQ(lastStatus, reservationStatus) << "reservation " << current;
        EXPECT_EQ(lastTime, writeTime) << "reservation " << current;
    };
    while (rows.Next()) {
        ASSERT_FALSE(rows.Text(5).isEmpty()) << "reservation " << rows.Int(0) << " has no history";
        EXPECT_EQ(rows.Text(5), StatusNameOf(int(rows.Int(4))));
        if (rows.Int(0) != current) {
            finish();
            current = rows.Int(0);
            ++reservations;
            reservationStatus = int(rows.Int(1));
            writeTime = rows.Text(3);
            // A reservation's first history row is the booking itself: status New, at the
            // reservation's BuildTime.
            EXPECT_EQ(rows.Int(4), StatusNew);
            EXPECT_EQ(rows.Text(6), rows.Text(2));
        } else {
            // Later rows of the same reservation must be strictly later than the row before, so no
            // two changes share a time.
            EXPECT_LT(lastTime, rows.Text(6)) << "reservation " << current;
        }
        EXPECT_LE(rows.Text(6), endOfToday);
        lastStatus = int(rows.Int(4));
        lastTime = rows.Text(6);
    }
    finish();
    EXPECT_EQ(reservations, Summary.Reservations);
}

TEST_F(DemoHotelTest, RatePlansCoverEveryDayOfLastThisAndNextYear) {
    QHash<QString, int> rateTypes; // name -> ID
    // Only SysType rows with LookupID 10 are read, and the cases below look them up by name.
    TRows types(Connection(), QStringLiteral("SELECT Name, ID FROM SysType WHERE LookupID = 10"));
    while (types.Next())
        rateTypes.insert(types.Text(0), int(types.Int(1)));
    QHash<int, QStringList> plans;
    TRows rows(Connection(), QStringLiteral("SELECT \"Year\", RateTypeIDStr FROM RatePlan"));
    while (rows.Next())
        plans.insert(int(rows.Int(0)), rows.Text(1).split(QLatin1Char('|')));
    ASSERT_EQ(QSet<int>(plans.keyBegin(), plans.keyEnd()), (QSet<int>{2023, 2024, 2025}));
    // The three years give 365, 366 and 365 entries.
    EXPECT_EQ(plans[2023].size(), 365);
    EXPECT_EQ(plans[2024].size(), 366);
    EXPECT_EQ(plans[2025].size(), 365);
    // Day d of the year is entry d - 1; for example, 2024-03-05 is day 65 and so entry 64. A day
    // outside the list reads as an empty string and becomes 0.
    auto entry = [&](const QDate& day) { return plans[day.year()].value(day.dayOfYear() - 1).toInt(); };
    const struct {
        QDate Day;
        const char* RateType;
    } cases[] = {
        {QDate(2024, 3, 5), "Standard"},      {QDate(2024, 3, 8), "Weekend"},      // a Tuesday, a Friday
        {QDate(2024, 3, 9), "Weekend"},       {QDate(2024, 3, 10), "Standard"},    // Saturday, Sunday
        {QDate(2024, 7, 16), "High Season"},  {QDate(2024, 8, 31), "High Season"}, // summer
        {QDate(2024, 12, 24), "High Season"}, {QDate(2025, 1, 2), "High Season"},  // Christmas fortnight
        {QDate(2023, 12, 12), "Standard"},    {QDate(2024, 2, 29), "Standard"},
    };
    // A name missing from rateTypes gives 0, which no valid plan entry should equal.
    for (const auto& c : cases)
        EXPECT_EQ(entry(c.Day), rateTypes.value(QString::fromLatin1(c.RateType)))
            << c.Day.toString().toStdString();
}

TEST_F(DemoHotelTest, ServicesAreChargedDuringStaysInTheHouse) {
    EXPECT_GT(Summary.ReservationServices, 0);
    TRows rows(Connection(),
               QStringLiteral("SELECT r.Status, r.CheckInDate, r.CheckOutDate, s.CreateTime, s.Amount, "
                              "s.Rate * s.Quantity, s.Name = v.Name AND s.Code = v.Code FROM "
                              "ReservationService s JOIN Reservation r ON r.ID = s.ReservationID JOIN "
                              "Service v ON v.ID = s.ServiceID"));
    int lines = 0;
    while (rows.Next()) {
        ++lines;
        // Only reservations that are checked in or checked out carry service lines.
        EXPECT_TRUE(rows.Int(0) == StatusCheckIn || rows.Int(0) == StatusCheckOut);
        const QDate charged = DayOf(rows.Text(3));
        // A charge falls within the stay, its check-out day included, and never after Today.
        EXPECT_GE(charged, DayOf(rows.Text(1)));
        EXPECT_LE(charged, DayOf(rows.Text(2)));
        EXPECT_LE(charged, Today);
        // Each line's amount is exactly its rate times its quantity.
        EXPECT_DOUBLE_EQ(rows.Real(4), rows.Real(5));
        EXPECT_EQ(rows.Int(6), 1);
    }
    // Inner joins drop any line whose reservation or service is missing, so a missing row would
    // show up as a count below the summary's.
    EXPECT_EQ(lines, Summary.ReservationServices);
}

TEST_F(DemoHotelTest, ThePastYearIsBelievablyFull) {
    // The window runs from 2023-05-15 up to, but not including, Today. That is 366 days, because
    // it holds 2024-02-29, or 10980 room-nights. The bounds therefore allow 6588 to 8235 live
    // nights.
    const double occupancy = LiveOccupancy(Today.addYears(-1), Today);
    EXPECT_GE(occupancy, 0.60);
    EXPECT_LE(occupancy, 0.75);
}

TEST_F(DemoHotelTest, BookingsAreMadeAtAnEvenPace) {
    // The last month books about as many stays as an average month of the
    // year before it: stays to come were booked over the months, not piled
    // into the last weeks.
    const auto builtBetween = [](const QDate& from, const QDate& to) {
        // BuildTime is compared with ISO dates as text. A bare date such as '2024-04-15' sorts
        // before every time on that day, so >= takes in the whole day.
        return Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE BuildTime >= '%1' "
                                                   "AND BuildTime < '%2'")
                                        .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    };
    const QDate monthAgo = Today.addDays(-30);
    // Days -360 to -30 make 330 days, averaged as eleven months of thirty days each.
    const double earlierMonths = double(builtBetween(Today.addDays(-360), monthAgo)) / 11.0;
    // The upper bound is tomorrow, so the last month is 31 days, Today included.
    const double lastMonth = double(builtBetween(monthAgo, Today.addDays(1)));
    // The ASSERT stops the ratios from resting on a handful of bookings.
    ASSERT_GT(earlierMonths, 100);
    EXPECT_GT(lastMonth / earlierMonths, 0.75);
    EXPECT_LT(lastMonth / earlierMonths, 1.35);
}

TEST_F(DemoHotelTest, TheBooksThinOutOverTheComingYear) {
    // Live room-nights already booked in a window of days ahead, over all.
    const auto bookedShare = [](int fromDay, int toDay) {
        return LiveOccupancy(Today.addDays(fromDay), Today.addDays(toDay));
    };
    // Each window is counted in days after Today and excludes its last day, so (1, 8) is the seven
    // days after today.
    const double nextWeek = bookedShare(1, 8), inTwoMonths = bookedShare(60, 90),
                 inHalfAYear = bookedShare(180, 240), inAYear = bookedShare(270, 365);
    EXPECT_GT(nextWeek, 0.4);
    // The coming week must be booked more than twice as fully as the days 60 to 90 ahead.
    EXPECT_GT(nextWeek, 2 * inTwoMonths);
    EXPECT_GT(inTwoMonths, inHalfAYear);
    EXPECT_GT(inHalfAYear, inAYear);
    EXPECT_GT(inAYear, 0.0); // a few reach a year out
}

TEST_F(DemoHotelTest, MasterDataIsComplete) {
    // Rooms: ten per floor, capacity copied from their type.
    QStringList names;
    // The second column is 1 when every capacity field, the bed type and the type name are copied
    // from the room's RoomType.
    TRows rooms(Connection(),
                QStringLiteral("SELECT r.Name, r.AdultNum = t.AdultNum AND r.ChildrenNum = t.ChildrenNum "
                               "AND r.InfantNum = t.InfantNum AND r.BedType = t.BedType AND r.RoomType "
                               "= t.Name FROM Room r JOIN RoomType t ON t.ID = r.RoomTypeID ORDER BY "
                               "r.ID"));
    while (rooms.Next()) {
        names << rooms.Text(0);
        EXPECT_EQ(rooms.Int(1), 1) << rooms.Text(0).toStdString();
    }
    ASSERT_EQ(names.size(), 30);
    // In ID order the names run 101 to 110, then 201 onwards, up to 310: three floors of ten rooms
    // each.
    EXPECT_EQ(names.first(), QStringLiteral("101"));
    EXPECT_EQ(names[9], QStringLiteral("110"));
    EXPECT_EQ(names[10], QStringLiteral("201"));
    EXPECT_EQ(names.last(), QStringLiteral("310"));

    // Every room type prices every built-in rate type believably.
    EXPECT_EQ(Scalar(Connection(),
                     QStringLiteral("SELECT COUNT(*) FROM RoomType t WHERE (SELECT COUNT(DISTINCT "
                                    "RateTypeID) FROM Rate WHERE RoomTypeID = t.ID AND Status = 1 AND "
                                    "IsDelete = 0 AND RateTypeID IN (SELECT ID FROM SysType WHERE "
                                    "LookupID = 10)) <> 3")),
              0);
    // NOT (...) counts the rate rows that break any one of the orderings between first-night and
    // extension prices; none may.
    EXPECT_EQ(Scalar(Connection(),
                     QStringLiteral("SELECT COUNT(*) FROM Rate WHERE NOT (SingleFirst > SingleExtension "
                                    "AND MultiFirst > MultiExtension AND MultiExtension < "
                                    "SingleExtension AND ChildExtension > 0 AND ChildExtension < "
                                    "MultiExtension AND InfantExtension > 0 AND InfantFirst > "
                                    "InfantExtension)")),
              0);
    // Every room type has at least one amenity whose ID and name match the same SysType row with
    // LookupID 15.
    EXPECT_EQ(Scalar(Connection(),
                     QStringLiteral("SELECT COUNT(*) FROM RoomType t WHERE NOT EXISTS (SELECT 1 FROM "
                                    "Amenity a JOIN SysType s ON s.ID = a.AmenitiesID AND s.LookupID = "
                                    "15 AND s.Name = a.Amenities WHERE a.RoomTypeID = t.ID)")),
              0);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM ServiceType")), 4);

    // Guests: distinct names, an O'Brien, members with codes.
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT COUNT(DISTINCT Name) FROM Guest")), Summary.Guests);
    // In SQL, '' stands for one quote, so this matches names ending in O'Brien.
    EXPECT_GT(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Name LIKE '%O''Brien'")),
              0);
    EXPECT_GT(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Code <> ''")), 0);
    EXPECT_GT(Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Company <> ''")), 0);
    // Each guest's CountryID must be the ID of the LookupID 6 SysType row named by the guest's
    // Country.
    EXPECT_EQ(
        Scalar(Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest g WHERE CountryID <> (SELECT ID FROM "
                                            "SysType WHERE LookupID = 6 AND Name = g.Country)")),
        0);
}

TEST_F(DemoHotelTest, TheReceptionUserLogsInWithAnEmptyPassword) {
    SetDataFolderOverride(Folder->filePath(QStringLiteral("hotel")));
    TMainDataModule module;
    TFrameManager store(module);
    SetDataFolderOverride(QString());
    const TSysUser* reception = nullptr;
    // Looks for the user named Reception; if several share the name, the last one found is kept.
    for (const auto& user : store.UserList())
        if (user->Name == QLatin1String("Reception"))
            reception = user.get();
    ASSERT_NE(reception, nullptr);
    EXPECT_EQ(reception->Status, 1);
    // With the empty password, CheckLogin must return the user's own ID, and that user then
    // becomes CurrentUser.
    EXPECT_EQ(store.CheckLogin(reception->ID, QString()), reception->ID);
    EXPECT_EQ(store.CurrentUser().RoleID, 2);
}

TEST(DemoHotelGeneration, TheSameSeedGivesTheSameHotel) {
    QTemporaryDir root;
    TDemoHotelSize size;
    // A small hotel keeps three generations and three dumps quick.
    size.Rooms = 12;
    size.Guests = 60;
    size.Seed = 7;
    const QString first = GenerateDemoHotel(root.filePath(QStringLiteral("a")), size, Today).DatabasePath;
    const QString second = GenerateDemoHotel(root.filePath(QStringLiteral("b")), size, Today).DatabasePath;
    size.Seed = 8;
    const QString other = GenerateDemoHotel(root.filePath(QStringLiteral("c")), size, Today).DatabasePath;
    const QString dump = DumpDatabase(first);
    // Same seed in folders a and b gives equal dumps, while seed 8 must give a different one.
    EXPECT_EQ(dump, DumpDatabase(second));
    EXPECT_NE(dump, DumpDatabase(other));
}

TEST(DemoHotelGeneration, RefusesAFolderThatHoldsADatabase) {
    QTemporaryDir root;
    TDemoHotelSize size;
    size.Rooms = 3;
    size.Guests = 5;
    const QString folder = root.filePath(QStringLiteral("hotel"));
    const QString database = GenerateDemoHotel(folder, size, Today).DatabasePath;
    const QString before = DumpDatabase(database);
    // A second generation into a folder that already holds a database throws, and the first
    // database dumps exactly as before.
    EXPECT_THROW(GenerateDemoHotel(folder, size, Today), THotelError);
    EXPECT_EQ(DumpDatabase(database), before);
}

TEST(DemoHotelGeneration, RefusesAnEmptySizeAndWritesNothing) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("hotel"));
    for (TDemoHotelSize size :
         {TDemoHotelSize{0, 1, 10, 1}, TDemoHotelSize{10, 0, 10, 1}, TDemoHotelSize{10, 1, 0, 1}}) {
        EXPECT_THROW(GenerateDemoHotel(folder, size, Today), THotelError);
        // Checked after every throw: the folder is never created, so there is nothing to clean up.
        EXPECT_FALSE(QDir(folder).exists());
    }
}

TEST(DemoHotelGeneration, UsesTheDatabaseNameOfTheFoldersConfig) {
    QTemporaryDir root;
    QFile config(root.filePath(QStringLiteral("Config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The folder's Config.ini names the database file the generator then writes.
    config.write("[Config]\nDBName=Other.mdb\n");
    config.close();
    TDemoHotelSize size;
    size.Rooms = 2;
    size.Guests = 3;
    EXPECT_EQ(GenerateDemoHotel(root.path(), size, Today).DatabasePath,
              root.filePath(QStringLiteral("Other.mdb")));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("Other.mdb"))));
    // No CDB.mdb is written beside the configured file.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("CDB.mdb"))));
}

} // namespace
