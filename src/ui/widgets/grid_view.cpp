#include "ui/widgets/grid_view.h"

#include "ui/widgets/grid_delegate.h"
#include "ui/widgets/grid_summary.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QToolButton>

namespace {

// The application's style without its focus frame, for the grids' views
// only: they draw their own (see TGridTreeView::drawRow). The view asks for
// the frame without naming itself, so the style leaves it out for every caller.
class TGridStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// One for every grid, owned by the application.
QStyle* GridStyle() {
    static QPointer<TGridStyle> style;
    if (!style) {
        style = new TGridStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

TGridTreeView::TGridTreeView(QWidget* parent) : QTreeView(parent) {
    setStyle(GridStyle());
}

void TGridTreeView::SetFooterShown(bool shown) {
    if (FooterShown == shown)
        return;
    FooterShown = shown;
    Footer->setVisible(shown);
    RefreshGeometry();
}

void TGridTreeView::updateGeometries() {
    QTreeView::updateGeometries();
    // QTreeView leaves room for the header only, so the footer's room is
    // given back on every call. Setting the margins resizes the viewport,
    // which may come back here (a scroll bar appearing or going); the nested
    // call must set the margins again too, since QTreeView has just reset
    // them. The same margins again change nothing, so this ends.
    if (FooterPlacingDepth >= 3)
        return;
    ++FooterPlacingDepth;
    int headerHeight = 0;
    if (!header()->isHidden())
        headerHeight =
            qMin(qMax(header()->minimumHeight(), header()->sizeHint().height()), header()->maximumHeight());
    const int footerHeight = FooterShown ? Footer->FooterHeight() : 0;
    setViewportMargins(0, headerHeight, 0, footerHeight);
    if (FooterShown) {
        const QRect area = viewport()->geometry();
        Footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    }
    --FooterPlacingDepth;
}

void TGridTreeView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    if (ViewportResized)
        ViewportResized();
}

bool TGridTreeView::viewportEvent(QEvent* event) {
    const bool handled = QTreeView::viewportEvent(event);
    if (event->type() == QEvent::Resize && ViewportResized)
        ViewportResized();
    return handled;
}

void TGridTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& options,
                            const QModelIndex& index) const {
    QTreeView::drawRow(painter, options, index);
    const QModelIndex current = currentIndex();
    if (!(hasFocus() || FrameMarksSelection) || !current.isValid() || current.row() != index.row() ||
        current.parent() != index.parent())
        return;
    // Whole rows are selected, so the frame goes round the whole row, from
    // the first column's left edge to the last one's right edge as scrolled.
    const QRect frame(-header()->offset(), options.rect.top(), header()->length(), options.rect.height());
    painter->save();
    const int width = FrameMarksSelection ? 2 : 1;
    painter->setPen(QPen(TGridLook::FocusFrameColor, width));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(width == 1 ? frame.adjusted(0, 0, -1, -1) : frame.adjusted(1, 1, -1, -1));
    painter->restore();
}

TGroupByBox::TGroupByBox(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("GroupByBox"));
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(6, 4, 6, 4);
    Hint = new QLabel(QStringLiteral("Drag a column header here to group by that column"), this);
    Hint->setForegroundRole(QPalette::Light);
    Layout->addWidget(Hint);
    Layout->addStretch();
}

void TGroupByBox::SetHint(const QString& hint) {
    Hint->setText(hint);
}

void TGroupByBox::SetGroups(const QList<QPair<int, QString>>& groups) {
    qDeleteAll(Buttons);
    Buttons.clear();
    Hint->setVisible(groups.isEmpty());
    for (const auto& [column, caption] : groups) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("GroupBy") + QString::number(column));
        button->setText(caption + QStringLiteral("  \u00D7"));
        connect(button, &QToolButton::clicked, this, [this, column = column] {
            if (ColumnRemoved)
                ColumnRemoved(column);
        });
        Layout->insertWidget(Layout->count() - 1, button);
        Buttons << button;
    }
}

void TGroupByBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(GridColumnMimeType))
        event->acceptProposedAction();
}

void TGroupByBox::dropEvent(QDropEvent* event) {
    bool ok = false;
    const int column = event->mimeData()->data(GridColumnMimeType).toInt(&ok);
    if (!ok)
        return;
    event->acceptProposedAction();
    if (ColumnDropped)
        ColumnDropped(column);
}
