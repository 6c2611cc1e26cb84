#pragma once
// A query result held in memory: exact record count as soon as it is open,
// First/Next/Eof, fields by case-insensitive name, and in-place editing
// (Edit/Append, assign, Post) of single-table results "Select * From T ...".
// Post writes only the assigned columns with bound parameters, so unassigned
// columns keep their defaults, and reads the stored row back (new ID included).
// A result read forward only holds its current row alone (see OpenForwardOnly).

#include "core/platform/date_time.h"
#include "core/platform/sql_value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <memory>
#include <variant>
#include <vector>

class TSqlConnection;
class TSqlDataset;
class TSqlStatement;

class TSqlField {
public:
    TSqlField(TSqlDataset& dataset, int index) : Dataset(dataset), Index(index) {}

    const QString& Name() const;
    bool IsNull() const;
    // Readers: NULL reads as 0, 0.0, empty text or the zero date-time.
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // Date-time columns read "yyyy-mm-dd" at midnight, else "yyyy-mm-dd hh:nn:ss";
    // real numbers read in their shortest form ("2", "2.5") with the regional
    // decimal separator.
    QString AsString() const;
    TDateTime AsDateTime() const;

    // Writers, only while editing or appending.
    void SetInteger(qint64 value) const;
    void SetFloat(double value) const;
    void SetString(const QString& value) const; // a date-time column parses the text
    void SetDateTime(TDateTime value) const;
    void SetNull() const;

private:
    const TSqlValue& Value() const;
    TSqlDataset& Dataset;
    int Index;
};

class TSqlDataset {
public:
    enum class TState { Inactive, Browse, Edit, Insert };

    explicit TSqlDataset(TSqlConnection& connection);
    ~TSqlDataset();
    TSqlDataset(const TSqlDataset&) = delete;
    TSqlDataset& operator=(const TSqlDataset&) = delete;

    // Closes, translates the Jet text, runs it with the values bound to its
    // placeholders in order, and keeps every row.
    void Open(const QString& jetSql, const TSqlParams& params = {});
    // The same, for a reader that reads each row once, front to back: only
    // the current row is held, Next() steps the statement to the next one,
    // and the statement is finished at the end (or by Close). The number of
    // rows is not known (RecordCount throws) and the rows cannot be edited.
    void OpenForwardOnly(const QString& jetSql, const TSqlParams& params = {});
    // Closes and runs a statement that returns no rows; gives the changed row count.
    int ExecSql(const QString& jetSql, const TSqlParams& params = {});
    void Close();

    bool Active() const { return State != TState::Inactive; }
    TState CurrentState() const { return State; }
    const QString& SqlText() const { return Sql; }
    // The values bound to the last statement's placeholders.
    const TSqlParams& SqlParams() const { return Params; }
    int RecordCount() const;
    int RecNo() const { return Current; } // 0-based position; == RecordCount() at Eof
    bool Eof() const { return Current >= RowsBefore + int(Rows.size()); }
    bool IsEmpty() const { return Rows.isEmpty() && RowsBefore == 0; }
    void First();
    void Next();

    int FieldCount() const { return int(Shape.Columns.size()); }
    TSqlField Field(int index);
    TSqlField FieldByName(const QString& name); // throws TSqlError when absent
    int FieldIndex(const QString& name) const;  // -1 when absent
    // The same for a name literal, remembered for the rows to come (see
    // ColumnByAddress): what loaders call on every row.
    int FieldIndexOf(const char* name);

    // The typed readers and writers every loader and save uses: the current
    // row's field of that name (letter case ignored); a missing field throws
    // TSqlError. Readers follow TSqlField (NULL reads as 0, 0.0, empty text).
    QString TextOf(const char* name) { return Field(IndexOrThrow(name)).AsString(); }
    int IntegerOf(const char* name) { return Field(IndexOrThrow(name)).AsInteger(); }
    double FloatOf(const char* name) { return Field(IndexOrThrow(name)).AsFloat(); }
    TDateTime DateTimeOf(const char* name) { return Field(IndexOrThrow(name)).AsDateTime(); }
    void SetText(const char* name, const QString& value) { Field(IndexOrThrow(name)).SetString(value); }
    void SetInteger(const char* name, qint64 value) { Field(IndexOrThrow(name)).SetInteger(value); }
    void SetFloat(const char* name, double value) { Field(IndexOrThrow(name)).SetFloat(value); }
    void SetDateTime(const char* name, TDateTime value) { Field(IndexOrThrow(name)).SetDateTime(value); }

    void Edit();
    void Append();
    void Post();
    void Cancel();

private:
    friend class TSqlField;
    struct TColumn {
        QString Name;
        QByteArray NameUtf8;         // as the engine gives it, to compare with a new result's
        QByteArray DeclaredTypeUtf8; // the result column's, as the engine gives it; empty for expressions
        bool IsDateTime = false;
        QString TableColumnType; // declared type in the edited table, for conversions
    };
    using TRow = QVector<TSqlValue>;

    // Translates and prepares the statement and sets up the result's columns.
    TSqlStatement PrepareResult(const QString& jetSql, const TSqlParams& params);
    void ReadRow(const TSqlStatement& statement, TRow& row) const;
    void ReadNextRow();
    void RequireEditing(const char* operation) const;
    void Assign(int index, TSqlValue value);
    void ReloadRow(qint64 key, const QString& keyColumn);
    // A new row of a table without a key: kept as written.
    void KeepWrittenRow();

    TSqlConnection& Connection;
    TState State = TState::Inactive;
    QString Sql;
    TSqlParams Params;
    int IndexOrThrow(const char* name);

    struct TRememberedName {
        int Index = -1;
        QByteArray Name;
    };
    // A result's columns and the tables to find them by name.
    struct TShape {
        QList<TColumn> Columns;
        QHash<QString, int> ByName;       // name as the engine gives it -> first column
        QHash<QString, int> ByFoldedName; // lower-case name -> first column of that name
        // The typed readers are called with the same name literals on every
        // row: the column found for a name's address is kept with the name's
        // bytes as asked, and those are compared before use (a plain byte
        // compare, no letter-case folding), so a reused address never gives
        // another column.
        QHash<const char*, TRememberedName> ByAddress;
        QString UpdatableTable; // set when the statement is "Select * From <table> ..."
    };
    void KeepShape();
    static constexpr size_t KeptShapes = 4;
    TShape Shape;                      // the open result's
    std::vector<TShape> EarlierShapes; // newest first
    QList<TRow> Rows;
    int Current = 0;
    // Reading forward only: the statement still stepping (none once done),
    // and the rows already left behind; Rows holds the current row alone.
    std::unique_ptr<TSqlStatement> Stream;
    bool ForwardOnly = false;
    int RowsBefore = 0;

    TRow Buffer; // the row being edited or appended
    QVector<bool> Assigned;
    TRow Original; // the row as read, while editing
};
