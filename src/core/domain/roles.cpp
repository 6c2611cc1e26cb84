/*
 * Maps each area of the program to its role rule, then turns a rule, the administrator flag and
 * the focused record index into the enabled states of Add, Edit and Delete.
 */
#include "core/domain/roles.h"

TRoleRule RoleRuleOf(TRoleArea area) {
    switch (area) {
    case TRoleArea::MasterData:
    case TRoleArea::ReservationServices: return TRoleRule::AdministratorOnly; // ordinary users only look
    case TRoleArea::GuestsAndReservations:
    case TRoleArea::ReservationSubLists:
        return TRoleRule::AdministratorDeletes; // ordinary users add and edit
    case TRoleArea::Other: break;
    }
    return TRoleRule::Everyone;
}

TRecordActionStates RecordActionStates(int focusedRecordIndex, TRoleRule rule, bool administrator) {
    const bool mayChange = administrator || rule != TRoleRule::AdministratorOnly;
    const bool mayDelete = administrator || rule == TRoleRule::Everyone;
    const bool focused = focusedRecordIndex != -1;
    // Example: an ordinary user with AdministratorDeletes and record 3 focused gets Add and Edit
    // on and Delete off.
    return {mayChange, mayChange && focused, mayDelete && focused};
}
