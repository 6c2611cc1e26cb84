#include "core/platform/sqlite_engine.h"

#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/file_system.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_functions.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstring>
#include <sqlite3.h>

namespace {

// Pages copied per step of an online copy (about a megabyte): between steps
// the source is not locked, so the program and other processes can go on writing.
constexpr int PagesPerStep = 256;
// How long a copy keeps trying while another connection holds the database
// locked (each try already waits for the connection's own busy timeout).
constexpr qint64 LockWaitMilliseconds = 10000;
constexpr int LockRetryPause = 50;
// How long a statement waits for another program's write to end.
constexpr int BusyTimeoutMilliseconds = 5000;

// The engine's primary code (SQLITE_BUSY_SNAPSHOT counts as SQLITE_BUSY).
int PrimaryCode(int rc) {
    return rc & 0xff;
}

QString EngineMessage(sqlite3* db) {
    if (!db)
        return QStringLiteral("the database is not open");
    // A hot journal: a writer stopped halfway, and only a connection that
    // may write can undo its change. The engine's own words ("attempt to
    // write a readonly database") would send the reader looking elsewhere.
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK) {
        const char* file = sqlite3_db_filename(db, "main");
        return QStringLiteral(
                   "The database \"%1\" needs recovery: a change to it was cut off when a program or "
                   "the computer stopped, and a reading command cannot undo it. Start the program, "
                   "or run \"hotelctl check --repair\", as an account that may change files in the "
                   "database's folder.")
            .arg(file ? QString::fromUtf8(file) : QString());
    }
    // "disk I/O error" alone does not tell a full disk from a failing one:
    // the system's own reason goes with it.
    const int primary = PrimaryCode(sqlite3_extended_errcode(db));
    const int systemError = sqlite3_system_errno(db);
    if ((primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) && systemError != 0)
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)),
                                             QString::fromLocal8Bit(std::strerror(systemError)));
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Nothing but blanks, semicolons and comments after the statement.
bool IsBlankTail(const char* tail) {
    if (!tail)
        return true;
    for (const char* p = tail; *p; ++p) {
        if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            continue;
        if (p[0] == '-' && p[1] == '-') {
            while (p[1] && p[1] != '\n')
                ++p;
            continue;
        }
        if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end)
                return true; // an unclosed comment runs to the end
            p = end + 1;
            continue;
        }
        return false;
    }
    return true;
}

// What a reading connection allows (AllowOnlyReading): reading tables and
// the functions a statement may call, never a write, an attached file, a
// setting or an engine internal. A statement that breaks it fails to prepare.
int ReadingOnly(void*, int action, const char* first, const char* second, const char*, const char*) {
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_FUNCTION: {
        // The name comes second. Functions that hand out the engine's insides or load code.
        static const char* const refused[] = {"fts3_tokenizer", "load_extension", "sqlite_compileoption_get",
                                              "sqlite_compileoption_used", "sqlite_offset"};
        for (const char* name : refused)
            if (second && sqlite3_stricmp(second, name) == 0)
                return SQLITE_DENY;
        return SQLITE_OK;
    }
    case SQLITE_PRAGMA: {
        // Only the pragmas that describe the tables, which set nothing.
        static const char* const describing[] = {"table_info", "table_xinfo", "table_list",      "index_list",
                                                 "index_info", "index_xinfo", "foreign_key_list"};
        for (const char* name : describing)
            if (first && sqlite3_stricmp(first, name) == 0)
                return SQLITE_OK;
        return SQLITE_DENY;
    }
    default: return SQLITE_DENY;
    }
}

