#pragma once
// The two widgets a data grid is made of besides its footer: the tree view
// that shows the rows (with the footer placed under them) and the group-by
// box above it, where column headers are dropped to group by them.

#include <QFrame>
#include <QList>
#include <QPair>
#include <QTreeView>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class TGridFooter;

// Mime type of a column header dragged to the group-by box; the data is the column's index.
inline const QString GridColumnMimeType = QStringLiteral("application/x-hotel-grid-column");

class TGridTreeView : public QTreeView {
public:
    explicit TGridTreeView(QWidget* parent = nullptr);

    TGridFooter* Footer = nullptr;
    std::function<void()> ViewportResized;
    // The frame marks the current row also without the keyboard focus, a
    // little thicker: it is the only mark of the selection then.
    bool FrameMarksSelection = false;

    void SetFooterShown(bool shown);
    bool IsFooterShown() const { return FooterShown; }
    void RefreshGeometry() { updateGeometries(); }

protected:
    // Draws the row, then the focus frame around the current row while the
    // view has the keyboard focus, so the keyboard's place is visible even on
    // a selected row. The style's own focus frame is left out: it tints the
    // row and would change the selection's colour.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& options,
                 const QModelIndex& index) const override;
    // Tells the grid when the rows' width changes (a vertical scroll bar
    // coming or going too), so the columns are fitted again.
    bool viewportEvent(QEvent* event) override;
    // Places the footer between the rows and the horizontal scroll bar, the
    // way the header sits above the rows.
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FooterShown = false;
    int FooterPlacingDepth = 0;
};

// Each grouping shows as a button that removes it when clicked.
class TGroupByBox : public QFrame {
public:
    explicit TGroupByBox(QWidget* parent);

    std::function<void(int column)> ColumnDropped;
    std::function<void(int column)> ColumnRemoved;

    void SetHint(const QString& hint);
    // The group columns with their captions, outermost first.
    void SetGroups(const QList<QPair<int, QString>>& groups);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QHBoxLayout* Layout = nullptr;
    QLabel* Hint = nullptr;
    QList<QToolButton*> Buttons;
};
