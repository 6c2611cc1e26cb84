/*
 * Turns a booking request into a stored reservation. It finds the room by name and the guest by a
 * whole-name match, ignoring case, among the store's search results. It fills a new reservation
 * with the day's proposed code, status New and the guest's contact details, and has the store
 * price it by the rate plan and save it. It then writes a two-line CSV: the header and the stored
 * values.
 */
#include "cli/cli_booking.h"

#include "cli/cli_commands.h"
#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"

namespace {
// Who booked it, in the reservation and its status history.
const QString BookerName = QStringLiteral("hotelctl");
} // namespace

void BookStay(TFrameManager& store, const TBookingRequest& request, QTextStream& out) {
    TRoom room;
    if (!store.LoadRoomByName(request.Room, room))
        throw THotelError(QStringLiteral("no room is named \"%1\"").arg(request.Room));
    TGuestList candidates;
    store.SearchGuests(candidates, request.Guest, QString(), QString());
    const TGuest* guest = nullptr;
    // Several guests may share a name. Among the results that match the whole name, ignoring case,
    // the lowest ID wins, so the same guest is picked on every run.
    for (const auto& candidate : candidates)
        if (candidate->Name.compare(request.Guest, Qt::CaseInsensitive) == 0 &&
            (!guest || candidate->ID < guest->ID))
            guest = candidate.get();
    if (!guest)
        throw THotelError(QStringLiteral("no guest is named \"%1\"").arg(request.Guest));

    // The booker's name goes on the store's current user before anything is saved, so the status
    // history the store writes carries it.
    store.CurrentUser().Name = BookerName;
    TReservation reservation;
    reservation.Code = store.NewReservationCode();
    // ProposedCode keeps the code asked for, since the store may give Code the next free one on
    // save.
    reservation.ProposedCode = reservation.Code;
    reservation.Status = StatusNew;
    reservation.GuestID = guest->ID;
    reservation.GuestName = guest->Name;
    reservation.GuestEmail = guest->EMail;
    reservation.GuestPhone = guest->Phone1;
    reservation.CheckInDate = DateToText(TDateTime::FromDate(request.From));
    reservation.CheckOutDate = DateToText(TDateTime::FromDate(request.To));
    reservation.AdultNum = request.Adults;
    reservation.ChildrenNum = request.Children;
    reservation.RoomID = room.ID;
    reservation.Room = room.Name;
    reservation.BuildTime = DateTimeToText(TDateTime::Now());
    reservation.Builder = BookerName;
    // Pricing must come before the save so that the stored and printed Total holds the rate plan's
    // amount.
    store.PriceByRatePlan(reservation);
    store.SaveReservation(reservation);

    out << CsvLine({QStringLiteral("code"), QStringLiteral("room"), QStringLiteral("guest"),
                    QStringLiteral("check_in"), QStringLiteral("check_out"), QStringLiteral("adults"),
                    QStringLiteral("children"), QStringLiteral("status"), QStringLiteral("total")})
        << '\n';
    // Written after the save, so the code and total shown are the ones the store kept.
    out << CsvLine({reservation.Code, reservation.Room, reservation.GuestName, reservation.CheckInDate,
                    reservation.CheckOutDate, QString::number(reservation.AdultNum),
                    QString::number(reservation.ChildrenNum), StatusNameOf(reservation.Status),
                    FloatToText(reservation.Total)})
        << '\n';
}
