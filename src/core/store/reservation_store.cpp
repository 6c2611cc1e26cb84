#include "core/store/reservation_store.h"

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"

namespace {
QString DayText(const QDate& date) { return DateToText(TDateTime::FromDate(date)); }
} // namespace

void TReservationStore::LoadReservationRows(TReservationList& list, const QString& statement) {
    list.Clear();
    OpenQuery(statement);
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto reservation = std::make_unique<TReservation>();
        reservation->LoadFromQuery(*Main);
        list.Add(std::move(reservation));
    }
}

void TReservationStore::LoadReservations(TReservationList& list, const QDate& fromDate, const QDate& toDate,
                                         const QString& guestText, const QString& roomText) {
    QString sql = Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And (BuildTime Between #%s# And #%s#) "),
                         {FormatDateTime(QStringLiteral("yyyy-mm-dd 00.00.00"), TDateTime::FromDate(fromDate)),
                          FormatDateTime(QStringLiteral("yyyy-mm-dd 23.59.59"), TDateTime::FromDate(toDate))});
    if (!guestText.isEmpty()) {
        const QString pattern = QuotedStr(QLatin1Char('%') + guestText + QLatin1Char('%'));
        sql += Format(QStringLiteral("And (GuestName Like %s Or GuestEmail Like %s Or GuestPhone Like %s) "),
                      {pattern, pattern, pattern});
    }
    if (!roomText.isEmpty())
        sql += Format(QStringLiteral("And Room Like %s "), {QuotedStr(roomText + QLatin1Char('%'))});
    LoadReservationRows(list, sql);
}

QString TReservationStore::NewReservationCode() { return NewReservationCode(QDate::currentDate()); }

QString TReservationStore::NewReservationCode(const QDate& today) {
    const QString prefix = FormatDateTime(QStringLiteral("yymmdd"), TDateTime::FromDate(today));
    OpenQuery(Format(QStringLiteral("Select Max(Code) As MaxCode From Reservation Where IsDelete = 0 And Code Like %s "),
                     {QuotedStr(prefix + QLatin1Char('%'))}));
    const QString maxCode = Main->FieldByName(QStringLiteral("MaxCode")).AsString();
    if (maxCode.isEmpty())
        return prefix + QStringLiteral("001");
    // The counter follows the date digits; nine digits in all.
    return (QLatin1Char('0') + QString::number(qint64(TextToInt(maxCode)) + 1)).right(9);
}

bool TReservationStore::ReservationCodeExists(int id, const QString& code) {
    OpenQuery(Format(QStringLiteral("Select ID From Reservation Where IsDelete = 0 And ID <> %d And Code = %s "),
                     {id, QuotedStr(code)}));
    return Main->RecordCount() > 0;
}

