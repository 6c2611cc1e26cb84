// hotelctl as a process on a small demo hotel: each command's CSV against
// what the database holds, backups that copy it and never replace a file,
// invoices and receipts read back from the PDF,
// exit status 2 for a wrong command line, 1 with "database error" for a
// missing data folder, which is never created.

#include "core/platform/sql_connection.h"
#include "core/store/database_schema.h"
#include "demo/demo_hotel.h"
#include "support/hotelctl_process.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> ParseCsv(const QString& text) {
    // Reads character by character. Inside quotes, a doubled quote adds one quote and a lone quote
    // ends the quoting. Outside quotes, a comma ends the field and a newline ends the row. A quote
    // outside quotes only starts quoting and adds nothing. For example, "x,""y""" reads as the one
    // field x,"y", and a line break inside quotes stays in the field.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // The last field joins its row, and the row joins the list; both are then reset for
            // the next record.
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // A final record without a newline is still kept, but a trailing newline adds no empty row.
    // Empty text gives no rows at all.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// The rows of one column.
QStringList Column(const QList<QStringList>& rows, int column) {
    // Starts at 1 to leave out the header. value() gives an empty string for a row shorter than
    // the column.
    QStringList values;
    for (qsizetype i = 1; i < rows.size(); ++i)
        values << rows[i].value(column);
    return values;
}

// The day the suite's demo hotel is built around; the 2024 dates in the tests below lie near it.
const QDate Today(2024, 5, 15);

class HotelCtlTest : public ::testing::Test {
protected:
    // One demo hotel is built for the whole suite, with a read-only connection that the tests
    // check the CSV output against. Tests that change data work on copies or on their own folders.
    static void SetUpTestSuite() {
        Root = new QTemporaryDir;
        GenerateDemoHotel(Folder(), TDemoHotelSize{}, Today);
        Db = new TSqlConnection;
        Db->Open(Folder() + QStringLiteral("/CDB.mdb"), TSqlConnection::TOpenMode::ReadOnly);
    }
    // The connection is deleted before the temporary folder so that the database is closed before
    // its folder is removed.
    static void TearDownTestSuite() {
        delete Db;
        delete Root;
    }
    static QString Folder() { return Root->filePath(QStringLiteral("hotel")); }

    // hotelctl on the demo hotel: done, nothing on stderr, parsed output.
    static QList<QStringList> Csv(QStringList arguments) {
        // The data folder is appended after the command's own words. The output is parsed even
        // when the status or stderr check has failed, so later expectations still run.
        arguments << QStringLiteral("--data-folder") << Folder();
        const TCtlRun run = RunHotelCtl(arguments);
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        return ParseCsv(run.Out);
    }

    // The first column of a native statement's rows, as text.
    static QStringList Query(const QString& sql) {
        QStringList values;
        // Prepared on the suite's read-only connection; each Step yields one row, of which only
        // the first column is kept, as text.
        TSqlStatement statement = Db->Prepare(sql);
        while (statement.Step())
            values << statement.ColumnText(0);
        return values;
    }
    // An empty string when the statement yields no row.
    static QString One(const QString& sql) { return Query(sql).value(0); }

    static QTemporaryDir* Root;
    static TSqlConnection* Db;
};
// The statics start as null; SetUpTestSuite fills them before any test of the suite runs.
QTemporaryDir* HotelCtlTest::Root = nullptr;
TSqlConnection* HotelCtlTest::Db = nullptr;

TEST_F(HotelCtlTest, FreeRoomsAreTheRoomsWithoutALiveStay) {
    const auto rows = Csv({QStringLiteral("free-rooms"), QStringLiteral("--from"),
                           QStringLiteral("2024-05-15"), QStringLiteral("--to"), QStringLiteral("2024-05-18"),
                           QStringLiteral("--adults"), QStringLiteral("2")});
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("room"), QStringLiteral("room_type"),
                                    QStringLiteral("adults"), QStringLiteral("children"),
                                    QStringLiteral("infants"), QStringLiteral("bed_type")}));
    // A room is free when it is not deleted, takes at least two adults, and has no live stay that
    // overlaps the period. A live stay is not deleted and not status 5. It overlaps when it checks
    // in before the 18th and checks out after the 15th, so a stay leaving on the 15th does not
    // block the room.
    QStringList expected = Query(QStringLiteral("SELECT Name FROM Room WHERE IsDelete = 0 AND AdultNum >= 2 "
                                                "AND NOT EXISTS (SELECT 1 FROM Reservation R "
                                                "WHERE R.RoomID = Room.ID AND R.IsDelete = 0 AND R.Status <> "
                                                "5 AND R.CheckInDate < '2024-05-18 00:00:00' "
                                                "AND R.CheckOutDate > '2024-05-15 00:00:00')"));
    QStringList names = Column(rows, 0);
    // Both lists are sorted because the order of the printed rooms is not what this test checks.
    expected.sort();
    names.sort();
    EXPECT_EQ(names, expected);
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i].value(2).toInt(), 2);
}

TEST_F(HotelCtlTest, FreeRoomsNarrowByRoomTypeInAnyCaseAndByName) {
    // The room type is given in a different case from the stored "Deluxe King", and every listed
    // room must still be of exactly that type. ASSERT_GT(1) means the header plus at least one
    // room.
    const auto suites =
        Csv({QStringLiteral("free-rooms"), QStringLiteral("--from"), QStringLiteral("2024-09-01"),
             QStringLiteral("--to"), QStringLiteral("2024-09-02"), QStringLiteral("--room-type"),
             QStringLiteral("DELUXE king")});
    ASSERT_GT(suites.size(), 1);
    for (const QString& type : Column(suites, 1))
        EXPECT_EQ(type, QStringLiteral("Deluxe King"));
    // --name 2 must list only rooms whose name starts with 2.
    const auto second = Csv({QStringLiteral("free-rooms"), QStringLiteral("--from"),
                             QStringLiteral("2024-09-01"), QStringLiteral("--to"),
                             QStringLiteral("2024-09-02"), QStringLiteral("--name"), QStringLiteral("2")});
    ASSERT_GT(second.size(), 1);
    for (const QString& name : Column(second, 0))
        EXPECT_TRUE(name.startsWith(QLatin1Char('2'))) << name.toStdString();
}

