#pragma once
// Result rows of the seven reports and their grid data sources. A row is its
// number and its cells as text; each data source converts the cells of its
// columns to the kind the grid shows and sums.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>

class TReport {
public:
    int No = 0;         // 1-based row number
    QStringList Values; // the row's cells as text
};

class TReportList : public TRecordList<TReport> {
public:
    // Appends a row numbered after the rows already there.
    TReport* AddRow(const QStringList& values);
};

// How a report column gets its value from a row.
struct TReportColumn {
    enum TSource { RowNumber, Text, Integer, Number, PointNumber };
    QString Name;
    TSource Source = Text;
    int ValueIndex = 0; // Values[ValueIndex]; unused for RowNumber
};

class TReportDataSource : public TListDataSource<TReportList> {
public:
    TReportDataSource(TReportList& list, QList<TReportColumn> columns, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TReport& row, int column) const override;

private:
    QList<TReportColumn> ReportColumns;
};

// No, Name, Code, RoomType, Nights, RoomTotal, Tax, Total.
class TRoomReservationReportDataSource : public TReportDataSource {
public:
    explicit TRoomReservationReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// No, Source, CountID, Nights, RoomTotal, Tax, Total.
class TReservationSourceReportDataSource : public TReportDataSource {
public:
    explicit TReservationSourceReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// No, LeadTime, CountID.
class TLeadTimeReportDataSource : public TReportDataSource {
public:
    explicit TLeadTimeReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// No, Name, Code, Company, CountID, Nights, Total.
class TGuestReservationReportDataSource : public TReportDataSource {
public:
    explicit TGuestReservationReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// Caption, rooms, percentage.
class TOccupancyRatioReportDataSource : public TReportDataSource {
public:
    explicit TOccupancyRatioReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// Room, RoomType, GuestName, Country, Company, status.
class TDailyOccupancyReportDataSource : public TReportDataSource {
public:
    explicit TDailyOccupancyReportDataSource(TReportList& list, QObject* parent = nullptr);
};
// Name, ServiceType, quantity, total.
class TServiceReportDataSource : public TReportDataSource {
public:
    explicit TServiceReportDataSource(TReportList& list, QObject* parent = nullptr);
};
