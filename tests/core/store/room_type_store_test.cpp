// Room types, their rates and amenities: saving and loading every column,
// the uniqueness tests the editors rely on (engine comparison, so without
// case), soft deletes, and the capacity and bedding a saved type pushes to
// its rooms.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/rule_error.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>

namespace {

// A small hotel: three live room types and a deleted one.
class RoomTypeStoreTest : public ::testing::Test {
protected:
    // The fixture saves four types in a fixed order, so their IDs and load order are known to
    // every test, then soft-deletes the last. The third name carries apostrophes so that the name
    // tests also run through quoting in the engine's text comparisons.
    RoomTypeStoreTest() {
        Suite = AddRoomType(QStringLiteral("Suite"), 2, 1);
        Double = AddRoomType(QStringLiteral("Double"), 2, 0);
        Quoted = AddRoomType(QStringLiteral("O'Brien's Room"), 1, 0);
        Old = AddRoomType(QStringLiteral("Old Single"), 1, 0);
        // Old exists only as a deleted row, which the tests use to show that a deleted type's name
        // is free and that loads skip it.
        Store.DeleteRoomType(Old);
    }

    // This relies on SaveRoomType writing the new row's ID back into the record it was given,
    // since the ID is read from the record after the call.
    int AddRoomType(const QString& name, int adults, int children) {
        TRoomType roomType;
        roomType.Name = name;
        roomType.AdultNum = adults;
        roomType.ChildrenNum = children;
        Store.SaveRoomType(roomType);
        return roomType.ID;
    }

    // Status is set to 1 here, and the caller picks the rate type ID so that tests can put several
    // rates on the same or on different rate types.
    int AddRate(int roomTypeID, const QString& name, int rateTypeID) {
        TRate rate;
        rate.RoomTypeID = roomTypeID;
        rate.Name = name;
        rate.RateTypeID = rateTypeID;
        rate.Status = 1;
        Store.SaveRate(rate);
        return rate.ID;
    }

    // The caller's amenities ID lets tests put the same amenity on two room types, or twice on
    // one.
    int AddAmenity(int roomTypeID, int amenitiesID) {
        TAmenity amenity;
        amenity.RoomTypeID = roomTypeID;
        amenity.AmenitiesID = amenitiesID;
        Store.SaveAmenity(amenity);
        return amenity.ID;
    }

    // The room takes the type's name, ID, adult and child counts and bed fields, so it starts in
    // step with its type; the push test then changes the type and checks which of these the save
    // overwrites.
    int AddRoom(const QString& name, const TRoomType& type) {
        TRoom room;
        room.Name = name;
        room.RoomType = type.Name;
        room.RoomTypeID = type.ID;
        room.AdultNum = type.AdultNum;
        room.ChildrenNum = type.ChildrenNum;
        room.BedType = type.BedType;
        room.BedTypeID = type.BedTypeID;
        Store.SaveRoom(room);
        return room.ID;
    }

    // The room type as stored now (live ones only).
    std::unique_ptr<TRoomType> StoredType(int id) {
        // The whole list is loaded on each call, so the result is the row as stored now. The copy
        // belongs to the caller, and null means the ID is unknown or the type is deleted, which
        // tests use as the check for deletion.
        TRoomTypeList list;
        Store.LoadRoomTypes(list);
        TRoomType* found = list.FindByID(id);
        return found ? std::make_unique<TRoomType>(*found) : nullptr;
    }

