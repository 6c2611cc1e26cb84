/*
 * Copies reservation rows, their status history and their booked services from a query's current
 * row into plain records, and shows lists of those records in grids through data sources. Each
 * LoadFromQuery reads by column name, so the query that fills it must select those names. Each
 * data source declares its columns against its TColumn enum, with ColumnCount as the total, and
 * answers cells in ValueOf by switching on that enum. The reservation grid turns the Status code
 * into text through StatusNameOf.
 */
#include "core/store/reservation_records.h"

#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"

// StatusNone (0) and any code outside 1 to 6 fall to the default and give an empty string, so the
// Status column gets no number in those cases.
QString StatusNameOf(int status) {
    switch (status) {
    case StatusNew: return QStringLiteral("New");
    case StatusModify: return QStringLiteral("Modify");
    case StatusCheckIn: return QStringLiteral("CheckIn");
    case StatusCheckOut: return QStringLiteral("CheckOut");
    case StatusCancel: return QStringLiteral("Cancel");
    case StatusNoShow: return QStringLiteral("NoShow");
    default: return QString();
    }
}

// Every value is read by its column name from the current row, so the query must select all of
// these names. ProposedCode is not a column and is not touched here, so it keeps the value it had
// before.
void TReservation::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    GuestID = q.IntegerOf("GuestID");
    GuestName = q.TextOf("GuestName");
    GuestEmail = q.TextOf("GuestEmail");
    GuestPhone = q.TextOf("GuestPhone");
    Code = q.TextOf("Code");
    Status = q.IntegerOf("Status");
    Source = q.TextOf("Source");
    SourceID = q.IntegerOf("SourceID");
    CheckInDate = q.TextOf("CheckInDate");
    CheckOutDate = q.TextOf("CheckOutDate");
    AdultNum = q.IntegerOf("AdultNum");
    ChildrenNum = q.IntegerOf("ChildrenNum");
    InfantNum = q.IntegerOf("InfantNum");
    Room = q.TextOf("Room");
    RoomID = q.IntegerOf("RoomID");
    RatePlan = q.TextOf("RatePlan");
    RatePlanID = q.IntegerOf("RatePlanID");
    // Money amounts are read as they are stored; Total, Paid and Balance are not recomputed from
    // the other amounts here.
    RoomTotal = q.FloatOf("RoomTotal");
    ServiceTotal = q.FloatOf("ServiceTotal");
    Tax = q.FloatOf("Tax");
    Discount = q.FloatOf("Discount");
    Total = q.FloatOf("Total");
    Paid = q.FloatOf("Paid");
    Balance = q.FloatOf("Balance");
    Description = q.TextOf("Description");
    PayType = q.TextOf("PayType");
    PayTypeID = q.IntegerOf("PayTypeID");
    PayInfo = q.TextOf("PayInfo");
    Guarantee = q.TextOf("Guarantee");
    GuaranteeID = q.IntegerOf("GuaranteeID");
    SpecialDemand = q.TextOf("SpecialDemand");
    BuildTime = q.TextOf("BuildTime");
    Builder = q.TextOf("Builder");
    BuilderID = q.IntegerOf("BuilderID");
    // DailyRate is kept as one joined text and is not split into nights here.
    DailyRate = q.TextOf("DailyRate");
    WriteTime = q.TextOf("WriteTime");
    IsDelete = q.IntegerOf("IsDelete");
}

// StatusName is taken from the query rather than from StatusNameOf, so it shows whatever name the
// row or the select provides.
void TReservationStatus::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    ReservationID = q.IntegerOf("ReservationID");
    Status = q.IntegerOf("Status");
    StatusName = q.TextOf("StatusName");
    BuildTime = q.TextOf("BuildTime");
    Builder = q.TextOf("Builder");
    BuilderID = q.IntegerOf("BuilderID");
}

void TReservationService::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    ReservationID = q.IntegerOf("ReservationID");
    ServiceID = q.IntegerOf("ServiceID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    Quantity = q.IntegerOf("Quantity");
    Rate = q.FloatOf("Rate");
    Amount = q.FloatOf("Amount");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
    // Only this record reads its time as a date-time value instead of text, because the services
    // grid formats it by whether it falls at midnight.
    CreateTime = q.DateTimeOf("CreateTime");
}

