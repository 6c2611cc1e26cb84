#include "ui/widgets/number_box.h"

TNumberBox::TNumberBox(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    // Intermediate text goes through fixup instead of back to the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Reported = value();
    connect(this, &QSpinBox::valueChanged, this, [this](int number) {
        if (number == Reported)
            return; // Enter repeats the number it already had
        Reported = number;
        emit NumberChanged(number);
    });
}

void TNumberBox::fixup(QString& input) const {
    input = locale().toString(minimum());
}
