/*
 * Runs the batch booking dialog: one guest, one stay and one party, plus a list of rooms that are
 * each booked as a reservation of their own. The constructor builds the widgets, connects the
 * reactions and sets the defaults. After that, any change to the dates or party counts calls
 * ClearRooms, which empties RoomList and sets the room total to zero. AddRoom and DeleteRoom
 * change the list and call RepriceRooms, and RecalcTotal follows the room, service and tax
 * amounts. UpdateButtons ties OK to CanSave and Delete to a focused room. ConfirmOK copies the
 * shared fields and hands them with RoomList to the store in one call; a TRuleError keeps the
 * dialog open, and ShowRefusal points at the room it names. BookBatch wraps the dialog for
 * callers.
 */
#include "ui/reservations/reservation_batch_form.h"

#include "core/config/config_manager.h"
#include "core/domain/pricing.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "core/store/rule_error.h"
#include "ui/framework/lookup_box.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/rule_messages.h"
#include "ui/framework/section_helpers.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/reservation_form_parts.h"
#include "ui/reservations/room_select_form.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/money_edit.h"
#include "ui/widgets/number_box.h"
#include "ui/widgets/program_icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The same name keys the dialog's texts and the config section where the room grid's column widths
// are saved.
const QString FormSection = QStringLiteral("ReservationBatchForm");
} // namespace

TReservationBatchForm::TReservationBatchForm(QWidget* parent) : TEditDialog(FormSection, parent) {
    // The source has to exist before BuildLayout, which hands it to the grid straight away.
    RoomSource = std::make_unique<TRoomReservationDataSource>(RoomList);
    BuildLayout();
    // ConnectReactions needs the widgets that BuildLayout creates, so it runs after it.
    ConnectReactions();

    // A new batch: tonight, one adult, booked now by the user at the desk.
    for (TLookupBox* box : {PayTypes.get(), Guarantees.get()})
        box->Fill();
    TFrameManager& store = FrameManager();
    FillBookerBox(cbbUserName, store.CurrentUser().Name, store.CurrentUser().ID);
    const TDateTime now = TDateTime::Now();
    edtBuildDate->SetDate(now.Date());
    edtBuildTime->setTime(now.Time());
    edtAdultNum->setValue(1);
    edtCheckIn->SetDate(now.Date());
    // Check-out defaults to the next day, a one-night stay, so CanSave then lacks only a guest
    // name and a room.
    edtCheckOut->SetDate(now.Date().addDays(1));
    edtServiceTotal->SetValue(0);
    RecalcTotal();
    // With no guest name and no rooms yet, OK starts disabled.
    UpdateButtons();
}

TReservationBatchForm::~TReservationBatchForm() {
    if (TConfigManager* config = ConfigManager()) {
        // A failure to save the widths is only logged, because an exception must not leave a
        // destructor.
        try {
            RoomTable->SaveColumnWidths(FormSection, *config);
        } catch (const THotelError& e) {
            qCWarning(lcUi).noquote() << "column widths of" << FormSection << "not saved:" << e.Text();
        }
    }
    // The grid lets go of the source before the source and the list go.
    RoomTable->SetDataSource(nullptr);
}

QComboBox* TReservationBatchForm::PayTypeBox() const {
    return PayTypes->Box();
}
QComboBox* TReservationBatchForm::GuaranteeBox() const {
    return Guarantees->Box();
}

