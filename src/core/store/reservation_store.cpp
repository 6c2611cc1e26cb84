/*
 * Reads and writes reservations, their status history and their booked services. A reservation
 * save reads the stored row, runs KeepReservationRules against it, writes the row with SaveRow
 * and, when the status changed, appends a ReservationStatus row, all in one TTransaction. Deletes
 * only set IsDelete = 1, so the loaders filter on IsDelete = 0. SaveReservationWithServices and
 * RecalcServiceTotal both reach SaveReservation, so its transaction can nest inside a caller's.
 * ListAllowedStatuses holds the one table of status moves, read both for the editor's choices and
 * by StatusChangeAllowed.
 */
#include "core/store/reservation_store.h"

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/reservation_codes.h"
#include "core/store/rule_error.h"

#include <cmath>
#include <vector>

// BuildTime is bounded by the start of fromDate and the end of toDate, so a booking made late on
// toDate is still listed.
void TReservationStore::LoadReservations(TReservationList& list, const QDate& fromDate, const QDate& toDate,
                                         const QString& guestText, const QString& roomText) {
    TBoundSql sql;
    sql.Add(QStringLiteral("Select * From Reservation Where IsDelete = 0 And (BuildTime Between ? And ?) "),
            {TSqlParam::Date(fromDate), TSqlParam::EndOfDay(toDate)});
    // Each filter is appended to the same statement with its parameters in placeholder order; the
    // one pattern is passed three times because each ? takes its own value.
    if (!guestText.isEmpty()) {
        const TSqlParam pattern = TSqlParam::Contains(guestText);
        sql.Add(QStringLiteral("And (GuestName Like ? Or GuestEmail Like ? Or GuestPhone Like ?) "),
                {pattern, pattern, pattern});
    }
    // The room filter is a prefix match, while the guest filter matches anywhere in the text.
    if (!roomText.isEmpty())
        sql.Add(QStringLiteral("And Room Like ? "), {TSqlParam::StartsWith(roomText)});
    // In the order they were booked, as the booking-time index reads them, on every engine.
    sql.Add(QStringLiteral("Order By BuildTime, ID "));
    LoadRecords(list, sql.Text, sql.Params);
}

QString TReservationStore::NewReservationCode() {
    return NewReservationCode(QDate::currentDate());
}

// Only proposes a code and reserves nothing: a new reservation saved with this code unchanged
// (equal to its ProposedCode) gets NextFreeReservationCode at save time instead.
QString TReservationStore::NewReservationCode(const QDate& today) {
    return ProposedReservationCode(*Main, today);
}

// Called by KeepReservationRules as the last rule, inside the saving transaction, so the day's
// counter is read just before the write.
QString TReservationStore::NextFreeReservationCode() {
    return FreeReservationCode(*Main, QDate::currentDate());
}

bool TReservationStore::ReservationCodeExists(int id, const QString& code) {
    return LiveReservationCodeExists(*Main, id, code);
}

// Ordering by ID makes the loaded row the lowest ID when several live rows share the code; a miss
// leaves the record untouched.
bool TReservationStore::LoadReservationByCode(const QString& code, TReservation& reservation) {
    OpenQuery(QStringLiteral("Select * From Reservation Where IsDelete = 0 And Code = ? Order By ID "),
              {code});
    if (Main->RecordCount() == 0)
        return false;
    reservation.LoadFromQuery(*Main);
    return true;
}

bool TReservationStore::LoadReservation(int id, TReservation& reservation) {
    OpenQuery(QStringLiteral("Select * From Reservation Where IsDelete = 0 And ID = ? "), {id});
    if (Main->RecordCount() == 0)
        return false;
    reservation.LoadFromQuery(*Main);
    return true;
}

