/*
 * A modal dialog that searches guests by name, e-mail and phone and writes the chosen guest into a
 * record the caller owns. The constructor builds the search fields and a grid whose data source
 * wraps List, so each search that refills List is what the grid shows. Prepare must come before
 * Run: it points the dialog at the caller's record and pre-fills the name. Picking a row copies
 * four fields into that record, while Add and Edit open the guest editor and, on OK, replace the
 * whole record and accept the dialog.
 */
#include "ui/masterdata/guest_select_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/section_helpers.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/widgets/data_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TGuestSelectForm::TGuestSelectForm(QWidget* parent)
    : TSelectDialog(QStringLiteral("GuestSelectForm"), parent) {
    Source = std::make_unique<TGuestDataSource>(List);
    BuildLayout();
}

// Without this line the grid would still hold Source after it is destroyed, because members are
// destroyed before the base dialog that owns the grid.
TGuestSelectForm::~TGuestSelectForm() {
    // The grid lets go of the data source before the list goes.
    Grid()->SetDataSource(nullptr);
}

void TGuestSelectForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Select a guest")));
    auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        WatchField(edit);
        return edit;
    };
    edtName = field("edtName");
    edtEmail = field("edtEmail");
    edtPhone = field("edtPhone");
    auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* caption = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(text)), this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setBuddy(buddy);
        return caption;
    };
    QGridLayout* fields = SearchFields();
    fields->addWidget(label("lblName", "&Name", edtName), 0, 0);
    fields->addWidget(edtName, 0, 1);
    fields->addWidget(label("lblEmail", "&Email", edtEmail), 0, 2);
    fields->addWidget(edtEmail, 0, 3);
    fields->addWidget(label("lblPhone", "&Phone", edtPhone), 0, 4);
    fields->addWidget(edtPhone, 0, 5);

    Grid()->SetDataSource(Source.get());
    using G = TGuestDataSource;
    AddGridColumns(*Grid(), objectName(),
                   {{G::Name, "colName", "Name"},
                    {G::Code, "colCode", "Code"},
                    {G::Dear, "colDear", "Dear"},
                    {G::Gender, "colGender", "Gender"},
                    {G::Company, "colCompany", "Company"},
                    {G::Department, "colDepartment", "Department"},
                    {G::Position, "colPosition", "Position"},
                    {G::FullPositionName, "colFullPositionName", "Position Full Title"},
                    {G::Phone1, "colPhone1", "Phone 1"},
                    {G::Phone2, "colPhone2", "Phone 2"},
                    {G::Phone3, "colPhone3", "Phone 3"},
                    {G::IM1, "colIM1", "IM 1"},
                    {G::IM2, "colIM2", "IM 2"},
                    {G::EMail, "colEmail", "Email"}});
    // These columns stay in the grid but start hidden; ColumnIndex finds them by the object names
    // passed above, so each name here must match one of them.
    for (const char* hidden : {"colDear", "colGender", "colCompany", "colDepartment", "colPosition",
                               "colFullPositionName", "colIM1", "colIM2"})
        Grid()->SetColumnVisible(Grid()->ColumnIndex(QString::fromLatin1(hidden)), false);
    Grid()->SetFooterVisible(false);

    btnAdd = new QPushButton(Text(QStringLiteral("btnAdd"), QStringLiteral("&Add...")), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    // With auto-default off, pressing Enter in a search field does not trigger Add or Edit.
    btnAdd->setAutoDefault(false);
    btnEdit = new QPushButton(Text(QStringLiteral("btnEdit"), QStringLiteral("&Edit...")), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setAutoDefault(false);
    // Positions 1 and 2 put Add and Edit after whatever the base dialog placed first in the row.
    ButtonRow()->insertWidget(1, btnAdd);
    ButtonRow()->insertWidget(2, btnEdit);
    connect(btnAdd, &QPushButton::clicked, this, ShowingErrors(this, [this] { AddGuest(); }));
    connect(btnEdit, &QPushButton::clicked, this, ShowingErrors(this, [this] { EditGuest(); }));
    resize(680, 420);
    UpdateButtons();
}

void TGuestSelectForm::UpdateButtons() {
    TSelectDialog::UpdateButtons();
    if (btnEdit)
        btnEdit->setEnabled(SelectedIndex() >= 0);
}

void TGuestSelectForm::Prepare(TGuest& guest, const QString& name) {
    // Only a pointer is kept, so the caller's record must outlive the dialog's run; SelectGuest
    // ensures this by keeping the dialog on its stack.
    Guest = &guest;
    edtName->setText(name);
    RestartTimer();
}

void TGuestSelectForm::RunSearch() {
    FrameManager().FindGuests(List, edtName->text(), edtEmail->text(), edtPhone->text());
}

void TGuestSelectForm::ClearFields() {
    edtName->clear();
    edtEmail->clear();
    edtPhone->clear();
}

void TGuestSelectForm::TakeRecord(int recordIndex) {
    const TGuest* chosen = List.Item(recordIndex);
    // Guards both an index with no record and a dialog that was never prepared.
    if (!chosen || !Guest)
        return;
    // Only these four fields are copied; every other field of the caller's record keeps its value.
    Guest->ID = chosen->ID;
    Guest->Name = chosen->Name;
    Guest->Phone1 = chosen->Phone1;
    Guest->EMail = chosen->EMail;
}

int TGuestSelectForm::RecordID(int recordIndex) const {
    const TGuest* record = List.Item(recordIndex);
    // An index with no record yields 0.
    return record ? record->ID : 0;
}

int TGuestSelectForm::IndexOfRecordID(int id) const {
    return List.IndexOfID(id);
}

bool TGuestSelectForm::AddGuest() {
    if (!Guest)
        return false;
    // The editor works on a new guest; the caller's record takes it once saved.
    TGuest guest;
    if (!EditGuestRecord(this, guest))
        return false;
    *Guest = guest;
    accept();
    return true;
}

bool TGuestSelectForm::EditGuest() {
    const TGuest* selected = List.Item(SelectedIndex());
    if (!selected || !Guest)
        return false;
    TGuest guest;
    // The guest is reread by ID so that the editor works on the stored record rather than the list
    // row; an ID still 0 afterwards means the load found no guest.
    FrameManager().LoadGuest(selected->ID, guest);
    if (guest.ID == 0) {
        Search(); // deleted meanwhile: the list shows what is left
        return false;
    }
    if (!EditGuestRecord(this, guest))
        return false;
    *Guest = guest;
    accept();
    return true;
}

bool SelectGuest(QWidget* owner, TGuest& guest, const QString& name) {
    // The dialog is owned by the owner's top-level window, so it is centred over that window
    // rather than over a child widget.
    TGuestSelectForm form(owner ? owner->window() : nullptr);
    form.Prepare(guest, name);
    return form.Run();
}
