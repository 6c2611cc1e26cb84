/*
 * Implements the grid data source base. It builds a source's column list from its declarations,
 * answers Qt's model queries through the subclass's RecordCount and Value, and turns each
 * before/after call of the record list into the matching begin/end insert, remove or reset of the
 * Qt model, so views stop reading rows before they go.
 */
#include "core/platform/record_data_source.h"

#include <stdexcept>

QList<TDataColumn> DeclareColumns(std::initializer_list<TColumnDeclaration> declarations, int count) {
    QList<TDataColumn> columns(count);
    QList<bool> declared(count, false);
    for (const TColumnDeclaration& declaration : declarations) {
        // declared marks each place taken. Places 0 and 2 of a count of 3 pass the loop and then
        // throw below, because place 1 stays false.
        if (declaration.Column < 0 || declaration.Column >= count || declared[declaration.Column])
            throw std::logic_error(std::string("column declared twice or out of range: ") + declaration.Name);
        declared[declaration.Column] = true;
        columns[declaration.Column] = {QString::fromLatin1(declaration.Name), declaration.Kind};
    }
    if (declared.contains(false))
        throw std::logic_error("a column of the data source is not declared");
    return columns;
}

TDataSource::TDataSource(QList<TDataColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), ColumnList(std::move(columns)) {}

// The first column whose property name matches wins; -1 when none does.
int TDataSource::ColumnIndex(const QString& name) const {
    for (int i = 0; i < ColumnList.size(); ++i)
        if (ColumnList[i].Name == name)
            return i;
    return -1;
}

int TDataSource::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : RecordCount();
}

int TDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnList.size());
}

QVariant TDataSource::data(const QModelIndex& index, int role) const {
    // Display and edit roles return the same Value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return Value(index.row(), index.column());
}

QVariant TDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnList.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ColumnList[section].Name;
    if (role == KindRole)
        return int(ColumnList[section].Kind);
    return QVariant();
}

void TDataSource::RecordChanged(int row) {
    // Rows outside the list are ignored; the change spans every column of the row.
    if (row >= 0 && row < RecordCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDataSource::RecordAdding(int index) {
    beginInsertRows(QModelIndex(), index, index);
}

void TDataSource::RecordAdded(int) {
    // endInsertRows uses the range given to beginInsertRows, so the index is not needed.
    endInsertRows();
}

void TDataSource::RecordDeleting(int index) {
    beginRemoveRows(QModelIndex(), index, index);
}

void TDataSource::RecordDeleted(int) {
    endRemoveRows();
}

void TDataSource::ListClearing() {
    beginResetModel();
}

void TDataSource::ListCleared() {
    endResetModel();
}

void TDataSource::SetColumns(QList<TDataColumn> columns) {
    // A reset makes views read the headers and column count again.
    beginResetModel();
    ColumnList = std::move(columns);
    endResetModel();
}
