/*
 * Builds and runs the dialog that asks a user who logged in with an empty password to choose one.
 * OK checks that the new password is non-empty and confirmed, then stores it through
 * FrameManager().ChangePassword with an empty old password. Later rejects the dialog. Its two
 * masked fields come from AddPasswordRow of the password dialog.
 */
#include "ui/admin/set_password_form.h"

#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/admin/password_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// Texts come from the catalogue section "SetPasswordForm", each key with its English default.
QString Text(const QString& key, const QString& defaultText) {
    return CatalogueText(QStringLiteral("SetPasswordForm"), key, defaultText);
}
} // namespace

TSetPasswordForm::TSetPasswordForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetPasswordForm"));
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Set Your Password")));

    lblExplanation = new QLabel(
        Text(QStringLiteral("lblExplanation"),
             QStringLiteral(
                 "You logged in with an empty password: anybody at this computer can log in as you.\n"
                 "Please choose a password now.")),
        this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    // The label wraps so the long explanation folds within the dialog's minimum width of 360
    // pixels.
    lblExplanation->setWordWrap(true);

    auto* fields = new QGridLayout;
    // The row labels are not kept here; only the fields are.
    edtNewPassword = AddPasswordRow(this, *fields, 0, "lblNewPassword",
                                    Text(QStringLiteral("lblNewPassword"), QStringLiteral("&New Password")),
                                    "edtNewPassword");
    edtConfirmPassword = AddPasswordRow(this, *fields, 1, "lblConfirmPassword",
                                        Text(QStringLiteral("lblConfirmPassword"), QStringLiteral("&Confirm")),
                                        "edtConfirmPassword");
    LimitTextLengths(this);

    btnOK = new QPushButton(Text(QStringLiteral("btnOK"), QStringLiteral("OK")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is pressed by Enter in either field.
    btnOK->setDefault(true);
    // Later (and Escape) postpone: the question comes again at the next login.
    btnLater = new QPushButton(Text(QStringLiteral("btnLater"), QStringLiteral("&Later")), this);
    btnLater->setObjectName(QStringLiteral("btnLater"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnLater);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblExplanation);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(btnOK, &QPushButton::clicked, this, [this] { ConfirmOK(); });
    connect(btnLater, &QPushButton::clicked, this, &QDialog::reject);
}

bool TSetPasswordForm::ConfirmOK() {
    if (edtNewPassword->text().isEmpty()) {
        ShowInfo(this, Text(QStringLiteral("EmptyError"),
                            QStringLiteral(
                                "Please type a password, or choose Later to keep the empty one for now.")));
        // The focus goes to the field that needs fixing.
        edtNewPassword->setFocus();
        return false;
    }
    if (edtNewPassword->text() != edtConfirmPassword->text()) {
        ShowInfo(this, Text(QStringLiteral("ConfirmError"),
                            QStringLiteral("The password was not correctly confirmed. Please ensure that the "
                                           "password and confirmation match exactly.")));
        edtConfirmPassword->setFocus();
        // The confirmation is selected so that retyping replaces it instead of adding to it.
        edtConfirmPassword->selectAll();
        return false;
    }
    try {
        // The old password is passed empty, since this dialog only follows a login with an empty
        // password.
        FrameManager().ChangePassword(QString(), edtNewPassword->text());
    } catch (const std::exception& e) {
        // A failed store is logged as a warning with its reason, while the user sees only the
        // generic notice.
        qCWarning(lcUi) << "password not set:" << e.what();
        ShowInfo(this,
                 Text(QStringLiteral("StoreError"), QStringLiteral("The password could not be stored.")));
        return false;
    }
    ShowInfo(this,
             Text(QStringLiteral("Success"), QStringLiteral("The password has been updated successfully.")));
    accept();
    return true;
}

bool AskToSetPassword(QWidget* owner) {
    // The result of RunModal is handed back. It is true when the dialog was accepted, and only a
    // stored password accepts it.
    TSetPasswordForm form(owner ? owner->window() : nullptr);
    return RunModal(form);
}