TEST_F(HotelCtlTest, PriceGivesTheNightsOfAStoredStay) {
    // A stay of several nights in room 101, priced again with its party.
    const QStringList stay =
        Query(QStringLiteral(
                  "SELECT substr(CheckInDate, 1, 10) || ',' || substr(CheckOutDate, 1, 10) || ',' || "
                  "AdultNum || ',' || "
                  "ChildrenNum || ',' || InfantNum || ',' || printf('%.2f', RoomTotal) || ',' || DailyRate "
                  "FROM Reservation "
                  "WHERE Room = '101' AND CheckOutDate >= date(CheckInDate, '+3 days') ORDER BY ID LIMIT 1"))
            .value(0)
            .split(QLatin1Char(','));
    // Also fails when no such stay exists, since an empty value splits into a single field.
    ASSERT_EQ(stay.size(), 7);
    const auto rows =
        Csv({QStringLiteral("price"), QStringLiteral("--room"), QStringLiteral("101"),
             QStringLiteral("--from"), stay[0], QStringLiteral("--to"), stay[1], QStringLiteral("--adults"),
             stay[2], QStringLiteral("--children"), stay[3], QStringLiteral("--infants"), stay[4]});
    QStringList expected{QStringLiteral("date,amount")};
    // DailyRate holds the nights joined by "#", each night as date|amount. A DailyRate of
    // "d1|a1#d2|a2" therefore gives the expected lines "d1,a1" and "d2,a2", followed by the total.
    for (const QString& night : stay[6].split(QLatin1Char('#')))
        expected << QString(night).replace(QLatin1Char('|'), QLatin1Char(','));
    expected << QStringLiteral("total,") + stay[5];
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QLatin1Char(','));
    EXPECT_EQ(lines, expected);
}

TEST_F(HotelCtlTest, PriceOfNoNightsIsATotalOfZero) {
    // Same day in and out: no night rows, only the header and a total of 0.00.
    const auto rows = Csv({QStringLiteral("price"), QStringLiteral("--room"), QStringLiteral("101"),
                           QStringLiteral("--from"), QStringLiteral("2024-06-01"), QStringLiteral("--to"),
                           QStringLiteral("2024-06-01")});
    EXPECT_EQ(rows, (QList<QStringList>{{QStringLiteral("date"), QStringLiteral("amount")},
                                        {QStringLiteral("total"), QStringLiteral("0.00")}}));
}

TEST_F(HotelCtlTest, AnalysisReportsSumWhatTheDatabaseHolds) {
    // The first quarter of 2024 with cancelled stays (status 5) left out. Each report's
    // --date-field decides which reservation column this period filters: checkin is CheckInDate,
    // book is BuildTime and checkout is CheckOutDate.
    const QString period =
        QStringLiteral(" BETWEEN '2024-01-01 00:00:00' AND '2024-03-31 23:59:59' AND Status <> 5");
    const struct {
        const char* Report;
        const char* DateField;
        const char* Column; // the reservations' column the period filters
        QStringList Header;
        int CountColumn;  // a column whose sum is the number of reservations, or -1
        int NightsColumn; // the nights column
    } cases[] = {
        {"room",
         "checkin",
         "CheckInDate",
         {"no", "room", "code", "room_type", "nights", "room_total", "tax", "total"},
         -1,
         4},
        {"source",
         "book",
         "BuildTime",
         {"no", "source", "reservations", "nights", "room_total", "tax", "total"},
         2,
         3},
        {"guest",
         "checkout",
         "CheckOutDate",
         {"no", "guest", "code", "company", "reservations", "nights", "total"},
         4,
         5},
        {"lead-time", "checkin", "CheckInDate", {"no", "lead_time_days", "reservations"}, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Report);
        const auto rows =
            Csv({QStringLiteral("report"), QString::fromLatin1(c.Report), QStringLiteral("--from"),
                 QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-03-31"),
                 QStringLiteral("--date-field"), QString::fromLatin1(c.DateField)});
        ASSERT_GT(rows.size(), 1);
        EXPECT_EQ(rows[0], c.Header);
        const QString where = QString::fromLatin1(c.Column) + period;
        // Summing the count column over all rows must give the number of reservations in the
        // period. The room report has no such column and is skipped here.
        if (c.CountColumn >= 0) {
            int count = 0;
            for (const QString& value : Column(rows, c.CountColumn))
                count += value.toInt();
            EXPECT_EQ(QString::number(count),
                      One(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE ") + where));
        }
        if (c.NightsColumn >= 0) {
            int nights = 0;
            for (const QString& value : Column(rows, c.NightsColumn))
                nights += value.toInt();
            // The database's nights are the summed differences of the julian days, cast to a whole
            // number, and must equal the report's nights column summed.
            EXPECT_EQ(
                QString::number(nights),
                One(QStringLiteral("SELECT CAST(SUM(julianday(CheckOutDate) - julianday(CheckInDate)) AS "
                                   "INTEGER) FROM Reservation WHERE ") +
                    where));
        }
        // Report rows are numbered from 1 in the first column.
        EXPECT_EQ(Column(rows, 0).first(), QStringLiteral("1"));
    }
}

TEST_F(HotelCtlTest, TextsWithACommaOrAQuoteAreQuoted) {
    const TCtlRun run =
        RunHotelCtl({QStringLiteral("report"), QStringLiteral("guest"), QStringLiteral("--from"),
                     QStringLiteral("2023-01-01"), QStringLiteral("--to"), QStringLiteral("2024-12-31"),
                     QStringLiteral("--data-folder"), Folder()});
    ASSERT_EQ(run.Status, 0);
    // Companies holding a comma or a quote that have a stay in the period. The ASSERT makes sure
    // the demo hotel really has such a company to test with.
    const QStringList companies =
        Query(QStringLiteral("SELECT DISTINCT Company FROM Guest WHERE (Company LIKE '%,%' OR Company LIKE "
                             "'%\"%') AND ID IN (SELECT "
                             "GuestID FROM Reservation WHERE Status <> 5 AND CheckInDate < '2024-12-31')"));
    ASSERT_FALSE(companies.isEmpty());
    // Company is the fourth column of the guest report; parsing must give back each company
    // unchanged.
    const QStringList column = Column(ParseCsv(run.Out), 3);
    const QSet<QString> printed(column.begin(), column.end());
    for (const QString& company : companies) {
        EXPECT_TRUE(printed.contains(company)) << company.toStdString();
        QString quoted = company;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // In the raw output the field must be quoted, with inner quotes doubled and a comma after
        // it. For example, A,"B" must appear as "A,""B""",.
        EXPECT_TRUE(run.Out.contains(QLatin1Char('"') + quoted + QStringLiteral("\",")))
            << company.toStdString();
    }
}

TEST_F(HotelCtlTest, ServiceReportSumsTheQuantities) {
    const auto rows =
        Csv({QStringLiteral("report"), QStringLiteral("service"), QStringLiteral("--from"),
             QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-05-15")});
    ASSERT_GT(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("service"), QStringLiteral("service_type"),
                                    QStringLiteral("quantity"), QStringLiteral("total")}));
    int quantity = 0;
    for (const QString& value : Column(rows, 2))
        quantity += value.toInt();
    // The summed quantities must equal those of the live service lines of live, uncancelled
    // reservations whose lines were created in the period, counting the whole last day up to
    // 23:59:59.
    EXPECT_EQ(
        QString::number(quantity),
        One(QStringLiteral("SELECT SUM(L.Quantity) FROM ReservationService L JOIN Reservation R ON R.ID = "
                           "L.ReservationID WHERE L.IsDelete = 0 AND R.IsDelete = 0 AND R.Status <> 5 AND "
                           "L.CreateTime BETWEEN '2024-01-01 00:00:00' AND '2024-05-15 23:59:59'")));
    // Each total is a plain number with exactly two decimals.
    for (const QString& total : Column(rows, 3))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(total).hasMatch())
            << total.toStdString();
}

TEST_F(HotelCtlTest, OccupancyOfADay) {
    const auto ratio = Csv({QStringLiteral("report"), QStringLiteral("occupancy-ratio"),
                            QStringLiteral("--day"), QStringLiteral("2024-05-15")});
    // Header, then an occupancy row and a vacancy row. Together they must count the 30 rooms the
    // test expects of the default demo hotel.
    ASSERT_EQ(ratio.size(), 3);
    EXPECT_EQ(ratio[0],
              (QStringList{QStringLiteral("caption"), QStringLiteral("rooms"), QStringLiteral("percent")}));
    EXPECT_EQ(ratio[1].value(0), QStringLiteral("Occupancy"));
    EXPECT_EQ(ratio[2].value(0), QStringLiteral("Vacancy"));
    EXPECT_EQ(ratio[1].value(1).toInt() + ratio[2].value(1).toInt(), 30);
    // The percent is rooms * 100 / 30 to two decimals. For example, 12 occupied rooms must print
    // 40.00.
    EXPECT_EQ(ratio[1].value(2), QString::number(ratio[1].value(1).toInt() * 100.0 / 30, 'f', 2));

    const auto daily = Csv({QStringLiteral("report"), QStringLiteral("daily-occupancy"),
                            QStringLiteral("--day"), QStringLiteral("2024-05-15")});
    ASSERT_GT(daily.size(), 1);
    EXPECT_EQ(daily[0],
              (QStringList{QStringLiteral("room"), QStringLiteral("room_type"), QStringLiteral("guest"),
                           QStringLiteral("country"), QStringLiteral("company"), QStringLiteral("status")}));
    // One row per uncancelled stay that covers the day, counting both ends. So the day's arrivals
    // and departures are listed too, and both statuses must appear.
    EXPECT_EQ(QString::number(daily.size() - 1),
              One(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE Status <> 5 AND CheckInDate <= "
                                 "'2024-05-15 00:00:00' AND CheckOutDate >= '2024-05-15 00:00:00'")));
    EXPECT_TRUE(Column(daily, 5).contains(QStringLiteral("Check In")));
    EXPECT_TRUE(Column(daily, 5).contains(QStringLiteral("Check Out")));
}

