#include "core/platform/sql_connection.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_functions.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Pages copied per step of an online copy (about a megabyte): between steps
// the source is not locked, so the program and other processes can go on writing.
constexpr int PagesPerStep = 256;
// How long a copy keeps trying while another connection holds the database
// locked (each try already waits for the connection's own busy timeout).
constexpr qint64 LockWaitMilliseconds = 10000;
constexpr int LockRetryPause = 50;

// The engine's primary code (SQLITE_BUSY_SNAPSHOT counts as SQLITE_BUSY).
int PrimaryCode(int rc) {
    return rc & 0xff;
}

QString EngineMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("the database is not open");
}

bool IsBlankTail(const char* tail) {
    if (!tail)
        return true;
    for (const char* p = tail; *p; ++p) {
        if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            continue;
        return false;
    }
    return true;
}

} // namespace

int TSqlTableInfo::ColumnIndex(const QString& name) const {
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TSqlConnection::TSqlConnection() = default;

TSqlConnection::~TSqlConnection() {
    Close();
}

void TSqlConnection::Open(const QString& fileName, TOpenMode mode, const TFileCheck& check) {
    Close();
    if (mode != TOpenMode::CreateIfMissing && !QFileInfo::exists(fileName))
        throw TSqlError(QStringLiteral("The database file \"%1\" does not exist.").arg(fileName), QString());

    // One connection is used by one thread at a time: no engine mutexes needed.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case TOpenMode::ExistingOnly: flags |= SQLITE_OPEN_READWRITE; break;
    case TOpenMode::CreateIfMissing: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case TOpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3* db = nullptr;
    const QByteArray path = fileName.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = EngineMessage(db);
        sqlite3_close(db);
        throw TSqlError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, message), QString());
    }
    Db = db;
    Path = fileName;
    try {
        sqlite3_extended_result_codes(Db, 1);
        sqlite3_busy_timeout(Db, 5000);
        RegisterSqlFunctions(Db);
        // Reading the schema fails at once for a file that is not a database.
        ExecuteNative(QStringLiteral("PRAGMA schema_version;"));
        if (check) {
            ReloadSchema();
            check(*this);
        }
        if (mode != TOpenMode::ReadOnly) {
            // Every committed change lives inside the one file that users copy.
            ExecuteNative(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
        }
        // Yearly reports read tens of thousands of scattered rows; a larger
        // page cache (allocated only as used) keeps them quick.
        ExecuteNative(QStringLiteral("PRAGMA cache_size=-262144; PRAGMA foreign_keys=OFF;"));
        ReloadSchema();
    } catch (...) {
        Close();
        throw;
    }
}

void TSqlConnection::Close() {
    if (Db) {
        sqlite3_close_v2(Db);
        Db = nullptr;
    }
    Tables.clear();
    Translator.reset();
    Translations.clear();
    TransactionDepth = 0;
    CommitWork.clear();
}

void TSqlConnection::ReloadSchema() {
    Tables.clear();
    QSet<QString> dateColumns;
    QStringList names;
    {
        TSqlStatement list = Prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (list.Step())
            names << list.ColumnText(0);
    }

    for (const QString& name : names) {
        TSqlTableInfo info;
        info.Name = name;
        TSqlStatement columns = Prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name));
        while (columns.Step()) {
            TSqlColumnInfo column;
            column.Name = columns.ColumnText(1);
            column.DeclaredType = columns.ColumnText(2).toUpper();
            column.IsPrimaryKey = columns.ColumnInteger(5) > 0;
            if (column.IsPrimaryKey && info.PrimaryKey.isEmpty())
                info.PrimaryKey = column.Name;
            if (column.IsDateTime())
                dateColumns.insert(column.Name.toLower());
            info.Columns << column;
        }
        Tables.insert(name.toLower(), info);
    }
    Translator = std::make_unique<TJetTranslator>(dateColumns);
    Translations.clear(); // made knowing other date columns
}

const TSqlTableInfo* TSqlConnection::Table(const QString& name) const {
    auto it = Tables.constFind(name.toLower());
    return it == Tables.constEnd() ? nullptr : &it.value();
}

