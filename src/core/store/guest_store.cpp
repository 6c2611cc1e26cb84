#include "core/store/guest_store.h"

#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_range.h"
#include "core/platform/value_conversions.h"
#include "core/store/group_conditions.h"
#include "core/store/key_lists.h"
#include "core/store/reservation_records.h"

#include <algorithm>
#include <iterator>

namespace {

// What a Like of the typed text matches (TSqlParam::StartsWith, Contains).
QString SearchedText(const QString& typed) {
    return WithoutControlCharacters(typed).left(MaxSearchTextLength);
}

// The guests section's search: what the user typed is found as typed ("%"
// and "_" are no wildcards); empty criteria are left out.
TBoundSql SearchCondition(const QString& name, const QString& email, const QString& phone) {
    TBoundSql where;
    where.Add(QStringLiteral("IsDelete = 0 "));
    if (!name.isEmpty()) {
        // The range in front lets the engine read the names from the index on
        // Name (our like() keeps it from deriving one); the Like decides.
        const TTextRange range = StartsWithRange(SearchedText(name));
        where.Add(QStringLiteral("And ("));
        if (!range.Lower.isEmpty())
            where.Add(QStringLiteral("Name >= ? And "), {range.Lower});
        if (!range.Upper.isEmpty())
            where.Add(QStringLiteral("Name < ? And "), {range.Upper});
        where.Add(QStringLiteral("Name Like ?) "), {TSqlParam::StartsWith(name)});
    }
    if (!email.isEmpty())
        where.Add(QStringLiteral("And (Email Like ?) "), {TSqlParam::Contains(email)});
    if (!phone.isEmpty()) {
        const TSqlParam pattern = TSqlParam::Contains(phone);
        where.Add(QStringLiteral("And ((Phone1 Like ?) Or (Phone2 Like ?) Or (Phone3 Like ?)) "),
                  {pattern, pattern, pattern});
    }
    return where;
}

// "ID, Name, EMail": the guest's ID and the properties asked for, each once.
QString SelectedColumns(const QStringList& properties) {
    QStringList columns{QStringLiteral("ID")};
    for (const QString& property : properties) {
        if (!GuestPropertyNames().contains(property))
            throw THotelError(QStringLiteral("A guest has no property '%1'.").arg(property));
        if (!columns.contains(property, Qt::CaseInsensitive))
            columns << property;
    }
    return columns.join(QStringLiteral(", "));
}

} // namespace

void TGuestStore::LoadGuestsWhere(TGuestList& list, const TBoundSql& condition) {
    list.Clear();
    OpenQuery(QStringLiteral("Select * From Guest Where ") + condition.Text, condition.Params);
    LoadGuestRows(*Main, list);
}

void TGuestStore::LoadGuestsWhere(TGuestList& list, const TBoundSql& condition,
                                  const QStringList& properties) {
    // The IDs now (the engine answers them from the narrow index of live
    // guests), the shown columns of a page of guests as the grid reaches them.
    // The column names are the guest's own properties, checked above.
    LoadRecordsByKeys(
        list, QStringLiteral("Select ID From Guest Where ") + condition.Text + QStringLiteral("Order By ID "),
        condition.Params,
        QStringLiteral("Select ") + SelectedColumns(properties) + QStringLiteral(" From Guest Where %s "),
        TRowReader<TGuest>(ReadGuestRows));
    // Sorted by name, the same guests' IDs come from the index of live
    // guests' names (in the text collation, ties by ID as the grid keeps
    // them) instead of every guest being read to be sorted.
    list.SetKeyOrder(
        [this, condition](const QString& property, bool descending) -> std::optional<std::vector<int>> {
            if (property != QLatin1String("Name"))
                return std::nullopt;
            return ReadKeys(QStringLiteral("Select ID From Guest Where ") + condition.Text +
                                (descending ? QStringLiteral("Order By Name Desc, ID ")
                                            : QStringLiteral("Order By Name, ID ")),
                            condition.Params);
        });
}

