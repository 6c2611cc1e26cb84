#include "core/store/room_type_records.h"

#include "core/platform/sql_dataset.h"

namespace {

int IntegerOf(TSqlDataset& query, const char* name) { return query.FieldByName(QLatin1String(name)).AsInteger(); }
double FloatOf(TSqlDataset& query, const char* name) { return query.FieldByName(QLatin1String(name)).AsFloat(); }
QString TextOf(TSqlDataset& query, const char* name) { return query.FieldByName(QLatin1String(name)).AsString(); }

} // namespace

void TRoomType::LoadFromQuery(TSqlDataset& q) {
    ID = IntegerOf(q, "ID");
    Name = TextOf(q, "Name");
    Code = TextOf(q, "Code");
    AdultNum = IntegerOf(q, "AdultNum");
    InfantNum = IntegerOf(q, "InfantNum");
    ChildrenNum = IntegerOf(q, "ChildrenNum");
    BedType = TextOf(q, "BedType");
    BedTypeID = IntegerOf(q, "BedTypeID");
    BedroomNum = IntegerOf(q, "BedroomNum");
    CanSmoking = IntegerOf(q, "CanSmoking");
    Description = TextOf(q, "Description");
    WriteTime = TextOf(q, "WriteTime");
    IsDelete = IntegerOf(q, "IsDelete");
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
    ID = IntegerOf(q, "ID");
    RoomTypeID = IntegerOf(q, "RoomTypeID");
    Name = TextOf(q, "Name");
    Code = TextOf(q, "Code");
    RateType = TextOf(q, "RateType");
    RateTypeID = IntegerOf(q, "RateTypeID");
    Description = TextOf(q, "Description");
    SingleFirst = FloatOf(q, "SingleFirst");
    SingleExtension = FloatOf(q, "SingleExtension");
    MultiFirst = FloatOf(q, "MultiFirst");
    MultiExtension = FloatOf(q, "MultiExtension");
    ChildFirst = FloatOf(q, "ChildFirst");
    ChildExtension = FloatOf(q, "ChildExtension");
    InfantFirst = FloatOf(q, "InfantFirst");
    InfantExtension = FloatOf(q, "InfantExtension");
    Status = IntegerOf(q, "Status");
    IsDelete = IntegerOf(q, "IsDelete");
}

void TAmenity::LoadFromQuery(TSqlDataset& q) {
    ID = IntegerOf(q, "ID");
    RoomTypeID = IntegerOf(q, "RoomTypeID");
    AmenitiesID = IntegerOf(q, "AmenitiesID");
    Amenities = TextOf(q, "Amenities");
    Description = TextOf(q, "Description");
    IsDelete = IntegerOf(q, "IsDelete");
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