    // Hotel must stay declared before Store: members are initialised in declaration order, and
    // Store binds to the manager Hotel owns.
    TTempHotel Hotel;
    TFrameManager& Store = Hotel.Store();
    // These stay 0 until the constructor fills them with the IDs the saves assign.
    int Suite = 0;
    int Double = 0;
    int Quoted = 0;
    int Old = 0;
};

// --- room types

TEST_F(RoomTypeStoreTest, SavedRoomTypeLoadsBackEveryProperty) {
    // Every column gets its own non-default value, e.g. 4 adults, 2 infants and 3 children, so a
    // column lost or swapped on the way to the row and back shows as a mismatch.
    TRoomType t;
    t.Name = QStringLiteral("Family");
    t.Code = QStringLiteral("FAM");
    t.AdultNum = 4;
    t.InfantNum = 2;
    t.ChildrenNum = 3;
    t.BedType = QStringLiteral("Queen");
    t.BedTypeID = 17;
    t.BedroomNum = 2;
    t.CanSmoking = 1;
    // The embedded newline checks that multi-line text survives the round trip.
    t.Description = QStringLiteral("Two rooms\nconnected");
    Store.SaveRoomType(t);
    // A positive ID shows that the save assigned the new row's ID into the record.
    ASSERT_GT(t.ID, 0);

    const auto stored = StoredType(t.ID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, t.Name);
    EXPECT_EQ(stored->Code, t.Code);
    EXPECT_EQ(stored->AdultNum, 4);
    EXPECT_EQ(stored->InfantNum, 2);
    EXPECT_EQ(stored->ChildrenNum, 3);
    EXPECT_EQ(stored->BedType, t.BedType);
    EXPECT_EQ(stored->BedTypeID, 17);
    EXPECT_EQ(stored->BedroomNum, 2);
    EXPECT_EQ(stored->CanSmoking, 1);
    EXPECT_EQ(stored->Description, t.Description);
    EXPECT_EQ(stored->IsDelete, 0);
    // An equal stamp means the save wrote the time it stored back into the caller's record as
    // well.
    EXPECT_EQ(stored->WriteTime, t.WriteTime);

    // Saving again edits the same row.
    t.Code = QStringLiteral("F4");
    const int id = t.ID;
    Store.SaveRoomType(t);
    EXPECT_EQ(t.ID, id);
    TRoomTypeList list;
    Store.LoadRoomTypes(list);
    // Four is the three live fixture types plus Family; if the second save had appended a row
    // instead, there would be five.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.FindByID(id)->Code, QStringLiteral("F4"));
}

// The expected order is the order in which the constructor saved the types, with the deleted Old
// left out.
TEST_F(RoomTypeStoreTest, LoadRoomTypesGivesTheLiveTypesInStoredOrder) {
    TRoomTypeList list;
    Store.LoadRoomTypes(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->ID, Suite);
    EXPECT_EQ(list[1]->ID, Double);
    EXPECT_EQ(list[2]->ID, Quoted);
    EXPECT_EQ(list[2]->Name, QStringLiteral("O'Brien's Room"));
    EXPECT_EQ(list.FindByID(Old), nullptr);

    // Loading again replaces the list's contents.
    Store.LoadRoomTypes(list);
    // Three rather than six shows that loading empties the list before it fills it.
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(RoomTypeStoreTest, EverySaveStampsWriteTime) {
    // An old stamp in the row, as if written long ago.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE RoomType SET WriteTime = '2001-02-03 04:05:06' WHERE ID = %1").arg(Suite));
    // This confirms that the raw SQL reached the same row that the store loads, before the save is
    // tested against it.
    ASSERT_EQ(StoredType(Suite)->WriteTime, QStringLiteral("2001-02-03 04:05:06"));

    auto suite = StoredType(Suite);
    // Reading the clock before and after the save brackets the stamp. If the save kept the loaded
    // value, the stamp would fall before the bracket.
    const TDateTime before = TDateTime::Now();
    Store.SaveRoomType(*suite);
    const TDateTime after = TDateTime::Now();

    const QString written = StoredType(Suite)->WriteTime;
    // The stored text is parsed back into a time so it can be compared with the clock readings.
    const TDateTime stamp = TextToDateTime(written);
    EXPECT_GE(stamp, before) << written.toStdString();
    EXPECT_LE(stamp, after) << written.toStdString();
    // The record passed in is updated to the same text that was written to the row.
    EXPECT_EQ(suite->WriteTime, written);

    // A new type is stamped too.
    TRoomType fresh;
    fresh.Name = QStringLiteral("Loft");
    Store.SaveRoomType(fresh);
    // A new record starts with an empty stamp, so a non-empty one shows the save filled it.
    EXPECT_FALSE(StoredType(fresh.ID)->WriteTime.isEmpty());
}

// OwnID 0 stands for a type not yet saved, so every live row counts against it. A nonzero OwnID
// leaves that row out: Suite testing "suite" finds only itself and so gets false, while Double
// testing "Suite" gets true.
TEST_F(RoomTypeStoreTest, RoomTypeNameExistsComparesWithoutCaseAmongOtherLiveTypes) {
    struct TCase {
        const char* Why;
        int OwnID;
        QString Name;
        bool Expected;
    };
    const TCase cases[] = {
        {"same name, new type", 0, QStringLiteral("Suite"), true},
        {"other case", 0, QStringLiteral("suite"), true},
        {"all capitals", 0, QStringLiteral("SUITE"), true},
        {"the type itself", Suite, QStringLiteral("suite"), false},
        {"another type's name", Double, QStringLiteral("Suite"), true},
        {"name with quotes", 0, QStringLiteral("O'Brien's Room"), true},
        {"name with quotes, other case", 0, QStringLiteral("o'brien's room"), true},
        {"deleted type's name is free", 0, QStringLiteral("Old Single"), false},
        {"prefix is not the name", 0, QStringLiteral("Suit"), false},
        {"unknown", 0, QStringLiteral("Penthouse"), false},
    };
    // SCOPED_TRACE adds the case's reason to any failure inside the loop, so a failing row of the
    // table can be told apart.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Store.RoomTypeNameExists(c.OwnID, c.Name), c.Expected);
    }
}

// The list's own lookup compares names exactly, so "suite" finds nothing there, while the store's
// name test still reports it as taken.
TEST_F(RoomTypeStoreTest, ListLookupsAreExactWhileTheNameTestIsNot) {
    TRoomTypeList list;
    Store.LoadRoomTypes(list);
    ASSERT_NE(list.FindByName(QStringLiteral("Suite")), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("Suite"))->ID, Suite);
    EXPECT_EQ(list.FindByName(QStringLiteral("suite")), nullptr);
    EXPECT_TRUE(Store.RoomTypeNameExists(0, QStringLiteral("suite")));
    ASSERT_NE(list.FindByID(Double), nullptr);
    EXPECT_EQ(list.FindByID(Double)->Name, QStringLiteral("Double"));
    // An ID that was never assigned gives null rather than failing.
    EXPECT_EQ(list.FindByID(9999), nullptr);
}

