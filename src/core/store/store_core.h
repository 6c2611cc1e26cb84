#pragma once
// What every family of store operations stands on: the three query
// primitives, the logged-in user and the text catalogue. TFrameManager
// combines the families; each family derives virtually from this core so
// they all share one connection and one pair of queries.

#include "core/platform/engine_capability.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/store/change_notifier.h"
#include "core/store/other_desks_listener.h"
#include "core/store/user_records.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TMainDataModule;

class TStoreCore {
public:
    TStoreCore(const TStoreCore&) = delete;
    TStoreCore& operator=(const TStoreCore&) = delete;

    // Query primitives: a constant Jet statement and the values of its
    // placeholders, in order. Database errors propagate as TSqlError.
    void OpenQuery(const QString& statement, const TSqlParams& params = {});
    void ExecQuery(const QString& statement, const TSqlParams& params = {});
    void OpenControlQuery(const QString& statement, const TSqlParams& params = {});
    TSqlDataset& MainQuery() const { return *Main; }
    TSqlDataset& ControlQuery() const { return *Control; }
    TSqlConnection& Connection() const;
    // Whether the open database's engine can do the work (a backup, an
    // integrity check...); false while no database is open.
    bool EngineHas(TEngineCapability capability) const;

    // The save pattern every record follows: open the live row by ID with the
    // statement, edit it when it is there or append a new row, let `assign`
    // set the columns (told whether a row is being appended, so audit values
    // can be filled first), post, and give back the row's ID (0 for a table
    // without one). MainQuery is left on the stored row, so values the
    // database set can be read back. Callers run it inside a TTransaction
    // together with the writes that belong to the same change.
    int SaveRow(const QString& selectByIdStatement, const TSqlParams& params,
                const std::function<void(TSqlDataset& row, bool appending)>& assign);

    // The load pattern: every row of the statement (on MainQuery) becomes one
    // record of the list, read by the record's LoadFromQuery. The rows are
    // read one at a time as the records are made, so no copy of the whole
    // result is held beside the list. The list is cleared once the statement
    // is prepared and before its rows are read: the old records' memory is
    // free again for the new rows (a month of reservations loads a third
    // faster), and the engine's larger blocks for preparing are asked for
    // before the old records' many small ones are freed, which would make
    // the allocator merge them all first (a day's arrivals 0.52 -> 0.45 ms).
    // Whatever fails, the list is left empty.
    template <class TList>
    void LoadRecords(TList& list, const QString& statement, const TSqlParams& params = {}) {
        try {
            Main->OpenForwardOnly(statement, params);
        } catch (...) {
            list.Clear(); // no list of an earlier search is taken for this one's
            throw;
        }
        list.Clear();
        try {
            for (; !Main->Eof(); Main->Next()) {
                // Only a record read in full joins the list.
                auto record = std::make_unique<typename TList::RecordType>();
                record->LoadFromQuery(*Main);
                list.Add(std::move(record));
            }
        } catch (...) {
            Main->Close(); // ends the statement's read of the file at once
            throw;
        }
    }

