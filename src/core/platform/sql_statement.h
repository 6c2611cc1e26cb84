#pragma once
// One prepared statement in use. The connection hands it out
// (TSqlConnection::Prepare, PrepareJet) from the statements it keeps: when
// the handle goes, the engine's statement is reset and goes back to the
// connection for the next run of the same text, so a statement is parsed
// once per connection, not once per call. Parameters are bound by position
// in order, a step gives the next row, and a reset makes it ready for the
// next set of values. Every failure throws TSqlError with the engine's
// message and code and the statement as it should be shown.

#include "core/platform/sql_engine.h"
#include "core/platform/sql_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <unordered_map>
#include <vector>

// The idle prepared statements of one connection, by their text.
class TStatementPool {
public:
    std::unique_ptr<TSqlEngineStatement> Take(const QString& sql);
    // Keeps the statement (already reset) for the next use of its text, or
    // lets it go when the pool is full.
    void Give(const QString& sql, std::unique_ptr<TSqlEngineStatement> statement);
    size_t IdleCount() const { return Idle; }

private:
    std::unordered_map<QString, std::vector<std::unique_ptr<TSqlEngineStatement>>> ByText;
    size_t Idle = 0;
};

class TSqlError;

class TSqlStatement {
public:
    // `pool` takes the statement back when the handle goes (a statement the
    // caller prepared alone has none). `engine` gives the last inserted key.
    TSqlStatement(std::unique_ptr<TSqlEngineStatement> statement, const TSqlEngine* engine,
                  QString shownStatement, std::weak_ptr<TStatementPool> pool = {}, QString poolKey = {});
    ~TSqlStatement();
    TSqlStatement(TSqlStatement&& other) noexcept;
    TSqlStatement& operator=(TSqlStatement&&) = delete;
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Binders fill the next parameter (1, 2, ...) and return the statement.
    TSqlStatement& Integer(qint64 value);
    TSqlStatement& Float(double value);
    TSqlStatement& Text(const QString& value);
    TSqlStatement& Text(const QByteArray& utf8);
    TSqlStatement& Null();
    TSqlStatement& Bind(const TSqlParam& param);
    // Binds every value in order; throws TSqlError when the statement has
    // another number of placeholders.
    TSqlStatement& BindAll(const TSqlParams& params);
    int ParameterCount() const;
    bool IsReadOnly() const;

    // Runs to the next row: true with a row to read, false when done.
    bool Step();
    // Runs a statement that returns no rows, then resets it for the next use;
    // gives the ID of the row it inserted (the last one of the connection).
    qint64 Execute();
    // Ready to run again: the values are forgotten and the next binder fills
    // the first parameter.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    QString ColumnDeclaredType(int column) const; // empty for expressions
    // The same as the engine holds them, valid while the statement lives.
    const char* ColumnNameUtf8(int column) const;
    const char* ColumnDeclaredTypeUtf8(int column) const; // "" for expressions
    using TColumnType = TSqlColumnType;
    TColumnType ColumnType(int column) const { return Statement->ColumnType(column); }
    qint64 ColumnInteger(int column) const { return Statement->ColumnInteger(column); }
    double ColumnFloat(int column) const { return Statement->ColumnFloat(column); }
    QString ColumnText(int column) const;
    // The text's bytes as the engine holds them, valid until the next step.
    QByteArrayView ColumnUtf8(int column) const { return Statement->ColumnUtf8(column); }

    const QString& ShownStatement() const { return Shown; }

private:
    [[noreturn]] void Rethrow(const TSqlError& error) const;
    std::unique_ptr<TSqlEngineStatement> Statement;
    const TSqlEngine* Engine;
    QString Shown;
    std::weak_ptr<TStatementPool> Pool;
    QString PoolKey;
    int Position = 0;
};
