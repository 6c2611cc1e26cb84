// The report queries on a small hotel: sums and counts per room, source,
// lead time and guest, the whole-day bounds of the period, the filters,
// occupancy of a day and the service report.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/store/frame_manager.h"
#include "core/store/report_filters.h"
#include "demo/demo_hotel.h"
#include "support/temp_hotel.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture is a temporary hotel with three live rooms, one deleted room, three guests and five
// reservations in and around March 2012. Tests read through Store(), and the calendar fixture
// below derives from it.
class ReportStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Report numbers are compared as texts like "500" and "33.33", so the default locale is
        // fixed first.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Membership differs: Anna's code M1 makes her a member, while Bert's empty code and
        // Cara's NULL code do not. Anna and Cara have gender 2 and Bert 1. Rooms 101 and 201 are
        // non-smoking and 102 is smoking. Room 999 is deleted.
        Hotel.Connection().ExecuteNative(
            QStringLiteral("INSERT INTO Room (ID, Name, Code, RoomType, RoomTypeID, CanSmoking) VALUES"
                           " (1, '101', 'R1', 'Double', 1, 0), (2, '102', 'R2', 'Double', 1, 1), (3, '201', "
                           "'R3', 'Suite', 2, 0),"
                           " (4, '999', 'R9', 'Old', 1, 0);"
                           "UPDATE Room SET IsDelete = 1 WHERE ID = 4;"
                           "INSERT INTO Guest (ID, Name, Code, Company, Country, GenderID) VALUES"
                           " (1, 'Anna', 'M1', 'Acme', 'France', 2), (2, 'Bert', '', 'Beta', 'Spain', 1), "
                           "(3, 'Cara', NULL, '', 'Italy', 2);"));
        // code, guest, room, status, in, out, built, total, source
        Add(1, 1, 1, 1, "2012-03-05", "2012-03-08", "2012-02-24 10:00:00", 300, "Website"); // 3 nights
        // Bert books on his day of arrival, a lead time of 0 days: two nights at 200 in 101.
        Add(2, 2, 1, 3, "2012-03-10", "2012-03-12", "2012-03-10 08:00:00", 200, "Telephone");
        // Cara has four nights at 800 in 201, booked 10 days ahead. She leaves on the 5th, the day
        // Anna arrives in 101.
        Add(3, 3, 3, 4, "2012-03-01", "2012-03-05", "2012-02-20 12:00:00", 800, "Website");
        // Status 5 is the cancelled status that the overlap queries below leave out.
        Add(4, 1, 2, 5, "2012-03-06", "2012-03-07", "2012-03-01 09:00:00", 999, "Website"); // cancelled
        // Bert's second stay, booked 1 day ahead, starts on the 31st and ends in April, so it
        // falls in March by arrival date only.
        Add(5, 2, 2, 1, "2012-03-31", "2012-04-02", "2012-03-30 00:00:00", 150, "Walk-in"); // ends after
    }
    // The total is written to both Total and RoomTotal, with no tax. Guest and room names are
    // copied from their tables into the reservation. Values enter native SQL through arg, so
    // callers pass plain literals.
    void Add(int id, int guest, int room, int status, const char* in, const char* out, const char* built,
             double total, const char* source) {
        Hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO Reservation (ID, GuestID, GuestName, RoomID, Room, Status, CheckInDate, "
                "CheckOutDate, BuildTime, Total, RoomTotal, Tax, Source) VALUES (%1, %2, (SELECT Name "
                "FROM Guest WHERE ID = %2), %3, (SELECT Name FROM Room WHERE ID = %3), %4, '%5 00:00:00', "
                "'%6 00:00:00', '%7', %8, %8, 0, '%9')")
                .arg(id)
                .arg(guest)
                .arg(room)
                .arg(status)
                .arg(QLatin1String(in), QLatin1String(out), QLatin1String(built))
                .arg(total)
                .arg(QLatin1String(source)));
    }
    // This is March 2012 by the chosen date field. Option, membership and condition keep their
    // defaults.
    static TReportFilter March(TReportDateField field = TReportDateField::CheckInDate) {
        TReportFilter f;
        f.DateField = field;
        f.From = QDate(2012, 3, 1);
        f.To = QDate(2012, 3, 31);
        return f;
    }
    // value(index) gives an empty text for a row without that column rather than failing.
    static QStringList Column(const TReportList& list, int index) {
        QStringList out;
        for (const auto& row : list)
            out << row->Values.value(index);
        return out;
    }
    TFrameManager& Store() { return Hotel.Store(); }
    TTempHotel Hotel;
};

// By check-in in March, 101 has Anna's 3 nights at 300 and Bert's 2 at 200, giving 5 nights and
// 500. 201 has Cara's 4 nights at 800. 102 has Bert's 150, and the cancelled 999 is left out.
// Ordered by total this is 201, 101, 102, and No counts rows from 1.
TEST_F(ReportStoreTest, RoomReportSumsNightsAndMoneyLeavingCancelledOut) {
    TReportList list;
    Store().LoadRoomReservationReport(list, March());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Column(list, 0), (QStringList{"201", "101", "102"})); // by total, descending
    EXPECT_EQ(list.Item(1)->Values, (QStringList{"101", "R1", "Double", "5", "500", "0", "500"}));
    EXPECT_EQ(list.Item(0)->No, 1);
    EXPECT_EQ(list.Item(2)->No, 3);
    // The data source's columns sit one past the row's Values index, with nights at 4 and total at
    // 7, read back as numbers.
    TRoomReservationReportDataSource source(list);
    EXPECT_EQ(source.Value(1, 4).toInt(), 5);
    EXPECT_DOUBLE_EQ(source.Value(1, 7).toDouble(), 500);
}

TEST_F(ReportStoreTest, PeriodBoundsTakeWholeDays) {
    TReportList list;
    // By booking date, a From of 24 February takes Anna's booking at 10:00 that day and leaves out
    // Cara's of the 20th.
    TReportFilter f = March(TReportDateField::BookDate);
    f.From = QDate(2012, 2, 24);
    f.To = QDate(2012, 3, 29); // the booking at 00:00 on the 30th is out
    Store().LoadReservationSourceReport(list, f);
    EXPECT_EQ(Column(list, 0), (QStringList{"Website", "Telephone"}));
    // With To on the 30th, the Walk-in booking at midnight that day is inside.
    f.To = QDate(2012, 3, 30);
    Store().LoadReservationSourceReport(list, f);
    EXPECT_EQ(Column(list, 0), (QStringList{"Website", "Telephone", "Walk-in"}));
}

// Guest report by check-in with no filter: Cara 800; Bert 200 + 150 = 350; Anna 300, with her
// cancelled 999 left out. Hence Cara, Bert, Anna. Contains "NN" finds Anna, so the match ignores
// letter case.
TEST_F(ReportStoreTest, FiltersNarrowTheRows) {
    struct TCase {
        const char* Name;
        TReportOption Option;
        int OptionValue;
        TMemberFilter Members;
        TReportFieldCondition Condition;
        QStringList Guests;
    } cases[] = {
        {"no filter", TReportOption::None, 0, TMemberFilter::Any, {}, {"Cara", "Bert", "Anna"}},
        {"lookup value 0 is no filter",
         TReportOption::Gender,
         0,
         TMemberFilter::Any,
         {},
         {"Cara", "Bert", "Anna"}},
        {"women", TReportOption::Gender, 2, TMemberFilter::Any, {}, {"Cara", "Anna"}},
        {"members", TReportOption::None, 0, TMemberFilter::Members, {}, {"Anna"}},
        {"non members", TReportOption::None, 0, TMemberFilter::NonMembers, {}, {"Cara", "Bert"}},
        {"name contains",
         TReportOption::None,
         0,
         TMemberFilter::Any,
         {TReportField::GuestName, TReportOperator::Contains, QStringLiteral("NN")},
         {"Anna"}},
    };
    // Each case starts from March and sets only its option, membership and condition.
    for (const auto& c : cases) {
        TReportFilter f = March();
        f.Option = c.Option;
        f.OptionValue = c.OptionValue;
        f.Members = c.Members;
        f.Condition = c.Condition;
        TReportList list;
        Store().LoadGuestReservationReport(list, f);
        EXPECT_EQ(Column(list, 0), c.Guests) << c.Name;
    }
    // Non-smoking rooms: the yes/no column filters on 0 as well.
    TReportFilter f = March();
    // CanSmoke 0 keeps 101 and 201 and drops the smoking room 102; here 0 is a choice, not "no
    // filter".
    f.Option = TReportOption::CanSmoke;
    f.OptionValue = 0;
    TReportList list;
    Store().LoadRoomReservationReport(list, f);
    EXPECT_EQ(Column(list, 0), (QStringList{"201", "101"}));
}

