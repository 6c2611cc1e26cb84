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

// Column 0: RoomName; column c >= 1: Days[c - 1].
class TRoomSearchDataSource : public TListDataSource<TRoomSearchList> {
public:
    explicit TRoomSearchDataSource(TRoomSearchList& list, QObject* parent = nullptr);
    // Sets the number of day columns after the room column.
    void SetDayCount(int days);
    int DayCount() const { return int(Columns().size()) - 1; }

protected:
    QVariant ValueOf(const TRoomSearch& row, int column) const override;
};
