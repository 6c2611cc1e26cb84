#pragma once
// The order Tab moves through a window, as the user meets it: the window is
// shown and activated, the focus put on `first`, and Tab pressed until the
// focus comes back to where it started (or `limit` presses).

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The object names of the widgets the focus visits, `first` included; an
// unnamed inner widget (a spin box's text field) is named by its parent.
inline QStringList TabOrder(QWidget& window, QWidget* first, int limit = 40) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {QStringLiteral("<window not active>")};
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < limit; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        QString name = focused->objectName();
        if (name.isEmpty() && focused->parentWidget())
            name = focused->parentWidget()->objectName();
        if (!names.isEmpty() && name == names.first())
            break;
        names << name;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}