// Renaming the Guest table makes the report's statement fail. The load throws TSqlError while the
// list keeps the three rows of the earlier load, so rows are replaced only after a statement runs.
TEST_F(ReportStoreTest, ARejectedStatementKeepsThePreviousRows) {
    TReportList list;
    Store().LoadRoomReservationReport(list, March());
    ASSERT_EQ(list.Count(), 3);
    Hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE Guest RENAME TO GuestAway"));
    EXPECT_THROW(Store().LoadRoomReservationReport(list, March()), TSqlError);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ReportStoreTest, NightsOfStaysWithATimeOfDayAreWholeNumbers) {
    // Arrival at two in the afternoon, departure at eleven: 2.875 days apart, three nights.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Reservation SET CheckInDate = '2012-03-05 14:00:00', CheckOutDate = "
                       "'2012-03-08 11:00:00' WHERE ID = 1"));
    TReportList rooms, sources, guests;
    Store().LoadRoomReservationReport(rooms, March());
    Store().LoadReservationSourceReport(sources, March());
    Store().LoadGuestReservationReport(guests, March());
    // For 101, Anna's 2.875 days count as 3 nights, added to Bert's 2.
    EXPECT_EQ(rooms.Item(1)->Values[3], QStringLiteral("5"));   // 101: three nights and two
    EXPECT_EQ(sources.Item(0)->Values[2], QStringLiteral("7")); // Website: three and four
    TRoomReservationReportDataSource roomSource(rooms);
    TGuestReservationReportDataSource guestSource(guests);
    // The grid's numbers agree with the texts: 5 nights for 101 and 3 for Anna.
    EXPECT_EQ(roomSource.Value(1, TRoomReservationReportDataSource::Nights).toInt(), 5);
    // Anna is found by name, since the guest rows are ordered by totals.
    for (int row = 0; row < guests.Count(); ++row) {
        if (guests.Item(row)->Values[0] == QLatin1String("Anna")) {
            EXPECT_EQ(guestSource.Value(row, TGuestReservationReportDataSource::Nights).toInt(), 3);
        }
    }
}

// The Walk-in booking moves to the last second of the 29th. A one-day period on the 29th takes it
// and one on the 30th finds nothing, so To covers its whole day and no more.
TEST_F(ReportStoreTest, TheLastDayCountsToItsLastSecond) {
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Reservation SET BuildTime = '2012-03-29 23:59:59' WHERE ID = 5"));
    TReportList list;
    TReportFilter f = March(TReportDateField::BookDate);
    f.From = QDate(2012, 3, 29);
    f.To = QDate(2012, 3, 29);
    Store().LoadReservationSourceReport(list, f);
    EXPECT_EQ(Column(list, 0), QStringList{"Walk-in"});
    f.From = f.To = QDate(2012, 3, 30);
    Store().LoadReservationSourceReport(list, f);
    EXPECT_TRUE(list.IsEmpty());
}

// Room 201 gets 2 rollaways, Bert's 101 stay a room total of 199.999 and a total of 230, and Cara
// a second phone. Each case then filters one report by a field the screens offer.
TEST_F(ReportStoreTest, FieldConditionsOfTheScreensRunOnEveryReport) {
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Room SET MaxRollaways = 2 WHERE ID = 3;"
                       "UPDATE Reservation SET RoomTotal = 199.999, Total = 230 WHERE ID = 2;"
                       "UPDATE Guest SET Phone2 = '555-0101' WHERE ID = 3;"));
    // This finds a field by its screen key. A missing key fails the test and yields None, which
    // adds no condition.
    auto field = [](TAnalysisReport report, const char* key) {
        for (const TReportFieldChoice& f : ReportFields(report))
            if (qstrcmp(f.Key, key) == 0)
                return f.Field;
        ADD_FAILURE() << key;
        return TReportField::None;
    };
    struct TCase {
        TAnalysisReport Report;
        const char* Field;
        // The operator is an index into ReportOperators of the field's kind. For texts: 0 equals,
        // 1 not equal, 2 contains, 3 not contain. For numbers: 3 more or equal, 4 more than, 5 not
        // equal.
        int Operator;
        const char* Value;
        QStringList Rows; // first column
    } cases[] = {
        // "Amount" is the room total: 199.999 is 200.00 to the cent.
        {TAnalysisReport::ReservationSource, "ReservationAmount", 0, "200", {"Telephone"}},
        {TAnalysisReport::ReservationSource, "ReservationAmount", 0, "199,999", {"Telephone"}},
        {TAnalysisReport::ReservationSource, "ReservationAmount", 5, "200.00", {"Website", "Walk-in"}},
        {TAnalysisReport::ReservationSource, "ReservationTotal", 4, "299.5", {"Website"}},
        {TAnalysisReport::ReservationSource, "ReservationGuestName", 2, "ert", {"Telephone", "Walk-in"}},
        {TAnalysisReport::LeadTime, "ReservationRoomName", 3, "10", {"10"}},
        {TAnalysisReport::RoomReservation, "RoomMaxRollaways", 3, "1", {"201"}},
        {TAnalysisReport::RoomReservation, "RoomName", 1, "101", {"201", "102"}},
        {TAnalysisReport::GuestReservation, "GuestPhone", 2, "0101", {"Cara"}},
        {TAnalysisReport::GuestReservation, "GuestName", 0, "O'Brien", {}},
    };
    // Traced: not equal to 200.00 keeps Website (300, 800) and Walk-in (150). Total more than
    // 299.5 keeps 300 and 800. A room name not containing "10" leaves only Cara's 201 stay, booked
    // 10 days ahead. At least 1 rollaway keeps 201. The quote in O'Brien is bound as a value and
    // matches nobody.
    for (const TCase& c : cases) {
        TReportFilter f = March();
        const TReportField chosen = field(c.Report, c.Field);
        // value(c.Operator) turns the index into the operator shown at that position for the
        // field's kind.
        f.Condition = {chosen, ReportOperators(ReportFieldKind(chosen)).value(c.Operator),
                       QString::fromLatin1(c.Value)};
        TReportList list;
        // Each report kind goes to its own loader.
        switch (c.Report) {
        case TAnalysisReport::RoomReservation: Store().LoadRoomReservationReport(list, f); break;
        case TAnalysisReport::ReservationSource: Store().LoadReservationSourceReport(list, f); break;
        case TAnalysisReport::LeadTime: Store().LoadLeadTimeReport(list, f); break;
        case TAnalysisReport::GuestReservation: Store().LoadGuestReservationReport(list, f); break;
        }
        EXPECT_EQ(Column(list, 0), c.Rows) << c.Field << " " << c.Value;
    }
}

