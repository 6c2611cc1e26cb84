#pragma once
// Whether Tab walks a window the way its layout reads: top to bottom, left
// to right, and in a dialog the closing buttons (OK, Cancel, Close, Later; or
// those of a button box) last.
//
// The chain is the window's focus chain (nextInFocusChain) as Tab follows
// it: widgets that take the focus by Tab, are shown in the window, enabled
// and no focus proxy of another. Each step from one widget to the next is
// compared where the two meet: in the innermost container that holds both,
// the two children of it that hold them (a group box, a tab page, a panel,
// or the widgets themselves) must stand in reading order. Two of them stand
// side by side when their heights overlap by at least half the shorter one
// (a tall memo beside a row of fields, or a label-high box beside a field);
// then the left one comes first, otherwise the upper one.

#include <QList>
#include <QString>

class QWidget;

// The widgets Tab visits, in the order it visits them, from the window's
// place in the chain. Tab goes round, so the check starts the round after the
// closing buttons.
QList<QWidget*> FocusChain(QWidget& window);

// Empty when the chain follows the layout; otherwise the first step that
// does not, naming both widgets ("edtName (QLineEdit) -> edtCode
// (QLineEdit): edtCode stands above") and the chain.
QString FocusChainFault(QWidget& window);
