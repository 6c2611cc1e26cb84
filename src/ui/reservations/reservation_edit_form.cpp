/*
 * Runs the dialog in which one reservation is created or changed. BuildLayout makes the fields in
 * form order and wires the pick buttons. ConnectReactions ties dependent fields together: a change
 * of stay or party clears room and rate, a change of room clears the rate, and any entered amount
 * recalculates total and balance. SetupEditor must run before the dialog is shown; it points the
 * form at the caller's record, keeps a copy for Cancel, fills the fields and takes the snapshot
 * that Esc compares with. ConfirmOK builds a changed copy from the fields, has the store save it
 * together with the services panel's services, and writes it back to the caller's record only
 * after the save succeeds; CancelEdits restores the copy instead, and EditReservation runs this
 * sequence for callers.
 */
#include "ui/reservations/reservation_edit_form.h"

#include "core/domain/pricing.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/hotel_application.h"
#include "core/store/rate_plan_records.h"
#include "core/store/room_records.h"
#include "core/store/rule_error.h"
#include "ui/framework/lookup_box.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/rule_messages.h"
#include "ui/framework/section_helpers.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_form_parts.h"
#include "ui/reservations/reservation_services_panel.h"
#include "ui/reservations/room_select_form.h"
#include "ui/widgets/money_edit.h"
#include "ui/widgets/number_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The dialog's width while the services panel is shown.
constexpr int WidthWithServices = 888;

// Turns a status number into the display text also used in the status combo, so SetupEditor can
// find a target status among the offered entries by its text.
QString StatusText(int status) {
    return StatusNameOf(status);
}

} // namespace

// The order matters: ConnectReactions connects to widgets that only exist once BuildLayout has
// made them.
TReservationEditForm::TReservationEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("ReservationEditForm"), parent) {
    BuildLayout();
    ConnectReactions();
}

TReservationEditForm::~TReservationEditForm() = default;

// The three lookup combos live inside their TLookupBox helpers, which BuildLayout creates, so
// these getters are valid once the constructor has run.
QComboBox* TReservationEditForm::PayTypeBox() const {
    return PayTypes->Box();
}
QComboBox* TReservationEditForm::GuaranteeBox() const {
    return Guarantees->Box();
}
QComboBox* TReservationEditForm::SourceBox() const {
    return Sources->Box();
}

