/*
 * Arrival list section. It registers five row actions on the day-list base: four open the
 * reservation editor with a target status, and one edits the reservation's guest and writes the
 * result back through the frame manager.
 */
#include "ui/frontdesk/check_in_section_form.h"

#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/hotel_application.h"
#include "ui/masterdata/guest_edit_form.h"

TCheckInSectionForm::TCheckInSectionForm(QWidget* parent) : TDayListSectionForm(TDayList::Arrivals, parent) {
    setObjectName(QStringLiteral("CheckInSectionForm"));
}

void TCheckInSectionForm::AddActions() {
    // The order of these calls is the order of the buttons in the bar, from the left.
    ActionCheckIn = AddStatusAction("CheckInAction", "Check &In", StatusCheckIn);
    // A postponed arrival is a changed booking: the new dates are typed in the editor.
    ActionPostpone = AddStatusAction("CheckInPostPoneAction", "&Postpone", StatusModify);
    ActionCancel = AddStatusAction("CancelAction", "&Cancel", StatusCancel);
    ActionNoShow = AddStatusAction("NoShowAction", "&No Show", StatusNoShow);
    // Edit Guest has no status rule, so it is enabled whenever a reservation is focused.
    ActionEditGuest = AddRowAction(
        "EditGuestInfoAction", "&Edit Guest", [](const TReservation&) { return true; },
        [this](TReservation& reservation) { EditGuest(reservation); });
}

void TCheckInSectionForm::EditGuest(TReservation& reservation) {
    TFrameManager& store = FrameManager();
    TGuest guest;
    if (reservation.GuestID > 0)
        store.LoadGuest(reservation.GuestID, guest);
    // ID 0 here means the reservation held no guest ID or the load filled in none.
    if (guest.ID == 0) {
        // Opening an empty editor here would add a guest the reservation does not point to.
        ShowInfo(this, Text(QStringLiteral("GuestMissing"),
                            QStringLiteral("The guest of this reservation no longer exists. Choose the "
                                           "guest again in the reservation.")));
        return;
    }
    // A cancelled editor leaves the reservation untouched.
    if (!EditGuestRecord(this, guest))
        return;
    store.UpdateReservationGuest(reservation, guest);
}