TEST_F(HotelCtlTest, OccupancyOfAPeriodDayByDayAndInAll) {
    const auto rows =
        Csv({QStringLiteral("report"), QStringLiteral("occupancy"), QStringLiteral("--from"),
             QStringLiteral("2024-05-01"), QStringLiteral("--to"), QStringLiteral("2024-05-15")});
    // 1 to 15 May counts both ends, which makes 15 day rows between the header and the period row.
    ASSERT_EQ(rows.size(), 1 + 15 + 1);
    EXPECT_EQ(rows[0], (QStringList{"date", "rooms_available", "room_nights_sold", "occupancy_percent",
                                    "room_revenue", "adr", "revpar"}));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("2024-05-01"));
    EXPECT_EQ(rows[15].value(0), QStringLiteral("2024-05-15"));
    int sold = 0;
    double revenue = 0;
    for (int i = 1; i <= 15; ++i) {
        const QStringList& day = rows[i];
        // Each day has 30 rooms available. A night is sold when the stay checked in on or before
        // that midnight and checks out after it, so the departure day itself is not counted.
        EXPECT_EQ(day.value(1), QStringLiteral("30"));
        // The stays in the house that night, counted straight from the table.
        EXPECT_EQ(
            day.value(2),
            One(QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE IsDelete = 0 AND Status <> 5 AND "
                               "CheckInDate <= '%1 00:00:00' AND CheckOutDate > '%1 00:00:00' AND RoomID "
                               "IN (SELECT ID FROM Room WHERE IsDelete = 0)")
                    .arg(day.value(0))))
            << day.value(0).toStdString();
        sold += day.value(2).toInt();
        revenue += day.value(4).toDouble();
        // The day's percent is sold * 100 / 30 to two decimals.
        EXPECT_EQ(day.value(3), QString::number(day.value(2).toInt() * 100.0 / 30, 'f', 2));
    }
    const QStringList& period = rows[16];
    EXPECT_EQ(period.value(0), QStringLiteral("period"));
    // The period row's available room nights are 30 rooms times 15 days, which is 450.
    EXPECT_EQ(period.value(1), QStringLiteral("450"));
    EXPECT_EQ(period.value(2), QString::number(sold));
    // Revenue may differ from the sum of the rounded daily figures by up to a cent per day. ADR is
    // revenue per night sold, and RevPAR is revenue per available room night.
    EXPECT_NEAR(period.value(4).toDouble(), revenue, 0.01 * 15);
    EXPECT_NEAR(period.value(5).toDouble(), period.value(4).toDouble() / sold, 0.01);
    EXPECT_NEAR(period.value(6).toDouble(), period.value(4).toDouble() / 450, 0.01);
    // From the fourth column on, the percent, revenue, ADR and RevPAR all print with two decimals.
    for (const QString& amount : period.mid(3))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(amount).hasMatch())
            << amount.toStdString();
}

