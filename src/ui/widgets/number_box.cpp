#include "ui/widgets/number_box.h"

TNumberBox::TNumberBox(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    // Intermediate text goes through fixup instead of back to the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void TNumberBox::fixup(QString& input) const {
    input = locale().toString(minimum());
}
