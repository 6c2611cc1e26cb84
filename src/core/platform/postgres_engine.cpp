#include "core/platform/postgres_engine.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"

#include <QDateTime>
#include <QHash>
#include <cstdlib>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// Type OIDs of the server's built-in types (pg_type.dat); stable across versions.
enum : Oid {
    BoolType = 16,
    ByteaType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    DateType = 1082,
    TimestampType = 1114,
    TimestampTzType = 1184,
    NumericType = 1700,
};

// Owns a result and frees it however the scope ends.
class TResult {
public:
    explicit TResult(PGresult* result = nullptr) : Result(result) {}
    ~TResult() { PQclear(Result); }
    TResult(const TResult&) = delete;
    TResult& operator=(const TResult&) = delete;
    TResult& operator=(PGresult* result) {
        PQclear(Result);
        Result = result;
        return *this;
    }
    PGresult* Get() const { return Result; }

private:
    PGresult* Result;
};

QString ServerMessage(const PGresult* result, pg_conn* connection) {
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    if (!text || !*text)
        text = PQerrorMessage(connection);
    return QString::fromUtf8(text).trimmed();
}

// Throws unless the result is one of the good states.
void Check(const PGresult* result, pg_conn* connection, const QByteArray& statement,
           ExecStatusType good = PGRES_COMMAND_OK, ExecStatusType alsoGood = PGRES_TUPLES_OK) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == good || status == alsoGood)
        return;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    throw TSqlError(ServerMessage(result, connection), QString::fromUtf8(statement),
                    state ? SqlStateCode(state) : 0);
}

const char* DeclaredTypeOf(Oid type) {
    switch (type) {
    case BoolType:
    case Int2Type:
    case Int4Type:
    case Int8Type:
    case OidType: return "INTEGER";
    case Float4Type:
    case Float8Type:
    case NumericType: return "REAL";
    case DateType:
    case TimestampType:
    case TimestampTzType: return "DATETIME";
    case ByteaType: return "BLOB";
    default: return "TEXT";
    }
}

// The declared type of a column as information_schema names it, in the
// words the program's schema uses.
QString DeclaredTypeOf(const QString& dataType) {
    const QString type = dataType.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("bigint") ||
        type == QLatin1String("smallint") || type == QLatin1String("boolean"))
        return QStringLiteral("INTEGER");
    if (type == QLatin1String("double precision") || type == QLatin1String("real") ||
        type == QLatin1String("numeric"))
        return QStringLiteral("REAL");
    if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date"))
        return QStringLiteral("DATETIME");
    if (type == QLatin1String("bytea"))
        return QStringLiteral("BLOB");
    return QStringLiteral("TEXT");
}

class TPostgresStatement final : public TSqlEngineStatement {
public:
    TPostgresStatement(TPostgresEngine& engine, pg_conn* connection, QByteArray name, QByteArray sql)
        : Engine(engine), Connection(connection), Name(std::move(name)), Sql(std::move(sql)) {
        // An insert hands back the row it made, so its drawn key is known
        // without another round trip (the server has no last-insert value
        // that is safe to ask for inside a transaction).
        const QByteArray upper = Sql.trimmed().toUpper();
        ReturnsKey = upper.startsWith("INSERT") && !upper.contains("RETURNING");
        if (ReturnsKey)
            Sql += " RETURNING *";
        PrepareOnServer();
        const int parameters = PQnparams(Description.Get());
        Values.resize(size_t(parameters));
        IsNull.assign(size_t(parameters), true);
        const QByteArray head = Sql.trimmed().left(8).toUpper();
        ReadOnly = head.startsWith("SELECT") || head.startsWith("WITH") || head.startsWith("VALUES") ||
                   head.startsWith("SHOW") || head.startsWith("EXPLAIN");
    }
    ~TPostgresStatement() override {
        // The server forgets the statement at once; on a connection whose
        // transaction failed it refuses, and forgets it when the connection ends.
        const QByteArray deallocate = "DEALLOCATE " + Name;
        PQclear(PQexec(Connection, deallocate.constData()));
    }
    TPostgresStatement(const TPostgresStatement&) = delete;
    TPostgresStatement& operator=(const TPostgresStatement&) = delete;