TBoundSql TGuestStore::GroupCondition(const TGroup& group) const {
    TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::StoredGuestCondition);
    condition.Text += QLatin1Char(' ');
    return condition;
}

void TGuestStore::LoadGuests(TGuestList& list, const TGroup& group) {
    list.Clear(); // also when the group's condition is refused
    LoadGuestsWhere(list, GroupCondition(group));
}

void TGuestStore::LoadGuests(TGuestList& list, const TGroup& group, const QStringList& properties) {
    list.Clear(); // also when the group's condition is refused
    LoadGuestsWhere(list, GroupCondition(group), properties);
}

void TGuestStore::LoadGuestsWithNotes(TGuestList& list) {
    LoadGuestsWhere(list, TBoundSql().Add(QStringLiteral("IsDelete = 0 And ID In (Select GuestID From "
                                                         "GuestDescription Where Description <> '') ")));
}

void TGuestStore::SearchGuests(TGuestList& list, const QString& name, const QString& email,
                               const QString& phone) {
    LoadGuestsWhere(list, SearchCondition(name, email, phone));
}

void TGuestStore::SearchGuests(TGuestList& list, const QString& name, const QString& email,
                               const QString& phone, const QStringList& properties) {
    LoadGuestsWhere(list, SearchCondition(name, email, phone), properties);
}

void TGuestStore::FindGuests(TGuestList& list, const QString& name, const QString& email,
                             const QString& phone) {
    // Two steps: the first 200 matching guests' IDs, then their columns.
    TBoundSql others;
    if (!email.isEmpty())
        others.Add(QStringLiteral("And Email Like ? "), {TSqlParam::StartsWith(email)});
    if (!phone.isEmpty()) {
        const TSqlParam pattern = TSqlParam::Contains(phone);
        others.Add(QStringLiteral("And (Phone1 Like ? Or Phone2 Like ? Or Phone3 Like ?) "),
                   {pattern, pattern, pattern});
    }
    const std::vector<int> ids =
        UsesNameSearchIndex(name) ? FindGuestKeysByIndex(name, others) : FindGuestKeysByReading(name, others);
    list.Clear();
    // At most 200 keys: one run, in ID order.
    for (const TBoundSql& keys : KeyListConditions(QStringLiteral("ID"), ids)) {
        OpenQuery(
            QStringLiteral("Select ID, Code, Name, Dear, Phone1, Phone2, Phone3, Email, Address From Guest "
                           "Where ") +
                keys.Text + QStringLiteral(" Order By ID "),
            keys.Params);
        for (Main->First(); !Main->Eof(); Main->Next()) {
            auto guest = std::make_unique<TGuest>(Main->IntegerOf("ID"));
            guest->Code = Main->TextOf("Code");
            guest->Name = Main->TextOf("Name");
            guest->Dear = Main->TextOf("Dear");
            guest->Phone1 = Main->TextOf("Phone1");
            guest->Phone2 = Main->TextOf("Phone2");
            guest->Phone3 = Main->TextOf("Phone3");
            guest->EMail = Main->TextOf("Email");
            guest->Address = Main->TextOf("Address");
            list.Add(std::move(guest));
        }
    }
}

bool TGuestStore::UsesNameSearchIndex(const QString& name) const {
    // The index holds pieces of three characters: a shorter text is found by
    // reading the guests (and a short text is found soon, in most names).
    return Connection().HasSearchIndex(QStringLiteral("GuestNameSearch")) &&
           SearchedText(name).toUcs4().size() >= 3;
}

std::vector<int> TGuestStore::FindGuestKeysByReading(const QString& name, const TBoundSql& others) {
    // Asked for IDs only, a name search reads the narrow index of live
    // guests' names (GuestLive, in ID order like the table) instead of every
    // guest's whole row.
    TBoundSql where;
    where.Add(QStringLiteral("Where IsDelete = 0 "));
    if (!name.isEmpty())
        where.Add(QStringLiteral("And (Name Like ? Or Code Like ?) "),
                  {TSqlParam::Contains(name), TSqlParam::StartsWith(name)});
    where.Add(others);
    return ReadKeys(QStringLiteral("Select Top 200 ID From Guest ") + where.Text +
                        QStringLiteral("Order By ID "),
                    where.Params);
}

