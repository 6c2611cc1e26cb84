// The rooms taken on a day by room type (the daily occupancy's chart) are
// the rooms the occupancy ratio counts: each room once, a room turned over
// on the day once, a room whose guest only leaves not at all.

#include "core/platform/sql_connection.h"
#include "core/store/frame_manager.h"
#include "support/temp_hotel.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class RoomsTakenTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Hotel.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO Room (ID, Name, RoomType, RoomTypeID) VALUES (1, '101', 'Double', 1), "
            "(2, '102', 'Double', 1), (3, '103', 'Double', 1), (4, '201', 'Suite', 2), "
            "(5, '202', 'Suite', 2), (6, '999', 'Double', 1);"
            "UPDATE Room SET IsDelete = 1 WHERE ID = 6;"
            "INSERT INTO Guest (ID, Name) VALUES (1, 'Anna');"));
        // On the 10th of March:
        Stay(1, 1, "2012-03-07", "2012-03-10", 1); // 101: Anna leaves ...
        Stay(2, 1, "2012-03-10", "2012-03-12", 1); // ... and the next guest arrives
        Stay(3, 2, "2012-03-08", "2012-03-10", 3); // 102: a guest leaves, nobody comes
        Stay(4, 3, "2012-03-09", "2012-03-11", 3); // 103: in the house
        Stay(5, 4, "2012-03-10", "2012-03-10", 1); // 201: arrives and leaves the same day
        Stay(6, 5, "2012-03-09", "2012-03-12", 5); // 202: cancelled ...
        Stay(7, 5, "2012-03-10", "2012-03-11", 6); // ... and a no-show holds it
        Stay(8, 6, "2012-03-09", "2012-03-12", 3); // the deleted room
    }
    void Stay(int id, int room, const char* in, const char* out, int status) {
        Hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO Reservation (ID, GuestID, GuestName, RoomID, Room, Status, CheckInDate, "
                "CheckOutDate) VALUES (%1, 1, 'Anna', %2, (SELECT Name FROM Room WHERE ID = %2), %3, "
                "'%4 00:00:00', '%5 00:00:00')")
                .arg(id)
                .arg(room)
                .arg(status)
                .arg(QLatin1String(in), QLatin1String(out)));
    }
    TTempHotel Hotel;
};

TEST_F(RoomsTakenTest, EachRoomOnceAsTheOccupancyRatioCountsIt) {
    TReportList taken;
    Hotel.Store().LoadRoomsTakenByType(taken, QDate(2012, 3, 10));
    ASSERT_EQ(taken.Count(), 2);
    EXPECT_EQ(taken.Item(0)->Values, (QStringList{"Double", "2"})); // 101 once, 103
    EXPECT_EQ(taken.Item(1)->Values, (QStringList{"Suite", "2"}));  // 201 for the day, 202 held
    // The day's list shows every stay that touches it: six, in five rooms.
    TReportList stays;
    Hotel.Store().LoadDailyOccupancy(stays, QDate(2012, 3, 10));
    EXPECT_EQ(stays.Count(), 6);
}

TEST_F(RoomsTakenTest, TheTotalIsTheOccupancyRatiosEveryDay) {
    for (QDate day(2012, 3, 6); day <= QDate(2012, 3, 13); day = day.addDays(1)) {
        TReportList taken, ratio;
        Hotel.Store().LoadRoomsTakenByType(taken, day);
        Hotel.Store().LoadOccupancyRatio(ratio, day);
        int total = 0;
        for (const auto& row : taken)
            total += row->Values[1].toInt();
        EXPECT_EQ(QString::number(total), ratio.Item(0)->Values[1]) << day.toString().toStdString();
    }
    TReportList none;
    Hotel.Store().LoadRoomsTakenByType(none, QDate(2012, 4, 1));
    EXPECT_TRUE(none.IsEmpty());
    Hotel.Store().LoadRoomsTakenByType(none, QDate());
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
