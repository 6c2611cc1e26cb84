#pragma once
// The server engine: one connection to a PostgreSQL database through libpq,
// named by a libpq connection string or URI
// ("postgresql://hotel@db.local/hotel", "host=/run/postgresql dbname=hotel").
// Passwords come from libpq's own ~/.pgpass or PGPASSFILE, never from us;
// TLS is what the URI asks for (sslmode=...).
//
// Statements are prepared on the server once and run with their values sent
// apart from the text (the extended protocol), so no value is ever parsed as
// SQL. The program's placeholders (?) become the server's ($1, $2 ...).
// A server keeps its own backups, checks and rights: none of the file
// capabilities (engine_capability.h) is offered.

#include "core/platform/sql_engine.h"

struct pg_conn;

class TPostgresEngine final : public TSqlEngine {
public:
    // Connects; throws TSqlError naming the server and the cause when the
    // server cannot be reached or refuses the connection: with the engine
    // code PasswordNeeded when the server asks for a password that neither
    // `password` nor libpq's password file gave, PasswordRefused when the
    // one given was wrong. `password` (typed by the user) never overrides
    // one the connection string names itself.
    explicit TPostgresEngine(const QString& connectionString, const QString& password = QString());
    static int PasswordNeeded();
    static int PasswordRefused();
    ~TPostgresEngine() override;
    TPostgresEngine(const TPostgresEngine&) = delete;
    TPostgresEngine& operator=(const TPostgresEngine&) = delete;

    // The key of the server's advisory lock that the program's write
    // transactions hold (Begin): one writer at a time, as in the file.
    static constexpr qint64 WriteLockKey = 0x4F53544C;

    TSqlDialect Dialect() const override { return TSqlDialect::PostgreSQL; }
    bool Has(TEngineCapability capability) const override;
    // "database on host" (or on the socket folder), as a user would name it.
    QString Location() const override;

    std::unique_ptr<TSqlEngineStatement> Prepare(const QByteArray& sql) override;
    void ExecuteScript(const QString& sql) override;
    // The key the last insert of this connection drew ("id"), handed back by
    // the insert itself; 0 for a table keyed otherwise.
    qint64 LastInsertId() const override { return LastInsertedKey; }
    qint64 ChangedRows() const override { return LastChangedRows; }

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
    // None: a server's searches read its tables.
    QStringList ReadSearchIndexes() override { return {}; }

    void CopyTo(TSqlEngine& copy, const TCopyProgress& progress) override;
    QString CheckIntegrity() override;

    // Announcements travel on the server's channel "hotel_changes"
    // (NOTIFY, delivered at commit); a desk skips its own.
    void Announce(const QByteArray& topic) override;
    void ListenToOthers() override;
    QList<QByteArray> TakeAnnouncements() override;
    int AnnouncementSocket() const override;

    bool ConnectionLost() const override { return Lost(); }
    QString ConnectionLostReason() const override;
    bool ReconnectWithoutWaiting() override;

    // The server's major version (15 for 15.4).
    int ServerMajorVersion() const;

    // Runs one command without a result; throws TSqlError.
    void Execute(const QByteArray& command);
    // What a statement's run wrote, kept for ChangedRows.
    void NoteChangedRows(qint64 rows) { LastChangedRows = rows; }
    void NoteInsertedKey(qint64 key) { LastInsertedKey = key; }

    // A lost server: the connection is made again before the next statement
    // (Reconnect throws, naming the server and the cause, while it is still
    // away); work that was under way when it went is reported as not
    // confirmed (ReportLost), never retried.
    bool Lost() const;
    void EnsureConnected();
    void Reconnect();
    [[noreturn]] void ReportLost(const QByteArray& statement);
    // Counts the connections made; a statement prepared on an older one is prepared again.
    int SessionNumber() const { return Session; }
    bool InTransaction() const { return InTransactionNow; }

private:
    pg_conn* Connection = nullptr;
    qint64 LastChangedRows = 0;
    qint64 LastInsertedKey = 0;
    int Session = 0;
    bool InTransactionNow = false;
    QList<QByteArray> SessionSettings;
    bool Listening = false;
    // A connection being made again step by step (ReconnectWithoutWaiting).
    bool Resuming = false;
    int ResumeWaitsFor = 0;     // what the socket must be ready for: 1 read, 2 write
    qint64 ResumeStartedMs = 0; // a try that hangs (a host that answers nothing) is begun anew
    QString LostReason;
    void Resumed();
    int SessionHeard = 0; // the session whose announcements were last taken
    quint64 NextStatement = 0;
};

// A text with the program's ? placeholders numbered as the server wants them
// ($1, $2 ...); question marks inside quotes and comments are left alone.
QByteArray NumberedPlaceholders(const QByteArray& sql);
