#include "core/store/database_tools.h"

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

void QueryDatabaseFile(const QString& fileName, const QString& sql,
                       const std::function<void(const QStringList&)>& row) {
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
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