class TSqliteStatement final : public TSqlEngineStatement {
public:
    TSqliteStatement(sqlite3* db, sqlite3_stmt* statement) : Db(db), Statement(statement) {}
    ~TSqliteStatement() override { sqlite3_finalize(Statement); }
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    int ParameterCount() const override { return sqlite3_bind_parameter_count(Statement); }
    void BindInteger(int position, qint64 value) override {
        Check(sqlite3_bind_int64(Statement, position, value));
    }
    void BindFloat(int position, double value) override {
        Check(sqlite3_bind_double(Statement, position, value));
    }
    void BindText(int position, const QByteArray& utf8) override {
        Check(sqlite3_bind_text(Statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }
    void BindNull(int position) override { Check(sqlite3_bind_null(Statement, position)); }

    bool Step() override {
        const int rc = sqlite3_step(Statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        Fail(rc);
    }
    void Reset() override {
        sqlite3_reset(Statement);
        sqlite3_clear_bindings(Statement);
    }
    bool IsReadOnly() const override { return sqlite3_stmt_readonly(Statement) != 0; }

    int ColumnCount() const override { return sqlite3_column_count(Statement); }
    const char* ColumnNameUtf8(int column) const override {
        const char* name = sqlite3_column_name(Statement, column);
        return name ? name : "";
    }
    const char* ColumnDeclaredTypeUtf8(int column) const override {
        const char* type = sqlite3_column_decltype(Statement, column);
        return type ? type : "";
    }
    TSqlColumnType ColumnType(int column) const override {
        switch (sqlite3_column_type(Statement, column)) {
        case SQLITE_INTEGER: return TSqlColumnType::Integer;
        case SQLITE_FLOAT: return TSqlColumnType::Float;
        case SQLITE_NULL: return TSqlColumnType::Null;
        case SQLITE_BLOB: return TSqlColumnType::Blob;
        default: return TSqlColumnType::Text;
        }
    }
    qint64 ColumnInteger(int column) const override { return sqlite3_column_int64(Statement, column); }
    double ColumnFloat(int column) const override { return sqlite3_column_double(Statement, column); }
    QByteArrayView ColumnUtf8(int column) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, column));
        return QByteArrayView(text, sqlite3_column_bytes(Statement, column));
    }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK)
            Fail(rc);
    }
    [[noreturn]] void Fail(int rc) const {
        // The connection's message belongs to the failed call; the statement
        // text is added by the connection's handle, which knows how to show it.
        const int code = sqlite3_extended_errcode(Db);
        throw TSqlError(EngineMessage(Db), QString(), code ? code : rc);
    }
    sqlite3* Db;
    sqlite3_stmt* Statement;
};

} // namespace