// Two suite rooms, one of them deleted, and one double room are made. All room stamps are then
// forced to an old value, so that any restamp by the push would show.
TEST_F(RoomTypeStoreTest, SavingATypePushesCapacityAndBeddingToItsRoomsOnly) {
    auto suite = StoredType(Suite);
    auto dbl = StoredType(Double);
    const int suite1 = AddRoom(QStringLiteral("101"), *suite);
    const int suiteDeleted = AddRoom(QStringLiteral("102"), *suite);
    Store.DeleteRoom(suiteDeleted);
    const int double1 = AddRoom(QStringLiteral("201"), *dbl);
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET WriteTime = '2001-02-03 04:05:06'"));

    suite->Name = QStringLiteral("Grand Suite");
    suite->AdultNum = 3;
    suite->ChildrenNum = 2;
    suite->InfantNum = 1;
    suite->BedType = QStringLiteral("King's");
    suite->BedTypeID = 42;
    suite->BedroomNum = 2;
    suite->CanSmoking = 1;
    // Every pushed field gets a value that differs from what AddRoom copied, e.g. 3 adults instead
    // of 2, so each pushed column can be checked on its own.
    Store.SaveRoomType(*suite);

    TRoomList rooms;
    ReadStoredRecords(Hotel.Connection(), rooms, QStringLiteral("Select * From Room")); // deleted rooms too
    // Three is both suite rooms plus the double room.
    ASSERT_EQ(rooms.Count(), 3);
    for (const auto& room : rooms) {
        SCOPED_TRACE(room->Name.toStdString());
        // The push rewrites capacity and bedding but leaves each room's own stamp as it was.
        EXPECT_EQ(room->WriteTime, QStringLiteral("2001-02-03 04:05:06"));
        // The double room keeps what AddRoom copied from its type: 2 adults, 0 children, and
        // BedTypeID 0 because the fixture types have no bed type.
        if (room->ID == double1) {
            EXPECT_EQ(room->AdultNum, 2);
            EXPECT_EQ(room->ChildrenNum, 0);
            EXPECT_EQ(room->BedTypeID, 0);
            EXPECT_EQ(room->CanSmoking, 0);
            continue;
        }
        // Both suite rooms, the deleted one included, receive the pushed values, so the push
        // matches rooms by type ID whatever their deleted flag.
        EXPECT_TRUE(room->ID == suite1 || room->ID == suiteDeleted);
        EXPECT_EQ(room->RoomType, QStringLiteral("Suite")); // the name copy stays
        EXPECT_EQ(room->AdultNum, 3);
        EXPECT_EQ(room->ChildrenNum, 2);
        EXPECT_EQ(room->InfantNum, 1);
        EXPECT_EQ(room->BedType, QStringLiteral("King's"));
        EXPECT_EQ(room->BedTypeID, 42);
        EXPECT_EQ(room->BedroomNum, 2);
        EXPECT_EQ(room->CanSmoking, 1);
    }
}

