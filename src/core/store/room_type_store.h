#pragma once
// Room types with their rates and amenities.

#include "core/store/group_records.h"
#include "core/store/room_type_records.h"
#include "core/store/store_core.h"

#include <QDate>
#include <memory>

class TRoomTypeStore : public virtual TStoreCore {
public:
    // --- room types
    // The live room types in the engine's order.
    void LoadRoomTypes(TRoomTypeList& list);
    // Another live room type already has this name (compared without case).
    bool RoomTypeNameExists(int id, const QString& name);
    // Stamps WriteTime, saves the type, reads its ID back and copies its
    // capacity, bedding and smoking to every room of the type, all in one
    // transaction; then tells the notifier (RoomTypesChanged).
    void SaveRoomType(TRoomType& roomType);
    void UpdateRoomsOfType(const TRoomType& roomType);
    // A live room still belongs to the type (deleted rooms do not count).
    bool RoomTypeHasRooms(int roomTypeID);
    // Soft delete; amenities of the type stay as they are. Refused
    // (TRuleError, StillInUse) while live rooms or live rates belong to the
    // type. Tells the notifier (RoomTypesChanged).
    void DeleteRoomType(int id);
    // The rule for deleting a rate type (a lookup entry of the rate-type
    // kind), for the lookup delete to call inside its transaction: refused
    // (TRuleError, StillInUse) while live rates of live room types have the
    // type or the rate plan gives it to a day from `today` on. Counts on the
    // store's ControlQuery.
    static void RefuseDeletingUsedRateType(TStoreCore& store, int rateTypeID, const QDate& today);
    // One root group "All RoomTypes", without filter or count.
    std::unique_ptr<TGroupList> GetRoomTypeGroups();
    static QString YesNoText(int value);

    // LoadRoomTypes through any store core's MainQuery, so that families
    // beside this one (the room groups) read the types the same way.
    static void LoadRoomTypesOf(TStoreCore& store, TRoomTypeList& list);

    // --- rates of one room type
    void LoadRates(TRateList& list, int roomTypeID);
    bool RateNameExists(int id, int roomTypeID, const QString& name);
    // One rate per rate type and room type.
    bool RateTypeExists(int id, int roomTypeID, int rateTypeID);
    // Always stores the rate as live, whatever its IsDelete holds.
    void SaveRate(TRate& rate);
    void DeleteRate(int id);

    // --- amenities of one room type
    void LoadAmenities(TAmenityList& list, int roomTypeID);
    bool AmenityExists(int id, int roomTypeID, int amenitiesID);
    // Always stores the amenity as live.
    void SaveAmenity(TAmenity& amenity);
    void DeleteAmenity(int id);
};