// The room and guest reports are summed per room and per guest (by the
// engine, or as the rows stream in) and merged by name in the store; they must give the rows of
// grouping by the names as the reports were first written, also for guests
// whose names differ only in letter case and codes that are missing or empty.
TEST_F(ReportStoreTest, RoomAndGuestReportsGiveTheRowsOfGroupingByName) {
    // This adds near-duplicates: ANNA with code m1 at ACME (Anna's name, code and company in other
    // letter case), a second Cara with an empty code, Dora with no company, and a deleted guest.
    // It also adds a second room named 101, with code r1 and type DOUBLE.
    Hotel.Connection().ExecuteNative(QStringLiteral(
        "INSERT INTO Guest (ID, Name, Code, Company) VALUES (4, 'ANNA', 'm1', 'ACME'), (5, 'Cara', '', ''),"
        " (6, 'Dora', 'D1', NULL), (7, 'Gone', 'G1', 'Gone Ltd');"
        "UPDATE Guest SET IsDelete = 1 WHERE ID = 7;"
        "INSERT INTO Room (ID, Name, Code, RoomType, RoomTypeID) VALUES (5, '101', 'r1', 'DOUBLE', 1);"));
    // ANNA stays four nights at 412.25 in the second 101. Dora's 412.25 in 201 ties with it, so
    // rows with equal totals occur.
    Add(6, 4, 5, 1, "2012-03-15", "2012-03-19", "2012-03-01 09:00:00", 412.25, "Website");
    Add(7, 5, 2, 2, "2012-03-20", "2012-03-21", "2012-03-01 09:00:00", 99.5, "Website");
    Add(8, 6, 3, 3, "2012-03-22", "2012-03-23", "2012-03-01 09:00:00", 412.25, "Website");
    Add(9, 4, 1, 1, "2012-03-25", "2012-03-26", "2012-03-01 09:00:00", 80, "Website");
    Add(10, 7, 1, 1, "2012-03-27", "2012-03-28", "2012-03-01 09:00:00", 5000, "Website"); // a deleted guest
    // Head and Tail are the statement as first written, grouping by names, and AnalysisStatement
    // puts the filter's conditions between them. TotalIndex is the total's position in a row, used
    // for the order check.
    struct TCase {
        const char* Name;
        void (TReportStore::*Load)(TReportList&, const TReportFilter&);
        const char* Head;
        const char* Tail;
        QStringList Fields;
        int TotalIndex;
    } cases[] = {
        {"rooms",
         &TReportStore::LoadRoomReservationReport,
         "Select Room.Name, Room.Code, Room.RoomType, Sum(Reservation.CheckOutDate - "
         "Reservation.CheckInDate) As "
         "Nights, Sum(Reservation.RoomTotal) As RoomTotal, Sum(Reservation.Tax) As Tax, "
         "Sum(Reservation.Total) "
         "As Total From Room, Reservation, Guest Where Room.ID = Reservation.RoomID And Guest.ID = "
         "Reservation.GuestID And ",
         "And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 Group By Room.Name, "
         "Room.Code, Room.RoomType Order By Sum(Reservation.Total) Desc ",
         {"Name", "Code", "RoomType", "Nights", "RoomTotal", "Tax", "Total"},
         6},
        {"guests",
         &TReportStore::LoadGuestReservationReport,
         "Select Guest.Name, Guest.Code, Guest.Company, Count(Reservation.ID) As CountID, "
         "Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As Nights, Sum(Reservation.Total) As Total "
         "From Reservation, Guest Where Guest.ID = Reservation.GuestID And ",
         "And Reservation.IsDelete = 0 And Guest.IsDelete = 0 Group By Guest.Name, Guest.Code, Guest.Company "
         "Order By Sum(Reservation.Total) Desc, Count(Reservation.ID) Desc ",
         {"Name", "Code", "Company", "CountID", "Nights", "Total"},
         5},
    };
    for (const TCase& c : cases) {
        const TReportFieldCondition anyA{TReportField::GuestName, TReportOperator::Contains,
                                         QStringLiteral("a")};
        const TReportFieldCondition none;
        // There are four filters: arrival date, booking date, non-members by arrival, and
        // departure date with a name containing "a" (which drops Bert). Each runs with From moved
        // back to 1 February.
        for (const auto& [date, members, condition] :
             {std::tuple{TReportDateField::CheckInDate, TMemberFilter::Any, none},
              std::tuple{TReportDateField::BookDate, TMemberFilter::Any, none},
              std::tuple{TReportDateField::CheckInDate, TMemberFilter::NonMembers, none},
              std::tuple{TReportDateField::CheckOutDate, TMemberFilter::Any, anyA}}) {
            TReportFilter f = March(date);
            f.From = QDate(2012, 2, 1);
            f.Members = members;
            f.Condition = condition;
            TReportList list;
            (Store().*c.Load)(list, f);
            // The reference rows come from the as-written statement run with the same filter.
            const TBoundSql asWritten = TReportStore::AnalysisStatement(QString::fromLatin1(c.Head), f,
                                                                        {QString::fromLatin1(c.Tail)});
            Store().OpenQuery(asWritten.Text, asWritten.Params);
            QList<QStringList> written;
            // MainQuery is reused here, but the report rows were already copied into list, which
            // is read only afterwards.
            TSqlDataset& q = Store().MainQuery();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList row;
                for (const QString& field : c.Fields)
                    row << q.FieldByName(field).AsString();
                written << row;
            }
            QList<QStringList> merged;
            for (const auto& row : list)
                merged << row->Values;
            // Equal counts, then every reference row found in the merged rows, give the same rows.
            ASSERT_EQ(merged.size(), written.size()) << c.Name << " " << int(date) << " " << int(members);
            // The same rows; those with equal totals may come in another order.
            for (const QStringList& row : written)
                EXPECT_TRUE(merged.contains(row))
                    << c.Name << ": " << row.join(QLatin1Char('|')).toStdString();
            // Totals must not rise down the list; equal totals, such as the two 412.25 rows, may
            // swap.
            for (qsizetype i = 1; i < merged.size(); ++i)
                EXPECT_GE(merged[i - 1][c.TotalIndex].toDouble(), merged[i][c.TotalIndex].toDouble())
                    << c.Name;
        }
    }
    // ANNA with code m1 at ACME is Anna's row; Cara's empty code is not her missing one.
    TReportList guests;
    TReportFilter f = March();
    Store().LoadGuestReservationReport(guests, f);
    QStringList names;
    for (const auto& row : guests)
        names << row->Values[0] + QLatin1Char('/') + row->Values[3];
    // By check-in in March: Cara (NULL code) 800. Anna's row takes reservation 1 plus ANNA's
    // 412.25 and 80, which is 3 stays and 792.25. Then Dora 412.25 and Bert 350. The second Cara,
    // with an empty code, has 99.5 in a row of her own.
    EXPECT_EQ(names, (QStringList{"Cara/1", "Anna/3", "Dora/1", "Bert/2", "Cara/1"}));
    // The grid reads the numbers the rows keep beside their texts: the same values.
    TGuestReservationReportDataSource source(guests);
    using G = TGuestReservationReportDataSource;
    // For every row, the data source's values equal the row's texts read as numbers.
    for (int row = 0; row < guests.Count(); ++row) {
        const QStringList& texts = guests.Item(row)->Values;
        EXPECT_EQ(source.Value(row, G::CountID), QVariant(texts[3].toInt())) << row;
        EXPECT_EQ(source.Value(row, G::Nights), QVariant(texts[4].toInt())) << row;
        EXPECT_DOUBLE_EQ(source.Value(row, G::Total).toDouble(), texts[5].toDouble()) << row;
        EXPECT_EQ(source.Value(row, G::Name).toString(), texts[0]) << row;
    }
}

