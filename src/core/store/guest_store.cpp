#include "core/store/guest_store.h"

#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/reservation_records.h"

namespace {
QString StartsWith(const QString& text) { return QuotedStr(text + QLatin1Char('%')); }
QString Contains(const QString& text) { return QuotedStr(QLatin1Char('%') + text + QLatin1Char('%')); }
} // namespace

void TGuestStore::FillGuests(TGuestList& list, const QString& statement) {
    OpenQuery(statement);
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next())
        list.Add()->LoadFromQuery(*Main);
}

void TGuestStore::LoadGuests(TGuestList& list, const QString& condition) {
    FillGuests(list, Format(QStringLiteral("Select * From Guest Where %s "), {condition}));
}

void TGuestStore::SearchGuests(TGuestList& list, const QString& name, const QString& email, const QString& phone) {
    QString sql = QStringLiteral("Select * From Guest Where IsDelete = 0 ");
    if (!name.isEmpty())
        sql += Format(QStringLiteral("And (Name Like %s) "), {StartsWith(name)});
    if (!email.isEmpty())
        sql += Format(QStringLiteral("And (Email Like %s) "), {Contains(email)});
    if (!phone.isEmpty()) {
        const QString pattern = Contains(phone);
        sql += Format(QStringLiteral("And ((Phone1 Like %s) Or (Phone2 Like %s) Or (Phone3 Like %s)) "),
                      {pattern, pattern, pattern});
    }
    FillGuests(list, sql);
}

void TGuestStore::FindGuests(TGuestList& list, const QString& name, const QString& email, const QString& phone) {
    QString sql = QStringLiteral(
        "Select Top 200 ID, Code, Name, Dear, Phone1, Phone2, Phone3, Email, Address From Guest Where IsDelete = 0 ");
    if (!name.isEmpty())
        sql += Format(QStringLiteral("And (Name Like %s Or Code Like %s) "), {Contains(name), StartsWith(name)});
    if (!email.isEmpty())
        sql += QStringLiteral("And Email Like ") + StartsWith(email) + QLatin1Char(' ');
    if (!phone.isEmpty()) {
        const QString pattern = Contains(phone);
        sql += Format(QStringLiteral("And (Phone1 Like %s Or Phone2 Like %s Or Phone3 Like %s) "),
                      {pattern, pattern, pattern});
    }
    OpenQuery(sql);
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto guest = std::make_unique<TGuest>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        guest->Code = Main->FieldByName(QStringLiteral("Code")).AsString();
        guest->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        guest->Dear = Main->FieldByName(QStringLiteral("Dear")).AsString();
        guest->Phone1 = Main->FieldByName(QStringLiteral("Phone1")).AsString();
        guest->Phone2 = Main->FieldByName(QStringLiteral("Phone2")).AsString();
        guest->Phone3 = Main->FieldByName(QStringLiteral("Phone3")).AsString();
        guest->EMail = Main->FieldByName(QStringLiteral("Email")).AsString();
        guest->Address = Main->FieldByName(QStringLiteral("Address")).AsString();
        list.Add(std::move(guest));
    }
}

bool TGuestStore::GuestNameExists(int id, const QString& name) {
    OpenQuery(Format(QStringLiteral("Select ID From Guest Where IsDelete = 0 And ID <> %d And Name = %s "),
                     {id, QuotedStr(name)}));
    return !Main->IsEmpty();
}

