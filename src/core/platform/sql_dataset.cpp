/*
 * Runs Jet queries and holds their results as rows of TSqlValue: Open reads all rows at once, and
 * OpenForwardOnly keeps the statement and only the current row. TSqlField reads through the
 * dataset's state, from the edit buffer while editing and otherwise from the current row. Results
 * of the "select * from table" shape can be edited: Edit or Append fills Buffer, field setters go
 * through Assign, and Post writes only the assigned columns, then reads the row back. Column
 * metadata of a result (a shape) is kept across Close, so a statement that returns the same
 * columns reuses its name lookups.
 */
#include "core/platform/sql_dataset.h"

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/value_conversions.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Integer, float and null are read as they are; any other type is read as UTF-8 text.
TSqlValue ReadColumn(const TSqlStatement& statement, int i, bool isDateTime) {
    switch (statement.ColumnType(i)) {
    case TSqlStatement::TColumnType::Integer: return statement.ColumnInteger(i);
    case TSqlStatement::TColumnType::Float: return statement.ColumnFloat(i);
    case TSqlStatement::TColumnType::Null: return std::monostate{};
    default: break;
    }
    // A date at midnight is kept as its date, the way every reader gives it
    // back: one short text made once instead of a cut copy on every read.
    const QByteArrayView text = statement.ColumnUtf8(i);
    // 19 characters is the "yyyy-MM-dd HH:mm:ss" form. At midnight only the first 10 characters,
    // the date, are kept.
    if (isDateTime && text.size() == 19 && text.endsWith(" 00:00:00"))
        return QString::fromUtf8(text.first(10));
    return QString::fromUtf8(text);
}

// Values bind one after another in call order; a null alternative binds NULL.
void Bind(TSqlStatement& statement, const TSqlValue& value) {
    if (std::holds_alternative<qint64>(value))
        statement.Integer(std::get<qint64>(value));
    else if (std::holds_alternative<double>(value))
        statement.Float(std::get<double>(value));
    else if (std::holds_alternative<QString>(value))
        statement.Text(std::get<QString>(value));
    else
        statement.Null();
}

