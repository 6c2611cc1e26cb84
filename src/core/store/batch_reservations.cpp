// Batch booking of several rooms for one stay (TFrameManager).

#include "core/domain/pricing.h"
#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/rate_plan_records.h"

namespace {

// The code after this one: the counter behind the date digits counts on.
QString FollowingCode(const QString& code) {
    return (QLatin1Char('0') + QString::number(qint64(TextToInt(code)) + 1)).right(9);
}

} // namespace

QString TFrameManager::NextFreeReservationCode() {
    QString code = NewReservationCode();
    // A code typed by hand may stand where the counter goes next.
    for (int step = 0; ReservationCodeExists(0, code); ++step) {
        if (step >= 10000)
            throw THotelError(QStringLiteral("No free reservation code follows %1.").arg(code));
        code = FollowingCode(code);
    }
    return code;
}

QList<TReservation> TFrameManager::SaveBatchReservations(const TReservation& stay, const TRoomList& rooms) {
    const TDateTime checkIn = TextToDateTime(stay.CheckInDate);
    const TDateTime checkOut = TextToDateTime(stay.CheckOutDate);
    QList<TReservation> saved;
    TTransaction transaction(Connection());
    for (const auto& room : rooms) {
        if (CountRoomBookings(room->ID, checkIn, checkOut, 0) > 0)
            throw THotelError(
                QStringLiteral("Room %1 is booked by another reservation for some of these nights.")
                    .arg(room->Name));
        TReservation reservation = stay;
        reservation.ID = 0;
        reservation.Code = NextFreeReservationCode();
        reservation.Status = StatusNew;
        reservation.RatePlan = PlanOptionName;
        reservation.RatePlanID = PlanOptionID;
        reservation.Room = room->Name;
        reservation.RoomID = room->ID;
        TRateSelectList options;
        PricePlanOption(options, room->ID, checkIn, checkOut, stay.AdultNum, stay.ChildrenNum,
                        stay.InfantNum);
        const TRateSelect* plan = options.Item(0);
        reservation.RoomTotal = plan ? plan->Total : 0;
        reservation.DailyRate = plan ? plan->DailyRateText() : QString();
        reservation.Total = ReservationTotal(reservation.RoomTotal, reservation.ServiceTotal, reservation.Tax,
                                             reservation.Discount);
        reservation.Balance = ReservationBalance(reservation.Total, reservation.Paid);
        SaveReservation(reservation);
        saved << reservation;
    }
    transaction.Commit();
    return saved;
}
