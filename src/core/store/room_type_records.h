#pragma once
// Room types (table RoomType) with the rates (table Rate) and amenities
// (table Amenity) each of them owns: records, owning lists and the grid data
// sources of the room types section.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>

class TSqlDataset;

class TRoomType {
public:
    explicit TRoomType(int id = 0) : ID(id) {}

    // Fills every property from the current row; WriteTime in its text form.
    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    QString Name;
    QString Code;
    int AdultNum = 0;
    int InfantNum = 0;
    int ChildrenNum = 0;
    QString BedType; // name of the bed-type lookup entry
    int BedTypeID = 0;
    int BedroomNum = 0;
    int CanSmoking = 0; // 1 = smoking allowed
    QString Description;
    QString WriteTime;
    int IsDelete = 0;
};

class TRoomTypeList : public TRecordList<TRoomType> {
public:
    TRoomType* FindByID(int id) const;
    // Exact, case-sensitive match; the first one wins. The store's name
    // test (RoomTypeNameExists) is the case-insensitive one.
    TRoomType* FindByName(const QString& name) const;
};

// Per-night prices of one kind of guest stay in one room type.
class TRate {
public:
    explicit TRate(int id = 0) : ID(id) {}

    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    int RoomTypeID = 0;
    QString Name;
    QString Code;
    QString RateType; // name of the rate-type lookup entry
    int RateTypeID = 0;
    QString Description;
    double SingleFirst = 0;     // one adult alone, first night
    double SingleExtension = 0; // ... each further night
    double MultiFirst = 0;      // each adult when there are several
    double MultiExtension = 0;
    double ChildFirst = 0;
    double ChildExtension = 0;
    double InfantFirst = 0;
    double InfantExtension = 0;
    int Status = 0; // 1 = available for pricing
    int IsDelete = 0;
};

class TRateList : public TRecordList<TRate> {};

class TAmenity {
public:
    explicit TAmenity(int id = 0) : ID(id) {}

    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    int RoomTypeID = 0;
    int AmenitiesID = 0; // ID of the amenity lookup entry
    QString Amenities;   // that entry's name
    QString Description;
    int IsDelete = 0;
};

class TAmenityList : public TRecordList<TAmenity> {};

// Room types in a grid.
class TRoomTypeDataSource : public TListDataSource<TRoomTypeList> {
public:
    enum TColumn {
        Name,
        Code,
        AdultNum,
        ChildrenNum,
        InfantNum,
        BedType,
        BedroomNum,
        CanSmoking,
        Description,
        ColumnCount
    };

    explicit TRoomTypeDataSource(TRoomTypeList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRoomType& roomType, int column) const override;
};

// The rates of a room type: names, the eight prices (money), Status (flag).
class TRateDataSource : public TListDataSource<TRateList> {
public:
    enum TColumn {
        Name,
        Code,
        RateType,
        Description,
        SingleFirst,
        SingleExtension,
        MultiFirst,
        MultiExtension,
        ChildFirst,
        ChildExtension,
        InfantFirst,
        InfantExtension,
        Status,
        ColumnCount
    };

    explicit TRateDataSource(TRateList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRate& rate, int column) const override;
};

// The amenities of a room type.
class TAmenityDataSource : public TListDataSource<TAmenityList> {
public:
    enum TColumn { Amenities, Description, ColumnCount };

    explicit TAmenityDataSource(TAmenityList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TAmenity& amenity, int column) const override;
};
