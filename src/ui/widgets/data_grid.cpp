/*
 * Presents a TDataSource's records through a TGridModel shown in a TGridTreeView, with a group-by
 * box above and a summary footer painted inside the view. A source change does not rebuild at
 * once. The first change after a rebuild saves the selection by record index and sets Pending, and
 * later inserts and removals only shift or drop those indexes. A single rebuild then restores
 * model, column layout, selection and footer, triggered by a queued call, by the outermost
 * EndUpdate, or by any query that goes through EnsureBuilt. BeginUpdate and EndUpdate nest through
 * UpdateLevel, which holds back both rebuilds and FocusedRecordChanged. Row queries use positions
 * in the shown order, which the model maps to record indexes.
 */
#include "ui/widgets/data_grid.h"

#include "core/platform/column_width_store.h"

#include "ui/widgets/grid_model.h"
#include "ui/widgets/grid_summary.h"
#include "ui/widgets/grid_view.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

TDataGrid::TDataGrid(QWidget* parent) : QWidget(parent) {
    Model = new TGridModel(this);
    Tree = new TGridTreeView(this);
    Tree->setModel(Model);
    Tree->setItemDelegate(new TGridDelegate(Look, Tree));
    // The grid is read-only: no gesture starts editing a cell.
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree->setUniformRowHeights(true);
    // Groups are parent rows in the tree, yet rows are drawn with no branch marks or indentation.
    Tree->setRootIsDecorated(false);
    Tree->setIndentation(0);
    Tree->setAllColumnsShowFocus(true);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->setDragEnabled(false);
    // Columns are never squeezed below a readable width; what does not fit scrolls.
    Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QPalette colors = Tree->palette();
    // Active and inactive groups get the same colours, so the selection keeps its look when focus
    // leaves the grid. Selected text uses the normal text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::Base, TGridLook::EvenRowColor);
        colors.setColor(group, QPalette::AlternateBase, TGridLook::OddRowColor);
        colors.setColor(group, QPalette::Highlight, TGridLook::SelectionColor);
        colors.setColor(group, QPalette::HighlightedText,
                        colors.color(QPalette::Active, QPalette::WindowText));
    }
    Tree->setPalette(colors);

    QHeaderView* header = Tree->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Columns cannot be dragged below ReadableColumnWidth; the horizontal scroll bar takes the
    // overflow.
    header->setMinimumSectionSize(ReadableColumnWidth);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSortIndicatorShown(false);
    header->viewport()->installEventFilter(this);
    Tree->installEventFilter(this); // Enter and Delete on the focused row
    connect(header, &QHeaderView::sectionClicked, this, &TDataGrid::HeaderClicked);
    connect(header, &QHeaderView::sectionResized, this, &TDataGrid::SectionResizedByUser);

    // The footer reads the model and the header for its sums and column positions. It is repainted
    // on every horizontal scroll so each sum stays under its column.
    Footer = new TGridFooter(*Model, *header, Tree);
    Footer->hide();
    Tree->Footer = Footer;
    Tree->ViewportResized = [this] { FitColumns(); };
    connect(Tree->horizontalScrollBar(), &QScrollBar::valueChanged, Footer, qOverload<>(&QWidget::update));

    connect(Tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { CheckFocusChange(); });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { CheckFocusChange(); });
    connect(Tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // RecordDoubleClicked fires only for a valid row with a record of 0 or more.
        // RowsDoubleClicked fires on every double click, with the cursor's screen position.
        const int record = index.data(TGridModel::RecordRole).toInt();
        if (index.isValid() && record >= 0)
            emit RecordDoubleClicked(record);
        emit RowsDoubleClicked(QCursor::pos());
    });
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit ContextMenuRequested(Tree->viewport()->mapToGlobal(pos)); });

    GroupBox = new TGroupByBox(this);
    GroupBox->hide();
    // A dropped column is appended to the grouping only if it is not already there. Removing a
    // column drops every occurrence of it.
    GroupBox->ColumnDropped = [this](int column) {
        QList<int> columns = GroupColumns();
        if (!columns.contains(column)) {
            columns << column;
            SetGroupColumns(columns);
        }
    };
    GroupBox->ColumnRemoved = [this](int column) {
        QList<int> columns = GroupColumns();
        columns.removeAll(column);
        SetGroupColumns(columns);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GroupBox);
    layout->addWidget(Tree);
    setFocusProxy(Tree);
}