    int ParameterCount() const override { return int(Values.size()); }
    void BindInteger(int position, qint64 value) override { Set(position, QByteArray::number(value)); }
    void BindFloat(int position, double value) override { Set(position, QByteArray::number(value, 'g', 17)); }
    void BindText(int position, const QByteArray& utf8) override { Set(position, utf8); }
    void BindNull(int position) override {
        Place(position);
        IsNull[size_t(position - 1)] = true;
    }

    bool Step() override {
        if (!Ran) {
            Ran = true;
            Run();
            // A read outside a transaction runs once more on a new connection
            // when the old one was lost; a write is never guessed to have
            // been made or not: its caller hears that it was not confirmed.
            if (PQresultStatus(Result.Get()) == PGRES_FATAL_ERROR && Engine.Lost()) {
                if (!ReadOnly || Engine.InTransaction())
                    Engine.ReportLost(Sql);
                Engine.Reconnect();
                Run();
            }
            Check(Result.Get(), Connection, Sql);
            const char* changed = PQcmdTuples(Result.Get());
            if (changed && *changed)
                Engine.NoteChangedRows(std::strtoll(changed, nullptr, 10));
            Row = 0;
            if (ReturnsKey) {
                // The key of a table that draws one ("id"); 0 for a table keyed otherwise.
                const int key = PQfnumber(Result.Get(), "id");
                Engine.NoteInsertedKey(key >= 0 && PQntuples(Result.Get()) > 0
                                           ? std::strtoll(PQgetvalue(Result.Get(), 0, key), nullptr, 10)
                                           : 0);
                return false;
            }
        } else {
            ++Row;
        }
        return PQresultStatus(Result.Get()) == PGRES_TUPLES_OK && Row < PQntuples(Result.Get());
    }
    void Reset() override {
        Result = nullptr;
        Ran = false;
        Row = -1;
        for (size_t i = 0; i < Values.size(); ++i) {
            Values[i].clear();
            IsNull[i] = true;
        }
    }
    bool IsReadOnly() const override { return ReadOnly; }

    int ColumnCount() const override { return ReturnsKey ? 0 : PQnfields(Description.Get()); }
    const char* ColumnNameUtf8(int column) const override {
        const char* name = PQfname(Description.Get(), column);
        return name ? name : "";
    }
    const char* ColumnDeclaredTypeUtf8(int column) const override {
        return DeclaredTypeOf(PQftype(Description.Get(), column));
    }
    TSqlColumnType ColumnType(int column) const override {
        if (PQgetisnull(Result.Get(), Row, column))
            return TSqlColumnType::Null;
        switch (PQftype(Description.Get(), column)) {
        case BoolType:
        case Int2Type:
        case Int4Type:
        case Int8Type:
        case OidType: return TSqlColumnType::Integer;
        case Float4Type:
        case Float8Type:
        case NumericType: return TSqlColumnType::Float;
        case ByteaType: return TSqlColumnType::Blob;
        default: return TSqlColumnType::Text;
        }
    }
    qint64 ColumnInteger(int column) const override {
        const char* text = PQgetvalue(Result.Get(), Row, column);
        if (PQftype(Description.Get(), column) == BoolType)
            return text[0] == 't' ? 1 : 0;
        return std::strtoll(text, nullptr, 10);
    }
    double ColumnFloat(int column) const override {
        return std::strtod(PQgetvalue(Result.Get(), Row, column), nullptr);
    }
    QByteArrayView ColumnUtf8(int column) const override {
        return QByteArrayView(PQgetvalue(Result.Get(), Row, column), PQgetlength(Result.Get(), Row, column));
    }

private:
    // Prepares the text on the server's current session. Preparing changes
    // nothing, so a connection found lost is made again and it is prepared
    // there, unless a transaction was under way (then that is reported).
    void PrepareOnServer() {
        TResult prepared(PQprepare(Connection, Name.constData(), Sql.constData(), 0, nullptr));
        if (PQresultStatus(prepared.Get()) == PGRES_FATAL_ERROR && Engine.Lost()) {
            if (Engine.InTransaction())
                Engine.ReportLost(Sql);
            Engine.Reconnect();
            prepared = PQprepare(Connection, Name.constData(), Sql.constData(), 0, nullptr);
        }
        Check(prepared.Get(), Connection, Sql);
        Description = PQdescribePrepared(Connection, Name.constData());
        Check(Description.Get(), Connection, Sql);
        Session = Engine.SessionNumber();
    }