// Every field is a child of MainPanel, so LimitTextLengths and FieldsSnapshot reach them through
// it; the services panel is a child of the dialog itself and stays outside both.
void TReservationEditForm::BuildLayout() {
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    // Widgets are made in the order of the form, top to bottom, which is also the Tab order.
    auto text = [this](const char* name, bool readOnly = false) {
        return CreateTextField(MainPanel, name, readOnly);
    };
    auto combo = [this](const char* name) {
        auto* box = new QComboBox(MainPanel);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto number = [this](const char* name, int minimum) { return CreateCountBox(MainPanel, name, minimum); };
    auto date = [this](const char* name) { return CreateDayField(MainPanel, name); };
    auto money = [this](const char* name, bool readOnly = false) {
        return CreateMoneyField(MainPanel, name, readOnly);
    };
    auto memo = [this](const char* name, int height) { return CreateNoteField(MainPanel, name, height); };
    // Wraps the combo in a TLookupBox of the given kind, stores the helper in the member passed
    // in, and hands the combo back so it can go straight into the layout.
    auto lookup = [this](std::unique_ptr<TLookupBox>& box, QComboBox* combo, int kind) {
        box = std::make_unique<TLookupBox>(combo, kind, LookupComboWithEmpty);
        return combo;
    };

    edtCode = text("edtCode");
    cbbStatus = combo("cbbStatus");
    edtGuestName = text("edtGuestName", true);
    btnGuest = CreateEllipsisButton("btnGuest");
    edtGuestEmail = text("edtGuestEmail");
    edtGuestPhone = text("edtGuestPhone");
    edtCheckIn = date("edtCheckIn");
    edtCheckOut = date("edtCheckOut");
    // A party has at least one adult; children and infants may be zero.
    edtAdultNum = number("edtAdultNum", 1);
    edtChildrenNum = number("edtChildrenNum", 0);
    edtInfantNum = number("edtInfantNum", 0);
    edtRoom = text("edtRoom", true);
    btnRoom = CreateEllipsisButton("btnRoom");
    edtRate = text("edtRate", true);
    btnRate = CreateEllipsisButton("btnRate");
    QComboBox* cbbPayType = lookup(PayTypes, combo("cbbPayType"), LookupPayType);
    QToolButton* btnPayType = CreateEllipsisButton("btnPayType");
    QComboBox* cbbGuarantee = lookup(Guarantees, combo("cbbGuarantee"), LookupGuarantee);
    memPayInfo = memo("memPayInfo", 40);
    edtSpecialDemand = text("edtSpecialDemand");
    QComboBox* cbbSource = lookup(Sources, combo("cbbSource"), LookupSource);
    QToolButton* btnSource = CreateEllipsisButton("btnSource");
    cbbUserName = combo("cbbUserName");
    edtBuildDate = date("edtBuildDate");
    edtBuildTime = CreateTimeField(MainPanel, "edtBuildTime");
    edtRoomTotal = money("edtRoomTotal", true);
    edtServiceTotal = money("edtServiceTotal", true);
    btnServiceTotal = CreateEllipsisButton("btnServiceTotal");
    edtTax = money("edtTax");
    edtDiscount = money("edtDiscount");
    edtTotal = money("edtTotal", true);
    edtPaid = money("edtPaid");
    edtBalance = money("edtBalance", true);
    // The balance may be below nothing (a refund is due); it is only shown.
    edtBalance->SetMinimum(-TMoneyEdit::DefaultMaximum);
    memDescription = memo("memDescription", 56);

    auto* fields = new QGridLayout(MainPanel);
    fields->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Fields come in pairs on one grid row: the left one uses row without advancing it, and the
    // right one, placed at column 2, uses row++. For example, code and status both land on row 0,
    // and guest name goes to row 1, after which row is 2.
    QLabel* lblCode = AddFieldRow(fields, row, "lblCode", edtCode);
    QLabel* lblStatus = AddFieldRow(fields, row++, "lblStatus", cbbStatus, 2);
    QLabel* lblGuestName =
        AddFieldRow(fields, row++, "lblGuestName", WithButton(edtGuestName, btnGuest), 0, 3);
    QLabel* lblGuestEmail = AddFieldRow(fields, row, "lblGuestEmail", edtGuestEmail);
    QLabel* lblGuestPhone = AddFieldRow(fields, row++, "lblGuestPhone", edtGuestPhone, 2);
    QLabel* lblCheckIn = AddFieldRow(fields, row, "lblCheckIn", edtCheckIn);
    QLabel* lblCheckOut = AddFieldRow(fields, row++, "lblCheckOut", edtCheckOut, 2);
    QLabel* lblAdultNum = AddFieldRow(fields, row, "lblAdultNum", edtAdultNum);
    QLabel* lblChildrenNum = AddFieldRow(fields, row++, "lblChildrenNum", edtChildrenNum, 2);
    QLabel* lblInfantNum = AddFieldRow(fields, row++, "lblInfantNum", edtInfantNum);
    QLabel* lblRoom = AddFieldRow(fields, row, "lblRoom", WithButton(edtRoom, btnRoom));
    QLabel* lblRate = AddFieldRow(fields, row++, "lblRate", WithButton(edtRate, btnRate), 2);
    QLabel* lblPayType = AddFieldRow(fields, row, "lblPayType", WithButton(cbbPayType, btnPayType));
    QLabel* lblGuarantee = AddFieldRow(fields, row++, "lblGuarantee", cbbGuarantee, 2);
    QLabel* lblPayInfo = AddFieldRow(fields, row++, "lblPayInfo", memPayInfo, 0, 3);
    QLabel* lblSpecialDemand = AddFieldRow(fields, row++, "lblSpecialDemand", edtSpecialDemand, 0, 3);
    QLabel* lblSource = AddFieldRow(fields, row, "lblSource", WithButton(cbbSource, btnSource));
    QLabel* lblUserName = AddFieldRow(fields, row++, "lblUserName", cbbUserName, 2);
    QLabel* lblBuildDate = AddFieldRow(fields, row, "lblBuildDate", edtBuildDate);
    QLabel* lblBuildTime = AddFieldRow(fields, row++, "lblBuildTime", edtBuildTime, 2);
    QLabel* lblRoomTotal = AddFieldRow(fields, row, "lblRoomTotal", edtRoomTotal);
    QLabel* lblServiceTotal =
        AddFieldRow(fields, row++, "lblServiceTotal", WithButton(edtServiceTotal, btnServiceTotal), 2);
    QLabel* lblTax = AddFieldRow(fields, row, "lblTax", edtTax);
    QLabel* lblDiscount = AddFieldRow(fields, row++, "lblDiscount", edtDiscount, 2);
    QLabel* lblTotal = AddFieldRow(fields, row, "lblTotal", edtTotal);
    QLabel* lblPaid = AddFieldRow(fields, row++, "lblPaid", edtPaid, 2);
    QLabel* lblBalance = AddFieldRow(fields, row++, "lblBalance", edtBalance);
    // The description has no label and spans all four grid columns of the last row.
    fields->addWidget(memDescription, row++, 0, 1, 4);
    // Keeps the second and fourth grid columns at least 150 pixels wide.
    fields->setColumnMinimumWidth(1, 150);
    fields->setColumnMinimumWidth(3, 150);

    Services = new TReservationServicesPanel(this);
    // Minimum width 888 - 440 = 448 pixels.
    Services->setMinimumWidth(WidthWithServices - 440);

    auto* body = new QHBoxLayout;
    // MainPanel takes stretch 0 and is pinned to the top, so any extra width and height goes to
    // the services panel, which has stretch 1.
    body->addWidget(MainPanel, 0, Qt::AlignTop);
    body->addWidget(Services, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(CreateButtonRow());
    // Runs after every field exists, because it only reaches the widgets MainPanel already holds.
    LimitTextLengths(MainPanel);

    // The asterisks mark exactly the fields CanSave requires: code, status, guest name, check-in,
    // check-out, room and rate.
    ApplyCaptions({{lblCode, "Code *"},
                   {lblStatus, "Status *"},
                   {lblGuestName, "Guest Name *"},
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
                   {lblRoom, "Room *"},
                   {lblRate, "Rate *"},
                   {lblSpecialDemand, "Special Req."},
                   {lblSource, "Source"},
                   {lblUserName, "User Name"},
                   {lblBuildDate, "Book Date"},
                   {lblBuildTime, "Book Time"},
                   {lblRoomTotal, "Room Total"},
                   {lblServiceTotal, "Service Total"},
                   {lblTax, "Tax/Fee"},
                   {lblDiscount, "Discount"},
                   {lblTotal, "Total"},
                   {lblPaid, "Paid"},
                   {lblBalance, "Balance"}});

    // The bool results of the Choose methods are dropped here; these slots only need what the
    // methods do to the fields and the record.
    connect(btnGuest, &QToolButton::clicked, this, ShowingErrors(this, [this] { ChooseGuest(); }));
    connect(btnRoom, &QToolButton::clicked, this, ShowingErrors(this, [this] { ChooseRoom(); }));
    connect(btnRate, &QToolButton::clicked, this, ShowingErrors(this, [this] { ChooseRate(); }));
    connect(btnPayType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditPayTypes(); }));
    connect(btnSource, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditSources(); }));
    // The service total reaches the totals in two steps: SumChanged sets edtServiceTotal, and that
    // field's ValueChanged reaction runs RecalcTotals.
    connect(btnServiceTotal, &QToolButton::clicked, this, [this] { ShowServicePanel(); });
    connect(Services, &TReservationServicesPanel::CloseRequested, this, [this] { HideServicePanel(); });
    connect(Services, &TReservationServicesPanel::SumChanged, this,
            [this](double sum) { edtServiceTotal->SetValue(sum); });
}