// Shortest text of a real number, as a user expects to read it back: "2", "2.5".
QString RealToText(double value) {
    // With 15 significant digits 'g' drops trailing zeros: 2.5 gives "2.5" and 2.0 gives "2". A
    // comma locale then turns "2.5" into "2,5".
    QString text = QString::number(value, 'g', 15);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

bool ParseInteger(const QString& text, qint64& value) {
    bool ok = false;
    // Surrounding blanks are trimmed; "12.5" fails here and leaves the caller to try ParseReal.
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

bool ParseReal(const QString& text, double& value) {
    bool ok = false;
    // The C locale is tried first so "2.5" is read in any locale, then the user's locale so that a
    // comma locale reads "2,5".
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

// A lasting object, so Value can return a reference to it when there is no row.
const TSqlValue NullValue{};

// "Select * From <table> Where ..." is the only shape that can be edited in place.
const QRegularExpression UpdatableShape(
    QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*(where\b.*)?$)"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

} // namespace

// ---------------------------------------------------------------- fields

const QString& TSqlField::Name() const {
    return Dataset.Shape.Columns[Index].Name;
}

// In forward-only mode Rows holds only the current row and RowsBefore equals Current, so the index
// is 0. Otherwise RowsBefore is 0 and the index is Current.
const TSqlValue& TSqlField::Value() const {
    if (Dataset.State == TSqlDataset::TState::Edit || Dataset.State == TSqlDataset::TState::Insert)
        return Dataset.Buffer[Index];
    if (Dataset.Eof())
        return NullValue; // reading an empty result gives empty values, never an error
    return Dataset.Rows[Dataset.Current - Dataset.RowsBefore][Index];
}

bool TSqlField::IsNull() const {
    return std::holds_alternative<std::monostate>(Value());
}

// Doubles are rounded by qRound64 (2.5 gives 3). Text is tried as an integer, then as a real
// ("2.6" gives 3). Unreadable text and null give 0.
qint64 TSqlField::AsLargeInt() const {
    const TSqlValue& v = Value();
    if (std::holds_alternative<qint64>(v))
        return std::get<qint64>(v);
    if (std::holds_alternative<double>(v))
        return qRound64(std::get<double>(v));
    if (std::holds_alternative<QString>(v)) {
        qint64 value = 0;
        if (ParseInteger(std::get<QString>(v), value))
            return value;
        double real = 0;
        return ParseReal(std::get<QString>(v), real) ? qRound64(real) : 0;
    }
    return 0;
}

int TSqlField::AsInteger() const {
    return int(AsLargeInt());
}

double TSqlField::AsFloat() const {
    const TSqlValue& v = Value();
    if (std::holds_alternative<qint64>(v))
        return double(std::get<qint64>(v));
    if (std::holds_alternative<double>(v))
        return std::get<double>(v);
    if (std::holds_alternative<QString>(v)) {
        const QString& text = std::get<QString>(v);
        // Text in a date column gives the date's serial number, and text that is not a date gives
        // 0.
        if (Dataset.Shape.Columns[Index].IsDateTime) {
            TDateTime value;
            return TryTextToDateTime(text, value) ? value.Serial() : 0.0;
        }
        double value = 0;
        return ParseReal(text, value) ? value : 0.0;
    }
    return 0.0;
}

QString TSqlField::AsString() const {
    const TSqlValue& v = Value();
    if (std::holds_alternative<qint64>(v))
        return QString::number(std::get<qint64>(v));
    if (std::holds_alternative<double>(v)) {
        // A number in a date column is shown as a date, with no time part at midnight.
        if (Dataset.Shape.Columns[Index].IsDateTime) {
            const TDateTime value(std::get<double>(v));
            return value.IsMidnight() ? DateToText(value) : DateTimeToText(value);
        }
        return RealToText(std::get<double>(v));
    }
    if (std::holds_alternative<QString>(v)) {
        const QString& text = std::get<QString>(v);
        // This also trims midnight from date text that did not come through ReadColumn, such as a
        // value assigned while editing.
        if (Dataset.Shape.Columns[Index].IsDateTime && text.size() == 19 &&
            text.endsWith(QLatin1String(" 00:00:00")))
            return text.left(10);
        return text;
    }
    return QString();
}

TDateTime TSqlField::AsDateTime() const {
    const TSqlValue& v = Value();
    if (std::holds_alternative<QString>(v)) {
        const QString& text = std::get<QString>(v);
        // Empty text gives the default TDateTime instead of being parsed.
        return text.isEmpty() ? TDateTime() : TextToDateTime(text);
    }
    if (std::holds_alternative<double>(v))
        return TDateTime(std::get<double>(v));
    if (std::holds_alternative<qint64>(v))
        return TDateTime(double(std::get<qint64>(v)));
    return TDateTime();
}

// Each setter goes through Assign, which throws outside Edit or Insert and converts the value to
// the table column's kind.
void TSqlField::SetInteger(qint64 value) const {
    Dataset.Assign(Index, value);
}
void TSqlField::SetFloat(double value) const {
    Dataset.Assign(Index, value);
}
// Every text the store saves passes here: control characters are left out,
// so a name pasted with a NUL in it cannot break later searches.
void TSqlField::SetString(const QString& value) const {
    Dataset.Assign(Index, WithoutControlCharacters(value));
}
void TSqlField::SetDateTime(TDateTime value) const {
    // Dates are stored in the buffer as their text form.
    Dataset.Assign(Index, DateTimeToText(value));
}
void TSqlField::SetNull() const {
    Dataset.Assign(Index, std::monostate{});
}

// ---------------------------------------------------------------- dataset

TSqlDataset::TSqlDataset(TSqlConnection& connection) : Connection(connection) {}

TSqlDataset::~TSqlDataset() = default;

void TSqlDataset::Close() {
    // Sql and Params stay set, so later errors can still name the last statement.
    State = TState::Inactive;
    Stream.reset(); // finishes the statement and so ends its read of the file
    ForwardOnly = false;
    RowsBefore = 0;
    // The current shape is moved into EarlierShapes before the rows that use it go.
    KeepShape();
    Rows.clear();
    Buffer.clear();
    Original.clear();
    Assigned.clear();
    Current = 0;
}

// The shapes of the last few results are kept, newest first: a store
// method that runs two or three statements meets each shape again on its
// next call, and building a shape's tables costs a small result as much
// as the engine's own work.
void TSqlDataset::KeepShape() {
    // An empty shape, as after ExecSql or before any open, is not kept.
    if (Shape.Columns.isEmpty())
        return;
    EarlierShapes.insert(EarlierShapes.begin(), std::move(Shape));
    // Beyond KeptShapes the oldest shape, the last one, is dropped.
    if (EarlierShapes.size() > KeptShapes)
        EarlierShapes.pop_back();
    Shape = TShape();
}

TSqlStatement TSqlDataset::PrepareResult(const QString& jetSql, const TSqlParams& params) {
    // Close runs before preparing, so a failed prepare leaves the dataset inactive. The statement
    // is returned unstepped.
    Close();
    Sql = jetSql;
    Params = params;
    TSqlStatement statement = Connection.PrepareJet(jetSql, params);

    // For example, "select * from [Guests] where Id = ?" captures Guests. "select Name from
    // Guests" and "select * from Guests order by Name" do not match, since only "where" may follow
    // the table.
    const auto match = UpdatableShape.match(jetSql);
    // The table must also be in the connection's schema. Its name is taken in the schema's own
    // case, and an unknown table leaves the result read-only.
    const TSqlTableInfo* table = match.hasMatch() ? Connection.Table(match.captured(1)) : nullptr;
    const QString updatableTable = table ? table->Name : QString();
    // A kept shape of the same columns (names and declared types, compared
    // as the engine's bytes) and the same table serves again, with the field
    // positions its readers remembered.
    const int count = statement.ColumnCount();
    // Names and declared types compare byte for byte, so case differences make a new shape.
    const auto sameShape = [&statement, count, &updatableTable](const TShape& shape) {
        if (shape.Columns.size() != count || shape.UpdatableTable != updatableTable)
            return false;
        for (int i = 0; i < count; ++i) {
            const TColumn& column = shape.Columns[i];
            if (qstrcmp(column.NameUtf8.constData(), statement.ColumnNameUtf8(i)) != 0 ||
                qstrcmp(column.DeclaredTypeUtf8.constData(), statement.ColumnDeclaredTypeUtf8(i)) != 0)
                return false;
        }
        return true;
    };
    const auto kept = std::find_if(EarlierShapes.begin(), EarlierShapes.end(), sameShape);
    if (kept != EarlierShapes.end()) {
        // The kept shape is taken out of the list; the next Close puts it back at the front.
        Shape = std::move(*kept);
        EarlierShapes.erase(kept);
        return statement;
    }

    Shape.UpdatableTable = updatableTable;
    Shape.Columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        TColumn column;
        column.NameUtf8 = statement.ColumnNameUtf8(i);
        column.DeclaredTypeUtf8 = statement.ColumnDeclaredTypeUtf8(i);
        column.Name = QString::fromUtf8(column.NameUtf8);
        // IsDateTime comes from the result's declared type, matched regardless of case.
        // TableColumnType is set only for columns found in the updatable table, and Assign relies
        // on it.
        column.IsDateTime = qstricmp(column.DeclaredTypeUtf8.constData(), "DATETIME") == 0;
        if (table) {
            const int index = table->ColumnIndex(column.Name);
            if (index >= 0)
                column.TableColumnType = table->Columns[index].DeclaredType;
        }
        Shape.Columns << column;
    }
    // Going backwards lets an earlier column overwrite a later one of the same name, so the first
    // wins. For example, two "Id" columns at 0 and 3 give ByName "Id" = 0.
    for (int i = int(Shape.Columns.size()) - 1; i >= 0; --i) {
        Shape.ByName.insert(Shape.Columns[i].Name, i);
        Shape.ByFoldedName.insert(Shape.Columns[i].Name.toLower(), i);
    }
    return statement;
}

void TSqlDataset::ReadRow(const TSqlStatement& statement, TRow& row) const {
    const int count = int(Shape.Columns.size());
    // A row that already has the right size keeps its storage.
    row.resize(count);
    for (int i = 0; i < count; ++i)
        row[i] = ReadColumn(statement, i, Shape.Columns[i].IsDateTime);
}

void TSqlDataset::Open(const QString& jetSql, const TSqlParams& params) {
    TSqlStatement statement = PrepareResult(jetSql, params);
    QList<TRow> rows;
    // Rows is replaced only after every step succeeded. A failing step leaves Rows empty and the
    // state inactive.
    while (statement.Step()) {
        TRow row;
        ReadRow(statement, row);
        rows << std::move(row);
    }
    Rows = std::move(rows);
    Current = 0;
    State = TState::Browse;
}

void TSqlDataset::OpenForwardOnly(const QString& jetSql, const TSqlParams& params) {
    Stream = std::make_unique<TSqlStatement>(PrepareResult(jetSql, params));
    ForwardOnly = true;
    State = TState::Browse;
    // The first row is read at once, so the dataset is at its first row, or at the end, straight
    // after opening.
    ReadNextRow();
}

// Rows holds the current row alone and Current counts the rows before it
// (RowsBefore); at the end Rows is empty and RowsBefore counts them all.
void TSqlDataset::ReadNextRow() {
    if (Stream && Stream->Step()) {
        // The row's storage is reused for every row.
        if (Rows.isEmpty())
            Rows.resize(1);
        ReadRow(*Stream, Rows.first());
        return;
    }
    // Releasing the statement at the end ends its read of the file before the dataset is closed.
    Stream.reset();
    Rows.clear();
}

int TSqlDataset::RecordCount() const {
    if (ForwardOnly)
        throw TSqlError(QStringLiteral("The number of rows is not known while they are read one at a time."),
                        Sql);
    return int(Rows.size());
}

// The dataset stays inactive; the return value is the number of rows changed.
int TSqlDataset::ExecSql(const QString& jetSql, const TSqlParams& params) {
    Close();
    Sql = jetSql;
    Params = params;
    return Connection.ExecuteJet(jetSql, params);
}

void TSqlDataset::First() {
    // In forward-only mode First is allowed only while still at the first row.
    if (ForwardOnly && Current > 0)
        throw TSqlError(QStringLiteral("The rows are read one at a time: the first is gone."), Sql);
    Current = 0;
}

void TSqlDataset::Next() {
    if (Eof())
        return;
    ++Current;
    if (ForwardOnly) {
        // For example, after two Next calls Current and RowsBefore are both 2, and the single
        // stored row is the third.
        RowsBefore = Current;
        ReadNextRow();
    }
}

int TSqlDataset::FieldIndex(const QString& name) const {
    // Loaders read every field of every row by name: hashes keep that cheap,
    // and the usual spelling is found without folding the name first.
    const auto exact = Shape.ByName.constFind(name);
    if (exact != Shape.ByName.constEnd())
        return exact.value();
    // Gives -1 when no column matches even in lower case.
    return Shape.ByFoldedName.value(name.toLower(), -1);
}

int TSqlDataset::FieldIndexOf(const char* name) {
    const auto known = Shape.ByAddress.constFind(name);
    // The name as it was asked the first time, so a reader asking for
    // "EMail" of a column "Email" is found here on every row after the first.
    if (known != Shape.ByAddress.constEnd() && qstrcmp(known->Name.constData(), name) == 0)
        return known->Index;
    const int index = FieldIndex(QLatin1String(name));
    // Only names that were found are remembered, so a missing field is looked up again on every
    // call.
    if (index >= 0)
        Shape.ByAddress.insert(name, TRememberedName{index, QByteArray(name)});
    return index;
}

int TSqlDataset::IndexOrThrow(const char* name) {
    const int index = FieldIndexOf(name);
    if (index < 0)
        throw TSqlError(QStringLiteral("Field '%1' not found").arg(QLatin1String(name)), Sql);
    return index;
}

TSqlField TSqlDataset::Field(int index) {
    // Valid indexes run from 0 to the column count minus 1.
    if (index < 0 || index >= Shape.Columns.size())
        throw TSqlError(QStringLiteral("Field index %1 out of range").arg(index), Sql);
    return TSqlField(*this, index);
}

TSqlField TSqlDataset::FieldByName(const QString& name) {
    const int index = FieldIndex(name);
    if (index < 0)
        throw TSqlError(QStringLiteral("Field '%1' not found").arg(name), Sql);
    return TSqlField(*this, index);
}

void TSqlDataset::RequireEditing(const char* operation) const {
    if (State == TState::Inactive)
        throw TSqlError(QStringLiteral("Cannot %1: the query is not open.").arg(QLatin1String(operation)),
                        Sql);
    // Forward-only results are never editable, because Edit and Post index Rows by Current.
    if (Shape.UpdatableTable.isEmpty() || ForwardOnly)
        throw TSqlError(
            QStringLiteral("Cannot %1: this result cannot be edited.").arg(QLatin1String(operation)), Sql);
}

void TSqlDataset::Edit() {
    RequireEditing("edit");
    // A second Edit while editing keeps the buffer and its assignments.
    if (State == TState::Edit || State == TState::Insert)
        return;
    if (Eof())
        throw TSqlError(QStringLiteral("Cannot edit: there is no current row."), Sql);
    // Original keeps the row as read, so Post finds the stored row by its old key even after the
    // key field is reassigned.
    Buffer = Rows[Current];
    Original = Buffer;
    Assigned = QVector<bool>(Shape.Columns.size(), false);
    State = TState::Edit;
}

void TSqlDataset::Append() {
    RequireEditing("append");
    // A pending edit or insert is dropped, not posted.
    if (State == TState::Edit || State == TState::Insert)
        Cancel();
    // A new row starts with every value null and no column assigned.
    Buffer = TRow(Shape.Columns.size());
    Original.clear();
    Assigned = QVector<bool>(Shape.Columns.size(), false);
    State = TState::Insert;
}

// Rows is untouched, so the buffered changes are lost. The buffers are cleared in any state.
void TSqlDataset::Cancel() {
    if (State == TState::Edit || State == TState::Insert)
        State = TState::Browse;
    Buffer.clear();
    Original.clear();
    Assigned.clear();
}

void TSqlDataset::Assign(int index, TSqlValue value) {
    if (State != TState::Edit && State != TState::Insert)
        throw TSqlError(QStringLiteral("Cannot assign field '%1': the query is not being edited.")
                            .arg(Shape.Columns[index].Name),
                        Sql);
    const TColumn& column = Shape.Columns[index];
    // Conversion follows the table's declared type, not the result's. A column with no table
    // column behind it keeps the value unchanged.
    const QString& type = column.TableColumnType;
    // Convert to the column's declared kind here, so a bad value fails with a
    // clear message before anything is written.
    if (type == QLatin1String("DATETIME")) {
        // Date text is parsed and written back in the standard text form. Blank text becomes null.
        if (std::holds_alternative<QString>(value)) {
            const QString text = std::get<QString>(value).trimmed();
            value = text.isEmpty() ? TSqlValue{} : TSqlValue{DateTimeToText(TextToDateTime(text))};
        } else if (std::holds_alternative<double>(value)) {
            value = DateTimeToText(TDateTime(std::get<double>(value)));
        } else if (std::holds_alternative<qint64>(value)) {
            value = DateTimeToText(TDateTime(double(std::get<qint64>(value))));
        }
    } else if (type == QLatin1String("INTEGER")) {
        // For example, " 42 " gives 42, blank gives null and "4x" throws. A double 2.5 is rounded
        // to 3.
        if (std::holds_alternative<QString>(value)) {
            const QString text = std::get<QString>(value).trimmed();
            qint64 number = 0;
            if (text.isEmpty())
                value = TSqlValue{};
            else if (ParseInteger(text, number))
                value = number;
            else
                throw TConversionError(
                    QStringLiteral("'%1' is not a valid integer for %2").arg(text, column.Name));
        } else if (std::holds_alternative<double>(value)) {
            value = qRound64(std::get<double>(value));
        }
    } else if (type == QLatin1String("REAL")) {
        if (std::holds_alternative<QString>(value)) {
            const QString text = std::get<QString>(value).trimmed();
            double number = 0;
            if (text.isEmpty())
                value = TSqlValue{};
            else if (ParseReal(text, number))
                value = number;
            else
                throw TConversionError(
                    QStringLiteral("'%1' is not a valid number for %2").arg(text, column.Name));
        } else if (std::holds_alternative<qint64>(value)) {
            // An integer 7 becomes 7.0; unreadable text throws, as for integers.
            value = double(std::get<qint64>(value));
        }
    } else if (type == QLatin1String("TEXT")) {
        // Numbers become text, reals in the user's locale form as RealToText gives them.
        if (std::holds_alternative<qint64>(value))
            value = QString::number(std::get<qint64>(value));
        else if (std::holds_alternative<double>(value))
            value = RealToText(std::get<double>(value));
    }
    Buffer[index] = std::move(value);
    // Only assigned columns are written by Post.
    Assigned[index] = true;
}

void TSqlDataset::KeepWrittenRow() {
    // The row is kept as written, with nothing read back from the engine.
    Rows << Buffer;
    Current = int(Rows.size()) - 1;
}

// An empty keyColumn makes SelectRowStatement look the row up by SQLite's rowid. When the row is
// not found, the buffer stands in for it. Columns past the reread count stay null. An insert
// appends and moves Current to the new row; an edit replaces the current row.
void TSqlDataset::ReloadRow(qint64 key, const QString& keyColumn) {
    const QString sql = SelectRowStatement(Connection.Dialect(), Shape.UpdatableTable, keyColumn);
    // Errors show the dataset's Jet text.
    TSqlStatement statement = Connection.Prepare(sql, Sql);
    statement.Integer(key);
    TRow row(Shape.Columns.size());
    if (statement.Step()) {
        const int count = qMin(statement.ColumnCount(), int(Shape.Columns.size()));
        for (int i = 0; i < count; ++i)
            row[i] = ReadColumn(statement, i, Shape.Columns[i].IsDateTime);
    } else {
        row = Buffer;
    }
    if (State == TState::Insert) {
        Rows << row;
        Current = int(Rows.size()) - 1;
    } else {
        Rows[Current] = row;
    }
}

void TSqlDataset::Post() {
    if (State != TState::Edit && State != TState::Insert)
        throw TSqlError(QStringLiteral("Cannot post: the query is not being edited."), Sql);
    // The table is looked up again because the schema may have been reloaded since the result was
    // opened.
    const TSqlTableInfo* table = Connection.Table(Shape.UpdatableTable);
    if (!table)
        throw TSqlError(QStringLiteral("Table %1 no longer exists.").arg(Shape.UpdatableTable), Sql);

    QStringList names;
    QList<int> indexes;
    // The order of the names is the order the values are bound below.
    for (int i = 0; i < Shape.Columns.size(); ++i) {
        if (Assigned[i]) {
            names << Shape.Columns[i].Name;
            indexes << i;
        }
    }

    QString sql;
    qint64 key = 0;
    const QString keyColumn = table->PrimaryKey;
    // This is -1 when the table has no primary key or the key column is not in the result.
    const int keyIndex = keyColumn.isEmpty() ? -1 : FieldIndex(keyColumn);
    if (State == TState::Insert) {
        sql = InsertStatement(Connection.Dialect(), Shape.UpdatableTable, names);
    } else {
        if (keyIndex < 0)
            throw TSqlError(
                QStringLiteral("Cannot post: table %1 has no key column.").arg(Shape.UpdatableTable), Sql);
        // An edit with nothing assigned only cancels, but only after the key check above, so a
        // table without a key still throws.
        if (indexes.isEmpty()) {
            Cancel();
            return;
        }
        sql = UpdateStatement(Connection.Dialect(), Shape.UpdatableTable, names, keyColumn);
        if (!std::holds_alternative<qint64>(Original[keyIndex]))
            throw TSqlError(QStringLiteral("Cannot post: the current row has no key."), Sql);
        key = std::get<qint64>(Original[keyIndex]);
    }

    qint64 insertedRow = 0;
    {
        // Errors show both the Jet text of the result and the native write statement.
        TSqlStatement statement = Connection.Prepare(sql, Sql + QStringLiteral("\n") + sql);
        for (int i : indexes)
            Bind(statement, Buffer[i]);
        // The key is bound last, after the assigned values, for the update's key placeholder.
        if (State == TState::Edit)
            statement.Integer(key);
        // On an insert the value Execute returns is taken as the new row's id for the reread
        // below.
        insertedRow = statement.Execute();
    }

    if (State == TState::Insert) {
        // SQLite finds any new row by its rowid. A server's table is read
        // back by its key: the one written, or the one the insert drew.
        if (Connection.Dialect() == TSqlDialect::SQLite)
            ReloadRow(insertedRow, QString());
        else if (keyIndex >= 0 && Assigned[keyIndex] && std::holds_alternative<qint64>(Buffer[keyIndex]))
            ReloadRow(std::get<qint64>(Buffer[keyIndex]), keyColumn);
        else if (keyIndex >= 0)
            ReloadRow(insertedRow, keyColumn);
        else
            KeepWrittenRow();
    } else {
        // keyIndex is known to be valid here. When the key was reassigned, the row is reread by
        // its new value.
        if (Assigned[keyIndex] && std::holds_alternative<qint64>(Buffer[keyIndex]))
            key = std::get<qint64>(Buffer[keyIndex]);
        ReloadRow(key, keyColumn);
    }
    // The dataset returns to Browse only after a successful write. A throw leaves it editing with
    // its buffer, to retry or Cancel.
    State = TState::Browse;
    Buffer.clear();
    Original.clear();
    Assigned.clear();
}