TDataGrid::~TDataGrid() {
    // Source connections are cut first, so signals from the source during teardown cannot reach
    // the grid.
    for (const auto& connection : SourceConnections)
        disconnect(connection);
    // The view goes first and quietly: its last signals must not reach a grid half destroyed.
    disconnect(Tree->selectionModel(), nullptr, this, nullptr);
    disconnect(Tree->header(), nullptr, this, nullptr);
    disconnect(Tree, nullptr, this, nullptr);
    Tree->header()->viewport()->removeEventFilter(this);
    Tree->removeEventFilter(this);
    // Clearing the callback keeps a resize during deletion from calling FitColumns.
    Tree->ViewportResized = nullptr;
    // The view is deleted here, while the grid's members still exist, instead of later with the
    // other child widgets.
    delete Tree;
    Tree = nullptr;
}

QTreeView* TDataGrid::View() const {
    // A pending rebuild is done first, so callers of View see current rows.
    EnsureBuilt();
    return Tree;
}

QHeaderView* TDataGrid::Header() const {
    return Tree->header();
}

// ---- Data source -----------------------------------------------------------

void TDataGrid::SetDataSource(TDataSource* source) {
    // The old source's signals are cut, so it can no longer reach the grid.
    for (const auto& connection : SourceConnections)
        disconnect(connection);
    SourceConnections.clear();
    Model->SetSource(source);
    ConnectSource();
    // Record indexes from the old source mean nothing for the new one. LastFocused -2 differs from
    // every focus result, including -1, so the next check always reports.
    Saved = TSavedSelection();
    LastFocused = -2;
    // Setting Pending makes RebuildNow's SourceAboutToChange skip saving, so the selection from
    // the old arrangement is not carried over.
    Pending = true;
    RebuildNow();
    CheckFocusChange();
}

TDataSource* TDataGrid::DataSource() const {
    return Model->Source();
}

void TDataGrid::ConnectSource() {
    TDataSource* source = Model->Source();
    // With no source there is nothing to listen to.
    if (!source)
        return;
    SourceConnections << connect(
        source, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { SourceInserted(first, last); });
    SourceConnections << connect(
        source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { SourceAboutToRemove(first, last); });
    SourceConnections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                 [this] { SourceAboutToReset(); });
    // A record changed in place may move under the sort, change its group and the sums.
    SourceConnections << connect(source, &QAbstractItemModel::dataChanged, this, [this] { Invalidate(); });
    // A changed layout may have moved every record, so it is handled like a reset and the
    // selection is dropped.
    SourceConnections << connect(source, &QAbstractItemModel::layoutChanged, this,
                                 [this] { SourceAboutToReset(); });
    SourceConnections << connect(source, &QObject::destroyed, this, [this] {
        // Connections to a destroyed object are already gone, so the list is only emptied.
        SourceConnections.clear();
        SourceAboutToReset();
    });
}

// The first change after a rebuild records the selection by record index
// (the arrangement still matches the source up to this change); later
// changes only move those indexes along.
void TDataGrid::SourceAboutToChange() {
    if (!Pending) {
        SaveSelection();
        Pending = true;
    }
}

void TDataGrid::SourceInserted(int first, int last) {
    SourceAboutToChange();
    // Inserting records 2..4 gives delta 3: a saved record 5 becomes 8, while record 1 stays 1.
    ShiftSaved(first, last - first + 1);
    Invalidate();
}

void TDataGrid::SourceAboutToRemove(int first, int last) {
    SourceAboutToChange();
    // Removing records 2..4 from saved {1, 3, 6} drops 3 and moves 6 down by 3, leaving {1, 3}.
    DropSaved(first, last);
    Invalidate();
}

void TDataGrid::SourceAboutToReset() {
    SourceAboutToChange();
    // After a reset no saved record index is meaningful.
    Saved = TSavedSelection();
    LastFocused = -2; // whatever is focused next is news to the screen
    Invalidate();
}

void TDataGrid::ShiftSaved(int from, int delta) {
    for (int& record : Saved.Records)
        if (record >= from)
            record += delta;
    if (Saved.Current >= from)
        Saved.Current += delta;
    if (LastFocused >= from)
        LastFocused += delta;
}

