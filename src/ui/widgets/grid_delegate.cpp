/*
 * Paints each cell of the data grid from the model's roles. The background is the row stripe, or
 * the styler's background, or the selection colour unless the selection is shown as a frame. The
 * text is drawn in the cell's alignment and bold setting, and each line is cut short on its own.
 * Flag cells in data rows are drawn as read-only check boxes. Row height comes from the look or
 * the font, and tooltips appear only for text that does not fit.
 */
#include "ui/widgets/grid_delegate.h"

#include "ui/widgets/grid_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

namespace {
// Inset on each side of a cell's text and check box. TextRect applies it for painting and for the
// tooltip test alike, so a hint shows exactly when the drawn text was cut.
constexpr int TextMargin = 3;

bool IsGroupRow(const QModelIndex& index) {
    return index.data(TGridModel::IsGroupRole).toBool();
}

bool HasLineBreaks(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A cell's text may hold line breaks (carriage returns, line feeds or both):
// it is drawn one line under the other.
QStringList LinesOf(const QString& text) {
    QString lines = text;
    // "\r\n" is replaced first, so a Windows pair becomes one break: "a\r\nb" gives two lines, not
    // three with an empty one between them.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

// The text as drawn in the width: each line cut short on its own.
QString ElidedText(const QString& text, const QFontMetrics& metrics, int width) {
    // The common single-line text skips the split and join.
    if (!HasLineBreaks(text))
        return metrics.elidedText(text, Qt::ElideRight, width);
    QStringList lines = LinesOf(text);
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

int WidestLine(const QString& text, const QFontMetrics& metrics) {
    if (!HasLineBreaks(text))
        return metrics.horizontalAdvance(text);
    int widest = 0;
    for (const QString& line : LinesOf(text))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}
} // namespace

TGridDelegate::TGridDelegate(const TGridLook& look, QObject* parent)
    : QStyledItemDelegate(parent), Look(look) {}

QColor TGridDelegate::RowColor(const QModelIndex& index) {
    // Stripes follow the model's PositionRole rather than the view's row, so group rows between
    // data rows don't shift them; group rows themselves take the even colour.
    if (IsGroupRow(index))
        return TGridLook::EvenRowColor;
    const int position = index.data(TGridModel::PositionRole).toInt();
    return position % 2 == 0 ? TGridLook::EvenRowColor : TGridLook::OddRowColor;
}

QRect TGridDelegate::TextRect(const QStyleOptionViewItem& option) const {
    return option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    painter->save();

    const bool selected = option.state & QStyle::State_Selected;
    const QVariant styledBackground = index.data(Qt::BackgroundRole);
    QColor background = RowColor(index);
    // In frame mode a selected cell keeps its styled or striped background. Otherwise the
    // selection colour wins over any styler background.
    if (selected && !Look.SelectionAsFrame)
        background = TGridLook::SelectionColor;
    else if (styledBackground.canConvert<QColor>() && styledBackground.value<QColor>().isValid())
        background = styledBackground.value<QColor>();
    painter->fillRect(option.rect, background);

    const QVariant styledText = index.data(Qt::ForegroundRole);
    // Selected rows keep the ordinary text colour on their light background.
    QColor textColor = option.palette.color(QPalette::Active, QPalette::WindowText);
    if (styledText.canConvert<QColor>() && styledText.value<QColor>().isValid())
        textColor = styledText.value<QColor>();

    const auto kind = TValueKind(index.data(TGridModel::KindRole).toInt());
    // A group row in a flag column still draws its text. Only data cells become check boxes.
    if (!IsGroupRow(index) && kind == TValueKind::Flag) {
        PaintCheckBox(painter, option, index);
    } else {
        QFont font = cell.font;
        // The same bold test appears in helpEvent, so the tooltip measures text in the font it was
        // drawn with.
        if (index.data(TGridModel::BoldRole).toBool())
            font.setBold(true);
        painter->setFont(font);
        painter->setPen(textColor);
        const QRect textRect = TextRect(option);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString shown = ElidedText(text, QFontMetrics(font), textRect.width());
        painter->drawText(textRect, int(alignment), shown);
    }

    // Only the bottom and right edges are drawn, so two neighbouring cells share one line instead
    // of doubling it.
    if (Look.GridLines) {
        painter->setPen(Look.GridLineColor);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    painter->restore();
}

void TGridDelegate::PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton box;
    // The checked state comes from CheckStateRole; any value other than Qt::Checked draws an empty
    // box.
    box.state = QStyle::State_Enabled | QStyle::State_ReadOnly;
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget);
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    // The indicator is placed inside the text rect by the cell's alignment, so a centred flag
    // column centres its box.
    box.rect = QStyle::alignedRect(option.direction, alignment, QSize(width, height), TextRect(option));
    box.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

QSize TGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A fixed RowHeight overrides the content. Otherwise the row is at least the font height plus
    // 6, so a 13-pixel font gives 19.
    if (Look.RowHeight > 0)
        size.setHeight(Look.RowHeight);
    else
        size.setHeight(qMax(size.height(), option.fontMetrics.height() + 6));
    return size;
}

bool TGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    // Events other than a tooltip request, or one with no event or view, go to the base class
    // unchanged.
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    if (index.data(TGridModel::BoldRole).toBool())
        font.setBold(true);
    // A hint only where the cell cuts its text short.
    if (!text.isEmpty() && WidestLine(text, QFontMetrics(font)) > TextRect(option).width()) {
        QToolTip::showText(event->globalPos(), text, view);
        return true;
    }
    // A cell whose text fits hides any shown hint and still returns true, so the base class's own
    // tooltip handling does not run for it.
    QToolTip::hideText();
    event->ignore();
    return true;
}
