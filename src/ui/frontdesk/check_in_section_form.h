#pragma once
// The arrival list: the reservations that arrive on the chosen day, every
// status included. Check In, Postpone, Cancel and No Show open the
// reservation editor with that status preset where the stored status allows
// it; Edit Guest opens the reservation's guest in the guest editor and
// copies the edited name, e-mail and phone into the reservation.

#include "ui/frontdesk/day_list_section_form.h"

class TCheckInSectionForm : public TDayListSectionForm {
    Q_OBJECT
public:
    explicit TCheckInSectionForm(QWidget* parent = nullptr);

    QAction* CheckInAction() const { return ActionCheckIn; }
    QAction* PostponeAction() const { return ActionPostpone; }
    QAction* CancelAction() const { return ActionCancel; }
    QAction* NoShowAction() const { return ActionNoShow; }
    QAction* EditGuestAction() const { return ActionEditGuest; }

protected:
    void AddActions() override;

private:
    // The guest editor on the reservation's guest; a guest that no longer
    // exists is said so, and nothing is opened or created.
    void EditGuest(TReservation& reservation);

    QAction* ActionCheckIn = nullptr;
    QAction* ActionPostpone = nullptr;
    QAction* ActionCancel = nullptr;
    QAction* ActionNoShow = nullptr;
    QAction* ActionEditGuest = nullptr;
};
