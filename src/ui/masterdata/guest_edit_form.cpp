/*
 * Builds and runs the guest editor. Each drop-down is a TLookupBox owned by the form, and Boxes
 * lists all twelve. Prepare uses that list to fill them, and a "..." button uses it to refill the
 * boxes of its kind. Prepare binds the form to the caller's record and must run before the dialog
 * does. ConfirmOK checks the name, asks about possible duplicates for a new guest, and saves a
 * copy together with the note; only then is the caller's record overwritten. The salutation copies
 * the name while FollowName is set. Prepare sets FollowName only for a new guest, and the event
 * filter clears it on the first key pressed in the salutation.
 */
#include "ui/masterdata/guest_edit_form.h"

#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/lookup_box.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TGuestEditForm::TGuestEditForm(QWidget* parent) : TEditDialog(QStringLiteral("GuestEditForm"), parent) {
    BuildLayout();
}

TGuestEditForm::~TGuestEditForm() = default;

QComboBox* TGuestEditForm::GenderBox() const {
    return Gender->Box();
}
QComboBox* TGuestEditForm::DepartmentBox() const {
    return Department->Box();
}
QComboBox* TGuestEditForm::PositionBox() const {
    return Position->Box();
}
QComboBox* TGuestEditForm::CountryBox() const {
    return Country->Box();
}
QComboBox* TGuestEditForm::CityBox() const {
    return City->Box();
}
QComboBox* TGuestEditForm::RegionBox() const {
    return Region->Box();
}
QComboBox* TGuestEditForm::TypeBox() const {
    return Type->Box();
}
// n counts from 1 (1 to 3), as the widget names do; the array index is n - 1.
QComboBox* TGuestEditForm::PhoneTypeBox(int n) const {
    return PhoneTypes[n - 1]->Box();
}
// n counts from 1 (1 or 2); the array index is n - 1.
QComboBox* TGuestEditForm::IMTypeBox(int n) const {
    return IMTypes[n - 1]->Box();
}

// Prepare fills the boxes in this order, and a "..." button scans this list for the other boxes of
// its kind.
std::vector<TLookupBox*> TGuestEditForm::Boxes() const {
    return {Gender.get(),        Department.get(),    Position.get(),   Country.get(),
            City.get(),          Region.get(),        Type.get(),       PhoneTypes[0].get(),
            PhoneTypes[1].get(), PhoneTypes[2].get(), IMTypes[0].get(), IMTypes[1].get()};
}

QWidget* TGuestEditForm::LookupField(std::unique_ptr<TLookupBox>& box, const char* boxName,
                                     const char* buttonName, int kind) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(boxName));
    box = std::make_unique<TLookupBox>(combo, kind, LookupComboWithEmpty);
    // With no button name only the bare combo goes into the row, as for gender.
    if (!buttonName)
        return combo;
    QToolButton* button = CreateEllipsisButton(buttonName);
    TLookupBox* own = box.get();
    connect(button, &QToolButton::clicked, this, ShowingErrors(this, [this, own] {
                // After the list is edited, every other box of the same kind is refilled. For
                // example, a type added from the first phone's "..." also appears in phone types 2
                // and 3.
                own->EditList(this);
                for (TLookupBox* other : Boxes())
                    if (other != own && other->LookupKind() == own->LookupKind())
                        other->Refill();
            }));
    return WithButton(combo, button);
}