// Every option and every field the screens offer, with each of its
// operators, makes a statement the engine takes on the report it belongs to.
TEST_F(ReportStoreTest, EveryOptionAndFieldOfTheScreensRuns) {
    using TLoad = void (TReportStore::*)(TReportList&, const TReportFilter&);
    // The source report's options and fields also serve revenue by pay type, so both loaders run
    // with them.
    const std::pair<TAnalysisReport, TLoad> reports[] = {
        {TAnalysisReport::RoomReservation, &TReportStore::LoadRoomReservationReport},
        {TAnalysisReport::ReservationSource, &TReportStore::LoadReservationSourceReport},
        {TAnalysisReport::ReservationSource, &TReportStore::LoadRevenueByPayType},
        {TAnalysisReport::LeadTime, &TReportStore::LoadLeadTimeReport},
        {TAnalysisReport::GuestReservation, &TReportStore::LoadGuestReservationReport},
    };
    for (const auto& [report, load] : reports) {
        for (const TReportDateChoice& date : ReportDateFields()) {
            // Every date field with every option set to 1 must give a statement the engine
            // accepts; the rows may be empty.
            for (const TReportOptionChoice& option : ReportOptions(report)) {
                TReportFilter f = March(date.Field);
                f.Option = option.Option;
                f.OptionValue = 1;
                TReportList list;
                EXPECT_NO_THROW((Store().*load)(list, f)) << option.Key << " " << date.Key;
            }
        }
        for (const TReportFieldChoice& field : ReportFields(report)) {
            for (TReportOperator op : ReportOperators(ReportFieldKind(field.Field))) {
                TReportFilter f = March();
                f.Condition = {field.Field, op, QStringLiteral("1")};
                // NonMembers adds the guest code test, so each field condition also runs alongside
                // a guest condition.
                f.Members = TMemberFilter::NonMembers;
                TReportList list;
                EXPECT_NO_THROW((Store().*load)(list, f)) << field.Key << " " << int(op);
            }
        }
    }
}

TEST_F(ReportStoreTest, RevenueByPayTypeFollowsTheFilter) {
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE Reservation SET PayType = 'Card' WHERE ID IN (1, 3, 4);"
                       "UPDATE Reservation SET PayType = 'Cash' WHERE ID IN (2, 5);"));
    // Card counts 300 and 800, giving 2 and 1100; Cash counts 200 and 150. Rows are ordered by
    // revenue.
    TReportList list;
    Store().LoadRevenueByPayType(list, March());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"Card", "2", "1100"})); // the cancelled 999 left out
    EXPECT_EQ(list.Item(1)->Values, (QStringList{"Cash", "2", "350"}));
    TReportFilter f = March();
    // Members keeps only Anna's stays: her live Card 300.
    f.Members = TMemberFilter::Members;
    Store().LoadRevenueByPayType(list, f);
    EXPECT_EQ(Column(list, 0), QStringList{"Card"});
    EXPECT_EQ(list.Item(0)->Values[2], QStringLiteral("300"));
    // A deleted guest's reservations are left out, with or without a guest condition.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Guest SET IsDelete = 1 WHERE ID = 3;"));
    Store().LoadRevenueByPayType(list, March());
    ASSERT_EQ(list.Count(), 2);
    // With Cara deleted, Card falls to 300 and Cash's 350 comes first.
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"Cash", "2", "350"}));
    EXPECT_EQ(list.Item(1)->Values, (QStringList{"Card", "1", "300"}));
    // The only non-member left is Bert, who paid cash.
    f.Members = TMemberFilter::NonMembers;
    Store().LoadRevenueByPayType(list, f);
    EXPECT_EQ(Column(list, 0), QStringList{"Cash"});
}

// Lead time is days from booking to arrival. Anna (24 February to 5 March) and Cara (20 February
// to 1 March) give 10 each, and Bert gives 0 and 1. The cancelled booking would give 5 and is left
// out.
TEST_F(ReportStoreTest, LeadTimeCountsDaysFromBookingToArrival) {
    TReportList list;
    Store().LoadLeadTimeReport(list, March());
    // A map is used, since the rows' order is not checked.
    QMap<QString, QString> counts;
    for (const auto& row : list)
        counts[row->Values[0]] = row->Values[1];
    EXPECT_EQ(counts, (QMap<QString, QString>{{"10", "2"}, {"0", "1"}, {"1", "1"}}));
}

// Ratios are percentages of the three live rooms to two decimals: one room taken reads 33.33 with
// 66.67 vacant, none reads 0.00 and 100.00.
TEST_F(ReportStoreTest, OccupancyRatioOfADay) {
    struct TCase {
        QDate Day;
        QStringList Occupied, Vacant;
    } cases[] = {
        {QDate(2012, 3, 6), {"Occupancy", "1", "33.33"}, {"Vacancy", "2", "66.67"}}, // 101; 102 cancelled
        {QDate(2012, 3, 5),
         {"Occupancy", "1", "33.33"},
         {"Vacancy", "2", "66.67"}}, // 201 leaves, 101 arrives
        {QDate(2012, 3, 31), {"Occupancy", "1", "33.33"}, {"Vacancy", "2", "66.67"}},
        {QDate(2012, 6, 1), {"Occupancy", "0", "0.00"}, {"Vacancy", "3", "100.00"}},
    };
    for (const auto& c : cases) {
        TReportList list;
        Store().LoadOccupancyRatio(list, c.Day);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Item(0)->Values, c.Occupied) << c.Day.toString().toStdString();
        EXPECT_EQ(list.Item(1)->Values, c.Vacant);
    }
}

// For each day from 28 February to 3 April, a live room counts once if a live, non-cancelled stay
// covers the day's midnight or arrives during the day. The ratio's occupied count must match.
TEST_F(ReportStoreTest, OccupancyRatioMatchesTheTestOfEachRoom) {
    // The room-by-room form: one overlap query per live room.
    for (QDate day(2012, 2, 28); day <= QDate(2012, 4, 3); day = day.addDays(1)) {
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        const TSqlParam midnight = TSqlParam::Date(day);
        int occupied = 0;
        for (int room : {1, 2, 3}) {
            Store().OpenControlQuery(
                QStringLiteral(
                    "Select ID From Reservation Where IsDelete = 0 And RoomID = ? And ((CheckInDate <= ? "
                    "And CheckOutDate > ?) Or (CheckInDate >= ? And CheckInDate < ?)) And Status <> ? "),
                {room, midnight, midnight, midnight, TSqlParam::Date(day.addDays(1)), 5});
            // Several matching stays still count the room once.
            occupied += Store().ControlQuery().RecordCount() > 0 ? 1 : 0;
        }
        TReportList list;
        Store().LoadOccupancyRatio(list, day);
        EXPECT_EQ(list.Item(0)->Values[1], QString::number(occupied)) << d.toStdString();
    }
}

// With every room deleted, both rows read plain "0" for count and percentage.
TEST_F(ReportStoreTest, NoRoomsGivesZeroRatios) {
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET IsDelete = 1"));
    TReportList list;
    Store().LoadOccupancyRatio(list, QDate(2012, 3, 6));
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"Occupancy", "0", "0"}));
    EXPECT_EQ(list.Item(1)->Values, (QStringList{"Vacancy", "0", "0"}));
}

