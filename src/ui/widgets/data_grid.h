#pragma once
// The program's data grid: a read-only list of the records of one data
// source, with columns declared by the screen, sorting by a header click,
// optional grouping with group rows, footer and group summaries, saved
// column widths and export of everything it shows.
//
// Rows are addressed two ways. A record index is the record's place in the
// data source (and in its record list); it never changes with sorting or
// grouping. A row is a place among the data rows as shown, top to bottom
// with every group expanded; group rows are not counted.
//
// The grid follows its data source by itself. A screen that changes the list
// in several steps (clear and refill, delete and refocus) brackets the steps
// with BeginUpdate / EndUpdate (or TGridUpdate), so the grid rebuilds once and
// reports the focus change once.

#include "core/platform/export_table.h"
#include "ui/widgets/grid_column.h"
#include "ui/widgets/grid_delegate.h"

#include <QList>
#include <QSet>
#include <QWidget>

class QHeaderView;
class QTreeView;
class IColumnWidthStore;
class TGridFooter;
class TGridModel;
class TGridTreeView;
class TGroupByBox;

class TDataGrid : public QWidget, public IExportSource {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

    // The data source is not owned; the grid lets go of it when it is destroyed.
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;

    // Columns, in the order shown. Returns the new column's index.
    int AddColumn(const QString& name, const QString& caption, int sourceColumn,
                  const QString& displayFormat = QString(), Qt::Alignment alignment = {});
    // Replaces every column at once (one rebuild, or at the end of the
    // update under way), for a grid whose columns follow its data, such as
    // one column per day of a period. Sorting and grouping by a column that
    // is gone are dropped.
    void ReplaceColumns(const QList<TGridColumn>& columns);
    int ColumnCount() const;
    const TGridColumn& Column(int column) const;
    int ColumnIndex(const QString& name) const; // -1 when no column has the name
    void SetColumnCaption(int column, const QString& caption);
    void SetColumnDisplayFormat(int column, const QString& displayFormat);
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    void SetColumnHeaderAlignment(int column, Qt::Alignment alignment);
    void SetColumnVisible(int column, bool visible);
    bool IsColumnVisible(int column) const;

    // Widths. A column's width is the one kept in "Config.ini"; while the
    // columns fill the grid, they are shown in proportion to their widths but
    // never narrower than ReadableColumnWidth: what does not fit scrolls
    // sideways. A column the user widens takes room from its right-hand
    // neighbour down to the readable width, then grows past the grid's edge.
    void SetColumnWidth(int column, int width);
    // Widens every column whose caption would not fit its width, so a
    // dialog's headers read whole before the user changes a width.
    void WidenColumnsToCaptions();
    int ColumnWidth(int column) const;
    int ShownColumnWidth(int column) const; // pixels on screen now
    void SetFitColumnsToWidth(bool fit);
    // Kept in the store under the section, one key per column name; a column
    // never saved gets 64. A width narrower than readable is neither applied
    // nor saved.
    void LoadColumnWidths(const QString& section, const IColumnWidthStore& store);
    void SaveColumnWidths(const QString& section, IColumnWidthStore& store) const;

    // Look and behaviour.
    void SetMultiSelect(bool multiSelect);
    void SetGridLinesVisible(bool visible);
    void SetGridLineColor(const QColor& color);
    // The selected row keeps the colours of its cells and is marked by a
    // frame alone (the occupancy calendar, whose colours tell the stays).
    void SetSelectionShownAsFrame(bool frame);
    void SetRowHeight(int height);    // 0 = from the font
    void SetHeaderHeight(int height); // 0 = from the captions (two-line captions get two lines)
    void SetSortingEnabled(bool enabled);
    void SetGroupByBoxVisible(bool visible);
    void SetGroupByBoxHint(const QString& hint);
    void SetFooterVisible(bool visible); // the footer also shows whenever it has summaries
    bool IsFooterShown() const;
    void SetCellStyler(TCellStyler styler);
    void SetExportTitle(const QString& title);
    QString ExportTitle() const override { return ExportTitleText; }
    // Lines an export writes above the captions, such as the filters a
    // report applied; none by default.
    void SetExportHeading(const QStringList& lines);

    // Sorting: -1 shows the records in data-source order.
    void SortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int SortColumn() const;
    Qt::SortOrder SortOrder() const;

    // Grouping: group rows per value of the column (-1 = no groups), expanded.
    void SetGroupColumn(int column);
    void SetGroupColumns(const QList<int>& columns);
    QList<int> GroupColumns() const;