void TGuestEditForm::BuildLayout() {
    // The object names given here matter: SetTabOrder below finds the widgets by them.
    auto text = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    auto memo = [this](const char* name, int height) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(height);
        return edit;
    };
    edtName = text("edtName");
    edtCode = text("edtCode");
    edtDear = text("edtDear");
    edtCompany = text("edtCompany");
    edtFullPositionName = text("edtFullPositionName");
    edtEMail = text("edtEMail");
    edtPostCode = text("edtPostCode");
    memAddress = memo("memAddress", 48);
    memDescription = memo("memDescription", 64);

    auto* fields = new QGridLayout;
    // The left column pair takes rows 0 to 7, one per field, in the order they are added.
    int row = 0;
    // Left: who the guest is.
    QLabel* lblName = AddFieldRow(fields, row++, "lblName", edtName);
    QLabel* lblCode = AddFieldRow(fields, row++, "lblCode", edtCode);
    QLabel* lblDear = AddFieldRow(fields, row++, "lblDear", edtDear);
    QLabel* lblGender =
        AddFieldRow(fields, row++, "lblGender", LookupField(Gender, "cbbGender", nullptr, LookupGender));
    QLabel* lblCompany = AddFieldRow(fields, row++, "lblCompany", edtCompany);
    QLabel* lblDepartment =
        AddFieldRow(fields, row++, "lblDepartment",
                    LookupField(Department, "cbbDepartment", "btnDepartment", LookupDepartment));
    QLabel* lblPosition = AddFieldRow(fields, row++, "lblPosition",
                                      LookupField(Position, "cbbPosition", "btnPosition", LookupPosition));
    QLabel* lblFullPositionName = AddFieldRow(fields, row++, "lblFullPositionName", edtFullPositionName);

    // Right: how to reach the guest. Each phone and messenger has its type box
    // in place of a label; the boxes of one kind share their list.
    row = 0;
    std::vector<TLookupBox*> phoneBoxes;
    // Rows 0 to 2 of the right half hold the phones: the type box (with its "...") sits in column
    // 2, where a label would go, and the number sits in column 3. The names come out as cbbPhone1,
    // btnPhone1 and edtPhone1, up to 3.
    for (int n = 0; n < 3; ++n) {
        const QByteArray box = "cbbPhone" + QByteArray::number(n + 1);
        const QByteArray button = "btnPhone" + QByteArray::number(n + 1);
        QWidget* type = LookupField(PhoneTypes[n], box.constData(), button.constData(), LookupPhoneType);
        edtPhones[n] = text(("edtPhone" + QByteArray::number(n + 1)).constData());
        fields->addWidget(type, row, 2);
        fields->addWidget(edtPhones[n], row++, 3);
    }
    // The messenger rows follow the phones, at rows 3 and 4, built the same way.
    for (int n = 0; n < 2; ++n) {
        const QByteArray box = "cbbIM" + QByteArray::number(n + 1);
        const QByteArray button = "btnIM" + QByteArray::number(n + 1);
        QWidget* type = LookupField(IMTypes[n], box.constData(), button.constData(), LookupIMType);
        edtIMs[n] = text(("edtIM" + QByteArray::number(n + 1)).constData());
        fields->addWidget(type, row, 2);
        fields->addWidget(edtIMs[n], row++, 3);
    }
    // E-mail and guest type take rows 5 and 6 of the right half, through the trailing argument 2.
    QLabel* lblEmail = AddFieldRow(fields, row++, "lblEmail", edtEMail, 2);
    QLabel* lblType =
        AddFieldRow(fields, row++, "lblType", LookupField(Type, "cbbType", "btnType", LookupGuestType), 2);

    // Below: where the guest lives, and the note.
    row = 8;
    QLabel* lblCountry = AddFieldRow(fields, row, "lblCountry",
                                     LookupField(Country, "cbbCountry", "btnCountry", LookupCountry));
    QLabel* lblCity =
        AddFieldRow(fields, row++, "lblCity", LookupField(City, "cbbCity", "btnCity", LookupCity), 2);
    QLabel* lblRegion =
        AddFieldRow(fields, row, "lblRegion", LookupField(Region, "cbbRegion", "btnRegion", LookupRegion));
    QLabel* lblPostCode = AddFieldRow(fields, row++, "lblPostCode", edtPostCode, 2);
    QLabel* lblAddress = AddFieldRow(fields, row++, "lblAddress", memAddress, 0, 3);
    QLabel* lblDescription = AddFieldRow(fields, row++, "lblDescription", memDescription, 0, 3);
    // Both edit columns (1 and 3) get the same minimum width, so the two halves line up.
    fields->setColumnMinimumWidth(1, 200);
    fields->setColumnMinimumWidth(3, 200);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    // Tab reads the two columns row by row, as the eye does.
    SetTabOrder(*this, {"edtName",        "cbbPhone1",     "btnPhone1",   "edtPhone1",
                        "edtCode",        "cbbPhone2",     "btnPhone2",   "edtPhone2",
                        "edtDear",        "cbbPhone3",     "btnPhone3",   "edtPhone3",
                        "cbbGender",      "cbbIM1",        "btnIM1",      "edtIM1",
                        "edtCompany",     "cbbIM2",        "btnIM2",      "edtIM2",
                        "cbbDepartment",  "btnDepartment", "edtEMail",    "cbbPosition",
                        "btnPosition",    "cbbType",       "btnType",     "edtFullPositionName",
                        "cbbCountry",     "btnCountry",    "cbbCity",     "btnCity",
                        "cbbRegion",      "btnRegion",     "edtPostCode", "memAddress",
                        "memDescription", "btnOK",         "btnCancel"});
    ApplyCaptions({{lblName, "&Name *"},
                   {lblCode, "Member Co&de"},
                   {lblDear, "D&ear"},
                   {lblGender, "&Gender"},
                   {lblCompany, "Co&mpany"},
                   {lblDepartment, "De&partment"},
                   {lblPosition, "Po&sition"},
                   {lblFullPositionName, "Position &full title"},
                   {lblEmail, "Em&ail"},
                   {lblCountry, "Co&untry"},
                   {lblCity, "C&ity"},
                   {lblRegion, "Regio&n"},
                   {lblPostCode, "&ZIPCode"},
                   {lblAddress, "Add&ress"},
                   {lblType, "Guest &Type"},
                   {lblDescription, "Description"}});
    FixSize();

    // Ctrl+Enter presses OK from any field (Enter in the memos starts a new line).
    auto* okAction = new QAction(this);
    okAction->setObjectName(QStringLiteral("OKAction"));
    // Both the main Return key and the keypad Enter key are bound.
    okAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // The action is added to the dialog, so its shortcut works while any child widget has focus.
    addAction(okAction);
    connect(okAction, &QAction::triggered, this, [this] {
        // It clicks the button rather than calling ConfirmOK, so the same OK path runs, and only
        // while OK is enabled (a name that is not blank).
        if (OKButton()->isEnabled())
            OKButton()->click();
    });

    // Needed so that eventFilter below sees key presses in the salutation field.
    edtDear->installEventFilter(this);
    // While FollowName is set, each change to the name is copied into the salutation. For example,
    // typing "Ann" sets Dear to "A", "An", then "Ann".
    connect(edtName, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (FollowName)
            edtDear->setText(name);
        UpdateOKButton();
    });
    // When editing of the name ends, the copy is made once more if the salutation still follows.
    connect(edtName, &QLineEdit::editingFinished, this, [this] {
        if (FollowName)
            edtDear->setText(edtName->text());
    });
}

