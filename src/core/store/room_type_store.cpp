#include "core/store/room_type_store.h"

#include "core/platform/date_time.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"

// --- room types

void TRoomTypeStore::LoadRoomTypesOf(TStoreCore& store, TRoomTypeList& list) {
    store.LoadRecords(list, QStringLiteral("Select * From RoomType Where IsDelete = 0 "));
}

void TRoomTypeStore::LoadRoomTypes(TRoomTypeList& list) {
    LoadRoomTypesOf(*this, list);
}

bool TRoomTypeStore::RoomTypeNameExists(int id, const QString& name) {
    return HasRows(
        Format(QStringLiteral("Select ID From RoomType Where ID <> %d And Name = %s And IsDelete = 0 "),
               {id, QuotedStr(name)}));
}

void TRoomTypeStore::SaveRoomType(TRoomType& t) {
    // The type and the copies its rooms hold change together or not at all.
    TTransaction transaction(Connection());
    TRoomType stored = t;
    stored.ID =
        SaveRow(Format(QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = %d "), {t.ID}),
                [&t](TSqlDataset& row, bool) {
                    row.SetText("Name", t.Name);
                    row.SetText("Code", t.Code);
                    row.SetInteger("AdultNum", t.AdultNum);
                    row.SetInteger("ChildrenNum", t.ChildrenNum);
                    row.SetInteger("InfantNum", t.InfantNum);
                    row.SetText("BedType", t.BedType);
                    row.SetInteger("BedTypeID", t.BedTypeID);
                    row.SetInteger("BedroomNum", t.BedroomNum);
                    row.SetInteger("CanSmoking", t.CanSmoking);
                    row.SetText("Description", t.Description);
                    row.SetText("WriteTime", DateTimeToText(TDateTime::Now()));
                    row.SetInteger("IsDelete", t.IsDelete);
                });
    // The record shows the stamp just written, in the form a load would give.
    stored.WriteTime = Main->TextOf("WriteTime");
    UpdateRoomsOfType(stored);
    transaction.Commit();
    // The caller's record learns its ID only once everything is stored.
    t.ID = stored.ID;
    t.WriteTime = stored.WriteTime;
    NotifyAfterCommit(&TChangeNotifier::RoomTypesChanged);
}

void TRoomTypeStore::UpdateRoomsOfType(const TRoomType& t) {
    // Rooms carry copies of their type's capacity and bedding, deleted rooms
    // included; their RoomType name text and WriteTime stay as they were.
    ExecQuery(Format(
        QStringLiteral("Update Room Set AdultNum = %d, ChildrenNum = %d, InfantNum = %d, BedType = %s, "
                       "BedTypeID = %d, BedroomNum = %d, CanSmoking = %d  Where RoomTypeID = %d "),
        {t.AdultNum, t.ChildrenNum, t.InfantNum, QuotedStr(t.BedType), t.BedTypeID, t.BedroomNum,
         t.CanSmoking, t.ID}));
}

bool TRoomTypeStore::RoomTypeHasRooms(int roomTypeID) {
    return HasRows(
        Format(QStringLiteral("Select ID From Room Where IsDelete = 0 And RoomTypeID = %d "), {roomTypeID}));
}

void TRoomTypeStore::DeleteRoomType(int id) {
    ExecQuery(Format(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = %d "), {id}));
    NotifyAfterCommit(&TChangeNotifier::RoomTypesChanged);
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

QString TRoomTypeStore::YesNoText(int value) {
    return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

// --- rates

void TRoomTypeStore::LoadRates(TRateList& list, int roomTypeID) {
    LoadRecords(list, Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And RoomTypeID = %d "),
                             {roomTypeID}));
}

bool TRoomTypeStore::RateNameExists(int id, int roomTypeID, const QString& name) {
    return HasRows(
        Format(QStringLiteral(
                   "Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And Name = %s "),
               {id, roomTypeID, QuotedStr(name)}));
}

bool TRoomTypeStore::RateTypeExists(int id, int roomTypeID, int rateTypeID) {
    return HasRows(Format(
        QStringLiteral(
            "Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And RateTypeID = %d "),
        {id, roomTypeID, rateTypeID}));
}

void TRoomTypeStore::SaveRate(TRate& r) {
    TTransaction transaction(Connection());
    const int id =
        SaveRow(Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And ID = %d "), {r.ID}),
                [&r](TSqlDataset& row, bool) {
                    row.SetInteger("RoomTypeID", r.RoomTypeID);
                    row.SetText("Name", r.Name);
                    row.SetText("Code", r.Code);
                    row.SetText("RateType", r.RateType);
                    row.SetInteger("RateTypeID", r.RateTypeID);
                    row.SetText("Description", r.Description);
                    row.SetFloat("SingleFirst", r.SingleFirst);
                    row.SetFloat("SingleExtension", r.SingleExtension);
                    row.SetFloat("MultiFirst", r.MultiFirst);
                    row.SetFloat("MultiExtension", r.MultiExtension);
                    row.SetFloat("ChildFirst", r.ChildFirst);
                    row.SetFloat("ChildExtension", r.ChildExtension);
                    row.SetFloat("InfantFirst", r.InfantFirst);
                    row.SetFloat("InfantExtension", r.InfantExtension);
                    row.SetInteger("Status", r.Status);
                    // Rates are only ever deleted by DeleteRate; a save always keeps the row live.
                    row.SetInteger("IsDelete", 0);
                });
    transaction.Commit();
    r.ID = id;
}

void TRoomTypeStore::DeleteRate(int id) {
    ExecQuery(Format(QStringLiteral("Update Rate Set IsDelete = 1 Where ID = %d "), {id}));
}

// --- amenities

void TRoomTypeStore::LoadAmenities(TAmenityList& list, int roomTypeID) {
    LoadRecords(list, Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And RoomTypeID = %d "),
                             {roomTypeID}));
}

bool TRoomTypeStore::AmenityExists(int id, int roomTypeID, int amenitiesID) {
    return HasRows(Format(QStringLiteral("Select ID From Amenity Where IsDelete = 0 And ID <> %d And "
                                         "RoomTypeID = %d And AmenitiesID = %d "),
                          {id, roomTypeID, amenitiesID}));
}

void TRoomTypeStore::SaveAmenity(TAmenity& a) {
    TTransaction transaction(Connection());
    const int id =
        SaveRow(Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And ID = %d "), {a.ID}),
                [&a](TSqlDataset& row, bool) {
                    row.SetInteger("RoomTypeID", a.RoomTypeID);
                    row.SetInteger("AmenitiesID", a.AmenitiesID);
                    row.SetText("Amenities", a.Amenities);
                    row.SetText("Description", a.Description);
                    row.SetInteger("IsDelete", 0);
                });
    transaction.Commit();
    a.ID = id;
}

void TRoomTypeStore::DeleteAmenity(int id) {
    ExecQuery(Format(QStringLiteral("Update Amenity Set IsDelete = 1 Where ID = %d "), {id}));
}