int TSqlTableInfo::ColumnIndex(const QString& name) const {
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TSqliteEngine::TSqliteEngine(const QString& fileName, TOpenMode mode) : Path(fileName), Mode(mode) {
    const QFileInfo file(fileName);
    if (mode != TOpenMode::CreateIfMissing && !file.exists()) {
        // A file behind another account's private folder is not missing.
        const QString unreachable = WhyUnreachable(fileName);
        if (!unreachable.isEmpty())
            throw TSqlError(
                QStringLiteral("The database file \"%1\" cannot be read: %2.").arg(fileName, unreachable),
                QString(), SQLITE_CANTOPEN);
        throw TSqlError(QStringLiteral("The database file \"%1\" does not exist.").arg(fileName), QString());
    }
    // A pipe, a device or a folder under the database's name would hang the
    // open or answer nonsense: only a regular file (or a link to one) is opened.
    if (file.exists() && !file.isFile())
        throw TSqlError(
            QStringLiteral("\"%1\" is not a regular file, so it cannot be a database.").arg(fileName),
            QString(), SQLITE_CANTOPEN);

    // In a folder where others may put entries (one shared by a group), a
    // link under the database's name could lead the program to write into a
    // file of another account: there the database is a file of the folder
    // itself. A personal folder's owner may keep the database elsewhere.
    const bool othersWriteHere = OthersMayAddEntries(file.absolutePath());
    if (othersWriteHere && file.isSymLink())
        throw TSqlError(QStringLiteral("\"%1\" is a link to another file. In a folder shared with others the "
                                       "database is opened only as a file of the folder itself: put the file "
                                       "in place of the link.")
                            .arg(fileName),
                        QString(), SQLITE_CANTOPEN);

    // One connection is used by one thread at a time: no engine mutexes needed.
    int flags = SQLITE_OPEN_NOMUTEX | (othersWriteHere ? SQLITE_OPEN_NOFOLLOW : 0);
    switch (mode) {
    case TOpenMode::ExistingOnly: flags |= SQLITE_OPEN_READWRITE; break;
    case TOpenMode::CreateIfMissing: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case TOpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    // (The engine refuses a link anywhere on the path with that flag: the
    // folder's own links are resolved first, only the file's name may not be one.)
    const QByteArray path =
        (othersWriteHere ? QFileInfo(file.absolutePath()).canonicalFilePath() + u'/' + file.fileName()
                         : fileName)
            .toUtf8();
    if (sqlite3_open_v2(path.constData(), &Db, flags, nullptr) != SQLITE_OK) {
        const QString message = EngineMessage(Db);
        const int code = Db ? sqlite3_extended_errcode(Db) : SQLITE_CANTOPEN;
        sqlite3_close(Db);
        Db = nullptr;
        throw TSqlError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, message), QString(), code);
    }
    try {
        sqlite3_extended_result_codes(Db, 1);
        sqlite3_busy_timeout(Db, BusyTimeoutMilliseconds);
        // The full-text tokenizer function can hand out a memory address.
        sqlite3_db_config(Db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
        RegisterSqlFunctions(Db);
        // Reading the schema fails at once for a file that is not a database.
        ExecuteScript(QStringLiteral("PRAGMA schema_version;"));
    } catch (...) {
        sqlite3_close_v2(Db);
        Db = nullptr;
        throw;
    }
}

TSqliteEngine::~TSqliteEngine() {
    // The planner's statistics are made when a file is created (of empty
    // tables) or upgraded; a hotel that has grown since would be planned on
    // them. Before a connection that may write closes, the engine brings
    // them up to date where its statements would have used them (a table
    // never measured, or grown many times over), each table measured on a
    // sample so that closing stays quick. Failing leaves the file as it was.
    if (Settled && !OnlyReading) {
        char* error = nullptr;
        if (sqlite3_exec(Db, "PRAGMA analysis_limit=1000; PRAGMA optimize;", nullptr, nullptr, &error) !=
            SQLITE_OK)
            qCInfo(lcPlatform).noquote() << "statistics not brought up to date at closing" << Path << ":"
                                         << QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
    }
    // Statements still held elsewhere keep the engine's memory until they
    // are finalised; the file is closed with the last of them.
    sqlite3_close_v2(Db);
}

void TSqliteEngine::AllowOnlyReading() {
    OnlyReading = true;
    if (sqlite3_set_authorizer(Db, ReadingOnly, nullptr) != SQLITE_OK)
        Fail(QString());
}

void TSqliteEngine::ApplySettings() {
    if (Mode != TOpenMode::ReadOnly) {
        // Every committed change lives inside the one file that users copy.
        ExecuteScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
        Settled = true; // a file of this program, opened to write
    }
    // Yearly reports read tens of thousands of scattered rows; a larger
    // page cache (allocated only as used) keeps them quick.
    ExecuteScript(QStringLiteral("PRAGMA cache_size=-262144; PRAGMA foreign_keys=OFF;"));
}

bool TSqliteEngine::Has(TEngineCapability capability) const {
    // One desk per file: nobody else to hear from.
    return capability != TEngineCapability::Announcements;
}

void TSqliteEngine::Fail(const QString& statement) const {
    throw TSqlError(EngineMessage(Db), statement, Db ? sqlite3_extended_errcode(Db) : 0);
}

std::unique_ptr<TSqlEngineStatement> TSqliteEngine::Prepare(const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Kept statements live long: the persistent hint keeps them out of the
    // connection's small-block memory.
    if (sqlite3_prepare_v3(Db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        if (OnlyReading && sqlite3_errcode(Db) == SQLITE_AUTH)
            throw TSqlError(
                QStringLiteral("Only statements that read can be run here (%1).").arg(EngineMessage(Db)),
                QString(), sqlite3_extended_errcode(Db));
        Fail(QString());
    }
    if (!IsBlankTail(tail)) {
        sqlite3_finalize(st);
        throw TSqlError(QStringLiteral("Only one statement can be run at a time."), QString());
    }
    if (!st)
        throw TSqlError(QStringLiteral("The statement is empty."), QString());
    if (OnlyReading && !sqlite3_stmt_readonly(st)) {
        sqlite3_finalize(st);
        throw TSqlError(QStringLiteral("Only statements that read can be run here."), QString());
    }
    return std::make_unique<TSqliteStatement>(Db, st);
}

void TSqliteEngine::ExecuteScript(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(Db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(Db);
        // A database that needs recovery fails whatever the statement was.
        const bool recovery = code == SQLITE_READONLY_ROLLBACK;
        const QString message = error && !recovery ? QString::fromUtf8(error) : EngineMessage(Db);
        sqlite3_free(error);
        throw TSqlError(message, recovery ? QString() : sql, code);
    }
}

qint64 TSqliteEngine::LastInsertId() const {
    return sqlite3_last_insert_rowid(Db);
}

qint64 TSqliteEngine::ChangedRows() const {
    return sqlite3_changes64(Db);
}

// IMMEDIATE takes the write lock now, waiting for the busy timeout while
// another program writes; a deferred transaction would take it at its first
// write, after its checks had read, and fail at once when it cannot.
void TSqliteEngine::Begin() {
    ExecuteScript(QStringLiteral("BEGIN IMMEDIATE;"));
}

void TSqliteEngine::Commit() {
    ExecuteScript(QStringLiteral("COMMIT;"));
}

void TSqliteEngine::Rollback() {
    ExecuteScript(QStringLiteral("ROLLBACK;"));
}

// A read transaction: the file's snapshot is held from its first read on.
void TSqliteEngine::BeginReadSnapshot() {
    ExecuteScript(QStringLiteral("BEGIN;"));
}

void TSqliteEngine::EndReadSnapshot() {
    ExecuteScript(QStringLiteral("COMMIT;"));
}

void TSqliteEngine::Savepoint(const QByteArray& name) {
    ExecuteScript(QStringLiteral("SAVEPOINT %1;").arg(QString::fromLatin1(name)));
}

void TSqliteEngine::ReleaseSavepoint(const QByteArray& name) {
    ExecuteScript(QStringLiteral("RELEASE %1;").arg(QString::fromLatin1(name)));
}

void TSqliteEngine::RollbackToSavepoint(const QByteArray& name) {
    ExecuteScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(QString::fromLatin1(name)));
}

QList<TSqlTableInfo> TSqliteEngine::ReadTables() {
    QStringList names;
    {
        // The program's own tables: a full-text index (a virtual table and
        // its shadow tables) is derived from them and kept by their triggers.
        auto list = Prepare(
            QByteArrayLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                              "AND name NOT LIKE 'sqlite_%'"));
        while (list->Step())
            names << QString::fromUtf8(list->ColumnUtf8(0));
    }
    QList<TSqlTableInfo> tables;
    auto columns = Prepare(QByteArrayLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    for (const QString& name : names) {
        TSqlTableInfo info;
        info.Name = name;
        columns->BindText(1, name.toUtf8());
        while (columns->Step()) {
            TSqlColumnInfo column;
            column.Name = QString::fromUtf8(columns->ColumnUtf8(0));
            column.DeclaredType = QString::fromUtf8(columns->ColumnUtf8(1)).toUpper();
            column.IsPrimaryKey = columns->ColumnInteger(2) > 0;
            if (column.IsPrimaryKey && info.PrimaryKey.isEmpty())
                info.PrimaryKey = column.Name;
            info.Columns << column;
        }
        columns->Reset();
        tables << info;
    }
    return tables;
}

QStringList TSqliteEngine::ReadSearchIndexes() {
    QStringList names;
    auto list = Prepare(
        QByteArrayLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'virtual'"));
    while (list->Step())
        names << QString::fromUtf8(list->ColumnUtf8(0));
    return names;
}

void TSqliteEngine::CopyTo(TSqlEngine& target, const TCopyProgress& progress) {
    auto* copy = dynamic_cast<TSqliteEngine*>(&target);
    if (!copy)
        throw THotelError(QStringLiteral("A database can only be copied into a database of its own engine."));
    sqlite3_backup* backup = sqlite3_backup_init(copy->Db, "main", Db, "main");
    if (!backup)
        throw TSqlError(EngineMessage(copy->Db), QString(), sqlite3_extended_errcode(copy->Db));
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
        throw TSqlError(EngineMessage(copy->Db), QString(), sqlite3_extended_errcode(copy->Db));
}

QString TSqliteEngine::CheckIntegrity() {
    auto check = Prepare(QByteArrayLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (check->Step())
        problems << QString::fromUtf8(check->ColumnUtf8(0));
    return problems.join(QLatin1Char('\n'));
}