// A trigger aborts every update of Room, so the save fails only after the type's row has been
// written. The checks then show that the type row was rolled back along with the rooms.
TEST_F(RoomTypeStoreTest, ATypeAndItsRoomsAreSavedTogetherOrNotAtAll) {
    auto suite = StoredType(Suite);
    const int room = AddRoom(QStringLiteral("101"), *suite);
    int told = 0;
    // The counter records each RoomTypesChanged signal, so tests can see when and how often
    // changes are announced.
    QObject::connect(&Store.Changes(), &TChangeNotifier::RoomTypesChanged, [&told] { ++told; });
    // The rooms' update fails after the type's row has been written.
    Hotel.Connection().ExecuteNative(QStringLiteral("CREATE TRIGGER RefuseRoomUpdate BEFORE UPDATE ON Room "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));

    TRoomType changed = *suite;
    changed.Name = QStringLiteral("Grand Suite");
    changed.AdultNum = 4;
    // The engine's abort reaches the caller as a TSqlError.
    EXPECT_THROW(Store.SaveRoomType(changed), TSqlError);
    EXPECT_EQ(StoredType(Suite)->Name, QStringLiteral("Suite"));
    // The type keeps its old name and adult count, so its own update was undone and not just the
    // rooms'.
    EXPECT_EQ(StoredType(Suite)->AdultNum, 2);
    TRoomList rooms;
    ReadStoredRecords(Hotel.Connection(), rooms, QStringLiteral("Select * From Room Where ID = ?"), {room});
    ASSERT_EQ(rooms.Count(), 1);
    EXPECT_EQ(rooms[0]->AdultNum, 2);
    EXPECT_EQ(told, 0); // nothing was stored, so nobody hears of it

    EXPECT_EQ(changed.WriteTime, suite->WriteTime); // the record is as it was too

    // Once the rooms can be written, both change.
    Hotel.Connection().ExecuteNative(QStringLiteral("DROP TRIGGER RefuseRoomUpdate;"));
    // The same record, still holding the old stamp, is saved again once the trigger is gone.
    Store.SaveRoomType(changed);
    EXPECT_EQ(StoredType(Suite)->Name, QStringLiteral("Grand Suite"));
    ReadStoredRecords(Hotel.Connection(), rooms, QStringLiteral("Select * From Room Where ID = ?"), {room});
    EXPECT_EQ(rooms[0]->AdultNum, 4);
    // One successful save gives exactly one signal.
    EXPECT_EQ(told, 1);
}

// When a caller's transaction is open, the store's writes join it and their signals are held back
// until it commits, so listeners never hear of changes that may still be rolled back.
TEST_F(RoomTypeStoreTest, ChangesAreToldOnlyOnceTheOuterTransactionCommits) {
    int told = 0;
    QObject::connect(&Store.Changes(), &TChangeNotifier::RoomTypesChanged, [&told] { ++told; });
    {
        TTransaction outer(Hotel.Connection());
        AddRoomType(QStringLiteral("Loft"), 2, 0);
        Store.DeleteRoomType(Double);
        EXPECT_EQ(told, 0); // not committed yet
        outer.Commit();
    }
    // Two changes, an add and a delete, give two signals, even though both are delivered at the
    // commit.
    EXPECT_EQ(told, 2);
    {
        TTransaction outer(Hotel.Connection());
        // The TTransaction goes out of scope without Commit, which rolls back the Attic insert.
        AddRoomType(QStringLiteral("Attic"), 1, 0);
    } // rolled back
    // The rolled-back save sends no signal.
    EXPECT_EQ(told, 2);
    TRoomTypeList list;
    Store.LoadRoomTypes(list);
    EXPECT_EQ(list.FindByName(QStringLiteral("Attic")), nullptr);
    // Loft was committed in the first block, so it is still stored.
    EXPECT_NE(list.FindByName(QStringLiteral("Loft")), nullptr);
}

// Attic has only a deleted room, Double has no rooms, and Suite has one live room, so only Suite
// counts as having rooms.
TEST_F(RoomTypeStoreTest, RoomTypeHasRoomsCountsLiveRoomsOnly) {
    const int onlyDeleted = AddRoomType(QStringLiteral("Attic"), 1, 0);
    Store.DeleteRoom(AddRoom(QStringLiteral("A1"), *StoredType(onlyDeleted)));
    AddRoom(QStringLiteral("101"), *StoredType(Suite));

    EXPECT_TRUE(Store.RoomTypeHasRooms(Suite));
    EXPECT_FALSE(Store.RoomTypeHasRooms(Double));
    EXPECT_FALSE(Store.RoomTypeHasRooms(onlyDeleted));
}