void TReservationEditForm::ConnectReactions() {
    // When check-in reaches or passes check-out, check-out moves to the day after check-in; a
    // check-in moved onto day N with check-out on day N makes check-out day N+1. That SetDate
    // fires check-out's own reaction as well.
    connect(edtCheckIn, &QLineEdit::textChanged, this, [this] {
        const QDate in = edtCheckIn->Date();
        if (in.isValid() && edtCheckOut->Date().isValid() && in >= edtCheckOut->Date())
            edtCheckOut->SetDate(in.addDays(1));
        // A different stay needs a new room search and a new price.
        ClearRoomAndRate();
        UpdateOKButton();
    });
    connect(edtCheckOut, &QLineEdit::textChanged, this, [this] {
        ClearRoomAndRate();
        UpdateOKButton();
    });
    // Another party may need another room, and it certainly pays another price.
    // Only a real change counts: Enter in a count box repeats its number.
    for (TNumberBox* count : {edtAdultNum, edtChildrenNum, edtInfantNum})
        connect(count, &TNumberBox::NumberChanged, this, [this] { ClearRoomAndRate(); });
    // A rate is priced for one room, so any room change drops the rate and its room total. This
    // also fires when ClearRoomAndRate empties the room.
    connect(edtRoom, &QLineEdit::textChanged, this, [this] {
        edtRate->clear();
        edtRoomTotal->SetValue(0);
        btnRate->setEnabled(!edtRoom->text().isEmpty());
        UpdateOKButton();
    });
    // These required fields, together with status and the dates, decide whether OK is enabled.
    for (QLineEdit* edit : {edtCode, edtGuestName, edtRate})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(cbbStatus, &QComboBox::currentTextChanged, this, [this] { UpdateOKButton(); });
    // Total and balance are not in this list: RecalcTotals writes them, and they are outputs only.
    for (TMoneyEdit* amount : {edtRoomTotal, edtServiceTotal, edtTax, edtDiscount, edtPaid})
        connect(amount, &TMoneyEdit::ValueChanged, this, [this] { RecalcTotals(); });
}

