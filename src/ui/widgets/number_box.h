#pragma once
// A whole-number box with a range: text that is not a number in the range
// when the box is left becomes the lowest value, so a cleared box never
// silently keeps an old number the user meant to remove.
//
// QSpinBox reports valueChanged on Enter even when the number stayed the
// same; NumberChanged is sent only when the number really differs from the
// one reported last, so a reaction that throws away work (a room chosen for
// the old party) runs only for a real change.

#include <QSpinBox>

class TNumberBox : public QSpinBox {
    Q_OBJECT
public:
    TNumberBox(int minimum, int maximum, QWidget* parent = nullptr);

signals:
    // The number differs from the one the box held before.
    void NumberChanged(int value);

protected:
    void fixup(QString& input) const override;

private:
    int Reported = 0;
};
