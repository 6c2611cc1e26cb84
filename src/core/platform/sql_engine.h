#pragma once
// The one interface between the program's data layer and a database engine.
// The connection (sql_connection.h), its statements and the dataset speak
// only to this; SQLite (sqlite_engine.h) is the embedded engine behind it. A
// further engine is one more implementation of these two classes and one
// more target dialect of the translator (jet_translator.h): the store does
// not change.
//
// Every failure throws TSqlError carrying the engine's own code and words.

#include "core/platform/engine_capability.h"
#include "core/platform/sql_dialect.h"
#include "core/platform/sql_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

enum class TSqlColumnType { Integer, Float, Text, Blob, Null };

struct TSqlColumnInfo {
    QString Name;
    QString DeclaredType; // upper case: INTEGER, REAL, TEXT, DATETIME
    bool IsPrimaryKey = false;
    bool IsDateTime() const { return DeclaredType == QLatin1String("DATETIME"); }
};

struct TSqlTableInfo {
    QString Name;
    QList<TSqlColumnInfo> Columns;
    QString PrimaryKey; // empty when the table has none
    int ColumnIndex(const QString& name) const;
};

// One prepared statement of an engine. Placeholders are numbered from 1 in
// the order they stand; a step gives the next row; a reset ends the run
// (and its read of the database), forgets the values, and makes the
// statement ready to run again.
class TSqlEngineStatement {
public:
    virtual ~TSqlEngineStatement() = default;

    virtual int ParameterCount() const = 0;
    virtual void BindInteger(int position, qint64 value) = 0;
    virtual void BindFloat(int position, double value) = 0;
    virtual void BindText(int position, const QByteArray& utf8) = 0;
    virtual void BindNull(int position) = 0;

    // True with a row to read, false when done.
    virtual bool Step() = 0;
    // Never throws: the error of a failed run was thrown by its step.
    virtual void Reset() = 0;
    // True when running the statement cannot change the database.
    virtual bool IsReadOnly() const = 0;

    virtual int ColumnCount() const = 0;
    // As the engine holds them, valid while the statement lives.
    virtual const char* ColumnNameUtf8(int column) const = 0;
    virtual const char* ColumnDeclaredTypeUtf8(int column) const = 0; // "" for expressions
    virtual TSqlColumnType ColumnType(int column) const = 0;
    virtual qint64 ColumnInteger(int column) const = 0;
    virtual double ColumnFloat(int column) const = 0;
    // The text's bytes as the engine holds them, valid until the next step.
    virtual QByteArrayView ColumnUtf8(int column) const = 0;
};

// One open connection of an engine.
class TSqlEngine {
public:
    virtual ~TSqlEngine() = default;

    virtual TSqlDialect Dialect() const = 0;
    virtual bool Has(TEngineCapability capability) const = 0;
    // Where the data is, as a user would name it (a file name, a server).
    virtual QString Location() const = 0;

    // Exactly one statement in the engine's own SQL.
    virtual std::unique_ptr<TSqlEngineStatement> Prepare(const QByteArray& sql) = 0;
    // The engine's own SQL, possibly several statements (the schema, settings).
    virtual void ExecuteScript(const QString& sql) = 0;
    // The key of the last row inserted on this connection, and the rows the
    // last write changed.
    virtual qint64 LastInsertId() const = 0;
    virtual qint64 ChangedRows() const = 0;

    // A write transaction that takes the write lock when it begins, so that
    // its checks and its writes see no other writer in between (a second
    // writer waits for it); nested work uses named savepoints.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void Savepoint(const QByteArray& name) = 0;
    virtual void ReleaseSavepoint(const QByteArray& name) = 0;
    virtual void RollbackToSavepoint(const QByteArray& name) = 0;
    // A read of many statements that sees the database as it was at its
    // first one, whatever others write meanwhile (a backup, a copy).
    virtual void BeginReadSnapshot() = 0;
    virtual void EndReadSnapshot() = 0;

    // Every table of the program's kind (the engine's own left out) with its columns.
    virtual QList<TSqlTableInfo> ReadTables() = 0;
    // The names of the engine's full-text indexes (which ReadTables leaves
    // out: they are derived from the tables and kept by their triggers).
    virtual QStringList ReadSearchIndexes() = 0;

    // --- what a database in one file can do (see TEngineCapability)

    // Copies the whole database, consistently, into `copy` (an open empty
    // database of the same engine). Throws THotelError with the reason.
    using TCopyProgress = std::function<void(int remainingPages, int totalPages)>;
    virtual void CopyTo(TSqlEngine& copy, const TCopyProgress& progress) = 0;
    // The engine's verdict on the whole database: "ok", else one line per problem.
    virtual QString CheckIntegrity() = 0;

    // From now on only statements that read are run: anything that would
    // write, attach another file, change a setting or call a function the
    // program does not offer (the engine's internals) is refused when it is
    // prepared (hotelctl sql). Throws TSqlError.
    virtual void AllowOnlyReading() = 0;

    // --- telling the other connections of a shared database what changed
    // (an engine that serves one program at a time ignores all three)

    // Tells every listening connection of the database, except this one,
    // that `topic` changed: when the current transaction commits (never if
    // it rolls back), at once outside one.
    virtual void Announce(const QByteArray& /*topic*/) {}
    // From now on this connection hears the others' announcements (also
    // after it is made again).
    virtual void ListenToOthers() {}
    // The topics the other connections announced since the last call, in
    // the order heard and each once; never waits and never throws (a lost
    // connection hears nothing until it is made again, and then hears
    // AnyTopic, since what it missed is not known).
    virtual QList<QByteArray> TakeAnnouncements() { return {}; }
    // A descriptor that becomes readable when announcements may be waiting;
    // -1 when there is none (or the connection is lost).
    virtual int AnnouncementSocket() const { return -1; }

    // --- a server that went away (an engine on a file is never away)

    // True while the connection is gone; the reason as the user reads it.
    virtual bool ConnectionLost() const { return false; }
    virtual QString ConnectionLostReason() const { return QString(); }
    // One step of making the connection again without waiting for the
    // server: true once it is made (the next statements run on it). Called
    // again and again (a timer) while the server is away; never throws.
    virtual bool ReconnectWithoutWaiting() { return true; }
    static constexpr const char* AnyTopic = "*";
};