TEST_F(HotelCtlTest, ArrivalsAndDeparturesOfADay) {
    const struct {
        const char* Command;
        const char* Column;
    } cases[] = {{"arrivals", "CheckInDate"}, {"departures", "CheckOutDate"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const auto rows =
            Csv({QString::fromLatin1(c.Command), QStringLiteral("--day"), QStringLiteral("2024-05-15")});
        ASSERT_GT(rows.size(), 1);
        EXPECT_EQ(rows[0], (QStringList{QStringLiteral("code"), QStringLiteral("status"),
                                        QStringLiteral("guest"), QStringLiteral("room"),
                                        QStringLiteral("check_in"), QStringLiteral("check_out"),
                                        QStringLiteral("total"), QStringLiteral("balance")}));
        // The expected codes are every reservation with that date in the given column, whatever
        // its status or deletion flag.
        const QString where =
            QStringLiteral(" FROM Reservation WHERE %1 = '2024-05-15 00:00:00'").arg(QLatin1String(c.Column));
        QStringList codes = Column(rows, 0), expected = Query(QStringLiteral("SELECT Code") + where);
        codes.sort();
        expected.sort();
        EXPECT_EQ(codes, expected);
        // One row in full, as the database has it.
        const QStringList& row = rows[1];
        const QString code = QStringLiteral(" AND Code = '%1'").arg(row[0]);
        const QStringList stored =
            Query(
                QStringLiteral(
                    "SELECT CASE Status WHEN 1 THEN 'New' WHEN 2 THEN 'Modify' WHEN 3 THEN 'CheckIn' WHEN 4 "
                    "THEN 'CheckOut' WHEN 5 THEN 'Cancel' ELSE 'NoShow' END || '|' || GuestName || '|' || "
                    "Room || '|' || substr(CheckInDate, 1, 10) || '|' || substr(CheckOutDate, 1, 10) || '|' "
                    "|| printf('%.2f', Total) || '|' || printf('%.2f', Balance)") +
                where + code)
                .value(0)
                .split(QLatin1Char('|'));
        EXPECT_EQ(row.mid(1), stored);
    }
}

TEST_F(HotelCtlTest, BadArgumentsEndWithStatusTwo) {
    const QString from = QStringLiteral("--from"), to = QStringLiteral("--to"), day = QStringLiteral("--day");
    // Each case must fail while reading the command line. The cases cover: no command; unknown
    // commands and reports; missing and malformed values; a date that does not exist; an unknown
    // or repeated option; a stray word; reversed or incomplete periods; negative or non-numeric
    // counts; an unknown room type or room; an option the command does not take; and days outside
    // what the program keeps.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("rooms")},
        {QStringLiteral("report")},
        {QStringLiteral("report"), QStringLiteral("weather"), day, QStringLiteral("2024-05-15")},
        {QStringLiteral("arrivals")},
        {QStringLiteral("arrivals"), day},
        {QStringLiteral("arrivals"), day, QStringLiteral("15.05.2024")},
        {QStringLiteral("arrivals"), day, QStringLiteral("2024-02-30")},
        {QStringLiteral("arrivals"), day, QStringLiteral("2024-05-15"), QStringLiteral("--verbose"),
         QStringLiteral("1")},
        {QStringLiteral("arrivals"), day, QStringLiteral("2024-05-15"), day, QStringLiteral("2024-05-16")},
        {QStringLiteral("departures"), day, QStringLiteral("2024-05-15"), QStringLiteral("stray")},
        {QStringLiteral("free-rooms"), from, QStringLiteral("2024-05-18"), to, QStringLiteral("2024-05-15")},
        {QStringLiteral("free-rooms"), from, QStringLiteral("2024-05-15")},
        {QStringLiteral("free-rooms"), from, QStringLiteral("2024-05-15"), to, QStringLiteral("2024-05-18"),
         QStringLiteral("--adults"), QStringLiteral("-1")},
        {QStringLiteral("free-rooms"), from, QStringLiteral("2024-05-15"), to, QStringLiteral("2024-05-18"),
         QStringLiteral("--children"), QStringLiteral("two")},
        {QStringLiteral("free-rooms"), from, QStringLiteral("2024-05-15"), to, QStringLiteral("2024-05-18"),
         QStringLiteral("--room-type"), QStringLiteral("Penthouse")},
        {QStringLiteral("price"), QStringLiteral("--room"), QStringLiteral("999"), from,
         QStringLiteral("2024-05-15"), to, QStringLiteral("2024-05-18")},
        {QStringLiteral("price"), QStringLiteral("--room"), QStringLiteral("101"), from,
         QStringLiteral("2024-05-15"), to, QStringLiteral("2024-05-18"), QStringLiteral("--infants"),
         QStringLiteral("-2")},
        {QStringLiteral("report"), QStringLiteral("room"), from, QStringLiteral("2024-05-15"), to,
         QStringLiteral("2024-05-18"), QStringLiteral("--date-field"), QStringLiteral("arrival")},
        {QStringLiteral("report"), QStringLiteral("occupancy"), from, QStringLiteral("2024-05-15")},
        {QStringLiteral("report"), QStringLiteral("occupancy"), from, QStringLiteral("2024-05-18"), to,
         QStringLiteral("2024-05-15")},
        {QStringLiteral("report"), QStringLiteral("occupancy"), day, QStringLiteral("2024-05-15")},
        // Days the program cannot keep (a period is read to the midnight after its last day).
        {QStringLiteral("report"), QStringLiteral("occupancy"), from, QStringLiteral("1900-01-01"), to,
         QStringLiteral("9999-12-31")},
        {QStringLiteral("arrivals"), day, QStringLiteral("0000-12-31")},
        {QStringLiteral("report"), QStringLiteral("service"), from, QStringLiteral("2024-05-15"), to,
         QStringLiteral("2024-05-18"), QStringLiteral("--date-field"), QStringLiteral("book")},
        {QStringLiteral("report"), QStringLiteral("occupancy-ratio"), from, QStringLiteral("2024-05-15")},
        {QStringLiteral("demo-data"), QStringLiteral("--rooms"), QStringLiteral("-5")},
        {QStringLiteral("backup")},
        {QStringLiteral("backup"), to},
        {QStringLiteral("backup"), to, QString()},
        {QStringLiteral("backup"), to, QStringLiteral("/tmp/never-written.bak"), day,
         QStringLiteral("2024-05-15")},
        {QStringLiteral("backup"), QStringLiteral("/tmp/never-written.bak")},
        {QStringLiteral("invoice"), to, QStringLiteral("/tmp/never-written.pdf")},
        {QStringLiteral("receipt"), QStringLiteral("--code"), QStringLiteral("240515001")},
        {QStringLiteral("invoice"), QStringLiteral("--code"), QString(), to,
         QStringLiteral("/tmp/never.pdf")},
        {QStringLiteral("receipt"), QStringLiteral("--code"), QStringLiteral("240515001"), to,
         QStringLiteral("/tmp/never.pdf"), day, QStringLiteral("2024-05-15")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run = RunHotelCtl(arguments + QStringList{QStringLiteral("--data-folder"), Folder()});
        // Status 2 with nothing on stdout and exactly one non-empty line on stderr: trimmed, the
        // message holds no newline.
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_EQ(run.Err.trimmed().count(QLatin1Char('\n')), 0) << run.Err.toStdString();
        EXPECT_FALSE(run.Err.trimmed().isEmpty());
    }
}

TEST_F(HotelCtlTest, OptionsMayStandAnywhereAroundTheCommandsWords) {
    const QString folder = QStringLiteral("--data-folder");
    const QString statement = QStringLiteral("SELECT count(*) AS guests FROM Guest");
    // The same statement with the data folder before, between or after the command's words, and
    // with --verbose in front. Each order must print the guest count.
    const QList<QStringList> orders = {
        {QStringLiteral("sql"), statement, folder, Folder()},
        {QStringLiteral("sql"), folder, Folder(), statement},
        {folder, Folder(), QStringLiteral("sql"), statement},
        {QStringLiteral("--verbose"), QStringLiteral("sql"), folder, Folder(), statement},
    };
    for (const QStringList& arguments : orders) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run = RunHotelCtl(arguments);
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(ParseCsv(run.Out).value(1).value(0), One(QStringLiteral("SELECT count(*) FROM Guest")));
    }
    const TCtlRun inOrder =
        RunHotelCtl({QStringLiteral("report"), QStringLiteral("occupancy"), QStringLiteral("--from"),
                     QStringLiteral("2024-05-01"), QStringLiteral("--to"), QStringLiteral("2024-05-03"),
                     folder, Folder()});
    // Options are mixed among and ahead of the words "report" and "occupancy"; the output must
    // equal the plain order byte for byte.
    const TCtlRun optionsFirst = RunHotelCtl(
        {folder, Folder(), QStringLiteral("--to"), QStringLiteral("2024-05-03"), QStringLiteral("report"),
         QStringLiteral("--from"), QStringLiteral("2024-05-01"), QStringLiteral("occupancy")});
    EXPECT_EQ(optionsFirst.Status, 0) << optionsFirst.Err.toStdString();
    EXPECT_EQ(optionsFirst.Out, inOrder.Out);
    EXPECT_FALSE(inOrder.Out.isEmpty());
}

