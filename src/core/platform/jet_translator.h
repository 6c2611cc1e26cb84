#pragma once
// Turns a fully assembled statement in the Jet dialect into SQLite SQL.
//
// Every statement of the program is written in the Jet dialect and runs through this
// translator just before SQLite prepares it. The translation is lexical: one tokenizer
// pass, then a few local rewrites; everything else passes through with its spacing.
//
//   #2012-05-01#              -> '2012-05-01 00:00:00'   (dates are stored as that text)
//   #2012-05-01 23.59.59#     -> '2012-05-01 23:59:59'
//   Select [Distinct] Top n   -> Select [Distinct] ... LIMIT n
//   DateCol1 - DateCol2       -> (julianday(DateCol1) - julianday(DateCol2))
//   a & b                     -> a || b
//   "text"                    -> 'text'                   (Jet reads it as a string)
//   ?                         -> ?                        (a placeholder for a bound value)
//
// Values travel as bound parameters: a statement is a constant text with "?" where each
// value goes, kept as it stands (in order, so the values are bound in the order written).
// Quoted strings are opaque: a constant such as 'O''Brien' or '%#12%' is never rewritten.
// Anything the tokenizer cannot classify, a malformed date literal, or date arithmetic
// other than the difference of two date columns is refused with a TSqlError, so that no
// statement silently means something else in SQLite.

#include "core/platform/sql_engine.h"

#include <QSet>
#include <QString>

class TJetTranslator {
public:
    // dateColumns: names of the columns declared DATETIME (any case; compared without case).
    // dialect: the engine the text is written for.
    // textColumns: names that are text columns in every table that has them
    // (the server orders them as the file does).
    explicit TJetTranslator(QSet<QString> dateColumns, TSqlDialect dialect = TSqlDialect::SQLite,
                            QSet<QString> textColumns = {});

    // Throws TSqlError(message, jetSql) when the text cannot be translated.
    QString Translate(const QString& jetSql) const;

private:
    QSet<QString> DateColumns; // lower case
    QSet<QString> TextColumns; // lower case
    TSqlDialect Dialect;
};
