#include "core/store/room_search_records.h"

TRoomSearchDataSource::TRoomSearchDataSource(TRoomSearchList& list, QObject* parent)
    : TListDataSource(list, {{QStringLiteral("RoomName"), TValueKind::Text}}, parent) {}

void TRoomSearchDataSource::SetDayCount(int days) {
    QList<TDataColumn> columns{{QStringLiteral("RoomName"), TValueKind::Text}};
    for (int k = 0; k < days; ++k)
        columns << TDataColumn{QStringLiteral("Day%1").arg(k), TValueKind::Text};
    SetColumns(columns);
}

QVariant TRoomSearchDataSource::ValueOf(const TRoomSearch& row, int column) const {
    if (column == 0)
        return row.RoomName;
    const int day = column - 1;
    return day >= 0 && day < row.Days.size() ? QVariant(row.Days[day]) : QVariant();
}
