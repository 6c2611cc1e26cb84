#pragma once
// How far a new hotel is set up: what the first-start checklist of the main
// window asks for until the hotel can take its first booking.

#include "core/store/store_core.h"

#include <QDate>

// The administrator every new database has; it cannot be deleted.
inline constexpr int BuiltInAdministratorID = 1;

struct TSetupProgress {
    bool HasReservations = false; // a hotel in use: booked at least once
    bool HasRoomTypes = false;
    bool HasRooms = false;
    bool HasRatePlanThisYear = false;
    bool AdministratorHasPassword = false;

    // Nothing is missing.
    bool Complete() const {
        return HasRoomTypes && HasRooms && HasRatePlanThisYear && AdministratorHasPassword;
    }
    // The checklist is for a new hotel: shown until nothing is missing, and
    // never once bookings are taken (a hotel in use has found its way).
    bool ChecklistWanted() const { return !HasReservations && !Complete(); }
};

class TSetupStore : public virtual TStoreCore {
public:
    // Any reservation ever stored, live room types and rooms, a stored plan
    // for the year of `today`, and a password for the built-in administrator.
    TSetupProgress LoadSetupProgress(const QDate& today);

private:
    // The administrator's stored hash last checked, and whether it was made
    // from an empty password: a check of a hash is slow on purpose, and the
    // checklist looks again whenever the window is shown anew.
    QString CheckedHash;
    bool CheckedHashIsEmptyPassword = false;
};
