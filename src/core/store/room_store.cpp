#include "core/store/room_store.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/room_type_store.h"

// --- room groups

int TRoomStore::CountRoomsWhere(const QString& condition) {
    // ControlQuery, so a caller may be walking rows on MainQuery meanwhile.
    OpenControlQuery(Format(QStringLiteral("Select Count(ID) As CountID From Room Where %s "), {condition}));
    return Control->IntegerOf("CountID");
}

QString TRoomStore::RoomTypeInfoText(const TRoomType& t) {
    return Format(
        QStringLiteral("Adult No.     : %d \rChildren No.  : %d \rInfant No. : %d \rBedType       : %s "
                       "\rBedroom No.   : %d \rCan Smoking   : %s"),
        {t.AdultNum, t.ChildrenNum, t.InfantNum, t.BedType, t.BedroomNum,
         TRoomTypeStore::YesNoText(t.CanSmoking)});
}

std::unique_ptr<TGroupList> TRoomStore::GetRoomGroups() {
    auto groups = std::make_unique<TGroupList>();
    try {
        auto all = std::make_unique<TGroup>();
        all->ID = 0;
        all->Name = QStringLiteral("All Rooms");
        all->IsRoot = 1;
        all->Filter = QStringLiteral("IsDelete = 0");
        groups->Add(std::move(all));

        TRoomTypeList roomTypes;
        TRoomTypeStore::LoadRoomTypesOf(*this, roomTypes);
        for (const auto& roomType : roomTypes) {
            auto group = std::make_unique<TGroup>();
            group->ID = roomType->ID;
            group->Name = roomType->Name;
            group->IsRoot = 0;
            group->Filter = Format(QStringLiteral("IsDelete = 0 And RoomTypeID = %d "), {roomType->ID});
            group->Count = CountRoomsWhere(group->Filter);
            group->Description = RoomTypeInfoText(*roomType);
            groups->Add(std::move(group));
        }
    } catch (const std::exception& e) {
        // The rooms section shows the groups built so far.
        qCWarning(lcStore) << "room groups not read completely:" << e.what();
    }
    return groups;
}

void TRoomStore::RecountRoomGroups(TGroupList& groups) {
    for (const auto& group : groups)
        group->Count = CountRoomsWhere(group->Filter);
}

// --- rooms

void TRoomStore::LoadRooms(TRoomList& list, const QString& condition) {
    LoadRecords(list, Format(QStringLiteral("Select * From Room Where %s "), {condition}));
}

bool TRoomStore::RoomNameExists(int id, const QString& name) {
    return HasRows(
        Format(QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> %d And Name = %s "),
               {id, QuotedStr(name)}));
}

void TRoomStore::SaveRoom(TRoom& r) {
    TTransaction transaction(Connection());
    const int id =
        SaveRow(Format(QStringLiteral("Select * From Room Where IsDelete = 0 And ID = %d "), {r.ID}),
                [&r](TSqlDataset& row, bool) {
                    row.SetText("Name", r.Name);
                    row.SetText("Code", r.Code);
                    row.SetText("Phone", r.Phone);
                    row.SetText("RoomType", r.RoomType);
                    row.SetInteger("RoomTypeID", r.RoomTypeID);
                    row.SetInteger("AdultNum", r.AdultNum);
                    row.SetInteger("ChildrenNum", r.ChildrenNum);
                    row.SetInteger("InfantNum", r.InfantNum);
                    row.SetText("BedType", r.BedType);
                    row.SetInteger("BedTypeID", r.BedTypeID);
                    row.SetInteger("BedroomNum", r.BedroomNum);
                    row.SetInteger("CanSmoking", r.CanSmoking);
                    row.SetInteger("Status", r.Status);
                    row.SetText("Description", r.Description);
                    row.SetText("WriteTime", DateTimeToText(TDateTime::Now()));
                    row.SetInteger("IsDelete", r.IsDelete);
                });
    // The record shows the stamp just written, in the form a load would give.
    const QString writeTime = Main->TextOf("WriteTime");
    transaction.Commit();
    r.ID = id;
    r.WriteTime = writeTime;
}

void TRoomStore::DeleteRoom(int id) {
    ExecQuery(Format(QStringLiteral("Update Room Set IsDelete = 1 Where ID = %d "), {id}));
}

void TRoomStore::LoadRoomReservations(TReservationList& list, int roomID) {
    LoadRecords(list, Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And RoomID = %d "),
                             {roomID}));
}

TRoomStore::TRoomBookingCounts TRoomStore::CountRoomBookingsBeforeDelete(int roomID, const QDate& today) {
    TRoomBookingCounts counts;
    OpenControlQuery(
        Format(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And "
                              "RoomID = %d And Status <> %d And CheckOutDate >= #%s# "),
               {roomID, int(StatusCancel), DateToText(TDateTime::FromDate(today))}));
    counts.Current = Control->IntegerOf("CountID");
    OpenControlQuery(Format(
        QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And RoomID = %d "),
        {roomID}));
    counts.Past = Control->IntegerOf("CountID") - counts.Current;
    return counts;
}

// --- free rooms
//
// A reservation (check-in ci, check-out co) blocks a stay from arrival to
// departure when it is in the house on the arrival day (ci <= arrival < co)
// or arrives during the stay (arrival <= ci < departure). Leaving on the
// arrival day or arriving on the departure day does not block. Only
// cancelled reservations free their room. A room the hotel has taken out of
// service (Status other than 1, "Available" unchecked in the room editor)
// is never offered, whatever its bookings.