void TReservationBatchForm::BuildLayout() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MainPanel"));
    // combo makes a named combo box on the panel. toolButton makes a flat button with an icon,
    // whose tooltip comes from the catalogue under the button's own name.
    auto combo = [panel](const char* name) {
        auto* box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto toolButton = [this, panel](const char* name, const char* hint, const char* icon) {
        auto* tool = new QToolButton(panel);
        tool->setObjectName(QString::fromLatin1(name));
        tool->setAutoRaise(true);
        tool->setIcon(ProgramIcon(QString::fromLatin1(icon)));
        tool->setToolTip(Text(QString::fromLatin1(name), QString::fromLatin1(hint)));
        return tool;
    };

    // Made in the order of the form, top to bottom, which is also the Tab order.
    edtGuestName = CreateTextField(panel, "edtGuestName", true);
    btnGuest = CreateEllipsisButton("btnGuest");
    edtGuestEmail = CreateTextField(panel, "edtGuestEmail");
    edtGuestPhone = CreateTextField(panel, "edtGuestPhone");
    QComboBox* cbbPayType = combo("cbbPayType");
    // The lookup box is owned through a unique_ptr, while the combo box it works on belongs to the
    // panel.
    PayTypes = std::make_unique<TLookupBox>(cbbPayType, LookupPayType, LookupComboWithEmpty);
    QToolButton* btnPayType = CreateEllipsisButton("btnPayType");
    QComboBox* cbbGuarantee = combo("cbbGuarantee");
    Guarantees = std::make_unique<TLookupBox>(cbbGuarantee, LookupGuarantee, LookupComboWithEmpty);
    memPayInfo = CreateNoteField(panel, "memPayInfo", 40);
    edtAdultNum = CreateCountBox(panel, "edtAdultNum", 1);
    edtChildrenNum = CreateCountBox(panel, "edtChildrenNum", 0);
    edtInfantNum = CreateCountBox(panel, "edtInfantNum", 0);
    edtCheckIn = CreateDayField(panel, "edtCheckIn");
    edtCheckOut = CreateDayField(panel, "edtCheckOut");
    btnAdd = toolButton("btnAdd", "Add room...", "add");
    btnDelete = toolButton("btnDelete", "Delete room", "remove");
    RoomTable = new TDataGrid(panel);
    RoomTable->setObjectName(QStringLiteral("RoomTable"));
    RoomTable->SetGroupByBoxVisible(false);
    RoomTable->SetFitColumnsToWidth(true);
    // The grid shows RoomList through RoomSource; the destructor detaches it before both go.
    RoomTable->SetDataSource(RoomSource.get());
    using R = TRoomReservationDataSource;
    AddGridColumns(*RoomTable, FormSection,
                   {{R::Name, "colRoom", "Room"}, {R::RoomType, "colRoomType", "Room Type"}});
    RoomTable->AddFooterCountSummary(Text(QStringLiteral("RoomCount"), QStringLiteral(",0 Rooms")),
                                     RoomTable->ColumnIndex(QStringLiteral("colRoom")));
    RoomTable->setMinimumHeight(120);
    // Saved widths are applied only when the config holds some for this section.
    if (const TConfigManager* config = ConfigManager(); config && config->HasColumnWidths(FormSection))
        RoomTable->LoadColumnWidths(FormSection, *config);
    cbbUserName = combo("cbbUserName");
    edtBuildDate = CreateDayField(panel, "edtBuildDate");
    edtBuildTime = CreateTimeField(panel, "edtBuildTime");
    edtRoomTotal = CreateMoneyField(panel, "edtRoomTotal", true);
    edtServiceTotal = CreateMoneyField(panel, "edtServiceTotal", true);
    edtTax = CreateMoneyField(panel, "edtTax", true);
    edtTotal = CreateMoneyField(panel, "edtTotal", true);
    memDescription = CreateNoteField(panel, "memDescription", 56);

    auto* roomTools = new QVBoxLayout;
    roomTools->setContentsMargins(0, 0, 0, 0);
    roomTools->addWidget(btnAdd);
    roomTools->addWidget(btnDelete);
    roomTools->addStretch();
    auto* roomPanel = new QHBoxLayout;
    roomPanel->addWidget(RoomTable, 1);
    roomPanel->addLayout(roomTools);

    auto* fields = new QGridLayout(panel);
    fields->setContentsMargins(0, 0, 0, 0);
    // Each row holds up to two label-field pairs. A call without row++ shares its row with the
    // next call, which passes 2 as its starting column.
    int row = 0;
    QLabel* lblGuestName =
        AddFieldRow(fields, row++, "lblGuestName", WithButton(edtGuestName, btnGuest), 0, 3);
    QLabel* lblGuestEmail = AddFieldRow(fields, row, "lblGuestEmail", edtGuestEmail);
    QLabel* lblGuestPhone = AddFieldRow(fields, row++, "lblGuestPhone", edtGuestPhone, 2);
    QLabel* lblPayType = AddFieldRow(fields, row, "lblPayType", WithButton(cbbPayType, btnPayType));
    QLabel* lblGuarantee = AddFieldRow(fields, row++, "lblGuarantee", cbbGuarantee, 2);
    QLabel* lblPayInfo = AddFieldRow(fields, row++, "lblPayInfo", memPayInfo, 0, 3);
    QLabel* lblAdultNum = AddFieldRow(fields, row, "lblAdultNum", edtAdultNum);
    QLabel* lblChildrenNum = AddFieldRow(fields, row++, "lblChildrenNum", edtChildrenNum, 2);
    QLabel* lblInfantNum = AddFieldRow(fields, row++, "lblInfantNum", edtInfantNum);
    QLabel* lblCheckIn = AddFieldRow(fields, row, "lblCheckIn", edtCheckIn);
    QLabel* lblCheckOut = AddFieldRow(fields, row++, "lblCheckOut", edtCheckOut, 2);
    fields->addLayout(roomPanel, row++, 0, 1, 4);
    QLabel* lblUserName = AddFieldRow(fields, row++, "lblUserName", cbbUserName);
    QLabel* lblBuildDate = AddFieldRow(fields, row, "lblBuildDate", edtBuildDate);
    QLabel* lblBuildTime = AddFieldRow(fields, row++, "lblBuildTime", edtBuildTime, 2);
    QLabel* lblRoomTotal = AddFieldRow(fields, row, "lblRoomTotal", edtRoomTotal);
    QLabel* lblServiceTotal = AddFieldRow(fields, row++, "lblServiceTotal", edtServiceTotal, 2);
    QLabel* lblTax = AddFieldRow(fields, row, "lblTax", edtTax);
    QLabel* lblTotal = AddFieldRow(fields, row++, "lblTotal", edtTotal, 2);
    fields->addWidget(memDescription, row++, 0, 1, 4);
    fields->setColumnMinimumWidth(1, 150);
    fields->setColumnMinimumWidth(3, 150);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(panel);
    // The rooms' list before the buttons beside it.
    SetTabOrder(*this, {"edtCheckOut", "RoomTable", "btnAdd", "btnDelete", "cbbUserName"});

    setWindowTitle(Text(QStringLiteral("AddCaption"), QStringLiteral("Batch Add Reservation")));
    ApplyCaptions({{lblGuestName, "Guest Name *"},
                   {lblGuestEmail, "Email"},
                   {lblGuestPhone, "Phone"},
                   {lblPayType, "Pay Type"},
                   {lblPayInfo, "Pay Info"},
                   {lblGuarantee, "Guarantee"},
                   {lblAdultNum, "Adult No."},
                   {lblChildrenNum, "Children No."},
                   {lblInfantNum, "Infant No."},
                   {lblCheckIn, "Check In *"},
                   {lblCheckOut, "Check Out *"},
                   {lblUserName, "User Name"},
                   {lblBuildDate, "Book Date"},
                   {lblBuildTime, "Book Time"},
                   {lblRoomTotal, "Room Total"},
                   {lblServiceTotal, "Service Total"},
                   {lblTax, "Tax/Fee"},
                   {lblTotal, "Total"}});

    connect(btnGuest, &QToolButton::clicked, this, ShowingErrors(this, [this] { ChooseGuest(); }));
    connect(btnPayType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditPayTypes(); }));
    connect(btnAdd, &QToolButton::clicked, this, ShowingErrors(this, [this] { AddRoom(); }));
    connect(btnDelete, &QToolButton::clicked, this, ShowingErrors(this, [this] { DeleteRoom(); }));
    // Delete is enabled only while a room is focused.
    connect(RoomTable, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateButtons(); });
}

