/*
 * Loads, checks, saves and soft-deletes room types and the rates and amenities each type owns, and
 * builds the one root group of the room types section. Every save runs SaveRow inside a
 * TTransaction and gives the caller's record its ID only after Commit. Every delete sets IsDelete
 * = 1 rather than removing the row. Saving a room type also copies its capacity and bedding into
 * its rooms, and deleting one is refused while live rooms or rates still use it. Each duplicate
 * test leaves out the record's own ID, so re-saving an unchanged record reports no clash. The
 * static helpers take a TStoreCore so that other stores can run them on their own queries.
 */
#include "core/store/room_type_store.h"

#include "core/domain/rate_plan_year.h"
#include "core/platform/date_time.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/rule_error.h"

// --- room types

void TRoomTypeStore::LoadRoomTypesOf(TStoreCore& store, TRoomTypeList& list) {
    // The function is static over a TStoreCore so that TRoomStore::GetRoomGroups can load the
    // types through its own queries. It returns only live types, in ID order, and the room groups
    // follow that order.
    store.LoadRecords(list, QStringLiteral("Select * From RoomType Where IsDelete = 0 Order By ID "));
}

void TRoomTypeStore::LoadRoomTypes(TRoomTypeList& list) {
    LoadRoomTypesOf(*this, list);
}

// The ID <> ? term leaves the type being edited out of the test.
bool TRoomTypeStore::RoomTypeNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From RoomType Where ID <> ? And Name = ? And IsDelete = 0 "),
                   {id, name});
}

void TRoomTypeStore::SaveRoomType(TRoomType& t) {
    // The type and the copies its rooms hold change together or not at all.
    TTransaction transaction(Connection());
    // The work is done on a copy, and t is only written after Commit, so if any step throws before
    // Commit the caller's record keeps its old ID and WriteTime.
    TRoomType stored = t;
    stored.ID = SaveRow(QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = ? "), {t.ID},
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
                            // The stamp is taken at save time and written as text. The record gets
                            // the value read back from the row, not this value.
                            row.SetText("WriteTime", DateTimeToText(TDateTime::Now()));
                            // IsDelete is taken from the record here, whereas SaveRate and
                            // SaveAmenity always write 0.
                            row.SetInteger("IsDelete", t.IsDelete);
                        });
    // The record shows the stamp just written, in the form a load would give.
    stored.WriteTime = Main->TextOf("WriteTime");
    // This call must be given stored, not t. For a new type t.ID is still 0, so passing t would
    // update the rooms whose RoomTypeID is 0 instead of this type's rooms.
    UpdateRoomsOfType(stored);
    NotifyAfterCommit(TChangeTopic::RoomTypes);
    transaction.Commit();
    // The caller's record learns its ID only once everything is stored.
    t.ID = stored.ID;
    t.WriteTime = stored.WriteTime;
}

void TRoomTypeStore::UpdateRoomsOfType(const TRoomType& t) {
    // Rooms carry copies of their type's capacity and bedding, deleted rooms
    // included; their RoomType name text and WriteTime stay as they were.
    ExecQuery(
        QStringLiteral("Update Room Set AdultNum = ?, ChildrenNum = ?, InfantNum = ?, BedType = ?, "
                       "BedTypeID = ?, BedroomNum = ?, CanSmoking = ?  Where RoomTypeID = ? "),
        {t.AdultNum, t.ChildrenNum, t.InfantNum, t.BedType, t.BedTypeID, t.BedroomNum, t.CanSmoking, t.ID});
}

// Only live rooms are counted. DeleteRoomType does its own count inside its transaction rather
// than calling this.
bool TRoomTypeStore::RoomTypeHasRooms(int roomTypeID) {
    return HasRows(QStringLiteral("Select ID From Room Where IsDelete = 0 And RoomTypeID = ? "),
                   {roomTypeID});
}