// A type is priced by its rates: it stays while one is live. Without live
// rooms and rates it goes, and keeps its amenities.
TEST_F(RoomTypeStoreTest, ATypeWithALiveRateStaysAndWithoutOneGoesKeepingItsAmenities) {
    // A live rate and an amenity are attached to Double before the delete is tried.
    const int rate = AddRate(Double, QStringLiteral("Rack"), 1);
    const int amenity = AddAmenity(Double, 5);
    // try/catch is used instead of EXPECT_THROW so that the error's fields can be checked.
    // ADD_FAILURE runs only if the delete returns normally.
    try {
        Store.DeleteRoomType(Double);
        ADD_FAILURE() << "deleted with a live rate";
    } catch (const TRuleError& e) {
        // The rule error names the kind of record that was refused and how often it is in use: 1
        // rate and 0 rooms.
        EXPECT_EQ(e.Record, TRuleError::TRecord::RoomType);
        EXPECT_EQ(e.Usage.Rates, 1);
        EXPECT_EQ(e.Usage.Rooms, 0);
    }
    EXPECT_NE(StoredType(Double), nullptr);

    // Once its only rate is soft-deleted, nothing live holds the type, so the second delete goes
    // through.
    Store.DeleteRate(rate);
    Store.DeleteRoomType(Double);
    EXPECT_EQ(StoredType(Double), nullptr);
    EXPECT_FALSE(Store.RoomTypeNameExists(0, QStringLiteral("double")));
    TAmenityList amenities;
    // Amenities still load under the deleted type's ID, so deleting a type does not delete its
    // amenities.
    Store.LoadAmenities(amenities, Double);
    ASSERT_EQ(amenities.Count(), 1);
    EXPECT_EQ(amenities[0]->ID, amenity);

    // The name is free again; the new type is a new row.
    const int again = AddRoomType(QStringLiteral("Double"), 2, 0);
    // A new ID shows that the deleted row was not revived.
    EXPECT_NE(again, Double);
    EXPECT_TRUE(Store.RoomTypeNameExists(0, QStringLiteral("Double")));
}

TEST_F(RoomTypeStoreTest, SavingADeletedTypeAppendsANewRow) {
    // The record is copied while the type is live and keeps its ID through the delete.
    auto suite = StoredType(Suite);
    Store.DeleteRoomType(Suite);
    Store.SaveRoomType(*suite);
    // Saving a record whose row is deleted appends a new row with a fresh ID instead of updating
    // the deleted one, and the new row is live.
    EXPECT_NE(suite->ID, Suite);
    EXPECT_TRUE(StoredType(suite->ID));
}

TEST(RoomTypeGroups, OneRootGroupForAllTypes) {
    // This test uses a plain hotel without the fixture, so no types have been added here.
    TTempHotel hotel;
    const auto groups = hotel.Store().GetRoomTypeGroups();
    ASSERT_EQ(groups->Count(), 1);
    const TGroup& root = *groups->Item(0);
    EXPECT_EQ(root.ID, 1);
    EXPECT_EQ(root.Name, QStringLiteral("All RoomTypes"));
    EXPECT_EQ(root.IsRoot, 1);
    EXPECT_TRUE(root.Filter.IsEmpty());
    EXPECT_EQ(root.Count, 0);
    // IsSystem matches a default-constructed TGroup, so the root group leaves it at its default.
    EXPECT_EQ(root.IsSystem, TGroup().IsSystem);
}

