#include "core/store/guest_records.h"

#include "core/platform/sql_dataset.h"

void TGuest::LoadFromQuery(TSqlDataset& q) {
    auto integer = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsInteger(); };
    auto text = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    ID = integer("ID");
    Name = text("Name");
    Code = text("Code");
    GenderID = integer("GenderID");
    Gender = text("Gender");
    Dear = text("Dear");
    PositionID = integer("PositionID");
    Position = text("Position");
    FullPositionName = text("FullPositionName");
    CityID = integer("CityID");
    City = text("City");
    CountryID = integer("CountryID");
    Country = text("Country");
    RegionID = integer("RegionID");
    Region = text("Region");
    GuestTypeID = integer("GuestTypeID");
    GuestType = text("GuestType");
    Company = text("Company");
    DepartmentID = integer("DepartmentID");
    Department = text("Department");
    Phone1 = text("Phone1");
    Phone2 = text("Phone2");
    Phone3 = text("Phone3");
    IM1 = text("IM1");
    IM2 = text("IM2");
    Address = text("Address");
    PostCode = text("PostCode");
    EMail = text("EMail");
    CreatorID = integer("CreatorID");
    Creator = text("Creator");
    CreateDate = text("CreateDate");
    PhoneType1 = integer("PhoneType1");
    PhoneType2 = integer("PhoneType2");
    PhoneType3 = integer("PhoneType3");
    IMType1 = integer("IMType1");
    IMType2 = integer("IMType2");
    IsDelete = integer("IsDelete");
}

namespace {
QList<TDataColumn> GuestColumns() {
    QList<TDataColumn> columns;
    for (const char* name : {"Name", "Code", "Dear", "Gender", "Company", "Department", "Position",
                             "FullPositionName", "Phone1", "Phone2", "Phone3", "IM1", "IM2", "EMail", "City",
                             "Country", "Region", "Address", "PostCode", "GuestType", "Creator"})
        columns.append({QString::fromLatin1(name), TValueKind::Text});
    // Still handed over as its text; the kind lets a grid sort it as a time.
    columns.append({QStringLiteral("CreateDate"), TValueKind::DateTime});
    return columns;
}

QList<TDataColumn> GuestServiceColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},
            {QStringLiteral("Code"), K::Text},
            {QStringLiteral("ServiceType"), K::Text},
            {QStringLiteral("Quantity"), K::Integer},
            {QStringLiteral("Amount"), K::Money}};
}
} // namespace

TGuestDataSource::TGuestDataSource(TGuestList& list, QObject* parent)
    : TListDataSource(list, GuestColumns(), parent) {}

QVariant TGuestDataSource::ValueOf(const TGuest& g, int column) const {
    switch (column) {
    case 0: return g.Name;
    case 1: return g.Code;
    case 2: return g.Dear;
    case 3: return g.Gender;
    case 4: return g.Company;
    case 5: return g.Department;
    case 6: return g.Position;
    case 7: return g.FullPositionName;
    case 8: return g.Phone1;
    case 9: return g.Phone2;
    case 10: return g.Phone3;
    case 11: return g.IM1;
    case 12: return g.IM2;
    case 13: return g.EMail;
    case 14: return g.City;
    case 15: return g.Country;
    case 16: return g.Region;
    case 17: return g.Address;
    case 18: return g.PostCode;
    case 19: return g.GuestType;
    case 20: return g.Creator;
    case 21: return g.CreateDate;
    default: return QVariant();
    }
}

TGuestServiceDataSource::TGuestServiceDataSource(TGuestServiceList& list, QObject* parent)
    : TListDataSource(list, GuestServiceColumns(), parent) {}

QVariant TGuestServiceDataSource::ValueOf(const TGuestService& line, int column) const {
    switch (column) {
    case 0: return line.Name;
    case 1: return line.Code;
    case 2: return line.ServiceType;
    case 3: return line.Quantity;
    case 4: return line.Amount;
    default: return QVariant();
    }
}
