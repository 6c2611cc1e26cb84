#pragma once
// The widget side of the period presets: a date field for whole days, and the
// routines that keep a preset box and its From / To fields consistent. Used
// by the room search center, the reservation center and the report sections;
// each screen owns its widgets (and their names) and calls these.
//
// The usual wiring (ConnectPeriodChooser): choosing a preset fills both
// dates; editing either date switches the box to "Custom"; leaving an empty
// date puts today into it.

#include "core/domain/period_presets.h"

#include <QDate>
#include <QFrame>
#include <QLineEdit>

class QCalendarWidget;
class QComboBox;
class QPushButton;

class TDateCalendarPopup;

// A single-line field holding one whole day as "yyyy-mm-dd" (the program's
// fixed date form, never the user's locale), or nothing.
//
// - Typing is free. When the user leaves the field or presses Enter, a text
//   that names a date is rewritten in the fixed form ("2024-3-5" becomes
//   "2024-03-05", a time of day is dropped) and any other non-blank text
//   becomes today, before returnPressed is emitted, so an action run by Enter
//   always reads a date. An empty field stays empty (see EnsureDateFilled).
// - A drop-down button (also F4 or Alt+Down) opens a calendar with a Today
//   button; picking a day or Today sets the field and closes the calendar.
// - textChanged is the field's change event; it fires for typing, for the
//   calendar and for SetDate alike, and never when the text stays the same.
class TDateField : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateField(QWidget* parent = nullptr);
    ~TDateField() override;

    // The day the text names; an invalid date when the field is empty or its
    // text is not a date.
    QDate Date() const;
    // Writes the day in the fixed form; an invalid date empties the field.
    // Raises no change event when the text would stay the same.
    void SetDate(const QDate& date);
    bool IsEmpty() const;

    // The calendar drop-down; created on first use, null before. A read-only
    // field opens none.
    void ShowCalendar();
    TDateCalendarPopup* CalendarPopup() const { return Popup; }

    static QDate Today();

signals:
    // Focus moved on to another widget (not to a pop-up or another window).
    void Left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDateCalendarPopup* Popup = nullptr;
};

// The drop-down of a date field: a calendar (weeks start on Monday) and a
// Today button below it.
class TDateCalendarPopup : public QFrame {
    Q_OBJECT
public:
    explicit TDateCalendarPopup(TDateField* field);

    QCalendarWidget* Calendar() const { return CalendarWidget; }
    QPushButton* TodayButton() const { return Today; }

    // Shows the field's day (today when it has none) below the field.
    void Open();

private:
    void Pick(const QDate& date);

    TDateField* Field;
    QCalendarWidget* CalendarWidget;
    QPushButton* Today;
};

// Clears the box and adds the nine preset captions in box order (catalogue
// section "Global", the defaults when no store is connected). Selects
// nothing and emits no signals while filling: the screen selects its start
// preset afterwards, which then fills the dates even when it is the first.
void FillPeriodPresets(QComboBox* box);

// Selects a preset in a filled box.
void SelectPeriodPreset(QComboBox* box, TPeriodPreset preset);

// Sets both dates from the box's selected preset as seen from `today`, then
// selects that preset again: setting the dates fires their change events,
// which switch the box to "Custom" when wired. "Custom", an empty box and an
// index outside the presets change nothing.
void ApplyPeriodPreset(TDateField* from, TDateField* to, QComboBox* box, QDate today);
// The same, seen from the current day.
void ApplyPeriodPreset(TDateField* from, TDateField* to, QComboBox* box);

// Selects the box's last item, "Custom".
void SelectCustomPeriod(QComboBox* box);

// Puts today into the field when it is empty.
void EnsureDateFilled(TDateField* field);

// Wires the usual events (see the top of this file). Choosing a preset
// applies it even when it is already selected, so choosing "Today" again
// after midnight moves the dates on.
void ConnectPeriodChooser(QComboBox* box, TDateField* from, TDateField* to);

// Fills the box, wires it, and selects the start preset (which fills the dates).
void SetupPeriodChooser(QComboBox* box, TDateField* from, TDateField* to, TPeriodPreset start);