TEST_F(HotelCtlTest, EveryCommandExplainsItselfWithHelp) {
    struct TCase {
        QStringList Arguments;
        QStringList Shown;    // what the usage names
        QStringList NotShown; // other commands it leaves out
    };
    // A command's help names its own usage and leaves out other commands. --help is honoured even
    // after an invalid value such as "not a day". "help" followed by a command shows that
    // command's usage.
    const QList<TCase> cases = {
        {{QStringLiteral("--help")}, {QStringLiteral("demo-data"), QStringLiteral("sql")}, {}},
        {{QStringLiteral("help")}, {QStringLiteral("demo-data"), QStringLiteral("sql")}, {}},
        {{QStringLiteral("demo-data"), QStringLiteral("--help")},
         {QStringLiteral("demo-data [--rooms N]")},
         {QStringLiteral("free-rooms")}},
        {{QStringLiteral("report"), QStringLiteral("occupancy"), QStringLiteral("--help")},
         {QStringLiteral("report occupancy --from D --to D")},
         {QStringLiteral("occupancy-ratio")}},
        {{QStringLiteral("report"), QStringLiteral("--help")},
         {QStringLiteral("report occupancy --from"), QStringLiteral("report service")},
         {QStringLiteral("arrivals")}},
        {{QStringLiteral("sql"), QStringLiteral("-h")},
         {QStringLiteral("sql \"SELECT ...\"")},
         {QStringLiteral("demo-data")}},
        {{QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("not a day"),
          QStringLiteral("--help")},
         {QStringLiteral("arrivals --day D")},
         {QStringLiteral("departures")}},
        {{QStringLiteral("help"), QStringLiteral("invoice")},
         {QStringLiteral("invoice --code CODE --to FILE")},
         {QStringLiteral("demo-data")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run = RunHotelCtl(c.Arguments);
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        // Help goes to stdout with status 0 and nothing on stderr.
        EXPECT_TRUE(run.Out.startsWith(QStringLiteral("Usage: hotelctl"))) << run.Out.toStdString();
        for (const QString& shown : c.Shown)
            EXPECT_TRUE(run.Out.contains(shown)) << shown.toStdString();
        for (const QString& left : c.NotShown)
            EXPECT_FALSE(run.Out.contains(left)) << left.toStdString();
    }
    // Help for a command that does not exist is no help.
    EXPECT_EQ(RunHotelCtl({QStringLiteral("rooms"), QStringLiteral("--help")}).Status, 2);
}

// Uses its own temporary folders rather than the suite's hotel: one folder that does not exist and
// one that is empty.
TEST(HotelCtl, AMissingDataFolderIsADatabaseErrorAndStaysMissing) {
    QTemporaryDir root;
    const QString missing = root.filePath(QStringLiteral("missing"));
    const QString empty = root.filePath(QStringLiteral("empty"));
    const QString target = root.filePath(QStringLiteral("never.bak"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QList<QStringList> commands = {
        {QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2024-05-15")},
        {QStringLiteral("backup"), QStringLiteral("--to"), target},
    };
    for (const QStringList& command : commands) {
        for (const QString& folder : {missing, empty}) {
            SCOPED_TRACE((command.first() + QLatin1Char(' ') + folder).toStdString());
            const TCtlRun run = RunHotelCtl(command + QStringList{QStringLiteral("--data-folder"), folder});
            // Both commands fail with status 1 and a one-line "database error", and print nothing
            // on stdout.
            EXPECT_EQ(run.Status, 1);
            EXPECT_TRUE(run.Err.contains(QStringLiteral("database error"))) << run.Err.toStdString();
            EXPECT_EQ(run.Err.trimmed().count(QLatin1Char('\n')), 0) << run.Err.toStdString();
            EXPECT_TRUE(run.Out.isEmpty());
        }
    }
    // Afterwards the missing folder has not been created, the backup target has not been written,
    // and the empty folder still holds nothing, not even a hidden file.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(empty).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(HotelCtlTest, BackupWritesAnIntactCopyAndPrintsNothing) {
    QTemporaryDir targets;
    const QString target = targets.filePath(QStringLiteral("nightly.bak"));
    const TCtlRun run = RunHotelCtl({QStringLiteral("backup"), QStringLiteral("--to"), target,
                                     QStringLiteral("--data-folder"), Folder()});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    QString reason;
    // The copy must pass the program's own database check before its contents are compared.
    ASSERT_TRUE(CheckProgramDatabase(target, &reason)) << reason.toStdString();
    // A short fingerprint of the reservations: their count, the sum of their IDs and the sum of
    // their totals. It must be equal in the copy and in the source.
    const QString fingerprint = QStringLiteral(
        "SELECT count(*) || '/' || sum(ID) || '/' || printf('%.2f', sum(Total)) FROM Reservation");
    TSqlConnection copy;
    copy.Open(target, TSqlConnection::TOpenMode::ReadOnly);
    TSqlStatement statement = copy.Prepare(fingerprint);
    ASSERT_TRUE(statement.Step());
    const QString copied = statement.ColumnText(0);
    EXPECT_EQ(copied, One(fingerprint));
    // Only the backup itself is left in the folder.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("nightly.bak")});
}

// An existing file, the live database itself, and a path inside a folder that does not exist. Each
// must be refused with status 1 and one stderr line that names the target.
TEST_F(HotelCtlTest, BackupRefusesATargetThatExistsOrCannotBeWritten) {
    QTemporaryDir targets;
    const QString existing = targets.filePath(QStringLiteral("yesterday.bak"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("yesterday's backup");
    }
    const QString database = Folder() + QStringLiteral("/CDB.mdb");
    const QDateTime databaseWritten = QFileInfo(database).lastModified();
    const QStringList targetsList = {existing, database,
                                     targets.filePath(QStringLiteral("missing/nightly.bak"))};
    for (const QString& target : targetsList) {
        SCOPED_TRACE(target.toStdString());
        const TCtlRun run = RunHotelCtl({QStringLiteral("backup"), QStringLiteral("--to"), target,
                                         QStringLiteral("--data-folder"), Folder()});
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_FALSE(run.Err.trimmed().isEmpty());
        EXPECT_EQ(run.Err.trimmed().count(QLatin1Char('\n')), 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(target)) << run.Err.toStdString();
    }
    // Afterwards the old backup keeps its bytes, the database has not been written to, and no
    // other file or folder has appeared beside the old backup.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("yesterday's backup"));
    EXPECT_EQ(QFileInfo(database).lastModified(), databaseWritten);
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("yesterday.bak")});
}

TEST(HotelCtl, DemoDataWritesANewFolderOnceAndTheUsualFolderIsFound) {
    // Without --data-folder both commands use the program's usual data folder.
    QTemporaryDir home;
    // Pointing XDG_DATA_HOME at a temporary home moves the usual data folder below it. The
    // expected folder is the program's path inside that home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    const QString folder = home.filePath(QStringLiteral("Corvane/Ostrel"));

    // Four rooms, ten guests and a fixed seed. Success prints nothing on stdout and a single line
    // on stderr that names the room count, and leaves the database and the logo in the folder.
    const TCtlRun created = RunHotelCtl({QStringLiteral("demo-data"), QStringLiteral("--rooms"),
                                         QStringLiteral("4"), QStringLiteral("--guests"),
                                         QStringLiteral("10"), QStringLiteral("--seed"), QStringLiteral("3")},
                                        environment);
    EXPECT_EQ(created.Status, 0) << created.Err.toStdString();
    EXPECT_TRUE(created.Out.isEmpty());
    EXPECT_EQ(created.Err.trimmed().count(QLatin1Char('\n')), 0);
    EXPECT_TRUE(created.Err.contains(QStringLiteral("4 rooms"))) << created.Err.toStdString();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/CDB.mdb")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Logo.jpg")));

    // Without --data-folder, the report finds the folder just created: the occupied and vacant
    // rooms of today add up to the 4 rooms.
    const TCtlRun ratio =
        RunHotelCtl({QStringLiteral("report"), QStringLiteral("occupancy-ratio"), QStringLiteral("--day"),
                     QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
                    environment);
    EXPECT_EQ(ratio.Status, 0) << ratio.Err.toStdString();
    const auto rows = ParseCsv(ratio.Out);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].value(1).toInt() + rows[2].value(1).toInt(), 4);

    const QDateTime written = QFileInfo(folder + QStringLiteral("/CDB.mdb")).lastModified();
    // demo-data into a folder that already holds a hotel fails with status 1 and leaves the
    // database untouched.
    const TCtlRun again =
        RunHotelCtl({QStringLiteral("demo-data"), QStringLiteral("--data-folder"), folder}, environment);
    EXPECT_EQ(again.Status, 1);
    EXPECT_FALSE(again.Err.isEmpty());
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/CDB.mdb")).lastModified(), written);
}