QStringList TSqlConnection::TableNames() const {
    QStringList names;
    for (const auto& t : Tables)
        names << t.Name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TSqlConnection::LastEngineError() const {
    return EngineMessage(Db);
}

QString TSqlConnection::Translate(const QString& jetSql) const {
    if (!Translator)
        throw TSqlError(QStringLiteral("The database is not open."), jetSql);
    if (const auto known = Translations.constFind(jetSql); known != Translations.constEnd())
        return known.value();
    QString native = Translator->Translate(jetSql); // a text it cannot translate throws, and is not kept
    constexpr qsizetype MostKept = 512;
    if (Translations.size() >= MostKept)
        Translations.clear();
    Translations.insert(jetSql, native);
    return native;
}

TSqlStatement TSqlConnection::Prepare(const QString& sql, const QString& shownStatement) const {
    if (!Db)
        throw TSqlError(QStringLiteral("The database is not open."),
                        shownStatement.isEmpty() ? sql : shownStatement);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(Db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK) {
        const QString message = EngineMessage(Db);
        sqlite3_finalize(st);
        throw TSqlError(message, shownStatement.isEmpty() ? sql : shownStatement);
    }
    if (!IsBlankTail(tail)) {
        sqlite3_finalize(st);
        throw TSqlError(QStringLiteral("Only one statement can be run at a time."),
                        shownStatement.isEmpty() ? sql : shownStatement);
    }
    if (!st)
        throw TSqlError(QStringLiteral("The statement is empty."),
                        shownStatement.isEmpty() ? sql : shownStatement);
    return TSqlStatement(Db, st, shownStatement.isEmpty() ? sql : shownStatement);
}

int TSqlConnection::ExecuteJet(const QString& jetSql) {
    TSqlStatement statement = Prepare(Translate(jetSql), jetSql);
    while (statement.Step()) {
    }
    return sqlite3_changes(Db);
}

void TSqlConnection::CopyTo(const TSqlConnection& copy, const TCopyProgress& progress) const {
    if (!Db || !copy.Db)
        throw TSqlError(QStringLiteral("The database is not open."), QString());
    sqlite3_backup* backup = sqlite3_backup_init(copy.Db, "main", Db, "main");
    if (!backup)
        throw TSqlError(copy.LastEngineError(), QString());
    int steps = 0;
    QElapsedTimer locked; // runs while the source stays locked
    int rc = SQLITE_OK;
    for (;;) {
        // Every write by another connection between two steps starts the copy
        // over; after twice the steps a clean pass needs, the rest is copied
        // in one step, which holds writers off until it is done.
        const int clean = sqlite3_backup_pagecount(backup) / PagesPerStep + 1;
        const int pages = steps < 2 * clean ? PagesPerStep : -1;
        rc = PrimaryCode(sqlite3_backup_step(backup, pages));
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_OK) {
            ++steps;
            locked.invalidate();
            if (progress)
                progress(sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
            continue;
        }
        // Another connection is writing: try again for a while. (SQLITE_LOCKED
        // means our own connection is inside a change, which no waiting ends.)
        if (rc == SQLITE_BUSY) {
            if (!locked.isValid())
                locked.start();
            if (locked.elapsed() < LockWaitMilliseconds) {
                sqlite3_sleep(LockRetryPause);
                continue;
            }
        }
        break;
    }
    const int finished = PrimaryCode(sqlite3_backup_finish(backup));
    if (rc == SQLITE_BUSY)
        throw THotelError(QStringLiteral("The database stayed locked by another program."));
    if (rc == SQLITE_LOCKED)
        throw THotelError(QStringLiteral("The database is in the middle of a change."));
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        throw TSqlError(copy.LastEngineError(), QString());
}

QString TSqlConnection::CheckIntegrity() const {
    TSqlStatement check = Prepare(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (check.Step())
        problems << check.ColumnText(0);
    return problems.join(QLatin1Char('\n'));
}

void TSqlConnection::AfterCommit(std::function<void()> work) {
    if (TransactionDepth == 0)
        RunCommitWork(work);
    else
        CommitWork.push_back(std::move(work));
}

void TSqlConnection::RunCommitWork(const std::function<void()>& work) {
    // The commit stands whatever a follower does; its failure is its own.
    try {
        work();
    } catch (const std::exception& e) {
        qCWarning(lcPlatform) << "work after a commit failed:" << e.what();
    }
}

void TSqlConnection::ExecuteNative(const QString& sql) {
    if (!Db)
        throw TSqlError(QStringLiteral("The database is not open."), sql);
    char* error = nullptr;
    if (sqlite3_exec(Db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : EngineMessage(Db);
        sqlite3_free(error);
        throw TSqlError(message, sql);
    }
}

TTransaction::TTransaction(TSqlConnection& connection)
    : Connection(connection), WorkBefore(connection.CommitWork.size()) {
    Savepoint = QStringLiteral("hotel_sp%1").arg(++Connection.SavepointCounter);
    Connection.ExecuteNative(QStringLiteral("SAVEPOINT %1;").arg(Savepoint));
    ++Connection.TransactionDepth;
}

TTransaction::~TTransaction() {
    if (Done)
        return;
    --Connection.TransactionDepth;
    // What was to follow the rolled-back writes never happened.
    if (Connection.CommitWork.size() > WorkBefore)
        Connection.CommitWork.resize(WorkBefore);
    try {
        Connection.ExecuteNative(QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(Savepoint));
    } catch (const THotelError& e) {
        // A destructor must not throw; the connection reports the state on its next use.
        qCWarning(lcPlatform) << "rollback failed:" << e.Text();
    }
}

void TTransaction::Commit() {
    if (Done)
        return;
    Connection.ExecuteNative(QStringLiteral("RELEASE %1;").arg(Savepoint));
    --Connection.TransactionDepth;
    Done = true;
    if (Connection.TransactionDepth == 0) {
        // The writes are in the file now; run what waited for them, in order.
        std::vector<std::function<void()>> work;
        work.swap(Connection.CommitWork);
        for (const auto& step : work)
            TSqlConnection::RunCommitWork(step);
    }
}