// The order is fixed: the stored row is read, the rules run against it, then the writes happen;
// the record itself is changed only after Commit.
void TReservationStore::SaveReservation(TReservation& r) {
    try {
        // The checks and the writes share one transaction: the reservation and
        // its history row stay together, and the outermost transaction holds the
        // write lock from its start, so no other desk writes between the checks
        // and the writes.
        TTransaction transaction(Connection());
        // Reading the stored row inside the transaction makes the rules compare against what is
        // committed now; the returned code may be a freshly drawn one rather than r.Code.
        const QString code = KeepReservationRules(r, ReadStoredBooking(r.ID));
        bool statusChanged = false;
        // The same statement finds the row to update or, for ID 0 or a deleted row, none, in which
        // case SaveRow appends; the ID it returns is the row's.
        const int id = SaveRow(QStringLiteral("Select * From Reservation Where IsDelete = 0 And ID = ? "),
                               {r.ID}, [&r, &code, &statusChanged](TSqlDataset& row, bool) {
                                   // The stored status, or none (0) for a new row.
                                   statusChanged = row.IntegerOf("Status") != r.Status;
                                   row.SetInteger("GuestID", r.GuestID);
                                   row.SetText("GuestName", r.GuestName);
                                   row.SetText("GuestEmail", r.GuestEmail);
                                   row.SetText("GuestPhone", r.GuestPhone);
                                   row.SetText("Code", code);
                                   row.SetInteger("Status", r.Status);
                                   row.SetText("Source", r.Source);
                                   row.SetInteger("SourceID", r.SourceID);
                                   row.SetText("CheckInDate", r.CheckInDate);
                                   row.SetText("CheckOutDate", r.CheckOutDate);
                                   row.SetInteger("AdultNum", r.AdultNum);
                                   row.SetInteger("ChildrenNum", r.ChildrenNum);
                                   row.SetInteger("InfantNum", r.InfantNum);
                                   row.SetText("Room", r.Room);
                                   row.SetInteger("RoomID", r.RoomID);
                                   row.SetText("RatePlan", r.RatePlan);
                                   row.SetInteger("RatePlanID", r.RatePlanID);
                                   row.SetFloat("RoomTotal", r.RoomTotal);
                                   row.SetFloat("ServiceTotal", r.ServiceTotal);
                                   row.SetFloat("Tax", r.Tax);
                                   row.SetFloat("Discount", r.Discount);
                                   row.SetFloat("Total", r.Total);
                                   row.SetFloat("Paid", r.Paid);
                                   row.SetFloat("Balance", r.Balance);
                                   row.SetText("Description", r.Description);
                                   row.SetText("PayType", r.PayType);
                                   row.SetInteger("PayTypeID", r.PayTypeID);
                                   row.SetText("PayInfo", r.PayInfo);
                                   row.SetText("Guarantee", r.Guarantee);
                                   row.SetInteger("GuaranteeID", r.GuaranteeID);
                                   row.SetText("SpecialDemand", r.SpecialDemand);
                                   // BuildTime travels in the record as text and is turned back
                                   // into a date-time for the column.
                                   row.SetDateTime("BuildTime", TextToDateTime(r.BuildTime));
                                   row.SetText("Builder", r.Builder);
                                   row.SetInteger("BuilderID", r.BuilderID);
                                   row.SetText("DailyRate", r.DailyRate);
                                   row.SetDateTime("WriteTime", TDateTime::Now());
                                   row.SetInteger("IsDelete", r.IsDelete);
                               });
        // Main still holds the row just written, so the record gets the write time in its stored
        // text form.
        const QString writeTime = Main->TextOf("WriteTime");

        // A new row reads as status 0 and a new live reservation must be New, so each new
        // reservation gets its first history row here.
        if (statusChanged) {
            // A new history row: the statement finds no row, so SaveRow appends.
            SaveRow(QStringLiteral("Select * From ReservationStatus Where ID = -1 "), {},
                    [this, id, &r](TSqlDataset& row, bool) {
                        row.SetInteger("ReservationID", id);
                        row.SetInteger("Status", r.Status);
                        row.SetText("StatusName", StatusNameOf(r.Status));
                        row.SetDateTime("BuildTime", TDateTime::Now());
                        row.SetText("Builder", CurrentUser().Name);
                        row.SetInteger("BuilderID", CurrentUser().ID);
                    });
        }
        // Registered while the transaction is still open, before Commit.
        NotifyAfterCommit(TChangeTopic::Reservations);
        transaction.Commit();
        // Only once everything is stored.
        r.ID = id;
        r.Code = code;
        r.WriteTime = writeTime;
    } catch (const TSqlError& e) {
        // A server's own constraint refused a second booking of a night that
        // a writer outside the program stored meanwhile: the same refusal.
        if (e.EngineCode == SqlStateCode("23P01"))
            throw TRuleError::RoomTaken(r.RoomID, r.Room, QString(), QString());
        // Every other SQL error propagates unchanged.
        throw;
    }
}