// ChosenNights is emptied as well, so ConfirmUnpricedNights only ever checks a rate picked after
// the last change of stay or party.
void TReservationEditForm::ClearRoomAndRate() {
    // The record keeps its room and rate IDs; they are replaced when a room or
    // rate is picked again, and OK waits for both.
    edtRoom->clear();
    edtRate->clear();
    edtRoomTotal->SetValue(0);
    btnRate->setEnabled(false);
    ChosenNights.clear();
}

void TReservationEditForm::RecalcTotals() {
    // The total comes from the four component amounts and the balance from that total and the
    // amount paid, both through the pricing helpers.
    const double total = ReservationTotal(edtRoomTotal->Value(), edtServiceTotal->Value(), edtTax->Value(),
                                          edtDiscount->Value());
    edtTotal->SetValue(total);
    edtBalance->SetValue(ReservationBalance(total, edtPaid->Value()));
}

// Check-in must be strictly before check-out, so a stay that begins and ends on the same day
// fails. An invalid date in either field also fails.
bool TReservationEditForm::CanSave() const {
    if (edtCode->text().isEmpty() || edtGuestName->text().isEmpty() || edtRoom->text().isEmpty() ||
        edtRate->text().isEmpty() || cbbStatus->currentText().isEmpty())
        return false;
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    return in.isValid() && out.isValid() && in < out;
}

void TReservationEditForm::UpdateOKButton() {
    // OKButton() may return null; then there is nothing to enable.
    if (OKButton())
        OKButton()->setEnabled(CanSave());
}

