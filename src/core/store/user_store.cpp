#include "core/store/user_store.h"

#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/store/group_conditions.h"
#include "core/store/password_hash.h"
#include "core/store/room_type_store.h"

namespace {
// A new salted hash of the password (password_hash.h) for the user.
void StorePassword(TStoreCore& store, int userID, const QString& password) {
    store.ExecQuery(QStringLiteral("Update SysUser Set [Password] = ? Where ID = ? "),
                    {HashPassword(password), userID});
}
} // namespace

// --- users

void TUserStore::LoadUserList() {
    Users.Clear();
    try {
        LoadRecords(Users, QStringLiteral("Select * From SysUser Where IsDelete = 0 Order By ID "));
    } catch (const std::exception& e) {
        // Users read so far are kept; none at all ends start-up with "database error".
        qCWarning(lcStore) << "users not read:" << e.what();
    }
}

void TUserStore::ReleaseUsers() {
    RateTypeCache.Clear();
    Users.Clear();
}

int TUserStore::CheckLogin(int userID, const QString& password) {
    try {
        // The password is checked here, not in the statement: a salted hash
        // cannot be compared as text.
        OpenQuery(
            QStringLiteral("Select ID, Name, RoleID, [Password] From SysUser Where IsDelete = 0 And ID = ? "),
            {userID});
        if (Main->RecordCount() != 1)
            return 0;
        Main->First();
        const int id = Main->IntegerOf("ID");
        const QString name = Main->TextOf("Name");
        const int roleID = Main->IntegerOf("RoleID");
        const QString stored = Main->TextOf("Password");
        if (!VerifyPassword(stored, password))
            return 0;
        // An old unsalted digest (or a weaker hash) is replaced now that the
        // password is known; a failure here does not keep the user out.
        if (NeedsNewHash(stored)) {
            try {
                StorePassword(*this, id, password);
            } catch (const std::exception& e) {
                qCWarning(lcStore) << "password hash not renewed:" << e.what();
            }
        }
        // Assigned only once everything was read, so a failure leaves the user as he was.
        TSysUser& user = CurrentUser();
        user.ID = id;
        user.Name = name;
        user.RoleID = roleID;
        return id;
    } catch (const std::exception& e) {
        // A login that cannot be checked is a failed login.
        qCWarning(lcStore) << "login not checked:" << e.what();
        return 0;
    }
}

void TUserStore::ChangePassword(const QString& oldPassword, const QString& newPassword) {
    const int userID = CurrentUser().ID;
    OpenQuery(QStringLiteral("Select ID, [Password] From SysUser Where IsDelete = 0 And ID = ? "), {userID});
    if (Main->RecordCount() != 1)
        throw THotelError(QString());
    Main->First();
    if (!VerifyPassword(Main->TextOf("Password"), oldPassword))
        throw THotelError(QString());
    StorePassword(*this, userID, newPassword);
}

void TUserStore::LoadSysUsers(TSysUserList& list, const QString& namePrefix) {
    if (namePrefix.isEmpty())
        LoadRecords(list, QStringLiteral("Select * From SysUser Where IsDelete = 0 Order By ID "));
    else
        LoadRecords(list,
                    QStringLiteral("Select * From SysUser Where IsDelete = 0 And Name Like ? Order By ID "),
                    {TSqlParam::StartsWith(namePrefix)});
}

bool TUserStore::SysUserNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From SysUser Where IsDelete = 0 And ID <> ? And Name = ? "),
                   {id, name});
}

void TUserStore::SaveSysUser(TSysUser& user) {
    TTransaction transaction(Connection());
    QString storedPassword = user.Password;
    const int id = SaveRow(QStringLiteral("Select * From SysUser Where IsDelete = 0 And ID = ? "), {user.ID},
                           [&user, &storedPassword](TSqlDataset& row, bool appending) {
                               // A stored user's password changes only through ChangePassword:
                               // the record may hold a digest read before such a change, which
                               // must not be written back over it.
                               if (appending)
                                   row.SetText("Password", user.Password);
                               else
                                   storedPassword = row.TextOf("Password");
                               // IsDelete is left alone: a new row takes the column's default 0.
                               row.SetText("Name", user.Name);
                               row.SetText("Code", user.Code);
                               row.SetText("Phone", user.Phone);
                               row.SetInteger("Status", user.Status);
                               row.SetInteger("RoleID", user.RoleID);
                           });
    transaction.Commit();
    user.ID = id;
    user.Password = storedPassword;
}

void TUserStore::DeleteSysUser(int id) {
    ExecQuery(QStringLiteral("Update SysUser Set IsDelete = 1 Where ID = ? "), {id});
}

// --- groups

int TUserStore::CountGuests(const TGroup& group) {
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::StoredGuestCondition);
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Guest Where ") + condition.Text,
                     condition.Params);
    return Control->IntegerOf("CountID");
}

QString TUserStore::GuestGroupRefusal(const TGroup& group) const {
    return TGroupConditions::Refusal(Connection(), group);
}

std::unique_ptr<TGroupList> TUserStore::LoadGuestGroups() {
    auto groups = std::make_unique<TGroupList>();
    try {
        OpenQuery(QStringLiteral("Select * From Groups Where SectionID = 1 "));
        for (Main->First(); !Main->Eof(); Main->Next()) {
            auto group = std::make_unique<TGroup>();
            group->ID = Main->IntegerOf("ID");
            group->Name = Main->TextOf("Name");
            group->IsRoot = Main->IntegerOf("IsRoot");
            group->IsSystem = Main->IntegerOf("IsSystem");
            group->Description = Main->TextOf("Description");
            group->DefaultImage = Main->IntegerOf("DefaultImage");
            group->SelectedImage = Main->IntegerOf("SelectedImage");
            group->Filter = TGroupConditions::StoredGuestFilter(Main->TextOf("Filter"));
            groups->Add(std::move(group));
        }
    } catch (const std::exception& e) {
        // The section shows the groups read before the failing one.
        qCWarning(lcStore) << "guest groups not read completely:" << e.what();
    }
    try {
        CountGuestGroups(*groups);
    } catch (const std::exception& e) {
        // Listed without counts.
        qCWarning(lcStore) << "guest groups not counted:" << e.what();
        for (const auto& group : *groups)
            group->Count = -1;
    }
    return groups;
}