// Only a KeyPress on edtDear clears FollowName. A change made without a key press, such as a paste
// from the context menu, leaves it set.
bool TGuestEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Whatever the user types into the salutation is theirs from then on.
    if (watched == edtDear && event->type() == QEvent::KeyPress)
        FollowName = false;
    // The event is always passed on, so the key still reaches the field.
    return TEditDialog::eventFilter(watched, event);
}

void TGuestEditForm::Prepare(TGuest& guest) {
    Guest = &guest;
    // Every box is filled before any stored value is shown in it.
    for (TLookupBox* box : Boxes())
        box->Fill();
    const bool existing = guest.ID != 0;
    SetRecordCaption(existing, "Add Guest", "Edit Guest");
    // FollowName is off while stored values are set, so setting the name of an existing guest
    // leaves its stored salutation alone.
    FollowName = false;
    if (existing) {
        edtName->setText(guest.Name);
        edtCode->setText(guest.Code);
        edtDear->setText(guest.Dear);
        Gender->ShowStored(guest.GenderID, guest.Gender);
        edtCompany->setText(guest.Company);
        Department->ShowStored(guest.DepartmentID, guest.Department);
        Position->ShowStored(guest.PositionID, guest.Position);
        edtFullPositionName->setText(guest.FullPositionName);
        edtEMail->setText(guest.EMail);
        // The three phones and their types are put in arrays so that one loop can set each field
        // with its type.
        const QString phones[3] = {guest.Phone1, guest.Phone2, guest.Phone3};
        const int phoneTypes[3] = {guest.PhoneType1, guest.PhoneType2, guest.PhoneType3};
        for (int n = 0; n < 3; ++n) {
            edtPhones[n]->setText(phones[n]);
            // Only the type's ID is stored with a phone.
            PhoneTypes[n]->ShowStored(phoneTypes[n], QString());
        }
        edtIMs[0]->setText(guest.IM1);
        edtIMs[1]->setText(guest.IM2);
        IMTypes[0]->ShowStored(guest.IMType1, QString());
        IMTypes[1]->ShowStored(guest.IMType2, QString());
        Country->ShowStored(guest.CountryID, guest.Country);
        Region->ShowStored(guest.RegionID, guest.Region);
        City->ShowStored(guest.CityID, guest.City);
        edtPostCode->setText(guest.PostCode);
        memAddress->setPlainText(guest.Address);
        Type->ShowStored(guest.GuestTypeID, guest.GuestType);
        // The note comes from the store by guest ID, not from the record.
        memDescription->setPlainText(FrameManager().GetGuestDescription(guest.ID));
        // A text longer than its field shows its start (setText leaves the
        // cursor, and so the view, at its end). The name keeps its cursor at
        // the end for typing on.
        for (QLineEdit* edit : {edtCode, edtDear, edtCompany, edtFullPositionName, edtEMail, edtPostCode,
                                edtPhones[0], edtPhones[1], edtPhones[2], edtIMs[0], edtIMs[1]})
            edit->home(false);
    } else {
        // Set before the name, so the name's textChanged also copies it into the salutation; Dear
        // is set directly as well.
        FollowName = true;
        edtName->setText(guest.Name);
        edtDear->setText(guest.Name);
        // Each row says what it is for from the start: the lists' entries in
        // their order (Home, Office, Mobile; Messenger, Video Call).
        const auto preset = [](TLookupBox& box, int n) {
            if (const TLookup* entry = box.Entries().Item(n))
                box.ShowStored(entry->ID, entry->Name);
        };
        for (int n = 0; n < 3; ++n)
            preset(*PhoneTypes[n], n);
        for (int n = 0; n < 2; ++n)
            preset(*IMTypes[n], n);
    }
    UpdateOKButton();
}

