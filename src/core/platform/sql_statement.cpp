#include "core/platform/sql_statement.h"

#include "core/platform/errors.h"

#include <sqlite3.h>

TSqlStatement::TSqlStatement(sqlite3* db, sqlite3_stmt* statement, QString shownStatement)
    : Db(db), Statement(statement), Shown(std::move(shownStatement)) {}

TSqlStatement::~TSqlStatement() {
    sqlite3_finalize(Statement);
}

TSqlStatement::TSqlStatement(TSqlStatement&& other) noexcept
    : Db(other.Db), Statement(other.Statement), Shown(std::move(other.Shown)), Position(other.Position) {
    other.Statement = nullptr;
}

void TSqlStatement::Fail() const {
    throw TSqlError(QString::fromUtf8(sqlite3_errmsg(Db)), Shown);
}

TSqlStatement& TSqlStatement::Integer(qint64 value) {
    if (sqlite3_bind_int64(Statement, ++Position, value) != SQLITE_OK)
        Fail();
    return *this;
}

TSqlStatement& TSqlStatement::Float(double value) {
    if (sqlite3_bind_double(Statement, ++Position, value) != SQLITE_OK)
        Fail();
    return *this;
}

TSqlStatement& TSqlStatement::Text(const QByteArray& utf8) {
    if (sqlite3_bind_text(Statement, ++Position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail();
    return *this;
}

TSqlStatement& TSqlStatement::Text(const QString& value) {
    return Text(value.toUtf8());
}

TSqlStatement& TSqlStatement::Null() {
    if (sqlite3_bind_null(Statement, ++Position) != SQLITE_OK)
        Fail();
    return *this;
}

bool TSqlStatement::Step() {
    const int rc = sqlite3_step(Statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail();
}

qint64 TSqlStatement::Execute() {
    const int rc = sqlite3_step(Statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(Db));
        Reset();
        throw TSqlError(message, Shown);
    }
    Reset();
    return sqlite3_last_insert_rowid(Db);
}

void TSqlStatement::Reset() {
    // The error of a failed step was reported by the step itself.
    sqlite3_reset(Statement);
    Position = 0;
}

int TSqlStatement::ColumnCount() const {
    return sqlite3_column_count(Statement);
}

QString TSqlStatement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(Statement, column));
}

const char* TSqlStatement::ColumnNameUtf8(int column) const {
    const char* name = sqlite3_column_name(Statement, column);
    return name ? name : "";
}

const char* TSqlStatement::ColumnDeclaredTypeUtf8(int column) const {
    const char* type = sqlite3_column_decltype(Statement, column);
    return type ? type : "";
}

QString TSqlStatement::ColumnDeclaredType(int column) const {
    return QString::fromUtf8(sqlite3_column_decltype(Statement, column));
}

TSqlStatement::TColumnType TSqlStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(Statement, column)) {
    case SQLITE_INTEGER: return TColumnType::Integer;
    case SQLITE_FLOAT: return TColumnType::Float;
    case SQLITE_NULL: return TColumnType::Null;
    case SQLITE_BLOB: return TColumnType::Blob;
    default: return TColumnType::Text;
    }
}

qint64 TSqlStatement::ColumnInteger(int column) const {
    return sqlite3_column_int64(Statement, column);
}

double TSqlStatement::ColumnFloat(int column) const {
    return sqlite3_column_double(Statement, column);
}

QByteArrayView TSqlStatement::ColumnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(Statement, column));
}

QString TSqlStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(Statement, column));
}
