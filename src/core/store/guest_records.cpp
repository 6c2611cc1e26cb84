#include "core/store/guest_records.h"

#include "core/platform/sql_dataset.h"

void TGuest::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    GenderID = q.IntegerOf("GenderID");
    Gender = q.TextOf("Gender");
    Dear = q.TextOf("Dear");
    PositionID = q.IntegerOf("PositionID");
    Position = q.TextOf("Position");
    FullPositionName = q.TextOf("FullPositionName");
    CityID = q.IntegerOf("CityID");
    City = q.TextOf("City");
    CountryID = q.IntegerOf("CountryID");
    Country = q.TextOf("Country");
    RegionID = q.IntegerOf("RegionID");
    Region = q.TextOf("Region");
    GuestTypeID = q.IntegerOf("GuestTypeID");
    GuestType = q.TextOf("GuestType");
    Company = q.TextOf("Company");
    DepartmentID = q.IntegerOf("DepartmentID");
    Department = q.TextOf("Department");
    Phone1 = q.TextOf("Phone1");
    Phone2 = q.TextOf("Phone2");
    Phone3 = q.TextOf("Phone3");
    IM1 = q.TextOf("IM1");
    IM2 = q.TextOf("IM2");
    Address = q.TextOf("Address");
    PostCode = q.TextOf("PostCode");
    EMail = q.TextOf("EMail");
    CreatorID = q.IntegerOf("CreatorID");
    Creator = q.TextOf("Creator");
    CreateDate = q.TextOf("CreateDate");
    PhoneType1 = q.IntegerOf("PhoneType1");
    PhoneType2 = q.IntegerOf("PhoneType2");
    PhoneType3 = q.IntegerOf("PhoneType3");
    IMType1 = q.IntegerOf("IMType1");
    IMType2 = q.IntegerOf("IMType2");
    IsDelete = q.IntegerOf("IsDelete");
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
