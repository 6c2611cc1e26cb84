// The columns of the data grid: declaration, widths (kept in "Config.ini"
// and fitted to the grid's width), sorting and grouping.

#include "ui/widgets/data_grid.h"

#include "core/platform/column_width_store.h"

#include "ui/widgets/grid_model.h"
#include "ui/widgets/grid_summary.h"
#include "ui/widgets/grid_view.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

namespace {
constexpr int GroupIndentation = 16;
} // namespace

// ---- Columns -----------------------------------------------------------------

int TDataGrid::AddColumn(const QString& name, const QString& caption, int sourceColumn,
                         const QString& displayFormat, Qt::Alignment alignment) {
    TGridColumn column;
    column.Name = name;
    column.Caption = caption;
    column.SourceColumn = sourceColumn;
    column.DisplayFormat = displayFormat;
    column.Alignment = alignment;
    SourceAboutToChange();
    Model->Columns() << column;
    RebuildNow();
    return int(Model->Columns().size()) - 1;
}

void TDataGrid::ReplaceColumns(const QList<TGridColumn>& columns) {
    SourceAboutToChange();
    const int count = int(columns.size());
    if (Model->SortColumn() >= count)
        Model->SetSort(-1, Qt::AscendingOrder);
    QList<int> groups = Model->GroupColumns();
    groups.removeIf([count](int column) { return column >= count; });
    Model->SetGroupColumns(groups);
    Model->Columns() = columns;
    if (UpdateLevel == 0)
        RebuildNow();
    Tree->RefreshGeometry();
    UpdateGroupByBox();
}

int TDataGrid::ColumnCount() const {
    return int(Model->Columns().size());
}

const TGridColumn& TDataGrid::Column(int column) const {
    return Model->Columns().at(column);
}

int TDataGrid::ColumnIndex(const QString& name) const {
    const auto& columns = Model->Columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDataGrid::SetColumnCaption(int column, const QString& caption) {
    if (column < 0 || column >= ColumnCount())
        return;
    Model->Columns()[column].Caption = caption;
    emit Model->headerDataChanged(Qt::Horizontal, column, column);
    Tree->RefreshGeometry();
    UpdateGroupByBox();
}

void TDataGrid::SetColumnDisplayFormat(int column, const QString& displayFormat) {
    if (column < 0 || column >= ColumnCount())
        return;
    Model->Columns()[column].DisplayFormat = displayFormat;
    Refresh();
}

void TDataGrid::SetColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= ColumnCount())
        return;
    Model->Columns()[column].Alignment = alignment;
    Tree->viewport()->update();
    Footer->update();
}

void TDataGrid::SetColumnHeaderAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= ColumnCount())
        return;
    Model->Columns()[column].HeaderAlignment = alignment;
    emit Model->headerDataChanged(Qt::Horizontal, column, column);
}

void TDataGrid::SetColumnVisible(int column, bool visible) {
    if (column < 0 || column >= ColumnCount())
        return;
    Model->Columns()[column].Visible = visible;
    ApplyColumnLayout();
}

bool TDataGrid::IsColumnVisible(int column) const {
    return column >= 0 && column < ColumnCount() && Model->Columns()[column].Visible;
}

QList<int> TDataGrid::VisibleColumnsInOrder() const {
    QList<int> columns;
    const QHeaderView* header = Tree->header();
    for (int visual = 0; visual < ColumnCount(); ++visual) {
        int column = header->count() == ColumnCount() ? header->logicalIndex(visual) : visual;
        if (column >= 0 && IsColumnVisible(column))
            columns << column;
    }
    return columns;
}

// ---- Widths --------------------------------------------------------------------

void TDataGrid::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount() || width <= 0)
        return;
    Model->Columns()[column].Width = width;
    UserWidened = false;
    FitColumns();
}

int TDataGrid::ColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? Model->Columns()[column].Width : 0;
}

int TDataGrid::ShownColumnWidth(int column) const {
    if (column < 0 || column >= ColumnCount() || !IsColumnVisible(column))
        return 0;
    return Tree->header()->sectionSize(column);
}

void TDataGrid::WidenColumnsToCaptions() {
    const QFontMetrics captions(Tree->header()->font());
    // The header's own padding and the sort mark's room on either side.
    const int margin = 2 * Tree->style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
    for (int column = 0; column < ColumnCount(); ++column) {
        const int wanted = captions.horizontalAdvance(Model->Columns()[column].Caption) + margin;
        if (ColumnWidth(column) < wanted)
            Model->Columns()[column].Width = wanted;
    }
    FitColumns();
}

