#include "core/store/room_store.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/group_conditions.h"
#include "core/store/room_type_store.h"
#include "core/store/rule_error.h"

// --- room groups

int TRoomStore::CountRooms(const TGroup& group) {
    // ControlQuery, so a caller may be walking rows on MainQuery meanwhile.
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveRooms);
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Room Where ") + condition.Text,
                     condition.Params);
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
        all->Filter = TGroupFilter::AllLiveRooms();
        groups->Add(std::move(all));

        TRoomTypeList roomTypes;
        TRoomTypeStore::LoadRoomTypesOf(*this, roomTypes);
        for (const auto& roomType : roomTypes) {
            auto group = std::make_unique<TGroup>();
            group->ID = roomType->ID;
            group->Name = roomType->Name;
            group->IsRoot = 0;
            group->Filter = TGroupFilter::LiveRoomsOfType(roomType->ID);
            group->Count = CountRooms(*group);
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
        group->Count = CountRooms(*group);
}

// --- rooms

void TRoomStore::LoadRooms(TRoomList& list, const TGroup& group) {
    list.Clear(); // also when the group is not one of rooms
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveRooms);
    LoadRecords(list,
                QStringLiteral("Select * From Room Where ") + condition.Text + QStringLiteral(" Order By ID"),
                condition.Params);
}

void TRoomStore::LoadAllRooms(TRoomList& list) {
    LoadRecords(list, QStringLiteral("Select * From Room Where IsDelete = 0 Order By ID"));
}

bool TRoomStore::FindRoomByName(const QString& name, TRoom& room) {
    OpenQuery(QStringLiteral("Select Top 1 * From Room Where IsDelete = 0 And Name = ? Order By ID "),
              {name});
    if (Main->IsEmpty())
        return false;
    Main->First();
    room.LoadFromQuery(*Main);
    return true;
}

bool TRoomStore::RoomNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> ? And Name = ? "),
                   {id, name});
}

bool TRoomStore::LoadRoomByName(const QString& name, TRoom& room) {
    OpenQuery(QStringLiteral("Select * From Room Where IsDelete = 0 And Name = ? Order By ID "), {name});
    if (Main->IsEmpty())
        return false;
    Main->First();
    room.LoadFromQuery(*Main);
    return true;
}

void TRoomStore::SaveRoom(TRoom& r) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From Room Where IsDelete = 0 And ID = ? "), {r.ID},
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
    DeleteRoom(id, TDateTime::Today().Date());
}

void TRoomStore::DeleteRoom(int id, const QDate& today) {
    // Counted and deleted under the write lock: no booking slips in between.
    TTransaction transaction(Connection());
    TRuleError::TUsage usage;
    usage.Reservations = CountRoomBookingsBeforeDelete(id, today).Current;
    if (usage.Any())
        throw TRuleError::StillInUse(TRuleError::TRecord::Room, id, usage);
    ExecQuery(QStringLiteral("Update Room Set IsDelete = 1 Where ID = ? "), {id});
    transaction.Commit();
}

void TRoomStore::LoadRoomReservations(TReservationList& list, int roomID) {
    // A room of a hotel ten years in use has more than a thousand stays:
    // their keys now, latest departure first (the stays to come and the
    // recent ones, in the order of the room's index of stays), and each page
    // of reservations as the grid reaches it.
    LoadRecordsByKeys(list,
                      QStringLiteral("Select ID From Reservation Where IsDelete = 0 And RoomID = ? "
                                     "Order By CheckOutDate Desc, CheckInDate Desc, ID Desc "),
                      {roomID}, QStringLiteral("Select * From Reservation Where %s "),
                      RecordsFromQuery<TReservation>());
    // The tab's footer adds up the money of all of them: the engine sums it
    // instead of every reservation being read for it.
    list.SetKeySums([this, roomID](const std::vector<QString>& properties,
                                   int count) -> std::optional<std::vector<double>> {
        static const QStringList money{QStringLiteral("RoomTotal"), QStringLiteral("ServiceTotal"),
                                       QStringLiteral("Tax"),       QStringLiteral("Total"),
                                       QStringLiteral("Paid"),      QStringLiteral("Balance")};
        for (const QString& property : properties)
            if (!money.contains(property))
                return std::nullopt;
        TSqlStatement sums = Connection().PrepareJet(
            QStringLiteral(
                "Select Count(ID), Sum(RoomTotal), Sum(ServiceTotal), Sum(Tax), Sum(Total), Sum(Paid), "
                "Sum(Balance) From Reservation Where IsDelete = 0 And RoomID = ? "),
            {roomID});
        if (!sums.Step() || sums.ColumnInteger(0) != count)
            return std::nullopt; // the room's bookings changed since the list was read
        std::vector<double> values;
        for (const QString& property : properties)
            values.push_back(sums.ColumnFloat(1 + int(money.indexOf(property))));
        return values;
    });
}