TEST_F(ReportStoreTest, DailyOccupancyMarksArrivalsAndDepartures) {
    TReportList list;
    // On the 5th, Cara leaves 201 and Anna arrives in 101; the sixth column marks each.
    Store().LoadDailyOccupancy(list, QDate(2012, 3, 5));
    ASSERT_EQ(list.Count(), 2);
    QMap<QString, QString> status;
    for (const auto& row : list)
        status[row->Values[2]] = row->Values[5];
    EXPECT_EQ(status.value(QStringLiteral("Anna")), QStringLiteral("Check In"));
    EXPECT_EQ(status.value(QStringLiteral("Cara")), QStringLiteral("Check Out"));
    // On the 6th only Anna is in, and an in-house stay has an empty status. The columns are room,
    // type, guest, country, company and status.
    Store().LoadDailyOccupancy(list, QDate(2012, 3, 6));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"101", "Double", "Anna", "France", "Acme", ""}));
    // An unset day leaves the rows alone.
    Store().LoadDailyOccupancy(list, QDate(1900, 1, 1));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ReportStoreTest, ServiceReportCountsOnlyWhatLiveBookingsSold) {
    // Reservation 6 is added and then deleted, so its service row is one of those left out.
    Add(6, 1, 1, 1, "2012-03-20", "2012-03-21", "2012-03-01 09:00:00", 50, "Website");
    Hotel.Connection().ExecuteNative(QStringLiteral(
        "UPDATE Reservation SET IsDelete = 1 WHERE ID = 6;"
        "INSERT INTO Service (ID, Name, ServiceType, Rate) VALUES (1, 'Breakfast', 'Food', 10);"
        "INSERT INTO ReservationService (ReservationID, ServiceID, Quantity, Amount, CreateTime) "
        "VALUES"
        " (1, 1, 1, 10, '2012-03-06 08:00:00'),"       // live, counted
        " (4, 1, 2, 20, '2012-03-06 08:00:00'),"       // cancelled reservation
        " (6, 1, 4, 40, '2012-03-06 08:00:00'),"       // deleted reservation
        " (0, 1, 8, 80, '2012-03-06 08:00:00'),"       // a reservation not saved yet
        " (99, 1, 16, 160, '2012-03-06 08:00:00');")); // no reservation at all
    TReportList list;
    Store().LoadServiceReport(list, QDate(2012, 3, 1), QDate(2012, 3, 31));
    // Of the five service rows, only the one of live reservation 1 counts: quantity 1 and amount
    // 10.00.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"Breakfast", "Food", "1", "10.00"}));
    // Moving reservation 4 from the cancelled status 5 to status 2 brings in its 2: 1 + 2 = 3.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Reservation SET Status = 2 WHERE ID = 4"));
    Store().LoadServiceReport(list, QDate(2012, 3, 1), QDate(2012, 3, 31));
    EXPECT_EQ(list.Item(0)->Values[2], QStringLiteral("3")); // changed, no longer cancelled
}

TEST_F(ReportStoreTest, ServiceReportSortsByQuantity) {
    Hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO Service (ID, Name, ServiceType, Rate) VALUES (1, 'Breakfast', 'Food', "
                       "12.5), (2, 'Parking', 'Car', 8);"
                       "INSERT INTO ReservationService (ReservationID, ServiceID, Quantity, Amount, "
                       "CreateTime, IsDelete) VALUES"
                       " (1, 1, 4, 50, '2012-03-06 08:00:00', 0), (1, 1, 2, 25, '2012-03-07 23:59:59', 0),"
                       " (2, 2, 1, 8, '2012-03-10 09:00:00', 0), (2, 2, 5, 40, '2012-03-08 00:00:00', 0),"
                       " (2, 1, 9, 99, '2012-03-06 08:00:00', 1);"));
    TReportList list;
    // The 6th to the 7th takes both breakfasts, including the one at 23:59:59: 4 + 2 = 6 for 50 +
    // 25 = 75.00. Parking falls outside the period, and the deleted row is left out.
    Store().LoadServiceReport(list, QDate(2012, 3, 6), QDate(2012, 3, 7));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Values, (QStringList{"Breakfast", "Food", "6", "75.00"}));
    Store().LoadServiceReport(list, QDate(2012, 3, 1), QDate(2012, 3, 31));
    // Over March, Parking also reaches 1 + 5 = 6.
    EXPECT_EQ(Column(list, 0), (QStringList{"Breakfast", "Parking"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"6", "6"}));
    // The total reads back with a point whatever the regional settings.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TServiceReportDataSource source(list);
    EXPECT_DOUBLE_EQ(source.Value(0, 3).toDouble(), 75.0);
    // The default locale is put back for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Room-nights sold, occupancy, average daily rate and revenue per available
// room of each day of early March, worked out by hand: three live rooms; a
// stay in the deleted room 999 and the cancelled one in 102 left out; a
// no-show counts (its room was held and is paid for).
TEST_F(ReportStoreTest, PeriodOccupancyFiguresOfEachDayAndThePeriod) {
    // This adds a stay in the deleted room 999 and a one-night no-show (status 6) in 102 at 90.
    Add(6, 2, 4, 1, "2012-03-05", "2012-03-07", "2012-03-01 09:00:00", 500, "Website");
    Add(7, 3, 2, 6, "2012-03-05", "2012-03-06", "2012-03-01 09:00:00", 90, "Website");
    TPeriodOccupancyList list;
    Store().LoadPeriodOccupancy(list, QDate(2012, 3, 4), QDate(2012, 3, 11));
    // A stay's room revenue is spread evenly over its nights: 800 over 4 is 200, 300 over 3 is 100
    // and 200 over 2 is 100.
    struct TDay {
        int Sold;
        double Revenue;
    } days[] = {
        {1, 200}, // Cara's last night of four at 800
        {2, 190}, // Anna's first of three at 300, the no-show's one at 90
        {1, 100}, {1, 100}, {0, 0}, {0, 0}, {1, 100}, {1, 100}, // Bert's two nights at 200
    };
    ASSERT_EQ(list.Count(), 8);
    for (int k = 0; k < 8; ++k) {
        const TOccupancyFigures& day = *list.Item(k);
        EXPECT_EQ(day.Day, QDate(2012, 3, 4 + k));
        EXPECT_EQ(day.RoomNightsAvailable, 3);
        EXPECT_EQ(day.RoomNightsSold, days[k].Sold) << k;
        EXPECT_DOUBLE_EQ(day.RoomRevenue, days[k].Revenue) << k;
    }
    // On the 5th, 2 of 3 rooms sold is 66.67 %, the rate is 190 / 2 = 95, and revenue per
    // available room is 190 / 3.
    EXPECT_DOUBLE_EQ(list.Item(1)->Occupancy(), 200.0 / 3);
    EXPECT_DOUBLE_EQ(list.Item(1)->AverageDailyRate(), 95);
    EXPECT_DOUBLE_EQ(list.Item(1)->RevenuePerAvailableRoom(), 190.0 / 3);
    // On the 8th nothing is sold, so the rate is 0.
    EXPECT_DOUBLE_EQ(list.Item(4)->AverageDailyRate(), 0); // nothing sold: no rate, no division by 0

    // Over the eight days: 24 rooms available, 1+2+1+1+0+0+1+1 = 7 sold, and 200 + 190 + four
    // nights at 100 = 790 revenue.
    const TOccupancyFigures period = list.PeriodTotals();
    EXPECT_EQ(period.RoomNightsAvailable, 24);
    EXPECT_EQ(period.RoomNightsSold, 7);
    EXPECT_DOUBLE_EQ(period.RoomRevenue, 790);
    EXPECT_DOUBLE_EQ(period.Occupancy(), 700.0 / 24);
    EXPECT_DOUBLE_EQ(period.AverageDailyRate(), 790.0 / 7);
    EXPECT_DOUBLE_EQ(period.RevenuePerAvailableRoom(), 790.0 / 24);

    TPeriodOccupancyDataSource source(list);
    // The Day column reads as a yyyy-MM-dd text.
    EXPECT_EQ(source.Value(1, TPeriodOccupancyDataSource::Day).toString(), QStringLiteral("2012-03-05"));
    EXPECT_DOUBLE_EQ(source.Value(1, TPeriodOccupancyDataSource::AverageDailyRate).toDouble(), 95);
}

