#pragma once
// The occupancy calendar: one row per room, one cell per day of a period
// holding the name of the guest whose stay covers the room that day.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>

class TRoomSearch {
public:
    int RoomID = 0;
    QString RoomName;
    QStringList Days; // entry k: the period's first day + k; empty = free
};

class TRoomSearchList : public TRecordList<TRoomSearch> {};

// The calendar in a grid: the room, then one column per day of the period
// (FirstDay + k shows Days[k]).
class TRoomSearchDataSource : public TListDataSource<TRoomSearchList> {
public:
    enum TColumn { RoomName, FirstDay };

    explicit TRoomSearchDataSource(TRoomSearchList& list, QObject* parent = nullptr);
    // Sets the number of day columns after the room column.
    void SetDayCount(int days);
    int DayCount() const { return int(Columns().size()) - FirstDay; }

protected:
    QVariant ValueOf(const TRoomSearch& row, int column) const override;
};
