#pragma once
// The program's one data-access object. Every store operation builds a Jet
// statement and runs it through OpenQuery, ExecQuery or OpenControlQuery.
// Operations are defined one family per file (users and lookups, guests,
// rooms, ...); this header declares them all.

#include "platform/hash_table.h"
#include "store/lookup_records.h"
#include "store/user_records.h"

#include <QString>
#include <memory>

class TMainDataModule;
class TSqlDataset;
class TSqlConnection;

class TFrameManager {
public:
    // Opens the database of the data folder and loads the rate types and the
    // users; throws THotelError("database error") when no user can be read.
    explicit TFrameManager(TMainDataModule& dataModule);
    ~TFrameManager();
    TFrameManager(const TFrameManager&) = delete;
    TFrameManager& operator=(const TFrameManager&) = delete;

    // --- query primitives; database errors propagate as TSqlError
    void OpenQuery(const QString& statement);
    void ExecQuery(const QString& statement);
    void OpenControlQuery(const QString& statement);
    TSqlDataset& MainQuery() const { return *Main; }
    TSqlDataset& ControlQuery() const { return *Control; }
    TSqlConnection& Connection() const;

    // --- text catalogue
    QString GetText(const QString& section, const QString& key, const QString& defaultText) const;
    THashTable& Catalogue() { return CatalogueTable; }

    // --- users
    TSysUser& CurrentUser() { return *User; }
    const TSysUserList& UserList() const { return Users; }

    // --- lookups and the rate-type cache
    std::unique_ptr<TLookupList> LoadLookups(int lookupID);
    TLookupList& RateTypes() { return RateTypeCache; }
    TLookupList& ReloadRateTypes();
    QString RateTypeName(int id) const;
    int RateTypeID(const QString& name) const;

private:
    void LoadUserList();
    void FillLookups(TLookupList& list, int lookupID);

    THashTable CatalogueTable;
    std::unique_ptr<TSysUser> User;
    TSysUserList Users;
    TLookupList RateTypeCache;
    TMainDataModule& DataModule;
    TSqlDataset* Main = nullptr;
    TSqlDataset* Control = nullptr;
};

// The one instance during a run of the program; null before start-up made it.
extern TFrameManager* FrameManager;
