#pragma once
// The reservation editor: the one dialog in which a reservation is created
// or changed — guest, stay, party, room, rate, status, payment, amounts,
// booker and the services booked on it.
//
// SetupEditor prepares it for a record (a new one, ID 0, gets a fresh code,
// status "New", one adult, tonight's stay); the guest, room and rate buttons
// open their selection dialogs; OK stores the reservation and its services
// together, and the store checks the code, the room (taken, too small) and
// the status change as it does (a refusal is shown and the dialog stays open
// with what was typed); before that, OK asks before a rate chosen here that
// leaves nights unpriced (no plan for their year). A new reservation's
// proposed code is replaced by the next free code of the day when it is
// stored, unless the user typed another. Cancel leaves the caller's record as
// it came (services already stored count in its service total; those of a new
// reservation are removed again); Esc asks first when a field was changed.

#include "core/store/lookup_records.h"
#include "core/store/rate_plan_records.h"
#include "core/store/reservation_records.h"
#include "ui/framework/edit_dialog.h"
#include "ui/widgets/number_box.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class TDateField;
class TLookupBox;
class TMoneyEdit;
class TReservationServicesPanel;
class TRuleError;

class TReservationEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TReservationEditForm(QWidget* parent = nullptr);
    ~TReservationEditForm() override;

    // Prepares the dialog for the record. A target status (1-6) is shown
    // instead of the stored one when the stored status allows it; 0 keeps
    // the stored status. A new record starts tonight unless its check-in
    // date is preset (and its check-out, else the next day); a preset room
    // and a preset guest (ID, name, e-mail, phone) are kept.
    void SetupEditor(TReservation& reservation, int targetStatus = 0);
    bool ConfirmOK() override;
    // What Cancel does to the caller's record and the services; runs once.
    void CancelEdits();

    // OK is enabled: code, guest, room, rate and status given, check-in before check-out.
    bool CanSave() const;

    // The buttons beside the fields; each returns true when something was chosen.
    bool ChooseGuest();
    bool ChooseRoom();
    bool ChooseRate();
    void EditPayTypes();
    void EditSources();
    void ShowServicePanel();
    void HideServicePanel();

    QLineEdit* CodeEdit() const { return edtCode; }
    QComboBox* StatusBox() const { return cbbStatus; }
    QLineEdit* GuestNameEdit() const { return edtGuestName; }
    QLineEdit* GuestEmailEdit() const { return edtGuestEmail; }
    QLineEdit* GuestPhoneEdit() const { return edtGuestPhone; }
    QComboBox* PayTypeBox() const;
    QComboBox* GuaranteeBox() const;
    QComboBox* SourceBox() const;
    QPlainTextEdit* PayInfoEdit() const { return memPayInfo; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    QSpinBox* InfantEdit() const { return edtInfantNum; }
    TDateField* CheckInEdit() const { return edtCheckIn; }
    TDateField* CheckOutEdit() const { return edtCheckOut; }
    QLineEdit* RoomEdit() const { return edtRoom; }
    QLineEdit* RateEdit() const { return edtRate; }
    QLineEdit* SpecialDemandEdit() const { return edtSpecialDemand; }
    QComboBox* UserNameBox() const { return cbbUserName; }
    TDateField* BuildDateEdit() const { return edtBuildDate; }
    QTimeEdit* BuildTimeEdit() const { return edtBuildTime; }
    TMoneyEdit* RoomTotalEdit() const { return edtRoomTotal; }
    TMoneyEdit* ServiceTotalEdit() const { return edtServiceTotal; }
    TMoneyEdit* TaxEdit() const { return edtTax; }
    TMoneyEdit* DiscountEdit() const { return edtDiscount; }
    TMoneyEdit* TotalEdit() const { return edtTotal; }
    TMoneyEdit* PaidEdit() const { return edtPaid; }
    TMoneyEdit* BalanceEdit() const { return edtBalance; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }
    QToolButton* GuestButton() const { return btnGuest; }
    QToolButton* RoomButton() const { return btnRoom; }
    QToolButton* RateButton() const { return btnRate; }
    QToolButton* ServiceTotalButton() const { return btnServiceTotal; }
    TReservationServicesPanel* ServicePanel() const { return Services; }
    const QStringList& OfferedStatuses() const { return Statuses; }

protected:
    // Esc asks before it throws typed changes away.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void ConnectReactions();
    void ClearRoomAndRate();
    // The fields' values as one text, to see whether anything was changed.
    QString FieldsSnapshot() const;
    // True when the rate chosen in this dialog prices every night, or the
    // user agrees to store nights that cost nothing.
    bool ConfirmUnpricedNights();
    void RecalcTotals();
    void UpdateOKButton();
    void CentreHorizontally();
    // Shows the store's refusal and puts the focus where it can be answered.
    void ShowRefusal(const TRuleError& refusal);

    TReservation* Reservation = nullptr;
    TReservation Original; // the record as it came, for Cancel
    bool Cancelled = false;
    QString ProposedCode; // the code offered to a new reservation
    QStringList Statuses;
    QList<TPlanNight> ChosenNights; // the nights of the rate chosen in this dialog
    QString Snapshot;               // the fields as SetupEditor left them

    QLineEdit* edtCode = nullptr;
    QComboBox* cbbStatus = nullptr;
    QLineEdit* edtGuestName = nullptr;
    QToolButton* btnGuest = nullptr;
    QLineEdit* edtGuestEmail = nullptr;
    QLineEdit* edtGuestPhone = nullptr;
    std::unique_ptr<TLookupBox> PayTypes, Guarantees, Sources;
    QPlainTextEdit* memPayInfo = nullptr;
    TNumberBox* edtAdultNum = nullptr;
    TNumberBox* edtChildrenNum = nullptr;
    TNumberBox* edtInfantNum = nullptr;
    TDateField* edtCheckIn = nullptr;
    TDateField* edtCheckOut = nullptr;
    QLineEdit* edtRoom = nullptr;
    QToolButton* btnRoom = nullptr;
    QLineEdit* edtRate = nullptr;
    QToolButton* btnRate = nullptr;
    QLineEdit* edtSpecialDemand = nullptr;
    QComboBox* cbbUserName = nullptr;
    TDateField* edtBuildDate = nullptr;
    QTimeEdit* edtBuildTime = nullptr;
    TMoneyEdit* edtRoomTotal = nullptr;
    TMoneyEdit* edtServiceTotal = nullptr;
    QToolButton* btnServiceTotal = nullptr;
    TMoneyEdit* edtTax = nullptr;
    TMoneyEdit* edtDiscount = nullptr;
    TMoneyEdit* edtTotal = nullptr;
    TMoneyEdit* edtPaid = nullptr;
    TMoneyEdit* edtBalance = nullptr;
    QPlainTextEdit* memDescription = nullptr;
    QWidget* MainPanel = nullptr;
    TReservationServicesPanel* Services = nullptr;
};

// Shows the editor modally on the record; true when it closed with OK (the
// record then holds what was stored, with its ID). After Cancel the record
// is as it came.
bool EditReservation(QWidget* owner, TReservation& reservation, int targetStatus = 0);
