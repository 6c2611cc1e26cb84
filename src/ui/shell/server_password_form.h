#pragma once
// Asks at start for the database server's password when neither the
// connection string nor libpq's password file (~/.pgpass, PGPASSFILE) gives
// one, or when the one given was refused. What is typed is kept in memory
// for this run only (SetDatabaseServerPassword), never written anywhere.

#include <QDialog>

class QLabel;
class QLineEdit;

class TServerPasswordForm : public QDialog {
    Q_OBJECT
public:
    // `cause`: the server's words (its first line is shown); `refused`:
    // a password was given and not accepted.
    TServerPasswordForm(const QString& cause, bool refused, QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return edtPassword; }
    QString Password() const;

private:
    QLabel* lblMessage = nullptr;
    QLineEdit* edtPassword = nullptr;
};

// Runs the form; the password typed, or an empty text for a cancel.
QString AskServerPassword(QWidget* owner, const QString& cause, bool refused);
