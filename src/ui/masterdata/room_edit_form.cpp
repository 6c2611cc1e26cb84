/*
 * Edits one room in a dialog. Prepare loads the bed-type lookup and the room types, points the
 * form at the caller's TRoom, and fills the fields. Whenever the chosen room type changes,
 * RoomTypeChanged copies that type's capacity, bedding and smoking into the disabled fields.
 * ConfirmOK refuses an empty name, a missing type or a name RoomNameExists reports. It then saves
 * a copy through the store and only after that copies it into the caller's room. The RoomTypes
 * list and BedTypes lookup that Prepare fills are what RoomTypeChanged and ConfirmOK search, so
 * Prepare must come first.
 */
#include "ui/masterdata/room_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/room_records.h"
#include "ui/framework/lookup_combo.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/number_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Upper bound of every count box. Adults start at a minimum of 1, the other counts at 0.
constexpr int MostPeople = 1000;
} // namespace

TRoomEditForm::TRoomEditForm(QWidget* parent) : TEditDialog(QStringLiteral("RoomEditForm"), parent) {
    BuildLayout();
}

TRoomEditForm::~TRoomEditForm() = default;

void TRoomEditForm::BuildLayout() {
    // Sets the object name and returns the widget, so it can be named inline where its row is
    // added.
    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    edtName = new QLineEdit(this);
    edtCode = new QLineEdit(this);
    cbbType = new QComboBox(this);
    edtPhone = new QLineEdit(this);
    // The room type decides these; they only show what it says.
    edtAdultNum = new TNumberBox(1, MostPeople, this);
    edtChildrenNum = new TNumberBox(0, MostPeople, this);
    edtInfantNum = new TNumberBox(0, MostPeople, this);
    cbbBedType = new QComboBox(this);
    edtBedRoomNum = new TNumberBox(0, MostPeople, this);
    edtCanSmoking = new QCheckBox(this);
    // Disabled, so these values come only from the type or from the stored room. ConfirmOK saves
    // them back as shown.
    for (QWidget* fixed : std::initializer_list<QWidget*>{edtAdultNum, edtChildrenNum, edtInfantNum,
                                                          cbbBedType, edtBedRoomNum, edtCanSmoking})
        fixed->setEnabled(false);
    edtStatus = new QCheckBox(this);
    memDescription = new QPlainTextEdit(this);
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(64);

    auto* fields = new QGridLayout;
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", named(edtName, "edtName"), 0, 3);
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", named(edtCode, "edtCode"), 0, 3);
    QLabel* lblType = AddFieldRow(fields, 2, "lblType", named(cbbType, "cbbType"), 0, 3);
    QLabel* lblPhone = AddFieldRow(fields, 3, "lblPhone", named(edtPhone, "edtPhone"), 0, 3);
    // Rows 4 and 5 each hold two fields; the second field of each row is placed with column
    // argument 2.
    QLabel* lblAdultNum = AddFieldRow(fields, 4, "lblAdultNum", named(edtAdultNum, "edtAdultNum"));
    QLabel* lblChildrenNum =
        AddFieldRow(fields, 4, "lblChildrenNum", named(edtChildrenNum, "edtChildrenNum"), 2);
    QLabel* lblInfantNum = AddFieldRow(fields, 5, "lblInfantNum", named(edtInfantNum, "edtInfantNum"));
    QLabel* lblBedroomNum = AddFieldRow(fields, 5, "lblBedroomNum", named(edtBedRoomNum, "edtBedRoomNum"), 2);
    QLabel* lblBedType = AddFieldRow(fields, 6, "lblBedType", named(cbbBedType, "cbbBedType"), 0, 3);
    // The two checks share row 7 without labels; their captions are set on the checks themselves.
    fields->addWidget(named(edtCanSmoking, "edtCanSmoking"), 7, 1);
    fields->addWidget(named(edtStatus, "edtStatus"), 7, 3);
    QLabel* lblDescription =
        AddFieldRow(fields, 8, "lblDescription", named(memDescription, "memDescription"), 0, 3);
    fields->setColumnMinimumWidth(1, 80);
    fields->setColumnMinimumWidth(3, 80);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    ApplyCaptions({{lblName, "Name *"},
                   {lblCode, "Code"},
                   {lblType, "Room Type *"},
                   {lblPhone, "Phone"},
                   {lblAdultNum, "Adult No."},
                   {lblChildrenNum, "Children No."},
                   {lblInfantNum, "Infant No."},
                   {lblBedType, "Bed Type"},
                   {lblBedroomNum, "Bedroom No."},
                   {edtCanSmoking, "Can Smoke"},
                   {edtStatus, "Available"},
                   {lblDescription, "Description"}});
    // The minimum width is set before FixSize, so the fixed size respects it.
    setMinimumWidth(360);
    FixSize();

    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    // Every change of type refreshes OK and copies the type's values. Prepare holds this signal
    // while it refills the box.
    connect(cbbType, &QComboBox::currentTextChanged, this, [this] { RoomTypeChanged(); });
}

