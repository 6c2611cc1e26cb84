// Batch booking of several rooms for one stay, and the plan pricing it
// shares with other bookings made without the rate dialog (TFrameManager).

#include "core/domain/pricing.h"
#include "core/platform/sql_connection.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/rate_plan_records.h"

void TFrameManager::PriceByRatePlan(TReservation& reservation) {
    reservation.RatePlan = PlanOptionName;
    reservation.RatePlanID = PlanOptionID;
    TRateSelectList options;
    PricePlanOption(options, reservation.RoomID, TextToDateTime(reservation.CheckInDate),
                    TextToDateTime(reservation.CheckOutDate), reservation.AdultNum, reservation.ChildrenNum,
                    reservation.InfantNum);
    const TRateSelect* plan = options.Item(0);
    reservation.RoomTotal = plan ? plan->Total : 0;
    reservation.DailyRate = plan ? plan->DailyRateText() : QString();
    reservation.Total = ReservationTotal(reservation.RoomTotal, reservation.ServiceTotal, reservation.Tax,
                                         reservation.Discount);
    reservation.Balance = ReservationBalance(reservation.Total, reservation.Paid);
}

QList<TReservation> TFrameManager::SaveBatchReservations(const TReservation& stay, const TRoomList& rooms) {
    QList<TReservation> saved;
    // One transaction for all rooms: SaveReservation tests each room against
    // the bookings stored meanwhile (and those of this batch already written).
    TTransaction transaction(Connection());
    for (const auto& room : rooms) {
        TReservation reservation = stay;
        reservation.ID = 0;
        reservation.Code.clear(); // each gets the next free code of the day as it is stored
        reservation.ProposedCode.clear();
        reservation.Status = StatusNew;
        reservation.Room = room->Name;
        reservation.RoomID = room->ID;
        PriceByRatePlan(reservation);
        SaveReservation(reservation);
        saved << reservation;
    }
    transaction.Commit();
    return saved;
}
