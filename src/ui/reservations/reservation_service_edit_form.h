#pragma once
// A service booked on a reservation: which service (chosen from the
// catalogue with "..."), how many, and a note; rate and total follow the
// service. OK stores the line at once; Cancel stores nothing and gives the
// line back the service, name, code and rate it had.

#include "core/store/reservation_records.h"
#include "ui/framework/edit_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TMoneyEdit;

class TReservationServiceEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TReservationServiceEditForm(QWidget* parent = nullptr);
    ~TReservationServiceEditForm() override;

    void Prepare(TReservationService& service);
    bool ConfirmOK() override;
    // The "..." button: choose the service from the catalogue.
    bool ChooseService();

    QLineEdit* ServiceEdit() const { return edtService; }
    QLineEdit* CodeEdit() const { return edtCode; }
    TMoneyEdit* RateEdit() const { return edtRate; }
    QSpinBox* QuantityEdit() const { return edtQuantity; }
    TMoneyEdit* TotalEdit() const { return edtTotal; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    void UpdateTotal();
    void UpdateOKButton();

    TReservationService* Service = nullptr;
    QLineEdit* edtService = nullptr;
    QToolButton* btnService = nullptr;
    QLineEdit* edtCode = nullptr;
    TMoneyEdit* edtRate = nullptr;
    QSpinBox* edtQuantity = nullptr;
    TMoneyEdit* edtTotal = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the editor modally on the line; true when it closed with OK (the line
// is then stored and holds its ID). After Cancel the line is as it was.
bool EditReservationService(QWidget* owner, TReservationService& service);