QString TRoomStore::CandidateRoomsStatement(int adultNum, int childrenNum, int roomTypeID,
                                            const QString& name) {
    QString statement = Format(
        QStringLiteral("Select * From Room Where IsDelete = 0 And AdultNum >= %d And ChildrenNum >= %d "),
        {adultNum, childrenNum});
    statement += QStringLiteral("And Status = 1 ");
    if (roomTypeID > 0)
        statement += Format(QStringLiteral("And RoomTypeID = %d "), {roomTypeID});
    if (!name.isEmpty())
        statement +=
            Format(QStringLiteral("And Name Like %s "), {QuotedStr(LikeLiteral(name) + QLatin1Char('%'))});
    return statement;
}

QString TRoomStore::ExceptReservation(const QString& column, int exceptReservationID) {
    // Nothing is added for a new reservation, so its statements stay as they were.
    return exceptReservationID > 0 ? Format(QStringLiteral("And %s <> %d "), {column, exceptReservationID})
                                   : QString();
}

void TRoomStore::FindFreeRoomsRoomByRoom(TRoomList& list, int adultNum, int childrenNum,
                                         TDateTime checkInDate, TDateTime checkOutDate, int roomTypeID,
                                         const QString& name, int exceptReservationID) {
    const QString arrival = DateToText(checkInDate);
    const QString departure = DateToText(checkOutDate);
    OpenQuery(CandidateRoomsStatement(adultNum, childrenNum, roomTypeID, name));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        const int roomID = Main->IntegerOf("ID");
        OpenControlQuery(
            Format(QStringLiteral("Select ID From Reservation Where IsDelete = 0 And RoomID = %d And "
                                  "((CheckInDate <= #%s# And CheckOutDate > #%s#) Or (CheckInDate >= "
                                  "#%s# And CheckInDate < #%s#)) And Status <> %d "),
                   {roomID, arrival, arrival, arrival, departure, int(StatusCancel)}) +
            ExceptReservation(QStringLiteral("ID"), exceptReservationID));
        if (!Control->IsEmpty())
            continue;
        auto room = std::make_unique<TRoom>();
        room->LoadFromQuery(*Main);
        list.Add(std::move(room));
    }
}

void TRoomStore::FindFreeRooms(TRoomList& list, int adultNum, int childrenNum, TDateTime checkInDate,
                               TDateTime checkOutDate, int roomTypeID, const QString& name,
                               int exceptReservationID) {
    // The candidate rooms of the room-by-room search minus the rooms its
    // per-room test would find taken, in one statement. The test's two
    // halves are asked separately because each then has a narrow index
    // range: reservations in the house on the arrival day, looked up per
    // room by departure date; and arrivals during the stay, one short range
    // of check-in dates for all rooms together (rows without a room left
    // out, since one NULL would make Not In reject every room).
    const QString arrival = DateToText(checkInDate);
    const QString departure = DateToText(checkOutDate);
    const QString except = ExceptReservation(QStringLiteral("R.ID"), exceptReservationID);
    const QString statement =
        CandidateRoomsStatement(adultNum, childrenNum, roomTypeID, name) +
        Format(
            QStringLiteral("And Not Exists (Select R.ID From Reservation R Where R.RoomID = Room.ID And "
                           "R.IsDelete = 0 And R.Status <> %d And R.CheckInDate <= #%s# And R.CheckOutDate > "
                           "#%s# "),
            {int(StatusCancel), arrival, arrival}) +
        except + QStringLiteral(") ") +
        Format(QStringLiteral(
                   "And Room.ID Not In (Select R.RoomID From Reservation R Where R.RoomID Is Not Null And "
                   "R.IsDelete = 0 And R.Status <> %d And R.CheckInDate >= #%s# And R.CheckInDate < "
                   "#%s# "),
               {int(StatusCancel), arrival, departure}) +
        except + QStringLiteral(") ");
    LoadRecords(list, statement);
}

bool TRoomStore::FindRoomHolder(int roomID, TDateTime checkInDate, TDateTime checkOutDate,
                                int exceptReservationID, TRoomHolder& holder) {
    const TSqlParam arrival = TSqlParam::Date(checkInDate.Date());
    const TSqlParam departure = TSqlParam::Date(checkOutDate.Date());
    OpenControlQuery(QStringLiteral("Select Top 1 Code, GuestName From Reservation Where IsDelete = 0 And "
                                    "RoomID = ? And ((CheckInDate <= ? And CheckOutDate > ?) Or "
                                    "(CheckInDate >= ? And CheckInDate < ?)) And Status <> ? And ID <> ? "
                                    "Order By CheckInDate, ID "),
                     {roomID, arrival, arrival, arrival, departure, int(StatusCancel), exceptReservationID});
    if (Control->Eof())
        return false;
    holder.Code = Control->TextOf("Code");
    holder.GuestName = Control->TextOf("GuestName");
    return true;
}

int TRoomStore::CountRoomBookings(int roomID, TDateTime checkInDate, TDateTime checkOutDate,
                                  int exceptReservationID) {
    const QString arrival = DateToText(checkInDate);
    const QString departure = DateToText(checkOutDate);
    OpenControlQuery(
        Format(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And "
                              "RoomID = %d And ((CheckInDate <= #%s# And CheckOutDate > #%s#) Or "
                              "(CheckInDate >= #%s# And CheckInDate < #%s#)) And Status <> %d "),
               {roomID, arrival, arrival, arrival, departure, int(StatusCancel)}) +
        ExceptReservation(QStringLiteral("ID"), exceptReservationID));
    return Control->IntegerOf("CountID");
}
