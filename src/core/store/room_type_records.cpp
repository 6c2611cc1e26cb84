/*
 * Reads room type, rate and amenity rows into records, looks room types up in their owning list,
 * and shows each kind of list in a grid. LoadFromQuery reads columns by name from whatever row the
 * dataset currently stands on, so the caller positions the dataset first. Each data source
 * declares its columns once in its constructor, pairing a TColumn value with a property name and a
 * value kind, with ColumnCount as the number of columns. ValueOf maps the same TColumn values back
 * to record fields, so the enum, the declaration and the switch have to change together.
 */
#include "core/store/room_type_records.h"

#include "core/platform/sql_dataset.h"

// Columns are read by name, so the order of these assignments does not matter. WriteTime is kept
// as the text the dataset gives, the same TextOf form that SaveRoomType reads back after a save.
void TRoomType::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    AdultNum = q.IntegerOf("AdultNum");
    InfantNum = q.IntegerOf("InfantNum");
    ChildrenNum = q.IntegerOf("ChildrenNum");
    BedType = q.TextOf("BedType");
    BedTypeID = q.IntegerOf("BedTypeID");
    BedroomNum = q.IntegerOf("BedroomNum");
    CanSmoking = q.IntegerOf("CanSmoking");
    Description = q.TextOf("Description");
    WriteTime = q.TextOf("WriteTime");
    IsDelete = q.IntegerOf("IsDelete");
}

// A linear scan in list order. It returns a pointer that the list still owns, so the pointer is
// only usable while the record stays in the list. It returns nullptr when no record has the id.
TRoomType* TRoomTypeList::FindByID(int id) const {
    for (const auto& roomType : *this)
        if (roomType->ID == id)
            return roomType.get();
    return nullptr;
}

// Same scan and ownership as FindByID.
TRoomType* TRoomTypeList::FindByName(const QString& name) const {
    for (const auto& roomType : *this)
        if (roomType->Name == name)
            return roomType.get();
    return nullptr;
}

// RoomTypeID ties the rate to the room type that owns it. The eight prices are read as floats, the
// same form SaveRate writes with SetFloat.
void TRate::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    RoomTypeID = q.IntegerOf("RoomTypeID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    RateType = q.TextOf("RateType");
    RateTypeID = q.IntegerOf("RateTypeID");
    Description = q.TextOf("Description");
    SingleFirst = q.FloatOf("SingleFirst");
    SingleExtension = q.FloatOf("SingleExtension");
    MultiFirst = q.FloatOf("MultiFirst");
    MultiExtension = q.FloatOf("MultiExtension");
    ChildFirst = q.FloatOf("ChildFirst");
    ChildExtension = q.FloatOf("ChildExtension");
    InfantFirst = q.FloatOf("InfantFirst");
    InfantExtension = q.FloatOf("InfantExtension");
    Status = q.IntegerOf("Status");
    IsDelete = q.IntegerOf("IsDelete");
}

// The row carries the lookup entry's name in Amenities next to its AmenitiesID, so the grid can
// show the name straight from the record.
void TAmenity::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    RoomTypeID = q.IntegerOf("RoomTypeID");
    AmenitiesID = q.IntegerOf("AmenitiesID");
    Amenities = q.TextOf("Amenities");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
}

// The order of this list fixes the grid's column indexes. ID, BedTypeID, WriteTime and IsDelete
// get no column. CanSmoking is declared as a Flag, so its 0 or 1 is shown as a flag rather than a
// number.
TRoomTypeDataSource::TRoomTypeDataSource(TRoomTypeList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {AdultNum, "AdultNum", TValueKind::Integer},
                                      {ChildrenNum, "ChildrenNum", TValueKind::Integer},
                                      {InfantNum, "InfantNum", TValueKind::Integer},
                                      {BedType, "BedType", TValueKind::Text},
                                      {BedroomNum, "BedroomNum", TValueKind::Integer},
                                      {CanSmoking, "CanSmoking", TValueKind::Flag},
                                      {Description, "Description", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

// The column index is cast to TColumn. ColumnCount, and any index outside the enum, falls through
// to the empty QVariant. Naming ColumnCount as its own case keeps every enumerator covered by the
// switch.
QVariant TRoomTypeDataSource::ValueOf(const TRoomType& t, int column) const {
    switch (TColumn(column)) {
    case Name: return t.Name;
    case Code: return t.Code;
    case AdultNum: return t.AdultNum;
    case ChildrenNum: return t.ChildrenNum;
    case InfantNum: return t.InfantNum;
    case BedType: return t.BedType;
    case BedroomNum: return t.BedroomNum;
    case CanSmoking: return t.CanSmoking;
    case Description: return t.Description;
    case ColumnCount: break;
    }
    return QVariant();
}

// The eight prices are declared as Money and Status as a Flag. RoomTypeID and RateTypeID get no
// column, since the list already belongs to one room type.
TRateDataSource::TRateDataSource(TRateList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {RateType, "RateType", TValueKind::Text},
                                      {Description, "Description", TValueKind::Text},
                                      {SingleFirst, "SingleFirst", TValueKind::Money},
                                      {SingleExtension, "SingleExtension", TValueKind::Money},
                                      {MultiFirst, "MultiFirst", TValueKind::Money},
                                      {MultiExtension, "MultiExtension", TValueKind::Money},
                                      {ChildFirst, "ChildFirst", TValueKind::Money},
                                      {ChildExtension, "ChildExtension", TValueKind::Money},
                                      {InfantFirst, "InfantFirst", TValueKind::Money},
                                      {InfantExtension, "InfantExtension", TValueKind::Money},
                                      {Status, "Status", TValueKind::Flag}},
                                     ColumnCount),
                      parent) {}

// The prices go out as doubles, and the Money kind declared above decides how they are shown.
QVariant TRateDataSource::ValueOf(const TRate& r, int column) const {
    switch (TColumn(column)) {
    case Name: return r.Name;
    case Code: return r.Code;
    case RateType: return r.RateType;
    case Description: return r.Description;
    case SingleFirst: return r.SingleFirst;
    case SingleExtension: return r.SingleExtension;
    case MultiFirst: return r.MultiFirst;
    case MultiExtension: return r.MultiExtension;
    case ChildFirst: return r.ChildFirst;
    case ChildExtension: return r.ChildExtension;
    case InfantFirst: return r.InfantFirst;
    case InfantExtension: return r.InfantExtension;
    case Status: return r.Status;
    case ColumnCount: break;
    }
    return QVariant();
}

// There are only two columns: the lookup entry's name and the description. AmenitiesID stays
// hidden.
TAmenityDataSource::TAmenityDataSource(TAmenityList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Amenities, "Amenities", TValueKind::Text},
                                      {Description, "Description", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

// As in the other data sources, any index other than the two columns gives an empty QVariant.
QVariant TAmenityDataSource::ValueOf(const TAmenity& a, int column) const {
    switch (TColumn(column)) {
    case Amenities: return a.Amenities;
    case Description: return a.Description;
    case ColumnCount: break;
    }
    return QVariant();
}
