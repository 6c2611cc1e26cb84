/*
 * Builds and paints a tabbed ribbon. TRibbon stacks a QTabBar over a QStackedWidget of TRibbonTab
 * pages. Each page holds a row of TRibbonGroup frames, and each group holds a row of TRibbonButton
 * bound to QActions. Picking a tab shows the page at the same index, so TabList, the tab bar and
 * the stack must stay in one order; AddTab keeps that order by appending to all three. A
 * ButtonAdded signal passes from group to tab to ribbon, and the ribbon adds each action to
 * itself. Every widget paints itself from the colour constants below.
 */
#include "ui/widgets/ribbon.h"

#include <QAction>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The ribbon's blue scheme.
const QColor StripColour(191, 219, 255);
const QColor PageTop(234, 242, 252);
const QColor PageBottom(208, 224, 244);
const QColor PageBorder(141, 178, 227);
const QColor GroupTop(228, 238, 250);
const QColor GroupBottom(206, 222, 243);
const QColor GroupBorder(170, 196, 230);
const QColor GroupCaptionFill(193, 217, 241);
const QColor CaptionText(21, 66, 139);
const QColor GroupCaptionText(62, 106, 170);

// Button highlights: pointed at, pressed (held or two-state on), both.
struct TButtonColours {
    // FillRounded takes these as a gradient from Top to Bottom, outlined with Border.
    QColor Top, Bottom, Border;
};
const TButtonColours HotColours{QColor(255, 250, 224), QColor(255, 219, 140), QColor(219, 206, 153)};
const TButtonColours CheckedColours{QColor(255, 214, 150), QColor(255, 183, 89), QColor(194, 150, 80)};
const TButtonColours DownColours{QColor(250, 176, 104), QColor(254, 150, 62), QColor(142, 129, 101)};

// sizeHint reserves this much height for the icon, and the constructor requests the same size from
// the style.
constexpr int IconSize = 32;
constexpr int ButtonPadding = 6;
constexpr int ButtonMinimumWidth = 44;

// SetScreenTip writes these action properties and ScreenTipHeader and ScreenTipText read them
// back, so all three must use the same pair of names.
const char* const TipHeaderProperty = "ScreenTipHeader";
const char* const TipTextProperty = "ScreenTipText";

// Splits the caption at the space that gives the narrowest widest line.
QStringList BalancedLines(const QString& caption, const QFontMetrics& metrics) {
    // Empty parts are skipped, so runs of spaces make no empty words. A caption of zero or one
    // word comes back whole as a single line.
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() <= 1)
        return {caption};
    QStringList best;
    int bestWidth = 0;
    // Each split point is tried. For "Save As Copy" the candidates are "Save" over "As Copy" and
    // "Save As" over "Copy", and the pair whose longer line is narrower wins. On a tie the earlier
    // split stays, because only a strictly smaller width replaces it.
    for (qsizetype split = 1; split < words.size(); ++split) {
        const QString first = words.mid(0, split).join(QLatin1Char(' '));
        const QString second = words.mid(split).join(QLatin1Char(' '));
        const int width = qMax(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (best.isEmpty() || width < bestWidth) {
            best = {first, second};
            bestWidth = width;
        }
    }
    return best;
}

void FillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top, const QColor& bottom,
                 const QColor& border) {
    // The gradient runs vertically from the top edge of the rect to its bottom edge, and the pen
    // draws the border on the same rounded outline.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(border);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, radius, radius);
}

} // namespace

void SetScreenTip(QAction* action, const QString& header, const QString& text) {
    action->setProperty(TipHeaderProperty, header);
    action->setProperty(TipTextProperty, text);
    // Header and text are HTML-escaped, so characters such as < or & show literally in the
    // rich-text tool tip. The second line is added only when the text is non-empty.
    QString tip = QStringLiteral("<b>%1</b>").arg(header.toHtmlEscaped());
    if (!text.isEmpty())
        tip += QStringLiteral("<br>%1").arg(text.toHtmlEscaped());
    action->setToolTip(tip);
}

// An action never given a screen tip has no such property, so this returns an empty string.
QString ScreenTipHeader(const QAction* action) {
    return action->property(TipHeaderProperty).toString();
}

QString ScreenTipText(const QAction* action) {
    return action->property(TipTextProperty).toString();
}

// --- TRibbonButton

TRibbonButton::TRibbonButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(IconSize, IconSize));
    setAutoRaise(true);
    // Ribbon buttons are pressed with the mouse or their shortcut; the keyboard
    // focus stays in the section below.
    setFocusPolicy(Qt::NoFocus);
}

// The lines are worked out afresh on every call from the current text and font, so sizeHint and
// paintEvent always split the caption the same way.
QStringList TRibbonButton::CaptionLines() const {
    return BalancedLines(text(), fontMetrics());
}