TEST_F(HotelCtlTest, InvoiceAndReceiptOfAReservationAreWrittenAsPdf) {
    // The first live reservation with at least one night and more than one live service line. Its
    // code and one service name must both show up in the printed documents.
    const QString code = One(QStringLiteral(
        "SELECT r.Code FROM Reservation r WHERE r.IsDelete = 0 AND r.CheckOutDate > r.CheckInDate AND "
        "(SELECT count(*) FROM ReservationService s WHERE s.ReservationID = r.ID AND s.IsDelete = 0) > 1 "
        "ORDER BY r.ID LIMIT 1"));
    ASSERT_FALSE(code.isEmpty());
    const QString service =
        One(QStringLiteral("SELECT s.Name FROM ReservationService s JOIN Reservation r ON "
                           "r.ID = s.ReservationID WHERE r.Code = '%1' AND s.IsDelete = 0")
                .arg(code));
    QTemporaryDir targets;
    for (const char* kind : {"invoice", "receipt"}) {
        SCOPED_TRACE(kind);
        const QString target = targets.filePath(QString::fromLatin1(kind) + QStringLiteral(".pdf"));
        const TCtlRun run =
            RunHotelCtl({QString::fromLatin1(kind), QStringLiteral("--code"), code, QStringLiteral("--to"),
                         target, QStringLiteral("--data-folder"), Folder()});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        QProcess text;
        // The PDF is turned back into words by an external PDF-to-text program, which has to be
        // installed; simplified() folds its line breaks and spacing.
        text.start(QStringLiteral("pdftotext"), {target, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        EXPECT_TRUE(words.contains(code)) << words.toStdString();
        EXPECT_TRUE(words.contains(service)) << words.toStdString();
        // The heading is the kind in capitals followed by " NO.", and "Balance Due" must appear on
        // the invoice and nowhere on the receipt.
        EXPECT_TRUE(words.contains(QString::fromLatin1(kind).toUpper() + QStringLiteral(" NO.")));
        EXPECT_EQ(words.contains(QStringLiteral("Balance Due")), QByteArray(kind) == "invoice");
    }

    // An unknown code and a folder that does not exist: status 1, one line, no file.
    const QList<QPair<QString, QString>> failures = {
        {QStringLiteral("NO-SUCH-CODE"), targets.filePath(QStringLiteral("unknown.pdf"))},
        {code, targets.filePath(QStringLiteral("missing/invoice.pdf"))}};
    for (const auto& [failingCode, target] : failures) {
        SCOPED_TRACE(target.toStdString());
        const TCtlRun run =
            RunHotelCtl({QStringLiteral("invoice"), QStringLiteral("--code"), failingCode,
                         QStringLiteral("--to"), target, QStringLiteral("--data-folder"), Folder()});
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_EQ(run.Err.trimmed().count(QLatin1Char('\n')), 0) << run.Err.toStdString();
        // An unknown code must be named in the message, and an unwritable target must be named
        // when the code is valid. In neither case is a file left behind.
        EXPECT_TRUE(run.Err.contains(failingCode == code ? target : failingCode)) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

} // namespace

namespace {

// Output that never reached its reader is a failure: exit 1 and a line on
// standard error, not 0 with the report lost.
TEST_F(HotelCtlTest, LostOutputEndsWithStatusOne) {
    // Every write to /dev/full fails for lack of space, so the report's output is certainly lost.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(HotelCtlExecutable(),
                  {QStringLiteral("report"), QStringLiteral("room"), QStringLiteral("--from"),
                   QStringLiteral("2023-01-01"), QStringLiteral("--to"), QStringLiteral("2024-12-31"),
                   QStringLiteral("--data-folder"), Folder()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Status 1 after a normal exit, with the reason on stderr rather than a silent 0.
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("output could not be written"))) << err.toStdString();
}

// Commands that only read leave the file as it was, even an old one that the
// program would upgrade: same bytes, same schema version, no mark added.
TEST_F(HotelCtlTest, ReadingCommandsNeverChangeTheDatabase) {
    QTemporaryDir copyRoot;
    // A copy of the demo database is made to look old: schema version 1 and application_id 0. The
    // scope closes that connection before the bytes are taken.
    const QString folder = copyRoot.filePath(QStringLiteral("old"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/CDB.mdb");
    ASSERT_TRUE(QFile::copy(Folder() + QStringLiteral("/CDB.mdb"), database));
    {
        TSqlConnection old;
        old.Open(database);
        old.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 1; PRAGMA application_id = 0;"));
    }
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const QList<QStringList> commands = {
        {QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2024-05-15")},
        {QStringLiteral("report"), QStringLiteral("occupancy-ratio"), QStringLiteral("--day"),
         QStringLiteral("2024-05-15")},
        {QStringLiteral("free-rooms"), QStringLiteral("--from"), QStringLiteral("2024-05-15"),
         QStringLiteral("--to"), QStringLiteral("2024-05-16")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run = RunHotelCtl(command + QStringList{QStringLiteral("--data-folder"), folder});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        // Each reading command must succeed and print at least one row besides the header.
        EXPECT_GT(ParseCsv(run.Out).size(), 1);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes must be identical, and the folder must hold no file beside the database, so no
    // journal or other side file is left.
    EXPECT_TRUE(file.readAll() == before) << "the database was changed";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("CDB.mdb")});
}

// A demo hotel killed at any moment leaves no half-built database under the
// name: the folder is either still free for the next attempt or holds a
// complete hotel.
TEST(HotelCtl, DemoDataKilledAtAnyMomentLeavesNoBrokenDatabase) {
    // demo-data is killed after a range of delays so that the kill falls at different stages of
    // building.
    for (const int delayMs : {5, 20, 40, 80, 160}) {
        SCOPED_TRACE(delayMs);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("hotel"));
        QProcess process;
        process.start(HotelCtlExecutable(),
                      {QStringLiteral("demo-data"), QStringLiteral("--data-folder"), folder});
        ASSERT_TRUE(process.waitForStarted(10000));
        QThread::msleep(delayMs);
        process.kill();
        process.waitForFinished(10000);

        const QString database = folder + QStringLiteral("/CDB.mdb");
        // If a database exists under the name, it must be complete; the folder is then not tried
        // again.
        if (QFileInfo::exists(database)) {
            QString reason;
            EXPECT_TRUE(CheckProgramDatabase(database, &reason)) << reason.toStdString();
            continue;
        }
        // Otherwise the folder must still take a fresh demo hotel. Afterwards exactly the database
        // and the logo must be left, with nothing from the killed run.
        const TCtlRun again = RunHotelCtl({QStringLiteral("demo-data"), QStringLiteral("--rooms"),
                                           QStringLiteral("3"), QStringLiteral("--guests"),
                                           QStringLiteral("5"), QStringLiteral("--data-folder"), folder});
        EXPECT_EQ(again.Status, 0) << again.Err.toStdString();
        EXPECT_TRUE(CheckProgramDatabase(database));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{QStringLiteral("CDB.mdb"), QStringLiteral("Logo.jpg")}));
    }
}

} // namespace

namespace {

// The administrator's own checks: the engine's integrity check, and read-only
// statements with the program's collation and functions.
TEST_F(HotelCtlTest, CheckReportsASoundDatabase) {
    // A sound database prints exactly "ok" and a newline, with status 0.
    const TCtlRun run = RunHotelCtl({QStringLiteral("check"), QStringLiteral("--data-folder"), Folder()});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QStringLiteral("ok\n"));
}

TEST(HotelCtl, CheckListsTheProblemsOfADamagedDatabase) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("hotel"));
    TDemoHotelSize size;
    // Its own small hotel of 4 rooms and 400 guests, so that the damage does not touch the suite's
    // shared database.
    size.Rooms = 4;
    size.Guests = 400;
    GenerateDemoHotel(folder, size, Today);
    const QString database = folder + QStringLiteral("/CDB.mdb");
    {
        // An index that no longer matches its table, as a damaged file would have.
        TSqlConnection connection;
        connection.Open(database);
        // With writable_schema on, the stored definition of the GuestLive index is replaced while
        // its entries stay as they were built. The index then no longer agrees with the table.
        connection.ExecuteNative(QStringLiteral(
            "PRAGMA writable_schema = ON; "
            "UPDATE sqlite_master SET sql = 'CREATE INDEX GuestLive ON Guest (Name, ID, IsDelete, "
            "Code, Company)' WHERE type = 'index' AND name = 'GuestLive';"));
    }
    const TCtlRun run = RunHotelCtl({QStringLiteral("check"), QStringLiteral("--data-folder"), folder});
    // The damage must give status 1 and a report other than "ok".
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(run.Out.isEmpty());
    EXPECT_NE(run.Out, QStringLiteral("ok\n"));
}

