#pragma once
// One connection to the program's database, over the engine interface
// (sql_engine.h): statements in the Jet dialect are translated for the
// engine and prepared once per connection (the prepared statements are kept
// and reused), their values always bound; write transactions nest; work can
// wait for the commit; and the tables' metadata serves the dataset's
// in-place editing. Open makes the embedded engine on a database file.

#include "core/platform/jet_translator.h"
#include "core/platform/sql_engine.h"
#include "core/platform/sql_statement.h"
#include "core/platform/sql_value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TSqlConnection {
public:
    TSqlConnection();
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    enum class TOpenMode { ExistingOnly, CreateIfMissing, ReadOnly };
    // Checks an opened file before anything is written to it (the journal
    // settings of a writable connection change the file); throws to refuse it.
    using TFileCheck = std::function<void(TSqlConnection&)>;
    // Opens the database file with the embedded engine and checks that it is
    // an SQLite database, then runs `check`. Throws TSqlError (or what the
    // check throws) and stays closed.
    void Open(const QString& fileName, TOpenMode mode = TOpenMode::ExistingOnly,
              const TFileCheck& check = {});
    // Takes an engine connection already open (another engine than the
    // embedded one), reads its tables and runs `check`.
    void Open(std::unique_ptr<TSqlEngine> engine, const TFileCheck& check = {});
    void Close();
    bool IsOpen() const { return Engine != nullptr; }
    // Where the data is: the database file, or the server as a user names it.
    const QString& FileName() const { return Path; }
    // What the engine can do (online copy, integrity check, files...).
    bool Has(TEngineCapability capability) const;
    TSqlDialect Dialect() const;

    // Jet text -> the engine's text, knowing which columns hold dates.
    QString Translate(const QString& jetSql) const;
    // A Jet statement prepared (or taken from the kept ones) with every
    // value bound; errors show the Jet text. Throws TSqlError, also when the
    // number of values is not the number of placeholders.
    TSqlStatement PrepareJet(const QString& jetSql, const TSqlParams& params = {}) const;
    // Runs one Jet statement that returns no rows; gives the number of changed rows.
    int ExecuteJet(const QString& jetSql, const TSqlParams& params = {});
    // Runs the engine's own text (our DDL, settings); may hold several statements.
    void ExecuteNative(const QString& sql);
    // Prepares exactly one statement in the engine's own text (or takes a
    // kept one); errors show `shownStatement` (the native text when empty).
    // Throws TSqlError.
    TSqlStatement Prepare(const QString& sql, const QString& shownStatement = QString()) const;

    // Copies the whole database, page by page, into the open (empty)
    // database `copy` with the engine's online backup, so the copy is
    // consistent even while this or another connection writes. Throws
    // THotelError with the reason; `progress` hears the pages still to copy
    // and the page count after each step. Only where Has(OnlineCopy).
    using TCopyProgress = TSqlEngine::TCopyProgress;
    void CopyTo(const TSqlConnection& copy, const TCopyProgress& progress = {}) const;

    // The engine's verdict on the whole database: "ok", else one line per
    // problem. Only where Has(IntegrityCheck).
    QString CheckIntegrity() const;

    // Runs `work` once the changes made so far are committed: at once outside
    // a transaction, else when the outermost transaction commits. Work
    // registered inside a transaction that rolls back is dropped with it.
    void AfterCommit(std::function<void()> work);
    bool InTransaction() const { return TransactionDepth > 0; }

    // Announcements to and from the other connections of a shared database
    // (see TSqlEngine; nothing happens on an engine without them).
    void Announce(const QByteArray& topic);
    void ListenToOthers();
    QList<QByteArray> TakeAnnouncements();
    int AnnouncementSocket() const;
    // Only statements that read from now on (TSqlEngine::AllowOnlyReading).
    void AllowOnlyReading();
    // A server that went away, and making the connection again without
    // waiting (see TSqlEngine).
    bool ConnectionLost() const;
    QString ConnectionLostReason() const;
    bool ReconnectWithoutWaiting();

    // Metadata of a table (cached; refreshed by ReloadSchema after DDL).
    const TSqlTableInfo* Table(const QString& name) const;
    QStringList TableNames() const;
    // True when the database has the engine's full-text index of that name
    // (an older file, read as it is, may lack one that its upgrade makes).
    bool HasSearchIndex(const QString& name) const;
    void ReloadSchema();

    // How many prepared statements wait for their next use (for tests).
    size_t KeptStatementCount() const;
    // Hears every Jet statement prepared from now on, with its values (the
    // benchmarks replay what a store operation ran); an empty one stops it.
    using TStatementWatcher = std::function<void(const QString& jetSql, const TSqlParams& params)>;
    void WatchStatements(TStatementWatcher watcher) { Watcher = std::move(watcher); }

private:
    friend class TTransaction;
    friend class TReadSnapshot;
    static void RunCommitWork(const std::function<void()>& work);
    TSqlEngine& RequireEngine(const QString& statement) const;
    std::unique_ptr<TSqlEngine> Engine;
    QString Path;
    QHash<QString, TSqlTableInfo> Tables; // key: lower-case table name
    QSet<QString> SearchIndexes;          // lower case
    std::unique_ptr<TJetTranslator> Translator;
    // Screens run the same statements again and again (a refresh, the same
    // day's lists, the pages of a list): their translations are kept, a few
    // hundred at most, and forgotten with the translator that made them,
    // together with the statements prepared from them.
    mutable QHash<QString, QString> Translations;
    mutable std::shared_ptr<TStatementPool> Statements;
    TStatementWatcher Watcher;
    int TransactionDepth = 0;
    int SavepointCounter = 0;
    std::vector<std::function<void()>> CommitWork;
};

// Reads that see one moment of the whole database (TSqlEngine::
// BeginReadSnapshot) for as long as the guard lives; not inside a write
// transaction, which sees one moment anyway.
class TReadSnapshot {
public:
    explicit TReadSnapshot(TSqlConnection& connection);
    ~TReadSnapshot();
    TReadSnapshot(const TReadSnapshot&) = delete;
    TReadSnapshot& operator=(const TReadSnapshot&) = delete;

private:
    TSqlEngine* Engine = nullptr;
};

// Writes that belong together: rolls back unless Commit() was called. The
// outermost guard begins a write transaction that takes the write lock at
// once (waiting while another program writes), so checks made inside it
// still hold when its writes are made. Guards nest (savepoints), so an
// operation that uses one can be called inside another.
class TTransaction {
public:
    explicit TTransaction(TSqlConnection& connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TSqlConnection& Connection;
    QByteArray Savepoint; // empty for the outermost
    size_t WorkBefore;    // AfterCommit work registered before this transaction began
    bool Done = false;
};
