/*
 * Builds the room type dialog's fields in a grid, fills them from a record in Prepare, and keeps
 * OK enabled only while the name has non-blank text. ConfirmOK checks the trimmed name against the
 * store, saves an edited copy, and only then writes that copy into the caller's record. The bed
 * type box is a lookup combo. Its list is held in BedTypes and maps names to IDs both ways, so
 * Prepare, which sets BedTypes and the record pointer, comes before ConfirmOK. Without a record,
 * ConfirmOK refuses. EditRoomType runs the dialog through RunRecordEditor.
 */
#include "ui/masterdata/room_type_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/room_type_records.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The upper bound shared by all four count boxes; no count above 1000 can be entered.
constexpr int MostPeople = 1000;
} // namespace

TRoomTypeEditForm::TRoomTypeEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("RoomTypeEditForm"), parent) {
    BuildLayout();
}

TRoomTypeEditForm::~TRoomTypeEditForm() = default;

void TRoomTypeEditForm::BuildLayout() {
    // Sets the object name and hands back the same widget, so a field can be named inside the
    // AddFieldRow call that places it.
    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    edtName = new QLineEdit(this);
    edtCode = new QLineEdit(this);
    // A room sleeps at least one adult; every other count may be 0.
    edtAdultNum = new TNumberBox(1, MostPeople, this);
    edtInfantNum = new TNumberBox(0, MostPeople, this);
    edtChildrenNum = new TNumberBox(0, MostPeople, this);
    // Created in the order of the layout, which is the order Tab follows.
    edtBedRoomNum = new TNumberBox(0, MostPeople, this);
    cbbBedType = new QComboBox(this);
    btnBedType = CreateEllipsisButton("btnBedType");
    edtCanSmoking = new QCheckBox(this);
    memDescription = new QPlainTextEdit(this);
    // With this, Tab moves focus on to the next widget instead of typing a tab character into the
    // description.
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(64);

    auto* fields = new QGridLayout;
    // Rows 2 and 3 hold two fields each, the second given start column 2. The smoking check in row
    // 5 has no label and spans grid columns 1 to 3.
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", named(edtName, "edtName"), 0, 3);
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", named(edtCode, "edtCode"), 0, 3);
    QLabel* lblAdultNum = AddFieldRow(fields, 2, "lblAdultNum", named(edtAdultNum, "edtAdultNum"));
    QLabel* lblInfantNum = AddFieldRow(fields, 2, "lblInfantNum", named(edtInfantNum, "edtInfantNum"), 2);
    QLabel* lblChildrenNum =
        AddFieldRow(fields, 3, "lblChildrenNum", named(edtChildrenNum, "edtChildrenNum"));
    QLabel* lblBedroomNum = AddFieldRow(fields, 3, "lblBedroomNum", named(edtBedRoomNum, "edtBedRoomNum"), 2);
    QLabel* lblBedType =
        AddFieldRow(fields, 4, "lblBedType", WithButton(named(cbbBedType, "cbbBedType"), btnBedType), 0, 3);
    fields->addWidget(named(edtCanSmoking, "edtCanSmoking"), 5, 1, 1, 3);
    QLabel* lblDescription =
        AddFieldRow(fields, 6, "lblDescription", named(memDescription, "memDescription"), 0, 3);
    fields->setColumnMinimumWidth(1, 80);
    fields->setColumnMinimumWidth(3, 80);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    // The smoking check takes its caption itself because it has no label. The asterisk marks the
    // one field that OK depends on (see UpdateOKButton).
    ApplyCaptions({{lblName, "&Room Type *"},
                   {lblCode, "Code"},
                   {lblAdultNum, "Adult No."},
                   {lblInfantNum, "Infant No."},
                   {lblChildrenNum, "Children No."},
                   {lblBedType, "Bed Type"},
                   {lblBedroomNum, "Bedroom No."},
                   {edtCanSmoking, "Can Smoke"},
                   {lblDescription, "Description"}});
    setMinimumWidth(340);
    FixSize();

    // Every edit of the name re-evaluates OK, so the button follows the name as it turns blank or
    // non-blank.
    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(btnBedType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditBedTypes(); }));
}

