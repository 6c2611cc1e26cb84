// The rules a reservation is stored under (TReservationStore::SaveReservation):
// allowed status changes, unique codes, a live room that takes the party and
// is free on every night of the stay. They run inside the saving transaction.

#include "core/platform/date_time.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/reservation_store.h"
#include "core/store/rule_error.h"

namespace {
// Two date texts name the same day (a stored date reads back as its text form).
bool SameDay(const QString& left, const QString& right) {
    TDateTime a, b;
    if (!TryTextToDateTime(left, a) || !TryTextToDateTime(right, b))
        return left == right;
    return a.Date() == b.Date();
}
} // namespace

TReservationStore::TStoredBooking TReservationStore::ReadStoredBooking(int id) {
    TStoredBooking stored;
    if (id == 0)
        return stored; // an ID of 0 is always a new row
    OpenControlQuery(
        QStringLiteral("Select Status, Code, RoomID, CheckInDate, CheckOutDate, AdultNum, ChildrenNum "
                       "From Reservation Where IsDelete = 0 And ID = ? "),
        {id});
    if (Control->IsEmpty())
        return stored;
    stored.Exists = true;
    stored.Status = Control->IntegerOf("Status");
    stored.Code = Control->TextOf("Code");
    stored.RoomID = Control->IntegerOf("RoomID");
    stored.CheckInDate = Control->TextOf("CheckInDate");
    stored.CheckOutDate = Control->TextOf("CheckOutDate");
    stored.AdultNum = Control->IntegerOf("AdultNum");
    stored.ChildrenNum = Control->IntegerOf("ChildrenNum");
    return stored;
}

QString TReservationStore::KeepReservationRules(const TReservation& r, const TStoredBooking& stored) {
    // A row written as deleted takes no room and no code.
    if (r.IsDelete != 0)
        return r.Code;
    if (!StatusChangeAllowed(stored.Status, r.Status))
        throw TRuleError::StatusNotAllowed(stored.Status, r.Status);

    const bool drawCode = !stored.Exists && (r.Code.isEmpty() || r.Code == r.ProposedCode);
    // A code the user typed (or changed) must be the reservation's own.
    if (!drawCode && !r.Code.isEmpty() && (!stored.Exists || r.Code != stored.Code) &&
        ReservationCodeExists(r.ID, r.Code))
        throw TRuleError::CodeTaken(r.Code);

    KeepRoomRules(r, stored);
    // Drawn last, right before the write: the counter of the day as it is now,
    // while this transaction holds the write lock.
    return drawCode ? NextFreeReservationCode() : r.Code;
}

void TReservationStore::KeepRoomRules(const TReservation& r, const TStoredBooking& stored) {
    if (r.RoomID <= 0)
        return;
    const bool roomChanged = !stored.Exists || stored.RoomID != r.RoomID;
    const bool partyChanged = stored.AdultNum != r.AdultNum || stored.ChildrenNum != r.ChildrenNum;
    const bool stayChanged = !stored.Exists || !SameDay(stored.CheckInDate, r.CheckInDate) ||
                             !SameDay(stored.CheckOutDate, r.CheckOutDate);
    // A cancelled reservation frees its room; one that comes back from
    // cancelled takes it again and is tested like a new one.
    const bool comesBack = stored.Status == StatusCancel && r.Status != StatusCancel;

    if (roomChanged || partyChanged || comesBack) {
        OpenControlQuery(
            QStringLiteral("Select AdultNum, ChildrenNum From Room Where IsDelete = 0 And ID = ? "),
            {r.RoomID});
        if (Control->IsEmpty())
            throw TRuleError::RoomGone(r.RoomID, r.Room);
        const int maxAdults = Control->IntegerOf("AdultNum");
        const int maxChildren = Control->IntegerOf("ChildrenNum");
        if (r.AdultNum > maxAdults || r.ChildrenNum > maxChildren)
            throw TRuleError::OverCapacity(r.RoomID, r.Room, r.AdultNum, r.ChildrenNum, maxAdults,
                                           maxChildren);
    }

    if (r.Status == StatusCancel)
        return;
    if (!roomChanged && !stayChanged && !comesBack)
        return;
    // A stay without readable dates holds no night (and the write refuses it).
    TDateTime checkIn, checkOut;
    if (!TryTextToDateTime(r.CheckInDate, checkIn) || !TryTextToDateTime(r.CheckOutDate, checkOut))
        return;
    // The overlap test of the free-room search, for this room, naming the
    // first reservation that holds it and its guest.
    OpenControlQuery(
        QStringLiteral("Select Top 1 Code, GuestName From Reservation Where IsDelete = 0 And RoomID = ? And "
                       "((CheckInDate <= ? And CheckOutDate > ?) Or (CheckInDate >= ? And "
                       "CheckInDate < ?)) And Status <> ? And ID <> ? Order By CheckInDate, ID "),
        {r.RoomID, TSqlParam::Date(checkIn.Date()), TSqlParam::Date(checkIn.Date()),
         TSqlParam::Date(checkIn.Date()), TSqlParam::Date(checkOut.Date()), int(StatusCancel), r.ID});
    if (!Control->IsEmpty())
        throw TRuleError::RoomTaken(r.RoomID, r.Room, Control->TextOf("Code"), Control->TextOf("GuestName"));
}
