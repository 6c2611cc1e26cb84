// hotelctl book as a process: a booking stored like the editor's, a party
// too large refused with its exit status, and two programs booking the same
// room and night on one data folder at the same moment: one booking is
// stored, the other is refused as the room taken, and codes stay unique.

#include "core/platform/sql_dataset.h"
#include "support/hotelctl_process.h"
#include "support/temp_hotel.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A hotel with room 101 (two adults) and the guest Anna Berg; hotelctl runs
// on its data folder while this process keeps the database open, as a
// second desk would.
class HotelCtlBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hotel.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (ID, Name, AdultNum, ChildrenNum) VALUES (1, 'Double', 2, 1);"
            "INSERT INTO Room (ID, Name, RoomTypeID, RoomType, AdultNum, ChildrenNum, Status) "
            "VALUES (1, '101', 1, 'Double', 2, 1, 1);"
            "INSERT INTO Guest (ID, Name, EMail) VALUES (1, 'Anna Berg', 'anna@example.com');"));
    }
    QStringList Booking(const QDate& from, const QDate& to, const QStringList& more = {}) const {
        return QStringList{QStringLiteral("book"),
                           QStringLiteral("--room"),
                           QStringLiteral("101"),
                           QStringLiteral("--from"),
                           from.toString(Qt::ISODate),
                           QStringLiteral("--to"),
                           to.toString(Qt::ISODate),
                           QStringLiteral("--guest"),
                           QStringLiteral("anna berg"),
                           QStringLiteral("--data-folder"),
                           Hotel.Folder()} +
               more;
    }
    std::unique_ptr<QProcess> Start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(HotelCtlExecutable(), arguments);
        EXPECT_TRUE(process->waitForStarted(10000)) << HotelCtlExecutable().toStdString();
        return process;
    }
    TCtlRun Run(const QStringList& arguments) {
        auto process = Start(arguments);
        return FinishHotelCtl(*process);
    }
    // Each row of the statement as its fields joined by blanks.
    QStringList Column(const QString& sql) {
        TSqlDataset q(Hotel.Connection());
        q.Open(sql);
        QStringList values;
        for (; !q.Eof(); q.Next()) {
            QStringList fields;
            for (int i = 0; i < q.FieldCount(); ++i)
                fields << q.Field(i).AsString();
            values << fields.join(QLatin1Char(' '));
        }
        return values;
    }

    TTempHotel Hotel;
};

TEST_F(HotelCtlBookTest, ABookingIsStoredAsTheEditorStoresIt) {
    const TCtlRun run = Run(
        Booking(QDate(2030, 3, 10), QDate(2030, 3, 12), {QStringLiteral("--adults"), QStringLiteral("2")}));
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QString code = QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("001");
    EXPECT_EQ(run.Out, QStringLiteral("code,room,guest,check_in,check_out,adults,children,status,total\n") +
                           code + QStringLiteral(",101,Anna Berg,2030-03-10,2030-03-12,2,0,New,0.00\n"));
    EXPECT_EQ(Column(QStringLiteral("Select Code, GuestID, Status, Builder From Reservation")),
              QStringList{code + QStringLiteral(" 1 1 hotelctl")});
    EXPECT_EQ(Column(QStringLiteral("Select StatusName, Builder From ReservationStatus")),
              QStringList{QStringLiteral("New hotelctl")});
}

TEST_F(HotelCtlBookTest, WhatTheStoreRefusesOrCannotFindIsNotBooked) {
    struct TCase {
        QStringList Extra;
        int Status;
        const char* Says;
    } cases[] = {
        {{QStringLiteral("--adults"), QStringLiteral("3")}, 3, "takes at most 2 adult(s)"},
        {{QStringLiteral("--children"), QStringLiteral("2")}, 3, "and 1 child(ren)"},
    };
    for (const TCase& c : cases) {
        const TCtlRun run = Run(Booking(QDate(2030, 3, 10), QDate(2030, 3, 12), c.Extra));
        EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Says))) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    QStringList unknownGuest = Booking(QDate(2030, 3, 10), QDate(2030, 3, 12));
    unknownGuest[unknownGuest.indexOf(QStringLiteral("anna berg"))] = QStringLiteral("Anna");
    EXPECT_EQ(Run(unknownGuest).Status, 1);
    EXPECT_EQ(Run(Booking(QDate(2030, 3, 10), QDate(2030, 3, 10))).Status, 2);
    EXPECT_EQ(Run(Booking(QDate(2030, 3, 10), QDate(2030, 3, 12),
                          {QStringLiteral("--adults"), QStringLiteral("0")}))
                  .Status,
              2);
    EXPECT_TRUE(Column(QStringLiteral("Select ID From Reservation")).isEmpty());
}

// Two desks press OK together: each program proposes the day's next code and
// books the same night; the second to get the write lock finds the room taken.
TEST_F(HotelCtlBookTest, TwoProgramsBookingTheSameNightStoreOneBooking) {
    constexpr int Rounds = 4;
    QStringList winners;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        const QDate night = QDate(2030, 4, 1).addDays(round);
        auto first = Start(Booking(night, night.addDays(1)));
        auto second = Start(Booking(night, night.addDays(1)));
        const TCtlRun runs[] = {FinishHotelCtl(*first), FinishHotelCtl(*second)};
        const int stored = runs[0].Status == 0 ? 0 : 1;
        const TCtlRun& won = runs[stored];
        const TCtlRun& lost = runs[1 - stored];
        ASSERT_EQ(won.Status, 0) << won.Err.toStdString();
        EXPECT_EQ(lost.Status, 3) << lost.Err.toStdString();
        const QString code = won.Out.section(QLatin1Char('\n'), 1, 1).section(QLatin1Char(','), 0, 0);
        ASSERT_FALSE(code.isEmpty()) << won.Out.toStdString();
        EXPECT_TRUE(lost.Err.contains(QStringLiteral("is booked by reservation %1").arg(code)))
            << lost.Err.toStdString();
        EXPECT_TRUE(lost.Out.isEmpty());
        winners << code;
        EXPECT_EQ(Column(QStringLiteral("Select Code From Reservation Where CheckInDate = '%1 00:00:00'")
                             .arg(night.toString(Qt::ISODate))),
                  QStringList{code});
    }
    const QStringList codes = Column(QStringLiteral("Select Code From Reservation Where IsDelete = 0"));
    EXPECT_EQ(codes.size(), Rounds);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), Rounds);
    EXPECT_EQ(QSet<QString>(winners.begin(), winners.end()).size(), Rounds);
}

} // namespace