QSize TRibbonButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int textWidth = 0;
    for (const QString& line : CaptionLines())
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    // Width is the wider of the icon and the longest caption line, plus padding on both sides, and
    // never less than 44. A 20-pixel caption gives max(32, 20) + 12 = 44; a 60-pixel caption gives
    // 72.
    const int width = qMax(ButtonMinimumWidth, qMax(IconSize, textWidth) + 2 * ButtonPadding);
    // Always room for two caption lines, so every button of the ribbon has one height.
    const int height = 3 + IconSize + 3 + 2 * metrics.lineSpacing() + 4;
    return {width, height};
}

// Hot records that the pointer is over the button, and update() repaints the button so the
// highlight changes at once.
void TRibbonButton::enterEvent(QEnterEvent* event) {
    Hot = true;
    update();
    QToolButton::enterEvent(event);
}

void TRibbonButton::leaveEvent(QEvent* event) {
    Hot = false;
    update();
    QToolButton::leaveEvent(event);
}

// Highlights take precedence in this order: held down, then checked, then hot. A disabled button
// gets no highlight at all. A checked button under the pointer lightens the top of its gradient to
// the hot bottom colour.
void TRibbonButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel antialiased border on pixel centres, which keeps it
    // sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = isEnabled();
    if (enabled && isDown())
        FillRounded(painter, frame, 3, DownColours.Top, DownColours.Bottom, DownColours.Border);
    else if (enabled && isChecked())
        FillRounded(painter, frame, 3, Hot ? HotColours.Bottom : CheckedColours.Top, CheckedColours.Bottom,
                    CheckedColours.Border);
    else if (enabled && Hot)
        FillRounded(painter, frame, 3, HotColours.Top, HotColours.Bottom, HotColours.Border);

    const QPixmap pixmap = icon().pixmap(iconSize(), enabled ? QIcon::Normal : QIcon::Disabled);
    // The icon is centred horizontally, 3 pixels from the top, matching the gap that sizeHint
    // reserves.
    painter.drawPixmap((width() - iconSize().width()) / 2, 3, pixmap);

    const QFontMetrics metrics = fontMetrics();
    painter.setPen(enabled ? CaptionText : palette().color(QPalette::Disabled, QPalette::WindowText));
    // The caption starts below the icon and its 3-pixel gaps, and each line takes one lineSpacing.
    // A one-line caption therefore leaves the second reserved line empty.
    int top = 3 + iconSize().height() + 3;
    for (const QString& line : CaptionLines()) {
        painter.drawText(QRect(0, top, width(), metrics.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter,
                         line);
        top += metrics.lineSpacing();
    }
}

// --- TRibbonGroup

TRibbonGroup::TRibbonGroup(const QString& name, const QString& caption, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 1);
    layout->setSpacing(1);
    ButtonRow = new QHBoxLayout();
    ButtonRow->setSpacing(2);
    layout->addLayout(ButtonRow);
    // The stretch sits between the buttons and the caption, so any extra height goes there and the
    // caption stays at the bottom.
    layout->addStretch(1);
    CaptionLabel = new QLabel(caption, this);
    CaptionLabel->setObjectName(name + QStringLiteral("Caption"));
    CaptionLabel->setAlignment(Qt::AlignCenter);
    // Setting the label's own palette colours the caption without changing the group's palette.
    QPalette palette = CaptionLabel->palette();
    palette.setColor(QPalette::WindowText, GroupCaptionText);
    CaptionLabel->setPalette(palette);
    layout->addWidget(CaptionLabel);
}

// setDefaultAction makes the button take its text, icon, states and shortcut from the action. The
// button's object name is the action's object name prefixed with "btn".
TRibbonButton* TRibbonGroup::AddButton(QAction* action) {
    auto* button = new TRibbonButton(this);
    button->setDefaultAction(action);
    button->setObjectName(QStringLiteral("btn") + action->objectName());
    ButtonRow->addWidget(button);
    ButtonList.append(button);
    // ButtonAdded is emitted only after the button is in the layout and the list. The tab relays
    // it, and the ribbon then adds the action to itself.
    emit ButtonAdded(action);
    return button;
}

QString TRibbonGroup::Caption() const {
    return CaptionLabel->text();
}

void TRibbonGroup::SetCaption(const QString& caption) {
    CaptionLabel->setText(caption);
}

void TRibbonGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1.5-pixel inset leaves a one-pixel gap around the border before the next group.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    FillRounded(painter, frame, 3, GroupTop, GroupBottom, GroupBorder);
    // The caption strip along the bottom edge.
    QRectF strip = frame;
    // The strip starts one pixel above where the layout placed the caption label. Clipping to the
    // same rounded frame keeps the strip's square corners inside the frame's rounded bottom
    // corners.
    strip.setTop(CaptionLabel->geometry().top() - 1);
    QPainterPath clip;
    clip.addRoundedRect(frame, 3, 3);
    painter.setClipPath(clip);
    painter.fillRect(strip, GroupCaptionFill);
}