TRoomStore::TRoomBookingCounts TRoomStore::CountRoomBookingsBeforeDelete(int roomID, const QDate& today) {
    TRoomBookingCounts counts;
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And "
                                    "RoomID = ? And Status <> ? And CheckOutDate >= ? "),
                     {roomID, int(StatusCancel), TSqlParam::Date(today)});
    counts.Current = Control->IntegerOf("CountID");
    OpenControlQuery(
        QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And RoomID = ? "),
        {roomID});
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

TBoundSql TRoomStore::CandidateRoomsStatement(int adultNum, int childrenNum, int roomTypeID,
                                              const QString& name) {
    TBoundSql statement;
    statement.Add(
        QStringLiteral("Select * From Room Where IsDelete = 0 And AdultNum >= ? And ChildrenNum >= ? "),
        {adultNum, childrenNum});
    statement.Add(QStringLiteral("And Status = 1 "));
    if (roomTypeID > 0)
        statement.Add(QStringLiteral("And RoomTypeID = ? "), {roomTypeID});
    if (!name.isEmpty())
        statement.Add(QStringLiteral("And Name Like ? "), {TSqlParam::StartsWith(name)});
    return statement;
}

TBoundSql TRoomStore::ExceptReservation(const QString& column, int exceptReservationID) {
    // Nothing is added for a new reservation, so its statements stay as they were.
    TBoundSql condition;
    if (exceptReservationID > 0)
        condition.Add(QStringLiteral("And ") + column + QStringLiteral(" <> ? "), {exceptReservationID});
    return condition;
}

void TRoomStore::FindFreeRoomsRoomByRoom(TRoomList& list, int adultNum, int childrenNum,
                                         TDateTime checkInDate, TDateTime checkOutDate, int roomTypeID,
                                         const QString& name, int exceptReservationID) {
    const TSqlParam arrival = TSqlParam::Date(checkInDate.Date());
    const TSqlParam departure = TSqlParam::Date(checkOutDate.Date());
    const TBoundSql candidates = CandidateRoomsStatement(adultNum, childrenNum, roomTypeID, name);
    OpenQuery(candidates.Text + QStringLiteral("Order By Room.ID "), candidates.Params);
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        const int roomID = Main->IntegerOf("ID");
        TBoundSql test;
        test.Add(QStringLiteral(
                     "Select ID From Reservation Where IsDelete = 0 And RoomID = ? And "
                     "((CheckInDate <= ? And CheckOutDate > ?) Or (CheckInDate >= ? And CheckInDate < ?)) "
                     "And Status <> ? "),
                 {roomID, arrival, arrival, arrival, departure, int(StatusCancel)});
        test.Add(ExceptReservation(QStringLiteral("ID"), exceptReservationID));
        OpenControlQuery(test.Text, test.Params);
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
    const TSqlParam arrival = TSqlParam::Date(checkInDate.Date());
    const TSqlParam departure = TSqlParam::Date(checkOutDate.Date());
    const TBoundSql except = ExceptReservation(QStringLiteral("R.ID"), exceptReservationID);
    TBoundSql statement = CandidateRoomsStatement(adultNum, childrenNum, roomTypeID, name);
    statement.Add(
        QStringLiteral("And Not Exists (Select R.ID From Reservation R Where R.RoomID = Room.ID And "
                       "R.IsDelete = 0 And R.Status <> ? And R.CheckInDate <= ? And R.CheckOutDate > ? "),
        {int(StatusCancel), arrival, arrival});
    statement.Add(except).Add(QStringLiteral(") "));
    statement.Add(
        QStringLiteral("And Room.ID Not In (Select R.RoomID From Reservation R Where R.RoomID Is Not "
                       "Null And R.IsDelete = 0 And R.Status <> ? And R.CheckInDate >= ? And "
                       "R.CheckInDate < ? "),
        {int(StatusCancel), arrival, departure});
    statement.Add(except).Add(QStringLiteral(") "));
    statement.Add(QStringLiteral("Order By Room.ID "));
    LoadRecords(list, statement.Text, statement.Params);
}

int TRoomStore::CountRoomBookings(int roomID, TDateTime checkInDate, TDateTime checkOutDate,
                                  int exceptReservationID) {
    const TSqlParam arrival = TSqlParam::Date(checkInDate.Date());
    const TSqlParam departure = TSqlParam::Date(checkOutDate.Date());
    TBoundSql statement;
    statement.Add(
        QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And RoomID = ? "
                       "And ((CheckInDate <= ? And CheckOutDate > ?) Or (CheckInDate >= ? And "
                       "CheckInDate < ?)) And Status <> ? "),
        {roomID, arrival, arrival, arrival, departure, int(StatusCancel)});
    statement.Add(ExceptReservation(QStringLiteral("ID"), exceptReservationID));
    OpenControlQuery(statement.Text, statement.Params);
    return Control->IntegerOf("CountID");
}
