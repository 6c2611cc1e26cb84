#pragma once
// A small hotel for the booking dialogs, in a fresh data folder, with the
// administrator at the desk:
//   room type "Double" (2 adults, 1 child): rooms 101 and 102;
//   room type "Family" (4 adults, 2 children): room 201 (all three available);
//   a plan for 2030 only: the standard rate every night, the weekend rate
//   on Saturdays (2031 has no plan);
//   guests Anna Berg and Ben Cole; services Breakfast (Food, 12.50) and
//   Laundry (Housekeeping, 4.00).
// The user's modal dialogs are played by scripts, one per dialog name: a
// script fills the dialog in and presses OK (or nothing: Cancel).

#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/lookup_records.h"
#include "core/store/rate_plan_records.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/widgets/data_grid.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <gtest/gtest.h>

namespace booking {

inline QDate Day(int month, int day, int year = 2030) {
    return QDate(year, month, day);
}
inline TDateTime At(const QDate& date) {
    return TDateTime::FromDate(date);
}

class TBookingHotel {
public:
    TBookingHotel() {
        EXPECT_EQ(Store().CheckLogin(AdministratorID, QString()), AdministratorID);
        Hotel.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (ID, Name, AdultNum, ChildrenNum) VALUES (1, 'Double', 2, 1), (2, "
            "'Family', 4, 2);"
            "INSERT INTO Room (ID, Name, RoomTypeID, RoomType, AdultNum, ChildrenNum, Status) VALUES"
            " (1, '101', 1, 'Double', 2, 1, 1), (2, '102', 1, 'Double', 2, 1, 1), (3, '201', 2, 'Family', 4, "
            "2, "
            "1);"
            "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, SingleFirst, SingleExtension, MultiFirst,"
            " MultiExtension, ChildFirst, ChildExtension, InfantFirst, InfantExtension, Status) VALUES"
            " (1, 'Double standard', 1, 100, 100, 80, 80, 30, 30, 10, 10, 1),"
            " (1, 'Double weekend', 2, 130, 130, 95, 95, 35, 35, 12, 12, 1),"
            " (2, 'Family standard', 1, 200, 200, 150, 150, 40, 40, 15, 15, 1),"
            " (2, 'Family weekend', 2, 240, 240, 170, 170, 45, 45, 18, 18, 1);"
            "INSERT INTO Guest (ID, Name, EMail, Phone1) VALUES"
            " (1, 'Anna Berg', 'anna@example.com', '555-0101'), (2, 'Ben Cole', 'ben@example.com', "
            "'555-0202');"
            "INSERT INTO ServiceType (ID, Name) VALUES (1, 'Food'), (2, 'Housekeeping');"
            "INSERT INTO Service (ID, Name, Code, Rate, ServiceTypeID, ServiceType) VALUES"
            " (1, 'Breakfast', 'BF', 12.5, 1, 'Food'), (2, 'Laundry', 'LD', 4, 2, 'Housekeeping');"));
        QStringList plan;
        for (QDate d(2030, 1, 1); d.year() == 2030; d = d.addDays(1))
            plan << (d.dayOfWeek() == Qt::Saturday ? QStringLiteral("2") : QStringLiteral("1"));
        Store().SaveRatePlanYear(2030, plan.join(QLatin1Char('|')));
        User.OnDialog = [this](QDialog& dialog) {
            const auto script = Scripts.constFind(dialog.objectName());
            if (script == Scripts.constEnd()) {
                ADD_FAILURE() << "no script for the dialog " << dialog.objectName().toStdString();
                return false;
            }
            (*script)(dialog);
            return dialog.result() == QDialog::Accepted;
        };
    }

    static constexpr int AdministratorID = 1;
    static constexpr int Room101 = 1, Room102 = 2, Room201 = 3;
    static constexpr int AnnaID = 1, BenID = 2;
    static constexpr int BreakfastID = 1, LaundryID = 2;

    TFrameManager& Store() { return Hotel.Store(); }
    int LookupID(int kind, const QString& name) { return LookupIDByName(*Store().LoadLookups(kind), name); }

    // The plan price of the stay, as the rate dialog offers it.
    double PlanPrice(int roomID, const QDate& in, const QDate& out, int adults, int children = 0,
                     int infants = 0) {
        TRateSelectList options;
        Store().PricePlanOption(options, roomID, At(in), At(out), adults, children, infants);
        return options.IsEmpty() ? -1 : options.Item(0)->Total;
    }

