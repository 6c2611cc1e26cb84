#pragma once
// The guest selection dialog: finds guests by name (or member code), e-mail
// or phone as the user types (at most 200) and hands the chosen guest's ID,
// name, e-mail and first phone back to its caller. Add... and Edit... open
// the guest editor; when it closes with OK the dialog closes with OK on the
// guest just saved.

#include "core/store/guest_records.h"
#include "ui/framework/select_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;

class TGuestSelectForm : public TSelectDialog {
    Q_OBJECT
public:
    explicit TGuestSelectForm(QWidget* parent = nullptr);
    ~TGuestSelectForm() override;

    // The caller's guest record (filled on OK) and the starting name filter.
    void Prepare(TGuest& guest, const QString& name);

    // Add...: a new guest in the editor; its OK closes this dialog with OK.
    bool AddGuest();
    // Edit...: the selected guest in the editor; its OK closes this dialog with OK.
    bool EditGuest();

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* EmailEdit() const { return edtEmail; }
    QLineEdit* PhoneEdit() const { return edtPhone; }
    QPushButton* AddButton() const { return btnAdd; }
    QPushButton* EditButton() const { return btnEdit; }
    const TGuestList& Guests() const { return List; }

protected:
    void RunSearch() override;
    void ClearFields() override;
    void TakeRecord(int recordIndex) override;
    int RecordID(int recordIndex) const override;
    int IndexOfRecordID(int id) const override;
    void UpdateButtons() override;

private:
    void BuildLayout();

    TGuest* Guest = nullptr;
    TGuestList List;
    std::unique_ptr<TGuestDataSource> Source;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtPhone = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
};

// Shows the dialog modally with the starting name filter; true when it closed
// with OK (the record then holds the chosen guest's ID, name, e-mail and
// first phone, or the whole guest saved in the editor).
bool SelectGuest(QWidget* owner, TGuest& guest, const QString& name);