    // The paged load pattern, for lists a user scrolls through by the hundred
    // thousand: the keys statement (the records' IDs, in the order shown)
    // runs now, on MainQuery; a page of records is read when one of them is
    // first asked for, by the page statement with its "%s" replaced by a
    // condition on ID with placeholders for the page's keys (one of a few
    // constant texts), each row made a record by readRows (which may be
    // called more than once for a page, each time adding records). The rows
    // read need not come in the keys' order, and rows of other keys are
    // left out. A page that cannot be read is logged and its records hold
    // their keys only (a grid is painting when it is read, and has no one
    // to tell).
    template <class TRecord>
    using TRowReader = std::function<void(TSqlDataset& rows, std::vector<std::unique_ptr<TRecord>>& records)>;
    // Each row made into a record by its LoadFromQuery, as LoadRecords makes them.
    template <class TRecord> static TRowReader<TRecord> RecordsFromQuery() {
        return [](TSqlDataset& rows, std::vector<std::unique_ptr<TRecord>>& records) {
            for (rows.First(); !rows.Eof(); rows.Next()) {
                auto record = std::make_unique<TRecord>();
                record->LoadFromQuery(rows);
                records.push_back(std::move(record));
            }
        };
    }
    template <class TList>
    void LoadRecordsByKeys(TList& list, const QString& keysStatement, const TSqlParams& keysParams,
                           const QString& pageStatement, TRowReader<typename TList::RecordType> readRows) {
        using TRecord = typename TList::RecordType;
        list.Clear();
        std::vector<int> keys = ReadKeys(keysStatement, keysParams);
        list.FillByKeys(std::move(keys), [this, pageStatement, readRows](const std::vector<int>& page) {
            std::vector<std::unique_ptr<TRecord>> read;
            ReadPage(pageStatement, page, [&read, &readRows](TSqlDataset& rows) { readRows(rows, read); });
            std::vector<std::unique_ptr<TRecord>> records(page.size());
            std::unordered_map<int, size_t> placeOfKey;
            placeOfKey.reserve(page.size());
            for (size_t i = 0; i < page.size(); ++i)
                placeOfKey.emplace(page[i], i);
            for (std::unique_ptr<TRecord>& record : read) {
                const auto place = placeOfKey.find(record->ID);
                if (place != placeOfKey.end())
                    records[place->second] = std::move(record);
            }
            for (size_t i = 0; i < page.size(); ++i)
                if (!records[i])
                    records[i] = std::make_unique<TRecord>(page[i]);
            return records;
        });
    }

    // True when the statement returns at least one row. Only the first row is
    // read (not every row into MainQuery): a question about a whole table
    // ("is there any reservation?") costs the same for a year's hotel as for
    // ten years'. MainQuery is left as it was. Give such a statement "Top 1"
    // too: a server sends every row of a result.
    bool HasRows(const QString& statement, const TSqlParams& params = {});

    // Stored changes that other screens show are announced here, after commit.
    TChangeNotifier& Changes() const { return *Notifier; }
    // From now on the notifier also tells what the other desks of a shared
    // database change (nothing to hear on a database file). Needs an event
    // loop; a command-line run never listens. Throws TSqlError.
    void HearOtherDesks();

    // Text catalogue: the text of section + "_" + key (the key compared
    // exactly), else the default.
    QString GetText(const QString& section, const QString& key, const QString& defaultText) const;
    QHash<QString, QString>& Catalogue() { return CatalogueTable; }

    // The logged-in user; ID 0 until a login succeeds.
    TSysUser& CurrentUser() { return *User; }
    const TSysUser& CurrentUser() const { return *User; }

protected:
    // The catalogue and the user start empty; ConnectStore opens the database.
    TStoreCore();
    virtual ~TStoreCore();
    // The first column of every row of the statement (on MainQuery).
    std::vector<int> ReadKeys(const QString& statement, const TSqlParams& params);
    // Runs the page statement for the keys on a dataset of its own (MainQuery
    // may be in use by whoever asked for the record) and hands it to read;
    // errors are logged, never thrown.
    void ReadPage(const QString& pageStatement, const std::vector<int>& keys,
                  const std::function<void(TSqlDataset& rows)>& read) const;
    void ConnectStore(TMainDataModule& dataModule);
    void ReleaseCore();

    // Emits the notifier's signal of the topic once the writes made so far
    // are committed: at once outside a transaction, else when the outermost
    // one commits; never when they are rolled back. The same change is
    // announced to the other desks of a shared database in the same
    // transaction (so a write made outside a transaction should not rely on
    // it: the announcement would follow the commit).
    void NotifyAfterCommit(TChangeTopic topic, int detail = 0);

    QHash<QString, QString> CatalogueTable;
    std::unique_ptr<TSysUser> User;
    std::unique_ptr<TChangeNotifier> Notifier;
    std::unique_ptr<TOtherDesksListener> OtherDesks;
    TMainDataModule* DataModule = nullptr;
    TSqlDataset* Main = nullptr;
    TSqlDataset* Control = nullptr;
};
