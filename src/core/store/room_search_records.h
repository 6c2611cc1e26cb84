#pragma once
// The occupancy calendar: one row per room, one cell per day of a period
// holding the name of the guest whose stay covers the room that night.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Where a night stands in the stay that fills it, for the calendar's colours.
enum class TNightState {
    Free,
    Arriving,  // the stay's first night: the guest arrives that day
    InHouse,   // a night between the first and the last
    Departing, // the stay's last night: the guest leaves the next morning
    NoShow     // any night of a stay whose guest did not come
};

// One cell of the calendar beside its text.
struct TRoomNight {
    int ReservationID = 0; // the first stay booked for the night (lowest ID); 0 = free
    int Stays = 0;         // live stays on the room that night; two or more is a double booking
    TNightState State = TNightState::Free; // of that first stay
};

class TRoomSearch {
public:
    int RoomID = 0;
    QString RoomName;
    QStringList Days;           // entry k: the period's first day + k; empty = free
    QVector<TRoomNight> Nights; // entry k beside Days[k]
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