void TDataGrid::SetFitColumnsToWidth(bool fit) {
    FitToWidth = fit;
    UserWidened = false;
    FitColumns();
}

// A width kept from a grid that squeezed its columns (an older version) is
// not applied: the column keeps the width the screen gave it.
void TDataGrid::LoadColumnWidths(const QString& section, const IColumnWidthStore& store) {
    QStringList names;
    for (const TGridColumn& column : Model->Columns())
        names << column.Name;
    const QList<int> widths = store.LoadColumnWidths(section, names);
    for (int i = 0; i < widths.size() && i < ColumnCount(); ++i)
        if (widths[i] >= ReadableColumnWidth)
            Model->Columns()[i].Width = widths[i];
    UserWidened = false;
    FitColumns();
}

void TDataGrid::SaveColumnWidths(const QString& section, IColumnWidthStore& store) const {
    QList<QPair<QString, int>> widths;
    for (const TGridColumn& column : Model->Columns())
        if (column.Width >= ReadableColumnWidth)
            widths << qMakePair(column.Name, column.Width);
    store.SaveColumnWidths(section, widths);
}

QList<int> FittedColumnWidths(const QList<int>& widths, int available) {
    QList<int> fitted = widths;
    long long total = 0;
    for (int width : widths)
        total += width;
    if (widths.isEmpty() || available <= 0 || total <= 0)
        return fitted;
    // Columns whose share would be too narrow to read are held at the readable
    // width; the others share what is left in proportion. When even that does
    // not fit, every column is at least readable and the grid scrolls.
    QList<bool> held(widths.size(), false);
    for (;;) {
        long long room = available;
        long long shared = 0;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (held[i])
                room -= ReadableColumnWidth;
            else
                shared += widths[i];
        }
        bool heldMore = false;
        for (qsizetype i = 0; i < widths.size(); ++i)
            if (!held[i] && (room <= 0 || shared <= 0 || widths[i] * room / shared < ReadableColumnWidth)) {
                held[i] = true;
                heldMore = true;
            }
        if (heldMore)
            continue;
        // Each share ends where the running total's share ends, so the
        // rounding never adds up to a gap or an overlap at the right edge.
        long long running = 0;
        long long placed = 0;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (held[i]) {
                fitted[i] = ReadableColumnWidth;
                continue;
            }
            running += widths[i];
            const long long end = running * room / shared;
            fitted[i] = int(end - placed);
            placed = end;
        }
        return fitted;
    }
}

// While the columns fill the grid they share its width in proportion to
// their widths, none narrower than readable; columns the user widened past
// the grid's edge keep their widths and the grid scrolls sideways.
void TDataGrid::FitColumns() {
    const QList<int> columns = VisibleColumnsInOrder();
    QHeaderView* header = Tree->header();
    if (columns.isEmpty() || header->count() != ColumnCount())
        return;
    const bool applying = ApplyingLayout;
    ApplyingLayout = true;
    const int available = Tree->viewport()->width();
    QList<int> widths;
    long long total = 0;
    for (int column : columns) {
        widths << qMax(ColumnWidth(column), ReadableColumnWidth);
        total += widths.last();
    }
    const bool keep = !FitToWidth || (UserWidened && total >= available);
    const QList<int> shown = keep ? widths : FittedColumnWidths(widths, available);
    for (qsizetype i = 0; i < columns.size(); ++i)
        header->resizeSection(columns[i], shown[i]);
    ApplyingLayout = applying;
    Footer->update();
}

// A column dragged wider or narrower while the columns fill the grid takes its
// room from (or gives it to) its right-hand neighbour, which never becomes
// narrower than readable: beyond that the column grows past the grid's edge
// and the grid scrolls sideways. Every column then keeps the width shown,
// which is the width saved.
void TDataGrid::SectionResizedByUser(int column, int oldSize, int newSize) {
    if (ApplyingLayout || column < 0 || column >= ColumnCount())
        return;
    if (!FitToWidth) {
        Model->Columns()[column].Width = newSize;
        Footer->update();
        return;
    }
    const QList<int> columns = VisibleColumnsInOrder();
    const qsizetype place = columns.indexOf(column);
    QHeaderView* header = Tree->header();
    ApplyingLayout = true;
    if (place >= 0 && place + 1 < columns.size()) {
        const int neighbour = columns[place + 1];
        const int neighbourSize = header->sectionSize(neighbour);
        const int given = qMin(newSize - oldSize, qMax(neighbourSize - ReadableColumnWidth, 0));
        header->resizeSection(neighbour, neighbourSize - given);
    }
    long long total = 0;
    for (int shown : columns) {
        Model->Columns()[shown].Width = header->sectionSize(shown);
        total += header->sectionSize(shown);
    }
    ApplyingLayout = false;
    // Past the edge the widths stay as dragged; short of it (the last column
    // narrowed) the columns fill the grid again.
    const int available = Tree->viewport()->width();
    UserWidened = total > available;
    if (total < available)
        FitColumns();
    Footer->update();
}

