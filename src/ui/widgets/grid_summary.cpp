/*
 * Paints a footer strip under a grid's header, with one framed cell per visible column holding the
 * model's footer text for that column. Cells take their x position and width from the header and
 * follow its visual order, so they stay under their columns. The constructor repaints the strip
 * whenever header sections are resized or moved, or its geometry changes.
 */
#include "ui/widgets/grid_summary.h"

#include "ui/widgets/grid_model.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int CellMargin = 3;
}

TGridFooter::TGridFooter(const TGridModel& model, QHeaderView& header, QWidget* parent)
    : QWidget(parent), Model(model), Header(header) {
    setObjectName(QStringLiteral("Footer"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    connect(&Header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(&Header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(&Header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

int TGridFooter::FooterHeight() const {
    // Font height plus four margins, e.g. a 13-pixel font gives 13 + 12 = 25.
    return fontMetrics().height() + 4 * CellMargin;
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Walks visual positions so moved columns paint in their shown order; logicalIndex maps each
    // back to the model column.
    for (int visual = 0; visual < Header.count(); ++visual) {
        const int column = Header.logicalIndex(visual);
        if (column < 0 || Header.isSectionHidden(column))
            continue;
        // Section positions are viewport coordinates; the footer sits at the viewport's left edge.
        const QRect cell(Header.sectionViewportPosition(column), 0, Header.sectionSize(column), height());
        // Insets 1 left, 2 right and CellMargin / 2 + 1 = 2 at top and bottom, since integer
        // division makes 3 / 2 = 1.
        const QRect inner = cell.adjusted(1, CellMargin / 2 + 1, -2, -CellMargin / 2 - 1);
        const QString text = Model.FooterText(column);
        // Columns without text get no frame either, only the background.
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(inner);
        painter.setPen(palette().color(QPalette::WindowText));
        const auto alignment =
            (Model.CellAlignment(-1, column) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const QRect textRect = inner.adjusted(CellMargin, 0, -CellMargin, 0);
        painter.drawText(textRect, int(alignment),
                         fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
