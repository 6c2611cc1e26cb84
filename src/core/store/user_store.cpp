#include "core/store/user_store.h"

#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/password_hash.h"

namespace {
QString Text(TSqlDataset& query, const char* name) { return query.FieldByName(QLatin1String(name)).AsString(); }
int Integer(TSqlDataset& query, const char* name) { return query.FieldByName(QLatin1String(name)).AsInteger(); }
} // namespace

// --- users

void TUserStore::LoadUserList() {
    Users.Clear();
    try {
        OpenQuery(QStringLiteral("Select * From SysUser Where IsDelete = 0 "));
        for (Main->First(); !Main->Eof(); Main->Next()) {
            auto user = std::make_unique<TSysUser>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
            user->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
            user->Status = Main->FieldByName(QStringLiteral("Status")).AsInteger();
            Users.Add(std::move(user));
        }
    } catch (const std::exception&) {
        // Users read so far are kept; none at all ends start-up with "database error".
    }
}

void TUserStore::ReleaseUsers() {
    RateTypeCache.Clear();
    Users.Clear();
}

int TUserStore::CheckLogin(int userID, const QString& password) {
    try {
        OpenQuery(Format(QStringLiteral("Select ID, Name, RoleID From SysUser Where IsDelete = 0 And ID = %d And Password = %s "),
                         {userID, QuotedStr(HashPassword(password))}));
        if (Main->RecordCount() != 1)
            return 0;
        Main->First();
        const int id = Integer(*Main, "ID");
        const QString name = Text(*Main, "Name");
        const int roleID = Integer(*Main, "RoleID");
        // Assigned only once everything was read, so a failure leaves the user as he was.
        TSysUser& user = CurrentUser();
        user.ID = id;
        user.Name = name;
        user.RoleID = roleID;
        return id;
    } catch (const std::exception&) {
        return 0;
    }
}

void TUserStore::ChangePassword(const QString& oldPassword, const QString& newPassword) {
    const int userID = CurrentUser().ID;
    OpenQuery(Format(QStringLiteral("Select ID From SysUser Where IsDelete = 0 And ID = %d And Password = %s "),
                     {userID, QuotedStr(HashPassword(oldPassword))}));
    if (Main->RecordCount() != 1)
        throw THotelError(QString());
    ExecQuery(Format(QStringLiteral("Update SysUser Set [Password] = %s Where ID = %d "),
                     {QuotedStr(HashPassword(newPassword)), userID}));
}

void TUserStore::LoadSysUsers(TSysUserList& list, const QString& namePrefix) {
    list.Clear();
    QString statement = QStringLiteral("Select * From SysUser Where IsDelete = 0 ");
    if (!namePrefix.isEmpty())
        statement += Format(QStringLiteral("And Name Like %s "), {QuotedStr(namePrefix + QLatin1Char('%'))});
    OpenQuery(statement);
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto user = std::make_unique<TSysUser>(Integer(*Main, "ID"));
        user->Name = Text(*Main, "Name");
        user->Code = Text(*Main, "Code");
        user->Password = Text(*Main, "Password");
        user->Phone = Text(*Main, "Phone");
        user->Status = Integer(*Main, "Status");
        user->RoleID = Integer(*Main, "RoleID");
        user->IsDelete = Integer(*Main, "IsDelete");
        list.Add(std::move(user));
    }
}

bool TUserStore::SysUserNameExists(int id, const QString& name) {
    OpenQuery(Format(QStringLiteral("Select ID From SysUser Where IsDelete = 0 And ID <> %d And Name = %s "),
                     {id, QuotedStr(name)}));
    return !Main->IsEmpty();
}

void TUserStore::SaveSysUser(TSysUser& user) {
    OpenQuery(Format(QStringLiteral("Select * From SysUser Where IsDelete = 0 And ID = %d "), {user.ID}));
    const bool existing = !Main->IsEmpty();
    if (existing) {
        // A stored user's password changes only through ChangePassword: the
        // record may hold a digest read before such a change, which must not
        // be written back over it.
        user.Password = Text(*Main, "Password");
        Main->Edit();
    } else {
        Main->Append();
    }
    // IsDelete is left alone: a new row takes the column's default 0.
    Main->FieldByName(QStringLiteral("Name")).SetString(user.Name);
    Main->FieldByName(QStringLiteral("Code")).SetString(user.Code);
    if (!existing)
        Main->FieldByName(QStringLiteral("Password")).SetString(user.Password);
    Main->FieldByName(QStringLiteral("Phone")).SetString(user.Phone);
    Main->FieldByName(QStringLiteral("Status")).SetInteger(user.Status);
    Main->FieldByName(QStringLiteral("RoleID")).SetInteger(user.RoleID);
    Main->Post();
    user.ID = Integer(*Main, "ID");
}

