#pragma once
// Asked right after a login with an empty password: the user sets a password
// now (typed twice) or chooses Later and is asked again at the next such login.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TSetPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetPasswordForm(QWidget* parent = nullptr);

    // OK: an empty password or a confirmation that differs is reported and
    // the dialog stays open (false); otherwise the password is stored for
    // CurrentUser (its old one being empty), reported, and the dialog closes
    // with OK (true). A failed store is reported and keeps it open.
    bool ConfirmOK();

    QLineEdit* NewPasswordEdit() const { return edtNewPassword; }
    QLineEdit* ConfirmPasswordEdit() const { return edtConfirmPassword; }
    QPushButton* OKButton() const { return btnOK; }
    QPushButton* LaterButton() const { return btnLater; }

private:
    QLabel* lblExplanation = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLineEdit* edtConfirmPassword = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnLater = nullptr;
};

// Shows the dialog modally on the owner's window; true when a password was set.
bool AskToSetPassword(QWidget* owner);
