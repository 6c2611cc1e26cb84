#pragma once
// Staff users, login and password, guest groups, lookup lists and the
// rate-type cache.

#include "store/lookup_records.h"
#include "store/store_core.h"
#include "store/user_records.h"

#include <memory>

class TUserStore : public virtual TStoreCore {
public:
    // --- users
    const TSysUserList& UserList() const { return Users; }

    // --- lookups and the rate-type cache
    std::unique_ptr<TLookupList> LoadLookups(int lookupID);
    TLookupList& RateTypes() { return RateTypeCache; }
    TLookupList& ReloadRateTypes();
    QString RateTypeName(int id) const;
    int RateTypeID(const QString& name) const;

protected:
    // Construction steps, run by TFrameManager in order.
    void LoadRateTypeCache();
    void LoadUserList();
    void ReleaseUsers();

    TSysUserList Users;
    TLookupList RateTypeCache;

private:
    void FillLookups(TLookupList& list, int lookupID);
};