void TUserStore::DeleteSysUser(int id) {
    ExecQuery(Format(QStringLiteral("Update SysUser Set IsDelete = 1 Where ID = %d "), {id}));
}

// --- groups

int TUserStore::CountMatching(const QString& statementTemplate, const QString& condition) {
    // The condition is a stored filter, inserted as written.
    OpenControlQuery(Format(statementTemplate, {condition}));
    return Integer(*Control, "CountID");
}

int TUserStore::CountGuests(const QString& condition) {
    return CountMatching(QStringLiteral("Select Count(ID) As CountID From Guest Where %s "), condition);
}

int TUserStore::CountRooms(const QString& condition) {
    return CountMatching(QStringLiteral("Select Count(ID) As CountID From Room Where %s "), condition);
}

std::unique_ptr<TGroupList> TUserStore::LoadGuestGroups() {
    auto groups = std::make_unique<TGroupList>();
    try {
        OpenQuery(QStringLiteral("Select * From Groups Where SectionID = 1 "));
        for (Main->First(); !Main->Eof(); Main->Next()) {
            auto group = std::make_unique<TGroup>();
            group->ID = Integer(*Main, "ID");
            group->Name = Text(*Main, "Name");
            group->IsRoot = Integer(*Main, "IsRoot");
            group->IsSystem = Integer(*Main, "IsSystem");
            group->Description = Text(*Main, "Description");
            group->DefaultImage = Integer(*Main, "DefaultImage");
            group->SelectedImage = Integer(*Main, "SelectedImage");
            group->Filter = Text(*Main, "Filter");
            group->Count = CountGuests(group->Filter);
            groups->Add(std::move(group));
        }
    } catch (const std::exception&) {
        // The section shows the groups read before the failing one.
    }
    return groups;
}

void TUserStore::RecountGuestGroups(TGroupList& groups) {
    for (const auto& group : groups)
        group->Count = CountGuests(group->Filter);
}

// --- lookups

void TUserStore::FillLookups(TLookupList& list, int lookupID) {
    list.Clear();
    OpenQuery(Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = %d "), {lookupID}));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto lookup = std::make_unique<TLookup>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        lookup->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        lookup->Code = Main->FieldByName(QStringLiteral("Code")).AsString();
        lookup->Description = Main->FieldByName(QStringLiteral("Description")).AsString();
        lookup->IsSystem = Main->FieldByName(QStringLiteral("IsSystem")).AsInteger();
        lookup->LookupID = lookupID;
        list.Add(std::move(lookup));
    }
}

void TUserStore::LoadRateTypeCache() {
    try {
        FillLookups(RateTypeCache, LookupRateType);
    } catch (const std::exception&) {
        // The cache stays as read; pricing then finds no rate type.
    }
}

std::unique_ptr<TLookupList> TUserStore::LoadLookups(int lookupID) {
    auto list = std::make_unique<TLookupList>();
    try {
        FillLookups(*list, lookupID);
    } catch (const std::exception&) {
        // A failed load gives the entries read so far.
    }
    return list;
}

bool TUserStore::LookupNameExists(int id, int lookupID, const QString& name) {
    OpenQuery(Format(QStringLiteral("Select ID From SysType Where IsDelete = 0 And ID <> %d And LookupID = %d And Name = %s "),
                     {id, lookupID, QuotedStr(name)}));
    return !Main->IsEmpty();
}

void TUserStore::SaveLookup(TLookup& lookup) {
    OpenQuery(Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And ID = %d "), {lookup.ID}));
    if (Main->IsEmpty())
        Main->Append();
    else
        Main->Edit();
    // IsDelete is left alone: a new row takes the column's default 0.
    Main->FieldByName(QStringLiteral("Name")).SetString(lookup.Name);
    Main->FieldByName(QStringLiteral("Code")).SetString(lookup.Code);
    Main->FieldByName(QStringLiteral("Description")).SetString(lookup.Description);
    Main->FieldByName(QStringLiteral("IsSystem")).SetInteger(lookup.IsSystem);
    Main->FieldByName(QStringLiteral("LookupID")).SetInteger(lookup.LookupID);
    Main->Post();
    lookup.ID = Integer(*Main, "ID");
}

void TUserStore::DeleteLookup(int id) {
    ExecQuery(Format(QStringLiteral("Update SysType Set IsDelete = 1 Where ID = %d "), {id}));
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