void TReservationEditForm::SetupEditor(TReservation& reservation, int targetStatus) {
    // 1. The record, and a copy of it as it came.
    Reservation = &reservation;
    Original = reservation;
    // This state is reset so that a form set up a second time carries nothing over from the first
    // record.
    Cancelled = false;
    ProposedCode.clear();
    ChosenNights.clear();
    TFrameManager& store = FrameManager();
    // 2. The lookup boxes and the booker box.
    for (TLookupBox* box : {PayTypes.get(), Guarantees.get(), Sources.get()})
        box->Fill();
    // 3. The statuses the stored status allows.
    TFrameManager::ListAllowedStatuses(Statuses, reservation.Status);
    cbbStatus->clear();
    cbbStatus->addItems(Statuses);
    // A target status is shown only when the stored status allows it.
    const QString target = targetStatus > 0 ? StatusText(targetStatus) : QString();
    const int targetIndex = target.isEmpty() ? -1 : cbbStatus->findText(target);
    cbbStatus->setCurrentIndex(targetIndex >= 0 ? targetIndex : 0);

    // An ID of 0 marks a reservation that has never been stored.
    const bool existing = reservation.ID != 0;
    SetRecordCaption(existing, "Add Reservation", "Edit Reservation");
    if (existing) {
        // 4. A stored reservation; dates and counts come before room, rate and
        // amounts, since their change reactions clear those.
        edtCode->setText(reservation.Code);
        edtGuestName->setText(reservation.GuestName);
        edtGuestEmail->setText(reservation.GuestEmail);
        edtGuestEmail->home(false); // a long address shows its start
        edtGuestPhone->setText(reservation.GuestPhone);
        // ShowStored receives both the ID and the stored text of the chosen entry.
        PayTypes->ShowStored(reservation.PayTypeID, reservation.PayType);
        memPayInfo->setPlainText(reservation.PayInfo);
        Guarantees->ShowStored(reservation.GuaranteeID, reservation.Guarantee);
        edtAdultNum->setValue(reservation.AdultNum);
        edtChildrenNum->setValue(reservation.ChildrenNum);
        edtInfantNum->setValue(reservation.InfantNum);
        edtCheckOut->SetDate(QDate()); // so that check-in never pushes the stored check-out
        edtCheckIn->SetDate(StoredOrNow(reservation.CheckInDate).Date());
        edtCheckOut->SetDate(StoredOrNow(reservation.CheckOutDate).Date());
        // The room reaction clears the rate and the room total, so the rate text here and the room
        // total below must be set after the room.
        edtRoom->setText(reservation.Room);
        edtRate->setText(reservation.RatePlan);
        edtSpecialDemand->setText(reservation.SpecialDemand);
        Sources->ShowStored(reservation.SourceID, reservation.Source);
        FillBookerBox(cbbUserName, reservation.Builder, reservation.BuilderID);
        const TDateTime built = StoredOrNow(reservation.BuildTime);
        edtBuildDate->SetDate(built.Date());
        edtBuildTime->setTime(built.Time());
        // Each amount here fires RecalcTotals, and RecalcTotals runs once more at the end, so the
        // total and balance shown come from these parts.
        edtRoomTotal->SetValue(reservation.RoomTotal);
        edtServiceTotal->SetValue(reservation.ServiceTotal);
        edtTax->SetValue(reservation.Tax);
        edtDiscount->SetValue(reservation.Discount);
        edtTotal->SetValue(reservation.Total);
        edtPaid->SetValue(reservation.Paid);
        memDescription->setPlainText(reservation.Description);
    } else {
        // 5. A new reservation: one adult, booked now by the user at the desk,
        // for tonight unless the caller preset the stay (a free night picked
        // in the occupancy calendar).
        // A proposal: the store gives the next free code when it stores the
        // reservation, unless the user typed another one.
        ProposedCode = store.NewReservationCode();
        // ProposedCode is kept apart from the field text, and ConfirmOK passes both to the store
        // so it can tell whether the user kept the offered code.
        edtCode->setText(ProposedCode);
        const TDateTime now = TDateTime::Now();
        edtBuildDate->SetDate(now.Date());
        edtBuildTime->setTime(now.Time());
        edtAdultNum->setValue(1);
        TDateTime presetIn, presetOut;
        // When the caller presets check-in on day N and leaves check-out empty, or sets it on or
        // before day N, check-out becomes day N+1.
        const QDate checkIn =
            TryTextToDateTime(reservation.CheckInDate, presetIn) ? presetIn.Date() : now.Date();
        QDate checkOut = TryTextToDateTime(reservation.CheckOutDate, presetOut) ? presetOut.Date() : QDate();
        if (!checkOut.isValid() || checkOut <= checkIn)
            checkOut = checkIn.addDays(1);
        edtCheckOut->SetDate(QDate());
        edtCheckIn->SetDate(checkIn);
        edtCheckOut->SetDate(checkOut);
        edtRoom->setText(reservation.Room);
        // A guest the caller chose already (a booking from the guest's own
        // reservations) shows as if picked with the guest button.
        edtGuestName->setText(reservation.GuestName);
        edtGuestEmail->setText(reservation.GuestEmail);
        edtGuestEmail->home(false);
        edtGuestPhone->setText(reservation.GuestPhone);
        // A new booking is made by the current user.
        FillBookerBox(cbbUserName, store.CurrentUser().Name, store.CurrentUser().ID);
        // Runs before Services->Load below, which loads services for ID 0 when the record is new.
        store.DeleteOrphanReservationServices();
    }
    // 6. The rate can be priced once a room is chosen.
    btnRate->setEnabled(!edtRoom->text().isEmpty());
    // 7. The services panel waits for its button.
    HideServicePanel();
    // 8. The services booked on the reservation; their sum is the service total.
    Services->Load(reservation.ID);
    // A new record loads services for ID 0, which is the same set CancelEdits deletes if the
    // dialog is cancelled.
    edtServiceTotal->SetValue(Services->Sum());
    RecalcTotals();
    UpdateOKButton();
    // 9. What Esc compares with before it throws the typing away.
    Snapshot = FieldsSnapshot();
}

