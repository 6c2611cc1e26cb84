#pragma once
// Guests (table Guest): the record, its owning list and grid data source, and
// the lines of a guest's service history with their list and data source.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TSqlDataset;

// The texts beside the lookup IDs hold the entry's name as it was when the
// guest was saved; the IDs are SysType rows of the lookup kind noted.
class TGuest {
public:
    explicit TGuest(int id = 0) : ID(id) {}

    // Copies every property, ID included: editors work on such a copy.
    void Assign(const TGuest& source) { *this = source; }

    // Fills every property from the current row of a "Select * From Guest"
    // result: integers as integers, everything else (CreateDate too) as text.
    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    QString Name;
    QString Code;     // member code
    int GenderID = 0; // kind 4
    QString Gender;
    QString Dear;       // salutation
    int PositionID = 0; // kind 3
    QString Position;
    QString FullPositionName;
    int CityID = 0; // kind 8
    QString City;
    int CountryID = 0; // kind 6
    QString Country;
    int RegionID = 0; // kind 7
    QString Region;
    int GuestTypeID = 0; // kind 2
    QString GuestType;
    QString Company;
    int DepartmentID = 0; // kind 5
    QString Department;
    QString Phone1;
    QString Phone2;
    QString Phone3;
    QString IM1;
    QString IM2;
    QString Address;
    QString PostCode;
    QString EMail;
    int CreatorID = 0;
    QString Creator;
    QString CreateDate; // "yyyy-mm-dd hh:nn:ss" (or "yyyy-mm-dd" at midnight); empty for a new guest
    int PhoneType1 = 0; // kind 1
    int PhoneType2 = 0;
    int PhoneType3 = 0;
    int IMType1 = 0; // kind 11
    int IMType2 = 0;
    int IsDelete = 0;
};

class TGuestList : public TRecordList<TGuest> {};

// Clears the list and adds a guest for every row of a result on table Guest,
// filled as LoadFromQuery fills one; a property whose column the result
// lacks stays as for a new guest. The fields are found by name once for all
// rows (looking them up for every guest was most of what a long list cost).
void LoadGuestRows(TSqlDataset& query, TGuestList& list);
// The same for guests read a page at a time: appends the rows' guests.
void ReadGuestRows(TSqlDataset& query, std::vector<std::unique_ptr<TGuest>>& guests);
// The properties of TGuest that are columns of table Guest, in declaration order.
const QStringList& GuestPropertyNames();

// Guests in a grid; every value is a text (CreateDate too, with the kind of a
// time so it sorts as one). The guest selection dialog shows the columns up
// to EMail.
class TGuestDataSource : public TListDataSource<TGuestList> {
public:
    enum TColumn {
        Name,
        Code,
        Dear,
        Gender,
        Company,
        Department,
        Position,
        FullPositionName,
        Phone1,
        Phone2,
        Phone3,
        IM1,
        IM2,
        EMail,
        City,
        Country,
        Region,
        Address,
        PostCode,
        GuestType,
        Creator,
        CreateDate,
        ColumnCount
    };

    explicit TGuestDataSource(TGuestList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TGuest& guest, int column) const override;
};

// One service of a guest's history, summed over all the guest's stays.
class TGuestService {
public:
    int No = 0; // 1-based position in the list it was loaded into
    QString Name;
    QString Code;
    QString ServiceType;
    int Quantity = 0;
    double Amount = 0;
};

class TGuestServiceList : public TRecordList<TGuestService> {};

// A guest's services, summed per service.
class TGuestServiceDataSource : public TListDataSource<TGuestServiceList> {
public:
    enum TColumn { Name, Code, ServiceType, Quantity, Amount, ColumnCount };

    explicit TGuestServiceDataSource(TGuestServiceList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TGuestService& line, int column) const override;
};