std::vector<int> TGuestStore::FindGuestKeysByIndex(const QString& name, const TBoundSql& others) {
    // The names that contain the text come from the full-text index, in ID
    // order, so the first 200 end the read; the codes that start with it
    // from the index on Code. The Like decides as in the read above, so the
    // guests found are the same. The text is one phrase of the index's
    // query language, folded as the index holds the names.
    const QString searched = SearchedText(name);
    const QString phrase =
        QLatin1Char('"') + QString(searched).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
    TBoundSql byName;
    byName.Add(QStringLiteral("Select Top 200 Guest.ID From GuestNameSearch Inner Join Guest On Guest.ID = "
                              "GuestNameSearch.rowid Where GuestNameSearch Match Folded(?) And "
                              "Guest.IsDelete = 0 And Guest.Name Like ? "),
               {phrase, TSqlParam::Contains(name)});
    byName.Add(others);
    byName.Add(QStringLiteral("Order By GuestNameSearch.rowid "));
    std::vector<int> ids = ReadKeys(byName.Text, byName.Params);

    TBoundSql byCode;
    // "Code <> ''" lets the engine read the index of the guests who have a code.
    byCode.Add(QStringLiteral("Select Top 200 ID From Guest Where IsDelete = 0 And Code <> '' And "));
    const TTextRange range = StartsWithRange(searched);
    if (!range.Lower.isEmpty())
        byCode.Add(QStringLiteral("Code >= ? And "), {range.Lower});
    if (!range.Upper.isEmpty())
        byCode.Add(QStringLiteral("Code < ? And "), {range.Upper});
    byCode.Add(QStringLiteral("Code Like ? "), {TSqlParam::StartsWith(name)});
    byCode.Add(others);
    byCode.Add(QStringLiteral("Order By ID "));
    const std::vector<int> byCodeIds = ReadKeys(byCode.Text, byCode.Params);

    std::vector<int> merged;
    merged.reserve(ids.size() + byCodeIds.size());
    std::set_union(ids.begin(), ids.end(), byCodeIds.begin(), byCodeIds.end(), std::back_inserter(merged));
    if (merged.size() > 200)
        merged.resize(200);
    return merged;
}

bool TGuestStore::GuestNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From Guest Where IsDelete = 0 And ID <> ? And Name = ? "),
                   {id, name});
}

void TGuestStore::SaveGuest(TGuest& guest) {
    TTransaction transaction(Connection());
    TGuest stored = guest;
    stored.ID = SaveRow(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = ? "), {guest.ID},
                        [this, &stored](TSqlDataset& row, bool appending) {
                            TGuest& guest = stored;
                            if (appending) {
                                // A new guest (or one whose row was deleted meanwhile) is created now, by us.
                                guest.CreatorID = CurrentUser().ID;
                                guest.Creator = CurrentUser().Name;
                                guest.CreateDate = DateTimeToText(TDateTime::Now());
                            }
                            // The creation time goes back as a date-time; an unreadable text ends
                            // the save here, before the row is stored. A stored guest without one
                            // (a row written by another program) keeps the column as it is.
                            if (!guest.CreateDate.isEmpty())
                                row.SetDateTime("CreateDate", TextToDateTime(guest.CreateDate));
                            row.SetText("Name", guest.Name);
                            row.SetText("Code", guest.Code);
                            row.SetInteger("GenderID", guest.GenderID);
                            row.SetText("Gender", guest.Gender);
                            row.SetText("Dear", guest.Dear);
                            row.SetInteger("PositionID", guest.PositionID);
                            row.SetText("Position", guest.Position);
                            row.SetText("FullPositionName", guest.FullPositionName);
                            row.SetInteger("CityID", guest.CityID);
                            row.SetText("City", guest.City);
                            row.SetInteger("CountryID", guest.CountryID);
                            row.SetText("Country", guest.Country);
                            row.SetInteger("RegionID", guest.RegionID);
                            row.SetText("Region", guest.Region);
                            row.SetInteger("GuestTypeID", guest.GuestTypeID);
                            row.SetText("GuestType", guest.GuestType);
                            row.SetText("Company", guest.Company);
                            row.SetInteger("DepartmentID", guest.DepartmentID);
                            row.SetText("Department", guest.Department);
                            row.SetText("Phone1", guest.Phone1);
                            row.SetText("Phone2", guest.Phone2);
                            row.SetText("Phone3", guest.Phone3);
                            row.SetText("IM1", guest.IM1);
                            row.SetText("IM2", guest.IM2);
                            row.SetText("Address", guest.Address);
                            row.SetText("PostCode", guest.PostCode);
                            row.SetText("EMail", guest.EMail);
                            row.SetInteger("CreatorID", guest.CreatorID);
                            row.SetText("Creator", guest.Creator);
                            row.SetInteger("PhoneType1", guest.PhoneType1);
                            row.SetInteger("PhoneType2", guest.PhoneType2);
                            row.SetInteger("PhoneType3", guest.PhoneType3);
                            row.SetInteger("IMType1", guest.IMType1);
                            row.SetInteger("IMType2", guest.IMType2);
                            row.SetInteger("IsDelete", guest.IsDelete);
                        });
    NotifyAfterCommit(TChangeTopic::Guests);
    transaction.Commit();
    guest = stored;
}