void TDataGrid::DropSaved(int first, int last) {
    const auto gone = [first, last](int record) { return record >= first && record <= last; };
    Saved.Records.removeIf(gone);
    if (gone(Saved.Current))
        Saved.Current = -1;
    // -2 instead of -1, so a later focus of -1, such as nothing focused, is still reported.
    if (gone(LastFocused))
        LastFocused = -2;
    ShiftSaved(last + 1, -(last - first + 1));
}

void TDataGrid::SaveSelection() {
    Saved = TSavedSelection();
    const QModelIndexList rows = Tree->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        // Rows whose record is below 0 are not saved.
        const int record = row.data(TGridModel::RecordRole).toInt();
        if (row.isValid() && record >= 0)
            Saved.Records << record;
    }
    const QModelIndex current = Tree->selectionModel()->currentIndex();
    Saved.Current = current.isValid() ? current.data(TGridModel::RecordRole).toInt() : -1;
}

void TDataGrid::RestoreSelection() {
    QItemSelection selection;
    for (int record : Saved.Records) {
        // A record that is not found gives an invalid index and is skipped.
        const QModelIndex index = Model->IndexOfPosition(Model->PositionOfRecord(record));
        if (index.isValid())
            selection.select(index, index);
    }
    QItemSelectionModel* selectionModel = Tree->selectionModel();
    // ClearAndSelect replaces the old selection; an empty list of records leaves nothing selected.
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QModelIndex current = Model->IndexOfPosition(Model->PositionOfRecord(Saved.Current));
    // When the saved current record is gone, the first restored row becomes current instead.
    if (!current.isValid() && !selection.isEmpty())
        current = selection.first().topLeft();
    if (current.isValid()) {
        // NoUpdate moves the current row without changing the selection just restored.
        selectionModel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        Tree->scrollTo(current);
    }
}

// Rebuilds at once when nothing holds the grid, otherwise when the last
// update ends or someone asks for rows; one rebuild covers every change.
void TDataGrid::Invalidate() {
    SourceAboutToChange();
    // While an update is held or a flush is already queued, nothing more is queued. Pending keeps
    // the change until EndUpdate or the queued call rebuilds.
    if (UpdateLevel > 0 || FlushQueued)
        return;
    FlushQueued = true;
    // The call runs once control returns to the event loop, so a burst of source changes costs one
    // rebuild.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FlushQueued = false;
            // A query through EnsureBuilt may already have rebuilt the grid, leaving nothing
            // pending.
            if (Pending && UpdateLevel == 0) {
                RebuildNow();
                CheckFocusChange();
            }
        },
        Qt::QueuedConnection);
}

void TDataGrid::RebuildNow() {
    // When no change has been seen since the last rebuild, as in Refresh, the selection is saved
    // here so it can be put back.
    SourceAboutToChange();
    const int level = UpdateLevel;
    UpdateLevel = level + 1; // no focus reports while the selection is taken down and put back
    Model->Rebuild();
    Pending = false;
    ApplyColumnLayout();
    RestoreSelection();
    UpdateFooterVisibility();
    Footer->update();
    UpdateLevel = level;
    const int rows = Model->DataRowCount();
    // RowCountChanged fires only when the number of data rows actually differs from the last
    // count.
    if (rows != LastRowCount) {
        LastRowCount = rows;
        emit RowCountChanged(rows);
    }
}

void TDataGrid::EnsureBuilt() const {
    // Read-only queries build lazily, so the const object is rebuilt in place.
    if (Pending)
        const_cast<TDataGrid*>(this)->RebuildNow();
}

void TDataGrid::Refresh() {
    SourceAboutToChange();
    RebuildNow();
    CheckFocusChange();
}

void TDataGrid::RecordChanged(int recordIndex) {
    TDataSource* source = Model->Source();
    // An index in range is passed to the source. Anything else, such as -1 or RecordCount itself,
    // rebuilds the whole grid instead.
    if (source && recordIndex >= 0 && recordIndex < source->RecordCount())
        source->RecordChanged(recordIndex);
    else
        Refresh();
}

void TDataGrid::BeginUpdate() {
    ++UpdateLevel;
}

