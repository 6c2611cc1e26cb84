#include "support/focus_chain.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>
#include <QWidget>

namespace {

bool TakesTabFocus(const QWidget* widget, const QWidget& window) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() &&
           widget->isVisibleTo(&window) && widget->isEnabled();
}

QString Describe(const QWidget* widget) {
    QString name = widget->objectName();
    for (const QWidget* parent = widget->parentWidget(); name.isEmpty() && parent;
         parent = parent->parentWidget())
        if (!parent->objectName().isEmpty())
            name = QStringLiteral("inside ") + parent->objectName();
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(widget->metaObject()->className()));
}

bool IsClosingButton(const QWidget* widget) {
    // "Later" leaves the first start's password question the way Cancel does.
    static const QStringList names{QStringLiteral("btnOK"), QStringLiteral("btnCancel"),
                                   QStringLiteral("btnClose"), QStringLiteral("btnLater")};
    return qobject_cast<const QAbstractButton*>(widget) &&
           (names.contains(widget->objectName()) ||
            qobject_cast<const QDialogButtonBox*>(widget->parentWidget()));
}

// The child of `container` that holds `widget` (the widget itself when it is one).
const QWidget* ChildHolding(const QWidget* container, const QWidget* widget) {
    while (widget->parentWidget() && widget->parentWidget() != container)
        widget = widget->parentWidget();
    return widget;
}

const QWidget* SharedContainer(const QWidget* first, const QWidget* second) {
    for (const QWidget* container = first->parentWidget(); container; container = container->parentWidget())
        if (container->isAncestorOf(second))
            return container;
    return nullptr;
}

// Empty when `second` may follow `first`; otherwise why not.
QString StepFault(const QWidget* first, const QWidget* second) {
    // A container before what it holds (a checkable group box, a scroll area) is in order.
    if (first->isAncestorOf(second) || second->isAncestorOf(first))
        return {};
    const QWidget* container = SharedContainer(first, second);
    if (!container)
        return {};
    const QRect a = ChildHolding(container, first)->geometry();
    const QRect b = ChildHolding(container, second)->geometry();
    const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) + 1;
    const bool sideBySide = overlap * 2 >= qMin(a.height(), b.height());
    if (sideBySide)
        return b.left() < a.left() ? QStringLiteral("stands left of it in the same row") : QString();
    return b.top() < a.top() ? QStringLiteral("stands above it") : QString();
}

QString ChainText(const QList<QWidget*>& chain) {
    QStringList names;
    for (const QWidget* widget : chain)
        names << widget->objectName();
    return names.join(QStringLiteral(", "));
}

} // namespace

QList<QWidget*> FocusChain(QWidget& window) {
    QList<QWidget*> chain;
    for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain())
        if (window.isAncestorOf(widget) && TakesTabFocus(widget, window))
            chain << widget;
    return chain;
}

QString FocusChainFault(QWidget& window) {
    // Tab goes round: the round starts after the closing buttons, wherever
    // the window's own place in the chain is.
    QList<QWidget*> chain = FocusChain(window);
    // Only a dialog closes: a section's Cancel button cancels a booking.
    const bool dialog = qobject_cast<const QDialog*>(&window);
    for (qsizetype i = chain.size() - 1; dialog && i >= 0; --i)
        if (IsClosingButton(chain[i])) {
            chain = chain.mid(i + 1) + chain.mid(0, i + 1);
            break;
        }
    // The closing buttons come last, and in reading order among themselves.
    QList<QWidget*> body;
    QList<QWidget*> closing;
    for (QWidget* widget : chain) {
        if (dialog && IsClosingButton(widget)) {
            closing << widget;
        } else {
            if (!closing.isEmpty())
                return QStringLiteral("%1 -> %2: the closing buttons come last [%3]")
                    .arg(Describe(closing.last()), Describe(widget), ChainText(chain));
            body << widget;
        }
    }
    for (const QList<QWidget*>& part : {body, closing})
        for (qsizetype i = 0; i + 1 < part.size(); ++i) {
            const QString fault = StepFault(part[i], part[i + 1]);
            if (!fault.isEmpty())
                return QStringLiteral("%1 -> %2: %3 %4 [%5]")
                    .arg(Describe(part[i]), Describe(part[i + 1]), part[i + 1]->objectName(), fault,
                         ChainText(chain));
        }
    return {};
}
