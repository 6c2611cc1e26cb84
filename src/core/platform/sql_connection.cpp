#include "core/platform/sql_connection.h"

#include "core/platform/errors.h"
#include "core/platform/sql_functions.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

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

TSqlConnection::~TSqlConnection() { Close(); }

void TSqlConnection::Open(const QString& fileName, TOpenMode mode) {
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
    TransactionDepth = 0;
}

void TSqlConnection::ReloadSchema() {
    Tables.clear();
    QSet<QString> dateColumns;
    sqlite3_stmt* list =
        Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
                QString());
    QStringList names;
    while (sqlite3_step(list) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);

    for (const QString& name : names) {
        TSqlTableInfo info;
        info.Name = name;
        sqlite3_stmt* st = Prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name), QString());
        while (sqlite3_step(st) == SQLITE_ROW) {
            TSqlColumnInfo column;
            column.Name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            column.DeclaredType =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).toUpper();
            column.IsPrimaryKey = sqlite3_column_int(st, 5) > 0;
            if (column.IsPrimaryKey && info.PrimaryKey.isEmpty())
                info.PrimaryKey = column.Name;
            if (column.IsDateTime())
                dateColumns.insert(column.Name.toLower());
            info.Columns << column;
        }
        sqlite3_finalize(st);
        Tables.insert(name.toLower(), info);
    }
    Translator = std::make_unique<TJetTranslator>(dateColumns);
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

QString TSqlConnection::LastEngineError() const { return EngineMessage(Db); }

QString TSqlConnection::Translate(const QString& jetSql) const {
    if (!Translator)
        throw TSqlError(QStringLiteral("The database is not open."), jetSql);
    return Translator->Translate(jetSql);
}

sqlite3_stmt* TSqlConnection::Prepare(const QString& sql, const QString& shownStatement) const {
    if (!Db)
        throw TSqlError(QStringLiteral("The database is not open."), shownStatement.isEmpty() ? sql : shownStatement);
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
        throw TSqlError(QStringLiteral("The statement is empty."), shownStatement.isEmpty() ? sql : shownStatement);
    return st;
}

int TSqlConnection::ExecuteJet(const QString& jetSql) {
    const QString sql = Translate(jetSql);
    sqlite3_stmt* st = Prepare(sql, jetSql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString message = EngineMessage(Db);
        sqlite3_finalize(st);
        throw TSqlError(message, jetSql);
    }
    sqlite3_finalize(st);
    return sqlite3_changes(Db);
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

TTransaction::TTransaction(TSqlConnection& connection) : Connection(connection) {
    Savepoint = QStringLiteral("hotel_sp%1").arg(++Connection.SavepointCounter);
    Connection.ExecuteNative(QStringLiteral("SAVEPOINT %1;").arg(Savepoint));
    ++Connection.TransactionDepth;
}

TTransaction::~TTransaction() {
    if (Done)
        return;
    --Connection.TransactionDepth;
    try {
        Connection.ExecuteNative(QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(Savepoint));
    } catch (...) {
        // A destructor must not throw; the connection reports the state on its next use.
    }
}

void TTransaction::Commit() {
    if (Done)
        return;
    Connection.ExecuteNative(QStringLiteral("RELEASE %1;").arg(Savepoint));
    --Connection.TransactionDepth;
    Done = true;
}