void TGuestEditForm::UpdateOKButton() {
    // The same trim as in ConfirmOK, so a name of blanks only keeps OK disabled.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

bool TGuestEditForm::ConfirmOK() {
    if (!Guest)
        return false;
    // Moving focus to OK first ends any editing under way. edtName's editingFinished then fires,
    // and the salutation is copied, before the values are read.
    OKButton()->setFocus();
    const QString name = edtName->text().trimmed();
    // OK is disabled for a blank name, but the Ctrl+Enter action and direct calls still reach
    // here, so the name is checked again.
    if (name.isEmpty())
        return false;
    // The guest's own ID goes along with the trimmed name to the existence check; a match stops
    // OK, and focus returns to the name.
    if (FrameManager().GuestNameExists(Guest->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This guest exists")));
        edtName->setFocus();
        return false;
    }
    // A new guest who may be on file already under another spelling of the
    // name: the user sees that guest before a second record is made.
    if (Guest->ID == 0 && !ConfirmPossibleDuplicate())
        return false;
    // The caller's record changes only once the guest and its note are stored.
    TGuest changed = *Guest;
    changed.Name = name;
    changed.Code = edtCode->text();
    changed.Dear = edtDear->text();
    changed.GenderID = Gender->ChosenID();
    changed.Gender = Gender->ChosenText();
    changed.Company = edtCompany->text();
    changed.DepartmentID = Department->ChosenID();
    changed.Department = Department->ChosenText();
    changed.PositionID = Position->ChosenID();
    changed.Position = Position->ChosenText();
    changed.FullPositionName = edtFullPositionName->text();
    changed.EMail = edtEMail->text();
    changed.Phone1 = edtPhones[0]->text();
    changed.Phone2 = edtPhones[1]->text();
    changed.Phone3 = edtPhones[2]->text();
    changed.IM1 = edtIMs[0]->text();
    changed.IM2 = edtIMs[1]->text();
    // Only the type IDs are stored for phones and messengers, with no type text.
    changed.PhoneType1 = PhoneTypes[0]->ChosenID();
    changed.PhoneType2 = PhoneTypes[1]->ChosenID();
    changed.PhoneType3 = PhoneTypes[2]->ChosenID();
    changed.IMType1 = IMTypes[0]->ChosenID();
    changed.IMType2 = IMTypes[1]->ChosenID();
    changed.CountryID = Country->ChosenID();
    changed.Country = Country->ChosenText();
    changed.RegionID = Region->ChosenID();
    changed.Region = Region->ChosenText();
    changed.CityID = City->ChosenID();
    changed.City = City->ChosenText();
    changed.PostCode = edtPostCode->text();
    changed.Address = memAddress->toPlainText();
    changed.GuestTypeID = Type->ChosenID();
    changed.GuestType = Type->ChosenText();
    // Guest and note are stored in one call; *Guest takes the copy only after that call returns.
    FrameManager().SaveGuestWithDescription(changed, memDescription->toPlainText());
    *Guest = changed;
    accept();
    return true;
}

bool TGuestEditForm::ConfirmPossibleDuplicate() {
    // A guest sharing the typed e-mail or any of the three typed phones is looked up; when none is
    // found, adding goes ahead at once.
    TGuest other;
    if (!FrameManager().FindGuestWithContact(
            Guest->ID, edtEMail->text(), {edtPhones[0]->text(), edtPhones[1]->text(), edtPhones[2]->text()},
            other))
        return true;
    // The other guest is shown by name, followed by its code, e-mail and phones that are not
    // blank. For example, "Guest A (M12, 5550100)" when only a code and one phone are set; with
    // none of them, only the name is shown.
    QStringList contact;
    for (const QString& item : {other.Code, other.EMail, other.Phone1, other.Phone2, other.Phone3})
        if (!item.trimmed().isEmpty())
            contact << item.trimmed();
    const QString shown = contact.isEmpty() ? other.Name
                                            : other.Name + QStringLiteral(" (") +
                                                  contact.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Yes returns true and the save goes on; No returns false and OK stops.
    return AskYesNo(this, Format(Text(QStringLiteral("SameContact"),
                                      QStringLiteral("A guest with the same e-mail address or phone number "
                                                     "is on file:\n\n%s\n\nAdd the new guest anyway?")),
                                 {shown}));
}

bool EditGuestRecord(QWidget* owner, TGuest& guest) {
    return RunRecordEditor<TGuestEditForm>(owner, guest);
}