// A soft delete of any ID without rule checks; KeepRoomRules' overlap query skips rows with
// IsDelete set, so the room is free again for those nights.
void TReservationStore::DeleteReservation(int id) {
    TTransaction transaction(Connection());
    ExecQuery(QStringLiteral("Update Reservation Set IsDelete = 1 Where ID = ? "), {id});
    NotifyAfterCommit(TChangeTopic::Reservations);
    transaction.Commit();
}

// History rows are never soft-deleted here, so none are filtered; ID order is the order they were
// written.
void TReservationStore::LoadStatusHistory(TReservationStatusList& list, int reservationID) {
    LoadRecords(list, QStringLiteral("Select * From ReservationStatus Where ReservationID = ? Order By ID "),
                {reservationID});
}

void TReservationStore::LoadReservationServices(TReservationServiceList& list, int reservationID) {
    LoadRecords(list,
                QStringLiteral(
                    "Select * From ReservationService Where IsDelete = 0 And ReservationID = ? Order By ID "),
                {reservationID});
}

// Works on a copy so that the caller's record changes only after the outer Commit;
// SaveReservation's own transaction runs inside this one.
void TReservationStore::SaveReservationWithServices(TReservation& reservation,
                                                    TReservationServiceList& services) {
    TTransaction transaction(Connection());
    TReservation stored = reservation;
    SaveReservation(stored);
    // Copies, so that a failure leaves the caller's services pointing where they did.
    std::vector<TReservationService> attached;
    attached.reserve(size_t(services.Count()));
    for (const auto& service : services) {
        attached.push_back(*service);
        // Every copy takes the saved ID, so the services of a new reservation (ID 0 before the
        // save) are attached to the row just made.
        attached.back().ReservationID = stored.ID;
        SaveReservationService(attached.back());
    }
    transaction.Commit();
    // Example: a new reservation with two services; after Commit the record gets its ID and code,
    // and both list items get their new IDs and that ReservationID.
    reservation = stored;
    // attached has one entry per list item, filled in list order by the loop above.
    for (int i = 0; i < services.Count(); ++i)
        *services.Item(i) = attached[size_t(i)];
}

void TReservationStore::LoadArrivals(TReservationList& list, const QDate& date) {
    // Every list in one order on every engine: the order the bookings were made.
    LoadRecords(
        list, QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckInDate = ? Order By ID "),
        {TSqlParam::Date(date)});
}

void TReservationStore::LoadDepartures(TReservationList& list, const QDate& date) {
    // Those who came first, then the order the bookings were made.
    LoadRecords(list,
                QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckOutDate = ? "
                               "Order By CheckInDate, ID "),
                {TSqlParam::Date(date)});
}

// No rules are checked for a service; ID 0 or a deleted row makes SaveRow append, and the record
// learns its ID only after Commit.
void TReservationStore::SaveReservationService(TReservationService& s) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From ReservationService Where IsDelete = 0 And ID = ? "),
                           {s.ID}, [&s](TSqlDataset& row, bool) {
                               row.SetInteger("ReservationID", s.ReservationID);
                               row.SetInteger("ServiceID", s.ServiceID);
                               row.SetText("Name", s.Name);
                               row.SetText("Code", s.Code);
                               row.SetInteger("Quantity", s.Quantity);
                               row.SetFloat("Rate", s.Rate);
                               row.SetFloat("Amount", s.Amount);
                               row.SetText("Description", s.Description);
                               row.SetInteger("IsDelete", s.IsDelete);
                               row.SetDateTime("CreateTime", s.CreateTime);
                           });
    NotifyAfterCommit(TChangeTopic::Reservations);
    transaction.Commit();
    s.ID = id;
}

