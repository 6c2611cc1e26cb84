/*
 * Registers the reservation area's section forms and its screenshot previews with the screen
 * registry. Each section factory builds a new form, and the room and guest sections receive a
 * callback into EditReservation so they can open the reservation editor. Most previews fill their
 * dialog from PickShowcaseReservation, which scans the stored reservations of the last two years.
 * Previews that hand records to their dialog use TPreview so those records live as long as the
 * dialog. The rate and service previews return null when no showcase reservation exists.
 */
#include "ui/reservations/reservation_screens.h"

#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "core/store/rate_plan_records.h"
#include "core/store/room_records.h"
#include "core/store/service_records.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/screen_registry.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/masterdata/guest_section_form.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/masterdata/room_section_form.h"
#include "ui/reservations/rate_plan_edit_form.h"
#include "ui/reservations/rate_plan_section_form.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_batch_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/reservation_section_form.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/reservations/room_select_form.h"
#include "ui/reservations/service_select_form.h"

#include <QDate>
#include <QSpinBox>
#include <tuple>

namespace {

// A dialog that owns the records it shows, for a picture.
template <class TDialog, class... TRecords> class TPreview : public TDialog {
public:
    explicit TPreview(QWidget* owner) : TDialog(owner) {}
    // Records are members of the dialog itself, so a reference passed to Prepare stays valid for
    // the dialog's whole life.
    std::tuple<TRecords...> Records;
};

// Keeps only the date part of a stored date-time text, dropping its time of day.
TDateTime DayOf(const QString& text) {
    return TDateTime::FromDate(TextToDateTime(text).Date());
}

} // namespace

bool PickShowcaseReservation(TReservation& reservation) {
    TFrameManager& store = FrameManager();
    TReservationList list;
    const QDate today = QDate::currentDate();
    // Loads reservations from two years before today up to today, with empty guest and room texts.
    store.LoadReservations(list, today.addYears(-2), today, QString(), QString());
    const TReservation* best = nullptr;
    for (const auto& candidate : list) {
        // A candidate needs both a room and a rate plan.
        if (candidate->RoomID == 0 || candidate->RatePlan.isEmpty())
            continue;
        const bool withServices = candidate->ServiceTotal > 0;
        // A candidate replaces the best one when there is none yet, when it has services and the
        // best one does not, or when both agree on services and its BuildTime is greater. A later
        // reservation without services therefore never displaces an earlier one with services.
        if (!best || (withServices && best->ServiceTotal <= 0) ||
            (withServices == (best->ServiceTotal > 0) && candidate->BuildTime > best->BuildTime))
            best = candidate.get();
    }
    if (!best)
        return false;
    // best points into the local list, so the record is copied before the list is destroyed on
    // return.
    reservation = *best;
    return true;
}

void RegisterReservationScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("ReservationAction"),
                             [] { return new TReservationSectionForm(); });
    registry.RegisterSection(QStringLiteral("RatePlanAction"), [] { return new TRatePlanSectionForm(); });
    // The rooms section belongs to the master data but books through the reservation editor.
    registry.RegisterSection(QStringLiteral("RoomAction"), [] {
        return new TRoomSectionForm(
            [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
    });
    // The guests section is master data, but books from a guest's
    // reservations through the reservation editor, which only this area knows.
    registry.RegisterSection(QStringLiteral("GuestAction"), [] {
        return new TGuestSectionForm(
            [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
    });
    registry.RegisterPreview(QStringLiteral("RatePlanEdit"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TRatePlanEditForm, TRatePlanUpdate>(owner);
        // The summer weekends of this year at the second rate type, as a
        // receptionist would set a weekend price.
        TRatePlanUpdate& update = std::get<0>(form->Records);
        const int year = QDate::currentDate().year();
        update.Begin = QDate(year, 6, 1);
        update.End = QDate(year, 8, 31);
        const TLookupList& rateTypes = FrameManager().RateTypes();
        // Index 1 is the second rate type; with fewer than two, the rate type name stays as it
        // was.
        if (rateTypes.Count() > 1)
            update.RateTypeName = rateTypes.Item(1)->Name;
        update.Weekdays[ColFriday] = update.Weekdays[ColSaturday] = true;
        form->Prepare(update);
        return form;
    });
    registry.RegisterPreview(QStringLiteral("ReservationEdit"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TReservationEditForm, TReservation>(owner);
        TReservation& reservation = std::get<0>(form->Records);
        // The result is ignored: without a showcase reservation, the editor opens on a
        // default-constructed reservation.
        PickShowcaseReservation(reservation);
        form->SetupEditor(reservation);
        form->ShowServicePanel();
        return form;
    });
    registry.RegisterPreview(QStringLiteral("ReservationBatch"), [](QWidget* owner) -> QDialog* {
        // A group of two adults per room, three nights a fortnight ahead, in the
        // first three rooms free for it.
        auto* form = new TReservationBatchForm(owner);
        TFrameManager& store = FrameManager();
        TReservation reservation;
        TGuest guest;
        if (PickShowcaseReservation(reservation)) {
            store.LoadGuest(reservation.GuestID, guest);
            // The guest is taken only when loading gave a positive ID.
            if (guest.ID > 0)
                form->TakeGuest(guest);
        }
        const QDate in = QDate::currentDate().addDays(14);
        form->CheckInEdit()->SetDate(in);
        form->CheckOutEdit()->SetDate(in.addDays(3));
        form->AdultEdit()->setValue(2);
        TRoomList free;
        // The search uses the same check-in and check-out days that were just set on the form.
        store.FindFreeRooms(free, 2, 0, TDateTime::FromDate(in), TDateTime::FromDate(in.addDays(3)), 0,
                            QString(), 0);
        // At most three rooms, or fewer when fewer are free.
        for (int i = 0; i < qMin(free.Count(), 3); ++i)
            form->TakeRoom(*free.Item(i));
        return form;
    });
    registry.RegisterPreview(QStringLiteral("RoomSelect"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TRoomSelectForm, TRoom>(owner);
        TReservation reservation;
        const QDate today = QDate::currentDate();
        // Fallback stay of three nights starting a fortnight ahead, the same as in the batch
        // preview.
        TDateTime in = TDateTime::FromDate(today.addDays(14));
        TDateTime out = TDateTime::FromDate(today.addDays(17));
        if (PickShowcaseReservation(reservation)) {
            in = DayOf(reservation.CheckInDate);
            out = DayOf(reservation.CheckOutDate);
        }
        // The adult count is raised to at least one, so a default reservation still searches for a
        // person; the other counts and the ID pass through unchanged.
        form->Prepare(std::get<0>(form->Records), qMax(reservation.AdultNum, 1), in, out,
                      reservation.ChildrenNum, reservation.InfantNum, reservation.ID);
        form->Search();
        return form;
    });
    registry.RegisterPreview(QStringLiteral("RateSelect"), [](QWidget* owner) -> QDialog* {
        TReservation reservation;
        if (!PickShowcaseReservation(reservation))
            return nullptr;
        auto* form = new TPreview<TRateSelectForm, TRateSelect>(owner);
        form->Prepare(std::get<0>(form->Records), reservation.Room, reservation.RoomID,
                      DayOf(reservation.CheckInDate), DayOf(reservation.CheckOutDate), reservation.AdultNum,
                      reservation.ChildrenNum, reservation.InfantNum);
        return form;
    });
    registry.RegisterPreview(QStringLiteral("ReservationServiceEdit"), [](QWidget* owner) -> QDialog* {
        TReservation reservation;
        if (!PickShowcaseReservation(reservation))
            return nullptr;
        TReservationServiceList services;
        FrameManager().LoadReservationServices(services, reservation.ID);
        auto* form = new TPreview<TReservationServiceEditForm, TReservationService>(owner);
        TReservationService& service = std::get<0>(form->Records);
        // Shows the reservation's first stored service if there is one; otherwise a default
        // service linked only by the reservation ID.
        if (!services.IsEmpty())
            service = *services.Item(0);
        service.ReservationID = reservation.ID;
        form->Prepare(service);
        return form;
    });
    registry.RegisterPreview(QStringLiteral("GuestEdit"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TGuestEditForm, TGuest>(owner);
        TReservation reservation;
        TGuest& guest = std::get<0>(form->Records);
        if (PickShowcaseReservation(reservation))
            FrameManager().LoadGuest(reservation.GuestID, guest);
        form->Prepare(guest);
        return form;
    });
    registry.RegisterPreview(QStringLiteral("GuestSelect"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TGuestSelectForm, TGuest>(owner);
        TReservation reservation;
        PickShowcaseReservation(reservation);
        // The first letters of the guest's name, as a receptionist would type them.
        form->Prepare(std::get<0>(form->Records), reservation.GuestName.left(2));
        form->Search();
        return form;
    });
    registry.RegisterPreview(QStringLiteral("ServiceSelect"), [](QWidget* owner) -> QDialog* {
        auto* form = new TPreview<TServiceSelectForm, TService>(owner);
        form->Prepare(std::get<0>(form->Records), QString());
        form->Search();
        return form;
    });
}
