#pragma once
// A time of day in hours, minutes and seconds that is one stop of the Tab
// key: QTimeEdit moves Tab from section to section, so a form with a time
// took three Tab presses to pass it. The sections are still reached with
// the arrow keys, or by clicking into them.

#include <QTimeEdit>

class TTimeBox : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeBox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