void TDataGrid::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate is ignored.
    if (UpdateLevel == 0)
        return;
    if (--UpdateLevel > 0)
        return;
    // Only the outermost EndUpdate rebuilds. Focus is checked even without a rebuild, since the
    // selection may have moved during the update.
    if (Pending)
        RebuildNow();
    CheckFocusChange();
}

void TDataGrid::CheckFocusChange() {
    // Held updates report nothing here; the outermost EndUpdate checks again.
    if (UpdateLevel > 0)
        return;
    const int focused = FocusedRecordIndex();
    if (focused == LastFocused)
        return;
    LastFocused = focused;
    emit FocusedRecordChanged(focused);
}

// ---- Look -----------------------------------------------------------------------

void TDataGrid::SetMultiSelect(bool multiSelect) {
    Tree->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
}

void TDataGrid::SetGridLinesVisible(bool visible) {
    Look.GridLines = visible;
    Tree->viewport()->update();
}

void TDataGrid::SetSelectionShownAsFrame(bool frame) {
    Look.SelectionAsFrame = frame;
    Tree->FrameMarksSelection = frame;
    Tree->viewport()->update();
}

void TDataGrid::SetGridLineColor(const QColor& color) {
    Look.GridLineColor = color;
    Tree->viewport()->update();
}

void TDataGrid::SetRowHeight(int height) {
    // Negative heights are clamped to 0, and the rows are laid out again at the new height.
    Look.RowHeight = qMax(height, 0);
    Tree->doItemsLayout();
}

