#pragma once
// The service types: TServiceTypeEditForm edits one type (name and
// description), TServiceTypeForm lists them with Add, Edit and Delete. Names
// are unique among the live types whatever the letter case, trimmed, and
// never only blanks. Only an administrator changes them; others only look.
// The store tells the screens about every stored change (ServiceTypesChanged).

#include "core/store/service_records.h"
#include "ui/framework/edit_dialog.h"
#include "ui/framework/record_list_dialog.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;

class TServiceTypeEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TServiceTypeEditForm(QWidget* parent = nullptr);

    void Prepare(TServiceType& serviceType);
    // Refuses a name another live type has ("This type exists"), else stores
    // the type (its services take the new name) and closes with OK.
    bool ConfirmOK() override;

    QLineEdit* NameEdit() const { return edtName; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void UpdateOKButton();

    TServiceType* ServiceType = nullptr;
    QLineEdit* edtName = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the type editor modally; true when it closed with OK (the type is stored).
bool EditServiceType(QWidget* owner, TServiceType& serviceType);

class TServiceTypeForm : public TRecordListDialog {
    Q_OBJECT
public:
    explicit TServiceTypeForm(QWidget* parent = nullptr);
    ~TServiceTypeForm() override;

    const TServiceTypeList& Types() const { return List; }

private:
    TServiceTypeList List;
    std::unique_ptr<TServiceTypeDataSource> Source;
    std::unique_ptr<TRecordFlows<TServiceTypeList>> Flows;
};

// Opens the list of service types modally, centred on the owner's window.
void EditServiceTypeList(QWidget* owner);
