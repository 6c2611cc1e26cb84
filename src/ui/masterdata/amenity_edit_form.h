#pragma once
// The amenity editor: which amenity (from the amenity list, with "..." to
// edit that list) a room type offers, and a description. On OK it refuses
// an amenity the room type already has.

#include "core/store/lookup_records.h"
#include "ui/framework/edit_dialog.h"

#include <memory>

class QComboBox;
class QPlainTextEdit;
class QToolButton;
class TAmenity;

class TAmenityEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TAmenityEditForm(QWidget* parent = nullptr);
    ~TAmenityEditForm() override;

    void Prepare(TAmenity& amenity);
    bool ConfirmOK() override;

    // The "..." button: edits the amenity list, then refills the box keeping the choice.
    void EditAmenityList();

    QComboBox* AmenityBox() const { return cbbAmenity; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    void UpdateOKButton();

    TAmenity* Amenity = nullptr;
    std::unique_ptr<TLookupList> AmenityKinds;
    QComboBox* cbbAmenity = nullptr;
    QToolButton* btnAmenity = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the editor modally on the amenity, centred on the owner's window;
// true when it closed with OK (the amenity is then stored).
bool EditAmenity(QWidget* owner, TAmenity& amenity);
