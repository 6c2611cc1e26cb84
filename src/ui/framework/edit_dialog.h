#pragma once
// What the record editors of the sections share: a modal dialog named after
// its catalogue section, the standard font, captions from the catalogue, an
// OK button (the default one) and a Cancel button, and OK running the
// editor's ConfirmOK with any failure shown while the editor stays open.
// Before ConfirmOK, an amount box whose typing cannot be read ("12,5x")
// refuses OK with a message and gets the focus: typed text never becomes
// an old value or 0 in silence.

#include <QDialog>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

class TEditDialog : public QDialog {
    Q_OBJECT
public:
    // `name` is the catalogue section and the dialog's objectName ("RateEditForm").
    TEditDialog(const QString& name, QWidget* parent = nullptr);

    QString Text(const QString& key, const QString& defaultText) const;

    // The OK button: checks, copies the fields into the record, stores it
    // and closes with OK (true); a refusal leaves the editor open (false).
    virtual bool ConfirmOK() = 0;

    QPushButton* OKButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }

    // Shows the editor modally; true when it closed with OK.
    bool Run();

    // What the OK button runs: the amounts' check, then ConfirmOK.
    bool PressOK();
    // False, after telling the user and focusing the box, when an amount box
    // holds typing that is no amount.
    bool CheckTypedAmounts();

protected:
    struct TCaption {
        QWidget* Widget;
        const char* Default;
    };
    // Each widget's text from the catalogue, keyed by its objectName: labels,
    // buttons, check boxes and group boxes.
    void ApplyCaptions(std::initializer_list<TCaption> captions);
    // "Add ..." for a new record, "Edit ..." for a stored one (keys AddCaption / EditCaption).
    void SetRecordCaption(bool existing, const char* addDefault, const char* editDefault);

    // OK and Cancel at the right end of a row, for the bottom of the dialog.
    QHBoxLayout* CreateButtonRow(const char* okDefault = "&OK", const char* cancelDefault = "&Cancel");
    // A label and its field side by side in one row of a form grid; the
    // label's mnemonic moves to the field.
    QLabel* AddFieldRow(QGridLayout* grid, int row, const char* labelName, QWidget* field, int column = 0,
                        int fieldColumnSpan = 1);
    // A "..." button named `name`, and a panel holding a field with such a
    // button at its right (a lookup box and the button that edits its list).
    QToolButton* CreateEllipsisButton(const char* name);
    QWidget* WithButton(QWidget* field, QWidget* button);
    // Keeps the dialog at the size its layout asks for.
    void FixSize();

private:
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows an editor modally on a record, centred on the owner's window: the
// body of every EditXxx function. True when it closed with OK.
template <class TForm, class TRecord, class... TExtra>
bool RunRecordEditor(QWidget* owner, TRecord& record, const TExtra&... extra) {
    TForm form(owner ? owner->window() : nullptr);
    form.Prepare(record, extra...);
    return form.Run();
}
