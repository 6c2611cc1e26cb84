#pragma once
// The refusal of a change that would break a rule the store keeps: no room
// booked twice for a night, no more guests than a room takes, only the status
// changes the allowed-status table offers, one live reservation per code, and
// nothing deleted that live records still use. The store checks these inside
// the saving transaction, whatever screen or program asks; the error carries
// the facts a screen needs to word its own message from the catalogue, and its
// Text() is the English message for those without one (hotelctl, the log).

#include "core/platform/errors.h"

class TRuleError : public THotelError {
public:
    enum class TKind {
        RoomTaken,        // another live, not cancelled booking holds the room on a night of the stay
        RoomGone,         // the booked room is not a live room (deleted meanwhile)
        OverCapacity,     // more adults or more children than the room takes
        StatusNotAllowed, // the allowed-status table does not offer the change from the stored status
        CodeTaken,        // another live reservation holds the code
        StillInUse,       // a delete of a record that live records still use
    };
    // What a refused delete was about.
    enum class TRecord { Room, RoomType, RateType, ServiceType };
    // How many live records use the record, by kind; only those that apply
    // to the record are counted.
    struct TUsage {
        int Reservations = 0; // a room's reservations that have not ended, cancelled ones left out
        int Rooms = 0;        // a room type's live rooms
        int Rates = 0;        // live rates of live room types (of a room type, or of a rate type)
        int PlanDays = 0;     // days of the rate plan from today on that give a rate type
        int Services = 0;     // a service type's live services
        bool Any() const { return Reservations + Rooms + Rates + PlanDays + Services > 0; }
    };

    static TRuleError RoomTaken(int roomID, const QString& roomName, const QString& otherCode,
                                const QString& otherGuest);
    static TRuleError RoomGone(int roomID, const QString& roomName);
    static TRuleError OverCapacity(int roomID, const QString& roomName, int adults, int children,
                                   int maxAdults, int maxChildren);
    static TRuleError StatusNotAllowed(int storedStatus, int wantedStatus);
    static TRuleError CodeTaken(const QString& code);
    static TRuleError StillInUse(TRecord record, int recordID, const TUsage& usage);

    TKind Kind;
    // RoomTaken, RoomGone, OverCapacity: the room of the booking.
    int RoomID = 0;
    QString RoomName;
    // CodeTaken: the code refused; RoomTaken: the code of the booking that holds the room.
    QString Code;
    // RoomTaken: the guest of the booking that holds the room.
    QString GuestName;
    // OverCapacity: the party and what the room takes.
    int Adults = 0;
    int Children = 0;
    int MaxAdults = 0;
    int MaxChildren = 0;
    // StatusNotAllowed: the stored status (0 for a new reservation) and the one asked for.
    int StoredStatus = 0;
    int WantedStatus = 0;
    // StillInUse: the record and what uses it.
    TRecord Record = TRecord::Room;
    int RecordID = 0;
    TUsage Usage;

private:
    TRuleError(TKind kind, const QString& text) : THotelError(text), Kind(kind) {}
};
