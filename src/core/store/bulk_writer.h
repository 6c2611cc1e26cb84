#pragma once
// Writing many new rows fast, for generated data (the demo hotel): the
// database file is opened on its own, everything goes into one transaction,
// and each table gets one prepared insert whose values are bound in the
// order of the columns named. Nothing here follows the save pattern of the
// screens (no audit values, no notifications): it fills a new database.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class TSqlConnection;
class TSqlStatement;
class TTransaction;

// New rows of one table: bind each column's value in order, then Insert.
class TNewRows {
public:
    TNewRows(TSqlConnection& connection, const QString& table, const QStringList& columns);
    ~TNewRows();
    TNewRows(TNewRows&&) noexcept;
    TNewRows(const TNewRows&) = delete;
    TNewRows& operator=(const TNewRows&) = delete;

    TNewRows& Int(qint64 value);
    TNewRows& Real(double value);
    TNewRows& Text(const QByteArray& utf8);
    TNewRows& Text(const QString& value);
    // Stores the row and gives its new ID.
    qint64 Insert();

private:
    std::unique_ptr<TSqlStatement> Statement;
};

class TBulkWriter {
public:
    // Opens the existing database file and begins the transaction.
    explicit TBulkWriter(const QString& databaseFileName);
    // Rolls everything back unless Commit was called.
    ~TBulkWriter();
    TBulkWriter(const TBulkWriter&) = delete;
    TBulkWriter& operator=(const TBulkWriter&) = delete;

    // Columns are named as in the table (see the schema).
    TNewRows NewRows(const QString& table, const QStringList& columns);

    // The live lookup entries by "kind|name" (kind 1-15); the first entry of
    // a name wins.
    QHash<QString, int> LookupIDs();
    // The live users, ID and name, in the order of their IDs.
    QList<QPair<int, QString>> Users();

    // Stores everything, then refreshes the engine's statistics so the
    // program's first queries on the new data are planned well.
    void Commit();

private:
    std::unique_ptr<TSqlConnection> Connection;
    std::unique_ptr<TTransaction> Transaction;
};
