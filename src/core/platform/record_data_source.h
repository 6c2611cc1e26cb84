#pragma once
// Grid data sources: the adapter between a record list and a grid. A data
// source registers itself as its list's listener, answers the row count and
// the value at (row, column), and tells the view when the list changes.
// Values keep their kinds (text, integer, flag, money as a double, dates as
// their text), so grids can format, sort and sum them.
//
// Each data source names its columns with an enum (TGuestDataSource::Name,
// ...) and declares each column's property name and kind once, by that enum
// (DeclareColumns); its ValueOf switches on the same enum, and screens
// declare their grids by those names.

#include "core/platform/record_list.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>

enum class TValueKind { Text, Integer, Flag, Money, Float, Date, DateTime };

struct TDataColumn {
    QString Name; // the record property shown
    TValueKind Kind = TValueKind::Text;
};

// One column as a data source declares it: its place (a value of the
// source's column enum), the record property shown and its kind.
struct TColumnDeclaration {
    int Column;
    const char* Name;
    TValueKind Kind;
};

// The columns in the order of their places 0 .. count-1. A place declared
// twice or left out is a mistake in the source's declaration and throws
// std::logic_error when the source is made (so its first test finds it).
QList<TDataColumn> DeclareColumns(std::initializer_list<TColumnDeclaration> declarations, int count);

class TDataSource : public QAbstractTableModel, public IRecordListListener {
    Q_OBJECT
public:
    // Header role giving a column's TValueKind as an integer.
    static constexpr int KindRole = Qt::UserRole + 1;

    const QList<TDataColumn>& Columns() const { return ColumnList; }
    int ColumnIndex(const QString& name) const;

    virtual int RecordCount() const = 0;
    virtual QVariant Value(int row, int column) const = 0;
    // Makes every value ready before a view reads them all (a sort, a
    // grouping, a sum, an export): a list read a page at a time reads the
    // rest in large pages instead of page by page.
    virtual void ReadAllValues() const {}
    // The records in the order of a column (ties in record order), when the
    // source can have them ordered where they are stored; nothing otherwise,
    // and the view sorts them itself.
    virtual std::optional<std::vector<int>> RecordsOrderedBy(int column, bool descending) const {
        Q_UNUSED(column);
        Q_UNUSED(descending);
        return std::nullopt;
    }
    // The sums of columns over every record (one for each column, in
    // order), when the source can have them added up where the records are
    // stored; nothing otherwise, and the view adds up the values itself.
    virtual std::optional<std::vector<double>> SumsFromSource(const std::vector<int>& columns) const {
        Q_UNUSED(columns);
        return std::nullopt;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Changes made to a record in place (an editor's OK) are shown with this.
    void RecordChanged(int row);

    void RecordAdding(int index) override;
    void RecordAdded(int index) override;
    void RecordDeleting(int index) override;
    void RecordDeleted(int index) override;
    void ListClearing() override;
    void ListCleared() override;

protected:
    explicit TDataSource(QList<TDataColumn> columns, QObject* parent = nullptr);
    // For sources whose columns depend on the data (one per day of a period).
    void SetColumns(QList<TDataColumn> columns);

private:
    QList<TDataColumn> ColumnList;
};

// A data source over one record list; subclasses give the value of a
// record's column. It must be freed before its list.
template <class TList> class TListDataSource : public TDataSource {
public:
    using TRecord = typename TList::RecordType;

    TListDataSource(TList& list, QList<TDataColumn> columns, QObject* parent = nullptr)
        : TDataSource(std::move(columns), parent), List(list) {
        List.SetListener(this);
    }
    ~TListDataSource() override {
        if (List.GetListener() == this)
            List.SetListener(nullptr);
    }

    TList& RecordList() const { return List; }
    TRecord* Record(int row) const { return List.Item(row); }

    int RecordCount() const override { return List.Count(); }
    QVariant Value(int row, int column) const override {
        const TRecord* record = List.Item(row);
        return record ? ValueOf(*record, column) : QVariant();
    }
    void ReadAllValues() const override { List.ReadAll(); }
    std::optional<std::vector<int>> RecordsOrderedBy(int column, bool descending) const override {
        if (column < 0 || column >= Columns().size())
            return std::nullopt;
        return List.PositionsOrderedBy(Columns()[column].Name, descending);
    }
    std::optional<std::vector<double>> SumsFromSource(const std::vector<int>& columns) const override {
        std::vector<QString> properties;
        for (const int column : columns) {
            if (column < 0 || column >= Columns().size())
                return std::nullopt;
            properties.push_back(Columns()[column].Name);
        }
        return List.SumsOf(properties);
    }

protected:
    virtual QVariant ValueOf(const TRecord& record, int column) const = 0;

private:
    TList& List;
};
