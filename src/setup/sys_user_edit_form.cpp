/*
 * A dialog for adding or editing one system user: name, code, phone, role and availability.
 * EditSysUser builds the form, and Prepare fills the fields from the record, or with defaults for
 * a new one, and points the form at that record. ConfirmOK checks the name, saves a copy through
 * the frame manager and copies it back only once the save returns. Captions come from the text
 * catalogue, keyed by each widget's object name, so BuildLayout must run before ApplyTexts.
 */
#include "setup/sys_user_edit_form.h"

#include "app/message_boxes.h"
#include "platform/errors.h"
#include "setup/section_helpers.h"
#include "store/frame_manager.h"
#include "store/password_hash.h"
#include "store/user_records.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The built-in administrator's ID; this user cannot be given the user role or made unavailable
// here.
constexpr int BuiltInAdministratorID = 1;
// Role IDs stored on the record; Prepare shows any role other than the administrator's as the user
// role.
constexpr int AdministratorRoleID = 1;
constexpr int UserRoleID = 2;
} // namespace

TSysUserEditForm::TSysUserEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SysUserEditForm"));
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    // The widgets are created and named first, then captioned by those names.
    BuildLayout();
    ApplyTexts();
    resize(261, 255);
}

// All lookups share the dialog's catalogue section, SysUserEditForm.
QString TSysUserEditForm::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(QStringLiteral("SysUserEditForm"), key, defaultText);
}

void TSysUserEditForm::BuildLayout() {
    auto* fields = new QGridLayout;
    auto addField = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName, int row) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        // Each label is the buddy of its edit, so the label's mnemonic set in ApplyTexts moves
        // focus to the edit.
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
    };
    addField(lblName, edtName, "lblName", "edtName", 0);
    addField(lblCode, edtCode, "lblCode", "edtCode", 1);
    addField(lblPhone, edtPhone, "lblPhone", "edtPhone", 2);

    grpRights = new QGroupBox(this);
    grpRights->setObjectName(QStringLiteral("grpRights"));
    auto* rights = new QVBoxLayout(grpRights);
    // Tight, so both roles and their explanations fit the small dialog.
    rights->setContentsMargins(8, 4, 8, 4);
    rights->setSpacing(1);
    // Both radio buttons share the group box, so checking one unchecks the other.
    auto addRole = [&](QRadioButton*& button, QLabel*& label, const char* buttonName, const char* labelName) {
        button = new QRadioButton(grpRights);
        button->setObjectName(QString::fromLatin1(buttonName));
        label = new QLabel(grpRights);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setWordWrap(true);
        label->setIndent(18); // under the radio button's text, not its circle
        rights->addWidget(button);
        rights->addWidget(label);
    };
    addRole(edtAdminRole, lblAdminRole, "edtAdminRole", "lblAdminRole");
    addRole(edtUserRole, lblUserRole, "edtUserRole", "lblUserRole");

    edtStatus = new QCheckBox(this);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));

    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(fields);
    layout->addWidget(grpRights);
    layout->addWidget(edtStatus);
    layout->addStretch();
    layout->addLayout(buttons);
    LimitTextLengths(this);

    // OK follows the name field and is disabled while the name is empty.
    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    // A failed save is reported and the editor stays open with what was typed.
    connect(btnOK, &QPushButton::clicked, this, ShowingErrors(this, [this] { ConfirmOK(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSysUserEditForm::ApplyTexts() {
    struct TCaption {
        QWidget* Widget;
        const char* Default;
    };
    // Each & marks the following letter as the mnemonic.
    const TCaption captions[] = {
        {lblName, "&Name"},
        {lblCode, "C&ode"},
        {lblPhone, "P&hone"},
        {grpRights, "Rights Role"},
        {edtAdminRole, "&Admin Role"},
        {lblAdminRole, "all sections rights"},
        {edtUserRole, "&User Role"},
        {lblUserRole, "only reservation and guest sections rights"},
        {edtStatus, "&Available"},
        {btnOK, "&OK"},
        {btnCancel, "&Cancel"},
    };
    for (const TCaption& caption : captions) {
        const QString text = Text(caption.Widget->objectName(), QString::fromLatin1(caption.Default));
        // QLabel is tried first; the radio buttons, the check box and the push buttons all fall
        // through to QAbstractButton.
        if (auto* label = qobject_cast<QLabel*>(caption.Widget))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(caption.Widget))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(caption.Widget))
            button->setText(text);
    }
}

void TSysUserEditForm::Prepare(TSysUser& user) {
    // Keeps a pointer to the caller's record, so the record must outlive the dialog, as it does in
    // EditSysUser.
    User = &user;
    // An ID of 0 marks a user that is not stored yet.
    const bool existing = user.ID != 0;
    setWindowTitle(existing ? Text(QStringLiteral("EditCaption"), QStringLiteral("Edit User"))
                            : Text(QStringLiteral("AddCaption"), QStringLiteral("Add User")));
    if (existing) {
        edtName->setText(user.Name);
        edtCode->setText(user.Code);
        edtPhone->setText(user.Phone);
        (user.RoleID == AdministratorRoleID ? edtAdminRole : edtUserRole)->setChecked(true);
        edtStatus->setChecked(user.Status == 1);
    } else {
        // Every new user starts with the empty password.
        user.Password = HashPassword(QString());
        edtName->clear();
        edtCode->clear();
        edtPhone->clear();
        edtUserRole->setChecked(true);
        edtStatus->setChecked(true);
    }
    // For the built-in administrator only the administrator role stays enabled, so its role and
    // availability cannot be changed; a new user has ID 0, so both stay enabled.
    const bool builtInAdministrator = user.ID == BuiltInAdministratorID;
    edtUserRole->setEnabled(!builtInAdministrator);
    edtStatus->setEnabled(!builtInAdministrator);
    // Sets OK's state for the loaded name directly.
    UpdateOKButton();
}

void TSysUserEditForm::UpdateOKButton() {
    btnOK->setEnabled(!edtName->text().isEmpty());
}

bool TSysUserEditForm::ConfirmOK() {
    // Refuses a call made before Prepare, or with an empty name, even though OK is disabled in
    // those cases.
    if (!User || edtName->text().isEmpty())
        return false;
    // Asks the store, passing the user's own ID, whether the name is taken; if it is, the dialog
    // stays open with focus on the name.
    if (FrameManager->SysUserNameExists(User->ID, edtName->text())) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This user exists")));
        edtName->setFocus();
        return false;
    }
    // The record is only changed once the store has taken it, so a failed
    // save leaves the list's record as it was.
    TSysUser changed = *User;
    changed.Name = edtName->text();
    changed.Code = edtCode->text();
    changed.Phone = edtPhone->text();
    // Status 1 marks the user as available and 0 as not.
    changed.Status = edtStatus->isChecked() ? 1 : 0;
    changed.RoleID = edtAdminRole->isChecked() ? AdministratorRoleID : UserRoleID;
    // If this throws, *User is left untouched and the dialog stays open.
    FrameManager->SaveSysUser(changed);
    *User = changed;
    accept();
    return true;
}

bool EditSysUser(QWidget* owner, TSysUser& user) {
    // The dialog's parent is the owner's top-level window; with no owner it has no parent.
    TSysUserEditForm form(owner ? owner->window() : nullptr);
    form.Prepare(user);
    // Returns true only when ConfirmOK accepted, and then `user` holds the saved values.
    return form.exec() == QDialog::Accepted;
}