    // One run with the bound values; a new session first gets the statement.
    void Run() {
        Engine.EnsureConnected();
        if (Session != Engine.SessionNumber())
            PrepareOnServer();
        std::vector<const char*> values(Values.size());
        std::vector<int> lengths(Values.size());
        for (size_t i = 0; i < Values.size(); ++i) {
            values[i] = IsNull[i] ? nullptr : Values[i].constData();
            lengths[i] = int(Values[i].size());
        }
        Result = PQexecPrepared(Connection, Name.constData(), int(values.size()), values.data(),
                                lengths.data(), nullptr, 0);
    }

    void Place(int position) {
        if (position < 1 || position > int(Values.size()))
            throw TSqlError(QStringLiteral("The statement has no value %1 to bind").arg(position),
                            QString::fromUtf8(Sql));
    }
    void Set(int position, const QByteArray& value) {
        Place(position);
        Values[size_t(position - 1)] = value;
        IsNull[size_t(position - 1)] = false;
    }

    TPostgresEngine& Engine;
    pg_conn* Connection;
    const QByteArray Name;
    QByteArray Sql;
    TResult Description;
    TResult Result;
    std::vector<QByteArray> Values;
    std::vector<bool> IsNull;
    bool Ran = false;
    bool ReadOnly = false;
    bool ReturnsKey = false;
    int Session = 0; // the engine's session the statement was prepared on
    int Row = -1;
};

} // namespace

QByteArray NumberedPlaceholders(const QByteArray& sql) {
    QByteArray out;
    out.reserve(sql.size() + 16);
    int number = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A quoted text or name, its doubled quotes included.
            const qsizetype start = i;
            for (++i; i < sql.size(); ++i)
                if (sql[i] == c && !(i + 1 < sql.size() && sql[i + 1] == c))
                    break;
                else if (sql[i] == c)
                    ++i;
            out += sql.mid(start, i - start + 1);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            out += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++number);
        } else {
            out += c;
        }
    }
    return out;
}

int TPostgresEngine::PasswordNeeded() {
    return SqlStateCode("28000"); // invalid_authorization_specification
}

int TPostgresEngine::PasswordRefused() {
    return SqlStateCode("28P01"); // invalid_password
}

TPostgresEngine::TPostgresEngine(const QString& connectionString, const QString& password) {
    // A desk must not wait minutes for a server that does not answer (a
    // host switched off, a cable out): a connection is given up after ten
    // seconds, and a silent network is noticed within a minute and a half.
    // What the connection string says itself comes later and wins.
    const QByteArray given = connectionString.toUtf8();
    const QByteArray typed = password.toUtf8();
    // A password not typed is left to libpq (its password file, PGPASSWORD);
    // one typed comes before the connection string, whose own would win.
    std::vector<const char*> keywords = {"connect_timeout", "keepalives_idle", "keepalives_interval",
                                         "keepalives_count"};
    std::vector<const char*> values = {"10", "60", "10", "3"};
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(typed.constData());
    }
    keywords.push_back("dbname");
    values.push_back(given.constData());
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    Connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (PQstatus(Connection) != CONNECTION_OK) {
        const QString where = Location();
        const QString cause = QString::fromUtf8(PQerrorMessage(Connection)).trimmed();
        int code = 0;
        if (PQconnectionNeedsPassword(Connection))
            code = PasswordNeeded();
        else if (PQconnectionUsedPassword(Connection) && cause.contains(QLatin1String("password")))
            code = PasswordRefused();
        PQfinish(Connection);
        Connection = nullptr;
        throw TSqlError(QStringLiteral("Cannot connect to the database server %1: %2").arg(where, cause),
                        QString(), code);
    }
    // Texts travel as UTF-8 and dates are written year first, as in the file.
    // Each run of a prepared statement is planned for its values: a plan made
    // once for any dates reads a period's stays through all the history
    // before it, and grows with the hotel's years. A hotel's database is
    // small enough to stay in the server's memory (or on a solid-state
    // disk), where a look-up by index costs little more than reading on:
    // planned as if each were four times dearer, a year's service report
    // reads all ten years of bookings instead of looking up its own.
    Execute(
        "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; SET plan_cache_mode = force_custom_plan; "
        "SET random_page_cost = 1.1");
}

