#pragma once
// Paints the cells of a data grid: alternating row colours, the selection
// colour (also when the grid has no focus), grid lines, bold group rows,
// flags as read-only check boxes, and the screen's cell styles. A text with
// line breaks is drawn on several lines. Shows a cell's full text as a hint
// when the cell is too narrow for it.

#include <QColor>
#include <QStyledItemDelegate>

// The grid's look, shared between the grid and its delegate.
struct TGridLook {
    static inline const QColor EvenRowColor = QColor(255, 255, 255);
    static inline const QColor OddRowColor = QColor(242, 242, 242);
    static inline const QColor SelectionColor = QColor(215, 215, 255);
    static inline const QColor DefaultGridLineColor = QColor(223, 223, 255);
    // The frame round the focused row while the grid has the keyboard focus:
    // dark enough to see on white, grey and the selection's light blue.
    static inline const QColor FocusFrameColor = QColor(48, 48, 128);

    bool GridLines = true;
    // The selected row keeps its cells' colours and shows as a frame (a
    // calendar whose colours say something): no selection colour over them.
    bool SelectionAsFrame = false;
    QColor GridLineColor = DefaultGridLineColor;
    int RowHeight = 0; // 0 = from the font
};

class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TGridDelegate(const TGridLook& look, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The background a cell gets when it is not selected and has no style of its own.
    static QColor RowColor(const QModelIndex& index);

private:
    void PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QRect TextRect(const QStyleOptionViewItem& option) const;

    const TGridLook& Look;
};
