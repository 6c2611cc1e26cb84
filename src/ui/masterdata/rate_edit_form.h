#pragma once
// The rate editor: a named price list of one room type for one rate type,
// with first-night and extension prices for a single adult, each of several
// adults, children and infants, and whether the rate is available. On OK it
// refuses a name or a rate type the room type already has in another rate,
// and a rate without a rate type (it would price no day of the plan).

#include "ui/framework/edit_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TMoneyEdit;
class TRate;

class TRateEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TRateEditForm(QWidget* parent = nullptr);

    // Shows the rate in the fields; a new rate (ID 0) starts available with
    // the first rate type chosen.
    void Prepare(TRate& rate);
    bool ConfirmOK() override;

    // The "..." button: edits the rate types, then refills the box keeping
    // the rate type shown when it still exists.
    void EditRateTypes();

    // The eight prices in the order SingleFirst, SingleExtension, MultiFirst,
    // MultiExtension, ChildFirst, ChildExtension, InfantFirst, InfantExtension.
    static constexpr int PriceCount = 8;
    TMoneyEdit* PriceEdit(int index) const { return Prices[index]; }

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QComboBox* RateTypeBox() const { return cbbRateType; }
    QCheckBox* StatusCheck() const { return edtStatus; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    void FillRateTypes(const QString& shown);
    void UpdateOKButton();

    TRate* Rate = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QComboBox* cbbRateType = nullptr;
    QToolButton* btnRateType = nullptr;
    std::array<TMoneyEdit*, PriceCount> Prices{};
    QPlainTextEdit* memDescription = nullptr;
    QCheckBox* edtStatus = nullptr;
};

// Shows the editor modally on the rate, centred on the owner's window; true
// when it closed with OK (the rate is then stored and holds the new fields).
bool EditRate(QWidget* owner, TRate& rate);