TPostgresEngine::~TPostgresEngine() {
    PQfinish(Connection);
}

bool TPostgresEngine::Has(TEngineCapability capability) const {
    return capability == TEngineCapability::Announcements;
}

QString TPostgresEngine::Location() const {
    if (!Connection)
        return QString();
    const QString host = QString::fromUtf8(PQhost(Connection));
    const QString database = QString::fromUtf8(PQdb(Connection));
    const QString port = QString::fromUtf8(PQport(Connection));
    const QString server = host.startsWith(QLatin1Char('/'))
                               ? QStringLiteral("the socket in %1").arg(host)
                               : (port.isEmpty() ? host : host + QLatin1Char(':') + port);
    return QStringLiteral("\"%1\" on %2")
        .arg(database, server.isEmpty() ? QStringLiteral("localhost") : server);
}

void TPostgresEngine::Execute(const QByteArray& command) {
    EnsureConnected();
    const TResult result(PQexec(Connection, command.constData()));
    if (PQresultStatus(result.Get()) == PGRES_FATAL_ERROR && Lost())
        ReportLost(command);
    // A session's settings (and its listening) are made again on a new connection.
    if ((command.startsWith("SET ") || command.startsWith("LISTEN ")) &&
        PQresultStatus(result.Get()) == PGRES_COMMAND_OK)
        SessionSettings << command;
    Check(result.Get(), Connection, command);
    const char* changed = PQcmdTuples(result.Get());
    if (changed && *changed)
        LastChangedRows = std::strtoll(changed, nullptr, 10);
}

bool TPostgresEngine::Lost() const {
    // A connection half made again is not one to run statements on.
    return PQstatus(Connection) != CONNECTION_OK;
}

void TPostgresEngine::EnsureConnected() {
    if (Lost())
        Reconnect();
}

void TPostgresEngine::Reconnect() {
    // Whatever the old session held is gone with it: its transaction, its
    // prepared statements (made again when next run) and its settings.
    InTransactionNow = false;
    Resuming = false;
    PQreset(Connection);
    if (PQstatus(Connection) != CONNECTION_OK) {
        LostReason = QString::fromUtf8(PQerrorMessage(Connection)).trimmed();
        throw TSqlError(
            QStringLiteral("The database server %1 cannot be reached: %2").arg(Location(), LostReason),
            QString());
    }
    Resumed();
}

void TPostgresEngine::Resumed() {
    ++Session;
    LostReason.clear();
    for (const QByteArray& setting : SessionSettings) {
        const TResult result(PQexec(Connection, setting.constData()));
        Check(result.Get(), Connection, setting);
    }
}

QString TPostgresEngine::ConnectionLostReason() const {
    if (!LostReason.isEmpty())
        return LostReason;
    return QString::fromUtf8(PQerrorMessage(Connection)).trimmed();
}

