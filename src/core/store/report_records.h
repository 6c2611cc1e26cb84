#pragma once
// Result rows of the seven reports and their grid data sources. A row is its
// number and its cells as text; each data source converts the cells of its
// columns to the kind the grid shows and sums.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

class TReport {
public:
    int No = 0;         // 1-based row number
    QStringList Values; // the row's cells as text
    // The numbers behind the last cells, where the loader had them as
    // numbers (the summed reports): Values[FirstNumber + i] reads as
    // Numbers[i] for i < NumberCount. A grid summing or sorting a report of
    // tens of thousands of rows then reads no text.
    std::array<double, 4> Numbers{};
    int FirstNumber = 0;
    int NumberCount = 0;

    // The number behind Values[index], or null when the row holds it as text only.
    const double* NumberAt(int index) const {
        const int i = index - FirstNumber;
        return i >= 0 && i < NumberCount ? &Numbers[size_t(i)] : nullptr;
    }
};

class TReportList : public TRecordList<TReport> {
public:
    // Appends a row numbered after the rows already there.
    TReport* AddRow(const QStringList& values);
    // The same for a row whose last cells are the texts of these numbers.
    TReport* AddRow(QStringList values, std::span<const double> numbers);
};

// How a report column gets its value from a row.
struct TReportColumn {
    enum TSource { RowNumber, Text, Integer, Number, PointNumber };
    int Column = 0; // its place: a value of the report's column enum
    QString Name;
    TSource Source = Text;
    int ValueIndex = 0; // Values[ValueIndex]; unused for RowNumber
};

class TReportDataSource : public TListDataSource<TReportList> {
public:
    // The columns in any order; each is placed by its Column, which must
    // run from 0 without gaps (std::logic_error otherwise).
    TReportDataSource(TReportList& list, QList<TReportColumn> columns, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TReport& row, int column) const override;

private:
    QList<TReportColumn> ReportColumns;
};

class TRoomReservationReportDataSource : public TReportDataSource {
public:
    enum TColumn { No, Name, Code, RoomType, Nights, RoomTotal, Tax, Total, ColumnCount };
    explicit TRoomReservationReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TReservationSourceReportDataSource : public TReportDataSource {
public:
    enum TColumn { No, Source, CountID, Nights, RoomTotal, Tax, Total, ColumnCount };
    explicit TReservationSourceReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TLeadTimeReportDataSource : public TReportDataSource {
public:
    enum TColumn { No, LeadTime, CountID, ColumnCount };
    explicit TLeadTimeReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TGuestReservationReportDataSource : public TReportDataSource {
public:
    enum TColumn { No, Name, Code, Company, CountID, Nights, Total, ColumnCount };
    explicit TGuestReservationReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TOccupancyRatioReportDataSource : public TReportDataSource {
public:
    enum TColumn { Caption, Rooms, Ratio, ColumnCount };
    explicit TOccupancyRatioReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TDailyOccupancyReportDataSource : public TReportDataSource {
public:
    enum TColumn { Room, RoomType, GuestName, Country, Company, Status, ColumnCount };
    explicit TDailyOccupancyReportDataSource(TReportList& list, QObject* parent = nullptr);
};

class TServiceReportDataSource : public TReportDataSource {
public:
    enum TColumn { Name, ServiceType, SumQty, SumTotal, ColumnCount };
    explicit TServiceReportDataSource(TReportList& list, QObject* parent = nullptr);
};

// The figures of the period occupancy report for one day, or summed over
// the whole period (Day invalid).
class TOccupancyFigures {
public:
    QDate Day;
    int RoomNightsAvailable = 0; // live rooms, once per day
    int RoomNightsSold = 0;      // nights of stays that were not cancelled
    double RoomRevenue = 0;      // each stay's room total spread evenly over its nights

    // Percent of the available room-nights sold; 0 when none were available.
    double Occupancy() const;
    // Room revenue per room-night sold (ADR); 0 when none was sold.
    double AverageDailyRate() const;
    // Room revenue per room-night available (RevPAR); 0 when none was available.
    double RevenuePerAvailableRoom() const;
};

class TPeriodOccupancyList : public TRecordList<TOccupancyFigures> {
public:
    // The days summed: the period's figures.
    TOccupancyFigures PeriodTotals() const;
};

class TPeriodOccupancyDataSource : public TListDataSource<TPeriodOccupancyList> {
public:
    enum TColumn {
        Day,
        RoomNightsAvailable,
        RoomNightsSold,
        Occupancy,
        RoomRevenue,
        AverageDailyRate,
        RevenuePerAvailableRoom,
        ColumnCount
    };
    explicit TPeriodOccupancyDataSource(TPeriodOccupancyList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TOccupancyFigures& day, int column) const override;
};
