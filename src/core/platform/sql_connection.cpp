/*
 * Wraps one engine behind a connection that owns the engine, a pool of prepared statements, the
 * table metadata and a Jet translator built from that metadata. Open makes or takes the engine,
 * gives it a fresh pool and reads the schema. Every Jet statement then goes Translate, then
 * Prepare, which reuses a pooled statement when one with the same native text is idle, then
 * binding. TTransaction and TReadSnapshot are guards that share the connection's TransactionDepth,
 * SavepointCounter and CommitWork. Work queued by AfterCommit runs only when the outermost guard
 * commits.
 */
#include "core/platform/sql_connection.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sqlite_engine.h"

namespace {
// Translations kept per connection (see Translations).
constexpr qsizetype MostKeptTranslations = 512;
} // namespace

TSqlConnection::TSqlConnection() = default;

// Close drops the pooled statements before the engine that prepared them.
TSqlConnection::~TSqlConnection() {
    Close();
}

// Close comes first, so opening an already open connection lets go of its old engine, pool and
// schema before the new file is touched.
void TSqlConnection::Open(const QString& fileName, TOpenMode mode, const TFileCheck& check) {
    Close();
    TSqliteEngine::TOpenMode engineMode = TSqliteEngine::TOpenMode::ExistingOnly;
    switch (mode) {
    case TOpenMode::ExistingOnly: break;
    case TOpenMode::CreateIfMissing: engineMode = TSqliteEngine::TOpenMode::CreateIfMissing; break;
    case TOpenMode::ReadOnly: engineMode = TSqliteEngine::TOpenMode::ReadOnly; break;
    }
    auto engine = std::make_unique<TSqliteEngine>(fileName, engineMode);
    // The reference keeps the concrete engine type for ApplySettings after ownership moves into
    // Engine.
    TSqliteEngine& sqlite = *engine;
    Engine = std::move(engine);
    Path = fileName;
    Statements = std::make_shared<TStatementPool>();
    try {
        // With a check, the schema is read first so the check can use Table and TableNames before
        // the settings may change the file. The schema is read again after the settings, and
        // without a check that is the only read.
        if (check) {
            ReloadSchema();
            check(*this);
        }
        // Only now may the file change (the journal settings of a writable connection).
        sqlite.ApplySettings();
        ReloadSchema();
    } catch (...) {
        // On any failure the connection is left closed, IsOpen is false, and the original
        // exception goes on to the caller.
        Close();
        throw;
    }
}

// An engine opened elsewhere has no settings step: its schema is read and then the check runs on
// it.
void TSqlConnection::Open(std::unique_ptr<TSqlEngine> engine, const TFileCheck& check) {
    Close();
    Engine = std::move(engine);
    Path = Engine->Location();
    Statements = std::make_shared<TStatementPool>();
    try {
        ReloadSchema();
        if (check)
            check(*this);
    } catch (...) {
        Close();
        throw;
    }
}

// Any open transaction count is forgotten, and work waiting for a commit is dropped without
// running.
void TSqlConnection::Close() {
    // The kept statements go before the engine they belong to.
    Statements.reset();
    Engine.reset();
    Tables.clear();
    Translator.reset();
    Translations.clear();
    TransactionDepth = 0;
    CommitWork.clear();
}

// False while closed; the same holds for ConnectionLost below.
bool TSqlConnection::Has(TEngineCapability capability) const {
    return Engine && Engine->Has(capability);
}

// SQLite is reported while closed, so dialect-dependent text can still be built.
TSqlDialect TSqlConnection::Dialect() const {
    return Engine ? Engine->Dialect() : TSqlDialect::SQLite;
}

// `statement` only goes into the error, so the user sees what was being run when the database was
// closed.
TSqlEngine& TSqlConnection::RequireEngine(const QString& statement) const {
    if (!Engine)
        throw TSqlError(QStringLiteral("The database is not open."), statement);
    return *Engine;
}