TEST_F(HotelCtlTest, SqlRunsReadOnlyWithTheProgramsCollation) {
    // A read with LIKE and upper() must run and give a header plus one row whose count matches a
    // direct count.
    const TCtlRun run = RunHotelCtl(
        {QStringLiteral("sql"),
         QStringLiteral("SELECT count(*) AS guests, sum(Name = upper(Name)) >= 0 AS ok FROM Guest "
                        "WHERE Name LIKE '%'"),
         QStringLiteral("--data-folder"), Folder()});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    const auto rows = ParseCsv(run.Out);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("guests"), QStringLiteral("ok")}));
    EXPECT_EQ(rows[1].value(0), One(QStringLiteral("SELECT count(*) FROM Guest")));

    const QString before = One(QStringLiteral("SELECT count(*) FROM Guest"));
    // A write is refused with status 1 and its message, and the guest count is unchanged
    // afterwards.
    const TCtlRun write = RunHotelCtl({QStringLiteral("sql"), QStringLiteral("DELETE FROM Guest"),
                                       QStringLiteral("--data-folder"), Folder()});
    EXPECT_EQ(write.Status, 1);
    EXPECT_TRUE(write.Err.contains(QStringLiteral("Only statements that read"))) << write.Err.toStdString();
    EXPECT_EQ(One(QStringLiteral("SELECT count(*) FROM Guest")), before);

    // sql without a statement is a command-line error, status 2.
    const TCtlRun none = RunHotelCtl({QStringLiteral("sql"), QStringLiteral("--data-folder"), Folder()});
    EXPECT_EQ(none.Status, 2);
}

// Nothing but reading: no copy of the file written elsewhere, no file
// attached, no setting changed, no engine internal handed out; comments
// after the statement and the pragmas that describe tables are fine.
TEST_F(HotelCtlTest, SqlRefusesEverythingThatIsNotReading) {
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copy.db"));
    // Statements that would copy or attach a file, change a setting, reach engine internals, load
    // code, write, create a table, or open a write transaction.
    const QStringList refused = {
        QStringLiteral("VACUUM INTO '%1'").arg(copy),
        QStringLiteral("ATTACH '%1' AS other").arg(copy),
        QStringLiteral("PRAGMA journal_mode = WAL"),
        QStringLiteral("PRAGMA writable_schema = 1"),
        QStringLiteral("SELECT hex(fts3_tokenizer('simple'))"),
        QStringLiteral("SELECT load_extension('libc.so.6')"),
        QStringLiteral("UPDATE Room SET Name = 'x'"),
        QStringLiteral("CREATE TABLE Stolen AS SELECT * FROM SysUser"),
        QStringLiteral("BEGIN IMMEDIATE"),
    };
    for (const QString& statement : refused) {
        SCOPED_TRACE(statement.toStdString());
        const TCtlRun run =
            RunHotelCtl({QStringLiteral("sql"), statement, QStringLiteral("--data-folder"), Folder()});
        EXPECT_EQ(run.Status, 1);
        // Refused when prepared, or a function refused when called.
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Only statements that read")) ||
                    run.Err.contains(QStringLiteral("not authorized to use function")))
            << run.Err.toStdString();
        // No comma on stdout means no row of two or more columns was printed.
        EXPECT_FALSE(run.Out.contains(QLatin1Char(','))) << run.Out.toStdString();
    }
    // VACUUM INTO and ATTACH must not have created the named file.
    EXPECT_FALSE(QFileInfo::exists(copy)) << "no copy of the guests written anywhere";
    for (const char* allowed :
         {"SELECT count(*) AS n FROM Room -- how many rooms", "SELECT count(*) AS n FROM Room; /* done */",
          "WITH r AS (SELECT 1 AS n) SELECT n FROM r", "PRAGMA table_info(Room)"}) {
        const TCtlRun run = RunHotelCtl(
            {QStringLiteral("sql"), QString::fromLatin1(allowed), QStringLiteral("--data-folder"), Folder()});
        EXPECT_EQ(run.Status, 0) << allowed << ": " << run.Err.toStdString();
    }
}

