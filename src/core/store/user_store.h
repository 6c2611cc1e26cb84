#pragma once
// Staff users, login and password, guest groups, lookup lists and the
// rate-type cache.

#include "core/store/group_records.h"
#include "core/store/lookup_records.h"
#include "core/store/store_core.h"
#include "core/store/user_records.h"

#include <memory>

class TUserStore : public virtual TStoreCore {
public:
    // --- users
    const TSysUserList& UserList() const { return Users; }

    // The user's ID when the password is his, and CurrentUser then takes his
    // ID, Name and RoleID; 0 otherwise or on any error, CurrentUser unchanged.
    int CheckLogin(int userID, const QString& password);
    // For CurrentUser. A wrong old password throws THotelError with an empty
    // message (the password dialog words it); engine errors propagate.
    void ChangePassword(const QString& oldPassword, const QString& newPassword);
    // Clears the list and loads the live users whose name starts with the
    // prefix (any letter case); every live user for an empty prefix.
    void LoadSysUsers(TSysUserList& list, const QString& namePrefix);
    // Whether another live user (ID other than `id`) has that name, any letter case.
    bool SysUserNameExists(int id, const QString& name);
    void SaveSysUser(TSysUser& user);
    void DeleteSysUser(int id);

    // --- guest groups
    // The guests a guest group's stored condition selects; run on
    // ControlQuery so a loop over MainQuery can ask. A condition the
    // program does not accept throws TSqlError naming the group.
    int CountGuests(const TGroup& group);
    // Why the group's stored condition is not accepted (group_conditions.h);
    // empty when it is.
    QString GuestGroupRefusal(const TGroup& group) const;
    // The guests section's groups with their counts; a group whose condition
    // is not accepted is listed with the count -1 (none shown). Never
    // throws: an engine error reading the groups ends the list there; one
    // counting them lists them all with the count -1.
    std::unique_ptr<TGroupList> LoadGuestGroups();
    // Counts every group again (-1 for one whose condition is not accepted);
    // engine errors propagate.
    void RecountGuestGroups(TGroupList& groups);

    // --- lookups and the rate-type cache
    // Never throws: a failed load gives the entries read so far.
    std::unique_ptr<TLookupList> LoadLookups(int lookupID);
    // Whether another live entry of the kind has that name, any letter case.
    bool LookupNameExists(int id, int lookupID, const QString& name);
    void SaveLookup(TLookup& lookup);
    void DeleteLookup(int id);

    TLookupList& RateTypes() { return RateTypeCache; }
    TLookupList& ReloadRateTypes();
    QString RateTypeName(int id) const;
    int RateTypeID(const QString& name) const; // exact name, letter case counts

protected:
    // Construction steps, run by TFrameManager in order.
    void LoadRateTypeCache();
    void LoadUserList();
    void ReleaseUsers();

    TSysUserList Users;
    TLookupList RateTypeCache;

private:
    void FillLookups(TLookupList& list, int lookupID);
    // After a lookup entry of the kind was saved or deleted: the rate-type
    // cache is reloaded and the notifier told, once committed.
    void LookupsStored(int lookupID);
    // Every group's count in one read of the guests (-1, logged, for a group
    // whose condition is not accepted); engine errors propagate and leave
    // the counts as they were.
    void CountGuestGroups(TGroupList& groups);
};