// The guest's ID and name go straight into the caller's record; ConfirmOK copies that record, so
// they are saved from it, and CancelEdits puts back Original. The search starts from the name
// currently shown.
bool TReservationEditForm::ChooseGuest() {
    if (!Reservation)
        return false;
    TGuest guest;
    if (!SelectGuest(this, guest, edtGuestName->text()))
        return false;
    Reservation->GuestID = guest.ID;
    Reservation->GuestName = guest.Name;
    edtGuestName->setText(guest.Name);
    edtGuestEmail->setText(guest.EMail);
    edtGuestEmail->home(false);
    edtGuestPhone->setText(guest.Phone1);
    return true;
}

bool TReservationEditForm::ChooseRoom() {
    if (!Reservation)
        return false;
    TRoom room;
    TRoomSelectForm form(this);
    // The room search gets the current stay and party, along with the reservation's ID.
    form.Prepare(room, edtAdultNum->value(), TDateTime::FromDate(edtCheckIn->Date()),
                 TDateTime::FromDate(edtCheckOut->Date()), edtChildrenNum->value(), edtInfantNum->value(),
                 Reservation->ID);
    if (!form.Run())
        return false;
    // The stay and the party the room was found for, then the room itself
    // (their change reactions clear the room box first).
    edtCheckIn->SetDate(form.CheckIn().Date());
    edtCheckOut->SetDate(form.CheckOut().Date());
    // Only adults and children are taken back from the room dialog; the infant count stays as it
    // was.
    edtAdultNum->setValue(form.Adults());
    edtChildrenNum->setValue(form.Children());
    // Written to the record before the field, because ChooseRate reads the room name and ID from
    // Reservation.
    Reservation->Room = room.Name;
    Reservation->RoomID = room.ID;
    edtRoom->setText(room.Name);
    btnRate->setEnabled(true);
    return true;
}

// A rate needs a chosen room, and it is priced over the current stay and party.
bool TReservationEditForm::ChooseRate() {
    if (!Reservation || edtRoom->text().isEmpty())
        return false;
    TRateSelect rate;
    TRateSelectForm form(this);
    form.Prepare(rate, Reservation->Room, Reservation->RoomID, TDateTime::FromDate(edtCheckIn->Date()),
                 TDateTime::FromDate(edtCheckOut->Date()), edtAdultNum->value(), edtChildrenNum->value(),
                 edtInfantNum->value());
    if (!form.Run())
        return false;
    Reservation->RatePlan = rate.Name;
    Reservation->RatePlanID = rate.ID;
    Reservation->DailyRate = rate.DailyRateText();
    // The nights are kept so that OK can warn about any left unpriced.
    ChosenNights = rate.Nights;
    edtRate->setText(rate.Name);
    // The room total comes from the rate's total, and through its ValueChanged reaction it updates
    // the total and balance.
    edtRoomTotal->SetValue(rate.Total);
    return true;
}

// Only a plain Esc with changed fields asks. When the user declines, the event is accepted and
// goes no further, so the dialog stays open; in every other case the base class handles the key.
void TReservationEditForm::keyPressEvent(QKeyEvent* event) {
    // Esc after typing would throw the typing away: it asks first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        FieldsSnapshot() != Snapshot &&
        !AskYesNo(this, Text(QStringLiteral("DiscardChanges"),
                             QStringLiteral("Discard the changes made to this reservation?")))) {
        event->accept();
        return;
    }
    TEditDialog::keyPressEvent(event);
}

