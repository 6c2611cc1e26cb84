// Texts a user types into the report field conditions and into the
// calendar's guest and room filters are found as typed: quotes, backslashes,
// the wildcards "%" and "_", brackets, control characters, very long and
// right-to-left texts never break a statement and never find more than
// they say. Each case stores one guest and room named by the text and a
// decoy that a wildcard or a quoting slip would also find.

#include "core/platform/sql_connection.h"
#include "core/store/frame_manager.h"
#include "core/store/report_filters.h"
#include "support/temp_hotel.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct TTypedCase {
    const char* Name;
    QString Stored; // the name of the guest and the room that must be found
    QString Decoy;  // another guest and room, which must not
    QString Typed;  // what the user types
    // A contains- or starts-with search looks for the first 255 characters
    // at most (the longest value the screens' fields take): a decoy that
    // differs only after them is found there too.
    bool DecoyShares255 = false;
};

QList<TTypedCase> TypedCases() {
    const QString longText = QStringLiteral("0123456789").repeated(1000);
    QString longDecoy = longText;
    longDecoy[longDecoy.size() - 1] = QLatin1Char('X');
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    return {
        {"quote", QStringLiteral("O'Brien"), QStringLiteral("OBrien"), QStringLiteral("O'Brien")},
        {"double quotes and a statement's end", QStringLiteral("Say \"hi\"; Drop Table Guest; --"),
         QStringLiteral("Say hi Drop Table Guest"), QStringLiteral("Say \"hi\"; Drop Table Guest; --")},
        {"backslashes", QStringLiteral("C:\\temp\\new"), QStringLiteral("C:tempnew"),
         QStringLiteral("C:\\temp\\new")},
        {"percent", QStringLiteral("50% off"), QStringLiteral("50 and more off"), QStringLiteral("50% off")},
        {"underscore", QStringLiteral("1_1"), QStringLiteral("101"), QStringLiteral("1_1")},
        {"brackets", QStringLiteral("[VIP] Smith"), QStringLiteral("VIP Smith"),
         QStringLiteral("[VIP] Smith")},
        {"bracketed wildcard", QStringLiteral("1[%]2"), QStringLiteral("1%2"), QStringLiteral("1[%]2")},
        // A control character cannot be stored: it is left out of the search too.
        {"NUL", QStringLiteral("Null Island"), QStringLiteral("Nul Island"),
         QStringLiteral("Null") + QChar(0) + QStringLiteral(" Island")},
        {"10,000 characters", longText, longDecoy, longText, true},
        {"right to left", hebrew + QChar(0x200F), QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
         hebrew + QChar(0x200F)},
        {"right to left with wildcards", QStringLiteral("\u05E2\u05D5\u05DC\u05DD_%"),
         QStringLiteral("\u05E2\u05D5\u05DC\u05DDab"), QStringLiteral("\u05E2\u05D5\u05DC\u05DD_%")},
    };
}

class ReportTypedTextTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Room 1 and guest 1 (name and second phone) carry the stored text,
    // room 2 and guest 2 the decoy; each guest stays in the room of the
    // same name, booked by the source "stored" or "decoy".
    void StoreCase(const TTypedCase& c) {
        TSqlConnection& db = Hotel.Connection();
        db.ExecuteNative(QStringLiteral("DELETE FROM Reservation; DELETE FROM Room; DELETE FROM Guest;"));
        for (int id : {1, 2}) {
            const QString name = id == 1 ? c.Stored : c.Decoy;
            const QString source = id == 1 ? QStringLiteral("stored") : QStringLiteral("decoy");
            Insert(QStringLiteral("INSERT INTO Room (ID, Name, Code, RoomType, RoomTypeID) VALUES (?, ?, '', "
                                  "'Double', 1)"),
                   {id, name});
            Insert(QStringLiteral("INSERT INTO Guest (ID, Name, Code, Phone2) VALUES (?, ?, '', ?)"),
                   {id, name, name});
            Insert(QStringLiteral(
                       "INSERT INTO Reservation (ID, GuestID, GuestName, RoomID, Room, Status, "
                       "CheckInDate, CheckOutDate, BuildTime, Total, RoomTotal, Tax, Source) VALUES (?, "
                       "?, ?, ?, ?, 1, '2012-03-05 00:00:00', '2012-03-07 00:00:00', '2012-03-01 "
                       "00:00:00', 100, 100, 0, ?)"),
                   {id, id, name, id, name, source});
        }
    }
    void Insert(const QString& sql, const TSqlParams& params) {
        TSqlStatement statement = Hotel.Connection().Prepare(sql);
        statement.BindAll(params);
        statement.Execute();
    }

    // The sources of the reservations a field condition finds, "stored" first.
    QStringList Found(TReportField field, TReportOperator op, const QString& typed) {
        TReportFilter filter;
        filter.From = QDate(2012, 3, 1);
        filter.To = QDate(2012, 3, 31);
        filter.Condition = {field, op, typed};
        TReportList list;
        Hotel.Store().LoadReservationSourceReport(list, filter);
        QStringList sources;
        for (const auto& row : list)
            sources << row->Values[0];
        sources.sort();
        std::reverse(sources.begin(), sources.end());
        return sources;
    }

    // The rooms the calendar lists for a guest text and a room text.
    QStringList CalendarRooms(const QString& guestText, const QString& roomText) {
        TRoomSearchList list;
        Hotel.Store().LoadRoomSearchGrid(list, guestText, QDate(2012, 3, 5), QDate(2012, 3, 6), roomText);
        QStringList rooms;
        for (const auto& row : list)
            rooms << (row->RoomID == 1 ? QStringLiteral("stored") : QStringLiteral("decoy"));
        return rooms;
    }

    TTempHotel Hotel;
};

TEST_F(ReportTypedTextTest, FieldConditionsFindTheTypedTextExactly) {
    const QStringList stored{QStringLiteral("stored")};
    const QStringList decoy{QStringLiteral("decoy")};
    const QStringList both{QStringLiteral("stored"), QStringLiteral("decoy")};
    for (const TTypedCase& c : TypedCases()) {
        SCOPED_TRACE(c.Name);
        StoreCase(c);
        using P = TReportOperator;
        // A field of several columns (the phones) takes the text in each.
        for (TReportField field :
             {TReportField::ReservationGuestName, TReportField::GuestName, TReportField::GuestPhone}) {
            EXPECT_EQ(Found(field, P::Equals, c.Typed), stored);
            EXPECT_EQ(Found(field, P::NotEqual, c.Typed), decoy);
            EXPECT_EQ(Found(field, P::Contains, c.Typed), c.DecoyShares255 ? both : stored);
            EXPECT_EQ(Found(field, P::NotContain, c.Typed), c.DecoyShares255 ? QStringList() : decoy);
        }
    }
}

TEST_F(ReportTypedTextTest, TheCalendarsGuestAndRoomFiltersFindTheTypedTextExactly) {
    for (const TTypedCase& c : TypedCases()) {
        SCOPED_TRACE(c.Name);
        StoreCase(c);
        EXPECT_EQ(CalendarRooms(c.Typed, QString()), QStringList{QStringLiteral("stored")});
        const QStringList byRoom = CalendarRooms(QString(), c.Typed);
        EXPECT_EQ(byRoom, c.DecoyShares255 ? (QStringList{"stored", "decoy"}) : QStringList{"stored"});
        // The start of a room's name is enough.
        EXPECT_TRUE(CalendarRooms(QString(), c.Typed.left(3)).contains(QStringLiteral("stored")));
    }
}

TEST_F(ReportTypedTextTest, ARoomFilterWithAnUnderscoreFindsOnlyThatCharacter) {
    // "1_1" once found room 101: the underscore stood for any one character.
    StoreCase({"rooms", QStringLiteral("1_1A"), QStringLiteral("101"), QString()});
    EXPECT_EQ(CalendarRooms(QString(), QStringLiteral("1_1")), QStringList{QStringLiteral("stored")});
    EXPECT_EQ(CalendarRooms(QString(), QStringLiteral("1%1")), QStringList());
    EXPECT_EQ(CalendarRooms(QString(), QStringLiteral("10")), QStringList{QStringLiteral("decoy")});
}

} // namespace
