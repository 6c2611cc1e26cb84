/*
 * Copies every row of a hotel into an empty database and proves the copy before keeping it.
 * CopyHotel reads the source in one read snapshot, makes the program's tables on the target, and
 * fills each table in one target transaction. It then compares a row count and an order-free hash
 * sum per table on both sides, using SumOf and RowBytes, and commits only when all agree.
 * CopyHotelBetween opens both ends as a server or a folder's file.
 */
#include "core/store/database_copy.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/file_writing.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dialect.h"
#include "core/platform/sql_statement.h"
#include "core/store/database_schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>

namespace {

// One row's values as bytes that mean the same on both engines: whole
// numbers, real numbers at full precision, texts as UTF-8, NULL apart.
QByteArray RowBytes(const TSqlStatement& row) {
    QByteArray bytes;
    for (int i = 0; i < row.ColumnCount(); ++i) {
        switch (row.ColumnType(i)) {
        // Each value starts with a marker byte and a type letter, so a NULL and an empty text, or
        // the integer 5 and the text "5", give different bytes.
        case TSqlColumnType::Null: bytes += "\x01N"; break;
        case TSqlColumnType::Integer: bytes += "\x01I" + QByteArray::number(row.ColumnInteger(i)); break;
        case TSqlColumnType::Float: {
            // A real that holds a whole number reads as one on either engine.
            const double value = row.ColumnFloat(i);
            // Seventeen significant digits print a double so that it reads back exactly: 0.1
            // becomes 0.10000000000000001, the same text on both sides.
            bytes += "\x01R" + QByteArray::number(value, 'g', 17);
            break;
        }
        default: bytes += "\x01T" + row.ColumnUtf8(i).toByteArray(); break;
        }
    }
    return bytes;
}

// The table's rows and a sum of their rows' hashes, which no order of rows changes.
struct TTableSum {
    qint64 Rows = 0;
    quint64 Sum = 0;
};

QString SelectColumns(const TSqlConnection& connection, const TSqlTableInfo& table) {
    QStringList names;
    for (const TSqlColumnInfo& column : table.Columns)
        names << QuotedName(connection.Dialect(), column.Name);
    return QStringLiteral("SELECT ") + names.join(QLatin1String(", ")) + QStringLiteral(" FROM ") +
           QuotedName(connection.Dialect(), table.Name);
}

TTableSum SumOf(const TSqlConnection& connection, const TSqlTableInfo& table) {
    TSqlStatement rows = connection.Prepare(SelectColumns(connection, table));
    TTableSum sum;
    while (rows.Step()) {
        // The first 8 bytes of the row's SHA-256 become a 64-bit number, first byte highest. The
        // unsigned additions wrap around, so the sum is the same whatever order the engine returns
        // the rows in.
        const QByteArray digest = QCryptographicHash::hash(RowBytes(rows), QCryptographicHash::Sha256);
        quint64 part = 0;
        for (int i = 0; i < 8; ++i)
            part = (part << 8) | quint8(digest[i]);
        sum.Sum += part;
        ++sum.Rows;
    }
    return sum;
}

} // namespace