TEST_F(ReportStoreTest, PeriodOccupancyOfOddPeriods) {
    TPeriodOccupancyList list;
    Store().LoadPeriodOccupancy(list, QDate(2012, 3, 31), QDate(2012, 3, 31));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->RoomNightsSold, 1); // Bert arrives for two nights
    // Bert's 150 over two nights gives 75 on the 31st; the April night is outside the period.
    EXPECT_DOUBLE_EQ(list.Item(0)->RoomRevenue, 75);
    Store().LoadPeriodOccupancy(list, QDate(2012, 3, 5), QDate(2012, 3, 4));
    EXPECT_TRUE(list.IsEmpty()); // To before From
    // With no live rooms each day still has a row, with 0 available and ratios of 0.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET IsDelete = 1"));
    Store().LoadPeriodOccupancy(list, QDate(2012, 3, 5), QDate(2012, 3, 6));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.PeriodTotals().RoomNightsAvailable, 0);
    EXPECT_DOUBLE_EQ(list.PeriodTotals().Occupancy(), 0);
    EXPECT_DOUBLE_EQ(list.PeriodTotals().RevenuePerAvailableRoom(), 0);
}

// Only the stays of live rooms count, however the live rooms are numbered:
// without gaps, with a few deleted between them, with many (every other
// room deleted), or none live; a stay without a room or on a room that is
// not in the file never counts. Checked against the nights counted here.
TEST(PeriodOccupancyRooms, OnlyLiveRoomsStaysCountWhateverTheirNumbers) {
    struct TLayout {
        const char* Label;
        int Rooms;
        // For a room ID, Deleted says whether that room is inserted as deleted.
        std::function<bool(int id)> Deleted;
    };
    const TLayout layouts[] = {
        {"no gaps", 12, [](int) { return false; }},
        {"a few deleted", 12, [](int id) { return id == 4 || id == 9 || id == 10; }},
        {"every other deleted", 40, [](int id) { return id % 2 == 0; }},
        {"none live", 5, [](int) { return true; }},
    };
    for (const TLayout& layout : layouts) {
        // A fresh hotel per layout means room IDs start from 1 each time.
        TTempHotel hotel;
        TSqlConnection& connection = hotel.Connection();
        // The rooms and the 200 stays are written in one transaction, committed before the store
        // reads them.
        TTransaction transaction(connection);
        TSqlDataset sql(connection);
        int live = 0;
        for (int id = 1; id <= layout.Rooms; ++id) {
            sql.ExecSql(QStringLiteral("Insert Into Room (ID, Name, IsDelete) Values (?, ?, ?)"),
                        {id, QString::number(100 + id), layout.Deleted(id) ? 1 : 0});
            live += layout.Deleted(id) ? 0 : 1;
        }
        const QDate from(2024, 3, 1);
        std::vector<int> sold(10, 0);
        for (int i = 0; i < 200; ++i) {
            // With 12 rooms this is i*7 mod 15: i = 2 gives 14 and i = 15 gives 0, neither of them
            // a room in the file.
            const int room = (i * 7) % (layout.Rooms + 3); // 0 and numbers past the last room too
            // Arrivals range from 2 days before the first day to the day after the last, with 1 to
            // 4 nights, so stays straddle both ends.
            const QDate in = from.addDays((i * 5) % 13 - 2);
            const QDate out = in.addDays(1 + i % 4);
            sql.ExecSql(QStringLiteral("Insert Into Reservation (RoomID, Status, CheckInDate, CheckOutDate, "
                                       "RoomTotal, IsDelete) Values (?, 1, ?, ?, 10, 0)"),
                        {room, TSqlParam::Date(in), TSqlParam::Date(out)});
            // The expected count takes each night of a stay on a live room that falls within the
            // ten days.
            if (room >= 1 && room <= layout.Rooms && !layout.Deleted(room))
                for (QDate night = in; night < out; night = night.addDays(1))
                    if (night >= from && from.daysTo(night) < 10)
                        ++sold[size_t(from.daysTo(night))];
        }
        transaction.Commit();

        TPeriodOccupancyList list;
        hotel.Store().LoadPeriodOccupancy(list, from, from.addDays(9));
        ASSERT_EQ(list.Count(), 10) << layout.Label;
        for (int k = 0; k < 10; ++k) {
            // The rooms available each day are the live rooms, and 0 when none are live.
            EXPECT_EQ(list.Item(k)->RoomNightsAvailable, live) << layout.Label;
            EXPECT_EQ(list.Item(k)->RoomNightsSold, sold[size_t(k)]) << layout.Label << " day " << k;
        }
    }
}

} // namespace

namespace {

// The calendar fixture reuses ReportStoreTest's hotel. It adds a reference calendar built with one
// query per night and a printer of a row's night states.
class RoomSearchGridTest : public ReportStoreTest {
protected:
    // The calendar night by night: one query per day over a chain of room
    // IDs, cancelled stays left out, the names of one night in booking order.
    QList<QStringList> DayByDay(const QDate& from, const QDate& to, const QString& roomText) {
        QList<int> ids;
        QList<QStringList> cells;
        // This reads the live rooms by name, optionally only those whose name starts with the
        // typed text.
        if (roomText.isEmpty())
            Store().OpenQuery(QStringLiteral("Select ID, Name From Room Where IsDelete = 0 Order By Name "));
        else
            Store().OpenQuery(
                QStringLiteral("Select ID, Name From Room Where IsDelete = 0 And Name Like ? Order By Name "),
                {TSqlParam::StartsWith(roomText)});
        TBoundSql condition;
        for (Store().MainQuery().First(); !Store().MainQuery().Eof(); Store().MainQuery().Next()) {
            const int id = Store().MainQuery().FieldByName(QStringLiteral("ID")).AsInteger();
            ids << id;
            // The chain reads "And (RoomID = ? Or RoomID = ? ... ) ", with one term and one bound
            // ID per room.
            condition.Add(condition.Text.isEmpty() ? QStringLiteral("And (RoomID = ? ")
                                                   : QStringLiteral("Or RoomID = ? "),
                          {id});
            cells << QStringList();
        }
        // With no room the condition stays empty, and no closing parenthesis is added.
        if (!condition.Text.isEmpty())
            condition.Add(QStringLiteral(") "));
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            TBoundSql night;
            // A night holds a stay that arrives on or before the day and leaves after it, so the
            // departure day stays free.
            night.Add(QStringLiteral(
                          "Select GuestName, RoomID From Reservation Where IsDelete = 0 And Status <> 5 And "
                          "CheckInDate <= ? And CheckOutDate > ? "),
                      {TSqlParam::Date(d), TSqlParam::Date(d)});
            // Order By ID gives the names of a shared night in ID order.
            night.Add(condition).Add(QStringLiteral("Order By ID "));
            Store().OpenQuery(night.Text, night.Params);
            QList<QStringList> names(cells.size());
            for (Store().MainQuery().First(); !Store().MainQuery().Eof(); Store().MainQuery().Next()) {
                const int index =
                    ids.indexOf(Store().MainQuery().FieldByName(QStringLiteral("RoomID")).AsInteger());
                // Without a room condition the night's rows are not restricted, and stays of rooms
                // outside the list are skipped here.
                if (index >= 0)
                    names[index] << Store().MainQuery().FieldByName(QStringLiteral("GuestName")).AsString();
            }
            // Several names on one night are joined with " / ".
            for (int i = 0; i < cells.size(); ++i)
                cells[i] << names[i].join(QStringLiteral(" / "));
        }
        return cells;
    }
    // A room's nights as "state:reservation" ("-" for a free night).
    static QStringList Nights(const TRoomSearch& row) {
        QStringList nights;
        for (const TRoomNight& night : row.Nights) {
            switch (night.State) {
            // A free night has no reservation, so continue skips the ":id" suffix that the other
            // states get.
            case TNightState::Free: nights << QStringLiteral("-"); continue;
            case TNightState::Arriving: nights << QStringLiteral("in"); break;
            case TNightState::InHouse: nights << QStringLiteral("stay"); break;
            case TNightState::Departing: nights << QStringLiteral("out"); break;
            case TNightState::NoShow: nights << QStringLiteral("noshow"); break;
            }
            nights.last() += QStringLiteral(":%1").arg(night.ReservationID);
        }
        return nights;
    }
};