void TGuestStore::SaveGuestWithDescription(TGuest& guest, const QString& description) {
    TTransaction transaction(Connection());
    TGuest stored = guest;
    SaveGuest(stored);
    SaveGuestDescription(stored.ID, description);
    transaction.Commit();
    guest = stored;
}

void TGuestStore::LoadGuest(int id, TGuest& guest) {
    OpenQuery(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = ? "), {id});
    if (Main->RecordCount() == 1)
        guest.LoadFromQuery(*Main);
    else
        guest.ID = 0;
}

void TGuestStore::DeleteGuest(int id) {
    TTransaction transaction(Connection());
    ExecQuery(QStringLiteral("Update Guest Set IsDelete = 1 Where ID = ? "), {id});
    NotifyAfterCommit(TChangeTopic::Guests);
    transaction.Commit();
}

int TGuestStore::CountGuestBookings(int guestID) {
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 "
                                    "And GuestID = ? And Status <> ? "),
                     {guestID, int(StatusCancel)});
    return Control->IntegerOf("CountID");
}

bool TGuestStore::FindGuestWithContact(int exceptID, const QString& email, const QStringList& phones,
                                       TGuest& found) {
    // One piece per contact given; the statement is put together from them.
    TBoundSql matches;
    const auto orNext = [&matches] {
        if (!matches.Text.isEmpty())
            matches.Add(QStringLiteral(" Or "));
    };
    const QString mail = email.trimmed();
    if (!mail.isEmpty())
        matches.Add(QStringLiteral("(Email = ? And Email <> '')"), {mail});
    for (const QString& phone : phones) {
        const QString number = phone.trimmed();
        if (number.isEmpty())
            continue;
        orNext();
        // Each with "<> ''" as the indexes of the guests' contacts have it.
        matches.Add(QStringLiteral("(Phone1 = ? And Phone1 <> '') Or (Phone2 = ? And Phone2 <> '') Or "
                                   "(Phone3 = ? And Phone3 <> '')"),
                    {number, number, number});
    }
    if (matches.Text.isEmpty())
        return false;
    TSqlParams params{exceptID};
    params.insert(params.end(), matches.Params.begin(), matches.Params.end());
    // The plus keeps the engine from reading the live guests for IsDelete
    // (which a file whose statistics date from when it was empty would
    // choose) instead of the contacts' indexes.
    OpenQuery(QStringLiteral("Select Top 1 * From Guest Where +IsDelete = 0 And ID <> ? And (") +
                  matches.Text + QStringLiteral(") Order By ID "),
              params);
    if (Main->IsEmpty())
        return false;
    Main->First();
    found.LoadFromQuery(*Main);
    return true;
}

