#pragma once
// The embedded engine: one SQLite database file, opened with our collation,
// LIKE and date functions registered, durable journal settings and a busy
// timeout, so a write waits while another program writes.

#include "core/platform/sql_engine.h"

struct sqlite3;

class TSqliteEngine final : public TSqlEngine {
public:
    enum class TOpenMode { ExistingOnly, CreateIfMissing, ReadOnly };
    // Opens the file and checks that it is an SQLite database. Throws
    // TSqlError. Nothing is written to the file until ApplySettings.
    TSqliteEngine(const QString& fileName, TOpenMode mode);
    ~TSqliteEngine() override;
    TSqliteEngine(const TSqliteEngine&) = delete;
    TSqliteEngine& operator=(const TSqliteEngine&) = delete;

    // Journal and cache settings; writable connections make every commit durable.
    void ApplySettings();

    TSqlDialect Dialect() const override { return TSqlDialect::SQLite; }
    bool Has(TEngineCapability capability) const override;
    QString Location() const override { return Path; }

    std::unique_ptr<TSqlEngineStatement> Prepare(const QByteArray& sql) override;
    void ExecuteScript(const QString& sql) override;
    qint64 LastInsertId() const override;
    qint64 ChangedRows() const override;

    void Begin() override;
    void Commit() override;
    void Rollback() override;
    void BeginReadSnapshot() override;
    void AllowOnlyReading() override;
    void EndReadSnapshot() override;
    void Savepoint(const QByteArray& name) override;
    void ReleaseSavepoint(const QByteArray& name) override;
    void RollbackToSavepoint(const QByteArray& name) override;

    QList<TSqlTableInfo> ReadTables() override;
    QStringList ReadSearchIndexes() override;

    void CopyTo(TSqlEngine& copy, const TCopyProgress& progress) override;
    QString CheckIntegrity() override;

private:
    [[noreturn]] void Fail(const QString& statement) const;
    sqlite3* Db = nullptr;
    QString Path;
    TOpenMode Mode;
    bool Settled = false;     // ApplySettings ran on a connection that may write
    bool OnlyReading = false; // AllowOnlyReading
};