void TReservationStore::SaveReservation(TReservation& r) {
    // The reservation and its history row belong together: a failure leaves neither.
    TTransaction transaction(Connection());
    OpenQuery(Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And ID = %d "), {r.ID}));
    if (Main->RecordCount() > 0)
        Main->Edit();
    else
        Main->Append();
    const bool statusChanged = Main->FieldByName(QStringLiteral("Status")).AsInteger() != r.Status;
    auto set = [this](const char* name) { return Main->FieldByName(QLatin1String(name)); };
    set("GuestID").SetInteger(r.GuestID);
    set("GuestName").SetString(r.GuestName);
    set("GuestEmail").SetString(r.GuestEmail);
    set("GuestPhone").SetString(r.GuestPhone);
    set("Code").SetString(r.Code);
    set("Status").SetInteger(r.Status);
    set("Source").SetString(r.Source);
    set("SourceID").SetInteger(r.SourceID);
    set("CheckInDate").SetString(r.CheckInDate);
    set("CheckOutDate").SetString(r.CheckOutDate);
    set("AdultNum").SetInteger(r.AdultNum);
    set("ChildrenNum").SetInteger(r.ChildrenNum);
    set("InfantNum").SetInteger(r.InfantNum);
    set("Room").SetString(r.Room);
    set("RoomID").SetInteger(r.RoomID);
    set("RatePlan").SetString(r.RatePlan);
    set("RatePlanID").SetInteger(r.RatePlanID);
    set("RoomTotal").SetFloat(r.RoomTotal);
    set("ServiceTotal").SetFloat(r.ServiceTotal);
    set("Tax").SetFloat(r.Tax);
    set("Discount").SetFloat(r.Discount);
    set("Total").SetFloat(r.Total);
    set("Paid").SetFloat(r.Paid);
    set("Balance").SetFloat(r.Balance);
    set("Description").SetString(r.Description);
    set("PayType").SetString(r.PayType);
    set("PayTypeID").SetInteger(r.PayTypeID);
    set("PayInfo").SetString(r.PayInfo);
    set("Guarantee").SetString(r.Guarantee);
    set("GuaranteeID").SetInteger(r.GuaranteeID);
    set("SpecialDemand").SetString(r.SpecialDemand);
    set("BuildTime").SetDateTime(TextToDateTime(r.BuildTime));
    set("Builder").SetString(r.Builder);
    set("BuilderID").SetInteger(r.BuilderID);
    set("DailyRate").SetString(r.DailyRate);
    set("WriteTime").SetDateTime(TDateTime::Now());
    set("IsDelete").SetInteger(r.IsDelete);
    Main->Post();
    const int id = Main->FieldByName(QStringLiteral("ID")).AsInteger();
    r.WriteTime = Main->FieldByName(QStringLiteral("WriteTime")).AsString();

    if (statusChanged) {
        OpenControlQuery(QStringLiteral("Select * From ReservationStatus Where ID = -1 "));
        Control->Append();
        Control->FieldByName(QStringLiteral("ReservationID")).SetInteger(id);
        Control->FieldByName(QStringLiteral("Status")).SetInteger(r.Status);
        Control->FieldByName(QStringLiteral("StatusName")).SetString(StatusNameOf(r.Status));
        Control->FieldByName(QStringLiteral("BuildTime")).SetDateTime(TDateTime::Now());
        Control->FieldByName(QStringLiteral("Builder")).SetString(CurrentUser().Name);
        Control->FieldByName(QStringLiteral("BuilderID")).SetInteger(CurrentUser().ID);
        Control->Post();
    }
    transaction.Commit();
    r.ID = id; // only once everything is stored
}

void TReservationStore::DeleteReservation(int id) {
    ExecQuery(Format(QStringLiteral("Update Reservation Set IsDelete = 1 Where ID = %d "), {id}));
}

void TReservationStore::LoadStatusHistory(TReservationStatusList& list, int reservationID) {
    list.Clear();
    OpenQuery(Format(QStringLiteral("Select * From ReservationStatus Where ReservationID = %d "), {reservationID}));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto s = std::make_unique<TReservationStatus>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        s->ReservationID = Main->FieldByName(QStringLiteral("ReservationID")).AsInteger();
        s->Status = Main->FieldByName(QStringLiteral("Status")).AsInteger();
        s->StatusName = Main->FieldByName(QStringLiteral("StatusName")).AsString();
        s->BuildTime = Main->FieldByName(QStringLiteral("BuildTime")).AsString();
        s->Builder = Main->FieldByName(QStringLiteral("Builder")).AsString();
        s->BuilderID = Main->FieldByName(QStringLiteral("BuilderID")).AsInteger();
        list.Add(std::move(s));
    }
}

void TReservationStore::LoadReservationServices(TReservationServiceList& list, int reservationID) {
    list.Clear();
    OpenQuery(Format(QStringLiteral("Select * From ReservationService Where IsDelete = 0 And ReservationID = %d "),
                     {reservationID}));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto s = std::make_unique<TReservationService>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        s->ReservationID = Main->FieldByName(QStringLiteral("ReservationID")).AsInteger();
        s->ServiceID = Main->FieldByName(QStringLiteral("ServiceID")).AsInteger();
        s->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        s->Code = Main->FieldByName(QStringLiteral("Code")).AsString();
        s->Quantity = Main->FieldByName(QStringLiteral("Quantity")).AsInteger();
        s->Rate = Main->FieldByName(QStringLiteral("Rate")).AsFloat();
        s->Amount = Main->FieldByName(QStringLiteral("Amount")).AsFloat();
        s->Description = Main->FieldByName(QStringLiteral("Description")).AsString();
        s->IsDelete = Main->FieldByName(QStringLiteral("IsDelete")).AsInteger();
        s->CreateTime = Main->FieldByName(QStringLiteral("CreateTime")).AsDateTime();
        list.Add(std::move(s));
    }
}

