/*
 * Builds and runs the amenity editor: a combo of amenity names, filled from the amenity lookup
 * list, and a description memo. Prepare must run before the dialog is shown. It binds the form to
 * the caller's record, fills the combo and shows the stored values. ConfirmOK turns the chosen
 * name back into an ID through that same list, checks the room type for the amenity, and saves a
 * copy. Only after the save does it write the copy into the caller's record. EditAmenityList swaps
 * in a new list, so the name-to-ID lookup always uses the latest one.
 */
#include "ui/masterdata/amenity_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/room_type_records.h"
#include "ui/framework/lookup_combo.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TAmenityEditForm::TAmenityEditForm(QWidget* parent) : TEditDialog(QStringLiteral("AmenityEditForm"), parent) {
    BuildLayout();
}

TAmenityEditForm::~TAmenityEditForm() = default;

void TAmenityEditForm::BuildLayout() {
    cbbAmenity = new QComboBox(this);
    cbbAmenity->setObjectName(QStringLiteral("cbbAmenity"));
    btnAmenity = CreateEllipsisButton("btnAmenity");
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(80);

    auto* fields = new QGridLayout;
    QLabel* lblAmenity = AddFieldRow(fields, 0, "lblAmenity", WithButton(cbbAmenity, btnAmenity));
    QLabel* lblDescription = AddFieldRow(fields, 1, "lblDescription", memDescription);
    ApplyCaptions({{lblAmenity, "&Amenity *"}, {lblDescription, "&Description"}});
    fields->setColumnMinimumWidth(1, 220);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    FixSize();

    // OK follows the combo's text, so an empty choice (index -1, as after Prepare for a new
    // amenity) keeps it disabled.
    connect(cbbAmenity, &QComboBox::currentTextChanged, this, [this] { UpdateOKButton(); });
    connect(btnAmenity, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditAmenityList(); }));
}

void TAmenityEditForm::Prepare(TAmenity& amenity) {
    Amenity = &amenity;
    AmenityKinds = FillLookupCombo(cbbAmenity, LookupAmenity, LookupComboNamesOnly);
    // ID 0 marks a record not yet stored; any other ID selects the stored kind and text.
    const bool existing = amenity.ID != 0;
    SetRecordCaption(existing, "Add Amenity", "Edit Amenity");
    if (existing) {
        // The stored kind is selected by its name, matched exactly and case-sensitively; when no
        // item matches, findText gives -1 and nothing is selected, which leaves OK disabled.
        cbbAmenity->setCurrentIndex(cbbAmenity->findText(LookupNameByID(*AmenityKinds, amenity.AmenitiesID),
                                                         Qt::MatchFixedString | Qt::MatchCaseSensitive));
        memDescription->setPlainText(amenity.Description);
    } else {
        // Nothing is chosen for the user: Add then Enter must not store the
        // first amenity of the list unasked.
        cbbAmenity->setCurrentIndex(-1);
        memDescription->clear();
    }
    UpdateOKButton();
}

void TAmenityEditForm::UpdateOKButton() {
    OKButton()->setEnabled(!cbbAmenity->currentText().isEmpty());
}

void TAmenityEditForm::EditAmenityList() {
    // The current list goes in and the returned one replaces it, so ConfirmOK resolves names
    // against the edited list.
    AmenityKinds = EditLookupCombo(this, cbbAmenity, LookupAmenity, LookupComboNamesOnly, AmenityKinds.get());
    UpdateOKButton();
}

bool TAmenityEditForm::ConfirmOK() {
    if (!Amenity || !AmenityKinds)
        return false;
    // An ID of 0 or below means the shown name was not found in the list, and OK then does
    // nothing.
    const int amenitiesID = LookupIDByName(*AmenityKinds, cbbAmenity->currentText());
    if (amenitiesID <= 0)
        return false;
    // The check gets the amenity's own ID with its room type and the chosen kind; a match stops
    // OK, tells the user and puts focus back on the box.
    if (FrameManager().AmenityExists(Amenity->ID, Amenity->RoomTypeID, amenitiesID)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This amenity exists")));
        cbbAmenity->setFocus();
        return false;
    }
    // The changes go into a copy: if SaveAmenity throws, the assignment below never runs and the
    // caller's record keeps its old values.
    TAmenity changed = *Amenity;
    changed.AmenitiesID = amenitiesID;
    changed.Amenities = cbbAmenity->currentText();
    changed.Description = memDescription->toPlainText();
    FrameManager().SaveAmenity(changed);
    *Amenity = changed;
    accept();
    return true;
}

bool EditAmenity(QWidget* owner, TAmenity& amenity) {
    return RunRecordEditor<TAmenityEditForm>(owner, amenity);
}
