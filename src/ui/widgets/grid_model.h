#pragma once
// The rows a data grid shows: the records of its data source in the chosen
// sort order, optionally under group rows (one level per group column), with
// every cell formatted the way the grid shows it. The data source stays the
// single owner of the values; this model only keeps the arrangement, which
// the grid rebuilds (as a model reset) whenever the source changes.

#include "ui/widgets/grid_column.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <unordered_map>
#include <vector>

class TGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        RecordRole = Qt::UserRole + 100, // record index of a data row, -1 on group rows
        IsGroupRole,                     // true on group rows
        PositionRole,                    // place of a data row among the data rows shown, -1 on group rows
        KindRole,                        // the column's TValueKind as an int
        BoldRole,                        // true when the cell is drawn bold
        ShownTextRole,                   // the cell as exported (flags as Yes / No)
        ValueRole,                       // the typed value from the data source
        GroupLevelRole                   // depth of a group row, -1 on data rows
    };

    explicit TGridModel(QObject* parent = nullptr);

    void SetSource(TDataSource* source);
    TDataSource* Source() const { return SourceModel.data(); }
    int RecordCount() const;

    // Declaration. Changing anything here takes effect at the next Rebuild.
    QList<TGridColumn>& Columns() { return ColumnList; }
    const QList<TGridColumn>& Columns() const { return ColumnList; }
    void SetSort(int column, Qt::SortOrder order);
    int SortColumn() const { return SortBy; }
    Qt::SortOrder SortOrder() const { return SortDirection; }
    void SetGroupColumns(const QList<int>& columns) { GroupBy = columns; }
    const QList<int>& GroupColumns() const { return GroupBy; }
    QList<TGridSummary>& FooterSummaries() { return Footer; }
    QList<TGridSummary>& GroupSummaries() { return GroupSummaryList; }
    const QList<TGridSummary>& FooterSummaries() const { return Footer; }
    void SetCellStyler(TCellStyler styler) { Styler = std::move(styler); }

    // Re-reads the source and rebuilds order, groups and summaries as one model reset.
    void Rebuild();

    // Data rows in the order shown (groups expanded).
    int DataRowCount() const { return int(DataNodes.size()); }
    int RecordAtPosition(int position) const;
    int PositionOfRecord(int record) const;
    QModelIndex IndexOfPosition(int position, int column = 0) const;
    int PositionOfIndex(const QModelIndex& index) const;
    bool IsGroupIndex(const QModelIndex& index) const;
    // Group rows in the order shown, as indexes (for spanning and expanding).
    QList<QModelIndex> GroupIndexes() const;

    // Cells as shown.
    QVariant CellValue(int record, int column) const;
    TValueKind ColumnKind(int column) const;
    QString CellText(int record, int column) const;
    QString ExportText(int record, int column) const;
    TCellStyle CellStyle(int record, int column) const;
    Qt::Alignment CellAlignment(int record, int column) const;
    QString FooterText(int column) const;
    // The value and number format of the column's footer when it has exactly
    // one summary; a null value otherwise.
    QVariant FooterValue(int column) const;
    QString FooterFormat(int column) const;
    bool HasFooterSummaries() const { return !Footer.isEmpty(); }

    // One row of the export walk: group rows and data rows in display order.
    struct TShownRow {
        bool IsGroup = false;
        int Level = -1;
        int Record = -1;
        QString GroupText;
    };
    QList<TShownRow> ShownRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TNode {
        int Parent = -1;   // node id, -1 at the top
        int Row = 0;       // row under its parent
        int Level = -1;    // group depth; -1 for a data row
        int Record = -1;   // data rows
        int Position = -1; // data rows: place among the data rows shown
        QString Text;      // group rows: caption with summaries
        std::vector<int> Children;
    };

    std::vector<int> SortedRecords() const;
    std::optional<std::vector<int>> OrderFromSource() const;
    void AddGroups(const std::vector<int>& records, int level, int parent);
    int AddNode(TNode node, int parent);
    QString GroupCaption(int column, int firstRecord, const std::vector<int>& records) const;
    double SummaryValue(const TGridSummary& summary, const std::vector<int>& records) const;
    QString SummaryText(const TGridSummary& summary, const std::vector<int>& records) const;
    void NumberDataRows(const std::vector<int>& nodes);
    // The footer's sums the source adds up where the records are stored
    // (by grid column); the others are added up here.
    std::unordered_map<int, double> SumsFromSource() const;
    void ComputeFooter(const std::unordered_map<int, double>& fromSource);
    const TNode* NodeOf(const QModelIndex& index) const;
    const std::vector<int>& ChildrenOf(const QModelIndex& parent) const;

    QPointer<TDataSource> SourceModel;
    QList<TGridColumn> ColumnList;
    int SortBy = -1;
    Qt::SortOrder SortDirection = Qt::AscendingOrder;
    QList<int> GroupBy;
    QList<TGridSummary> Footer;
    QList<TGridSummary> GroupSummaryList;
    TCellStyler Styler;

    std::vector<TNode> Nodes;
    std::vector<int> TopNodes;
    std::vector<int> DataNodes;       // node id by position
    std::vector<int> RecordPositions; // position by record index, -1 when not shown
    QStringList FooterTexts;          // by grid column
    QList<QVariant> FooterValues;     // by grid column: the one summary's value
    QStringList FooterFormats;        // by grid column: the one summary's format
};

// A value as a grid cell shows it: numbers with the column's format (plain
// without one), flags as Yes / No, dates and texts as they are.
QString FormatGridValue(const QVariant& value, TValueKind kind, const QString& displayFormat);
// Orders two values of one column; invalid values first, texts ignoring case.
int CompareGridValues(const QVariant& left, const QVariant& right, TValueKind kind);
