#pragma once
// A whole-number box with a range: text that is not a number in the range
// when the box is left becomes the lowest value, so a cleared box never
// silently keeps an old number the user meant to remove.

#include <QSpinBox>

class TNumberBox : public QSpinBox {
    Q_OBJECT
public:
    TNumberBox(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    void fixup(QString& input) const override;
};
