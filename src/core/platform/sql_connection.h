#pragma once
// One SQLite database file opened the way the program needs it: our text
// collation, LIKE and date functions registered, durable journal settings,
// and the table metadata the dataset needs for in-place editing.

#include "core/platform/jet_translator.h"
#include "core/platform/sql_statement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct TSqlColumnInfo {
    QString Name;
    QString DeclaredType; // upper case: INTEGER, REAL, TEXT, DATETIME
    bool IsPrimaryKey = false;
    bool IsDateTime() const { return DeclaredType == QLatin1String("DATETIME"); }
};

struct TSqlTableInfo {
    QString Name;
    QList<TSqlColumnInfo> Columns;
    QString PrimaryKey; // empty when the table has none
    int ColumnIndex(const QString& name) const;
};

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
    // Opens the file and checks that it is an SQLite database, then runs
    // `check`. Throws TSqlError (or what the check throws) and stays closed.
    void Open(const QString& fileName, TOpenMode mode = TOpenMode::ExistingOnly,
              const TFileCheck& check = {});
    void Close();
    bool IsOpen() const { return Db != nullptr; }
    const QString& FileName() const { return Path; }

    // Jet text -> SQLite text, knowing which columns hold dates.
    QString Translate(const QString& jetSql) const;
    // Runs one Jet statement that returns no rows; gives the number of changed rows.
    int ExecuteJet(const QString& jetSql);
    // Runs native SQLite text (our own DDL, pragmas); may hold several statements.
    void ExecuteNative(const QString& sql);
    // Prepares exactly one native statement; errors show `shownStatement`
    // (the native text when empty). Throws TSqlError.
    TSqlStatement Prepare(const QString& sql, const QString& shownStatement = QString()) const;

    // Copies the whole database, page by page, into the open (empty)
    // database `copy` with the engine's online backup, so the copy is
    // consistent even while this or another connection writes. Throws
    // THotelError with the reason; `progress` hears the pages still to copy
    // and the page count after each step.
    using TCopyProgress = std::function<void(int remainingPages, int totalPages)>;
    void CopyTo(const TSqlConnection& copy, const TCopyProgress& progress = {}) const;

    // The engine's verdict on the whole file: "ok", else one line per problem.
    QString CheckIntegrity() const;

    // Runs `work` once the changes made so far are committed: at once outside
    // a transaction, else when the outermost transaction commits. Work
    // registered inside a transaction that rolls back is dropped with it.
    void AfterCommit(std::function<void()> work);
    bool InTransaction() const { return TransactionDepth > 0; }

    // Metadata of a table (cached; refreshed by ReloadSchema after DDL).
    const TSqlTableInfo* Table(const QString& name) const;
    QStringList TableNames() const;
    void ReloadSchema();

    // Error text of the last failed call on this connection.
    QString LastEngineError() const;

private:
    friend class TTransaction;
    static void RunCommitWork(const std::function<void()>& work);
    sqlite3* Db = nullptr;
    QString Path;
    QHash<QString, TSqlTableInfo> Tables; // key: lower-case table name
    std::unique_ptr<TJetTranslator> Translator;
    // Screens run the same statements again and again (a refresh, the same
    // day's lists, the pages of a list): their translations are kept, a few
    // hundred at most, and forgotten with the translator that made them.
    mutable QHash<QString, QString> Translations;
    int TransactionDepth = 0;
    int SavepointCounter = 0;
    std::vector<std::function<void()>> CommitWork;
};

// Writes that belong together: rolls back unless Commit() was called. Guards
// nest (savepoints), so an operation that uses one can be called inside another.
class TTransaction {
public:
    explicit TTransaction(TSqlConnection& connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TSqlConnection& Connection;
    QString Savepoint;
    size_t WorkBefore; // AfterCommit work registered before this transaction began
    bool Done = false;
};