void TRoomTypeStore::DeleteRoomType(int id) {
    // Counted and deleted under the write lock: no room or rate slips in between.
    TTransaction transaction(Connection());
    TRuleError::TUsage usage;
    // Both counts run on ControlQuery, one after the other. Each value is read before the next
    // Open replaces the result.
    OpenControlQuery(
        QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 And RoomTypeID = ? "), {id});
    usage.Rooms = Control->IntegerOf("CountID");
    OpenControlQuery(
        QStringLiteral("Select Count(ID) As CountID From Rate Where IsDelete = 0 And RoomTypeID = ? "), {id});
    usage.Rates = Control->IntegerOf("CountID");
    // Either count blocks the delete; for example 3 rooms and 0 rates still refuse it. Amenities
    // are not counted and do not block it.
    if (usage.Any())
        throw TRuleError::StillInUse(TRuleError::TRecord::RoomType, id, usage);
    ExecQuery(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = ? "), {id});
    NotifyAfterCommit(TChangeTopic::RoomTypes);
    transaction.Commit();
}

void TRoomTypeStore::RefuseDeletingUsedRateType(TStoreCore& store, int rateTypeID, const QDate& today) {
    TRuleError::TUsage usage;
    // Rates of deleted room types are out of every list and price nothing.
    TSqlDataset& count = store.ControlQuery();
    // count is ControlQuery itself, so the second Open below replaces this result; that is why the
    // rate count is taken first.
    count.Open(
        QStringLiteral("Select Count(Rate.ID) As CountID From Rate, RoomType Where Rate.IsDelete = 0 And "
                       "Rate.RateTypeID = ? And RoomType.ID = Rate.RoomTypeID And RoomType.IsDelete = 0 "),
        {rateTypeID});
    usage.Rates = count.IntegerOf("CountID");
    // The plan's days from today on; days gone by have been priced already.
    count.Open(QStringLiteral("Select [Year], RateTypeIDStr From RatePlan Where [Year] >= ? "),
               {today.year()});
    for (count.First(); !count.Eof(); count.Next()) {
        const int year = count.IntegerOf("Year");
        const QList<int> days = RatePlanDays(year, count.TextOf("RateTypeIDStr"));
        // Day indexes start at 0 for 1 January. If today is 1 March of a non-leap year, dayOfYear
        // is 60, so first is 59 and January and February are skipped. Later years start at 0.
        const int first = year == today.year() ? today.dayOfYear() - 1 : 0;
        // The loop is bounded by days.size(), so a list shorter than the year only counts the days
        // it has.
        for (qsizetype day = first; day < days.size(); ++day)
            usage.PlanDays += days[day] == rateTypeID ? 1 : 0;
    }
    // Nothing is changed here; this only throws when the rate type is still used, and the caller
    // deletes it afterwards.
    if (usage.Any())
        throw TRuleError::StillInUse(TRuleError::TRecord::RateType, rateTypeID, usage);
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

// Any nonzero value counts as Yes, so 2 gives "Yes". RoomTypeInfoText uses this for CanSmoking.
QString TRoomTypeStore::YesNoText(int value) {
    return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

// --- rates

void TRoomTypeStore::LoadRates(TRateList& list, int roomTypeID) {
    LoadRecords(list, QStringLiteral("Select * From Rate Where IsDelete = 0 And RoomTypeID = ? Order By ID "),
                {roomTypeID});
}

// Names only need to be unique within one room type; the same name under another type is no clash.
bool TRoomTypeStore::RateNameExists(int id, int roomTypeID, const QString& name) {
    return HasRows(
        QStringLiteral("Select ID From Rate Where IsDelete = 0 And ID <> ? And RoomTypeID = ? And Name = ? "),
        {id, roomTypeID, name});
}

// A room type may have at most one live rate per rate type, leaving out the rate's own row.
bool TRoomTypeStore::RateTypeExists(int id, int roomTypeID, int rateTypeID) {
    return HasRows(
        QStringLiteral(
            "Select ID From Rate Where IsDelete = 0 And ID <> ? And RoomTypeID = ? And RateTypeID = ? "),
        {id, roomTypeID, rateTypeID});
}

// Unlike SaveRoomType, no WriteTime is stamped here, and nothing else changes with the rate.
void TRoomTypeStore::SaveRate(TRate& r) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From Rate Where IsDelete = 0 And ID = ? "), {r.ID},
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

// This is a single statement with no usage check. Because the row is soft-deleted,
// RefuseDeletingUsedRateType stops counting the rate at once.
void TRoomTypeStore::DeleteRate(int id) {
    ExecQuery(QStringLiteral("Update Rate Set IsDelete = 1 Where ID = ? "), {id});
}

// --- amenities

void TRoomTypeStore::LoadAmenities(TAmenityList& list, int roomTypeID) {
    LoadRecords(list,
                QStringLiteral("Select * From Amenity Where IsDelete = 0 And RoomTypeID = ? Order By ID "),
                {roomTypeID});
}

// A room type may list each amenity lookup entry only once among its live rows.
bool TRoomTypeStore::AmenityExists(int id, int roomTypeID, int amenitiesID) {
    return HasRows(
        QStringLiteral("Select ID From Amenity Where IsDelete = 0 And ID <> ? And RoomTypeID = ? And "
                       "AmenitiesID = ? "),
        {id, roomTypeID, amenitiesID});
}

// As with SaveRate, the ID reaches the record only after Commit, and a save always keeps the row
// live.
void TRoomTypeStore::SaveAmenity(TAmenity& a) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From Amenity Where IsDelete = 0 And ID = ? "), {a.ID},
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

// A soft delete: the row stays, and LoadAmenities and AmenityExists no longer see it.
void TRoomTypeStore::DeleteAmenity(int id) {
    ExecQuery(QStringLiteral("Update Amenity Set IsDelete = 1 Where ID = ? "), {id});
}
