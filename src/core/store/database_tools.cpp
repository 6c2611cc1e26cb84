/*
 * Administrator tools over one database: a file or a PostgreSQL server is opened, checked or
 * queried, and the connection closes when each function returns. File opens pass CheckProgramFile,
 * so a file of another program is refused before anything is written to it; server opens have no
 * such check. CheckDatabaseServer compares the server against a schema built fresh by
 * CreateDatabaseSchema. Both query functions use WriteRows to send a names row and then the data
 * rows.
 */
#include "core/store/database_tools.h"

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/store/database_schema.h"

#include <QFileInfo>
#include <QTemporaryDir>

bool RecoverDatabaseFile(const QString& fileName) {
    const QString journal = fileName + QStringLiteral("-journal");
    // Measured before the open, since the open itself may roll the journal back and remove it. The
    // result is true only when a non-empty journal was there before and is gone after the close,
    // e.g. a 4096-byte journal that the open removed.
    const bool cutOff = QFileInfo(journal).size() > 0;
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ExistingOnly, CheckProgramFile);
    connection.Close();
    return cutOff && !QFileInfo::exists(journal);
}

QStringList CheckDatabaseFile(const QString& fileName) {
    TSqlConnection connection;
    connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
    const QString verdict = connection.CheckIntegrity();
    // The engine reports a sound file as a single "ok"; any other text holds one problem per line.
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
        return {};
    return verdict.split(QLatin1Char('\n'));
}

QStringList CheckDatabaseServer(const QString& server, QStringList& done) {
    QStringList problems;
    auto engine = std::make_unique<TPostgresEngine>(server);
    // The version is read from the engine before it is moved into the connection.
    const int major = engine->ServerMajorVersion();
    done << QStringLiteral("server version %1").arg(major);
    if (major < 15)
        problems << QStringLiteral("the server is PostgreSQL %1; the program needs 15 or later").arg(major);
    TSqlConnection connection;
    connection.Open(std::move(engine));
    // Every later statement on this connection runs in a read-only transaction, so the check
    // writes nothing to the server.
    connection.ExecuteNative(QStringLiteral("SET default_transaction_read_only = on"));

    const int version = ReadSchemaVersion(connection);
    done << QStringLiteral("schema version %1").arg(version);
    if (version != CurrentSchemaVersion)
        problems << QStringLiteral("schema version %1; this program writes %2")
                        .arg(version)
                        .arg(CurrentSchemaVersion);

    // The program's schema as it makes it, in a scratch file: every table
    // and column of it must be on the server.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw THotelError(QStringLiteral("Cannot create a temporary folder for the check."));
    TSqlConnection reference;
    reference.Open(scratch.filePath(QStringLiteral("reference.db")),
                   TSqlConnection::TOpenMode::CreateIfMissing);
    CreateDatabaseSchema(reference);
    // Counts only the columns of tables present on the server, so a missing table adds none to the
    // total.
    int columns = 0;
    for (const QString& name : reference.TableNames()) {
        const TSqlTableInfo* wanted = reference.Table(name);
        const TSqlTableInfo* present = connection.Table(name);
        if (!present) {
            problems << QStringLiteral("the table %1 is missing").arg(wanted->Name);
            continue;
        }
        for (const TSqlColumnInfo& column : wanted->Columns) {
            ++columns;
            if (present->ColumnIndex(column.Name) < 0)
                problems << QStringLiteral("the column %1.%2 is missing").arg(wanted->Name, column.Name);
        }
    }
    done << QStringLiteral("%1 tables with %2 columns").arg(reference.TableNames().size()).arg(columns);

    TSqlStatement constraint = connection.Prepare(
        QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = 'reservationroomnights'"));
    if (!constraint.Step() || constraint.ColumnInteger(0) != 1)
        problems << QStringLiteral("the rule against two bookings of one room's night (the constraint "
                                   "ReservationRoomNights) is missing");
    else
        done << QStringLiteral("the rule against two bookings of one room's night is in place");

    // Every row of every table read once: the server reads each page it keeps.
    qint64 rows = 0;
    {
        TReadSnapshot snapshot(connection);
        // The server's own table list is used, so tables outside the program's schema are read
        // too; each row is only stepped over, not kept.
        for (const QString& name : connection.TableNames()) {
            TSqlStatement all =
                connection.Prepare(QStringLiteral("SELECT * FROM ") + QuotedName(connection.Dialect(), name));
            while (all.Step())
                ++rows;
        }
    }
    done << QStringLiteral("%1 rows read").arg(rows);
    return problems;
}

namespace {

// Hands `row` the column names first, then each row's values, so a statement with no rows still
// yields the names row.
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
    connection.AllowOnlyReading();
    WriteRows(connection, sql, row);
}

void QueryDatabaseServer(const QString& server, const QString& sql,
                         const std::function<void(const QStringList&)>& row) {
    TSqlConnection connection;
    // Unlike the file query, no CheckProgramFile runs here, so any database the string names can
    // be queried.
    connection.Open(std::make_unique<TPostgresEngine>(server));
    connection.AllowOnlyReading();
    WriteRows(connection, sql, row);
}
