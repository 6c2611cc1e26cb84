#pragma once
// The rate plan of one year in a dialog of its own, for the dialogs that
// price a stay: a stay reaching into a year without a plan opens that
// year's calendar here, where a first plan is made or nights are updated,
// and the pricing dialog reads the plan again when it closes.

#include <QDialog>

class TRatePlanSectionForm;

class TRatePlanDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRatePlanDialog(QWidget* parent = nullptr);
    ~TRatePlanDialog() override;

    // Shows the year's calendar.
    void Prepare(int year);
    TRatePlanSectionForm* Section() const { return Plan; }

private:
    TRatePlanSectionForm* Plan = nullptr;
};

// Shows the rate plan of the year modally until it is closed.
void ShowRatePlanOfYear(QWidget* owner, int year);
