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

TGuestDataSource::TGuestDataSource(TGuestList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {Dear, "Dear", TValueKind::Text},
                                      {Gender, "Gender", TValueKind::Text},
                                      {Company, "Company", TValueKind::Text},
                                      {Department, "Department", TValueKind::Text},
                                      {Position, "Position", TValueKind::Text},
                                      {FullPositionName, "FullPositionName", TValueKind::Text},
                                      {Phone1, "Phone1", TValueKind::Text},
                                      {Phone2, "Phone2", TValueKind::Text},
                                      {Phone3, "Phone3", TValueKind::Text},
                                      {IM1, "IM1", TValueKind::Text},
                                      {IM2, "IM2", TValueKind::Text},
                                      {EMail, "EMail", TValueKind::Text},
                                      {City, "City", TValueKind::Text},
                                      {Country, "Country", TValueKind::Text},
                                      {Region, "Region", TValueKind::Text},
                                      {Address, "Address", TValueKind::Text},
                                      {PostCode, "PostCode", TValueKind::Text},
                                      {GuestType, "GuestType", TValueKind::Text},
                                      {Creator, "Creator", TValueKind::Text},
                                      {CreateDate, "CreateDate", TValueKind::DateTime}},
                                     ColumnCount),
                      parent) {}

QVariant TGuestDataSource::ValueOf(const TGuest& g, int column) const {
    switch (TColumn(column)) {
    case Name: return g.Name;
    case Code: return g.Code;
    case Dear: return g.Dear;
    case Gender: return g.Gender;
    case Company: return g.Company;
    case Department: return g.Department;
    case Position: return g.Position;
    case FullPositionName: return g.FullPositionName;
    case Phone1: return g.Phone1;
    case Phone2: return g.Phone2;
    case Phone3: return g.Phone3;
    case IM1: return g.IM1;
    case IM2: return g.IM2;
    case EMail: return g.EMail;
    case City: return g.City;
    case Country: return g.Country;
    case Region: return g.Region;
    case Address: return g.Address;
    case PostCode: return g.PostCode;
    case GuestType: return g.GuestType;
    case Creator: return g.Creator;
    case CreateDate: return g.CreateDate;
    case ColumnCount: break;
    }
    return QVariant();
}

TGuestServiceDataSource::TGuestServiceDataSource(TGuestServiceList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {ServiceType, "ServiceType", TValueKind::Text},
                                      {Quantity, "Quantity", TValueKind::Integer},
                                      {Amount, "Amount", TValueKind::Money}},
                                     ColumnCount),
                      parent) {}

QVariant TGuestServiceDataSource::ValueOf(const TGuestService& line, int column) const {
    switch (TColumn(column)) {
    case Name: return line.Name;
    case Code: return line.Code;
    case ServiceType: return line.ServiceType;
    case Quantity: return line.Quantity;
    case Amount: return line.Amount;
    case ColumnCount: break;
    }
    return QVariant();
}
