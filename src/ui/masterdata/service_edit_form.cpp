/*
 * The editor dialog for one chargeable service. The constructor builds the fields and wires two
 * signals: name edits drive the OK button, and the "..." button opens the type list. Prepare keeps
 * a pointer to the caller's TService and fills the fields from it, so it must run before
 * ConfirmOK, which refuses while that pointer is null. ConfirmOK checks the name with the store,
 * saves an edited copy, writes the copy back into the caller's record and accepts. EditService
 * runs the dialog modally through RunRecordEditor.
 */
#include "ui/masterdata/service_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/masterdata/service_type_forms.h"
#include "ui/widgets/money_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TServiceEditForm::TServiceEditForm(QWidget* parent) : TEditDialog(QStringLiteral("ServiceEditForm"), parent) {
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    btnType = CreateEllipsisButton("btnType");
    edtRate = new TMoneyEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->SetDisplayFormat(MoneyFormat());
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves on to the next field instead of typing a tab into the description.
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(80);

    auto* fields = new QGridLayout;
    int row = 0;
    QLabel* lblName = AddFieldRow(fields, row++, "lblName", edtName);
    QLabel* lblCode = AddFieldRow(fields, row++, "lblCode", edtCode);
    QLabel* lblType = AddFieldRow(fields, row++, "lblType", WithButton(cbbType, btnType));
    QLabel* lblRate = AddFieldRow(fields, row++, "lblRate", edtRate);
    QLabel* lblDescription = AddFieldRow(fields, row++, "lblDescription", memDescription);
    ApplyCaptions({{lblName, "&Name *"},
                   {lblCode, "Cod&e"},
                   {lblType, "&Type"},
                   {lblRate, "&Rate"},
                   {lblDescription, "&Description"}});
    fields->setColumnMinimumWidth(1, 240);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    FixSize();

    // Every keystroke rechecks the trimmed name, so a name of blanks such as "   " keeps OK
    // disabled.
    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    // Failures while editing the type list are reported through ShowingErrors.
    connect(btnType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditTypes(); }));
}

void TServiceEditForm::FillTypes(int chosenTypeID) {
    FrameManager().LoadServiceTypes(Types);
    cbbType->clear();
    // The blank first entry carries ID 0 and stands for "no type".
    cbbType->addItem(QString(), 0); // no type
    for (const auto& type : Types)
        cbbType->addItem(type->Name, type->ID);
    // A type deleted meanwhile is not offered: the box stays empty.
    cbbType->setCurrentIndex(qMax(cbbType->findData(chosenTypeID), 0));
}

void TServiceEditForm::Prepare(TService& service) {
    Service = &service;
    SetRecordCaption(service.ID != 0, "Add Service", "Edit Service");
    FillTypes(service.ServiceTypeID);
    edtName->setText(service.Name);
    edtCode->setText(service.Code);
    edtRate->SetValue(service.Rate);
    memDescription->setPlainText(service.Description);
    // Called directly because setText emits textChanged only when the text really changes. Loading
    // an empty name into an empty field would otherwise leave OK in its old state.
    UpdateOKButton();
}

void TServiceEditForm::UpdateOKButton() {
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

void TServiceEditForm::EditTypes() {
    // The ID is read before the list editor runs, because FillTypes clears the box. Refilling by
    // ID keeps the same type selected even after it was renamed.
    const int chosen = cbbType->currentData().toInt();
    EditServiceTypeList(this);
    FillTypes(chosen);
}

bool TServiceEditForm::ConfirmOK() {
    const QString name = edtName->text().trimmed();
    if (!Service || name.isEmpty())
        return false;
    OKButton()->setFocus();
    TFrameManager& store = FrameManager();
    // The service's own ID is passed so that its current name does not count as a duplicate.
    if (store.ServiceNameExists(Service->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This service exists")));
        edtName->setFocus();
        return false;
    }
    // The caller's record is overwritten only after SaveService returns.
    TService changed = *Service;
    changed.Name = name;
    changed.Code = edtCode->text().trimmed();
    changed.ServiceTypeID = cbbType->currentData().toInt();
    // With no type chosen, the name stays empty instead of taking the blank entry's text.
    changed.ServiceType = changed.ServiceTypeID > 0 ? cbbType->currentText() : QString();
    changed.Rate = edtRate->Value();
    changed.Description = memDescription->toPlainText();
    store.SaveService(changed);
    *Service = changed;
    accept();
    return true;
}

bool EditService(QWidget* owner, TService& service) {
    return RunRecordEditor<TServiceEditForm>(owner, service);
}