// Only MainPanel's widgets count, so changes in the services panel never make Esc ask.
QString TReservationEditForm::FieldsSnapshot() const {
    // What the user sees in the fields; amounts by their value, since their
    // text changes with the focus.
    QStringList values;
    for (const QLineEdit* edit : MainPanel->findChildren<QLineEdit*>()) {
        const auto* amount = qobject_cast<const TMoneyEdit*>(edit);
        // Amounts are written with four decimals, so 12.5 becomes "12.5000" whatever the field
        // shows while it has focus.
        values << (amount ? QString::number(amount->Value(), 'f', 4) : edit->text());
    }
    for (const QComboBox* box : MainPanel->findChildren<QComboBox*>())
        values << box->currentText();
    for (const QPlainTextEdit* memo : MainPanel->findChildren<QPlainTextEdit*>())
        values << memo->toPlainText();
    // The unit separator U+001F sits between values, so two fields whose texts merely shift a
    // character between them do not compare equal.
    return values.join(QChar(0x1F));
}

// A stored reservation saved without picking a rate again has an empty ChosenNights and passes
// without a question.
bool TReservationEditForm::ConfirmUnpricedNights() {
    QStringList unpriced;
    for (const TPlanNight& night : ChosenNights)
        if (night.State != TPlanNight::Priced)
            unpriced << night.Date.toString(QStringLiteral("yyyy-MM-dd"));
    if (unpriced.isEmpty() ||
        AskYesNo(this, Format(Text(QStringLiteral("UnpricedNights"),
                                   QStringLiteral("These nights are not priced and cost nothing: %s.\nTheir "
                                                  "year has no rate plan, or the room type no rate of the "
                                                  "plan's rate type.\n\nSave the reservation all the same?")),
                              {unpriced.join(QStringLiteral(", "))})))
        return true;
    // After a refusal, the rate button takes the focus so a new rate can be picked.
    btnRate->setFocus();
    return false;
}

void TReservationEditForm::EditPayTypes() {
    PayTypes->EditList(this);
}

void TReservationEditForm::EditSources() {
    Sources->EditList(this);
}

// Only x changes: for a screen 1920 pixels wide starting at 0 and a dialog 888 pixels wide, x = 0
// + (1920 - 888) / 2 = 516. With no screen at all, the dialog does not move.
void TReservationEditForm::CentreHorizontally() {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    const QRect available = shown->availableGeometry();
    move(available.left() + (available.width() - width()) / 2, y());
}

void TReservationEditForm::ShowServicePanel() {
    Services->show();
    // The layout is activated first so minimumSizeHint already counts the panel that was just
    // shown.
    layout()->activate();
    // The dialog is at least 888 pixels wide, or wider if the fields and panel together need more.
    resize(qMax(WidthWithServices, minimumSizeHint().width()), height());
    CentreHorizontally();
}

void TReservationEditForm::HideServicePanel() {
    Services->hide();
    layout()->activate();
    // As wide as the form itself.
    resize(minimumSizeHint().width(), height());
    CentreHorizontally();
}

