/*
 * Reuses prepared statements per connection and wraps one engine statement for positional binding,
 * stepping and error reporting. TStatementPool keeps idle engine statements in lists keyed by SQL
 * text, with one count across all texts. A TSqlStatement takes one from the pool, binds values at
 * increasing positions, steps, and on destruction resets it and gives it back through a weak
 * pointer, so a handle that outlives its connection's pool just frees the statement. Every engine
 * error is thrown again carrying the statement text for display.
 */
#include "core/platform/sql_statement.h"

#include "core/platform/errors.h"

namespace {
// Idle statements kept per connection. The program runs a few hundred
// different statements at most; a statement built from chosen pieces (a
// report's filters) may add a few more.
constexpr size_t MostIdleStatements = 384;
} // namespace

std::unique_ptr<TSqlEngineStatement> TStatementPool::Take(const QString& sql) {
    // Texts whose list has been emptied keep their map entry; an empty list counts as a miss, and
    // the caller then prepares the text again.
    const auto found = ByText.find(sql);
    if (found == ByText.end() || found->second.empty())
        return nullptr;
    // Takes from the back, so the most recently returned statement of that text is reused first.
    std::unique_ptr<TSqlEngineStatement> statement = std::move(found->second.back());
    found->second.pop_back();
    --Idle;
    return statement;
}

void TStatementPool::Give(const QString& sql, std::unique_ptr<TSqlEngineStatement> statement) {
    // Idle counts statements across all texts, so once 384 are held, any further statement is
    // dropped, whichever text it has.
    if (Idle >= MostIdleStatements)
        return; // finalised here; the text is prepared again when next asked for
    ByText[sql].push_back(std::move(statement));
    ++Idle;
}

TSqlStatement::TSqlStatement(std::unique_ptr<TSqlEngineStatement> statement, const TSqlEngine* engine,
                             QString shownStatement, std::weak_ptr<TStatementPool> pool, QString poolKey)
    : Statement(std::move(statement)), Engine(engine), Shown(std::move(shownStatement)),
      Pool(std::move(pool)), PoolKey(std::move(poolKey)) {}

TSqlStatement::~TSqlStatement() {
    // A moved-from handle has no statement and must give nothing back.
    if (!Statement)
        return;
    // A statement left mid-run would keep its read of the database open.
    Statement->Reset();
    // The pool is only borrowed: if the connection has already dropped it, the statement is
    // destroyed here instead of kept.
    if (const std::shared_ptr<TStatementPool> pool = Pool.lock())
        pool->Give(PoolKey, std::move(Statement));
}

// Position moves with the statement so binding continues where it stopped; the source's destructor
// then finds no statement and returns at once.
TSqlStatement::TSqlStatement(TSqlStatement&& other) noexcept
    : Statement(std::move(other.Statement)), Engine(other.Engine), Shown(std::move(other.Shown)),
      Pool(std::move(other.Pool)), PoolKey(std::move(other.PoolKey)), Position(other.Position) {}

void TSqlStatement::Rethrow(const TSqlError& error) const {
    // Keeps the engine's message and code and uses this statement's shown text only when the error
    // carries none.
    throw TSqlError(error.EngineMessage, error.Statement.isEmpty() ? Shown : error.Statement,
                    error.EngineCode);
}

TSqlStatement& TSqlStatement::Integer(qint64 value) {
    try {
        // Pre-increment makes parameters 1-based: a fresh or reset statement binds its first value
        // at 1.
        Statement->BindInteger(++Position, value);
    } catch (const TSqlError& e) {
        Rethrow(e);
    }
    return *this;
}

TSqlStatement& TSqlStatement::Float(double value) {
    try {
        Statement->BindFloat(++Position, value);
    } catch (const TSqlError& e) {
        Rethrow(e);
    }
    return *this;
}

TSqlStatement& TSqlStatement::Text(const QByteArray& utf8) {
    try {
        Statement->BindText(++Position, utf8);
    } catch (const TSqlError& e) {
        Rethrow(e);
    }
    return *this;
}

TSqlStatement& TSqlStatement::Text(const QString& value) {
    return Text(value.toUtf8());
}

TSqlStatement& TSqlStatement::Null() {
    try {
        Statement->BindNull(++Position);
    } catch (const TSqlError& e) {
        Rethrow(e);
    }
    return *this;
}

TSqlStatement& TSqlStatement::Bind(const TSqlParam& param) {
    const TSqlValue& value = param.Get();
    if (std::holds_alternative<qint64>(value))
        return Integer(std::get<qint64>(value));
    if (std::holds_alternative<double>(value))
        return Float(std::get<double>(value));
    // Checked after the numeric cases and before the plain text case, so a like pattern sent to
    // PostgreSQL is converted while every other text goes through unchanged.
    if (param.ValueKind() == TSqlParam::TKind::LikePattern && Engine &&
        Engine->Dialect() == TSqlDialect::PostgreSQL)
        return Text(ServerLikePattern(std::get<QString>(value)));
    if (std::holds_alternative<QString>(value))
        return Text(std::get<QString>(value));
    return Null();
}

TSqlStatement& TSqlStatement::BindAll(const TSqlParams& params) {
    const int expected = ParameterCount();
    // Checked before anything is bound: with two placeholders and three values the call throws and
    // leaves every parameter as it was.
    if (expected != int(params.size()))
        throw TSqlError(QStringLiteral("The statement has %1 placeholder(s) but was given %2 value(s).")
                            .arg(expected)
                            .arg(params.size()),
                        Shown);
    for (const TSqlParam& param : params)
        Bind(param);
    return *this;
}

int TSqlStatement::ParameterCount() const {
    return Statement->ParameterCount();
}

bool TSqlStatement::IsReadOnly() const {
    return Statement->IsReadOnly();
}

bool TSqlStatement::Step() {
    try {
        return Statement->Step();
    } catch (const TSqlError& e) {
        Rethrow(e);
    }
}

// Resets on both the failing and the succeeding path, so the statement never keeps its read open
// and its next binder starts again at parameter 1.
qint64 TSqlStatement::Execute() {
    try {
        while (Statement->Step()) {
        }
    } catch (const TSqlError& e) {
        Reset();
        Rethrow(e);
    }
    Reset();
    // Without an engine the result is 0.
    return Engine ? Engine->LastInsertId() : 0;
}

void TSqlStatement::Reset() {
    // The error of a failed step was reported by the step itself.
    Statement->Reset();
    Position = 0;
}

int TSqlStatement::ColumnCount() const {
    return Statement->ColumnCount();
}

QString TSqlStatement::ColumnName(int column) const {
    return QString::fromUtf8(Statement->ColumnNameUtf8(column));
}

const char* TSqlStatement::ColumnNameUtf8(int column) const {
    return Statement->ColumnNameUtf8(column);
}

const char* TSqlStatement::ColumnDeclaredTypeUtf8(int column) const {
    return Statement->ColumnDeclaredTypeUtf8(column);
}

QString TSqlStatement::ColumnDeclaredType(int column) const {
    return QString::fromUtf8(Statement->ColumnDeclaredTypeUtf8(column));
}

QString TSqlStatement::ColumnText(int column) const {
    const QByteArrayView text = Statement->ColumnUtf8(column);
    // The explicit length is passed because the view need not end in a zero byte.
    return QString::fromUtf8(text.data(), text.size());
}
