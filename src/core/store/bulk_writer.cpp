/*
 * Writes rows in bulk to an existing database inside one transaction. The transaction opens in the
 * constructor and lasts until Commit. NewRows prepares one insert for a table and its columns on
 * the same connection. Values are bound by chained Int, Real and Text calls, and Insert runs the
 * statement.
 */
#include "core/store/bulk_writer.h"

#include "core/platform/sql_connection.h"
#include "core/platform/sql_statement.h"

// The insert text comes from InsertStatement for the connection's dialect, built from the given
// table and column list.
TNewRows::TNewRows(TSqlConnection& connection, const QString& table, const QStringList& columns)
    : Statement(std::make_unique<TSqlStatement>(
          connection.Prepare(InsertStatement(connection.Dialect(), table, columns)))) {}

TNewRows::~TNewRows() = default;

TNewRows::TNewRows(TNewRows&&) noexcept = default;

TNewRows& TNewRows::Int(qint64 value) {
    Statement->Integer(value);
    return *this;
}

TNewRows& TNewRows::Real(double value) {
    Statement->Float(value);
    return *this;
}

TNewRows& TNewRows::Text(const QByteArray& utf8) {
    Statement->Text(utf8);
    return *this;
}

TNewRows& TNewRows::Text(const QString& value) {
    Statement->Text(value);
    return *this;
}

// Returns whatever Execute returns for the bound values.
qint64 TNewRows::Insert() {
    return Statement->Execute();
}

TBulkWriter::TBulkWriter(const QString& databaseFileName) : Connection(std::make_unique<TSqlConnection>()) {
    // ExistingOnly: the database file must already exist.
    Connection->Open(databaseFileName, TSqlConnection::TOpenMode::ExistingOnly);
    Transaction = std::make_unique<TTransaction>(*Connection);
}

// Releasing the transaction explicitly ends it before the connection it belongs to is destroyed.
TBulkWriter::~TBulkWriter() {
    // The transaction goes before the connection it belongs to.
    Transaction.reset();
}

TNewRows TBulkWriter::NewRows(const QString& table, const QStringList& columns) {
    return TNewRows(*Connection, table, columns);
}

// Keys are "LookupID|Name", e.g. "3|Single". Rows come in ID order and only the first of each key
// is kept, so duplicates map to the lowest ID.
QHash<QString, int> TBulkWriter::LookupIDs() {
    QHash<QString, int> ids;
    TSqlStatement query = Connection->Prepare(
        QStringLiteral("SELECT ID, LookupID, Name FROM SysType WHERE IsDelete = 0 ORDER BY ID"));
    while (query.Step()) {
        const QString key = QString::number(query.ColumnInteger(1)) + QLatin1Char('|') + query.ColumnText(2);
        if (!ids.contains(key))
            ids.insert(key, int(query.ColumnInteger(0)));
    }
    return ids;
}

QList<QPair<int, QString>> TBulkWriter::Users() {
    QList<QPair<int, QString>> users;
    TSqlStatement query =
        Connection->Prepare(QStringLiteral("SELECT ID, Name FROM SysUser WHERE IsDelete = 0 ORDER BY ID"));
    while (query.Step())
        users << qMakePair(int(query.ColumnInteger(0)), query.ColumnText(1));
    return users;
}

// Commit first, then ANALYZE, which runs outside the committed transaction.
void TBulkWriter::Commit() {
    Transaction->Commit();
    Connection->ExecuteNative(QStringLiteral("ANALYZE;"));
}