void TDataGrid::SetHeaderHeight(int height) {
    QHeaderView* header = Tree->header();
    // A height of 0 or less removes the fixed height, so the header returns to its natural size.
    if (height > 0) {
        header->setFixedHeight(height);
    } else {
        header->setMinimumHeight(0);
        header->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    Tree->RefreshGeometry();
}

void TDataGrid::SetSortingEnabled(bool enabled) {
    SortingEnabled = enabled;
    // Header clicks are what request sorting, so they are disabled along with it.
    Tree->header()->setSectionsClickable(enabled);
}

void TDataGrid::SetGroupByBoxVisible(bool visible) {
    GroupBox->setVisible(visible);
    UpdateGroupByBox();
}

void TDataGrid::SetGroupByBoxHint(const QString& hint) {
    GroupBox->SetHint(hint);
}

void TDataGrid::SetFooterVisible(bool visible) {
    FooterForced = visible;
    UpdateFooterVisibility();
}

bool TDataGrid::IsFooterShown() const {
    return Tree->IsFooterShown();
}

void TDataGrid::UpdateFooterVisibility() {
    // Any footer summary shows the footer, so SetFooterVisible(false) cannot hide existing sums.
    Tree->SetFooterShown(FooterForced || Model->HasFooterSummaries());
}

void TDataGrid::SetCellStyler(TCellStyler styler) {
    Model->SetCellStyler(std::move(styler));
    Tree->viewport()->update();
}

void TDataGrid::SetExportTitle(const QString& title) {
    ExportTitleText = title;
}

void TDataGrid::SetExportHeading(const QStringList& lines) {
    ExportHeadingLines = lines;
}

// ---- Summaries ------------------------------------------------------------------------

void TDataGrid::AddFooterCountSummary(const QString& format, int column) {
    // Each added summary rebuilds at once so its figure appears; adding several in a row rebuilds
    // once for each.
    Model->FooterSummaries() << TGridSummary{TSummaryKind::Count, format, column};
    Refresh();
}

void TDataGrid::AddFooterSumSummary(const QString& format, int column) {
    Model->FooterSummaries() << TGridSummary{TSummaryKind::Sum, format, column};
    Refresh();
}

void TDataGrid::AddGroupCountSummary(const QString& format) {
    // A group count needs no column, so it carries -1.
    Model->GroupSummaries() << TGridSummary{TSummaryKind::Count, format, -1};
    Refresh();
}

void TDataGrid::AddGroupSumSummary(const QString& format, int column) {
    Model->GroupSummaries() << TGridSummary{TSummaryKind::Sum, format, column};
    Refresh();
}

QString TDataGrid::FooterText(int column) const {
    EnsureBuilt();
    return Model->FooterText(column);
}

// ---- Rows and focus ------------------------------------------------------------------------

int TDataGrid::RowCount() const {
    EnsureBuilt();
    return Model->DataRowCount();
}

int TDataGrid::RecordAtRow(int row) const {
    EnsureBuilt();
    return Model->RecordAtPosition(row);
}

int TDataGrid::RowOfRecord(int recordIndex) const {
    EnsureBuilt();
    return Model->PositionOfRecord(recordIndex);
}

QString TDataGrid::CellText(int row, int column) const {
    EnsureBuilt();
    return Model->ExportText(Model->RecordAtPosition(row), column);
}

int TDataGrid::FocusedRow() const {
    EnsureBuilt();
    // The result is the lowest shown position among the selected rows, not the current index:
    // selected positions 7 and 3 give 3. With nothing selected it is -1.
    int best = -1;
    for (const QModelIndex& row : Tree->selectionModel()->selectedRows(0)) {
        const int position = Model->PositionOfIndex(row);
        if (position >= 0 && (best < 0 || position < best))
            best = position;
    }
    return best;
}

int TDataGrid::FocusedRecordIndex() const {
    const int record = Model->RecordAtPosition(FocusedRow());
    // A position with no real record, such as -1, becomes -1. FocusedRow has already done any
    // pending rebuild.
    return record >= 0 && record < Model->RecordCount() ? record : -1;
}

QList<int> TDataGrid::SelectedRecordIndexes() const {
    EnsureBuilt();
    QList<int> positions;
    for (const QModelIndex& row : Tree->selectionModel()->selectedRows(0)) {
        const int position = Model->PositionOfIndex(row);
        if (position >= 0)
            positions << position;
    }
    // Sorting by position returns records in screen order rather than the order in which they were
    // selected.
    std::sort(positions.begin(), positions.end());
    QList<int> records;
    for (int position : positions)
        records << Model->RecordAtPosition(position);
    return records;
}

bool TDataGrid::FocusRow(int row) {
    EnsureBuilt();
    const QModelIndex index = Model->IndexOfPosition(row);
    // A row that does not exist returns false and leaves the selection as it was.
    if (!index.isValid())
        return false;
    // Every enclosing group is expanded so the row can be seen.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        Tree->expand(parent);
    // The row becomes both current and the only selected row.
    Tree->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Tree->scrollTo(index);
    CheckFocusChange();
    return true;
}

bool TDataGrid::FocusRecord(int recordIndex) {
    return FocusRow(RowOfRecord(recordIndex));
}

void TDataGrid::FocusFirstRow() {
    if (FocusRow(0))
        return;
    // An empty grid clears the selection, and a focus of -1 is reported if it changed.
    Tree->selectionModel()->clear();
    CheckFocusChange();
}

// ---- Export ------------------------------------------------------------------------------------

TExportTable TDataGrid::ExportTable() const {
    EnsureBuilt();
    TExportTable table;
    table.Title = ExportTitleText;
    table.Heading = ExportHeadingLines;
    const QList<int> columns = VisibleColumnsInOrder();
    for (int column : columns) {
        TExportColumn exported;
        // Line breaks in captions become spaces, keeping each exported caption on one line.
        exported.Caption = QString(Column(column).Caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
        exported.Kind = Model->ColumnKind(column);
        exported.DisplayFormat = Column(column).DisplayFormat;
        // The width on screen is used when it is positive, otherwise the column's set width.
        exported.Width = ShownColumnWidth(column) > 0 ? ShownColumnWidth(column) : ColumnWidth(column);
        table.Columns << exported;
    }
    for (const TGridModel::TShownRow& shown : Model->ShownRows()) {
        TExportRow row;
        // Group rows carry only their level and text. Data rows carry one text and one value per
        // exported column, in the same order as the columns.
        if (shown.IsGroup) {
            row.GroupLevel = shown.Level;
            row.GroupText = shown.GroupText;
        } else {
            for (int column : columns) {
                row.Texts << Model->ExportText(shown.Record, column);
                row.Values << Model->CellValue(shown.Record, column);
            }
        }
        table.Rows << row;
    }
    // Footer lists are filled only when summaries exist, with one entry per exported column so
    // they line up with it.
    if (Model->HasFooterSummaries())
        for (int column : columns) {
            table.FooterTexts << Model->FooterText(column);
            table.FooterValues << Model->FooterValue(column);
            table.FooterFormats << Model->FooterFormat(column);
        }
    return table;
}
