#pragma once
// What the database holds, read by a test's own statement: the store's
// operations take no statement texts, so a test that looks at the rows the
// store wrote (deleted ones too, or one row by its ID) reads them here,
// each row made a record as the store's loaders make it.

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"

#include <memory>

template <class TList>
void ReadStoredRecords(TSqlConnection& connection, TList& list, const QString& statement,
                       const TSqlParams& params = {}) {
    TSqlDataset rows(connection);
    rows.Open(statement, params);
    list.Clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        auto record = std::make_unique<typename TList::RecordType>();
        record->LoadFromQuery(rows);
        list.Add(std::move(record));
    }
}