QList<TCopiedTable> CopyHotel(TSqlConnection& from, TSqlConnection& to) {
    // Every table as it was at one moment, while the desks go on working.
    TReadSnapshot snapshot(from);
    // This is checked before any table is made, so a target that already holds a hotel is refused
    // untouched.
    if (!to.TableNames().isEmpty())
        throw THotelError(QStringLiteral("The target %1 is not empty; a hotel is copied only into an empty "
                                         "database, never over another.")
                              .arg(to.FileName()));
    // Only a source at exactly CurrentSchemaVersion is copied. The target gets the current tables,
    // and the inserts name the source's columns.
    const int version = ReadSchemaVersion(from);
    if (version != CurrentSchemaVersion)
        throw THotelError(QStringLiteral("The source %1 has schema %2; open it with this program once (which "
                                         "brings it to schema %3) and copy it then.")
                              .arg(from.FileName())
                              .arg(version)
                              .arg(CurrentSchemaVersion));
    CreateDatabaseSchema(to);

    QList<TCopiedTable> copied;
    // The deletes, the inserts and the checks below run in this transaction, so a throw before
    // Commit leaves none of them committed.
    TTransaction transaction(to);
    for (const QString& name : from.TableNames()) {
        const TSqlTableInfo* source = from.Table(name);
        const TSqlTableInfo* target = to.Table(name);
        if (!source || !target)
            throw THotelError(QStringLiteral("The table %1 is missing on one side of the copy.").arg(name));
        // The new schema's own rows (the user Admin, the lists) give way to the hotel's.
        to.ExecuteNative(QStringLiteral("DELETE FROM ") + QuotedName(to.Dialect(), target->Name));
        QStringList columns;
        for (const TSqlColumnInfo& column : source->Columns)
            columns << column.Name;
        TSqlStatement rows = from.Prepare(SelectColumns(from, *source));
        // The select and the insert name the source's columns in the same order, so the value read
        // at position i is bound to column i of the insert.
        TSqlStatement insert = to.Prepare(InsertStatement(to.Dialect(), target->Name, columns));
        qint64 count = 0;
        while (rows.Step()) {
            // Each value is bound with the type the source gives it, so a NULL stays NULL and an
            // integer is not turned into text.
            for (int i = 0; i < rows.ColumnCount(); ++i) {
                switch (rows.ColumnType(i)) {
                case TSqlColumnType::Null: insert.Null(); break;
                case TSqlColumnType::Integer: insert.Integer(rows.ColumnInteger(i)); break;
                case TSqlColumnType::Float: insert.Float(rows.ColumnFloat(i)); break;
                default: insert.Text(rows.ColumnUtf8(i).toByteArray()); break;
                }
            }
            insert.Execute();
            ++count;
        }
        copied << TCopiedTable{name, count};
        // The server's keys go on after the highest one copied.
        if (to.Dialect() == TSqlDialect::PostgreSQL && target->PrimaryKey.compare(QLatin1String("id")) == 0)
            to.ExecuteNative(QStringLiteral("SELECT setval(pg_get_serial_sequence('") +
                             target->Name.toLower() +
                             QStringLiteral("', 'id'), coalesce(max(id), 1), max(id) IS NOT NULL) FROM ") +
                             QuotedName(to.Dialect(), target->Name));
    }
    // The tables are read again only after all are filled. The target is read inside the open
    // transaction, so it sees its own uncommitted rows, and any mismatch throws before Commit.
    for (const QString& name : from.TableNames()) {
        const TTableSum source = SumOf(from, *from.Table(name));
        const TTableSum target = SumOf(to, *to.Table(name));
        if (source.Rows != target.Rows || source.Sum != target.Sum)
            throw THotelError(
                QStringLiteral("The copy of the table %1 differs from its source (%2 rows against "
                               "%3); nothing was kept.")
                    .arg(name)
                    .arg(target.Rows)
                    .arg(source.Rows));
    }
    transaction.Commit();
    // The engine's statistics of the new tables, for its plans.
    to.ExecuteNative(QStringLiteral("ANALYZE"));
    return copied;
}

bool NamesServer(const QString& place) {
    return place.startsWith(QLatin1String("postgresql://")) ||
           place.startsWith(QLatin1String("postgres://")) || place.contains(QLatin1Char('='));
}

QList<TCopiedTable> CopyHotelBetween(const QString& from, const QString& to) {
    TSqlConnection source;
    if (NamesServer(from)) {
        source.Open(std::make_unique<TPostgresEngine>(from));
    } else {
        const QString file = DatabaseFileIn(from);
        if (!QFileInfo(file).isFile())
            throw THotelError(QStringLiteral("There is no database file \"%1\".").arg(file));
        source.Open(file, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
    }

    QList<TCopiedTable> copied;
    if (NamesServer(to)) {
        TSqlConnection target;
        target.Open(std::make_unique<TPostgresEngine>(to));
        copied = CopyHotel(source, target);
    } else {
        const QString file = DatabaseFileIn(to);
        // A link is refused even when its target is missing, a case that exists() alone reports as
        // absent because it follows the link.
        if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
            throw THotelError(
                QStringLiteral("The database file \"%1\" already exists; a hotel is copied only "
                               "where there is none.")
                    .arg(file));
        if (!MakePrivateFolder(QFileInfo(file).absolutePath()))
            throw THotelError(
                QStringLiteral("Cannot create the folder \"%1\".").arg(QFileInfo(file).absolutePath()));
        // Built under another name and named once complete: a copy cut short leaves no database.
        const QString building = file + QStringLiteral(".copying");
        // This removes a ".copying" file left by an earlier copy that was cut short, so the target
        // opens as a new file.
        QFile::remove(building);
        try {
            {
                // The connection lives only in this block, so the file is closed before it is
                // renamed.
                TSqlConnection target;
                target.Open(building, TSqlConnection::TOpenMode::CreateIfMissing);
                // Guests' data: the file is the user's own (or the shared folder's group's), as every
                // database the program makes.
                if (!ApplyFileAccess(building))
                    throw THotelError(QStringLiteral("Cannot set who may read \"%1\": %2")
                                          .arg(building, QString::fromLocal8Bit(std::strerror(errno))));
                copied = CopyHotel(source, target);
            }
            RenameWithoutReplacing(building, file);
        } catch (...) {
            QFile::remove(building);
            QFile::remove(building + QStringLiteral("-journal"));
            throw;
        }
    }
    return copied;
}