TEST(RoomTypeGroups, YesNoText) {
    // Only 0 gives "No". Any other value, negative ones included, gives "Yes".
    const std::pair<int, const char*> cases[] = {{0, "No"}, {1, "Yes"}, {2, "Yes"}, {-1, "Yes"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TFrameManager::YesNoText(value), QString::fromLatin1(text)) << value;
}

// --- rates

TEST_F(RoomTypeStoreTest, SavedRateLoadsBackEveryPriceInItsPlace) {
    // The eight prices all differ and have fractional parts, so a swapped or truncated price
    // column fails. EXPECT_DOUBLE_EQ allows small rounding differences for values such as 40.1.
    TRate r;
    r.RoomTypeID = Suite;
    r.Name = QStringLiteral("Rack");
    r.Code = QStringLiteral("R1");
    r.RateType = QStringLiteral("Standard");
    r.RateTypeID = 3;
    r.Description = QStringLiteral("Walk-in price");
    r.SingleFirst = 100.25;
    r.SingleExtension = 90.5;
    r.MultiFirst = 80.125;
    r.MultiExtension = 70.75;
    r.ChildFirst = 40.1;
    r.ChildExtension = 30.2;
    r.InfantFirst = 10.3;
    r.InfantExtension = 5.4;
    r.Status = 1;
    r.IsDelete = 1; // never stored: a saved rate is live
    Store.SaveRate(r);
    ASSERT_GT(r.ID, 0);

    TRateList rates;
    Store.LoadRates(rates, Suite);
    ASSERT_EQ(rates.Count(), 1);
    const TRate& s = *rates[0];
    EXPECT_EQ(s.ID, r.ID);
    EXPECT_EQ(s.RoomTypeID, Suite);
    EXPECT_EQ(s.Name, r.Name);
    EXPECT_EQ(s.Code, r.Code);
    EXPECT_EQ(s.RateType, r.RateType);
    EXPECT_EQ(s.RateTypeID, 3);
    EXPECT_EQ(s.Description, r.Description);
    EXPECT_DOUBLE_EQ(s.SingleFirst, 100.25);
    EXPECT_DOUBLE_EQ(s.SingleExtension, 90.5);
    EXPECT_DOUBLE_EQ(s.MultiFirst, 80.125);
    EXPECT_DOUBLE_EQ(s.MultiExtension, 70.75);
    EXPECT_DOUBLE_EQ(s.ChildFirst, 40.1);
    EXPECT_DOUBLE_EQ(s.ChildExtension, 30.2);
    EXPECT_DOUBLE_EQ(s.InfantFirst, 10.3);
    EXPECT_DOUBLE_EQ(s.InfantExtension, 5.4);
    EXPECT_EQ(s.Status, 1);
    // The record was sent with IsDelete 1, but the stored rate comes back live.
    EXPECT_EQ(s.IsDelete, 0);

    // Editing keeps the row; rates of other room types are not listed.
    r.SingleFirst = 111;
    Store.SaveRate(r);
    // A rate of the same name on Double must not show up in Suite's list.
    AddRate(Double, QStringLiteral("Rack"), 3);
    Store.LoadRates(rates, Suite);
    ASSERT_EQ(rates.Count(), 1);
    EXPECT_DOUBLE_EQ(rates[0]->SingleFirst, 111);
}

TEST_F(RoomTypeStoreTest, RateNamesAndRateTypesAreUniqueWithinTheirRoomType) {
    // Three Suite rates sit on rate types 1, 2 and 3, and the one on type 3 is deleted, so it no
    // longer holds its name or its rate type.
    const int rack = AddRate(Suite, QStringLiteral("Rack"), 1);
    AddRate(Suite, QStringLiteral("O'Brien's Deal"), 2);
    const int gone = AddRate(Suite, QStringLiteral("Summer"), 3);
    Store.DeleteRate(gone);

    struct TNameCase {
        const char* Why;
        int OwnID;
        int RoomTypeID;
        QString Name;
        bool Expected;
    };
    // Names are unique only within one room type, compared without case, among live rates other
    // than OwnID.
    const TNameCase names[] = {
        {"same name, same type", 0, Suite, QStringLiteral("Rack"), true},
        {"other case", 0, Suite, QStringLiteral("rACK"), true},
        {"the rate itself", rack, Suite, QStringLiteral("Rack"), false},
        {"quotes", 0, Suite, QStringLiteral("o'brien's deal"), true},
        {"same name in another room type", 0, Double, QStringLiteral("Rack"), false},
        {"deleted rate's name is free", 0, Suite, QStringLiteral("Summer"), false},
    };
    for (const TNameCase& c : names) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Store.RateNameExists(c.OwnID, c.RoomTypeID, c.Name), c.Expected);
    }

    struct TRateTypeCase {
        const char* Why;
        int OwnID;
        int RoomTypeID;
        int RateTypeID;
        bool Expected;
    };
    // A rate type may hold one live rate per room type. Moving rack to type 2 collides with the
    // apostrophe rate that already holds it, and type 3 is free because its only rate is deleted.
    const TRateTypeCase rateTypes[] = {
        {"second rate of the same rate type", 0, Suite, 1, true},
        {"the rate itself", rack, Suite, 1, false},
        {"another rate moved onto the type", rack, Suite, 2, true},
        {"same rate type in another room type", 0, Double, 1, false},
        {"rate type of a deleted rate is free", 0, Suite, 3, false},
        {"unused rate type", 0, Suite, 4, false},
    };
    for (const TRateTypeCase& c : rateTypes) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Store.RateTypeExists(c.OwnID, c.RoomTypeID, c.RateTypeID), c.Expected);
    }
}

