#pragma once
// Who may change what. Administrators (RoleID 1) may do everything
// everywhere; what an ordinary user may change depends on the area of the
// program. The main window enables every ribbon item for every user; each
// screen applies the rule of its area to its own record actions.

// Who may change the records of a list.
enum class TRoleRule {
    Everyone,            // every user adds, edits and deletes
    AdministratorOnly,   // other users only look
    AdministratorDeletes // other users add and edit but do not delete
};

enum class TRoleArea {
    MasterData,            // services, room types with rates and amenities, rooms, staff
    GuestsAndReservations, // guests section, reservation center
    ReservationSubLists,   // reservations listed in the rooms and guests sections
    ReservationServices,   // services of a reservation in the reservation center
    Other,                 // arrivals, departures, room search, rate plan, reports, dialogs
};

// RoleID of administrators; the staff editor gives every other user 2.
inline constexpr int AdministratorRoleID = 1;
inline constexpr int UserRoleID = 2;

TRoleRule RoleRuleOf(TRoleArea area);

struct TRecordActionStates {
    bool Add = false;
    bool Edit = false;
    bool Delete = false;
};

// Edit and Delete need a focused record (an index other than -1); all three
// follow the role rule.
TRecordActionStates RecordActionStates(int focusedRecordIndex, TRoleRule rule, bool administrator);