TEST_F(RoomSearchGridTest, CellsNameTheGuestOfEachNightAndLeaveCancelledStaysOut) {
    TRoomSearchList list;
    // The period is five days, 4 to 8 March, over all rooms and with no guest text.
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 4), QDate(2012, 3, 8), QString());
    ASSERT_EQ(list.Count(), 3); // live rooms, by name
    EXPECT_EQ(list.Item(0)->RoomName, QStringLiteral("101"));
    EXPECT_EQ(list.Item(0)->Days, (QStringList{"", "Anna", "Anna", "Anna", ""})); // the departure day is free
    // The states mark the first night "in" and the last, the 7th, "out", while the departure day
    // itself is free.
    EXPECT_EQ(Nights(*list.Item(0)), (QStringList{"-", "in:1", "stay:1", "out:1", "-"}));
    // Only a cancelled stay on 102: the room is free.
    EXPECT_EQ(list.Item(1)->Days, (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(Nights(*list.Item(1)), (QStringList{"-", "-", "-", "-", "-"}));
    // Cara's stay began before the period: its first night shown is its last.
    EXPECT_EQ(list.Item(2)->Days, (QStringList{"Cara", "", "", "", ""}));
    EXPECT_EQ(Nights(*list.Item(2)), (QStringList{"out:3", "-", "-", "-", "-"}));
    for (const auto& row : list)
        EXPECT_EQ(row->Nights.size(), 5);

    // For five days the source has six columns: the room name, then one per day. A column past
    // them is invalid.
    TRoomSearchDataSource source(list);
    source.SetDayCount(5);
    EXPECT_EQ(source.columnCount(), 6);
    EXPECT_EQ(source.Value(0, 0).toString(), QStringLiteral("101"));
    EXPECT_EQ(source.Value(0, 2).toString(), QStringLiteral("Anna"));
    EXPECT_FALSE(source.Value(0, 7).isValid());
}

TEST_F(RoomSearchGridTest, TwoLiveStaysOnANightShowBothNamesAndNoShowsStay) {
    // Bert takes 102 for one night on the 6th.
    Add(6, 2, 2, 1, "2012-03-06", "2012-03-07", "2012-03-02 09:00:00", 100,
        "Website"); // Bert books the room Anna cancelled
    Add(7, 2, 1, 6, "2012-03-07", "2012-03-09", "2012-03-03 09:00:00", 100,
        "Website"); // Bert is also booked into 101 over Anna's last night, and does not come
    TRoomSearchList list;
    // The prefix "10" keeps 101 and 102 from the 6th to the 8th.
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 6), QDate(2012, 3, 8), QStringLiteral("10"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0)->Days, (QStringList{"Anna", "Anna / Bert", "Bert"}));
    // The 7th holds Anna's last night and the no-show's first. That night shows reservation 1,
    // which has the lower ID and was booked first, and counts 2 stays. The no-show alone holds the
    // 8th.
    EXPECT_EQ(Nights(*list.Item(0)), (QStringList{"stay:1", "out:1", "noshow:7"}));
    EXPECT_EQ(list.Item(0)->Nights[1].Stays, 2);
    EXPECT_EQ(list.Item(0)->Nights[2].Stays, 1);
    EXPECT_EQ(list.Item(1)->Days, (QStringList{"Bert", "", ""}));
    // A one-night stay shows as arriving.
    EXPECT_EQ(Nights(*list.Item(1)), (QStringList{"in:6", "-", "-"}));
}

TEST_F(RoomSearchGridTest, PeriodsAndFiltersOfTheCalendar) {
    TRoomSearchList list;
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 5), QString());
    ASSERT_EQ(list.Count(), 3);
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 4), QString());
    EXPECT_EQ(list.Count(), 0); // To before From
    Store().LoadRoomSearchGrid(list, QString(), QDate(), QDate(2012, 3, 4), QString());
    EXPECT_EQ(list.Count(), 0); // no From
    // Room 999 is deleted, so no live name starts with 9.
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 5), QStringLiteral("9"));
    EXPECT_EQ(list.Count(), 0); // no live room matches
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 5), QStringLiteral("O'B"));
    EXPECT_EQ(list.Count(), 0); // a quote in the prefix is only a letter
    // Only 201 starts with 2, and one day gives one cell.
    Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 5), QStringLiteral("2"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->RoomName, QStringLiteral("201"));
    EXPECT_EQ(list.Item(0)->Days.size(), 1);
}

TEST_F(RoomSearchGridTest, StaysThatBeganLongBeforeThePeriodStillShow) {
    // The calendar reads stays departing up to the longest stay on record
    // after the period: a long stay sets that bound.
    struct TCase {
        const char* In;
        const char* Out;
        QStringList Cells; // 102 from the 4th to the 6th of March 2012
    } cases[] = {
        {"2011-01-01", "2012-03-06", {"Bert", "Bert", ""}},     // 430 nights
        {"2012-02-20", "2012-03-05", {"Bert", "", ""}},         // 14 nights, ending in the period
        {"2012-02-20", "2013-03-05", {"Bert", "Bert", "Bert"}}, // through the period and on
    };
    for (const TCase& c : cases) {
        // Each case replaces reservation 8, so only one long stay of Bert in 102 exists at a time.
        Hotel.Connection().ExecuteNative(QStringLiteral("DELETE FROM Reservation WHERE ID = 8"));
        Add(8, 2, 2, 3, c.In, c.Out, "2010-12-01 09:00:00", 100, "Website");
        TRoomSearchList list;
        // 102 from the 4th to the 6th: the 430-night stay must still fill the 4th and the 5th.
        Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 4), QDate(2012, 3, 6),
                                   QStringLiteral("102"));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Item(0)->Days, c.Cells) << c.In << " " << c.Out;
    }
}

TEST_F(RoomSearchGridTest, AGuestTextKeepsTheRoomsWhereThatGuestStays) {
    struct TCase {
        const char* Guest;
        QStringList Rooms;
    } cases[] = {
        {"", {"101", "102", "201"}},
        {"ann", {"101"}}, // part of the name, letter case ignored
        {"BERT", {"101", "102"}},
        {"nobody", {}},
    };
    // Over March, "ann" matches Anna's 101 stay only, while "BERT" matches his 101 stay on the
    // 10th and his 102 stay on the 31st.
    for (const TCase& c : cases) {
        TRoomSearchList list;
        Store().LoadRoomSearchGrid(list, QString::fromLatin1(c.Guest), QDate(2012, 3, 1), QDate(2012, 3, 31),
                                   QString());
        QStringList rooms;
        for (const auto& row : list)
            rooms << row->RoomName;
        EXPECT_EQ(rooms, c.Rooms) << c.Guest;
    }
    // Anna's cancelled stay in 102 does not count.
    TRoomSearchList list;
    Store().LoadRoomSearchGrid(list, QStringLiteral("Anna"), QDate(2012, 3, 6), QDate(2012, 3, 6), QString());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->RoomName, QStringLiteral("101"));
    EXPECT_EQ(list.Item(0)->Days, QStringList{"Anna"});
}

TEST_F(RoomSearchGridTest, MatchesTheNightByNightCalendar) {
    // Reservations 6 and 8 share the night of the 4th in 201. The reference names them by ID, 6
    // before 8.
    Add(6, 3, 3, 2, "2012-03-03", "2012-03-06", "2012-03-02 09:00:00", 100, "Website"); // 201 twice
    // Booked later but leaving first: a shared night still names the guests in booking order.
    Add(8, 1, 3, 2, "2012-03-04", "2012-03-05", "2012-03-02 10:00:00", 100, "Website");
    // All rooms, the "1" prefix (101, 102) and the "20" prefix (201) are each checked against the
    // night-by-night calendar from 27 February to 3 April.
    for (const QString& room : {QString(), QStringLiteral("1"), QStringLiteral("20")}) {
        TRoomSearchList list;
        Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 2, 27), QDate(2012, 4, 3), room);
        const QList<QStringList> expected = DayByDay(QDate(2012, 2, 27), QDate(2012, 4, 3), room);
        ASSERT_EQ(list.Count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(list.Item(i)->Days, expected[i]) << list.Item(i)->RoomName.toStdString();
    }
}

} // namespace