TEST_F(RoomTypeStoreTest, DeletedRateIsNotLoaded) {
    // One live and one deleted rate on the same type, so the load has to filter by deletion and
    // not only by room type.
    const int keep = AddRate(Suite, QStringLiteral("Rack"), 1);
    Store.DeleteRate(AddRate(Suite, QStringLiteral("Summer"), 2));
    TRateList rates;
    Store.LoadRates(rates, Suite);
    ASSERT_EQ(rates.Count(), 1);
    EXPECT_EQ(rates[0]->ID, keep);
}

// --- amenities

TEST_F(RoomTypeStoreTest, AmenitiesSaveLoadAndDelete) {
    // The description holds an apostrophe, and the IsDelete of 1 is dropped when the amenity is
    // saved.
    TAmenity a;
    a.RoomTypeID = Suite;
    a.AmenitiesID = 7;
    a.Amenities = QStringLiteral("Mini-bar");
    a.Description = QStringLiteral("Guest's choice");
    a.IsDelete = 1; // never stored
    Store.SaveAmenity(a);
    ASSERT_GT(a.ID, 0);
    // The same amenity on Double checks that Suite's load keeps to its own room type.
    AddAmenity(Double, 7);

    TAmenityList list;
    Store.LoadAmenities(list, Suite);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->ID, a.ID);
    EXPECT_EQ(list[0]->RoomTypeID, Suite);
    EXPECT_EQ(list[0]->AmenitiesID, 7);
    EXPECT_EQ(list[0]->Amenities, a.Amenities);
    EXPECT_EQ(list[0]->Description, a.Description);
    EXPECT_EQ(list[0]->IsDelete, 0);

    a.Description = QStringLiteral("Free");
    // Saving the same record again edits its row instead of adding one, as the count of 1 shows.
    Store.SaveAmenity(a);
    Store.LoadAmenities(list, Suite);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Description, QStringLiteral("Free"));

    Store.DeleteAmenity(a.ID);
    Store.LoadAmenities(list, Suite);
    // Unlike a deleted room type's amenities, a deleted amenity no longer loads.
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RoomTypeStoreTest, AnAmenityOnlyOncePerRoomType) {
    // Amenity 7 stays live on Suite, while amenity 8 is added and then deleted at once.
    const int bar = AddAmenity(Suite, 7);
    Store.DeleteAmenity(AddAmenity(Suite, 8));

    struct TCase {
        const char* Why;
        int OwnID;
        int RoomTypeID;
        int AmenitiesID;
        bool Expected;
    };
    // Each amenity ID may appear once per room type among live rows other than OwnID.
    const TCase cases[] = {
        {"same amenity twice", 0, Suite, 7, true},
        {"the amenity itself", bar, Suite, 7, false},
        {"same amenity in another room type", 0, Double, 7, false},
        {"amenity of a deleted row is free", 0, Suite, 8, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Store.AmenityExists(c.OwnID, c.RoomTypeID, c.AmenitiesID), c.Expected);
    }
}

// --- errors and grids

TEST_F(RoomTypeStoreTest, EngineErrorsPropagate) {
    // The table is dropped behind the store's back, and the schema is reloaded so the connection
    // sees it gone. Load, the rate type test and save must each then throw TSqlError.
    Hotel.Connection().ExecuteNative(QStringLiteral("DROP TABLE Rate"));
    Hotel.Connection().ReloadSchema();
    TRateList rates;
    EXPECT_THROW(Store.LoadRates(rates, Suite), TSqlError);
    EXPECT_THROW(Store.RateTypeExists(0, Suite, 1), TSqlError);
    TRate rate;
    EXPECT_THROW(Store.SaveRate(rate), TSqlError);
}

// Values of one row: the kind and the value of every column in order.
struct TCellCase {
    // This is the expected column name, compared after conversion from Latin-1.
    const char* Column;
    TValueKind Kind;
    // Both the variant's type and its value are compared, so e.g. a count held as a double would
    // fail even if equal.
    QVariant Value;
};

