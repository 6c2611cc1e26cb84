#pragma once
// Reservations (table Reservation): the record, its owning list and the grid
// data source of the reservation lists.

#include "core/platform/date_time.h"
#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>

class TSqlDataset;

// Values of Reservation.Status and ReservationStatus.Status.
enum TReservationStatusCode {
    StatusNone = 0,
    StatusNew = 1,
    StatusModify = 2,
    StatusCheckIn = 3,
    StatusCheckOut = 4,
    StatusCancel = 5,
    StatusNoShow = 6,
};

// "New", "Modify", "CheckIn", "CheckOut", "Cancel", "NoShow"; empty for other codes.
QString StatusNameOf(int status);

class TReservation {
public:
    explicit TReservation(int id = 0) : ID(id) {}

    // Fills every property from the current row, dates in their text form.
    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    int GuestID = 0;
    QString GuestName;
    QString GuestEmail;
    QString GuestPhone;
    QString Code;
    int Status = 0;
    QString Source;
    int SourceID = 0;
    QString CheckInDate;  // "yyyy-mm-dd"
    QString CheckOutDate; // "yyyy-mm-dd"
    int AdultNum = 0;
    int ChildrenNum = 0;
    int InfantNum = 0;
    QString Room;
    int RoomID = 0;
    QString RatePlan;
    int RatePlanID = 0;
    double RoomTotal = 0;
    double ServiceTotal = 0;
    double Tax = 0;
    double Discount = 0;
    double Total = 0;
    double Paid = 0;
    double Balance = 0;
    QString Description;
    QString PayType;
    int PayTypeID = 0;
    QString PayInfo;
    QString Guarantee;
    int GuaranteeID = 0;
    QString SpecialDemand;
    QString BuildTime; // "yyyy-mm-dd hh:nn:ss"
    QString Builder;
    int BuilderID = 0;
    QString DailyRate; // "yyyy-mm-dd|0.00" per night, joined by "#"
    QString WriteTime;
    int IsDelete = 0;

    // Not a column: the code the program proposed when the reservation was
    // begun (the editor's first code). A new reservation whose Code is this
    // proposal, or empty, gets the next free code of the day when it is
    // stored, so two desks that were offered the same code never both keep
    // it; a code the user typed is kept, or refused when another has it.
    QString ProposedCode;
};

class TReservationList : public TRecordList<TReservation> {};

// Reservations in a grid; Status shows the status name.
class TReservationDataSource : public TListDataSource<TReservationList> {
public:
    enum TColumn {
        Code,
        Status,
        GuestName,
        GuestEmail,
        GuestPhone,
        Source,
        CheckInDate,
        CheckOutDate,
        AdultNum,
        ChildrenNum,
        InfantNum,
        Room,
        RatePlan,
        RoomTotal,
        ServiceTotal,
        Tax,
        Total,
        Paid,
        Balance,
        Description,
        PayType,
        PayInfo,
        Guarantee,
        SpecialDemand,
        Builder,
        BuildTime,
        ColumnCount
    };

    explicit TReservationDataSource(TReservationList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TReservation& r, int column) const override;
};

// One row of a reservation's status history (table ReservationStatus).
class TReservationStatus {
public:
    explicit TReservationStatus(int id = 0) : ID(id) {}
    void LoadFromQuery(TSqlDataset& query);
    int ID = 0;
    int ReservationID = 0;
    int Status = 0;
    QString StatusName;
    QString BuildTime; // text form of the column
    QString Builder;
    int BuilderID = 0;
};

class TReservationStatusList : public TRecordList<TReservationStatus> {};

// A reservation's status history.
class TReservationStatusDataSource : public TListDataSource<TReservationStatusList> {
public:
    enum TColumn { StatusName, BuildTime, Builder, ColumnCount };

    explicit TReservationStatusDataSource(TReservationStatusList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TReservationStatus& s, int column) const override;
};

// A service booked on a reservation (table ReservationService).
class TReservationService {
public:
    explicit TReservationService(int id = 0) : ID(id) {}
    void LoadFromQuery(TSqlDataset& query);
    int ID = 0;
    int ReservationID = 0; // 0 while the reservation is not stored yet
    int ServiceID = 0;
    QString Name;
    QString Code;
    int Quantity = 0;
    double Rate = 0;
    double Amount = 0;
    QString Description;
    int IsDelete = 0;
    TDateTime CreateTime;
};

class TReservationServiceList : public TRecordList<TReservationService> {};

// The services of a reservation; CreateTime shows as a date when at midnight.
class TReservationServiceDataSource : public TListDataSource<TReservationServiceList> {
public:
    enum TColumn { CreateTime, Name, Code, Quantity, Rate, Amount, Description, ColumnCount };

    explicit TReservationServiceDataSource(TReservationServiceList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TReservationService& s, int column) const override;
};
