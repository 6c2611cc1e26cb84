/*
 * Departure list section. Check Out is enabled by the shared status rule and first asks about an
 * unsettled balance. Postpone is enabled for any open stay and opens the editor with no preset
 * status.
 */
#include "ui/frontdesk/check_out_section_form.h"

#include "core/platform/number_format.h"
#include "core/platform/text_format.h"

#include <cmath>

namespace {
// A balance below half a cent is settled.
bool IsSettled(double balance) {
    // Both signs count: a balance of 0.004 is settled, while a credit of -0.01 is not and still
    // brings up the question.
    return std::abs(balance) < 0.005;
}

// A stay that is still open: booked, changed or in the house.
bool IsOpenStay(const TReservation& reservation) {
    return reservation.Status == StatusNew || reservation.Status == StatusModify ||
           reservation.Status == StatusCheckIn;
}
} // namespace

TCheckOutSectionForm::TCheckOutSectionForm(QWidget* parent)
    : TDayListSectionForm(TDayList::Departures, parent) {
    setObjectName(QStringLiteral("CheckOutSectionForm"));
}

void TCheckOutSectionForm::AddActions() {
    ActionCheckOut = AddRowAction(
        "CheckOutAction", "Check &Out",
        [](const TReservation& reservation) { return CanPresetStatus(reservation.Status, StatusCheckOut); },
        [this](TReservation& reservation) { CheckOut(reservation); });
    ActionPostpone =
        AddRowAction("CheckOutPostPoneAction", "Pos&tpone", IsOpenStay, [this](TReservation& reservation) {
            EditReservationWithStatus(reservation, StatusNone);
        });
}

void TCheckOutSectionForm::CheckOut(TReservation& reservation) {
    // Answering No ends the flow before the editor opens; a settled stay goes straight to the
    // editor.
    if (!IsSettled(reservation.Balance) &&
        !AskYesNo(this, Format(Text(QStringLiteral("BalanceNotSettled"),
                                    QStringLiteral("The balance of this reservation is %s. Check out all "
                                                   "the same?")),
                               {FormatNumber(MoneyFormat(), reservation.Balance)})))
        return;
    EditReservationWithStatus(reservation, StatusCheckOut);
}
