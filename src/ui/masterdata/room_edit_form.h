#pragma once
// The room editor: name, code, room type, telephone, whether the room is in
// service ("Available"), and a description. Capacity, bed type, bedrooms and
// smoking are the room type's and follow the type chosen; they cannot be
// changed here. On OK it refuses a name another live room has (any letter
// case), otherwise stores the room.

#include "core/store/lookup_records.h"
#include "core/store/room_type_records.h"
#include "ui/framework/edit_dialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TRoom;

class TRoomEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TRoomEditForm(QWidget* parent = nullptr);
    ~TRoomEditForm() override;

    // Shows the room in the fields; a new room (ID 0) starts with one adult
    // and marked available.
    void Prepare(TRoom& room);
    bool ConfirmOK() override;

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QComboBox* TypeBox() const { return cbbType; }
    QLineEdit* PhoneEdit() const { return edtPhone; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    QSpinBox* InfantEdit() const { return edtInfantNum; }
    QComboBox* BedTypeBox() const { return cbbBedType; }
    QSpinBox* BedroomEdit() const { return edtBedRoomNum; }
    QCheckBox* SmokingCheck() const { return edtCanSmoking; }
    QCheckBox* StatusCheck() const { return edtStatus; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    // Copies the chosen type's capacity, bedding and smoking into the fields.
    void RoomTypeChanged();
    void UpdateOKButton();

    TRoom* Room = nullptr;
    TRoomTypeList RoomTypes;
    std::unique_ptr<TLookupList> BedTypes;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtPhone = nullptr;
    QSpinBox* edtAdultNum = nullptr;
    QSpinBox* edtChildrenNum = nullptr;
    QSpinBox* edtInfantNum = nullptr;
    QComboBox* cbbBedType = nullptr;
    QSpinBox* edtBedRoomNum = nullptr;
    QCheckBox* edtCanSmoking = nullptr;
    QCheckBox* edtStatus = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the editor modally on the room, centred on the owner's window; true
// when it closed with OK (the room is then stored and holds the new fields,
// with its ID).
bool EditRoom(QWidget* owner, TRoom& room);
