/*
 * Builds the refusals the store throws. Each factory writes an English message with Format, passes
 * it with its kind to the private constructor, and then fills only the fields that belong to that
 * kind. Every other field keeps its default, such as 0 or an empty string. StatusText gives the
 * status names that StatusNotAllowed quotes.
 */
#include "core/store/rule_error.h"

#include "core/platform/text_format.h"
#include "core/store/reservation_records.h"

namespace {
// An empty name from StatusNameOf becomes "no status", so the message never leaves a blank where a
// status belongs.
QString StatusText(int status) {
    const QString name = StatusNameOf(status);
    return name.isEmpty() ? QStringLiteral("no status") : name;
}
} // namespace

TRuleError TRuleError::RoomTaken(int roomID, const QString& roomName, const QString& otherCode,
                                 const QString& otherGuest) {
    // The wording depends on what is known of the other booking. With no code, it is not named at
    // all. With a code but no guest, only the code is quoted. With both, both are quoted. For
    // example, room "101", code "R17" and an empty guest give "Room 101 is booked by reservation
    // R17 for some of these nights."
    TRuleError error(
        TKind::RoomTaken,
        otherCode.isEmpty()
            ? Format(QStringLiteral("Room %s is booked by another reservation for some of these nights."),
                     {roomName})
        : otherGuest.isEmpty()
            ? Format(QStringLiteral("Room %s is booked by reservation %s for some of these nights."),
                     {roomName, otherCode})
            : Format(QStringLiteral("Room %s is booked by reservation %s of %s for some of these nights."),
                     {roomName, otherCode, otherGuest}));
    error.RoomID = roomID;
    error.RoomName = roomName;
    error.Code = otherCode;
    error.GuestName = otherGuest;
    return error;
}

TRuleError TRuleError::RoomGone(int roomID, const QString& roomName) {
    TRuleError error(TKind::RoomGone, Format(QStringLiteral("Room %s no longer exists."), {roomName}));
    error.RoomID = roomID;
    error.RoomName = roomName;
    return error;
}

TRuleError TRuleError::OverCapacity(int roomID, const QString& roomName, int adults, int children,
                                    int maxAdults, int maxChildren) {
    // The room's limits come before the party, following the order of the argument list. For
    // example, limits of 2 and 1 with a party of 3 and 0 read "takes at most 2 adult(s) and 1
    // child(ren); the reservation has 3 adult(s) and 0 child(ren)."
    TRuleError error(TKind::OverCapacity,
                     Format(QStringLiteral("Room %s takes at most %d adult(s) and %d child(ren); the "
                                           "reservation has %d adult(s) and %d child(ren)."),
                            {roomName, maxAdults, maxChildren, adults, children}));
    error.RoomID = roomID;
    error.RoomName = roomName;
    error.Adults = adults;
    error.Children = children;
    error.MaxAdults = maxAdults;
    error.MaxChildren = maxChildren;
    return error;
}

TRuleError TRuleError::StatusNotAllowed(int storedStatus, int wantedStatus) {
    TRuleError error(TKind::StatusNotAllowed,
                     Format(QStringLiteral("A reservation with the status %s cannot be given the status %s."),
                            {StatusText(storedStatus), StatusText(wantedStatus)}));
    error.StoredStatus = storedStatus;
    error.WantedStatus = wantedStatus;
    return error;
}

TRuleError TRuleError::CodeTaken(const QString& code) {
    TRuleError error(TKind::CodeTaken,
                     Format(QStringLiteral("Another reservation has the code %s."), {code}));
    error.Code = code;
    return error;
}

// Each kind of record quotes only the counts that apply to it, but the whole usage is copied into
// the error. The counts come from the caller, since this factory does not check Any() itself.
TRuleError TRuleError::StillInUse(TRecord record, int recordID, const TUsage& usage) {
    QString text;
    switch (record) {
    case TRecord::Room:
        text = Format(QStringLiteral("This room still has %d reservation(s) that have not ended."),
                      {usage.Reservations});
        break;
    case TRecord::RoomType:
        text = Format(QStringLiteral("This room type is still used by %d room(s) and %d rate(s)."),
                      {usage.Rooms, usage.Rates});
        break;
    case TRecord::RateType:
        text = Format(QStringLiteral("This rate type is still used by %d rate(s) and %d day(s) of the rate "
                                     "plan from today on."),
                      {usage.Rates, usage.PlanDays});
        break;
    case TRecord::ServiceType:
        text = Format(QStringLiteral("This service type is still used by %d service(s)."), {usage.Services});
        break;
    }
    TRuleError error(TKind::StillInUse, text);
    error.Record = record;
    error.RecordID = recordID;
    error.Usage = usage;
    return error;
}
