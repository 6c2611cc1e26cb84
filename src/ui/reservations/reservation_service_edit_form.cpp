/*
 * Edits one service line of a reservation in a modal dialog. Prepare binds the dialog to the
 * caller's TReservationService: an existing line has its fields filled, and a new one starts at
 * quantity 1 with its creation time set. ChooseService writes the catalogue pick straight into the
 * bound line. ConfirmOK stores a copy holding the quantity, total and description and writes it
 * back only after the store takes it. EditReservationService runs the dialog and, when it reports
 * nothing stored, puts the whole line back as it was before.
 */
#include "ui/reservations/reservation_service_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/service_records.h"
#include "ui/framework/section_helpers.h"
#include "ui/reservations/service_select_form.h"
#include "ui/widgets/money_edit.h"
#include "ui/widgets/number_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Upper bound of the quantity box; the box runs from 1 to this.
constexpr int MostPieces = 10000;
} // namespace

TReservationServiceEditForm::TReservationServiceEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("ReservationServiceEditForm"), parent) {
    BuildLayout();
}

TReservationServiceEditForm::~TReservationServiceEditForm() = default;

void TReservationServiceEditForm::BuildLayout() {
    edtService = new QLineEdit(this);
    edtService->setObjectName(QStringLiteral("edtService"));
    edtService->setReadOnly(true);
    btnService = CreateEllipsisButton("btnService");
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setReadOnly(true);
    edtRate = new TMoneyEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setReadOnly(true);
    edtRate->SetDisplayFormat(MoneyFormat());
    edtQuantity = new TNumberBox(1, MostPieces, this);
    edtQuantity->setObjectName(QStringLiteral("edtQuantity"));
    edtTotal = new TMoneyEdit(this);
    edtTotal->setObjectName(QStringLiteral("edtTotal"));
    edtTotal->setReadOnly(true);
    edtTotal->SetDisplayFormat(MoneyFormat());
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(64);

    auto* fields = new QGridLayout;
    QLabel* lblService = AddFieldRow(fields, 0, "lblService", WithButton(edtService, btnService));
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", edtCode);
    QLabel* lblRate = AddFieldRow(fields, 2, "lblRate", edtRate);
    QLabel* lblQuantity = AddFieldRow(fields, 3, "lblQuantity", edtQuantity);
    QLabel* lblTotal = AddFieldRow(fields, 4, "lblTotal", edtTotal);
    QLabel* lblDescription = AddFieldRow(fields, 5, "lblDescription", memDescription);
    fields->setColumnMinimumWidth(1, 220);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    ApplyCaptions({{lblService, "&Service *"},
                   {lblCode, "Code"},
                   {lblRate, "&Rate"},
                   {lblQuantity, "&Quantity"},
                   {lblTotal, "&Total"},
                   {lblDescription, "&Description"}});
    FixSize();

    connect(btnService, &QToolButton::clicked, this, ShowingErrors(this, [this] { ChooseService(); }));
    // The service box is read-only, so its text changes only through Prepare or ChooseService, and
    // OK is enabled exactly while a service is named.
    connect(edtService, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    // Either change recomputes the total; for example, rate 25.00 with quantity 3 shows 75.00.
    connect(edtQuantity, &QSpinBox::valueChanged, this, [this] { UpdateTotal(); });
    connect(edtRate, &TMoneyEdit::ValueChanged, this, [this] { UpdateTotal(); });
}

void TReservationServiceEditForm::Prepare(TReservationService& service) {
    Service = &service;
    // An ID of 0 marks a line the store has not taken yet.
    const bool existing = service.ID != 0;
    SetRecordCaption(existing, "Add Service", "Edit Service");
    if (existing) {
        edtService->setText(service.Name);
        edtCode->setText(service.Code);
        edtRate->SetValue(service.Rate);
        {
            // The stored amount is shown as it is, until the quantity changes.
            const QSignalBlocker blocker(edtQuantity);
            edtQuantity->setValue(service.Quantity);
        }
        // Set after rate and quantity, so anything those settings recomputed is replaced by the
        // stored amount.
        edtTotal->SetValue(service.Amount);
        memDescription->setPlainText(service.Description);
    } else {
        edtQuantity->setValue(1);
        // The creation time is stamped on the bound line as soon as the dialog opens; a cancelled
        // run gets the old value back through EditReservationService.
        service.CreateTime = TDateTime::Now();
        UpdateTotal();
    }
    UpdateOKButton();
}

void TReservationServiceEditForm::UpdateTotal() {
    // Always rate times quantity, with nothing kept from the earlier total.
    edtTotal->SetValue(edtRate->Value() * edtQuantity->value());
}

void TReservationServiceEditForm::UpdateOKButton() {
    OKButton()->setEnabled(!edtService->text().isEmpty());
}

bool TReservationServiceEditForm::ChooseService() {
    // Without Prepare there is no line to write the choice into.
    if (!Service)
        return false;
    TService chosen;
    if (!SelectService(this, chosen, edtService->text()))
        return false;
    // The choice goes into the bound line before OK, which is why a cancelled run needs the
    // restore in EditReservationService.
    Service->ServiceID = chosen.ID;
    Service->Name = chosen.Name;
    Service->Code = chosen.Code;
    Service->Rate = chosen.Rate;
    edtService->setText(chosen.Name);
    edtCode->setText(chosen.Code);
    edtRate->SetValue(chosen.Rate);
    // The new rate applies to the quantity already entered; for example, quantity 2 with a new
    // rate of 40.00 gives 80.00.
    UpdateTotal();
    return true;
}

bool TReservationServiceEditForm::ConfirmOK() {
    // The same condition that enables the OK button, so a direct call cannot store a line without
    // a service.
    if (!Service || edtService->text().isEmpty())
        return false;
    OKButton()->setFocus();
    // Stored first; the line changes only once the store has taken it.
    TReservationService changed = *Service;
    changed.Quantity = edtQuantity->value();
    changed.Amount = edtTotal->Value();
    changed.Description = memDescription->toPlainText();
    // If saving throws, neither the write-back nor accept() is reached, so the line stays
    // untouched and the dialog stays open.
    FrameManager().SaveReservationService(changed);
    *Service = changed;
    accept();
    return true;
}

bool EditReservationService(QWidget* owner, TReservationService& service) {
    // Nothing picked in a cancelled dialog stays in the line.
    const TReservationService before = service;
    const bool stored = RunRecordEditor<TReservationServiceEditForm>(owner, service);
    // The restore covers every field, including the service ID, name, code, rate and creation time
    // set during the run.
    if (!stored)
        service = before;
    return stored;
}
