#pragma once
// The program's one data-access object. Every store operation builds a Jet
// statement and runs it through OpenQuery, ExecQuery or OpenControlQuery.
// The operations are declared and defined one family per file pair
// (user_store, guest_store, ...); this class joins the families over one
// shared core (connection, queries, current user, catalogue).

#include "core/store/guest_store.h"
#include "core/store/rate_plan_store.h"
#include "core/store/report_store.h"
#include "core/store/reservation_store.h"
#include "core/store/room_store.h"
#include "core/store/room_type_store.h"
#include "core/store/service_store.h"
#include "core/store/setup_store.h"
#include "core/store/user_store.h"

class TFrameManager final : public TUserStore,
                            public TGuestStore,
                            public TRoomTypeStore,
                            public TRoomStore,
                            public TServiceStore,
                            public TReservationStore,
                            public TRatePlanStore,
                            public TReportStore,
                            public TSetupStore {
public:
    // Opens the database of the data folder, loads the rate types and the
    // users; throws THotelError("database error") when no user can be read.
    explicit TFrameManager(TMainDataModule& dataModule);
    ~TFrameManager() override;

    // Batch booking: one new reservation per room, in room order, for the
    // stay's guest, dates, party, payment, booker and note. Each gets the next
    // free code, the status New with its history row, and the room's own plan
    // price (PriceByRatePlan). Every reservation is stored under the rules of
    // SaveReservation, so a room taken meanwhile or too small for the party is
    // refused (TRuleError). All or nothing: a refusal or any failure stores
    // none. Returns the reservations as stored.
    QList<TReservation> SaveBatchReservations(const TReservation& stay, const TRoomList& rooms);
    // Prices the stay in the reservation's room by the rate plan: the plan
    // option as its rate, the plan price as room total with the nightly
    // breakdown, and total and balance by the usual rule.
    void PriceByRatePlan(TReservation& reservation);
};
