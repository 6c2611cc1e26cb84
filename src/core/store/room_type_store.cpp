#include "core/store/room_type_store.h"

#include "core/platform/date_time.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"

bool TRoomTypeStore::HasRows(const QString& statement) {
    OpenQuery(statement);
    return !Main->IsEmpty();
}

// --- room types

void TRoomTypeStore::LoadRoomTypesOf(TStoreCore& store, TRoomTypeList& list) {
    store.OpenQuery(QStringLiteral("Select * From RoomType Where IsDelete = 0 "));
    TSqlDataset& query = store.MainQuery();
    list.Clear();
    for (query.First(); !query.Eof(); query.Next()) {
        auto roomType = std::make_unique<TRoomType>();
        roomType->LoadFromQuery(query);
        list.Add(std::move(roomType));
    }
}

void TRoomTypeStore::LoadRoomTypes(TRoomTypeList& list) { LoadRoomTypesOf(*this, list); }

bool TRoomTypeStore::RoomTypeNameExists(int id, const QString& name) {
    return HasRows(Format(QStringLiteral("Select ID From RoomType Where ID <> %d And Name = %s And IsDelete = 0 "),
                          {id, QuotedStr(name)}));
}

void TRoomTypeStore::SaveRoomType(TRoomType& t) {
    OpenQuery(Format(QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = %d "), {t.ID}));
    if (Main->IsEmpty())
        Main->Append();
    else
        Main->Edit();
    auto field = [this](const char* name) { return Main->FieldByName(QLatin1String(name)); };
    field("Name").SetString(t.Name);
    field("Code").SetString(t.Code);
    field("AdultNum").SetInteger(t.AdultNum);
    field("ChildrenNum").SetInteger(t.ChildrenNum);
    field("InfantNum").SetInteger(t.InfantNum);
    field("BedType").SetString(t.BedType);
    field("BedTypeID").SetInteger(t.BedTypeID);
    field("BedroomNum").SetInteger(t.BedroomNum);
    field("CanSmoking").SetInteger(t.CanSmoking);
    field("Description").SetString(t.Description);
    field("WriteTime").SetString(DateTimeToText(TDateTime::Now()));
    field("IsDelete").SetInteger(t.IsDelete);
    Main->Post();
    t.ID = field("ID").AsInteger();
    // The record shows the stamp just written, in the form a load would give.
    t.WriteTime = field("WriteTime").AsString();
    UpdateRoomsOfType(t);
}

void TRoomTypeStore::UpdateRoomsOfType(const TRoomType& t) {
    // Rooms carry copies of their type's capacity and bedding, deleted rooms
    // included; their RoomType name text and WriteTime stay as they were.
    ExecQuery(Format(QStringLiteral("Update Room Set AdultNum = %d, ChildrenNum = %d, InfantNum = %d, BedType = %s, "
                                    "BedTypeID = %d, BedroomNum = %d, CanSmoking = %d  Where RoomTypeID = %d "),
                     {t.AdultNum, t.ChildrenNum, t.InfantNum, QuotedStr(t.BedType), t.BedTypeID, t.BedroomNum,
                      t.CanSmoking, t.ID}));
}

bool TRoomTypeStore::RoomTypeHasRooms(int roomTypeID) {
    return HasRows(Format(QStringLiteral("Select ID From Room Where IsDelete = 0 And RoomTypeID = %d "), {roomTypeID}));
}

void TRoomTypeStore::DeleteRoomType(int id) {
    ExecQuery(Format(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = %d "), {id}));
}

std::unique_ptr<TGroupList> TRoomTypeStore::GetRoomTypeGroups() {
    // The room types section lists every type under one root; the group needs
    // no filter and no count, so nothing here reads the database.
    auto groups = std::make_unique<TGroupList>();
    auto root = std::make_unique<TGroup>();
    root->ID = 1;
    root->Name = QStringLiteral("All RoomTypes");
    root->IsRoot = 1;
    groups->Add(std::move(root));
    return groups;
}

QString TRoomTypeStore::YesNoText(int value) { return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No"); }

// --- rates

void TRoomTypeStore::LoadRates(TRateList& list, int roomTypeID) {
    OpenQuery(Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And RoomTypeID = %d "), {roomTypeID}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto rate = std::make_unique<TRate>();
        rate->LoadFromQuery(*Main);
        list.Add(std::move(rate));
    }
}

bool TRoomTypeStore::RateNameExists(int id, int roomTypeID, const QString& name) {
    return HasRows(
        Format(QStringLiteral("Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And Name = %s "),
               {id, roomTypeID, QuotedStr(name)}));
}

bool TRoomTypeStore::RateTypeExists(int id, int roomTypeID, int rateTypeID) {
    return HasRows(Format(
        QStringLiteral("Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And RateTypeID = %d "),
        {id, roomTypeID, rateTypeID}));
}

void TRoomTypeStore::SaveRate(TRate& r) {
    OpenQuery(Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And ID = %d "), {r.ID}));
    if (Main->IsEmpty())
        Main->Append();
    else
        Main->Edit();
    auto field = [this](const char* name) { return Main->FieldByName(QLatin1String(name)); };
    field("RoomTypeID").SetInteger(r.RoomTypeID);
    field("Name").SetString(r.Name);
    field("Code").SetString(r.Code);
    field("RateType").SetString(r.RateType);
    field("RateTypeID").SetInteger(r.RateTypeID);
    field("Description").SetString(r.Description);
    field("SingleFirst").SetFloat(r.SingleFirst);
    field("SingleExtension").SetFloat(r.SingleExtension);
    field("MultiFirst").SetFloat(r.MultiFirst);
    field("MultiExtension").SetFloat(r.MultiExtension);
    field("ChildFirst").SetFloat(r.ChildFirst);
    field("ChildExtension").SetFloat(r.ChildExtension);
    field("InfantFirst").SetFloat(r.InfantFirst);
    field("InfantExtension").SetFloat(r.InfantExtension);
    field("Status").SetInteger(r.Status);
    // Rates are only ever deleted by DeleteRate; a save always keeps the row live.
    field("IsDelete").SetInteger(0);
    Main->Post();
    r.ID = field("ID").AsInteger();
}

void TRoomTypeStore::DeleteRate(int id) {
    ExecQuery(Format(QStringLiteral("Update Rate Set IsDelete = 1 Where ID = %d "), {id}));
}

// --- amenities

void TRoomTypeStore::LoadAmenities(TAmenityList& list, int roomTypeID) {
    OpenQuery(Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And RoomTypeID = %d "), {roomTypeID}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto amenity = std::make_unique<TAmenity>();
        amenity->LoadFromQuery(*Main);
        list.Add(std::move(amenity));
    }
}

bool TRoomTypeStore::AmenityExists(int id, int roomTypeID, int amenitiesID) {
    return HasRows(Format(
        QStringLiteral(
            "Select ID From Amenity Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And AmenitiesID = %d "),
        {id, roomTypeID, amenitiesID}));
}

void TRoomTypeStore::SaveAmenity(TAmenity& a) {
    OpenQuery(Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And ID = %d "), {a.ID}));
    if (Main->IsEmpty())
        Main->Append();
    else
        Main->Edit();
    auto field = [this](const char* name) { return Main->FieldByName(QLatin1String(name)); };
    field("RoomTypeID").SetInteger(a.RoomTypeID);
    field("AmenitiesID").SetInteger(a.AmenitiesID);
    field("Amenities").SetString(a.Amenities);
    field("Description").SetString(a.Description);
    field("IsDelete").SetInteger(0);
    Main->Post();
    a.ID = field("ID").AsInteger();
}

void TRoomTypeStore::DeleteAmenity(int id) {
    ExecQuery(Format(QStringLiteral("Update Amenity Set IsDelete = 1 Where ID = %d "), {id}));
}
