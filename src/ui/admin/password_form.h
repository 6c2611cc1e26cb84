#pragma once
// The password dialog: the logged-in user changes his own password by
// typing the old one and the new one twice. The new digest is written to
// the database at once.

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget* parent = nullptr);

    // The OK button: a confirmation that differs from the new password, or
    // a change the store refuses (wrong old password, database error), is
    // reported and the dialog stays open (false); a successful change is
    // reported and closes the dialog with OK (true).
    bool ConfirmOK();

    QLineEdit* OldPasswordEdit() const { return edtOldPassword; }
    QLineEdit* NewPasswordEdit() const { return edtNewPassword; }
    QLineEdit* ConfirmPasswordEdit() const { return edtConfirmPassword; }
    QPushButton* OKButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }

private:
    void BuildLayout();
    QString Text(const QString& key, const QString& defaultText) const;

    QLabel* lblOldPassword = nullptr;
    QLineEdit* edtOldPassword = nullptr;
    QLabel* lblNewPassword = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLabel* lblConfirmPassword = nullptr;
    QLineEdit* edtConfirmPassword = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Creates the dialog on the owner's window, shows it modally and frees it.
void ShowPasswordDialog(QWidget* owner);

// One row of a password dialog's grid: the label (its buddy the field) and a
// field that hides what is typed. The label is handed back when asked for.
QLineEdit* AddPasswordRow(QWidget* owner, QGridLayout& grid, int row, const char* labelName,
                          const QString& caption, const char* editName, QLabel** label = nullptr);
