/*
 * Builds the occupancy calendar's grid columns: the room name, then one text column per day, their
 * count set at run time by SetDayCount.
 */
#include "core/store/room_search_records.h"

namespace {
// Example: days 3 gives RoomName, Day0, Day1, Day2, so DayCount reads 3.
QList<TDataColumn> RoomSearchColumns(int days) {
    QList<TDataColumn> columns = DeclareColumns(
        {{TRoomSearchDataSource::RoomName, "RoomName", TValueKind::Text}}, TRoomSearchDataSource::FirstDay);
    for (int k = 0; k < days; ++k)
        columns << TDataColumn{QStringLiteral("Day%1").arg(k), TValueKind::Text};
    return columns;
}
} // namespace

TRoomSearchDataSource::TRoomSearchDataSource(TRoomSearchList& list, QObject* parent)
    : TListDataSource(list, RoomSearchColumns(0), parent) {}

void TRoomSearchDataSource::SetDayCount(int days) {
    SetColumns(RoomSearchColumns(days));
}

QVariant TRoomSearchDataSource::ValueOf(const TRoomSearch& row, int column) const {
    if (column == RoomName)
        return row.RoomName;
    const int day = column - FirstDay;
    // A row with fewer Days than day columns shows those cells empty.
    return day >= 0 && day < row.Days.size() ? QVariant(row.Days[day]) : QVariant();
}
