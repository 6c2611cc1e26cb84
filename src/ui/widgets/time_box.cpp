#include "ui/widgets/time_box.h"

TTimeBox::TTimeBox(QWidget* parent) : QTimeEdit(parent) {}

bool TTimeBox::focusNextPrevChild(bool next) {
    // The form's next field, not the next section of the time.
    return QWidget::focusNextPrevChild(next);
}