// Table, index and column names are lower-cased, so every later lookup is case-insensitive.
void TSqlConnection::ReloadSchema() {
    TSqlEngine& engine = RequireEngine(QString());
    const QList<TSqlTableInfo> tables = engine.ReadTables();
    Tables.clear();
    SearchIndexes.clear();
    for (const QString& name : engine.ReadSearchIndexes())
        SearchIndexes.insert(name.toLower());
    QSet<QString> dateColumns;
    QSet<QString> textColumns;
    QSet<QString> otherColumns;
    for (const TSqlTableInfo& info : tables) {
        for (const TSqlColumnInfo& column : info.Columns) {
            const QString name = column.Name.toLower();
            // Date columns are found by IsDateTime, apart from the text split, which looks only at
            // a declared type of exactly "TEXT".
            if (column.IsDateTime())
                dateColumns.insert(name);
            (column.DeclaredType == QLatin1String("TEXT") ? textColumns : otherColumns).insert(name);
        }
        Tables.insert(info.Name.toLower(), info);
    }
    // A name that is text in one table and a number in another is not taken for text.
    textColumns.subtract(otherColumns);
    Translator = std::make_unique<TJetTranslator>(dateColumns, engine.Dialect(), textColumns);
    // Made knowing other date columns: the translations go, and the
    // statements prepared from them (statements still in use are let go
    // when they are done, since they belong to the old pool).
    Translations.clear();
    Statements = std::make_shared<TStatementPool>();
}

// The pointer points into Tables, so it is valid only until the next ReloadSchema or Close clears
// it.
const TSqlTableInfo* TSqlConnection::Table(const QString& name) const {
    auto it = Tables.constFind(name.toLower());
    return it == Tables.constEnd() ? nullptr : &it.value();
}

bool TSqlConnection::HasSearchIndex(const QString& name) const {
    return SearchIndexes.contains(name.toLower());
}