    // Summaries; formats use the number-format language ("Total ,0 Guests").
    void AddFooterCountSummary(const QString& format, int column);
    void AddFooterSumSummary(const QString& format, int column);
    void AddGroupCountSummary(const QString& format);
    void AddGroupSumSummary(const QString& format, int column);
    QString FooterText(int column) const;

    // Data rows as shown.
    int RowCount() const;
    int RecordAtRow(int row) const;              // -1 outside
    int RowOfRecord(int recordIndex) const;      // -1 when not shown
    QString CellText(int row, int column) const; // as exported: flags as Yes / No

    // Focus and selection. The focused record is the record of the topmost
    // selected data row, or -1 when none is selected or it is beyond the list.
    int FocusedRecordIndex() const;
    int FocusedRow() const;
    bool FocusRecord(int recordIndex);
    bool FocusRow(int row);
    void FocusFirstRow();
    QList<int> SelectedRecordIndexes() const; // in the order shown

    // A record changed in place (an editor's OK): redraw and re-sort it.
    void RecordChanged(int recordIndex);
    // Re-reads everything from the data source.
    void Refresh();

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return UpdateLevel > 0; }

    TExportTable ExportTable() const override;

    // The view, brought up to date with the data source first.
    QTreeView* View() const;
    QHeaderView* Header() const;

signals:
    void FocusedRecordChanged(int recordIndex);
    // A double click on a data row, or Enter pressed on the focused one.
    void RecordDoubleClicked(int recordIndex);
    // The Delete key pressed on the focused data row.
    void RecordDeleteRequested(int recordIndex);
    // The number of data rows shown changed (a load, a search, an added or
    // deleted record); sent once per rebuild, after the rows are in place.
    void RowCountChanged(int rows);
    // A double click anywhere on the rows, at the mouse position (report menus open there).
    void RowsDoubleClicked(const QPoint& globalPos);
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selection of the view, by record index, kept while the arrangement is rebuilt.
    struct TSavedSelection {
        QList<int> Records;
        int Current = -1;
    };

    void ConnectSource();
    void SourceAboutToChange();
    void SourceInserted(int first, int last);
    void SourceAboutToRemove(int first, int last);
    void SourceAboutToReset();
    void ShiftSaved(int from, int delta);
    void DropSaved(int first, int last);
    void SaveSelection();
    void RestoreSelection();
    void Invalidate();
    void RebuildNow();
    void EnsureBuilt() const;
    void ApplyColumnLayout();
    void FitColumns();
    void SectionResizedByUser(int column, int oldSize, int newSize);
    void HeaderClicked(int column);
    void CheckFocusChange();
    void UpdateFooterVisibility();
    void UpdateGroupByBox();
    bool HeaderDragFilter(QEvent* event);
    QList<int> VisibleColumnsInOrder() const;

    TGridModel* Model = nullptr;
    TGridTreeView* Tree = nullptr;
    TGridFooter* Footer = nullptr;
    TGroupByBox* GroupBox = nullptr;
    TGridLook Look;
    QList<QMetaObject::Connection> SourceConnections;

    int UpdateLevel = 0;
    bool Pending = false;
    bool FlushQueued = false;
    bool ApplyingLayout = false;
    TSavedSelection Saved;
    int LastFocused = -1;
    int LastRowCount = 0;

    bool FitToWidth = true;
    // The user dragged the columns past the grid's edge: they keep their
    // widths until they fit again or a screen sets widths.
    bool UserWidened = false;
    bool SortingEnabled = true;
    bool FooterForced = false;
    QString ExportTitleText;
    QStringList ExportHeadingLines;
    int HeaderPressColumn = -1;
    QPoint HeaderPressPos;
};

// The widths shown for columns that fill `available` pixels: in proportion
// to `widths`, none narrower than ReadableColumnWidth (then they add up to more).
QList<int> FittedColumnWidths(const QList<int>& widths, int available);

// Holds a grid's update open for a scope.
class TGridUpdate {
public:
    explicit TGridUpdate(TDataGrid& grid) : Grid(grid) { Grid.BeginUpdate(); }
    ~TGridUpdate() { Grid.EndUpdate(); }
    TGridUpdate(const TGridUpdate&) = delete;
    TGridUpdate& operator=(const TGridUpdate&) = delete;

private:
    TDataGrid& Grid;
};
