#include "core/store/database_tools.h"

#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_schema.h"

QStringList CheckDatabaseFile(const QString& fileName) {
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
    const QString verdict = connection.CheckIntegrity();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
        return {};
    return verdict.split(QLatin1Char('\n'));
}

namespace {

void WriteRows(TSqlConnection& connection, const QString& sql,
               const std::function<void(const QStringList&)>& row) {
    TSqlStatement statement = connection.Prepare(sql);
    QStringList names;
    for (int i = 0; i < statement.ColumnCount(); ++i)
        names << statement.ColumnName(i);
    row(names);
    while (statement.Step()) {
        QStringList values;
        for (int i = 0; i < statement.ColumnCount(); ++i)
            values << statement.ColumnText(i);
        row(values);
    }
}

} // namespace

void QueryDatabaseFile(const QString& fileName, const QString& sql,
                       const std::function<void(const QStringList&)>& row) {
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
    WriteRows(connection, sql, row);
}

void QueryDatabaseServer(const QString& server, const QString& sql,
                         const std::function<void(const QStringList&)>& row) {
    TSqlConnection connection;
    connection.Open(std::make_unique<TPostgresEngine>(server));
    connection.ExecuteNative(QStringLiteral("SET default_transaction_read_only = on"));
    WriteRows(connection, sql, row);
}
