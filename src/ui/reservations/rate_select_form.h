#pragma once
// The rate selection dialog: the plan option for the stay in the chosen room,
// with its total and the amount of every night in a column captioned by the
// night's date and the rate type the plan gives it. A night no stored plan
// covers says so ("no plan") instead of showing a price of nothing, and the
// year without a plan is named above the grid with the way to its plan;
// when that dialog closes the stay is priced again. OK takes the option.

#include "core/platform/date_time.h"
#include "core/store/rate_plan_records.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class TDataGrid;
class TRatePlanNotice;

class TRateSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TRateSelectForm(QWidget* parent = nullptr);
    ~TRateSelectForm() override;

    // The caller's result option, the room and the stay; prices the stay at once.
    void Prepare(TRateSelect& rate, const QString& roomName, int roomID, TDateTime checkIn,
                 TDateTime checkOut, int adults, int children, int infants);
    // OK: with an option selected it goes to the result and the dialog closes
    // with OK (true); without one nothing happens.
    bool ConfirmOK();
    bool Run();

    QString Text(const QString& key, const QString& defaultText) const;
    TDataGrid* Grid() const { return GridTable; }
    QPushButton* OKButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }
    const TRateSelectList& Options() const { return List; }
    TRatePlanNotice* PlanNotice() const { return Notice; }

private:
    void BuildLayout();
    void UpdateOKButton();
    // Prices the stay from the plan as it is stored now; each night's
    // column names its rate type under the date.
    void PriceStay();

    TRateSelect* Rate = nullptr;
    int RoomID = 0;
    TDateTime CheckIn, CheckOut;
    int Adults = 0, Children = 0, Infants = 0;
    TRatePlanNotice* Notice = nullptr;
    TRateSelectList List;
    std::unique_ptr<TRateSelectDataSource> Source;
    TDataGrid* GridTable = nullptr;
    QLabel* lblRoomValue = nullptr;
    QLabel* lblCheckInValue = nullptr;
    QLabel* lblCheckOutValue = nullptr;
    QLabel* lblAdultNumValue = nullptr;
    QLabel* lblChildrenNumValue = nullptr;
    QLabel* lblInfantNumValue = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
