/*
 * Turns rows of results on table Guest into TGuest records, and shows guests and a guest's service
 * lines in grids. TGuestFields finds each column's index once per result, then its Read copies
 * only the found columns from the current row into a guest. LoadFromQuery requires every column,
 * while LoadGuestRows and ReadGuestRows accept results with fewer columns and make one new guest
 * per row. The two data sources declare each grid column's name and value kind in their
 * constructors, and their ValueOf maps a column number to a record's property through a switch on
 * TColumn.
 */
#include "core/store/guest_records.h"

#include "core/platform/sql_dataset.h"

namespace {

// The fields of a result on table Guest, found by name once for all its
// rows. A column the result lacks leaves its property as for a new guest,
// unless every column is required.
class TGuestFields {
public:
    // With allRequired, a column the result lacks throws here, before any guest is touched;
    // without it, that column's index stays -1.
    TGuestFields(TSqlDataset& query, bool allRequired);
    void Read(TSqlDataset& query, TGuest& guest) const;

private:
    // Each field is its column's index in the result, or -1 when the result has no such column,
    // which Read takes as "leave this property alone".
    int ID = -1;
    int Name = -1;
    int Code = -1;
    int GenderID = -1;
    int Gender = -1;
    int Dear = -1;
    int PositionID = -1;
    int Position = -1;
    int FullPositionName = -1;
    int CityID = -1;
    int City = -1;
    int CountryID = -1;
    int Country = -1;
    int RegionID = -1;
    int Region = -1;
    int GuestTypeID = -1;
    int GuestType = -1;
    int Company = -1;
    int DepartmentID = -1;
    int Department = -1;
    int Phone1 = -1;
    int Phone2 = -1;
    int Phone3 = -1;
    int IM1 = -1;
    int IM2 = -1;
    int Address = -1;
    int PostCode = -1;
    int EMail = -1;
    int CreatorID = -1;
    int Creator = -1;
    int CreateDate = -1;
    int PhoneType1 = -1;
    int PhoneType2 = -1;
    int PhoneType3 = -1;
    int IMType1 = -1;
    int IMType2 = -1;
    int IsDelete = -1;
};

TGuestFields::TGuestFields(TSqlDataset& q, bool allRequired) {
    // The lambda returns FieldIndexOf's answer as is, so a missing column keeps its negative index
    // whenever allRequired is false.
    auto find = [&q, allRequired](const char* name) {
        const int index = q.FieldIndexOf(name);
        if (index < 0 && allRequired)
            q.FieldByName(QLatin1String(name)); // throws, naming the missing column
        return index;
    };
    ID = find("ID");
    Name = find("Name");
    Code = find("Code");
    GenderID = find("GenderID");
    Gender = find("Gender");
    Dear = find("Dear");
    PositionID = find("PositionID");
    Position = find("Position");
    FullPositionName = find("FullPositionName");
    CityID = find("CityID");
    City = find("City");
    CountryID = find("CountryID");
    Country = find("Country");
    RegionID = find("RegionID");
    Region = find("Region");
    GuestTypeID = find("GuestTypeID");
    GuestType = find("GuestType");
    Company = find("Company");
    DepartmentID = find("DepartmentID");
    Department = find("Department");
    Phone1 = find("Phone1");
    Phone2 = find("Phone2");
    Phone3 = find("Phone3");
    IM1 = find("IM1");
    IM2 = find("IM2");
    Address = find("Address");
    PostCode = find("PostCode");
    EMail = find("EMail");
    CreatorID = find("CreatorID");
    Creator = find("Creator");
    CreateDate = find("CreateDate");
    PhoneType1 = find("PhoneType1");
    PhoneType2 = find("PhoneType2");
    PhoneType3 = find("PhoneType3");
    IMType1 = find("IMType1");
    IMType2 = find("IMType2");
    IsDelete = find("IsDelete");
}

// Reads only the current row, and the caller moves the dataset. Integer properties go through
// AsInteger and all others, CreateDate included, through AsString. A property with index -1 keeps
// the value the guest already has, which for a freshly made TGuest is its default.
void TGuestFields::Read(TSqlDataset& q, TGuest& guest) const {
    if (ID >= 0)
        guest.ID = q.Field(ID).AsInteger();
    if (Name >= 0)
        guest.Name = q.Field(Name).AsString();
    if (Code >= 0)
        guest.Code = q.Field(Code).AsString();
    if (GenderID >= 0)
        guest.GenderID = q.Field(GenderID).AsInteger();
    if (Gender >= 0)
        guest.Gender = q.Field(Gender).AsString();
    if (Dear >= 0)
        guest.Dear = q.Field(Dear).AsString();
    if (PositionID >= 0)
        guest.PositionID = q.Field(PositionID).AsInteger();
    if (Position >= 0)
        guest.Position = q.Field(Position).AsString();
    if (FullPositionName >= 0)
        guest.FullPositionName = q.Field(FullPositionName).AsString();
    if (CityID >= 0)
        guest.CityID = q.Field(CityID).AsInteger();
    if (City >= 0)
        guest.City = q.Field(City).AsString();
    if (CountryID >= 0)
        guest.CountryID = q.Field(CountryID).AsInteger();
    if (Country >= 0)
        guest.Country = q.Field(Country).AsString();
    if (RegionID >= 0)
        guest.RegionID = q.Field(RegionID).AsInteger();
    if (Region >= 0)
        guest.Region = q.Field(Region).AsString();
    if (GuestTypeID >= 0)
        guest.GuestTypeID = q.Field(GuestTypeID).AsInteger();
    if (GuestType >= 0)
        guest.GuestType = q.Field(GuestType).AsString();
    if (Company >= 0)
        guest.Company = q.Field(Company).AsString();
    if (DepartmentID >= 0)
        guest.DepartmentID = q.Field(DepartmentID).AsInteger();
    if (Department >= 0)
        guest.Department = q.Field(Department).AsString();
    if (Phone1 >= 0)
        guest.Phone1 = q.Field(Phone1).AsString();
    if (Phone2 >= 0)
        guest.Phone2 = q.Field(Phone2).AsString();
    if (Phone3 >= 0)
        guest.Phone3 = q.Field(Phone3).AsString();
    if (IM1 >= 0)
        guest.IM1 = q.Field(IM1).AsString();
    if (IM2 >= 0)
        guest.IM2 = q.Field(IM2).AsString();
    if (Address >= 0)
        guest.Address = q.Field(Address).AsString();
    if (PostCode >= 0)
        guest.PostCode = q.Field(PostCode).AsString();
    if (EMail >= 0)
        guest.EMail = q.Field(EMail).AsString();
    if (CreatorID >= 0)
        guest.CreatorID = q.Field(CreatorID).AsInteger();
    if (Creator >= 0)
        guest.Creator = q.Field(Creator).AsString();
    if (CreateDate >= 0)
        guest.CreateDate = q.Field(CreateDate).AsString();
    if (PhoneType1 >= 0)
        guest.PhoneType1 = q.Field(PhoneType1).AsInteger();
    if (PhoneType2 >= 0)
        guest.PhoneType2 = q.Field(PhoneType2).AsInteger();
    if (PhoneType3 >= 0)
        guest.PhoneType3 = q.Field(PhoneType3).AsInteger();
    if (IMType1 >= 0)
        guest.IMType1 = q.Field(IMType1).AsInteger();
    if (IMType2 >= 0)
        guest.IMType2 = q.Field(IMType2).AsInteger();
    if (IsDelete >= 0)
        guest.IsDelete = q.Field(IsDelete).AsInteger();
}

} // namespace

