#pragma once
// Batch booking: several rooms for one guest and one stay in one step. The
// user picks the guest, the dates and the party, adds rooms one by one (the
// room dialog offers only free rooms not listed yet, for exactly this stay
// and party), and OK books one new reservation per room, each priced by the
// rate plan, all together or none. Changing the stay or the party empties
// the room list, since the rooms were chosen for the old values.

#include "core/store/guest_records.h"
#include "core/store/reservation_records.h"
#include "core/store/room_records.h"
#include "ui/framework/edit_dialog.h"
#include "ui/widgets/number_box.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class TDataGrid;
class TDateField;
class TLookupBox;
class TMoneyEdit;
class TRuleError;

class TReservationBatchForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TReservationBatchForm(QWidget* parent = nullptr);
    ~TReservationBatchForm() override;

    // Stores one reservation per listed room; when the store refuses one (a
    // room taken meanwhile) or anything fails, nothing is stored and the
    // dialog stays open.
    bool ConfirmOK() override;
    // OK is enabled: a guest, a stay of at least one night and one room.
    bool CanSave() const;

    // The buttons; each returns true when something changed.
    bool ChooseGuest();
    bool AddRoom();
    bool DeleteRoom();
    void EditPayTypes();
    // What the guest and room buttons do with what was chosen.
    void TakeGuest(const TGuest& guest);
    void TakeRoom(const TRoom& room);

    // What OK stored, in room order.
    const QList<TReservation>& Booked() const { return Saved; }

    QLineEdit* GuestNameEdit() const { return edtGuestName; }
    QLineEdit* GuestEmailEdit() const { return edtGuestEmail; }
    QLineEdit* GuestPhoneEdit() const { return edtGuestPhone; }
    QComboBox* PayTypeBox() const;
    QComboBox* GuaranteeBox() const;
    QPlainTextEdit* PayInfoEdit() const { return memPayInfo; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    QSpinBox* InfantEdit() const { return edtInfantNum; }
    TDateField* CheckInEdit() const { return edtCheckIn; }
    TDateField* CheckOutEdit() const { return edtCheckOut; }
    TDataGrid* RoomGrid() const { return RoomTable; }
    const TRoomList& Rooms() const { return RoomList; }
    QComboBox* UserNameBox() const { return cbbUserName; }
    TDateField* BuildDateEdit() const { return edtBuildDate; }
    QTimeEdit* BuildTimeEdit() const { return edtBuildTime; }
    TMoneyEdit* RoomTotalEdit() const { return edtRoomTotal; }
    TMoneyEdit* ServiceTotalEdit() const { return edtServiceTotal; }
    TMoneyEdit* TaxEdit() const { return edtTax; }
    TMoneyEdit* TotalEdit() const { return edtTotal; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }
    QToolButton* GuestButton() const { return btnGuest; }
    QToolButton* AddRoomButton() const { return btnAdd; }
    QToolButton* DeleteRoomButton() const { return btnDelete; }

private:
    void BuildLayout();
    void ConnectReactions();
    // The rooms were chosen for another stay or party: none is kept.
    void ClearRooms();
    void RepriceRooms();
    void RecalcTotal();
    void UpdateButtons();
    // Shows the store's refusal, naming and focusing the room it was about.
    void ShowRefusal(const TRuleError& refusal);

    TReservation Stay; // what every reservation of the batch shares
    TRoomList RoomList;
    std::unique_ptr<TRoomReservationDataSource> RoomSource;
    QList<TReservation> Saved;

    QLineEdit* edtGuestName = nullptr;
    QToolButton* btnGuest = nullptr;
    QLineEdit* edtGuestEmail = nullptr;
    QLineEdit* edtGuestPhone = nullptr;
    std::unique_ptr<TLookupBox> PayTypes, Guarantees;
    QPlainTextEdit* memPayInfo = nullptr;
    TNumberBox* edtAdultNum = nullptr;
    TNumberBox* edtChildrenNum = nullptr;
    TNumberBox* edtInfantNum = nullptr;
    TDateField* edtCheckIn = nullptr;
    TDateField* edtCheckOut = nullptr;
    TDataGrid* RoomTable = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QComboBox* cbbUserName = nullptr;
    TDateField* edtBuildDate = nullptr;
    QTimeEdit* edtBuildTime = nullptr;
    TMoneyEdit* edtRoomTotal = nullptr;
    TMoneyEdit* edtServiceTotal = nullptr;
    TMoneyEdit* edtTax = nullptr;
    TMoneyEdit* edtTotal = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the dialog modally; true when it closed with OK (the reservations
// are then stored; `booked` receives them).
bool BookBatch(QWidget* owner, QList<TReservation>* booked = nullptr);