// The names come in their original case, sorted without regard to case.
QStringList TSqlConnection::TableNames() const {
    QStringList names;
    for (const auto& t : Tables)
        names << t.Name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Only statements that are idle in the pool are counted, never those still held by a
// TSqlStatement.
size_t TSqlConnection::KeptStatementCount() const {
    return Statements ? Statements->IdleCount() : 0;
}

// The cache is keyed by the exact Jet text. It is mutable, so a const connection still fills it.
QString TSqlConnection::Translate(const QString& jetSql) const {
    if (!Translator)
        throw TSqlError(QStringLiteral("The database is not open."), jetSql);
    if (const auto known = Translations.constFind(jetSql); known != Translations.constEnd())
        return known.value();
    QString native = Translator->Translate(jetSql); // a text it cannot translate throws, and is not kept
    // At 512 entries the whole cache is emptied instead of evicting one, so it never holds more
    // than 512.
    if (Translations.size() >= MostKeptTranslations)
        Translations.clear();
    Translations.insert(jetSql, native);
    return native;
}

// The pool is keyed by the native text, while errors carry `shown`. An engine error is thrown
// again with the shown text, keeping the engine's message and code.
TSqlStatement TSqlConnection::Prepare(const QString& sql, const QString& shownStatement) const {
    const QString& shown = shownStatement.isEmpty() ? sql : shownStatement;
    TSqlEngine& engine = RequireEngine(shown);
    std::unique_ptr<TSqlEngineStatement> statement = Statements->Take(sql);
    if (!statement) {
        try {
            statement = engine.Prepare(sql.toUtf8());
        } catch (const TSqlError& e) {
            throw TSqlError(e.EngineMessage, shown, e.EngineCode);
        }
    }
    // The statement is given the pool it came from and its native text as the key to go back
    // under.
    return TSqlStatement(std::move(statement), &engine, shown, Statements, sql);
}

TSqlStatement TSqlConnection::PrepareJet(const QString& jetSql, const TSqlParams& params) const {
    // The watcher hears the Jet text before translation, so it also hears statements whose
    // translation then throws.
    if (Watcher)
        Watcher(jetSql, params);
    TSqlStatement statement = Prepare(Translate(jetSql), jetSql);
    statement.BindAll(params);
    return statement;
}

int TSqlConnection::ExecuteJet(const QString& jetSql, const TSqlParams& params) {
    TSqlStatement statement = PrepareJet(jetSql, params);
    statement.Execute();
    // The count is read while the statement is still alive, straight after it ran. PrepareJet has
    // already thrown if the connection is closed.
    return int(Engine->ChangedRows());
}

void TSqlConnection::CopyTo(const TSqlConnection& copy, const TCopyProgress& progress) const {
    // Both connections must be open, or nothing is copied.
    if (!Engine || !copy.Engine)
        throw TSqlError(QStringLiteral("The database is not open."), QString());
    Engine->CopyTo(*copy.Engine, progress);
}

QString TSqlConnection::CheckIntegrity() const {
    return RequireEngine(QString()).CheckIntegrity();
}

void TSqlConnection::AfterCommit(std::function<void()> work) {
    // Outside a transaction the work runs at once, still through RunCommitWork, so its exception
    // is logged and not thrown to the caller.
    if (TransactionDepth == 0)
        RunCommitWork(work);
    else
        CommitWork.push_back(std::move(work));
}

void TSqlConnection::RunCommitWork(const std::function<void()>& work) {
    // The commit stands whatever a follower does; its failure is its own.
    try {
        // Only std::exception is caught and logged; anything else thrown passes on.
        work();
    } catch (const std::exception& e) {
        qCWarning(lcPlatform) << "work after a commit failed:" << e.what();
    }
}

void TSqlConnection::ExecuteNative(const QString& sql) {
    RequireEngine(sql).ExecuteScript(sql);
}

// WorkBefore records the length of the commit queue at this moment, so a rollback can cut back to
// it.
TTransaction::TTransaction(TSqlConnection& connection)
    : Connection(connection), WorkBefore(connection.CommitWork.size()) {
    TSqlEngine& engine = Connection.RequireEngine(QString());
    if (Connection.TransactionDepth == 0) {
        engine.Begin();
    } else {
        // Each nested guard takes the next counter value, so names such as "hotel_sp1" and
        // "hotel_sp2" differ within this connection.
        Savepoint = QByteArrayLiteral("hotel_sp") + QByteArray::number(++Connection.SavepointCounter);
        engine.Savepoint(Savepoint);
    }
    // The depth rises only after Begin or Savepoint succeeded. If either throws, the constructor
    // fails and no destructor runs.
    ++Connection.TransactionDepth;
}

TTransaction::~TTransaction() {
    if (Done)
        return;
    --Connection.TransactionDepth;
    // What was to follow the rolled-back writes never happened.
    if (Connection.CommitWork.size() > WorkBefore)
        Connection.CommitWork.resize(WorkBefore);
    // A connection closed in the meantime has nothing left to roll back.
    if (!Connection.Engine)
        return;
    try {
        if (Savepoint.isEmpty())
            Connection.Engine->Rollback();
        else
            Connection.Engine->RollbackToSavepoint(Savepoint);
    } catch (const THotelError& e) {
        // A destructor must not throw; the connection reports the state on its next use.
        qCWarning(lcPlatform) << "rollback failed:" << e.Text();
    }
}

// If the engine's commit throws, Done stays false and the depth stays unchanged, so the destructor
// still rolls back.
void TTransaction::Commit() {
    if (Done)
        return;
    TSqlEngine& engine = Connection.RequireEngine(QString());
    if (Savepoint.isEmpty())
        engine.Commit();
    else
        engine.ReleaseSavepoint(Savepoint);
    --Connection.TransactionDepth;
    Done = true;
    // Only the outermost commit runs the queue. The queue is swapped out first, so work that calls
    // AfterCommit again sees depth 0 and runs at once instead of growing the list being walked.
    if (Connection.TransactionDepth == 0) {
        // The writes are in the file now; run what waited for them, in order.
        std::vector<std::function<void()>> work;
        work.swap(Connection.CommitWork);
        for (const auto& step : work)
            TSqlConnection::RunCommitWork(step);
    }
}

void TSqlConnection::Announce(const QByteArray& topic) {
    RequireEngine(QString()).Announce(topic);
}

void TSqlConnection::ListenToOthers() {
    RequireEngine(QString()).ListenToOthers();
}

QList<QByteArray> TSqlConnection::TakeAnnouncements() {
    return Engine ? Engine->TakeAnnouncements() : QList<QByteArray>();
}

int TSqlConnection::AnnouncementSocket() const {
    return Engine ? Engine->AnnouncementSocket() : -1;
}

bool TSqlConnection::ConnectionLost() const {
    return Engine && Engine->ConnectionLost();
}

QString TSqlConnection::ConnectionLostReason() const {
    return Engine ? Engine->ConnectionLostReason() : QString();
}

// A closed connection has nothing to reconnect and counts as success.
bool TSqlConnection::ReconnectWithoutWaiting() {
    return !Engine || Engine->ReconnectWithoutWaiting();
}

TReadSnapshot::TReadSnapshot(TSqlConnection& connection) {
    // Inside a write transaction Engine stays null, so the destructor does nothing.
    if (connection.InTransaction())
        return;
    Engine = &connection.RequireEngine(QString());
    Engine->BeginReadSnapshot();
}

TReadSnapshot::~TReadSnapshot() {
    if (!Engine)
        return;
    try {
        Engine->EndReadSnapshot();
    } catch (const THotelError& e) {
        // Only reads were made: nothing is lost with it.
        qCWarning(lcPlatform).noquote() << "ending a read snapshot failed:" << e.Text();
    }
}

void TSqlConnection::AllowOnlyReading() {
    RequireEngine(QString()).AllowOnlyReading();
}