void TRoomTypeEditForm::Prepare(TRoomType& roomType) {
    // Keeps a pointer to the caller's record. ConfirmOK writes the accepted fields back through
    // it.
    RoomType = &roomType;
    // Refilled on every Prepare. The returned list stays in BedTypes for the ID-to-name lookup
    // below and the name-to-ID lookup in ConfirmOK.
    BedTypes = FillLookupCombo(cbbBedType, LookupBedType, LookupComboNamesOnly);
    // ID 0 means a new type: for example, ID 0 gives the "Add RoomType" caption and the defaults
    // in the else branch.
    const bool existing = roomType.ID != 0;
    SetRecordCaption(existing, "Add RoomType", "Edit RoomType");
    if (existing) {
        edtName->setText(roomType.Name);
        edtCode->setText(roomType.Code);
        edtAdultNum->setValue(roomType.AdultNum);
        edtInfantNum->setValue(roomType.InfantNum);
        edtChildrenNum->setValue(roomType.ChildrenNum);
        // The stored ID is turned into its name through BedTypes and matched exactly, letter case
        // included. When no item has that text, findText gives -1 and the box shows no choice.
        cbbBedType->setCurrentIndex(cbbBedType->findText(LookupNameByID(*BedTypes, roomType.BedTypeID),
                                                         Qt::MatchFixedString | Qt::MatchCaseSensitive));
        edtBedRoomNum->setValue(roomType.BedroomNum);
        // The flag is an int; only 1 shows as checked, any other value as unchecked.
        edtCanSmoking->setChecked(roomType.CanSmoking == 1);
        memDescription->setPlainText(roomType.Description);
    } else {
        edtName->clear();
        edtCode->clear();
        // The defaults equal each box's lowest value: 1 adult, 0 for the rest.
        edtAdultNum->setValue(1);
        edtInfantNum->setValue(0);
        edtChildrenNum->setValue(0);
        cbbBedType->setCurrentIndex(-1);
        edtBedRoomNum->setValue(0);
        edtCanSmoking->setChecked(false);
        memDescription->clear();
    }
    // Called outright because textChanged fires only when the text differs. Opening a record whose
    // name matches the one already shown would otherwise leave OK as it was.
    UpdateOKButton();
}

void TRoomTypeEditForm::UpdateOKButton() {
    // A name of only spaces trims to empty, for example "  ", and keeps OK disabled.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

void TRoomTypeEditForm::EditBedTypes() {
    // The returned list replaces the held one, so later name-to-ID lookups see the edited bed
    // types.
    BedTypes = EditLookupCombo(this, cbbBedType, LookupBedType, LookupComboNamesOnly, BedTypes.get());
}

bool TRoomTypeEditForm::ConfirmOK() {
    // Names are kept trimmed: "Reception " beside "Reception" would be two
    // entries that look the same. A blank name is no name.
    const QString name = edtName->text().trimmed();
    // Without a record there is nothing to save into, so the dialog stays open.
    if (!RoomType || name.isEmpty()) {
        edtName->setFocus();
        return false;
    }
    // The spin boxes hold what was typed even when OK is pressed without leaving them.
    for (QSpinBox* box : {edtAdultNum, edtInfantNum, edtChildrenNum, edtBedRoomNum})
        box->interpretText();
    // The type's own ID is passed, so keeping the current name while editing is not a clash; a new
    // type passes 0.
    if (FrameManager().RoomTypeNameExists(RoomType->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This roomtype exists")));
        edtName->setFocus();
        return false;
    }
    // The list's record changes only once the store has taken the type.
    TRoomType changed = *RoomType;
    changed.Name = name;
    changed.Code = edtCode->text();
    changed.AdultNum = edtAdultNum->value();
    changed.InfantNum = edtInfantNum->value();
    changed.ChildrenNum = edtChildrenNum->value();
    // The ID is found back from the shown text through the same BedTypes list that Prepare used to
    // map the ID to a name.
    changed.BedTypeID = LookupIDByName(*BedTypes, cbbBedType->currentText());
    changed.BedType = cbbBedType->currentText();
    changed.BedroomNum = edtBedRoomNum->value();
    // Stored as 1 or 0, matching the == 1 test in Prepare.
    changed.CanSmoking = edtCanSmoking->isChecked() ? 1 : 0;
    changed.Description = memDescription->toPlainText();
    FrameManager().SaveRoomType(changed);
    *RoomType = changed;
    // Closes the dialog as accepted; returning true as well tells the caller that OK went through.
    accept();
    return true;
}

bool EditRoomType(QWidget* owner, TRoomType& roomType) {
    return RunRecordEditor<TRoomTypeEditForm>(owner, roomType);
}