bool TPostgresEngine::ReconnectWithoutWaiting() {
    if (!Lost())
        return true;
    // libpq's own steps (PQresetStart/PQresetPoll), each taken only when the
    // socket is ready for it, so the desk never waits for a server that
    // does not answer.
    constexpr qint64 GiveUpAfterMs = 15000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (Resuming && now - ResumeStartedMs > GiveUpAfterMs)
        Resuming = false;
    if (!Resuming) {
        InTransactionNow = false;
        if (!PQresetStart(Connection)) {
            LostReason = QString::fromUtf8(PQerrorMessage(Connection)).trimmed();
            return false;
        }
        Resuming = true;
        ResumeWaitsFor = 2;
        ResumeStartedMs = now;
    }
    pollfd ready{PQsocket(Connection), short(ResumeWaitsFor == 1 ? POLLIN : POLLOUT), 0};
    if (ready.fd >= 0 && ::poll(&ready, 1, 0) == 0)
        return false; // not yet
    switch (PQresetPoll(Connection)) {
    case PGRES_POLLING_READING: ResumeWaitsFor = 1; return false;
    case PGRES_POLLING_WRITING: ResumeWaitsFor = 2; return false;
    case PGRES_POLLING_OK:
        Resuming = false;
        try {
            Resumed();
        } catch (const THotelError& e) {
            LostReason = e.Text();
            return false;
        }
        return true;
    default:
        Resuming = false;
        LostReason = QString::fromUtf8(PQerrorMessage(Connection)).trimmed();
        return false;
    }
}

void TPostgresEngine::ReportLost(const QByteArray& statement) {
    InTransactionNow = false;
    // The user reads what happened, not the statement; the log keeps it.
    qCWarning(lcPlatform).noquote() << "connection lost while running:" << QString::fromUtf8(statement);
    throw TSqlError(QStringLiteral("The connection to the database server %1 was lost before it confirmed "
                                   "the work; nothing of it is known to be stored. Look at it again once the "
                                   "server is back.")
                        .arg(Location()),
                    QString(), SqlStateCode("08006"));
}

std::unique_ptr<TSqlEngineStatement> TPostgresEngine::Prepare(const QByteArray& sql) {
    EnsureConnected();
    const QByteArray name = "hotel_" + QByteArray::number(++NextStatement);
    return std::make_unique<TPostgresStatement>(*this, Connection, name, NumberedPlaceholders(sql));
}

void TPostgresEngine::ExecuteScript(const QString& sql) {
    Execute(sql.toUtf8());
}