bool TGuestStore::AnonymiseGuest(int guestID, const QString& name, const QString& note) {
    TTransaction transaction(Connection());
    TGuest guest;
    LoadGuest(guestID, guest);
    if (guest.ID == 0)
        return false;
    // What stays says nothing about the person: the hotel's own member code,
    // the guest type and the country the statistics are kept by, and who
    // entered the guest when.
    TGuest forgotten(guest.ID);
    forgotten.Name = name;
    forgotten.Code = guest.Code;
    forgotten.GuestTypeID = guest.GuestTypeID;
    forgotten.GuestType = guest.GuestType;
    forgotten.CountryID = guest.CountryID;
    forgotten.Country = guest.Country;
    forgotten.CreatorID = guest.CreatorID;
    forgotten.Creator = guest.Creator;
    forgotten.CreateDate = guest.CreateDate;
    SaveGuest(forgotten);
    // Deleted reservations too: they hold the same copies. What the guest
    // told the hotel about paying, wishes and the notes on the booking go too.
    ExecQuery(
        QStringLiteral("Update Reservation Set GuestName = ?, GuestEmail = ?, GuestPhone = ?, PayInfo = ?, "
                       "SpecialDemand = ?, Description = ? Where GuestID = ? "),
        {name, QString(), QString(), QString(), QString(), QString(), guestID});
    SaveGuestDescription(guestID, note);
    NotifyAfterCommit(TChangeTopic::Reservations);
    transaction.Commit();
    return true;
}

void TGuestStore::LoadGuestReservations(TReservationList& list, int guestID) {
    LoadRecords(list,
                QStringLiteral("Select * From Reservation Where IsDelete = 0 And GuestID = ? Order By ID "),
                {guestID});
}

void TGuestStore::LoadGuestServices(TGuestServiceList& list, int guestID) {
    OpenQuery(QStringLiteral("Select S.Name, S.Code, S.ServiceType, Sum(RS.Quantity) As Quantity, "
                             "Sum(RS.Amount) As Amount From Reservation R, ReservationService RS, Service S "
                             "Where R.IsDelete = 0 And RS.IsDelete = 0 And R.GuestID = ? "
                             "And R.ID = RS.ReservationID And RS.ServiceID = S.ID "
                             "Group By S.Name, S.Code, S.ServiceType"),
              {guestID});
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto line = std::make_unique<TGuestService>();
        line->No = list.Count() + 1;
        line->Name = Main->TextOf("Name");
        line->Code = Main->TextOf("Code");
        line->ServiceType = Main->TextOf("ServiceType");
        line->Quantity = Main->IntegerOf("Quantity");
        line->Amount = Main->FloatOf("Amount");
        list.Add(std::move(line));
    }
}

void TGuestStore::UpdateReservationGuest(TReservation& reservation, const TGuest& guest) {
    TTransaction transaction(Connection());
    ExecQuery(
        QStringLiteral("Update Reservation Set GuestName = ?, GuestEmail = ?, GuestPhone = ? Where ID = ? "),
        {guest.Name, guest.EMail, guest.Phone1, reservation.ID});
    NotifyAfterCommit(TChangeTopic::Reservations);
    transaction.Commit();
    reservation.GuestName = guest.Name;
    reservation.GuestEmail = guest.EMail;
    reservation.GuestPhone = guest.Phone1;
}

QString TGuestStore::GetGuestDescription(int guestID) {
    OpenQuery(QStringLiteral("Select * From GuestDescription Where GuestID = ? "), {guestID});
    if (Main->IsEmpty())
        return QString();
    Main->First();
    return Main->TextOf("Description");
}

void TGuestStore::SaveGuestDescription(int guestID, const QString& description) {
    // A guest has at most one note, found by the guest's ID.
    TTransaction transaction(Connection());
    SaveRow(QStringLiteral("Select * From GuestDescription Where GuestID = ? "), {guestID},
            [guestID, &description](TSqlDataset& row, bool) {
                row.SetInteger("GuestID", guestID);
                row.SetText("Description", description);
            });
    transaction.Commit();
}
