// Rooms: saving and loading, the name test, the room groups with their
// counts and hints, a room's reservations, and the free-room search, whose
// one-statement form must always agree with the room-by-room reference.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Turns a date text into the TDateTime that the store's searches take.
TDateTime Day(const char* text) {
    return TextToDateTime(QString::fromLatin1(text));
}

// Returns the rooms' names in list order, so comparing them checks the search's order too.
QStringList NamesOf(const TRoomList& rooms) {
    QStringList names;
    for (const auto& room : rooms)
        names << room->Name;
    return names;
}

// Returns the rooms' IDs in list order; the two search forms are compared by these.
QList<int> IDsOf(const TRoomList& rooms) {
    QList<int> ids;
    for (const auto& room : rooms)
        ids << room->ID;
    return ids;
}

// A small hotel: four live room types and a deleted one, six live rooms and a
// deleted one.
//
//   room            type    adults children
//   101             Single  1      0
//   102, 103        Double  2      0
//   201             Suite   2      1       (202 of the same type is deleted)
//   O'Brien's Loft  Family  4      2
//   301             Family  4      2
// Every test on the file and on the server.
class RoomStoreTest : public ::testing::TestWithParam<TTempHotel::TEngine> {
protected:
    // The small hotel is built when the fixture is constructed. With the hotel unavailable, the
    // constructor stops at once, every ID stays 0, and SetUp then skips the test. The type Closed
    // Wing and room 202 are deleted right after being saved, so each test starts with one deleted
    // type and one deleted room.
    RoomStoreTest() {
        if (!Hotel.Available())
            return;
        Single = AddRoomType(QStringLiteral("Single"), 1, 0, 0);
        Double = AddRoomType(QStringLiteral("Double"), 2, 0, 0);
        Suite = AddRoomType(QStringLiteral("Suite"), 2, 1, 0);
        Family = AddRoomType(QStringLiteral("Family"), 4, 2, 1);
        Store().DeleteRoomType(AddRoomType(QStringLiteral("Closed Wing"), 2, 0, 0));
        Room101 = AddRoom(QStringLiteral("101"), Single);
        Room102 = AddRoom(QStringLiteral("102"), Double);
        Room103 = AddRoom(QStringLiteral("103"), Double);
        Room201 = AddRoom(QStringLiteral("201"), Suite);
        Room202 = AddRoom(QStringLiteral("202"), Suite);
        Store().DeleteRoom(Room202);
        Loft = AddRoom(QStringLiteral("O'Brien's Loft"), Family);
        Room301 = AddRoom(QStringLiteral("301"), Family);
    }

    // Saves a type with infant count, bed type and bedroom count fixed at 1, Twin and 1, the
    // values the group hint test reads. The saved copy goes into Types under its new ID for
    // AddRoom.
    int AddRoomType(const QString& name, int adults, int children, int smoking) {
        TRoomType roomType;
        roomType.Name = name;
        roomType.AdultNum = adults;
        roomType.ChildrenNum = children;
        roomType.InfantNum = 1;
        roomType.BedType = QStringLiteral("Twin");
        roomType.BedroomNum = 1;
        roomType.CanSmoking = smoking;
        Store().SaveRoomType(roomType);
        Types[roomType.ID] = roomType;
        return roomType.ID;
    }

    // Copies the type's name, ID, capacities and bed type into the room, so the free search's
    // capacity filters see the type's numbers. It also sets Status 1, the status the free search
    // offers.
    int AddRoom(const QString& name, int roomTypeID) {
        const TRoomType& type = Types[roomTypeID];
        TRoom room;
        room.Name = name;
        room.RoomType = type.Name;
        room.RoomTypeID = type.ID;
        room.AdultNum = type.AdultNum;
        room.ChildrenNum = type.ChildrenNum;
        room.InfantNum = type.InfantNum;
        room.BedType = type.BedType;
        room.Status = 1;
        Store().SaveRoom(room);
        return room.ID;
    }

    // Reservations are written directly: only the columns the searches read.
    void AddReservation(int roomID, const char* checkIn, const char* checkOut, int status = StatusNew,
                        int isDelete = 0) {
        // Writes a reservation row straight into the table, with no history row and no code. The
        // dates get midnight times, and IsDelete 1 gives a deleted row.
        Hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO Reservation (RoomID, Room, Status, CheckInDate, CheckOutDate, IsDelete) "
                "VALUES (%1, 'r', %2, '%3 00:00:00', '%4 00:00:00', %5)")
                .arg(roomID)
                .arg(status)
                .arg(QString::fromLatin1(checkIn), QString::fromLatin1(checkOut))
                .arg(isDelete));
    }

    // Empties the table between the cases of a table-driven test, so each case sees only its own
    // rows.
    void ClearReservations() { Hotel.Connection().ExecuteNative(QStringLiteral("DELETE FROM Reservation")); }

    // Runs both forms of the search, expects the same rooms in the same
    // order and returns them.
    QStringList FreeRooms(int adults, int children, const char* checkIn, const char* checkOut,
                          int roomTypeID = 0, const QString& name = QString()) {
        // The room-by-room search is the reference. EXPECT_EQ on the ID lists fails the test on
        // any difference in rooms or order, but still returns the names from the one-statement
        // search.
        TRoomList reference;
        Store().FindFreeRoomsRoomByRoom(reference, adults, children, Day(checkIn), Day(checkOut), roomTypeID,
                                        name);
        TRoomList rooms;
        Store().FindFreeRooms(rooms, adults, children, Day(checkIn), Day(checkOut), roomTypeID, name);
        EXPECT_EQ(IDsOf(rooms), IDsOf(reference));
        return NamesOf(rooms);
    }

    // Skips here because the constructor could not; the constructor has already left the hotel
    // without types or rooms.
    void SetUp() override {
        if (!Hotel.Available())
            GTEST_SKIP() << Hotel.Unavailable().toStdString();
    }
    bool OnServer() const { return GetParam() == TTempHotel::TEngine::Server; }
    TFrameManager& Store() { return Hotel.Store(); }

    // Initialised from the test parameter before the constructor body runs, so the hotel can be
    // filled there.
    TTempHotel Hotel{GetParam()};
    // Holds the saved room types by ID, so AddRoom and the rename test can copy a type's fields.
    std::map<int, TRoomType> Types;
    // IDs of the types and rooms the constructor saves; they stay 0 when the hotel is unavailable.
    int Single = 0, Double = 0, Suite = 0, Family = 0;
    int Room101 = 0, Room102 = 0, Room103 = 0, Room201 = 0, Room202 = 0, Loft = 0, Room301 = 0;
};