// Returning false keeps the dialog open; the save only runs when CanSave holds and a reservation
// was set up.
bool TReservationEditForm::ConfirmOK() {
    if (!Reservation || !CanSave())
        return false;
    OKButton()->setFocus();
    TFrameManager& store = FrameManager();
    const TDateTime checkIn = TDateTime::FromDate(edtCheckIn->Date());
    const TDateTime checkOut = TDateTime::FromDate(edtCheckOut->Date());
    const int status = TFrameManager::StatusCodeOf(cbbStatus->currentText());
    // A cancelled reservation skips the unpriced-nights question.
    if (status != StatusCancel && !ConfirmUnpricedNights())
        return false;

    // The caller's record changes only once everything is stored.
    TReservation changed = *Reservation;
    changed.Code = edtCode->text();
    changed.ProposedCode = ProposedCode;
    changed.Status = status;
    changed.GuestEmail = edtGuestEmail->text();
    changed.GuestPhone = edtGuestPhone->text();
    changed.PayType = PayTypes->ChosenText();
    changed.PayTypeID = PayTypes->ChosenID();
    changed.PayInfo = memPayInfo->toPlainText();
    changed.Guarantee = Guarantees->ChosenText();
    changed.GuaranteeID = Guarantees->ChosenID();
    changed.AdultNum = edtAdultNum->value();
    changed.ChildrenNum = edtChildrenNum->value();
    changed.InfantNum = edtInfantNum->value();
    changed.CheckInDate = DateToText(checkIn);
    changed.CheckOutDate = DateToText(checkOut);
    changed.SpecialDemand = edtSpecialDemand->text();
    changed.Source = Sources->ChosenText();
    changed.SourceID = Sources->ChosenID();
    changed.Builder = cbbUserName->currentText();
    changed.BuilderID = ChosenBookerID(cbbUserName);
    // An empty or invalid book date falls back to today, combined with the time shown.
    const QDate bookDate = edtBuildDate->Date().isValid() ? edtBuildDate->Date() : QDate::currentDate();
    changed.BuildTime = DateTimeToText(TDateTime::FromDateTime(bookDate, edtBuildTime->time()));
    changed.RoomTotal = edtRoomTotal->Value();
    changed.ServiceTotal = edtServiceTotal->Value();
    changed.Tax = edtTax->Value();
    changed.Discount = edtDiscount->Value();
    changed.Total = edtTotal->Value();
    changed.Paid = edtPaid->Value();
    changed.Balance = edtBalance->Value();
    changed.Description = memDescription->toPlainText();
    // The store checks the code, the room and the status once more, under
    // the write lock; a refusal leaves the dialog open with what was typed.
    try {
        // A TRuleError is the only exception caught here; any other kind leaves this method.
        store.SaveReservationWithServices(changed, Services->Services());
    } catch (const TRuleError& refusal) {
        ShowRefusal(refusal);
        return false;
    }
    // The store may hand out a different code during the save; comparing with the field text tells
    // the user when it did.
    if (changed.Code != edtCode->text())
        ShowInfo(this, Format(Text(QStringLiteral("CodeChanged"),
                                   QStringLiteral("The code %s was given to another reservation meanwhile. "
                                                  "This reservation has the code %s.")),
                              {edtCode->text(), changed.Code}));
    *Reservation = changed;
    // Cancelled is set to true so that a later CancelEdits does not undo the save.
    Cancelled = true; // nothing is left to undo
    accept();
    return true;
}

void TReservationEditForm::ShowRefusal(const TRuleError& refusal) {
    ShowInfo(this, RuleErrorText(refusal, objectName()));
    // The field that answers the refusal takes the focus.
    switch (refusal.Kind) {
    case TRuleError::TKind::CodeTaken: edtCode->setFocus(); break;
    case TRuleError::TKind::StatusNotAllowed: cbbStatus->setFocus(); break;
    case TRuleError::TKind::RoomTaken:
    case TRuleError::TKind::RoomGone:
    case TRuleError::TKind::OverCapacity: btnRoom->setFocus(); break;
    case TRuleError::TKind::StillInUse: break;
    }
}

void TReservationEditForm::CancelEdits() {
    // Runs at most once, and never after a successful OK, because both paths set Cancelled.
    if (Cancelled || !Reservation)
        return;
    Cancelled = true;
    // Nothing picked in the cancelled dialog stays in the caller's record.
    *Reservation = Original;
    TFrameManager& store = FrameManager();
    // A stored reservation keeps its service rows, and the store recalculates its totals from
    // them; a record never stored has its service rows deleted one by one.
    if (Reservation->ID != 0) {
        // Service changes were stored at once: the totals follow them.
        store.RecalcServiceTotal(*Reservation);
    } else {
        // The services of a reservation that was never saved go with it.
        for (const auto& service : Services->Services())
            store.DeleteReservationService(service->ID);
    }
}

// The dialog is parented to the owner's top-level window. Any close other than OK goes through
// CancelEdits, so the caller's record is back as it came.
bool EditReservation(QWidget* owner, TReservation& reservation, int targetStatus) {
    TReservationEditForm form(owner ? owner->window() : nullptr);
    form.SetupEditor(reservation, targetStatus);
    if (form.Run())
        return true;
    form.CancelEdits();
    return false;
}
