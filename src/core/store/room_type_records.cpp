#include "core/store/room_type_records.h"

#include "core/platform/sql_dataset.h"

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

TRoomType* TRoomTypeList::FindByID(int id) const {
    for (const auto& roomType : *this)
        if (roomType->ID == id)
            return roomType.get();
    return nullptr;
}

TRoomType* TRoomTypeList::FindByName(const QString& name) const {
    for (const auto& roomType : *this)
        if (roomType->Name == name)
            return roomType.get();
    return nullptr;
}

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

void TAmenity::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    RoomTypeID = q.IntegerOf("RoomTypeID");
    AmenitiesID = q.IntegerOf("AmenitiesID");
    Amenities = q.TextOf("Amenities");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
}

namespace {

QList<TDataColumn> RoomTypeColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},          {QStringLiteral("Code"), K::Text},
            {QStringLiteral("AdultNum"), K::Integer},   {QStringLiteral("ChildrenNum"), K::Integer},
            {QStringLiteral("InfantNum"), K::Integer},  {QStringLiteral("BedType"), K::Text},
            {QStringLiteral("BedroomNum"), K::Integer}, {QStringLiteral("CanSmoking"), K::Flag},
            {QStringLiteral("Description"), K::Text}};
}

QList<TDataColumn> RateColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},
            {QStringLiteral("Code"), K::Text},
            {QStringLiteral("RateType"), K::Text},
            {QStringLiteral("Description"), K::Text},
            {QStringLiteral("SingleFirst"), K::Money},
            {QStringLiteral("SingleExtension"), K::Money},
            {QStringLiteral("MultiFirst"), K::Money},
            {QStringLiteral("MultiExtension"), K::Money},
            {QStringLiteral("ChildFirst"), K::Money},
            {QStringLiteral("ChildExtension"), K::Money},
            {QStringLiteral("InfantFirst"), K::Money},
            {QStringLiteral("InfantExtension"), K::Money},
            {QStringLiteral("Status"), K::Flag}};
}

QList<TDataColumn> AmenityColumns() {
    return {{QStringLiteral("Amenities"), TValueKind::Text}, {QStringLiteral("Description"), TValueKind::Text}};
}

} // namespace

TRoomTypeDataSource::TRoomTypeDataSource(TRoomTypeList& list, QObject* parent)
    : TListDataSource(list, RoomTypeColumns(), parent) {}

QVariant TRoomTypeDataSource::ValueOf(const TRoomType& t, int column) const {
    switch (column) {
    case 0: return t.Name;
    case 1: return t.Code;
    case 2: return t.AdultNum;
    case 3: return t.ChildrenNum;
    case 4: return t.InfantNum;
    case 5: return t.BedType;
    case 6: return t.BedroomNum;
    case 7: return t.CanSmoking;
    case 8: return t.Description;
    default: return QVariant();
    }
}

TRateDataSource::TRateDataSource(TRateList& list, QObject* parent) : TListDataSource(list, RateColumns(), parent) {}

QVariant TRateDataSource::ValueOf(const TRate& r, int column) const {
    switch (column) {
    case 0: return r.Name;
    case 1: return r.Code;
    case 2: return r.RateType;
    case 3: return r.Description;
    case 4: return r.SingleFirst;
    case 5: return r.SingleExtension;
    case 6: return r.MultiFirst;
    case 7: return r.MultiExtension;
    case 8: return r.ChildFirst;
    case 9: return r.ChildExtension;
    case 10: return r.InfantFirst;
    case 11: return r.InfantExtension;
    case 12: return r.Status;
    default: return QVariant();
    }
}

TAmenityDataSource::TAmenityDataSource(TAmenityList& list, QObject* parent)
    : TListDataSource(list, AmenityColumns(), parent) {}

QVariant TAmenityDataSource::ValueOf(const TAmenity& a, int column) const {
    switch (column) {
    case 0: return a.Amenities;
    case 1: return a.Description;
    default: return QVariant();
    }
}
