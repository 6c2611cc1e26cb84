/*
 * A modal prompt for the database server's password. The constructor builds a message that says
 * whether the server asked for a password or refused the one given, adds the server's first line
 * of explanation, a masked entry field, and OK and Cancel buttons. AskServerPassword runs the form
 * and returns what was typed, read back through Password after the dialog closes.
 */
#include "ui/shell/server_password_form.h"

#include "core/config/app_title.h"
#include "ui/widgets/user_prompts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TServerPasswordForm::TServerPasswordForm(const QString& cause, bool refused, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ServerPasswordForm"));
    setWindowTitle(ApplicationTitle);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // Only the trimmed first line of the server's message is shown; "password authentication
    // failed\nmore detail" shows "password authentication failed".
    const QString said = cause.section(QLatin1Char('\n'), 0, 0).trimmed();
    lblMessage->setText(
        (refused ? QStringLiteral("The database server did not accept the password. Type it again.")
                 : QStringLiteral("The database server asks for a password.")) +
        QStringLiteral("\n\n") + said +
        QStringLiteral("\n\nThe password is kept only until the program ends; to be asked no more, keep it "
                       "in the password file of the database client (~/.pgpass)."));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The "&" makes Alt+P a shortcut, and setBuddy sends that shortcut's focus to the password
    // field.
    auto* caption = new QLabel(QStringLiteral("&Password"), this);
    caption->setBuddy(edtPassword);
    auto* field = new QHBoxLayout;
    field->addWidget(caption);
    field->addWidget(edtPassword, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(field);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString TServerPasswordForm::Password() const {
    return edtPassword->text();
}

QString AskServerPassword(QWidget* owner, const QString& cause, bool refused) {
    TServerPasswordForm form(cause, refused, owner);
    // Cancel returns an empty string, and so does OK with an empty field; in both cases the caller
    // gets no password.
    if (!RunModal(form))
        return QString();
    return form.Password();
}
