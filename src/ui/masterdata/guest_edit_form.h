#pragma once
// The guest editor: name, member code, salutation, gender, company,
// department, position, three phones with their types, two messenger
// addresses with their types, e-mail, country, city, region, postcode,
// address, guest type and the guest's note. Every drop-down is a lookup list
// with "..." to edit it (gender excepted). On OK it refuses a name another
// live guest has (blanks around it and letter case ignored), asks first when
// a new guest's e-mail or phone number is another guest's, and otherwise
// stores the guest and its note together and copies them into the record.
//
// For a new guest the salutation follows the name as it is typed until a key
// is pressed in the salutation field.

#include "core/store/guest_records.h"
#include "ui/framework/edit_dialog.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TLookupBox;

class TGuestEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TGuestEditForm(QWidget* parent = nullptr);
    ~TGuestEditForm() override;

    void Prepare(TGuest& guest);
    bool ConfirmOK() override;

    // Whether the salutation still follows the name.
    bool SalutationFollowsName() const { return FollowName; }

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QLineEdit* DearEdit() const { return edtDear; }
    QLineEdit* CompanyEdit() const { return edtCompany; }
    QLineEdit* FullPositionEdit() const { return edtFullPositionName; }
    QLineEdit* EMailEdit() const { return edtEMail; }
    QLineEdit* PhoneEdit(int n) const { return edtPhones[size_t(n - 1)]; }
    QLineEdit* IMEdit(int n) const { return edtIMs[size_t(n - 1)]; }
    QLineEdit* PostCodeEdit() const { return edtPostCode; }
    QPlainTextEdit* AddressEdit() const { return memAddress; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }
    QComboBox* GenderBox() const;
    QComboBox* DepartmentBox() const;
    QComboBox* PositionBox() const;
    QComboBox* CountryBox() const;
    QComboBox* CityBox() const;
    QComboBox* RegionBox() const;
    QComboBox* TypeBox() const;
    QComboBox* PhoneTypeBox(int n) const;
    QComboBox* IMTypeBox(int n) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // A lookup box of the kind, with its "..." button named `buttonName`
    // (none for a null name). The button edits the kind's list and refills
    // every box of that kind (the three phone types share one list).
    QWidget* LookupField(std::unique_ptr<TLookupBox>& box, const char* boxName, const char* buttonName,
                         int kind);
    std::vector<TLookupBox*> Boxes() const;
    void UpdateOKButton();
    // Asks before a new guest is added whose e-mail or a phone number
    // another live guest has; true when there is none or the user says Yes.
    bool ConfirmPossibleDuplicate();

    TGuest* Guest = nullptr;
    bool FollowName = false;

    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtDear = nullptr;
    QLineEdit* edtCompany = nullptr;
    QLineEdit* edtFullPositionName = nullptr;
    QLineEdit* edtEMail = nullptr;
    QLineEdit* edtPostCode = nullptr;
    QLineEdit* edtPhones[3] = {};
    QLineEdit* edtIMs[2] = {};
    QPlainTextEdit* memAddress = nullptr;
    QPlainTextEdit* memDescription = nullptr;

    std::unique_ptr<TLookupBox> Gender, Department, Position, Country, City, Region, Type;
    std::unique_ptr<TLookupBox> PhoneTypes[3];
    std::unique_ptr<TLookupBox> IMTypes[2];
};

// Shows the editor modally on the guest, centred on the owner's window; true
// when it closed with OK (the guest and its note are then stored and the
// record holds them, with its new ID).
bool EditGuestRecord(QWidget* owner, TGuest& guest);