// --- rooms

INSTANTIATE_TEST_SUITE_P(Engines, RoomStoreTest, ::testing::ValuesIn(BothEngines), EngineName);

TEST_P(RoomStoreTest, SavedRoomLoadsBackEveryProperty) {
    TRoom r;
    r.Name = QStringLiteral("Garden 1");
    r.Code = QStringLiteral("G1");
    r.Phone = QStringLiteral("+1 555 0101");
    r.RoomType = QStringLiteral("Suite");
    r.RoomTypeID = Suite;
    r.AdultNum = 3;
    r.InfantNum = 4;
    r.ChildrenNum = 5;
    r.BedType = QStringLiteral("King");
    r.BedTypeID = 6;
    r.BedroomNum = 7;
    r.CanSmoking = 1;
    r.Status = 1;
    r.Description = QStringLiteral("Door to the garden");
    // SaveRoom gives a new room its ID and stamps WriteTime on the record, which must equal the
    // stored value.
    Store().SaveRoom(r);
    ASSERT_GT(r.ID, 0);

    TRoomList list;
    // Reads back with a plain select rather than a store call, so every column is checked as
    // stored.
    ReadStoredRecords(Hotel.Connection(), list, QStringLiteral("Select * From Room Where Name = ?"),
                      {QStringLiteral("Garden 1")});
    ASSERT_EQ(list.Count(), 1);
    const TRoom& s = *list[0];
    EXPECT_EQ(s.ID, r.ID);
    EXPECT_EQ(s.Name, r.Name);
    EXPECT_EQ(s.Code, r.Code);
    EXPECT_EQ(s.Phone, r.Phone);
    EXPECT_EQ(s.RoomType, r.RoomType);
    EXPECT_EQ(s.RoomTypeID, Suite);
    EXPECT_EQ(s.AdultNum, 3);
    EXPECT_EQ(s.InfantNum, 4);
    EXPECT_EQ(s.ChildrenNum, 5);
    EXPECT_EQ(s.BedType, r.BedType);
    EXPECT_EQ(s.BedTypeID, 6);
    EXPECT_EQ(s.BedroomNum, 7);
    EXPECT_EQ(s.CanSmoking, 1);
    EXPECT_EQ(s.Status, 1);
    EXPECT_EQ(s.Description, r.Description);
    EXPECT_EQ(s.IsDelete, 0);
    EXPECT_EQ(s.WriteTime, r.WriteTime);

    // An edited copy saves into the same row.
    TRoom copy;
    // Assign copies every field, ID and WriteTime included, so saving the copy updates the same
    // row: one row named Garden 1 remains, with the new phone.
    copy.Assign(s);
    EXPECT_EQ(copy.ID, s.ID);
    EXPECT_EQ(copy.Description, s.Description);
    EXPECT_EQ(copy.WriteTime, s.WriteTime);
    copy.Phone = QStringLiteral("12");
    Store().SaveRoom(copy);
    EXPECT_EQ(copy.ID, r.ID);
    ReadStoredRecords(Hotel.Connection(), list, QStringLiteral("Select * From Room Where Name = ?"),
                      {QStringLiteral("Garden 1")});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Phone, QStringLiteral("12"));
}

TEST_P(RoomStoreTest, EverySaveStampsWriteTime) {
    // Every room gets an old stamp first, so the save's new stamp cannot be confused with the
    // stamps the fixture's own saves left.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET WriteTime = '2001-02-03 04:05:06'"));
    TRoomList list;
    ReadStoredRecords(Hotel.Connection(), list, QStringLiteral("Select * From Room Where ID = ?"), {Room101});
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(list[0]->WriteTime, QStringLiteral("2001-02-03 04:05:06"));

    // The stamp must fall between the clock readings taken before and after the save, and the
    // record must carry the same text as the stored row.
    const TDateTime before = TDateTime::Now();
    Store().SaveRoom(*list[0]);
    const TDateTime after = TDateTime::Now();
    const QString written = list[0]->WriteTime;
    ReadStoredRecords(Hotel.Connection(), list, QStringLiteral("Select * From Room Where ID = ?"), {Room101});
    EXPECT_EQ(list[0]->WriteTime, written);
    const TDateTime stamp = TextToDateTime(written);
    EXPECT_GE(stamp, before) << written.toStdString();
    EXPECT_LE(stamp, after) << written.toStdString();
}

