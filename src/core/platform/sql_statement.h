#pragma once
// One prepared native statement, finalised when it goes. The connection
// prepares it (TSqlConnection::Prepare); parameters are bound by position in
// order, a step gives the next row, and a reset makes it ready for the next
// set of values. Every failure throws TSqlError with the engine's message and
// the statement as it should be shown.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

class TSqlStatement {
public:
    TSqlStatement(sqlite3* db, sqlite3_stmt* statement, QString shownStatement);
    ~TSqlStatement();
    TSqlStatement(TSqlStatement&& other) noexcept;
    TSqlStatement& operator=(TSqlStatement&&) = delete;
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Binders fill the next parameter (1, 2, ...) and return the statement.
    TSqlStatement& Integer(qint64 value);
    TSqlStatement& Float(double value);
    TSqlStatement& Text(const QString& value);
    TSqlStatement& Text(const QByteArray& utf8);
    TSqlStatement& Null();

    // Runs to the next row: true with a row to read, false when done.
    bool Step();
    // Runs a statement that returns no rows, then resets it for the next use;
    // gives the ID of the row it inserted (the last one of the connection).
    qint64 Execute();
    // Ready to run again: the next binder fills the first parameter.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    QString ColumnDeclaredType(int column) const; // empty for expressions
    // The same as the engine holds them, valid while the statement lives.
    const char* ColumnNameUtf8(int column) const;
    const char* ColumnDeclaredTypeUtf8(int column) const; // "" for expressions
    enum class TColumnType { Integer, Float, Text, Blob, Null };
    TColumnType ColumnType(int column) const;
    qint64 ColumnInteger(int column) const;
    double ColumnFloat(int column) const;
    QString ColumnText(int column) const;
    // The text's bytes as the engine holds them, valid until the next step.
    QByteArrayView ColumnUtf8(int column) const;

    const QString& ShownStatement() const { return Shown; }

private:
    [[noreturn]] void Fail() const;
    sqlite3* Db;
    sqlite3_stmt* Statement;
    QString Shown;
    int Position = 0;
};