// --- TRibbonTab

TRibbonTab::TRibbonTab(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    GroupRow = new QHBoxLayout(this);
    GroupRow->setContentsMargins(3, 3, 3, 3);
    GroupRow->setSpacing(3);
    // The closing stretch packs the groups to the left; AddGroup inserts each new group before it.
    GroupRow->addStretch(1);
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& name, const QString& caption) {
    auto* group = new TRibbonGroup(name, caption, this);
    // The group's ButtonAdded is re-emitted as the tab's own signal, so the ribbon only needs to
    // listen to tabs.
    connect(group, &TRibbonGroup::ButtonAdded, this, &TRibbonTab::ButtonAdded);
    GroupRow->insertWidget(GroupRow->count() - 1, group); // before the closing stretch
    GroupList.append(group);
    return group;
}

void TRibbonTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, PageTop);
    gradient.setColorAt(1, PageBottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(PageBorder);
    // This line along the bottom pixel row is the lower border of the page.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// --- TRibbon

TRibbon::TRibbon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ribbon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Tabs = new QTabBar(this);
    Tabs->setObjectName(QStringLiteral("RibbonTabs"));
    // No base line is drawn under the tabs; the page below supplies the edge.
    Tabs->setDrawBase(false);
    Tabs->setExpanding(false);
    Tabs->setFocusPolicy(Qt::NoFocus);
    // The selected tab uses the same rgb values as PageTop and PageBorder, so it joins the page
    // beneath it.
    Tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: transparent; color: rgb(21,66,139); padding: 3px 14px; margin: 3px 1px 0 "
        "1px;"
        " border: 1px solid transparent; border-bottom: none; border-top-left-radius: 3px;"
        " border-top-right-radius: 3px; }"
        "QTabBar::tab:first { margin-left: 6px; }"
        "QTabBar::tab:selected { background: rgb(234,242,252); border-color: rgb(141,178,227); }"
        "QTabBar::tab:hover:!selected { background: rgba(255,255,255,110); }"));
    // With left alignment the bar keeps its own width instead of stretching across the ribbon.
    layout->addWidget(Tabs, 0, Qt::AlignLeft);

    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);
    // A tab index and a page index match because AddTab adds to both in the same order; the ribbon
    // re-emits the index as its own signal.
    connect(Tabs, &QTabBar::currentChanged, this, [this](int index) {
        Pages->setCurrentIndex(index);
        emit CurrentTabChanged(index);
    });
    // The height is fixed, so the window's extra height goes to the widgets below the ribbon.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TRibbonTab* TRibbon::AddTab(const QString& name, const QString& caption) {
    auto* tab = new TRibbonTab(name, Pages);
    // The ribbon carries every action too: a shortcut of a button on a hidden
    // tab page would otherwise not be taken.
    connect(tab, &TRibbonTab::ButtonAdded, this, [this](QAction* action) { addAction(action); });
    Pages->addWidget(tab);
    TabList.append(tab);
    // The tab is added to the bar last. When the first tab is added, QTabBar makes it current and
    // emits currentChanged, and by then its page is already in the stack.
    Tabs->addTab(caption);
    return tab;
}

QString TRibbon::TabCaption(int index) const {
    return Tabs->tabText(index);
}

void TRibbon::SetTabCaption(TRibbonTab* tab, const QString& caption) {
    // indexOf gives -1 for a tab not held by this ribbon, and such a tab is ignored.
    const int index = TabList.indexOf(tab);
    if (index >= 0)
        Tabs->setTabText(index, caption);
}

TRibbonTab* TRibbon::CurrentTab() const {
    // value() yields null for an index out of range, such as -1 when the ribbon has no tabs.
    return TabList.value(Tabs->currentIndex());
}

void TRibbon::SetCurrentTab(TRibbonTab* tab) {
    const int index = TabList.indexOf(tab);
    if (index >= 0)
        Tabs->setCurrentIndex(index);
}

// Searches every button of every group of every tab and returns the first match, in tab, group and
// button order.
TRibbonButton* TRibbon::ButtonFor(const QAction* action) const {
    for (TRibbonTab* tab : TabList)
        for (TRibbonGroup* group : tab->Groups())
            for (TRibbonButton* button : group->Buttons())
                if (button->defaultAction() == action)
                    return button;
    return nullptr;
}

// Uses the same search as ButtonFor but returns the tab where the first matching button was found.
TRibbonTab* TRibbon::TabFor(const QAction* action) const {
    for (TRibbonTab* tab : TabList)
        for (TRibbonGroup* group : tab->Groups())
            for (TRibbonButton* button : group->Buttons())
                if (button->defaultAction() == action)
                    return tab;
    return nullptr;
}

void TRibbon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This colour fills the strip behind the tab bar; the tab pages paint over their own area.
    painter.fillRect(rect(), StripColour);
}