namespace {

// A large hotel: the calendar's statement must not grow with the number of
// rooms (a chain of one condition per room stops working past about a
// thousand rooms, where the engine's expression depth ends).
TEST_F(RoomSearchGridTest, ACalendarOfManyRoomsFillsEveryRoom) {
    constexpr int Rooms = 1500;
    // IDs run from 1001 to 2500 and names from X0001 to X1500 in four digits, so the names sort
    // after 101, 102 and 201.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO Room (ID, Name, Code, RoomType, RoomTypeID, CanSmoking) "
                       "SELECT 1000 + i, printf('X%04d', i), '', 'Double', 1, 0 FROM n;")
            .arg(Rooms));
    // Anna arrives in X0001 on the 5th for one night; Bert stays in X1500 from the 4th to the 7th.
    Add(10, 1, 1000 + 1, 1, "2012-03-05", "2012-03-06", "2012-03-01 09:00:00", 100, "Website");
    Add(11, 2, 1000 + Rooms, 3, "2012-03-04", "2012-03-07", "2012-03-01 09:00:00", 100, "Website");
    for (const QString& room : {QString(), QStringLiteral("X")}) {
        TRoomSearchList list;
        Store().LoadRoomSearchGrid(list, QString(), QDate(2012, 3, 5), QDate(2012, 3, 6), room);
        // Without a prefix the three fixture rooms come first, so X0001 is at index 3.
        ASSERT_EQ(list.Count(), room.isEmpty() ? Rooms + 3 : Rooms) << room.toStdString();
        const int first = room.isEmpty() ? 3 : 0;
        EXPECT_EQ(list.Item(first)->RoomName, QStringLiteral("X0001"));
        EXPECT_EQ(list.Item(first)->Days, (QStringList{"Anna", ""}));
        EXPECT_EQ(list.Item(first + 1)->Days, (QStringList{"", ""}));
        EXPECT_EQ(list.Item(list.Count() - 1)->RoomName, QStringLiteral("X1500"));
        EXPECT_EQ(list.Item(list.Count() - 1)->Days, (QStringList{"Bert", "Bert"}));
    }
}

// The hotel's file replaced by a demo hotel of 30 rooms and two years up to
// 15 May 2024 with that many guests (its planner statistics as the demo keeps them).
void PutDemoHotelIn(TTempHotel& hotel, int guests) {
    // The demo hotel is written to a temporary folder, which is removed when this function
    // returns.
    QTemporaryDir demo;
    GenerateDemoHotel(demo.path(), TDemoHotelSize{30, 2, guests, 7}, QDate(2024, 5, 15));
    // The database is disconnected before its file is replaced, then reopened on the demo's copy.
    hotel.Module().DisconnectDatabase();
    const QString database = hotel.Folder() + QStringLiteral("CDB.mdb");
    // An ASSERT in this void helper only returns from it; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(QDir(demo.path()).filePath(QStringLiteral("CDB.mdb")), database));
    hotel.Reopen();
}

// The guest report on a demo hotel reads the guests of its rows in runs of
// keys (hundreds of guests, some deleted since): the rows of grouping by
// the guests' names as the report was first written.
TEST(GuestReportOnADemoHotel, GivesTheRowsOfGroupingByTheGuestsNames) {
    TTempHotel hotel;
    ASSERT_NO_FATAL_FAILURE(PutDemoHotelIn(hotel, 700));
    // Guests whose ID is 3 modulo 17 are deleted, so deleted guests fall among the live ones
    // throughout.
    hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Guest SET IsDelete = 1 WHERE ID % 17 = 3;"));

    TReportFilter filter;
    filter.From = QDate(2023, 6, 1);
    filter.To = QDate(2024, 5, 31);
    TReportList list;
    hotel.Store().LoadGuestReservationReport(list, filter);
    QStringList merged;
    for (const auto& row : list)
        merged << row->Values.mid(0, 6).join(QLatin1Char('|'));
    // More than 300 rows means many guests are read.
    ASSERT_GT(merged.size(), 300);

    // The as-written statement has no Order By, so both lists are sorted before comparing.
    const TBoundSql asWritten = TReportStore::AnalysisStatement(
        QStringLiteral(
            "Select Guest.Name, Guest.Code, Guest.Company, Count(Reservation.ID) As CountID, "
            "Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As Nights, Sum(Reservation.Total) "
            "As Total From Reservation, Guest Where Guest.ID = Reservation.GuestID And "),
        filter,
        {QStringLiteral(
            "And Reservation.IsDelete = 0 And Guest.IsDelete = 0 Group By Guest.Name, Guest.Code, "
            "Guest.Company ")});
    TSqlDataset& q = hotel.Store().MainQuery();
    q.Open(asWritten.Text, asWritten.Params);
    QStringList written;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (const char* field : {"Name", "Code", "Company", "CountID", "Nights", "Total"})
            row << q.FieldByName(QString::fromLatin1(field)).AsString();
        written << row.join(QLatin1Char('|'));
    }
    merged.sort();
    written.sort();
    EXPECT_EQ(merged, written);
}

// Each analysis report over each of its date fields reads the reservations
// from that field's covering index, on a demo hotel with the engine's
// statistics as the program keeps them. (The room report by departure date
// used to take a room's stays by departure date and visit a year of table
// rows: twice the time of the same report by arrival date.)
TEST(ReportPlans, EachDateFieldReadsItsCoveringIndex) {
    TTempHotel hotel;
    ASSERT_NO_FATAL_FAILURE(PutDemoHotelIn(hotel, 300));

    using TLoad = void (TFrameManager::*)(TReportList&, const TReportFilter&);
    const std::pair<const char*, TLoad> reports[] = {
        {"room", &TFrameManager::LoadRoomReservationReport},
        {"source", &TFrameManager::LoadReservationSourceReport},
        {"lead time", &TFrameManager::LoadLeadTimeReport},
    };
    // Each date field is paired with the index that its search of Reservation must use.
    const std::pair<TReportDateField, const char*> fields[] = {
        {TReportDateField::CheckInDate, "ReservationReportByCheckIn"},
        {TReportDateField::CheckOutDate, "ReservationReportByCheckOut"},
        {TReportDateField::BookDate, "ReservationReportByBuildTime"},
    };
    for (const auto& [report, load] : reports) {
        for (const auto& [field, index] : fields) {
            SCOPED_TRACE(std::string(report) + " by " + index);
            TReportFilter filter;
            filter.DateField = field;
            filter.From = QDate(2023, 6, 1);
            filter.To = QDate(2024, 5, 31);
            TReportList list;
            (hotel.Store().*load)(list, filter);
            EXPECT_GT(list.Count(), 0);
            // The last statement on MainQuery goes through the connection's Translate and is
            // prefixed with SQLite's EXPLAIN QUERY PLAN. The fourth column of each plan row is
            // that step's description.
            const QString statement = hotel.Connection().Translate(hotel.Store().MainQuery().SqlText());
            TSqlStatement plan =
                hotel.Connection().Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
            QStringList steps;
            while (plan.Step())
                steps << plan.ColumnText(3);
            // This takes the first step that searches Reservation. It is empty if there is none,
            // which fails the check and prints all the steps.
            const QString reservationStep = steps.filter(QStringLiteral("SEARCH Reservation")).value(0);
            // The space after the index name rules out a longer index name that starts with it.
            EXPECT_TRUE(
                reservationStep.contains(QStringLiteral("COVERING INDEX %1 ").arg(QLatin1String(index))))
                << steps.join(QLatin1String(" | ")).toStdString();
        }
    }
}

} // namespace