    // A reservation stored as the editor would store it: guest Anna, the room
    // priced by the plan for the stay; stored as New and then brought to the
    // status as the desk would (a checked-out one was checked in first).
    TReservation Book(const QString& code, int roomID, const QDate& in, const QDate& out,
                      int status = StatusNew, int adults = 1) {
        TReservation r;
        r.Code = code;
        r.Status = StatusNew;
        r.GuestID = AnnaID;
        r.GuestName = QStringLiteral("Anna Berg");
        r.GuestEmail = QStringLiteral("anna@example.com");
        r.GuestPhone = QStringLiteral("555-0101");
        r.CheckInDate = DateToText(At(in));
        r.CheckOutDate = DateToText(At(out));
        r.AdultNum = adults;
        r.RoomID = roomID;
        r.Room = RoomName(roomID);
        r.RatePlanID = PlanOptionID;
        r.RatePlan = PlanOptionName;
        r.RoomTotal = PlanPrice(roomID, in, out, adults);
        r.Total = r.RoomTotal;
        r.Balance = r.Total;
        r.BuildTime = QStringLiteral("2030-01-15 09:30:00");
        r.Builder = QStringLiteral("Admin");
        r.BuilderID = AdministratorID;
        Store().SaveReservation(r);
        if (status == StatusCheckOut)
            MoveTo(r, StatusCheckIn);
        if (status != StatusNew)
            MoveTo(r, status);
        return r;
    }
    void MoveTo(TReservation& r, int status) {
        r.Status = status;
        Store().SaveReservation(r);
    }
    static QString RoomName(int roomID) {
        switch (roomID) {
        case Room101: return QStringLiteral("101");
        case Room102: return QStringLiteral("102");
        case Room201: return QStringLiteral("201");
        default: return QString();
        }
    }

    TReservationService AddService(int reservationID, int serviceID, int quantity) {
        TReservationService s;
        s.ReservationID = reservationID;
        s.ServiceID = serviceID;
        s.Name = serviceID == BreakfastID ? QStringLiteral("Breakfast") : QStringLiteral("Laundry");
        s.Code = serviceID == BreakfastID ? QStringLiteral("BF") : QStringLiteral("LD");
        s.Rate = serviceID == BreakfastID ? 12.5 : 4;
        s.Quantity = quantity;
        s.Amount = s.Rate * quantity;
        s.CreateTime = At(Day(3, 1));
        Store().SaveReservationService(s);
        return s;
    }

    // What the database holds now.
    TReservation Stored(int id) {
        TSqlDataset q(Hotel.Connection());
        q.Open(Format(QStringLiteral("Select * From Reservation Where ID = %d"), {id}));
        TReservation r(-1);
        if (!q.Eof())
            r.LoadFromQuery(q);
        return r;
    }
    int Count(const QString& sql) {
        TSqlDataset q(Hotel.Connection());
        q.Open(sql);
        return q.RecordCount();
    }
    int LiveReservations() { return Count(QStringLiteral("Select ID From Reservation Where IsDelete = 0")); }
    // Live services as "reservation:name×quantity", by ID.
    QStringList LiveServices() {
        TSqlDataset q(Hotel.Connection());
        q.Open(
            QStringLiteral("Select ReservationID, Name, Quantity From ReservationService Where IsDelete = 0 "
                           "Order By ID"));
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1:%2x%3")
                        .arg(q.IntegerOf("ReservationID"))
                        .arg(q.TextOf("Name"))
                        .arg(q.IntegerOf("Quantity"));
        return rows;
    }

    // Scripts for the dialogs the program opens, by the dialog's name.
    template <class TForm> void Script(const QString& name, std::function<void(TForm&)> script) {
        Scripts[name] = [name, script](QDialog& dialog) {
            auto* form = qobject_cast<TForm*>(&dialog);
            ASSERT_NE(form, nullptr) << name.toStdString();
            script(*form);
        };
    }

    // The row of a grid whose record the predicate picks gets the focus.
    template <class TList, class TPred>
    static bool FocusWhere(TDataGrid& grid, const TList& list, TPred pred) {
        for (int i = 0; i < list.Count(); ++i)
            if (pred(*list.Item(i)))
                return grid.FocusRecord(i);
        return false;
    }

    TTempHotel Hotel;
    TTestUser User;
    QHash<QString, std::function<void(QDialog&)>> Scripts;
};

} // namespace booking
