/*
 * Builds and runs the change-password dialog, with three masked fields, OK and Cancel. OK first
 * compares the two new fields, then hands the old and new passwords to
 * FrameManager().ChangePassword and reports what happened. The dialog closes only on success.
 * AddPasswordRow is shared with the set-password dialog, and ShowPasswordDialog is the entry point
 * of the Password command.
 */
#include "ui/admin/password_form.h"

#include "core/platform/log_categories.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordForm"));
    // The font is copied, given the standard settings and set back, so every child created
    // afterwards inherits it.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    BuildLayout();
}

// Every caption and message is looked up under the dialog's name "PasswordForm", each key with its
// English default.
QString TPasswordForm::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(QStringLiteral("PasswordForm"), key, defaultText);
}

void TPasswordForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Change Password")));
    auto* fields = new QGridLayout;
    auto addField = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName,
                        const char* caption, int row) {
        // Each label's object name is also its catalogue key, so a translated caption is found by
        // the widget's name.
        edit = AddPasswordRow(this, *fields, row, labelName,
                              Text(QString::fromLatin1(labelName), QString::fromLatin1(caption)), editName, &label);
    };
    addField(lblOldPassword, edtOldPassword, "lblOldPassword", "edtOldPassword", "&Old Password", 0);
    addField(lblNewPassword, edtNewPassword, "lblNewPassword", "edtNewPassword", "&New Password", 1);
    addField(lblConfirmPassword, edtConfirmPassword, "lblConfirmPassword", "edtConfirmPassword", "&Confirm",
             2);
    LimitTextLengths(this);

    btnOK = new QPushButton(Text(QStringLiteral("btnOK"), QStringLiteral("OK")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is pressed by Enter in any field, so Enter runs ConfirmOK.
    btnOK->setDefault(true);
    // Escape rejects the dialog, which is what Cancel does.
    btnCancel = new QPushButton(Text(QStringLiteral("btnCancel"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    // ConfirmOK accepts the dialog itself on success, so its bool result only matters to direct
    // callers.
    connect(btnOK, &QPushButton::clicked, this, [this] { ConfirmOK(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPasswordForm::ConfirmOK() {
    // This check runs before the store is called. Equal texts pass, two empty ones included.
    if (edtNewPassword->text() != edtConfirmPassword->text()) {
        ShowInfo(this, Text(QStringLiteral("ConfirmError"),
                            QStringLiteral("The password was not correctly confirmed. Please ensure that the "
                                           "password and confirmation match exactly.")));
        return false;
    }
    // Whatever went wrong, the user is told only that the old password did not match.
    bool changed = false;
    try {
        FrameManager().ChangePassword(edtOldPassword->text(), edtNewPassword->text());
        changed = true;
    } catch (const std::exception& e) {
        // Only std::exception is caught. Its reason goes to the lcUi log and is never shown to the
        // user.
        qCInfo(lcUi) << "password not changed:" << e.what();
    }
    if (!changed) {
        ShowInfo(this,
                 Text(QStringLiteral("OldPasswordError"), QStringLiteral("The old password do not match.")));
        return false;
    }
    // The success notice is shown while the dialog is still open, and accept then closes it with
    // OK.
    ShowInfo(this,
             Text(QStringLiteral("Success"), QStringLiteral("The password has been updated successfully.")));
    accept();
    return true;
}

QLineEdit* AddPasswordRow(QWidget* owner, QGridLayout& grid, int row, const char* labelName,
                          const QString& caption, const char* editName, QLabel** label) {
    auto* rowLabel = new QLabel(caption, owner);
    rowLabel->setObjectName(QString::fromLatin1(labelName));
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setEchoMode(QLineEdit::Password);
    // The buddy lets the caption's & shortcut move the focus into the field.
    rowLabel->setBuddy(edit);
    grid.addWidget(rowLabel, row, 0);
    grid.addWidget(edit, row, 1);
    if (label)
        *label = rowLabel;
    return edit;
}

void ShowPasswordDialog(QWidget* owner) {
    // The dialog is parented to the owner's top-level window, or to nothing when there is no
    // owner. It lives on the stack and is freed when RunModal returns.
    TPasswordForm form(owner ? owner->window() : nullptr);
    RunModal(form);
}