void TUserStore::RecountGuestGroups(TGroupList& groups) {
    CountGuestGroups(groups);
}

void TUserStore::CountGuestGroups(TGroupList& groups) {
    // Every accepted group's guests counted in one read of the guest file
    // (each row tested against each condition) instead of one read per
    // group: 50 against 96 ms for the six groups of 100,000 guests.
    TBoundSql counts;
    std::vector<TGroup*> counted;
    for (const auto& group : groups) {
        const QString refusal = GuestGroupRefusal(*group);
        if (!refusal.isEmpty()) {
            qCWarning(lcStore).noquote() << "guest group" << group->Name << "not counted:" << refusal;
            group->Count = -1;
            continue;
        }
        counts.Add(counted.empty() ? QStringLiteral("Select Sum(Case When (")
                                   : QStringLiteral(", Sum(Case When ("));
        counts.Add(
            TGroupConditions::Condition(Connection(), *group, TGroupFilter::TKind::StoredGuestCondition));
        counts.Add(QStringLiteral(") Then 1 Else 0 End) "));
        counted.push_back(group.get());
    }
    if (counted.empty())
        return;
    counts.Add(QStringLiteral("From Guest "));
    std::vector<int> found(counted.size(), 0);
    {
        TSqlStatement row = Connection().PrepareJet(counts.Text, counts.Params);
        if (row.Step())
            for (size_t i = 0; i < counted.size(); ++i)
                found[i] = int(row.ColumnInteger(int(i))); // no guest at all: NULL, counted as 0
    }
    for (size_t i = 0; i < counted.size(); ++i)
        counted[i]->Count = found[i];
}

// --- lookups

void TUserStore::FillLookups(TLookupList& list, int lookupID) {
    LoadRecords(list,
                QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = ? Order By ID "),
                {lookupID});
}

void TUserStore::LoadRateTypeCache() {
    try {
        FillLookups(RateTypeCache, LookupRateType);
    } catch (const std::exception& e) {
        // The cache stays as read; pricing then finds no rate type.
        qCWarning(lcStore) << "rate types not read:" << e.what();
    }
}

std::unique_ptr<TLookupList> TUserStore::LoadLookups(int lookupID) {
    auto list = std::make_unique<TLookupList>();
    try {
        FillLookups(*list, lookupID);
    } catch (const std::exception& e) {
        // A failed load gives the entries read so far.
        qCWarning(lcStore) << "lookup list" << lookupID << "not read:" << e.what();
    }
    return list;
}

bool TUserStore::LookupNameExists(int id, int lookupID, const QString& name) {
    return HasRows(
        QStringLiteral(
            "Select ID From SysType Where IsDelete = 0 And ID <> ? And LookupID = ? And Name = ? "),
        {id, lookupID, name});
}

void TUserStore::SaveLookup(TLookup& lookup) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From SysType Where IsDelete = 0 And ID = ? "),
                           {lookup.ID}, [&lookup](TSqlDataset& row, bool) {
                               // IsDelete is left alone: a new row takes the column's default 0.
                               row.SetText("Name", lookup.Name);
                               row.SetText("Code", lookup.Code);
                               row.SetText("Description", lookup.Description);
                               row.SetInteger("IsSystem", lookup.IsSystem);
                               row.SetInteger("LookupID", lookup.LookupID);
                           });
    LookupsStored(lookup.LookupID);
    transaction.Commit();
    lookup.ID = id;
}

void TUserStore::DeleteLookup(int id) {
    // Checked and deleted under the write lock.
    TTransaction transaction(Connection());
    // The kind decides who is told; a deleted entry keeps its kind.
    OpenControlQuery(QStringLiteral("Select LookupID From SysType Where ID = ? "), {id});
    const int lookupID = Control->IsEmpty() ? 0 : Control->IntegerOf("LookupID");
    // A rate type still priced by rates or given by the rate plan stays.
    if (lookupID == LookupRateType)
        TRoomTypeStore::RefuseDeletingUsedRateType(*this, id, TDateTime::Today().Date());
    ExecQuery(QStringLiteral("Update SysType Set IsDelete = 1 Where ID = ? "), {id});
    LookupsStored(lookupID);
    transaction.Commit();
}

void TUserStore::LookupsStored(int lookupID) {
    // Once committed: the store's own cache first, so that whoever is told reads the new rate types.
    if (lookupID == LookupRateType)
        Connection().AfterCommit([this] { LoadRateTypeCache(); });
    NotifyAfterCommit(TChangeTopic::Lookups, lookupID);
}

// --- the rate-type cache

TLookupList& TUserStore::ReloadRateTypes() {
    LoadRateTypeCache();
    return RateTypeCache;
}

QString TUserStore::RateTypeName(int id) const {
    const TLookup* entry = RateTypeCache.FindByID(id);
    return entry ? entry->Name : QString();
}

int TUserStore::RateTypeID(const QString& name) const {
    const TLookup* entry = RateTypeCache.FindByName(name);
    return entry ? entry->ID : 0;
}
