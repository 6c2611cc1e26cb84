#pragma once
// What every family of store operations stands on: the three query
// primitives, the logged-in user and the text catalogue. TFrameManager
// combines the families; each family derives virtually from this core so
// they all share one connection and one pair of queries.

#include "core/platform/hash_table.h"
#include "core/store/user_records.h"

#include <QString>
#include <functional>
#include <memory>

class TMainDataModule;
class TSqlConnection;
class TSqlDataset;

class TStoreCore {
public:
    TStoreCore(const TStoreCore&) = delete;
    TStoreCore& operator=(const TStoreCore&) = delete;

    // Query primitives; database errors propagate as TSqlError.
    void OpenQuery(const QString& statement);
    void ExecQuery(const QString& statement);
    void OpenControlQuery(const QString& statement);
    TSqlDataset& MainQuery() const { return *Main; }
    TSqlDataset& ControlQuery() const { return *Control; }
    TSqlConnection& Connection() const;

    // The save pattern every record follows: open the live row by ID with the
    // statement, edit it when it is there or append a new row, let `assign`
    // set the columns (told whether a row is being appended, so audit values
    // can be filled first), post, and give back the row's ID.
    int SaveRow(const QString& selectByIdStatement, const std::function<void(TSqlDataset& row, bool appending)>& assign);

    // Text catalogue: section + "_" + key, else the default.
    QString GetText(const QString& section, const QString& key, const QString& defaultText) const;
    THashTable& Catalogue() { return CatalogueTable; }

    // The logged-in user; ID 0 until a login succeeds.
    TSysUser& CurrentUser() { return *User; }
    const TSysUser& CurrentUser() const { return *User; }

protected:
    // The catalogue and the user start empty; ConnectStore opens the database.
    TStoreCore();
    virtual ~TStoreCore();
    void ConnectStore(TMainDataModule& dataModule);
    void ReleaseCore();

    THashTable CatalogueTable;
    std::unique_ptr<TSysUser> User;
    TMainDataModule* DataModule = nullptr;
    TSqlDataset* Main = nullptr;
    TSqlDataset* Control = nullptr;
};
