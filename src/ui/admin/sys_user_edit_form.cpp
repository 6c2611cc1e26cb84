/*
 * Builds and runs the user editor. Prepare fills the fields from a TSysUser, or sets defaults for
 * a new one, and disables the role and status controls for the built-in administrator. While the
 * user types a name, OK stays enabled only when the trimmed name is non-empty. ConfirmOK checks
 * the name against the store, saves a changed copy, and only then copies it back into the caller's
 * record.
 */
#include "ui/admin/sys_user_edit_form.h"

#include "core/platform/errors.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/password_hash.h"
#include "core/store/user_records.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSysUserEditForm::TSysUserEditForm(QWidget* parent) : TEditDialog(QStringLiteral("SysUserEditForm"), parent) {
    BuildLayout();
    resize(261, 255);
}

void TSysUserEditForm::BuildLayout() {
    auto newEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    edtName = newEdit("edtName");
    edtCode = newEdit("edtCode");
    edtPhone = newEdit("edtPhone");
    auto* fields = new QGridLayout;
    // AddFieldRow hands back each row's label so that ApplyCaptions can give it its text at the
    // end.
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", edtName);
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", edtCode);
    QLabel* lblPhone = AddFieldRow(fields, 2, "lblPhone", edtPhone);

    auto* grpRights = new QGroupBox(this);
    grpRights->setObjectName(QStringLiteral("grpRights"));
    auto* rights = new QVBoxLayout(grpRights);
    // Tight, so both roles and their explanations fit the small dialog.
    rights->setContentsMargins(8, 4, 8, 4);
    rights->setSpacing(1);
    auto addRole = [&](QRadioButton*& button, const char* buttonName, const char* labelName) {
        button = new QRadioButton(grpRights);
        button->setObjectName(QString::fromLatin1(buttonName));
        auto* label = new QLabel(grpRights);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setWordWrap(true);
        label->setIndent(18); // under the radio button's text, not its circle
        rights->addWidget(button);
        rights->addWidget(label);
        return label;
    };
    QLabel* lblAdminRole = addRole(edtAdminRole, "edtAdminRole", "lblAdminRole");
    QLabel* lblUserRole = addRole(edtUserRole, "edtUserRole", "lblUserRole");

    edtStatus = new QCheckBox(this);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(fields);
    layout->addWidget(grpRights);
    layout->addWidget(edtStatus);
    layout->addStretch();
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    // Captions are set once every widget exists, each widget paired with its caption.
    ApplyCaptions({{lblName, "&Name"},
                   {lblCode, "C&ode"},
                   {lblPhone, "P&hone"},
                   {grpRights, "Rights Role"},
                   {edtAdminRole, "&Admin Role"},
                   {lblAdminRole, "all sections rights"},
                   {edtUserRole, "&User Role"},
                   {lblUserRole, "only reservation and guest sections rights"},
                   {edtStatus, "&Available"}});

    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

void TSysUserEditForm::Prepare(TSysUser& user) {
    User = &user;
    // ID 0 marks a user not yet stored.
    const bool existing = user.ID != 0;
    SetRecordCaption(existing, "Add User", "Edit User");
    if (existing) {
        edtName->setText(user.Name);
        edtCode->setText(user.Code);
        edtPhone->setText(user.Phone);
        (user.RoleID == AdministratorRoleID ? edtAdminRole : edtUserRole)->setChecked(true);
        // Only a status of 1 checks Available; any other value leaves it clear.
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
    const bool builtInAdministrator = user.ID == BuiltInAdministratorID;
    // With the user role and Available disabled, the built-in administrator cannot be switched to
    // the user role here, and its Available flag cannot be changed.
    edtUserRole->setEnabled(!builtInAdministrator);
    edtStatus->setEnabled(!builtInAdministrator);
    // Runs once here so OK matches the filled-in name before any typing.
    UpdateOKButton();
}

void TSysUserEditForm::UpdateOKButton() {
    // For example, a name of three spaces leaves OK disabled.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

bool TSysUserEditForm::ConfirmOK() {
    // Names are kept trimmed: two users "Reception " and "Reception" would
    // look the same in the login list. A blank name is no name.
    const QString name = edtName->text().trimmed();
    // A missing User means Prepare was never called, and nothing is stored then.
    if (!User || name.isEmpty()) {
        edtName->setFocus();
        return false;
    }
    // The trimmed name goes to the store together with the user's ID. A taken name keeps the
    // editor open with the focus on the name.
    if (FrameManager().SysUserNameExists(User->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This user exists")));
        edtName->setFocus();
        return false;
    }
    // The record is only changed once the store has taken it, so a failed
    // save leaves the list's record as it was.
    TSysUser changed = *User;
    changed.Name = name;
    // Code and phone are kept as typed, not trimmed.
    changed.Code = edtCode->text();
    changed.Phone = edtPhone->text();
    changed.Status = edtStatus->isChecked() ? 1 : 0;
    changed.RoleID = edtAdminRole->isChecked() ? AdministratorRoleID : UserRoleID;
    FrameManager().SaveSysUser(changed);
    *User = changed;
    accept();
    return true;
}

bool EditSysUser(QWidget* owner, TSysUser& user) {
    // The result is true only when the editor closed with OK, which only ConfirmOK does after the
    // store took the user.
    return RunRecordEditor<TSysUserEditForm>(owner, user);
}
