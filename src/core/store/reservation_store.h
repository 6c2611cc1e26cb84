#pragma once
// Reservations, their status history and booked services.

#include "core/store/reservation_records.h"
#include "core/store/store_core.h"

#include <QDate>
#include <QStringList>

class TReservationStore : public virtual TStoreCore {
public:
    // Reservations booked between the two days (whole days), optionally only
    // those whose guest name, e-mail or phone contains guestText and whose
    // room name starts with roomText.
    void LoadReservations(TReservationList& list, const QDate& fromDate, const QDate& toDate,
                          const QString& guestText, const QString& roomText);
    // Today's "yymmdd" followed by the next counter of the day.
    QString NewReservationCode();
    QString NewReservationCode(const QDate& today);
    bool ReservationCodeExists(int id, const QString& code);
    // The live reservation with the code (compared as the database compares
    // text, letter case ignored; the lowest ID); false when none has it.
    bool LoadReservationByCode(const QString& code, TReservation& reservation);
    // The live reservation with the ID; false (the record untouched) when it
    // was deleted or never stored.
    bool LoadReservation(int id, TReservation& reservation);
    // Stores the reservation and, when its status changed, a history row,
    // both or neither. One transaction (which holds the write lock from its
    // start) checks the rules and writes, so another desk cannot slip a
    // booking in between; a refusal is a TRuleError and stores nothing:
    // - the status may change only as ListAllowedStatuses offers from the
    //   stored one (a new reservation comes from no status, so it is New);
    // - a code another live reservation holds is refused; a new reservation
    //   whose code is its ProposedCode, or empty, gets the next free code of
    //   the day instead;
    // - a live reservation's room must be a live room that takes its adults
    //   and children, and, unless the reservation is cancelled, no other live
    //   reservation other than a cancelled one may hold the room on a night
    //   of the stay.
    // A room, party, stay or code left as stored is not checked again, so
    // bookings stored before these rules can still be changed and closed.
    // The record learns its ID, code and write time once all is stored.
    void SaveReservation(TReservation& reservation);
    // The code the next new reservation gets: today's next code, or the first
    // one after it that no live reservation has.
    QString NextFreeReservationCode();
    // The reservation editor's OK: the reservation, then every service of the
    // list attached to it (ReservationID = the reservation's ID), in one
    // transaction. A failure stores none of it and leaves the records as they were.
    void SaveReservationWithServices(TReservation& reservation, TReservationServiceList& services);
    void DeleteReservation(int id);
    void LoadStatusHistory(TReservationStatusList& list, int reservationID);
    void LoadReservationServices(TReservationServiceList& list, int reservationID);
    void LoadArrivals(TReservationList& list, const QDate& date);
    void LoadDepartures(TReservationList& list, const QDate& date);
    void SaveReservationService(TReservationService& service);
    void DeleteReservationService(int id);
    void DeleteOrphanReservationServices();
    // Sums the live services into ServiceTotal, recomputes Total and Balance, saves.
    void RecalcServiceTotal(TReservation& reservation);

    // Status names a user may choose for a reservation whose stored status is `status`.
    static void ListAllowedStatuses(QStringList& names, int status);
    static int StatusCodeOf(const QString& name);
    // Whether a reservation stored with the status may be given `wanted`:
    // keeping the status always may; a change only as ListAllowedStatuses offers.
    static bool StatusChangeAllowed(int stored, int wanted);

private:
    // What the rules compare a save with: the live row as stored, if any.
    struct TStoredBooking {
        bool Exists = false;
        int Status = StatusNone;
        QString Code;
        int RoomID = 0;
        QString CheckInDate;
        QString CheckOutDate;
        int AdultNum = 0;
        int ChildrenNum = 0;
    };
    TStoredBooking ReadStoredBooking(int id);
    // Checks every rule for the save (throws TRuleError) and gives the code
    // the row is to be stored with. Runs inside the saving transaction.
    QString KeepReservationRules(const TReservation& reservation, const TStoredBooking& stored);
    void KeepRoomRules(const TReservation& reservation, const TStoredBooking& stored);
};