// A failed column count ends only this helper, because gtest's fatal assertions return from the
// function they are in, and the calling test goes on.
void ExpectRow(const TDataSource& source, int row, const std::vector<TCellCase>& cells) {
    ASSERT_EQ(source.columnCount(), int(cells.size()));
    for (int column = 0; column < int(cells.size()); ++column) {
        const TCellCase& cell = cells[size_t(column)];
        SCOPED_TRACE(cell.Column);
        EXPECT_EQ(source.Columns()[column].Name, QString::fromLatin1(cell.Column));
        EXPECT_EQ(source.Columns()[column].Kind, cell.Kind);
        const QVariant value = source.Value(row, column);
        EXPECT_EQ(value.metaType(), cell.Value.metaType());
        EXPECT_EQ(value, cell.Value);
    }
}

TEST(RoomTypeDataSources, ColumnsInOrderWithTheirKinds) {
    using K = TValueKind;
    TRoomTypeList types;
    // Rows are added after the source is built and still appear, so the source reads its list as
    // it is now rather than a copy.
    TRoomTypeDataSource typeSource(types);
    auto* t = types.Add();
    t->Name = QStringLiteral("Suite");
    t->Code = QStringLiteral("S");
    t->AdultNum = 2;
    t->ChildrenNum = 3;
    t->InfantNum = 4;
    t->BedType = QStringLiteral("King");
    t->BedroomNum = 5;
    t->CanSmoking = 1;
    t->Description = QStringLiteral("View");
    EXPECT_EQ(typeSource.rowCount(), 1);
    // The type grid has exactly these nine columns, so ID, BedTypeID and WriteTime are not shown.
    // CanSmoking is a Flag column that holds the raw integer, not the yes/no text.
    ExpectRow(typeSource, 0,
              {{"Name", K::Text, QStringLiteral("Suite")},
               {"Code", K::Text, QStringLiteral("S")},
               {"AdultNum", K::Integer, 2},
               {"ChildrenNum", K::Integer, 3},
               {"InfantNum", K::Integer, 4},
               {"BedType", K::Text, QStringLiteral("King")},
               {"BedroomNum", K::Integer, 5},
               {"CanSmoking", K::Flag, 1},
               {"Description", K::Text, QStringLiteral("View")}});

    TRateList rates;
    TRateDataSource rateSource(rates);
    auto* r = rates.Add();
    r->Name = QStringLiteral("Rack");
    r->Code = QStringLiteral("R");
    r->RateType = QStringLiteral("Standard");
    r->Description = QStringLiteral("D");
    r->SingleFirst = 1.5;
    r->SingleExtension = 2.5;
    r->MultiFirst = 3.5;
    r->MultiExtension = 4.5;
    r->ChildFirst = 5.5;
    r->ChildExtension = 6.5;
    r->InfantFirst = 7.5;
    r->InfantExtension = 8.5;
    r->Status = 1;
    // The rate grid has thirteen columns. The prices are Money kind and hold doubles, and the IDs
    // of the room type and rate type are not shown.
    ExpectRow(rateSource, 0,
              {{"Name", K::Text, QStringLiteral("Rack")},
               {"Code", K::Text, QStringLiteral("R")},
               {"RateType", K::Text, QStringLiteral("Standard")},
               {"Description", K::Text, QStringLiteral("D")},
               {"SingleFirst", K::Money, 1.5},
               {"SingleExtension", K::Money, 2.5},
               {"MultiFirst", K::Money, 3.5},
               {"MultiExtension", K::Money, 4.5},
               {"ChildFirst", K::Money, 5.5},
               {"ChildExtension", K::Money, 6.5},
               {"InfantFirst", K::Money, 7.5},
               {"InfantExtension", K::Money, 8.5},
               {"Status", K::Flag, 1}});

    TAmenityList amenities;
    TAmenityDataSource amenitySource(amenities);
    auto* a = amenities.Add();
    a->Amenities = QStringLiteral("Bar");
    a->Description = QStringLiteral("Free");
    // Only the amenity text and the description are columns; the amenities ID is not.
    ExpectRow(
        amenitySource, 0,
        {{"Amenities", K::Text, QStringLiteral("Bar")}, {"Description", K::Text, QStringLiteral("Free")}});

    // The grid follows its list.
    amenities.Clear();
    // Clearing the list after the source was built gives zero rows, so the row count is read from
    // the list on each call.
    EXPECT_EQ(amenitySource.rowCount(), 0);
}

} // namespace