void TReservationStore::DeleteReservationService(int id) {
    TTransaction transaction(Connection());
    ExecQuery(QStringLiteral("Update ReservationService Set IsDelete = 1 Where ID = ?"), {id});
    NotifyAfterCommit(TChangeTopic::Reservations);
    transaction.Commit();
}

// Marks every service attached to no reservation (ReservationID 0) as deleted, without a
// transaction or change notice.
void TReservationStore::DeleteOrphanReservationServices() {
    ExecQuery(QStringLiteral("Update ReservationService Set IsDelete = 1 Where ReservationID = 0 "));
}

void TReservationStore::RecalcServiceTotal(TReservation& r) {
    OpenControlQuery(QStringLiteral("Select Sum(Amount) As SumAmount From ReservationService Where "
                                    "IsDelete = 0 And ReservationID = ? "),
                     {r.ID});
    // Only live services of this reservation are summed.
    const double serviceTotal = Control->FloatOf("SumAmount");
    // Example: RoomTotal 100, services 30, Tax 13, Discount 10 give Total 133; with Paid 50 the
    // Balance is 83.
    const double total = r.RoomTotal + serviceTotal + r.Tax - r.Discount;
    const double balance = total - r.Paid;
    // Totals that already agree with the services are not written again: an
    // editor cancelled without a service change leaves the row as it was
    // (its write time too).
    const auto same = [](double left, double right) { return std::abs(left - right) < 0.0005; };
    if (same(serviceTotal, r.ServiceTotal) && same(total, r.Total) && same(balance, r.Balance))
        return;
    r.ServiceTotal = serviceTotal;
    r.Total = total;
    r.Balance = balance;
    // Saving goes through every rule again; the status is unchanged, so no history row is added.
    SaveReservation(r);
}

// Each stored status except none offers itself plus its allowed moves; Cancel can go back to
// Modify, which KeepRoomRules tests like a new booking. An unknown status yields an empty list.
void TReservationStore::ListAllowedStatuses(QStringList& names, int status) {
    names.clear();
    QList<int> codes;
    switch (status) {
    case StatusNone: codes = {StatusNew}; break;
    case StatusNew: codes = {StatusNew, StatusModify, StatusCheckIn, StatusCancel, StatusNoShow}; break;
    case StatusModify: codes = {StatusModify, StatusCheckIn, StatusCancel, StatusNoShow}; break;
    case StatusCheckIn: codes = {StatusCheckIn, StatusCheckOut, StatusCancel}; break;
    case StatusCheckOut: codes = {StatusCheckOut, StatusCancel}; break;
    case StatusCancel: codes = {StatusCancel, StatusModify}; break;
    case StatusNoShow: codes = {StatusNoShow, StatusCancel}; break;
    default: break;
    }
    for (int code : codes)
        names << StatusNameOf(code);
}

// Example: stored Cancel, wanted CheckIn finds CheckIn missing from {Cancel, Modify} and refuses;
// stored none, wanted none reaches the list {New} and refuses too.
bool TReservationStore::StatusChangeAllowed(int stored, int wanted) {
    // "No status" is where a new reservation comes from, never where one stays.
    if (wanted == stored && stored != StatusNone)
        return true;
    QStringList allowed;
    ListAllowedStatuses(allowed, stored);
    const QString name = StatusNameOf(wanted);
    // A code without a name (empty) is refused even if the list were to hold an empty entry.
    return !name.isEmpty() && allowed.contains(name);
}

// Tries every integer from StatusNew to StatusNoShow; a name matching none gives 0.
int TReservationStore::StatusCodeOf(const QString& name) {
    for (int code = StatusNew; code <= StatusNoShow; ++code)
        if (StatusNameOf(code) == name)
            return code;
    return 0;
}