TEST_P(RoomStoreTest, RoomsOfAGroupAllLiveRoomsAndARoomByName) {
    TRoomList list;
    Store().LoadAllRooms(list);
    // All live rooms come in the order they were added. The loft comes before 301, so the order is
    // not by name, and 202 is missing because it is deleted.
    EXPECT_EQ(NamesOf(list), (QStringList{"101", "102", "103", "201", "O'Brien's Loft", "301"}));
    TGroup doubles;
    doubles.Name = QStringLiteral("Double");
    // A group is a name and a filter; LoadRooms runs the filter, here the live rooms of the Double
    // type.
    doubles.Filter = TGroupFilter::LiveRoomsOfType(Double);
    Store().LoadRooms(list, doubles);
    EXPECT_EQ(NamesOf(list), (QStringList{"102", "103"}));

    // A name is found as typed, any letter case; deleted rooms are not found.
    TRoom room;
    ASSERT_TRUE(Store().FindRoomByName(QStringLiteral("o'brien's loft"), room));
    EXPECT_EQ(room.ID, Loft);
    EXPECT_FALSE(Store().FindRoomByName(QStringLiteral("202"), room));
    // The percent sign is matched as a character, not as a wildcard. A failed find leaves the
    // record as the last successful find filled it.
    EXPECT_FALSE(Store().FindRoomByName(QStringLiteral("1%"), room));
    EXPECT_EQ(room.ID, Loft);

    // A group of another section is no group of rooms.
    TGroup services;
    services.Filter = TGroupFilter::AllLiveServices();
    // A services filter makes LoadRooms throw THotelError, and the list is left empty rather than
    // holding the previous rooms.
    EXPECT_THROW(Store().LoadRooms(list, services), THotelError);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_P(RoomStoreTest, RoomNameExistsComparesWithoutCaseAmongOtherLiveRooms) {
    struct TCase {
        const char* Why;
        int OwnID;
        QString Name;
        bool Expected;
    };
    // OwnID is the ID of the room being edited, 0 for a new one. A room never clashes with its own
    // name, the match ignores case and takes quotes as typed, deleted rooms free their names, and
    // only the whole name counts.
    const TCase cases[] = {
        {"same name, new room", 0, QStringLiteral("101"), true},
        {"the room itself", Room101, QStringLiteral("101"), false},
        {"another room's name", Room102, QStringLiteral("101"), true},
        {"quotes and other case", 0, QStringLiteral("o'brien's LOFT"), true},
        {"deleted room's name is free", 0, QStringLiteral("202"), false},
        {"prefix is not the name", 0, QStringLiteral("10"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Store().RoomNameExists(c.OwnID, c.Name), c.Expected);
    }
}

// The live ones of that room, latest departure first (the stays to come and
// the recent ones before the old ones), ties by arrival, then the later booked.
TEST_P(RoomStoreTest, RoomReservationsAreTheLiveOnesOfThatRoomLatestDepartureFirst) {
    // Five of these are live rows of room 102; the deleted row and room 103's row must not appear.
    AddReservation(Room102, "2012-05-01", "2012-05-03", StatusCheckOut);
    AddReservation(Room102, "2012-06-01", "2012-06-04", StatusCancel);
    AddReservation(Room102, "2012-07-01", "2012-07-02", StatusNew, 1);
    AddReservation(Room103, "2012-05-01", "2012-05-03");
    AddReservation(Room102, "2012-04-10", "2012-04-12", StatusCheckOut);
    // Cancelled stays may share nights: the same departure, the later arrival first, then the later booked.
    AddReservation(Room102, "2012-06-02", "2012-06-04", StatusCancel);
    AddReservation(Room102, "2012-06-02", "2012-06-04", StatusCancel);

    TReservationList list;
    Store().LoadRoomReservations(list, Room102);
    QStringList order;
    for (const auto& reservation : list) {
        EXPECT_EQ(reservation->RoomID, Room102);
        order << reservation->CheckInDate + QLatin1Char('/') + QString::number(reservation->ID);
    }
    ASSERT_EQ(list.Count(), 5);
    // The two cancelled stays from 06-02 to 06-04 share departure and arrival, so the later ID
    // comes first. The stay from 06-01 leaves the same day but arrived earlier. Then come the
    // departures of 05-03 and 04-12. IDs 1 and 2 belong to the first two rows written in this
    // hotel.
    EXPECT_EQ(order, (QStringList{"2012-06-02/" + QString::number(list[0]->ID),
                                  "2012-06-02/" + QString::number(list[0]->ID - 1), "2012-06-01/2",
                                  "2012-05-01/1", "2012-04-10/" + QString::number(list[4]->ID)}));
    EXPECT_EQ(list[3]->Status, int(StatusCheckOut));
    EXPECT_EQ(list[3]->CheckOutDate, QStringLiteral("2012-05-03"));
}

// The tab's footer: the store adds up the money of the room's live
// reservations while it still holds as many as the list read.
TEST_P(RoomStoreTest, RoomReservationsSumsComeFromTheStoreWhileTheRoomsBookingsStayTheSame) {
    AddReservation(Room102, "2012-05-01", "2012-05-03");
    AddReservation(Room102, "2012-06-01", "2012-06-04");
    AddReservation(Room102, "2012-07-01", "2012-07-02", StatusNew, 1); // deleted
    AddReservation(Room103, "2012-05-01", "2012-05-03");
    // Each row's Total becomes its ID times 100.25 and its Paid becomes its ID, on every row. Sums
    // that took in the deleted row or room 103's row would therefore differ.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Reservation SET Total = ID * 100.25, Paid = ID"));

    TReservationList list;
    Store().LoadRoomReservations(list, Room102);
    // The sums come back in the order of the names asked for, Paid then Total, and must match what
    // the loop adds up over the list.
    const std::optional<std::vector<double>> sums =
        list.SumsOf({QStringLiteral("Paid"), QStringLiteral("Total")});
    double total = 0;
    double paid = 0;
    for (const auto& reservation : list) {
        total += reservation->Total;
        paid += reservation->Paid;
    }
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ(*sums, (std::vector<double>{paid, total}));
    EXPECT_FALSE(list.SumsOf({QStringLiteral("GuestName")}).has_value()) << "no sum of a text";

    AddReservation(Room102, "2012-08-01", "2012-08-02"); // another desk books the room
    // A new live booking of room 102 makes the store's row count differ from the list's, and
    // SumsOf then gives no sums rather than sums the list does not show.
    EXPECT_FALSE(list.SumsOf({QStringLiteral("Total")}).has_value());
}

TEST_P(RoomStoreTest, DeletingARoomKeepsItsReservations) {
    AddReservation(Room103, "2012-05-01", "2012-05-03");
    // Deleting a room keeps its reservation, which LoadRoomReservations still returns. The room
    // lists, the free search and the name check all treat the room as gone.
    Store().DeleteRoom(Room103);

    TReservationList reservations;
    Store().LoadRoomReservations(reservations, Room103);
    EXPECT_EQ(reservations.Count(), 1);
    TRoomList rooms;
    Store().LoadAllRooms(rooms);
    EXPECT_FALSE(NamesOf(rooms).contains(QStringLiteral("103")));
    EXPECT_FALSE(FreeRooms(1, 0, "2013-01-01", "2013-01-02").contains(QStringLiteral("103")));
    EXPECT_FALSE(Store().RoomNameExists(0, QStringLiteral("103")));
}

TEST_P(RoomStoreTest, BookingsBeforeDeleteSplitIntoCurrentAndPast) {
    // Today is 2012-05-10 for the counts.
    struct TCase {
        const char* Why;
        const char* CheckIn;
        const char* CheckOut;
        int Status;
        int IsDelete;
        int Current;
        int Past;
    };
    // Today is 2012-05-10 for every case. A live booking that is not cancelled counts as current
    // when it departs on 05-10 or later, whatever its status. One that departed on 05-09 counts as
    // past. The cancelled stay still to come counts as past, and the deleted one counts in
    // neither.
    const TCase cases[] = {
        {"arrives later", "2012-06-01", "2012-06-03", StatusNew, 0, 1, 0},
        {"in the house", "2012-05-08", "2012-05-12", StatusCheckIn, 0, 1, 0},
        {"leaves today", "2012-05-07", "2012-05-10", StatusCheckIn, 0, 1, 0},
        {"checked out early, booked until later", "2012-05-07", "2012-05-12", StatusCheckOut, 0, 1, 0},
        {"no-show still to end", "2012-05-09", "2012-05-11", StatusNoShow, 0, 1, 0},
        {"left yesterday", "2012-05-07", "2012-05-09", StatusCheckOut, 0, 0, 1},
        {"cancelled, still to come", "2012-06-01", "2012-06-03", StatusCancel, 0, 0, 1},
        {"deleted, still to come", "2012-06-01", "2012-06-03", StatusNew, 1, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        ClearReservations();
        AddReservation(Room102, c.CheckIn, c.CheckOut, c.Status, c.IsDelete);
        AddReservation(Room103, "2012-06-01", "2012-06-03"); // another room's booking never counts
        const auto counts = Store().CountRoomBookingsBeforeDelete(Room102, QDate(2012, 5, 10));
        EXPECT_EQ(counts.Current, c.Current);
        EXPECT_EQ(counts.Past, c.Past);
    }
    ClearReservations();
    AddReservation(Room102, "2012-04-01", "2012-04-03", StatusCheckOut);
    AddReservation(Room102, "2012-04-05", "2012-04-07", StatusCheckOut);
    AddReservation(Room102, "2012-05-20", "2012-05-22");
    // Bookings add up: two checked out in April give Past 2, and one still to come gives Current
    // 1. A room with no bookings gives 0 and 0.
    const auto counts = Store().CountRoomBookingsBeforeDelete(Room102, QDate(2012, 5, 10));
    EXPECT_EQ(counts.Current, 1);
    EXPECT_EQ(counts.Past, 2);
    const auto none = Store().CountRoomBookingsBeforeDelete(Room101, QDate(2012, 5, 10));
    EXPECT_EQ(none.Current, 0);
    EXPECT_EQ(none.Past, 0);
}

// --- room groups

TEST(RoomGroups, WithoutRoomTypesOnlyAllRooms) {
    // A default hotel has no room types saved, so the groups hold only the root group for all live
    // rooms, with ID 0 and a count of 0.
    TTempHotel hotel;
    const auto groups = hotel.Store().GetRoomGroups();
    ASSERT_EQ(groups->Count(), 1);
    const TGroup& all = *groups->Item(0);
    EXPECT_EQ(all.ID, 0);
    EXPECT_EQ(all.Name, QStringLiteral("All Rooms"));
    EXPECT_EQ(all.IsRoot, 1);
    EXPECT_EQ(all.Filter, TGroupFilter::AllLiveRooms());
    EXPECT_EQ(all.Count, 0);
}

TEST_P(RoomStoreTest, OneGroupPerLiveRoomTypeWithItsCountAndFilter) {
    // The root group comes first, then one group per live type in the order the types were added.
    // The deleted type Closed Wing has no group.
    const auto groups = Store().GetRoomGroups();
    struct TExpected {
        int ID;
        const char* Name;
        int Count;
    };
    const TExpected expected[] = {
        {0, "All Rooms", 0},                                               // left at 0 until recounted
        {Single, "Single", 1}, {Double, "Double", 2}, {Suite, "Suite", 1}, // 202 is deleted
        {Family, "Family", 2},
    };
    ASSERT_EQ(groups->Count(), int(std::size(expected)));
    for (int i = 0; i < groups->Count(); ++i) {
        const TGroup& group = *groups->Item(i);
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(group.ID, expected[i].ID);
        EXPECT_EQ(group.Name, QString::fromLatin1(expected[i].Name));
        EXPECT_EQ(group.Count, expected[i].Count);
        EXPECT_EQ(group.IsRoot, i == 0 ? 1 : 0);
        EXPECT_EQ(group.IsSystem, TGroup().IsSystem);
        EXPECT_EQ(group.DefaultImage, TGroup().DefaultImage);
        EXPECT_EQ(group.SelectedImage, TGroup().SelectedImage);
        // The root's filter takes every live room, and each type group's filter takes the live
        // rooms of the group's ID, which is its type's ID.
        EXPECT_EQ(group.Filter,
                  i > 0 ? TGroupFilter::LiveRoomsOfType(group.ID) : TGroupFilter::AllLiveRooms());
        // The group loads exactly the rooms counted (all six live ones for the first group).
        TRoomList rooms;
        Store().LoadRooms(rooms, group);
        EXPECT_EQ(rooms.Count(), i > 0 ? group.Count : 6);
    }
}

TEST_P(RoomStoreTest, GroupHintDescribesTheRoomType) {
    const auto groups = Store().GetRoomGroups();
    const TGroup* family = groups->FindByName(QStringLiteral("Family"));
    const TGroup* single = groups->FindByName(QStringLiteral("Single"));
    ASSERT_TRUE(family && single);
    // The hint lists the type's fields on lines separated by carriage returns. Family was saved
    // with smoking 1, which reads Yes, and Single with 0, which reads No.
    EXPECT_EQ(family->Description,
              QStringLiteral("Adult No.     : 4 \rChildren No.  : 2 \rInfant No. : 1 \r"
                             "BedType       : Twin \rBedroom No.   : 1 \rCan Smoking   : Yes"));
    EXPECT_TRUE(single->Description.endsWith(QStringLiteral("\rCan Smoking   : No")));
}

TEST_P(RoomStoreTest, RecountFollowsAddedAndDeletedRooms) {
    const auto groups = Store().GetRoomGroups();
    AddRoom(QStringLiteral("104"), Double);
    Store().DeleteRoom(Room301);
    // After 104 is added and 301 deleted, a recount gives 6 live rooms in the root, 3 doubles, 1
    // family room (the loft) and 1 single.
    Store().RecountRoomGroups(*groups);
    EXPECT_EQ(groups->Item(0)->Count, 6); // All Rooms is counted too
    EXPECT_EQ(groups->FindByName(QStringLiteral("Double"))->Count, 3);
    EXPECT_EQ(groups->FindByName(QStringLiteral("Family"))->Count, 1);
    EXPECT_EQ(groups->FindByName(QStringLiteral("Single"))->Count, 1);
}

TEST_P(RoomStoreTest, NewGroupsFollowRoomsAndRoomTypesAddedRenamedAndDeleted) {
    AddRoom(QStringLiteral("104"), Double);
    Store().DeleteRoom(Room101);
    TRoomType renamed = Types[Suite];
    renamed.Name = QStringLiteral("Junior Suite");
    renamed.CanSmoking = 1;
    Store().SaveRoomType(renamed);
    // Deleted by an older program, which let a type with rooms go: its rooms
    // stay, but no group shows them.
    Store().ExecQuery(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = ?"), {Family});
    const int penthouse = AddRoomType(QStringLiteral("Penthouse"), 4, 0, 0);

    // Deleting 101 leaves Single at 0, and 104 makes Double 3. The renamed suite keeps room 201
    // and now reads Yes for smoking. Family, marked deleted, loses its group though the loft and
    // 301 stay live, and the new Penthouse has 0. The root shows 0 because new groups are not
    // recounted.
    const auto groups = Store().GetRoomGroups();
    QStringList names;
    QList<int> counts;
    for (const auto& group : *groups) {
        names << group->Name;
        counts << group->Count;
    }
    EXPECT_EQ(names, (QStringList{"All Rooms", "Single", "Double", "Junior Suite", "Penthouse"}));
    EXPECT_EQ(counts, (QList<int>{0, 0, 3, 1, 0}));
    EXPECT_EQ(groups->Item(4)->ID, penthouse);
    EXPECT_TRUE(groups->Item(3)->Description.endsWith(QStringLiteral("\rCan Smoking   : Yes")));
}

TEST_P(RoomStoreTest, GroupBuildingSwallowsErrorsButRecountDoesNot) {
    // With the Room table dropped, every room count fails.
    Hotel.Connection().ExecuteNative(QStringLiteral("DROP TABLE Room"));
    Hotel.Connection().ReloadSchema();
    std::unique_ptr<TGroupList> groups;
    ASSERT_NO_THROW(groups = Store().GetRoomGroups());
    ASSERT_EQ(groups->Count(), 1); // counting the first type's rooms failed
    EXPECT_EQ(groups->Item(0)->Name, QStringLiteral("All Rooms"));
    // RecountRoomGroups passes the same failure on as a TSqlError.
    EXPECT_THROW(Store().RecountRoomGroups(*groups), TSqlError);
}

// --- free rooms

// One reservation of room 102 from 2012-05-01 to 2012-05-03 against stays.
TEST_P(RoomStoreTest, FreeRoomOverlapRules) {
    struct TCase {
        const char* Why;
        const char* CheckIn;
        const char* CheckOut;
        int Status;
        int IsDelete;
        bool Free;
    };
    // Nights run from arrival up to, but not including, departure. A stay leaving on the booking's
    // arrival day, or arriving on its departure day, is therefore free. A stay with no nights
    // blocks the room when its day is one of the booking's nights: 05-01 and 05-02 are, 05-03 is
    // not. Of the statuses tried, only a cancelled or deleted booking frees the room.
    const TCase cases[] = {
        {"arrives on its departure day", "2012-05-03", "2012-05-05", StatusNew, 0, true},
        {"leaves on its arrival day", "2012-04-28", "2012-05-01", StatusNew, 0, true},
        {"well before", "2012-04-20", "2012-04-25", StatusNew, 0, true},
        {"overlaps its end", "2012-05-02", "2012-05-04", StatusNew, 0, false},
        {"overlaps its start", "2012-04-30", "2012-05-02", StatusNew, 0, false},
        {"around it", "2012-04-30", "2012-05-06", StatusNew, 0, false},
        {"inside it", "2012-05-02", "2012-05-03", StatusNew, 0, false},
        {"same dates", "2012-05-01", "2012-05-03", StatusNew, 0, false},
        {"same arrival, longer", "2012-05-01", "2012-05-10", StatusNew, 0, false},
        {"no nights, on a night it is in", "2012-05-02", "2012-05-02", StatusNew, 0, false},
        {"no nights, on its arrival", "2012-05-01", "2012-05-01", StatusNew, 0, false},
        {"no nights, on its departure", "2012-05-03", "2012-05-03", StatusNew, 0, true},
        {"cancelled", "2012-05-02", "2012-05-04", StatusCancel, 0, true},
        {"deleted", "2012-05-02", "2012-05-04", StatusNew, 1, true},
        {"no status yet", "2012-05-02", "2012-05-04", StatusNone, 0, false},
        {"modified", "2012-05-02", "2012-05-04", StatusModify, 0, false},
        {"checked in", "2012-05-02", "2012-05-04", StatusCheckIn, 0, false},
        {"checked out", "2012-05-02", "2012-05-04", StatusCheckOut, 0, false},
        {"no-show", "2012-05-02", "2012-05-04", StatusNoShow, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        ClearReservations();
        AddReservation(Room102, "2012-05-01", "2012-05-03", c.Status, c.IsDelete);
        const QStringList free = FreeRooms(2, 0, c.CheckIn, c.CheckOut, Double);
        EXPECT_EQ(free.contains(QStringLiteral("102")), c.Free);
        EXPECT_TRUE(free.contains(QStringLiteral("103"))); // the other room is never blocked
    }
}

TEST_P(RoomStoreTest, FreeRoomFilters) {
    // 103 is taken for the stay searched below.
    AddReservation(Room103, "2012-05-01", "2012-05-03");
    struct TCase {
        const char* Why;
        int Adults;
        int Children;
        int RoomTypeID;
        QString Name;
        QStringList Expected;
    };
    // A room qualifies when it seats at least the adults and children asked for. A type ID of 0 or
    // below takes every type, and a name matches when the room's name starts with it, in any
    // letter case. Two adults drop the single 101, and one child leaves only 201 and the two
    // family rooms.
    const TCase cases[] = {
        {"everything", 0, 0, 0, QString(), {"101", "102", "201", "O'Brien's Loft", "301"}},
        {"two adults", 2, 0, 0, QString(), {"102", "201", "O'Brien's Loft", "301"}},
        {"three adults", 3, 0, 0, QString(), {"O'Brien's Loft", "301"}},
        {"one child", 1, 1, 0, QString(), {"201", "O'Brien's Loft", "301"}},
        {"two children", 1, 2, 0, QString(), {"O'Brien's Loft", "301"}},
        {"three children", 1, 3, 0, QString(), {}},
        {"room type", 1, 0, Double, QString(), {"102"}},
        {"negative room type means all", 4, 0, -1, QString(), {"O'Brien's Loft", "301"}},
        {"room type and too many adults", 3, 0, Double, QString(), {}},
        {"name prefix", 0, 0, 0, QStringLiteral("1"), {"101", "102"}},
        {"name prefix is not contains", 0, 0, 0, QStringLiteral("0"), {}},
        {"name prefix with quote, other case", 0, 0, 0, QStringLiteral("o'b"), {"O'Brien's Loft"}},
        {"name and type", 0, 0, Family, QStringLiteral("3"), {"301"}},
        {"deleted room is never offered", 0, 0, Suite, QStringLiteral("20"), {"201"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(FreeRooms(c.Adults, c.Children, "2012-05-02", "2012-05-04", c.RoomTypeID, c.Name),
                  c.Expected);
    }
}

TEST_P(RoomStoreTest, RoomsOutOfServiceAreNeverOffered) {
    TRoomList list;
    ReadStoredRecords(Hotel.Connection(), list, QStringLiteral("Select * From Room Where ID = ?"), {Room102});
    ASSERT_EQ(list.Count(), 1);
    list[0]->Status = 0; // "Available" unchecked in the room editor
    Store().SaveRoom(*list[0]);
    // A room whose status was never set is not marked available either.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET Status = NULL WHERE ID = %1").arg(Loft));
    // Neither 102 with status 0 nor the loft with NULL is offered; only status 1 counts as in
    // service.
    EXPECT_EQ(FreeRooms(1, 0, "2012-05-02", "2012-05-04"), (QStringList{"101", "103", "201", "301"}));
    EXPECT_EQ(FreeRooms(2, 0, "2012-05-02", "2012-05-04", Double), QStringList{"103"});

    // Back in service, it is offered again.
    list[0]->Status = 1;
    Store().SaveRoom(*list[0]);
    EXPECT_EQ(FreeRooms(2, 0, "2012-05-02", "2012-05-04", Double), (QStringList{"102", "103"}));
    // The group lists still show every live room, in service or not.
    Store().LoadAllRooms(list);
    EXPECT_EQ(list.Count(), 6);
}

TEST_P(RoomStoreTest, FreeRoomsReplaceTheListAndIgnoreTheTimeOfDay) {
    AddReservation(Room101, "2012-05-01", "2012-05-03");
    TRoomList rooms;
    // The list starts with a stale row, which the search replaces rather than appending to.
    rooms.Add()->Name = QStringLiteral("stale");
    // Times of day are dropped: an arrival at 18:00 on the departure day is free.
    Store().FindFreeRooms(rooms, 1, 0, TextToDateTime(QStringLiteral("2012-05-03 18:00")),
                          TextToDateTime(QStringLiteral("2012-05-04 10:00")), Single, QString());
    EXPECT_EQ(NamesOf(rooms), QStringList{QStringLiteral("101")});
    // Each result is a whole room record, type name, status and write time included.
    const TRoom& room = *rooms[0];
    EXPECT_EQ(room.ID, Room101);
    EXPECT_EQ(room.RoomType, QStringLiteral("Single"));
    EXPECT_EQ(room.Status, 1);
    EXPECT_FALSE(room.WriteTime.isEmpty());

    // A stay from 05-02 to 05-04 takes the booked night of 05-02, and the now-empty result shows
    // the list is cleared on each search.
    Store().FindFreeRooms(rooms, 1, 0, Day("2012-05-02"), Day("2012-05-04"), Single, QString());
    EXPECT_EQ(rooms.Count(), 0);
}

// Many rooms and many overlapping reservations of every status: the one
// statement must find exactly the rooms the room-by-room test finds, in the
// same order, for stays of every length around them.
TEST(FreeRoomSearch, OneStatementAgreesWithRoomByRoom) {
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    std::vector<int> typeIDs;
    // Three types, type t seating t + 1 adults and t children, so the capacity filters cut across
    // them.
    for (int t = 0; t < 3; ++t) {
        TRoomType type;
        type.Name = QStringLiteral("Type %1").arg(t);
        type.AdultNum = t + 1;
        type.ChildrenNum = t;
        store.SaveRoomType(type);
        typeIDs.push_back(type.ID);
    }
    QList<int> outOfService;
    // A fixed seed makes the random hotel the same on every run, so a disagreement can be
    // repeated.
    std::mt19937 random(20120501);
    // Returns a number from 0 to n - 1.
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    for (int r = 0; r < 24; ++r) {
        TRoom room;
        // Names follow the room's index: 0 to 9 give 10 to 19, 10 to 19 give 20 to 29, and 20 to
        // 23 give 30 to 33. The filters' prefixes 1 and 2 therefore pick ten rooms each.
        room.Name = QStringLiteral("%1%2").arg(1 + r / 10).arg(r % 10);
        const int t = below(3);
        room.RoomTypeID = typeIDs[size_t(t)];
        room.AdultNum = t + 1;
        room.ChildrenNum = t;
        // About one room in twelve is deleted and one in six is out of service. Only live rooms
        // out of service are listed, since a deleted room is never offered anyway.
        room.IsDelete = below(12) == 0 ? 1 : 0;
        room.Status = below(6) == 0 ? 0 : 1; // a few rooms out of service
        store.SaveRoom(room);
        if (room.Status != 1 && room.IsDelete == 0)
            outOfService << room.ID;
        // Up to four reservations per room, arriving between 05-01 and 05-20 and staying 0 to 5
        // nights. One in ten is shifted two days back, giving stays of -2 to 5 nights. Statuses
        // run from 0 to 6, and one reservation in eight is deleted.
        for (int n = below(5); n > 0; --n) {
            const TDateTime checkIn = Day("2012-05-01").AddDays(below(20));
            // Zero-night rows too, and a few that end before they start.
            const TDateTime checkOut = checkIn.AddDays(below(6) - (below(10) == 0 ? 2 : 0));
            hotel.Connection().ExecuteNative(
                QStringLiteral(
                    "INSERT INTO Reservation (RoomID, Status, CheckInDate, CheckOutDate, IsDelete) "
                    "VALUES (%1, %2, '%3', '%4', %5)")
                    .arg(room.ID)
                    .arg(below(7))
                    .arg(DateTimeToText(checkIn), DateTimeToText(checkOut))
                    .arg(below(8) == 0 ? 1 : 0));
        }
    }

    // Rows a direct write could leave: without a room or without a status.
    hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO Reservation (RoomID, Status, CheckInDate, CheckOutDate) VALUES "
                       "(NULL, 1, '2012-05-02 00:00:00', '2012-05-09 00:00:00'), "
                       "(NULL, 1, '2012-05-12 00:00:00', '2012-05-13 00:00:00'), "
                       "(1, NULL, '2012-05-01 00:00:00', '2012-05-30 00:00:00')"));

    struct TFilter {
        int Adults;
        int Children;
        int TypeIndex; // -1: all types
        QString Name;
    };
    // Filters mix capacities, one type, name prefixes and no filter at all; a TypeIndex of -1
    // becomes type ID 0.
    const TFilter filters[] = {{0, 0, -1, QString()},
                               {2, 1, -1, QString()},
                               {1, 0, 1, QString()},
                               {0, 0, -1, QStringLiteral("1")},
                               {2, 0, 2, QStringLiteral("2")}};
    int blockedSomewhere = 0;
    for (const TFilter& f : filters) {
        const int typeID = f.TypeIndex < 0 ? 0 : typeIDs[size_t(f.TypeIndex)];
        TRoomList everyRoom;
        // The same filter on 2011 dates, before any reservation, gives every room the filter
        // allows. Rooms missing from a later result were blocked by a booking.
        store.FindFreeRoomsRoomByRoom(everyRoom, f.Adults, f.Children, Day("2011-01-01"), Day("2011-01-02"),
                                      typeID, f.Name);
        // Stays arrive from 04-29 to 05-24 and last 0 to 5 nights, so they start before, inside
        // and after the reservations, which arrive from 05-01 to 05-20.
        for (int start = 0; start < 26; ++start) {
            for (int nights = 0; nights < 6; ++nights) {
                const TDateTime checkIn = Day("2012-04-29").AddDays(start);
                const TDateTime checkOut = checkIn.AddDays(nights);
                SCOPED_TRACE(QStringLiteral("%1 + %2 nights, filter %3 %4 %5 '%6'")
                                 .arg(DateToText(checkIn))
                                 .arg(nights)
                                 .arg(f.Adults)
                                 .arg(f.Children)
                                 .arg(typeID)
                                 .arg(f.Name)
                                 .toStdString());
                TRoomList reference;
                store.FindFreeRoomsRoomByRoom(reference, f.Adults, f.Children, checkIn, checkOut, typeID,
                                              f.Name);
                TRoomList rooms;
                store.FindFreeRooms(rooms, f.Adults, f.Children, checkIn, checkOut, typeID, f.Name);
                // ASSERT stops at the first stay where the two forms disagree, and the trace names
                // that stay and filter.
                ASSERT_EQ(IDsOf(rooms), IDsOf(reference));
                for (int id : outOfService)
                    ASSERT_FALSE(IDsOf(reference).contains(id)) << id;
                blockedSomewhere += everyRoom.Count() - reference.Count();
            }
        }
    }
    // More than 100 blocked rooms over all stays shows that the random fixture really has
    // overlaps; without them, agreement would prove little.
    EXPECT_GT(blockedSomewhere, 100); // the fixture really has overlapping stays
    EXPECT_FALSE(outOfService.isEmpty());
}

TEST_P(RoomStoreTest, AStayMovedOrExtendedKeepsItsOwnRoomButNotAnotherGuests) {
    // Returns the highest reservation ID; called right after a write, it is the ID of that row.
    auto lastID = [this] {
        TSqlDataset q(Hotel.Connection());
        q.Open(QStringLiteral("Select Max(ID) As LastID From Reservation"));
        return q.IntegerOf("LastID");
    };
    // Runs both search forms for singles with one reservation ID left out of the overlap test,
    // expects equal results and returns the names.
    auto freeSingles = [this](const char* in, const char* out, int except) {
        TRoomList reference;
        Store().FindFreeRoomsRoomByRoom(reference, 1, 0, Day(in), Day(out), Single, QString(), except);
        TRoomList rooms;
        Store().FindFreeRooms(rooms, 1, 0, Day(in), Day(out), Single, QString(), except);
        EXPECT_EQ(IDsOf(rooms), IDsOf(reference));
        return NamesOf(rooms);
    };
    // Books the stay from 05-02 to 05-05 in room 101, the only single.
    AddReservation(Room101, "2012-05-02", "2012-05-05");
    const int own = lastID();
    // Moved a day later, or extended: taken for everybody else, free for the stay itself.
    EXPECT_TRUE(freeSingles("2012-05-03", "2012-05-06", 0).isEmpty());
    EXPECT_EQ(freeSingles("2012-05-03", "2012-05-06", own), QStringList{"101"});
    EXPECT_EQ(freeSingles("2012-05-02", "2012-05-09", own), QStringList{"101"});
    // CountRoomBookings takes the same ID to leave out. No booking overlaps 05-03 to 05-06 once
    // the stay itself is left out, and one does otherwise.
    EXPECT_EQ(Store().CountRoomBookings(Room101, Day("2012-05-03"), Day("2012-05-06"), own), 0);
    EXPECT_EQ(Store().CountRoomBookings(Room101, Day("2012-05-03"), Day("2012-05-06"), 0), 1);

    // Another guest arrives on the 6th: the stay may not grow into that night.
    AddReservation(Room101, "2012-05-06", "2012-05-08");
    const int other = lastID();
    // Leaving on the 6th is still free, since the other guest's first night is the 6th; staying to
    // the 7th takes that night.
    EXPECT_EQ(freeSingles("2012-05-03", "2012-05-06", own), QStringList{"101"});
    EXPECT_TRUE(freeSingles("2012-05-03", "2012-05-07", own).isEmpty());
    EXPECT_EQ(Store().CountRoomBookings(Room101, Day("2012-05-03"), Day("2012-05-07"), own), 1);

    // A cancelled booking frees the night; a no-show does not.
    struct TCase {
        int Status;
        int Count;
    } cases[] = {{StatusCancel, 0}, {StatusNoShow, 1}, {StatusCheckIn, 1}};
    // The other guest's status is changed in place, and the count and the free list must move
    // together. A count of 0 means 101 is offered, and 1 means it is not.
    for (const TCase& c : cases) {
        Hotel.Connection().ExecuteNative(
            QStringLiteral("UPDATE Reservation SET Status = %1 WHERE ID = %2").arg(c.Status).arg(other));
        EXPECT_EQ(Store().CountRoomBookings(Room101, Day("2012-05-03"), Day("2012-05-07"), own), c.Count)
            << c.Status;
        EXPECT_EQ(freeSingles("2012-05-03", "2012-05-07", own).size(), 1 - c.Count) << c.Status;
    }
}

// --- grids

TEST(RoomDataSources, ColumnsInOrderWithTheirKinds) {
    using K = TValueKind;
    TRoomList rooms;
    auto* r = rooms.Add();
    r->Name = QStringLiteral("101");
    r->Code = QStringLiteral("C");
    r->Phone = QStringLiteral("555");
    r->RoomType = QStringLiteral("Suite");
    r->AdultNum = 2;
    r->ChildrenNum = 3;
    r->InfantNum = 4;
    r->BedType = QStringLiteral("King");
    r->BedroomNum = 5;
    r->CanSmoking = 1;
    r->Description = QStringLiteral("View");
    struct TCell {
        const char* Column;
        TValueKind Kind;
        QVariant Value;
    };
    // Checks one row of a data source: the column count, and for each column its name, kind, value
    // and the value's type, so an int returned as text would fail.
    auto expectRow = [](const TDataSource& source, const std::vector<TCell>& cells) {
        ASSERT_EQ(source.columnCount(), int(cells.size()));
        EXPECT_EQ(source.rowCount(), 1);
        for (int column = 0; column < int(cells.size()); ++column) {
            const TCell& cell = cells[size_t(column)];
            SCOPED_TRACE(cell.Column);
            EXPECT_EQ(source.Columns()[column].Name, QString::fromLatin1(cell.Column));
            EXPECT_EQ(source.Columns()[column].Kind, cell.Kind);
            EXPECT_EQ(source.Value(0, column).metaType(), cell.Value.metaType());
            EXPECT_EQ(source.Value(0, column), cell.Value);
        }
    };
    {
        // The room grid shows eleven columns in this order. Counts are Integer, and the smoking
        // mark is a Flag holding the int 1.
        TRoomDataSource source(rooms);
        expectRow(source, {{"Name", K::Text, QStringLiteral("101")},
                           {"Code", K::Text, QStringLiteral("C")},
                           {"Phone", K::Text, QStringLiteral("555")},
                           {"RoomType", K::Text, QStringLiteral("Suite")},
                           {"AdultNum", K::Integer, 2},
                           {"ChildrenNum", K::Integer, 3},
                           {"InfantNum", K::Integer, 4},
                           {"BedType", K::Text, QStringLiteral("King")},
                           {"BedroomNum", K::Integer, 5},
                           {"CanSmoking", K::Flag, 1},
                           {"Description", K::Text, QStringLiteral("View")}});
    }
    {
        // The room-reservation grid shows only the room's name and type.
        TRoomReservationDataSource source(rooms);
        expectRow(source,
                  {{"Name", K::Text, QStringLiteral("101")}, {"RoomType", K::Text, QStringLiteral("Suite")}});
    }
}

} // namespace
