#pragma once
// The user editor of the staff section: name, code, phone, whether the user
// is offered at login, and his role. It stores the user itself on OK and
// refuses a name another live user already has (any letter case). The
// built-in administrator (ID 1) can be renamed but never demoted or
// deactivated here, so the hotel always keeps one active administrator.

#include "ui/framework/edit_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSysUser;

class TSysUserEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TSysUserEditForm(QWidget* parent = nullptr);

    // Shows the user in the fields. A new user (ID 0) gets the digest of the
    // empty password, the user role and the available flag.
    void Prepare(TSysUser& user);

    // The OK button: a taken name is refused with a message and the editor
    // stays open (false); otherwise the fields are copied into the user, the
    // user is stored and the editor closes with OK (true).
    bool ConfirmOK() override;

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QLineEdit* PhoneEdit() const { return edtPhone; }
    QCheckBox* StatusCheck() const { return edtStatus; }
    QRadioButton* AdminRoleButton() const { return edtAdminRole; }
    QRadioButton* UserRoleButton() const { return edtUserRole; }

private:
    void BuildLayout();
    void UpdateOKButton();

    TSysUser* User = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtPhone = nullptr;
    QRadioButton* edtAdminRole = nullptr;
    QRadioButton* edtUserRole = nullptr;
    QCheckBox* edtStatus = nullptr;
};

// Shows the editor modally on the user, centred on the owner's window; true
// when it closed with OK (the user is then stored and holds the new fields).
bool EditSysUser(QWidget* owner, TSysUser& user);
