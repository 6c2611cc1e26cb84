#pragma once
// The service editor: name, code, type (with "..." to edit the type list),
// unit rate and description of one chargeable service. Names are unique
// among the live services, trimmed, and never only blanks.

#include "core/store/service_records.h"
#include "ui/framework/edit_dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TMoneyEdit;

class TServiceEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TServiceEditForm(QWidget* parent = nullptr);

    void Prepare(TService& service);
    // Refuses a name another live service has ("This service exists"), else
    // stores the service and closes with OK.
    bool ConfirmOK() override;

    // The "..." button: the type list, then the type box refilled keeping the
    // chosen type (under its new name when it was renamed).
    void EditTypes();

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QComboBox* TypeBox() const { return cbbType; }
    TMoneyEdit* RateEdit() const { return edtRate; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void FillTypes(int chosenTypeID);
    void UpdateOKButton();

    TService* Service = nullptr;
    TServiceTypeList Types;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QComboBox* cbbType = nullptr;
    QToolButton* btnType = nullptr;
    TMoneyEdit* edtRate = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the editor modally on the service; true when it closed with OK (stored).
bool EditService(QWidget* owner, TService& service);
