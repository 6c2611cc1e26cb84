#pragma once
// The room type editor: name, code, how many adults, children and infants a
// room of the type sleeps, its bed type (with "..." to edit the bed types),
// bedrooms, smoking and a description. On OK it refuses a name another live
// type has (any letter case), otherwise stores the type, which also gives
// the type's rooms its capacity, bedding and smoking.

#include "core/store/lookup_records.h"
#include "ui/framework/edit_dialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TRoomType;

class TRoomTypeEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TRoomTypeEditForm(QWidget* parent = nullptr);
    ~TRoomTypeEditForm() override;

    // Shows the type in the fields; a new type (ID 0) starts empty with one adult.
    void Prepare(TRoomType& roomType);
    bool ConfirmOK() override;

    // The "..." button: edits the bed types, then refills the box keeping the choice.
    void EditBedTypes();

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    QSpinBox* InfantEdit() const { return edtInfantNum; }
    QSpinBox* BedroomEdit() const { return edtBedRoomNum; }
    QComboBox* BedTypeBox() const { return cbbBedType; }
    QCheckBox* SmokingCheck() const { return edtCanSmoking; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    void UpdateOKButton();

    TRoomType* RoomType = nullptr;
    std::unique_ptr<TLookupList> BedTypes;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QSpinBox* edtAdultNum = nullptr;
    QSpinBox* edtInfantNum = nullptr;
    QSpinBox* edtChildrenNum = nullptr;
    QComboBox* cbbBedType = nullptr;
    QToolButton* btnBedType = nullptr;
    QSpinBox* edtBedRoomNum = nullptr;
    QCheckBox* edtCanSmoking = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the editor modally on the type, centred on the owner's window; true
// when it closed with OK (the type is then stored and holds the new fields).
bool EditRoomType(QWidget* owner, TRoomType& roomType);