// After every rebuild the view has forgotten hidden columns, spans and expanded groups.
void TDataGrid::ApplyColumnLayout() {
    const bool applying = ApplyingLayout;
    ApplyingLayout = true;
    for (int i = 0; i < ColumnCount(); ++i)
        Tree->setColumnHidden(i, !IsColumnVisible(i));
    const bool grouped = !Model->GroupColumns().isEmpty();
    Tree->setRootIsDecorated(grouped);
    Tree->setIndentation(grouped ? GroupIndentation : 0);
    if (grouped) {
        for (const QModelIndex& group : Model->GroupIndexes())
            Tree->setFirstColumnSpanned(group.row(), group.parent(), true);
        Tree->expandAll();
    }
    QHeaderView* header = Tree->header();
    header->setSortIndicatorShown(Model->SortColumn() >= 0);
    if (Model->SortColumn() >= 0)
        header->setSortIndicator(Model->SortColumn(), Model->SortOrder());
    ApplyingLayout = applying;
    FitColumns();
}

// ---- Sorting and grouping ----------------------------------------------------------

void TDataGrid::SortByColumn(int column, Qt::SortOrder order) {
    SourceAboutToChange();
    Model->SetSort(column, order);
    Refresh();
}

int TDataGrid::SortColumn() const {
    return Model->SortColumn();
}

Qt::SortOrder TDataGrid::SortOrder() const {
    return Model->SortOrder();
}

void TDataGrid::HeaderClicked(int column) {
    if (!SortingEnabled) {
        ApplyColumnLayout(); // undo the header's own indicator flip
        return;
    }
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        SortByColumn(-1);
    else if (column == SortColumn())
        SortByColumn(column, SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        SortByColumn(column, Qt::AscendingOrder);
}

void TDataGrid::SetGroupColumn(int column) {
    SetGroupColumns(column >= 0 ? QList<int>{column} : QList<int>{});
}

void TDataGrid::SetGroupColumns(const QList<int>& columns) {
    QList<int> valid;
    for (int column : columns)
        if (column >= 0 && column < ColumnCount() && !valid.contains(column))
            valid << column;
    SourceAboutToChange();
    Model->SetGroupColumns(valid);
    Refresh();
    UpdateGroupByBox();
}

QList<int> TDataGrid::GroupColumns() const {
    return Model->GroupColumns();
}

void TDataGrid::UpdateGroupByBox() {
    QList<QPair<int, QString>> groups;
    for (int column : Model->GroupColumns())
        groups << qMakePair(column,
                            QString(Column(column).Caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    GroupBox->SetGroups(groups);
}

// Dragging a header up into the group-by box groups by that column.
bool TDataGrid::HeaderDragFilter(QEvent* event) {
    QHeaderView* header = Tree->header();
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        HeaderPressColumn =
            mouse->button() == Qt::LeftButton ? header->logicalIndexAt(mouse->position().toPoint()) : -1;
        HeaderPressPos = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || HeaderPressColumn < 0 || !GroupBox->isVisible())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (!(mouse->buttons() & Qt::LeftButton) || pos.y() >= 0 ||
        (pos - HeaderPressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    const int column = HeaderPressColumn;
    HeaderPressColumn = -1;
    // Let the header forget the press, so the drag does not end as a click (a sort).
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1),
                        header->viewport()->mapToGlobal(QPointF(-1, -1)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
    auto* mime = new QMimeData;
    mime->setData(GridColumnMimeType, QByteArray::number(column));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                        header->height());
    drag->setPixmap(header->viewport()->grab(section));
    drag->exec(Qt::MoveAction);
    return true;
}

bool TDataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Tree->header()->viewport() && HeaderDragFilter(event))
        return true;
    // Enter opens the focused row as a double click does, Delete asks to
    // delete it; a group row or no row leaves the key to the view.
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool remove = key->key() == Qt::Key_Delete;
        const int record = FocusedRecordIndex();
        if ((enter || remove) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && record >= 0) {
            if (enter)
                emit RecordDoubleClicked(record);
            else
                emit RecordDeleteRequested(record);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
