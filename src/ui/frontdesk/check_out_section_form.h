#pragma once
// The departure list: the reservations that depart on the chosen day, every
// status included. Check Out opens the reservation editor with "CheckOut"
// preset where the stored status allows it, and asks first when the stay
// is not settled (its balance is not 0). Postpone opens the editor with the
// stored status kept: a guest who extends the stay is not checked out.

#include "ui/frontdesk/day_list_section_form.h"

class TCheckOutSectionForm : public TDayListSectionForm {
    Q_OBJECT
public:
    explicit TCheckOutSectionForm(QWidget* parent = nullptr);

    QAction* CheckOutAction() const { return ActionCheckOut; }
    QAction* PostponeAction() const { return ActionPostpone; }

protected:
    void AddActions() override;

private:
    void CheckOut(TReservation& reservation);

    QAction* ActionCheckOut = nullptr;
    QAction* ActionPostpone = nullptr;
};
