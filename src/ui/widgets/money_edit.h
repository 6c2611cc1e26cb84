#pragma once
// A box for an amount of money: prices of a rate, discounts, payments.
//
// Without keyboard focus it shows the amount in a display format (normally
// the money format, e.g. "$1,234.50"); while the receptionist is in it, it
// shows the plain number with the format's decimals ("1234.50", with the
// default locale's decimal point), selected, so typing replaces it.
//
// Typed text is read when editing finishes (Enter, leaving the box) and
// whenever Value() is asked for. What is read:
//   - digits with one decimal point: the locale's, or "." in any locale as
//     long as the text holds no locale decimal point;
//   - group separators of the locale in their right places ("1,234.50");
//     misplaced ones ("12,5,0") make the text unreadable rather than
//     silently turning it into another number;
//   - a comma as the decimal point where it cannot group thousands: the
//     text's only separator, followed by anything but three digits ("12,5"
//     and "0,75" under a "." locale; "1,234" stays a thousand and more);
//   - the format's own words and symbols ("$", "Total") anywhere, and blanks
//     around, are ignored, so the display text can be pasted back in;
//   - a leading minus.
// Empty text means 0. Unreadable text keeps the previous value, but it is
// never dropped in silence: the box keeps showing what was typed, in red,
// and HasUnreadableText() tells the dialog, whose OK refuses it with a
// message (TEditDialog). A read number is rounded to the decimals of the
// format's positive section, the same way the display rounds, then clamped
// to [Minimum, Maximum].
//
// SetValue stores the amount as given: no rounding and no clamping, because
// stored amounts are never rounded and read-only boxes (a balance) may show
// values outside the typing limits.

#include <QLineEdit>
#include <QString>

class TMoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr double DefaultMinimum = 0;
    static constexpr double DefaultMaximum = 999999999.99;

    explicit TMoneyEdit(QWidget* parent = nullptr);

    // Reads pending typing first, so a dialog's OK handler gets what is on
    // screen. While the typed text cannot be read, the value read last.
    double Value() const;
    // The text on screen is typing that is no amount ("12,5x").
    bool HasUnreadableText() const;
    void SetValue(double value);

    // An empty format stands for ",0.00".
    QString DisplayFormat() const { return Format; }
    void SetDisplayFormat(const QString& format);
    // Digits after the decimal point in the format's positive section.
    int Decimals() const { return DecimalCount; }

    double Minimum() const { return Min; }
    double Maximum() const { return Max; }
    // Like a spin box, raising the minimum above the maximum moves the maximum
    // with it (and the other way round).
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);

    // Takes the typed text as the value and shows the value tidied up (the
    // plain number while editing, the display text otherwise). Runs on Enter
    // and when the box loses focus.
    void Commit();

signals:
    // Only for a real change of the stored value.
    void ValueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the typed text as the value without touching the text, so reading
    // Value() in the middle of typing does not disturb the cursor.
    void ReadText();
    void StoreValue(double value);
    void ShowValue();
    // Red text while the typing cannot be read.
    void MarkUnreadable(bool unreadable);
    QString EditText() const;

    QString Format;
    int DecimalCount = 2;
    double Min = DefaultMinimum;
    double Max = DefaultMaximum;
    double Amount = 0;
    bool Editing = false;
    bool Unreadable = false;
    // The text the stored value stands for; a different text is new typing.
    QString TextOfValue;
};