void TReservationBatchForm::ConnectReactions() {
    // Example: check-out on the 5th and check-in moved to the 7th makes check-out the 8th. In
    // every branch, including a half-typed invalid date, the rooms end up cleared.
    connect(edtCheckIn, &QLineEdit::textChanged, this, [this] {
        const QDate in = edtCheckIn->Date();
        if (in.isValid() && edtCheckOut->Date().isValid() && in >= edtCheckOut->Date())
            edtCheckOut->SetDate(in.addDays(1)); // its own reaction empties the rooms
        else
            ClearRooms();
    });
    connect(edtCheckOut, &QLineEdit::textChanged, this, [this] { ClearRooms(); });
    // Only a real change counts: Enter in a count box repeats its number.
    for (TNumberBox* count : {edtAdultNum, edtChildrenNum, edtInfantNum})
        connect(count, &TNumberBox::NumberChanged, this, [this] { ClearRooms(); });
    // Typing a guest name can enable OK.
    connect(edtGuestName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    for (TMoneyEdit* amount : {edtRoomTotal, edtServiceTotal, edtTax})
        connect(amount, &TMoneyEdit::ValueChanged, this, [this] { RecalcTotal(); });
}

void TReservationBatchForm::ClearRooms() {
    // Rooms found free and big enough for another stay or party may be
    // neither for this one, and they would be priced for the old values.
    if (!RoomList.IsEmpty()) {
        // The grid update is opened only when there is something to remove; the room total drops
        // to zero in every case.
        TGridUpdate update(*RoomTable);
        RoomList.Clear();
    }
    edtRoomTotal->SetValue(0);
    UpdateButtons();
}

void TReservationBatchForm::RepriceRooms() {
    // With no rooms the price is 0 without asking the store. Otherwise the whole list is priced
    // again for the stay and party as the fields show them now.
    const double price =
        RoomList.IsEmpty()
            ? 0
            : FrameManager().PlanPriceForRooms(RoomList, TDateTime::FromDate(edtCheckIn->Date()),
                                               TDateTime::FromDate(edtCheckOut->Date()), edtAdultNum->value(),
                                               edtChildrenNum->value(), edtInfantNum->value());
    edtRoomTotal->SetValue(price);
}

void TReservationBatchForm::RecalcTotal() {
    // Rooms, services (none yet in a batch) and tax; a batch has no discount.
    edtTotal->SetValue(ReservationTotal(edtRoomTotal->Value(), edtServiceTotal->Value(), edtTax->Value(), 0));
}

bool TReservationBatchForm::CanSave() const {
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    // Check-in must come strictly before check-out, so a stay needs at least one night.
    return !edtGuestName->text().isEmpty() && in.isValid() && out.isValid() && in < out &&
           !RoomList.IsEmpty();
}

void TReservationBatchForm::UpdateButtons() {
    // OKButton() can return null, so it is tested before use.
    if (OKButton())
        OKButton()->setEnabled(CanSave());
    btnDelete->setEnabled(RoomTable->FocusedRecordIndex() >= 0);
}

bool TReservationBatchForm::ChooseGuest() {
    TGuest guest;
    // The typed name is handed to the guest dialog; if it is cancelled, nothing changes.
    if (!SelectGuest(this, guest, edtGuestName->text()))
        return false;
    TakeGuest(guest);
    return true;
}

void TReservationBatchForm::TakeGuest(const TGuest& guest) {
    // The guest's ID and name go into Stay, which ConfirmOK copies for every reservation of the
    // batch.
    Stay.GuestID = guest.ID;
    Stay.GuestName = guest.Name;
    edtGuestName->setText(guest.Name);
    edtGuestEmail->setText(guest.EMail);
    edtGuestEmail->home(false); // a long address shows its start
    edtGuestPhone->setText(guest.Phone1);
    UpdateButtons();
}

bool TReservationBatchForm::AddRoom() {
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    // The room dialog needs a real stay, so an empty or reversed range stops here, with the focus
    // on check-out.
    if (!in.isValid() || !out.isValid() || in >= out) {
        ShowInfo(this, Text(QStringLiteral("NoStay"), QStringLiteral("Check out must be after check in.")));
        edtCheckOut->setFocus();
        return false;
    }
    // The IDs of rooms already listed go to FixStay, so those rooms are not offered again.
    QList<int> listed;
    for (const auto& room : RoomList)
        listed << room->ID;
    TRoom room;
    TRoomSelectForm form(this);
    form.Prepare(room, edtAdultNum->value(), TDateTime::FromDate(in), TDateTime::FromDate(out),
                 edtChildrenNum->value(), edtInfantNum->value());
    // The rooms are found for this batch's stay and party, which the room
    // dialog shows but does not change.
    form.FixStay(listed);
    // The dialog can close with OK without a room having been picked; room.ID <= 0 is treated as
    // no choice.
    if (!form.Run() || room.ID <= 0)
        return false;
    TakeRoom(room);
    return true;
}

void TReservationBatchForm::TakeRoom(const TRoom& room) {
    for (const auto& listed : RoomList)
        if (listed->ID == room.ID)
            return; // a room is booked once per batch
    {
        TGridUpdate update(*RoomTable);
        // The list owns its own copy of the chosen room, and the first row takes the focus.
        RoomList.Add(std::make_unique<TRoom>(room));
        RoomTable->FocusFirstRow();
    }
    // Every add prices the whole list again for the current stay and party.
    RepriceRooms();
    UpdateButtons();
}

bool TReservationBatchForm::DeleteRoom() {
    const int index = RoomTable->FocusedRecordIndex();
    // Without a focused room, Item gives no record and nothing happens.
    if (!RoomList.Item(index))
        return false;
    if (!AskYesNo(this, Text(QStringLiteral("DeleteRoom"),
                             QStringLiteral("Are you sure you want to delete this room?"))))
        return false;
    {
        TGridUpdate update(*RoomTable);
        // The row is read before the delete. The focus moves to the row above, or stays on row 0
        // when the first row was deleted. Example: deleting row 3 focuses row 2. When the list is
        // left empty no record can be focused, and FocusFirstRow is tried.
        const int row = RoomTable->RowOfRecord(index);
        RoomList.Delete(index);
        RoomTable->FocusRow(qMax(row - 1, 0));
        if (RoomTable->FocusedRecordIndex() < 0)
            RoomTable->FocusFirstRow();
    }
    RepriceRooms();
    UpdateButtons();
    return true;
}

void TReservationBatchForm::EditPayTypes() {
    PayTypes->EditList(this);
}

bool TReservationBatchForm::ConfirmOK() {
    if (!CanSave())
        return false;
    OKButton()->setFocus();
    TFrameManager& store = FrameManager();
    const TDateTime checkIn = TDateTime::FromDate(edtCheckIn->Date());
    const TDateTime checkOut = TDateTime::FromDate(edtCheckOut->Date());
    // The store gets a copy, so the dialog's own Stay keeps only the guest while the fields below
    // are read fresh on every OK.
    TReservation stay = Stay;
    stay.ID = 0;
    stay.GuestEmail = edtGuestEmail->text();
    stay.GuestPhone = edtGuestPhone->text();
    stay.PayType = PayTypes->ChosenText();
    stay.PayTypeID = PayTypes->ChosenID();
    stay.PayInfo = memPayInfo->toPlainText();
    stay.Guarantee = Guarantees->ChosenText();
    stay.GuaranteeID = Guarantees->ChosenID();
    stay.AdultNum = edtAdultNum->value();
    stay.ChildrenNum = edtChildrenNum->value();
    stay.InfantNum = edtInfantNum->value();
    stay.CheckInDate = DateToText(checkIn);
    stay.CheckOutDate = DateToText(checkOut);
    stay.Builder = cbbUserName->currentText();
    stay.BuilderID = ChosenBookerID(cbbUserName);
    // An empty book date falls back to today, combined with the time field.
    const QDate bookDate = edtBuildDate->Date().isValid() ? edtBuildDate->Date() : QDate::currentDate();
    stay.BuildTime = DateTimeToText(TDateTime::FromDateTime(bookDate, edtBuildTime->time()));
    stay.ServiceTotal = edtServiceTotal->Value();
    stay.Tax = edtTax->Value();
    stay.Description = memDescription->toPlainText();
    // Each room is priced by itself; all rooms are stored or none (a failure
    // is shown by the OK button and the dialog stays open). The store tests
    // every room once more under the write lock: one booked at another desk
    // since it was listed is named, and the user can take it out or choose
    // another.
    try {
        // Saved changes only when the call returns; after a refusal it keeps its earlier contents.
        Saved = store.SaveBatchReservations(stay, RoomList);
    } catch (const TRuleError& refusal) {
        ShowRefusal(refusal);
        return false;
    }
    accept();
    return true;
}

void TReservationBatchForm::ShowRefusal(const TRuleError& refusal) {
    const QString text = RuleErrorText(refusal, objectName());
    // The search runs only when the refusal names a room. If that room is found, the message is
    // prefixed with its name, for example "<room name>: <text>", and its row is focused; otherwise
    // the plain text is shown.
    for (int i = 0; refusal.RoomID > 0 && i < RoomList.Count(); ++i) {
        if (RoomList.Item(i)->ID != refusal.RoomID)
            continue;
        ShowInfo(this, QStringLiteral("%1: %2").arg(RoomList.Item(i)->Name, text));
        RoomTable->FocusRecord(i);
        RoomTable->setFocus();
        return;
    }
    ShowInfo(this, text);
}

bool BookBatch(QWidget* owner, QList<TReservation>* booked) {
    // The dialog is parented to the owner's top-level window, or to nothing when there is no
    // owner.
    TReservationBatchForm form(owner ? owner->window() : nullptr);
    if (!form.Run())
        return false;
    // booked is filled only after OK, and only when the caller passed a list.
    if (booked)
        *booked = form.Booked();
    return true;
}