void TGuestStore::SaveGuest(TGuest& guest) {
    OpenQuery(Format(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = %d "), {guest.ID}));
    const bool found = !Main->IsEmpty();
    if (!found) {
        // A new guest (or one whose row was deleted meanwhile) is created now, by us.
        guest.CreatorID = CurrentUser().ID;
        guest.Creator = CurrentUser().Name;
        guest.CreateDate = DateTimeToText(TDateTime::Now());
    }
    // The creation time goes back as a date-time; an empty or unreadable text
    // ends the save here, before the row is touched.
    const TDateTime created = TextToDateTime(guest.CreateDate);
    if (found)
        Main->Edit();
    else
        Main->Append();
    auto field = [this](const char* name) { return Main->FieldByName(QLatin1String(name)); };
    field("Name").SetString(guest.Name);
    field("Code").SetString(guest.Code);
    field("GenderID").SetInteger(guest.GenderID);
    field("Gender").SetString(guest.Gender);
    field("Dear").SetString(guest.Dear);
    field("PositionID").SetInteger(guest.PositionID);
    field("Position").SetString(guest.Position);
    field("FullPositionName").SetString(guest.FullPositionName);
    field("CityID").SetInteger(guest.CityID);
    field("City").SetString(guest.City);
    field("CountryID").SetInteger(guest.CountryID);
    field("Country").SetString(guest.Country);
    field("RegionID").SetInteger(guest.RegionID);
    field("Region").SetString(guest.Region);
    field("GuestTypeID").SetInteger(guest.GuestTypeID);
    field("GuestType").SetString(guest.GuestType);
    field("Company").SetString(guest.Company);
    field("DepartmentID").SetInteger(guest.DepartmentID);
    field("Department").SetString(guest.Department);
    field("Phone1").SetString(guest.Phone1);
    field("Phone2").SetString(guest.Phone2);
    field("Phone3").SetString(guest.Phone3);
    field("IM1").SetString(guest.IM1);
    field("IM2").SetString(guest.IM2);
    field("Address").SetString(guest.Address);
    field("PostCode").SetString(guest.PostCode);
    field("EMail").SetString(guest.EMail);
    field("CreatorID").SetInteger(guest.CreatorID);
    field("Creator").SetString(guest.Creator);
    field("CreateDate").SetDateTime(created);
    field("PhoneType1").SetInteger(guest.PhoneType1);
    field("PhoneType2").SetInteger(guest.PhoneType2);
    field("PhoneType3").SetInteger(guest.PhoneType3);
    field("IMType1").SetInteger(guest.IMType1);
    field("IMType2").SetInteger(guest.IMType2);
    field("IsDelete").SetInteger(guest.IsDelete);
    Main->Post();
    guest.ID = field("ID").AsInteger();
}

void TGuestStore::LoadGuest(int id, TGuest& guest) {
    OpenQuery(Format(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = %d "), {id}));
    if (Main->RecordCount() == 1)
        guest.LoadFromQuery(*Main);
    else
        guest.ID = 0;
}

void TGuestStore::DeleteGuest(int id) {
    ExecQuery(Format(QStringLiteral("Update Guest Set IsDelete = 1 Where ID = %d "), {id}));
}

void TGuestStore::LoadGuestReservations(TReservationList& list, int guestID) {
    OpenQuery(Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And GuestID = %d "), {guestID}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next())
        list.Add()->LoadFromQuery(*Main);
}

void TGuestStore::LoadGuestServices(TGuestServiceList& list, int guestID) {
    OpenQuery(Format(QStringLiteral("Select S.Name, S.Code, S.ServiceType, Sum(RS.Quantity) As Quantity, "
                                    "Sum(RS.Amount) As Amount From Reservation R, ReservationService RS, Service S "
                                    "Where R.IsDelete = 0 And RS.IsDelete = 0 And R.GuestID = %d "
                                    "And R.ID = RS.ReservationID And RS.ServiceID = S.ID "
                                    "Group By S.Name, S.Code, S.ServiceType"),
                     {guestID}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto line = std::make_unique<TGuestService>();
        line->No = list.Count() + 1;
        line->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        line->Code = Main->FieldByName(QStringLiteral("Code")).AsString();
        line->ServiceType = Main->FieldByName(QStringLiteral("ServiceType")).AsString();
        line->Quantity = Main->FieldByName(QStringLiteral("Quantity")).AsInteger();
        line->Amount = Main->FieldByName(QStringLiteral("Amount")).AsFloat();
        list.Add(std::move(line));
    }
}

void TGuestStore::UpdateReservationGuest(TReservation& reservation, const TGuest& guest) {
    ExecQuery(Format(QStringLiteral("Update Reservation Set GuestName = %s, GuestEmail = %s, GuestPhone = %s "
                                    "Where ID = %d "),
                     {QuotedStr(guest.Name), QuotedStr(guest.EMail), QuotedStr(guest.Phone1), reservation.ID}));
    reservation.GuestName = guest.Name;
    reservation.GuestEmail = guest.EMail;
    reservation.GuestPhone = guest.Phone1;
}

QString TGuestStore::GetGuestDescription(int guestID) {
    OpenQuery(Format(QStringLiteral("Select * From GuestDescription Where GuestID = %d "), {guestID}));
    if (Main->IsEmpty())
        return QString();
    Main->First();
    return Main->FieldByName(QStringLiteral("Description")).AsString();
}

void TGuestStore::SaveGuestDescription(int guestID, const QString& description) {
    OpenQuery(Format(QStringLiteral("Select * From GuestDescription Where GuestID = %d "), {guestID}));
    if (!Main->IsEmpty()) {
        Main->First();
        Main->Edit();
    } else {
        Main->Append();
    }
    Main->FieldByName(QStringLiteral("GuestID")).SetInteger(guestID);
    Main->FieldByName(QStringLiteral("Description")).SetString(description);
    Main->Post();
}
