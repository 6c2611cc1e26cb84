/*
 * Reads staff users and SysType lookup entries into owning lists, and answers rate-type name and
 * ID questions from a cached list. Each load runs its statement through OpenQuery and walks the
 * Main dataset from First to Eof, adding one record per row. The loads used at start-up and the
 * general LoadLookups swallow errors and keep whatever rows were read. LoadRateTypeCache and
 * ReloadRateTypes fill one shared cache, which ReleaseUsers clears along with the users.
 */
#include "store/user_store.h"

#include "platform/sql_dataset.h"
#include "platform/text_format.h"

void TUserStore::LoadUserList() {
    // Cleared first, so a repeated load never holds a user twice.
    Users.Clear();
    try {
        OpenQuery(QStringLiteral("Select * From SysUser Where IsDelete = 0 "));
        for (Main->First(); !Main->Eof(); Main->Next()) {
            // Only ID, Name and Status are copied; the other TSysUser fields keep their defaults.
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

void TUserStore::FillLookups(TLookupList& list, int lookupID) {
    // Cleared before the query, so a query that fails at once leaves the list empty.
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

TLookupList& TUserStore::ReloadRateTypes() {
    LoadRateTypeCache();
    return RateTypeCache;
}

// An unknown ID gives an empty string.
QString TUserStore::RateTypeName(int id) const {
    const TLookup* entry = RateTypeCache.FindByID(id);
    return entry ? entry->Name : QString();
}

// An unknown name gives 0.
int TUserStore::RateTypeID(const QString& name) const {
    const TLookup* entry = RateTypeCache.FindByName(name);
    return entry ? entry->ID : 0;
}
