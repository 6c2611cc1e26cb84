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
    // The live reservation with the code (letter case counts); false when none has it.
    bool LoadReservationByCode(const QString& code, TReservation& reservation);
    // The live reservation with the ID; false (the record untouched) when it
    // was deleted or never stored.
    bool LoadReservation(int id, TReservation& reservation);
    // Stores the reservation and, when its status changed, a history row,
    // both or neither.
    void SaveReservation(TReservation& reservation);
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
};