// The program's write transactions take one lock of the server's, held until
// they end, as SQLite's BEGIN IMMEDIATE takes the file's write lock: a second
// desk's write transaction waits at its start, and every statement after the
// lock sees what the first one committed, so checks and writes see no other
// writer in between. Readers never wait for it.
void TPostgresEngine::Begin() {
    Execute("BEGIN; SELECT pg_advisory_xact_lock(" + QByteArray::number(WriteLockKey) + ")");
    InTransactionNow = true;
}
void TPostgresEngine::Commit() {
    InTransactionNow = false;
    Execute("COMMIT");
}
void TPostgresEngine::Rollback() {
    InTransactionNow = false;
    // A lost connection took its transaction with it: nothing to undo.
    if (Lost())
        return;
    Execute("ROLLBACK");
}
// A read that must see one moment of the whole database: a read on a new
// connection would see another moment, so a lost connection ends it with
// an error (InTransaction) rather than reading on.
void TPostgresEngine::BeginReadSnapshot() {
    Execute("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    InTransactionNow = true;
}
void TPostgresEngine::EndReadSnapshot() {
    InTransactionNow = false;
    if (!Lost())
        Execute("COMMIT");
}

// A server's own read-only transactions: nothing a statement asks for is written.
void TPostgresEngine::AllowOnlyReading() {
    Execute("SET default_transaction_read_only = on");
}

// Savepoint names are the program's own, quoted so that no name is taken
// for one of the server's words.
namespace {
QByteArray QuotedSavepoint(const QByteArray& name) {
    QByteArray inner = name;
    inner.replace('"', "\"\"");
    return '"' + inner + '"';
}
} // namespace

void TPostgresEngine::Savepoint(const QByteArray& name) {
    Execute("SAVEPOINT " + QuotedSavepoint(name));
}
void TPostgresEngine::ReleaseSavepoint(const QByteArray& name) {
    Execute("RELEASE SAVEPOINT " + QuotedSavepoint(name));
}
void TPostgresEngine::RollbackToSavepoint(const QByteArray& name) {
    Execute("ROLLBACK TO SAVEPOINT " + QuotedSavepoint(name));
}

QList<TSqlTableInfo> TPostgresEngine::ReadTables() {
    QHash<QString, QString> primaryKeys;
    {
        const QByteArray keys =
            "SELECT k.table_name, k.column_name FROM information_schema.table_constraints c "
            "JOIN information_schema.key_column_usage k ON k.constraint_name = c.constraint_name "
            "AND k.table_schema = c.table_schema WHERE c.constraint_type = 'PRIMARY KEY' "
            "AND c.table_schema = current_schema() ORDER BY k.table_name, k.ordinal_position";
        const TResult result(PQexec(Connection, keys.constData()));
        Check(result.Get(), Connection, keys);
        for (int row = 0; row < PQntuples(result.Get()); ++row) {
            const QString table = QString::fromUtf8(PQgetvalue(result.Get(), row, 0));
            if (!primaryKeys.contains(table))
                primaryKeys.insert(table, QString::fromUtf8(PQgetvalue(result.Get(), row, 1)));
        }
    }
    const QByteArray columns =
        "SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_name = c.table_name AND t.table_schema = c.table_schema "
        "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "ORDER BY c.table_name, c.ordinal_position";
    const TResult result(PQexec(Connection, columns.constData()));
    Check(result.Get(), Connection, columns);
    QList<TSqlTableInfo> tables;
    for (int row = 0; row < PQntuples(result.Get()); ++row) {
        const QString table = QString::fromUtf8(PQgetvalue(result.Get(), row, 0));
        if (tables.isEmpty() || tables.last().Name != table) {
            TSqlTableInfo info;
            info.Name = table;
            info.PrimaryKey = primaryKeys.value(table);
            tables << info;
        }
        TSqlColumnInfo column;
        column.Name = QString::fromUtf8(PQgetvalue(result.Get(), row, 1));
        column.DeclaredType = DeclaredTypeOf(QString::fromUtf8(PQgetvalue(result.Get(), row, 2)));
        column.IsPrimaryKey = column.Name == tables.last().PrimaryKey;
        tables.last().Columns << column;
    }
    return tables;
}

void TPostgresEngine::CopyTo(TSqlEngine&, const TCopyProgress&) {
    throw THotelError(QStringLiteral("A database on a server is copied with the server's own tools."));
}

QString TPostgresEngine::CheckIntegrity() {
    throw THotelError(QStringLiteral("A database on a server is checked by the server itself."));
}

namespace {
constexpr char AnnouncementChannel[] = "hotel_changes";
}

void TPostgresEngine::Announce(const QByteArray& topic) {
    // The topic travels as a bound value, like every other.
    EnsureConnected();
    const QByteArray statement = QByteArray("SELECT pg_notify('") + AnnouncementChannel + "', $1)";
    const char* values[] = {topic.constData()};
    const TResult result(
        PQexecParams(Connection, statement.constData(), 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.Get()) == PGRES_FATAL_ERROR && Lost())
        ReportLost(statement);
    Check(result.Get(), Connection, statement);
}

void TPostgresEngine::ListenToOthers() {
    if (Listening)
        return;
    Execute(QByteArray("LISTEN ") + AnnouncementChannel);
    Listening = true;
    SessionHeard = Session;
}

QList<QByteArray> TPostgresEngine::TakeAnnouncements() {
    QList<QByteArray> topics;
    if (!Listening || !Connection || Lost())
        return topics;
    // A connection made again missed whatever was announced while it was away.
    if (SessionHeard != Session) {
        SessionHeard = Session;
        topics << AnyTopic;
    }
    // Reading what has arrived never waits; a failure shows as a lost
    // connection, which the next statement makes again.
    if (!PQconsumeInput(Connection))
        return topics;
    const int ownProcess = PQbackendPID(Connection);
    while (PGnotify* notice = PQnotifies(Connection)) {
        const QByteArray topic(notice->extra);
        if (notice->be_pid != ownProcess && !topics.contains(topic))
            topics << topic;
        PQfreemem(notice);
    }
    return topics;
}

int TPostgresEngine::AnnouncementSocket() const {
    return Listening && Connection && !Lost() ? PQsocket(Connection) : -1;
}

int TPostgresEngine::ServerMajorVersion() const {
    return PQserverVersion(Connection) / 10000;
}