void TReservationStore::LoadArrivals(TReservationList& list, const QDate& date) {
    LoadReservationRows(list, Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckInDate = #%s# "),
                                     {DayText(date)}));
}

void TReservationStore::LoadDepartures(TReservationList& list, const QDate& date) {
    LoadReservationRows(list, Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckOutDate = #%s# "),
                                     {DayText(date)}));
}

void TReservationStore::SaveReservationService(TReservationService& s) {
    s.ID = SaveRow(Format(QStringLiteral("Select * From ReservationService Where IsDelete = 0 And ID = %d "), {s.ID}),
                   [&s](TSqlDataset& row, bool) {
                       row.FieldByName(QStringLiteral("ReservationID")).SetInteger(s.ReservationID);
                       row.FieldByName(QStringLiteral("ServiceID")).SetInteger(s.ServiceID);
                       row.FieldByName(QStringLiteral("Name")).SetString(s.Name);
                       row.FieldByName(QStringLiteral("Code")).SetString(s.Code);
                       row.FieldByName(QStringLiteral("Quantity")).SetInteger(s.Quantity);
                       row.FieldByName(QStringLiteral("Rate")).SetFloat(s.Rate);
                       row.FieldByName(QStringLiteral("Amount")).SetFloat(s.Amount);
                       row.FieldByName(QStringLiteral("Description")).SetString(s.Description);
                       row.FieldByName(QStringLiteral("IsDelete")).SetInteger(s.IsDelete);
                       row.FieldByName(QStringLiteral("CreateTime")).SetDateTime(s.CreateTime);
                   });
}

void TReservationStore::DeleteReservationService(int id) {
    ExecQuery(Format(QStringLiteral("Update ReservationService Set IsDelete = 1 Where ID = %d"), {id}));
}

void TReservationStore::DeleteOrphanReservationServices() {
    ExecQuery(QStringLiteral("Update ReservationService Set IsDelete = 1 Where ReservationID = 0 "));
}

void TReservationStore::RecalcServiceTotal(TReservation& r) {
    OpenControlQuery(Format(
        QStringLiteral("Select Sum(Amount) As SumAmount From ReservationService Where IsDelete = 0 And ReservationID = %d "),
        {r.ID}));
    r.ServiceTotal = Control->FieldByName(QStringLiteral("SumAmount")).AsFloat();
    r.Total = r.RoomTotal + r.ServiceTotal + r.Tax - r.Discount;
    r.Balance = r.Total - r.Paid;
    SaveReservation(r);
}

void TReservationStore::ListAllowedStatuses(QStringList& names, int status) {
    names.clear();
    QList<int> codes;
    switch (status) {
    case StatusNone: codes = {StatusNew}; break;
    case StatusNew: codes = {StatusNew, StatusModify, StatusCheckIn, StatusCancel, StatusNoShow}; break;
    case StatusModify: codes = {StatusModify, StatusCheckIn, StatusCancel, StatusNoShow}; break;
    case StatusCheckIn: codes = {StatusCheckIn, StatusCheckOut, StatusCancel}; break;
    case StatusCheckOut: codes = {StatusCheckOut, StatusCancel}; break;
    case StatusCancel: codes = {StatusCancel, StatusModify}; break;
    case StatusNoShow: codes = {StatusNoShow, StatusCancel}; break;
    default: break;
    }
    for (int code : codes)
        names << StatusNameOf(code);
}

int TReservationStore::StatusCodeOf(const QString& name) {
    for (int code = StatusNew; code <= StatusNoShow; ++code)
        if (StatusNameOf(code) == name)
            return code;
    return 0;
}
