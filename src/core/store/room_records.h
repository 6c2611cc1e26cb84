#pragma once
// Rooms (table Room): the record, its owning list and the two grid data
// sources showing rooms (the rooms section, the batch reservation form).

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>

class TSqlDataset;

class TRoom {
public:
    explicit TRoom(int id = 0) : ID(id) {}

    // Fills every property from the current row; WriteTime in its text form.
    void LoadFromQuery(TSqlDataset& query);
    // Copies every property, ID included (editors work on such a copy).
    void Assign(const TRoom& source) { *this = source; }

    int ID = 0;
    QString Name; // room name or number
    QString Code;
    QString Phone;
    QString RoomType; // the type's name when the room was saved
    int RoomTypeID = 0;
    // Copies of the room type's capacity, bedding and smoking; saving the
    // type overwrites them.
    int AdultNum = 0;
    int InfantNum = 0;
    int ChildrenNum = 0;
    QString BedType;
    int BedTypeID = 0;
    int BedroomNum = 0;
    int CanSmoking = 0;
    int Status = 0; // 1 = available; the free-room search offers no other room
    QString Description;
    QString WriteTime;
    int IsDelete = 0;
};

class TRoomList : public TRecordList<TRoom> {};

// Rooms in a grid.
class TRoomDataSource : public TListDataSource<TRoomList> {
public:
    enum TColumn {
        Name,
        Code,
        Phone,
        RoomType,
        AdultNum,
        ChildrenNum,
        InfantNum,
        BedType,
        BedroomNum,
        CanSmoking,
        Description,
        ColumnCount
    };

    explicit TRoomDataSource(TRoomList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRoom& room, int column) const override;
};

// Rooms as the room selection lists them.
class TRoomReservationDataSource : public TListDataSource<TRoomList> {
public:
    enum TColumn { Name, RoomType, ColumnCount };

    explicit TRoomReservationDataSource(TRoomList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRoom& room, int column) const override;
};
