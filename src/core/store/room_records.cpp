#include "core/store/room_records.h"

#include "core/platform/sql_dataset.h"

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

namespace {

QList<TDataColumn> RoomColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},          {QStringLiteral("Code"), K::Text},
            {QStringLiteral("Phone"), K::Text},         {QStringLiteral("RoomType"), K::Text},
            {QStringLiteral("AdultNum"), K::Integer},   {QStringLiteral("ChildrenNum"), K::Integer},
            {QStringLiteral("InfantNum"), K::Integer},  {QStringLiteral("BedType"), K::Text},
            {QStringLiteral("BedroomNum"), K::Integer}, {QStringLiteral("CanSmoking"), K::Flag},
            {QStringLiteral("Description"), K::Text}};
}

QList<TDataColumn> RoomReservationColumns() {
    return {{QStringLiteral("Name"), TValueKind::Text}, {QStringLiteral("RoomType"), TValueKind::Text}};
}

} // namespace

TRoomDataSource::TRoomDataSource(TRoomList& list, QObject* parent) : TListDataSource(list, RoomColumns(), parent) {}

QVariant TRoomDataSource::ValueOf(const TRoom& r, int column) const {
    switch (column) {
    case 0: return r.Name;
    case 1: return r.Code;
    case 2: return r.Phone;
    case 3: return r.RoomType;
    case 4: return r.AdultNum;
    case 5: return r.ChildrenNum;
    case 6: return r.InfantNum;
    case 7: return r.BedType;
    case 8: return r.BedroomNum;
    case 9: return r.CanSmoking;
    case 10: return r.Description;
    default: return QVariant();
    }
}

TRoomReservationDataSource::TRoomReservationDataSource(TRoomList& list, QObject* parent)
    : TListDataSource(list, RoomReservationColumns(), parent) {}

QVariant TRoomReservationDataSource::ValueOf(const TRoom& r, int column) const {
    switch (column) {
    case 0: return r.Name;
    case 1: return r.RoomType;
    default: return QVariant();
    }
}
