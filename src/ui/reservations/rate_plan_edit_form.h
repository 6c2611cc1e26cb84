#pragma once
// The rate plan's update dialog: a date range, a rate type and the weekdays
// that get it. On OK it refuses a range that ends before it begins, lies
// outside the years of the plan or holds none of the ticked weekdays, and a
// missing rate type; otherwise it stores the update in every year the range
// touches (all of them or, on a failure, none) and closes.

#include "core/domain/rate_plan_year.h"
#include "ui/framework/edit_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QToolButton;
class TDateField;

class TRatePlanEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TRatePlanEditForm(QWidget* parent = nullptr);

    // Shows the update's range (the current year when it has none), the
    // rate type it names (else the first one) and its weekdays.
    void Prepare(TRatePlanUpdate& update);
    bool ConfirmOK() override;

    // The "..." button: edits the rate types, then refills the box keeping
    // the rate type shown when it still exists.
    void EditRateTypes();

    TDateField* BeginDateEdit() const { return edtBeginDate; }
    TDateField* EndDateEdit() const { return edtEndDate; }
    QComboBox* RateTypeBox() const { return cbbRateType; }
    QToolButton* RateTypeButton() const { return btnRateType; }
    // The weekday boxes, Sunday first (indexed by TWeekColumn).
    QCheckBox* WeekdayBox(int column) const { return WeekdayBoxes[size_t(column)]; }

private:
    void BuildLayout();
    void FillRateTypes(const QString& shown);
    void UpdateOKButton();
    // Shows the refusal and puts the focus where it can be mended.
    bool Refuse(const QString& message, QWidget* focus);

    TRatePlanUpdate* Update = nullptr;
    TDateField* edtBeginDate = nullptr;
    TDateField* edtEndDate = nullptr;
    QComboBox* cbbRateType = nullptr;
    QToolButton* btnRateType = nullptr;
    std::array<QCheckBox*, DaysPerWeek> WeekdayBoxes{};
};

// Shows the dialog modally on the update, centred on the owner's window;
// true when it closed with OK (the update is then stored and holds what was chosen).
bool EditRatePlan(QWidget* owner, TRatePlanUpdate& update);
