#pragma once
// The SQL an engine is written to. The translator turns the program's Jet
// statements into a dialect (jet_translator.h); the few statements the
// platform builds itself from the schema's names (the dataset's writes, bulk
// inserts) are made here, so a new engine adds its dialect in these two places.

#include <QString>
#include <QStringList>

enum class TSqlDialect { SQLite, PostgreSQL };

// A table's or column's name as the dialect quotes it ("Year" is a keyword);
// on PostgreSQL in lower case, as the program's tables are made there.
QString QuotedName(TSqlDialect dialect, const QString& name);
// INSERT of the named columns, one placeholder each; no columns: every default.
QString InsertStatement(TSqlDialect dialect, const QString& table, const QStringList& columns);
// UPDATE of the named columns of the row whose key column is the last placeholder.
QString UpdateStatement(TSqlDialect dialect, const QString& table, const QStringList& columns,
                        const QString& keyColumn);
// Every column of the row whose key (the placeholder) is in keyColumn, or,
// for an empty keyColumn, of the row the engine's last insert made (SQLite:
// its rowid; PostgreSQL: the drawn key of the program's tables, "ID").
QString SelectRowStatement(TSqlDialect dialect, const QString& table, const QString& keyColumn);