// A pipe (or a folder) under the database's name is answered at once, not
// waited on for ever.
TEST(HotelCtlOddFiles, ADatabaseNameThatIsNoRegularFileIsRefusedAtOnce) {
    QTemporaryDir folder;
    const QByteArray pipe = QDir(folder.path()).filePath(QStringLiteral("CDB.mdb")).toLocal8Bit();
    // A named pipe under the database's name. Opening a FIFO for reading blocks until a writer
    // appears, so a command that simply opened it would hang.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    for (const QStringList& command :
         {QStringList{QStringLiteral("arrivals"), QStringLiteral("--day"), QStringLiteral("2030-01-01")},
          QStringList{QStringLiteral("check")},
          QStringList{QStringLiteral("sql"), QStringLiteral("SELECT 1")},
          QStringList{QStringLiteral("backup"), QStringLiteral("--to"),
                      folder.filePath(QStringLiteral("b.bak"))}}) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run =
            RunHotelCtl(command + QStringList{QStringLiteral("--data-folder"), folder.path()});
        // Each command, including check and backup, must refuse at once with status 1 and name the
        // problem.
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("is not a regular file"))) << run.Err.toStdString();
    }
}

// A crash while the program wrote leaves its change half done with the
// journal beside the file. A reading command cannot undo it: it says that the
// database needs recovery and how, and "check --repair" undoes the change as
// the program's own open would.
TEST(HotelCtlOddFiles, ACutOffChangeIsNamedAndRepairUndoesIt) {
    QTemporaryDir building, crashed;
    // A demo hotel of its own, built with a small size.
    GenerateDemoHotel(building.path(), TDemoHotelSize{5, 1, 40, 1}, Today);
    const QString database = building.filePath(QStringLiteral("CDB.mdb"));
    {
        // The copy of both files taken in the middle of a write is what a
        // crash at that moment leaves behind.
        TSqlConnection writer;
        // ExistingOnly opens the database that was just built, which must already be there.
        writer.Open(database, TSqlConnection::TOpenMode::ExistingOnly);
        // More than the small cache holds: the engine syncs its journal and
        // writes into the file before the end of the transaction.
        writer.ExecuteNative(QStringLiteral(
            "PRAGMA cache_size=1; BEGIN IMMEDIATE; UPDATE Guest SET Name = Name || ' (changed)'; "
            "CREATE TABLE Filler(x); INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < 300) SELECT randomblob(3000) FROM n;"));
        // Both files are copied while the transaction is still open, so the copy holds the changed
        // file and the journal with the original pages. The ROLLBACK afterwards only restores the
        // building folder.
        for (const QString& name : {QStringLiteral("CDB.mdb"), QStringLiteral("CDB.mdb-journal")})
            ASSERT_TRUE(QFile::copy(building.filePath(name), crashed.filePath(name))) << name.toStdString();
        writer.ExecuteNative(QStringLiteral("ROLLBACK;"));
    }
    const QStringList where{QStringLiteral("--data-folder"), crashed.path()};
    // A reading command, check included, must fail with status 1, say that the database needs
    // recovery, and point to check --repair.
    for (const QStringList& command :
         {QStringList{QStringLiteral("check")},
          QStringList{QStringLiteral("sql"), QStringLiteral("SELECT count(*) FROM Guest")},
          QStringList{QStringLiteral("report"), QStringLiteral("occupancy"), QStringLiteral("--from"),
                      QStringLiteral("2024-05-01"), QStringLiteral("--to"), QStringLiteral("2024-05-31")}}) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const TCtlRun run = RunHotelCtl(command + where);
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("needs recovery")) &&
                    run.Err.contains(QStringLiteral("check --repair")))
            << run.Err.toStdString();
    }

    const TCtlRun repaired =
        RunHotelCtl(QStringList{QStringLiteral("check"), QStringLiteral("--repair")} + where);
    // The repair reports the undone change on stderr, then checks the file and prints "ok".
    EXPECT_EQ(repaired.Status, 0) << repaired.Err.toStdString();
    EXPECT_EQ(repaired.Out, QStringLiteral("ok\n"));
    EXPECT_TRUE(repaired.Err.contains(QStringLiteral("undid a change"))) << repaired.Err.toStdString();
    // After the repair the journal is gone.
    EXPECT_FALSE(QFileInfo::exists(crashed.filePath(QStringLiteral("CDB.mdb-journal"))));
    const TCtlRun changed = RunHotelCtl(
        QStringList{QStringLiteral("sql"),
                    QStringLiteral("SELECT count(*) AS n FROM Guest WHERE Name LIKE '%(changed)'")} +
        where);
    EXPECT_EQ(changed.Status, 0) << changed.Err.toStdString();
    // No guest name ends in "(changed)", so the UPDATE was undone from the journal.
    EXPECT_EQ(changed.Out, QStringLiteral("n\n0\n"));
}

// A spreadsheet runs a CSV field that starts with "=": such fields are
// written after an apostrophe, numbers stay numbers, and --raw keeps every
// field as stored, for scripts.
TEST_F(HotelCtlTest, CsvFieldsThatASpreadsheetWouldRunAreWrittenAsText) {
    // Four columns: a formula text, a negative number, a phone number with a leading plus, and a
    // header that starts with @.
    const QStringList statement{QStringLiteral("sql"),
                                QStringLiteral("SELECT '=HYPERLINK(\"http://x.example\")' AS name, -3 AS n, "
                                               "'+1 555 0100' AS phone, '@x' AS \"@h\""),
                                QStringLiteral("--data-folder"), Folder()};
    const TCtlRun safe = RunHotelCtl(statement);
    EXPECT_EQ(safe.Status, 0) << safe.Err.toStdString();
    // A field starting with = or @, header included, gets an apostrophe in front. -3 and +1 555
    // 0100 stay as they are. The formula field is quoted, with its inner quotes doubled.
    EXPECT_EQ(
        safe.Out,
        QStringLiteral("name,n,phone,'@h\n\"'=HYPERLINK(\"\"http://x.example\"\")\",-3,+1 555 0100,'@x\n"));
    const TCtlRun raw = RunHotelCtl(statement + QStringList{QStringLiteral("--raw")});
    EXPECT_EQ(raw.Status, 0) << raw.Err.toStdString();
    // With --raw the same fields come out as stored, without apostrophes; CSV quoting still
    // applies.
    EXPECT_EQ(raw.Out, QStringLiteral(
                           "name,n,phone,@h\n\"=HYPERLINK(\"\"http://x.example\"\")\",-3,+1 555 0100,@x\n"));
}

} // namespace