// Each entry pairs a TColumn value with a column name and a value kind, and ColumnCount gives the
// number declared. A new column needs an enum value before ColumnCount, an entry here and a case
// in ValueOf. Discount, the ID fields, DailyRate and WriteTime get no column.
TReservationDataSource::TReservationDataSource(TReservationList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Code, "Code", TValueKind::Text},
                                      {Status, "Status", TValueKind::Text},
                                      {GuestName, "GuestName", TValueKind::Text},
                                      {GuestEmail, "GuestEmail", TValueKind::Text},
                                      {GuestPhone, "GuestPhone", TValueKind::Text},
                                      {Source, "Source", TValueKind::Text},
                                      {CheckInDate, "CheckInDate", TValueKind::Date},
                                      {CheckOutDate, "CheckOutDate", TValueKind::Date},
                                      {AdultNum, "AdultNum", TValueKind::Integer},
                                      {ChildrenNum, "ChildrenNum", TValueKind::Integer},
                                      {InfantNum, "InfantNum", TValueKind::Integer},
                                      {Room, "Room", TValueKind::Text},
                                      {RatePlan, "RatePlan", TValueKind::Text},
                                      {RoomTotal, "RoomTotal", TValueKind::Money},
                                      {ServiceTotal, "ServiceTotal", TValueKind::Money},
                                      {Tax, "Tax", TValueKind::Money},
                                      {Total, "Total", TValueKind::Money},
                                      {Paid, "Paid", TValueKind::Money},
                                      {Balance, "Balance", TValueKind::Money},
                                      {Description, "Description", TValueKind::Text},
                                      {PayType, "PayType", TValueKind::Text},
                                      {PayInfo, "PayInfo", TValueKind::Text},
                                      {Guarantee, "Guarantee", TValueKind::Text},
                                      {SpecialDemand, "SpecialDemand", TValueKind::Text},
                                      {Builder, "Builder", TValueKind::Text},
                                      {BuildTime, "BuildTime", TValueKind::DateTime}},
                                     ColumnCount),
                      parent) {}

// Each column returns the record's own field, except Status, which turns the code into its name.
// The dates and BuildTime go out as their stored text.
QVariant TReservationDataSource::ValueOf(const TReservation& r, int column) const {
    switch (TColumn(column)) {
    case Code: return r.Code;
    case Status: return StatusNameOf(r.Status);
    case GuestName: return r.GuestName;
    case GuestEmail: return r.GuestEmail;
    case GuestPhone: return r.GuestPhone;
    case Source: return r.Source;
    case CheckInDate: return r.CheckInDate;
    case CheckOutDate: return r.CheckOutDate;
    case AdultNum: return r.AdultNum;
    case ChildrenNum: return r.ChildrenNum;
    case InfantNum: return r.InfantNum;
    case Room: return r.Room;
    case RatePlan: return r.RatePlan;
    case RoomTotal: return r.RoomTotal;
    case ServiceTotal: return r.ServiceTotal;
    case Tax: return r.Tax;
    case Total: return r.Total;
    case Paid: return r.Paid;
    case Balance: return r.Balance;
    case Description: return r.Description;
    case PayType: return r.PayType;
    case PayInfo: return r.PayInfo;
    case Guarantee: return r.Guarantee;
    case SpecialDemand: return r.SpecialDemand;
    case Builder: return r.Builder;
    case BuildTime: return r.BuildTime;
    // ColumnCount, and any number that matches no case, falls through to an empty QVariant.
    case ColumnCount: break;
    }
    return QVariant();
}

// The grid shows the status name, not the numeric Status code.
TReservationStatusDataSource::TReservationStatusDataSource(TReservationStatusList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{StatusName, "StatusName", TValueKind::Text},
                                      {BuildTime, "BuildTime", TValueKind::DateTime},
                                      {Builder, "Builder", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

QVariant TReservationStatusDataSource::ValueOf(const TReservationStatus& s, int column) const {
    switch (TColumn(column)) {
    case StatusName: return s.StatusName;
    case BuildTime: return s.BuildTime;
    case Builder: return s.Builder;
    case ColumnCount: break;
    }
    return QVariant();
}

// CreateTime is declared as the first column, ahead of Name.
TReservationServiceDataSource::TReservationServiceDataSource(TReservationServiceList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{CreateTime, "CreateTime", TValueKind::DateTime},
                                      {Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {Quantity, "Quantity", TValueKind::Integer},
                                      {Rate, "Rate", TValueKind::Money},
                                      {Amount, "Amount", TValueKind::Money},
                                      {Description, "Description", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

QVariant TReservationServiceDataSource::ValueOf(const TReservationService& s, int column) const {
    switch (TColumn(column)) {
    case CreateTime:
        // A time of exactly 00:00:00 is shown as the date alone, while a time such as 14:30:00 is
        // shown with its time.
        return s.CreateTime.IsMidnight() ? DateToText(s.CreateTime) : DateTimeToText(s.CreateTime);
    case Name: return s.Name;
    case Code: return s.Code;
    case Quantity: return s.Quantity;
    case Rate: return s.Rate;
    case Amount: return s.Amount;
    case Description: return s.Description;
    case ColumnCount: break;
    }
    return QVariant();
}
