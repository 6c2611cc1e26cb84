#include "core/store/reservation_records.h"

#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"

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
    DailyRate = q.TextOf("DailyRate");
    WriteTime = q.TextOf("WriteTime");
    IsDelete = q.IntegerOf("IsDelete");
}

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
    CreateTime = q.DateTimeOf("CreateTime");
}

namespace {
QList<TDataColumn> ReservationColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Code"), K::Text},        {QStringLiteral("Status"), K::Text},
            {QStringLiteral("GuestName"), K::Text},   {QStringLiteral("GuestEmail"), K::Text},
            {QStringLiteral("GuestPhone"), K::Text},  {QStringLiteral("Source"), K::Text},
            {QStringLiteral("CheckInDate"), K::Date}, {QStringLiteral("CheckOutDate"), K::Date},
            {QStringLiteral("AdultNum"), K::Integer}, {QStringLiteral("ChildrenNum"), K::Integer},
            {QStringLiteral("InfantNum"), K::Integer}, {QStringLiteral("Room"), K::Text},
            {QStringLiteral("RatePlan"), K::Text},    {QStringLiteral("RoomTotal"), K::Money},
            {QStringLiteral("ServiceTotal"), K::Money}, {QStringLiteral("Tax"), K::Money},
            {QStringLiteral("Total"), K::Money},      {QStringLiteral("Paid"), K::Money},
            {QStringLiteral("Balance"), K::Money},    {QStringLiteral("Description"), K::Text},
            {QStringLiteral("PayType"), K::Text},     {QStringLiteral("PayInfo"), K::Text},
            {QStringLiteral("Guarantee"), K::Text},   {QStringLiteral("SpecialDemand"), K::Text},
            {QStringLiteral("Builder"), K::Text},     {QStringLiteral("BuildTime"), K::DateTime}};
}
} // namespace

TReservationDataSource::TReservationDataSource(TReservationList& list, QObject* parent)
    : TListDataSource(list, ReservationColumns(), parent) {}

QVariant TReservationDataSource::ValueOf(const TReservation& r, int column) const {
    switch (column) {
    case 0: return r.Code;
    case 1: return StatusNameOf(r.Status);
    case 2: return r.GuestName;
    case 3: return r.GuestEmail;
    case 4: return r.GuestPhone;
    case 5: return r.Source;
    case 6: return r.CheckInDate;
    case 7: return r.CheckOutDate;
    case 8: return r.AdultNum;
    case 9: return r.ChildrenNum;
    case 10: return r.InfantNum;
    case 11: return r.Room;
    case 12: return r.RatePlan;
    case 13: return r.RoomTotal;
    case 14: return r.ServiceTotal;
    case 15: return r.Tax;
    case 16: return r.Total;
    case 17: return r.Paid;
    case 18: return r.Balance;
    case 19: return r.Description;
    case 20: return r.PayType;
    case 21: return r.PayInfo;
    case 22: return r.Guarantee;
    case 23: return r.SpecialDemand;
    case 24: return r.Builder;
    case 25: return r.BuildTime;
    default: return QVariant();
    }
}

TReservationStatusDataSource::TReservationStatusDataSource(TReservationStatusList& list, QObject* parent)
    : TListDataSource(list,
                      {{QStringLiteral("StatusName"), TValueKind::Text},
                       {QStringLiteral("BuildTime"), TValueKind::DateTime},
                       {QStringLiteral("Builder"), TValueKind::Text}},
                      parent) {}

QVariant TReservationStatusDataSource::ValueOf(const TReservationStatus& s, int column) const {
    switch (column) {
    case 0: return s.StatusName;
    case 1: return s.BuildTime;
    case 2: return s.Builder;
    default: return QVariant();
    }
}

TReservationServiceDataSource::TReservationServiceDataSource(TReservationServiceList& list, QObject* parent)
    : TListDataSource(list,
                      {{QStringLiteral("CreateTime"), TValueKind::DateTime},
                       {QStringLiteral("Name"), TValueKind::Text},
                       {QStringLiteral("Code"), TValueKind::Text},
                       {QStringLiteral("Quantity"), TValueKind::Integer},
                       {QStringLiteral("Rate"), TValueKind::Money},
                       {QStringLiteral("Amount"), TValueKind::Money},
                       {QStringLiteral("Description"), TValueKind::Text}},
                      parent) {}

QVariant TReservationServiceDataSource::ValueOf(const TReservationService& s, int column) const {
    switch (column) {
    case 0: return s.CreateTime.IsMidnight() ? DateToText(s.CreateTime) : DateTimeToText(s.CreateTime);
    case 1: return s.Name;
    case 2: return s.Code;
    case 3: return s.Quantity;
    case 4: return s.Rate;
    case 5: return s.Amount;
    case 6: return s.Description;
    default: return QVariant();
    }
}
