#include "core/platform/sql_dialect.h"

namespace {
QString Placeholders(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QLatin1String(", "));
}
} // namespace

QString QuotedName(TSqlDialect dialect, const QString& name) {
    // The server's tables and columns are made with lower-case names (its
    // unquoted names fold to lower case, so the Jet texts find them as written).
    QString inner = dialect == TSqlDialect::PostgreSQL ? name.toLower() : name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString InsertStatement(TSqlDialect dialect, const QString& table, const QStringList& columns) {
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO ") + QuotedName(dialect, table) +
               QStringLiteral(" DEFAULT VALUES");
    QStringList names;
    for (const QString& column : columns)
        names << QuotedName(dialect, column);
    return QStringLiteral("INSERT INTO ") + QuotedName(dialect, table) + QStringLiteral(" (") +
           names.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") + Placeholders(columns.size()) +
           QLatin1Char(')');
}

QString UpdateStatement(TSqlDialect dialect, const QString& table, const QStringList& columns,
                        const QString& keyColumn) {
    QStringList sets;
    for (const QString& column : columns)
        sets << QuotedName(dialect, column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + QuotedName(dialect, table) + QStringLiteral(" SET ") +
           sets.join(QLatin1String(", ")) + QStringLiteral(" WHERE ") + QuotedName(dialect, keyColumn) +
           QStringLiteral(" = ?");
}

QString SelectRowStatement(TSqlDialect dialect, const QString& table, const QString& keyColumn) {
    // SQLite keeps every row's own key in rowid, the last insert's included;
    // on PostgreSQL the program's tables draw their key "ID" from a sequence.
    const QString lastInsert =
        dialect == TSqlDialect::SQLite ? QStringLiteral("rowid") : QuotedName(dialect, QStringLiteral("ID"));
    const QString key = keyColumn.isEmpty() ? lastInsert : QuotedName(dialect, keyColumn);
    return QStringLiteral("SELECT * FROM ") + QuotedName(dialect, table) + QStringLiteral(" WHERE ") + key +
           QStringLiteral(" = ?");
}