// Built once, on the first call, as a function-local static. The order follows TGuest's
// declaration and TGuestFields. The store's SelectedColumns accepts only these names, so a
// property missing here cannot be asked for in a paged load.
const QStringList& GuestPropertyNames() {
    static const QStringList names{"ID",           "Name",       "Code",
                                   "GenderID",     "Gender",     "Dear",
                                   "PositionID",   "Position",   "FullPositionName",
                                   "CityID",       "City",       "CountryID",
                                   "Country",      "RegionID",   "Region",
                                   "GuestTypeID",  "GuestType",  "Company",
                                   "DepartmentID", "Department", "Phone1",
                                   "Phone2",       "Phone3",     "IM1",
                                   "IM2",          "Address",    "PostCode",
                                   "EMail",        "CreatorID",  "Creator",
                                   "CreateDate",   "PhoneType1", "PhoneType2",
                                   "PhoneType3",   "IMType1",    "IMType2",
                                   "IsDelete"};
    return names;
}

// Every one of the 37 columns is required, and the indexes are looked up anew on each call. A
// result without one of them throws from the constructor, so this guest keeps all its old values.
void TGuest::LoadFromQuery(TSqlDataset& q) {
    TGuestFields(q, true).Read(q, *this);
}

void LoadGuestRows(TSqlDataset& query, TGuestList& list) {
    // The list is emptied before reading, so an empty result leaves it empty rather than holding
    // the previous guests.
    list.Clear();
    // Columns are not required here: a narrow result, such as a paged "Select ID, Name" one, fills
    // only those properties.
    const TGuestFields fields(query, false);
    // The loop starts with First, so wherever the dataset stood before makes no difference. It
    // ends at Eof.
    for (query.First(); !query.Eof(); query.Next()) {
        auto guest = std::make_unique<TGuest>();
        fields.Read(query, *guest);
        list.Add(std::move(guest));
    }
}

// Unlike LoadGuestRows, this keeps the guests already in the vector and appends to them, one page
// after another.
void ReadGuestRows(TSqlDataset& query, std::vector<std::unique_ptr<TGuest>>& guests) {
    const TGuestFields fields(query, false);
    // The room reserved counts the guests already held. For example, 50 held plus a page of 25
    // rows reserves 75, so appending this page does not reallocate the vector.
    guests.reserve(guests.size() + size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        auto guest = std::make_unique<TGuest>();
        fields.Read(query, *guest);
        guests.push_back(std::move(guest));
    }
}

// Each entry pairs a TColumn with its name and value kind, and ColumnCount tells DeclareColumns
// how many entries to expect. A column added to TColumn needs an entry here and a case in ValueOf.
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

// The int is cast straight to TColumn. ColumnCount, and any number the switch has no case for,
// give an empty QVariant.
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

// TGuestService's No field has no column here. Quantity is shown as an integer and Amount as
// money, while the other three columns are text.
TGuestServiceDataSource::TGuestServiceDataSource(TGuestServiceList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {ServiceType, "ServiceType", TValueKind::Text},
                                      {Quantity, "Quantity", TValueKind::Integer},
                                      {Amount, "Amount", TValueKind::Money}},
                                     ColumnCount),
                      parent) {}

// This works like the guest source's ValueOf. A column with no case, ColumnCount included, yields
// an empty QVariant.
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
