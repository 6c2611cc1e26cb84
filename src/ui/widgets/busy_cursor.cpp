/*
 * Shows the wait cursor for as long as an instance lives. Qt stacks override cursors, so nested
 * instances undo theirs in turn.
 */
#include "ui/widgets/busy_cursor.h"

#include <QApplication>

TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}