void TRoomEditForm::Prepare(TRoom& room) {
    Room = &room;
    TFrameManager& store = FrameManager();
    // The bed-type lookup is rebuilt on each Prepare. The box starts with nothing chosen, so an
    // unmatched bed type shows blank.
    BedTypes = FillLookupCombo(cbbBedType, LookupBedType, LookupComboNamesOnly);
    cbbBedType->setCurrentIndex(-1);
    store.LoadRoomTypes(RoomTypes);
    {
        // Signals are held while the box is cleared and filled. Otherwise adding the first item
        // would make it current and run RoomTypeChanged, which would overwrite the count fields.
        const QSignalBlocker quiet(cbbType);
        cbbType->clear();
        for (const auto& roomType : RoomTypes)
            cbbType->addItem(roomType->Name);
        // With no type chosen, a new room keeps OK disabled until the user picks one.
        cbbType->setCurrentIndex(-1);
    }
    const bool existing = room.ID != 0;
    SetRecordCaption(existing, "Add Room", "Edit Room");
    if (existing) {
        edtName->setText(room.Name);
        edtCode->setText(room.Code);
        // Choosing the type shows its capacity first; the room's own copies
        // are shown over it below, as they were stored.
        if (const TRoomType* roomType = RoomTypes.FindByID(room.RoomTypeID))
            cbbType->setCurrentIndex(
                cbbType->findText(roomType->Name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        edtPhone->setText(room.Phone);
        edtAdultNum->setValue(room.AdultNum);
        edtChildrenNum->setValue(room.ChildrenNum);
        edtInfantNum->setValue(room.InfantNum);
        // The stored BedTypeID is turned into its lookup name and selected by exact,
        // case-sensitive name.
        cbbBedType->setCurrentIndex(cbbBedType->findText(LookupNameByID(*BedTypes, room.BedTypeID),
                                                         Qt::MatchFixedString | Qt::MatchCaseSensitive));
        edtBedRoomNum->setValue(room.BedroomNum);
        edtCanSmoking->setChecked(room.CanSmoking == 1);
        memDescription->setPlainText(room.Description);
        edtStatus->setChecked(room.Status == 1);
    } else {
        // A new room starts with one adult and marked available; the other fields keep what they
        // hold.
        edtAdultNum->setValue(1);
        edtStatus->setChecked(true);
    }
    UpdateOKButton();
}

// OK is refreshed first, even when the text names no type. A text not found in RoomTypes, as when
// the box is cleared to index -1, leaves the fields as they are.
void TRoomEditForm::RoomTypeChanged() {
    UpdateOKButton();
    const TRoomType* roomType = RoomTypes.FindByName(cbbType->currentText());
    if (!roomType)
        return;
    edtAdultNum->setValue(roomType->AdultNum);
    edtChildrenNum->setValue(roomType->ChildrenNum);
    edtInfantNum->setValue(roomType->InfantNum);
    // Without a bed-type lookup the search uses an empty name instead of an ID lookup.
    cbbBedType->setCurrentIndex(
        cbbBedType->findText(BedTypes ? LookupNameByID(*BedTypes, roomType->BedTypeID) : QString(),
                             Qt::MatchFixedString | Qt::MatchCaseSensitive));
    edtBedRoomNum->setValue(roomType->BedroomNum);
    edtCanSmoking->setChecked(roomType->CanSmoking == 1);
}

void TRoomEditForm::UpdateOKButton() {
    // Both a trimmed name and a chosen type are required.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty() && !cbbType->currentText().isEmpty());
}

bool TRoomEditForm::ConfirmOK() {
    // Names are kept trimmed and compared trimmed; blanks are no name.
    const QString name = edtName->text().trimmed();
    // A prepared room is required, and the OK button's condition is checked again here.
    if (!Room || name.isEmpty() || cbbType->currentText().isEmpty())
        return false;
    OKButton()->setFocus();
    TFrameManager& store = FrameManager();
    // The room's own ID is passed along with the name.
    if (store.RoomNameExists(Room->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This room exists")));
        edtName->setFocus();
        return false;
    }
    // The caller's record changes only once the store has taken the room.
    TRoom changed;
    // The copy starts from the whole record, so fields the form does not show, such as the ID,
    // carry through to SaveRoom.
    changed.Assign(*Room);
    changed.Name = name;
    changed.Code = edtCode->text();
    const TRoomType* roomType = RoomTypes.FindByName(cbbType->currentText());
    // A type name not found in RoomTypes saves ID 0 and an empty type name.
    changed.RoomTypeID = roomType ? roomType->ID : 0;
    changed.RoomType = roomType ? cbbType->currentText() : QString();
    changed.Phone = edtPhone->text();
    changed.AdultNum = edtAdultNum->value();
    changed.ChildrenNum = edtChildrenNum->value();
    changed.InfantNum = edtInfantNum->value();
    // The bed type's ID is found by the shown name, or is 0 without a lookup. Its name is stored
    // as the box shows it.
    changed.BedTypeID = BedTypes ? LookupIDByName(*BedTypes, cbbBedType->currentText()) : 0;
    changed.BedType = cbbBedType->currentText();
    changed.BedroomNum = edtBedRoomNum->value();
    changed.CanSmoking = edtCanSmoking->isChecked() ? 1 : 0;
    changed.Description = memDescription->toPlainText();
    changed.Status = edtStatus->isChecked() ? 1 : 0;
    store.SaveRoom(changed);
    // After the save, the caller's room takes the saved copy, including the ID the header says it
    // then holds.
    Room->Assign(changed);
    accept();
    return true;
}

bool EditRoom(QWidget* owner, TRoom& room) {
    return RunRecordEditor<TRoomEditForm>(owner, room);
}
