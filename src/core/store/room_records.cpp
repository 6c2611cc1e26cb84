/*
 * Reads Room rows into TRoom records and shows a list of them in two grids. Each data source
 * declares its columns by an enum value with a name and value kind, and its ValueOf maps the same
 * enum value back to a TRoom field, so a new column needs an entry in both places and in the
 * header enum.
 */
#include "core/store/room_records.h"

#include "core/platform/sql_dataset.h"

// Loads RoomTypeID, BedTypeID, Status, WriteTime and IsDelete as well, though neither grid shows
// them.
void TRoom::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    Phone = q.TextOf("Phone");
    RoomType = q.TextOf("RoomType");
    RoomTypeID = q.IntegerOf("RoomTypeID");
    AdultNum = q.IntegerOf("AdultNum");
    InfantNum = q.IntegerOf("InfantNum");
    ChildrenNum = q.IntegerOf("ChildrenNum");
    BedType = q.TextOf("BedType");
    BedTypeID = q.IntegerOf("BedTypeID");
    BedroomNum = q.IntegerOf("BedroomNum");
    CanSmoking = q.IntegerOf("CanSmoking");
    Status = q.IntegerOf("Status");
    Description = q.TextOf("Description");
    WriteTime = q.TextOf("WriteTime");
    IsDelete = q.IntegerOf("IsDelete");
}

// ColumnCount gives the number of declared columns; CanSmoking is declared as a Flag so the grid
// treats it as a yes/no value.
TRoomDataSource::TRoomDataSource(TRoomList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {Phone, "Phone", TValueKind::Text},
                                      {RoomType, "RoomType", TValueKind::Text},
                                      {AdultNum, "AdultNum", TValueKind::Integer},
                                      {ChildrenNum, "ChildrenNum", TValueKind::Integer},
                                      {InfantNum, "InfantNum", TValueKind::Integer},
                                      {BedType, "BedType", TValueKind::Text},
                                      {BedroomNum, "BedroomNum", TValueKind::Integer},
                                      {CanSmoking, "CanSmoking", TValueKind::Flag},
                                      {Description, "Description", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

// ColumnCount itself maps to no field and gives an empty QVariant.
QVariant TRoomDataSource::ValueOf(const TRoom& r, int column) const {
    switch (TColumn(column)) {
    case Name: return r.Name;
    case Code: return r.Code;
    case Phone: return r.Phone;
    case RoomType: return r.RoomType;
    case AdultNum: return r.AdultNum;
    case ChildrenNum: return r.ChildrenNum;
    case InfantNum: return r.InfantNum;
    case BedType: return r.BedType;
    case BedroomNum: return r.BedroomNum;
    case CanSmoking: return r.CanSmoking;
    case Description: return r.Description;
    case ColumnCount: break;
    }
    return QVariant();
}

// Only the room name and its type are shown when choosing a room.
TRoomReservationDataSource::TRoomReservationDataSource(TRoomList& list, QObject* parent)
    : TListDataSource(
          list,
          DeclareColumns({{Name, "Name", TValueKind::Text}, {RoomType, "RoomType", TValueKind::Text}},
                         ColumnCount),
          parent) {}

QVariant TRoomReservationDataSource::ValueOf(const TRoom& r, int column) const {
    switch (TColumn(column)) {
    case Name: return r.Name;
    case RoomType: return r.RoomType;
    case ColumnCount: break;
    }
    return QVariant();
}
