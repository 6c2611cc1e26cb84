/*
 * Lets the user pick a free room for a stay. TRoomPriceDataSource shows the room columns plus a
 * Price column taken from a table of prices keyed by room ID. Prepare binds the room that receives
 * the choice and fills the room types, the dates and the guest counts. RunSearch asks the frame
 * manager for the rooms that are free for the stay, the counts, the type and the name, drops the
 * rooms listed in LeftOut and fetches plan prices for the rest. The rate-plan notice shows the
 * years the plan cannot price, and closing it runs the search again. TakeRecord copies the chosen
 * room into the bound one.
 */
#include "ui/reservations/room_select_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/section_helpers.h"
#include "ui/reservations/rate_plan_notice.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/number_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Upper bound of the adult and children boxes; adults start at 1 and children at 0.
constexpr int MostPeople = 1000;
} // namespace

TRoomPriceDataSource::TRoomPriceDataSource(TRoomList& list, const QHash<int, double>& prices)
    : TRoomDataSource(list), Prices(prices) {
    QList<TDataColumn> columns = Columns();
    // Price is appended after the inherited room columns; ValueOf tells it apart from them by the
    // Price constant.
    columns << TDataColumn{QStringLiteral("Price"), TValueKind::Money};
    SetColumns(columns);
}

QVariant TRoomPriceDataSource::ValueOf(const TRoom& room, int column) const {
    if (column != Price)
        return TRoomDataSource::ValueOf(room, column);
    const auto price = Prices.constFind(room.ID);
    // A room with no entry in the price table gets a null value, so its cell stays empty.
    return price == Prices.constEnd() ? QVariant() : QVariant(price.value());
}

TRoomSelectForm::TRoomSelectForm(QWidget* parent) : TSelectDialog(QStringLiteral("RoomSelectForm"), parent) {
    Source = std::make_unique<TRoomPriceDataSource>(List, Prices);
    BuildLayout();
}

TRoomSelectForm::~TRoomSelectForm() {
    // Detached before the members go, so the grid never reads a data source that has been
    // destroyed.
    Grid()->SetDataSource(nullptr);
}

void TRoomSelectForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Select a room")));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCheckIn = new TDateField(this);
    edtCheckIn->setObjectName(QStringLiteral("edtCheckIn"));
    edtCheckOut = new TDateField(this);
    edtCheckOut->setObjectName(QStringLiteral("edtCheckOut"));
    cbbRoomType = new QComboBox(this);
    cbbRoomType->setObjectName(QStringLiteral("cbbRoomType"));
    edtAdultNum = new TNumberBox(1, MostPeople, this);
    edtAdultNum->setObjectName(QStringLiteral("edtAdultNum"));
    edtAdultNum->setValue(1);
    edtChildrenNum = new TNumberBox(0, MostPeople, this);
    edtChildrenNum->setObjectName(QStringLiteral("edtChildrenNum"));
    for (QWidget* field : {static_cast<QWidget*>(edtName), static_cast<QWidget*>(edtCheckIn),
                           static_cast<QWidget*>(edtCheckOut), static_cast<QWidget*>(cbbRoomType),
                           static_cast<QWidget*>(edtAdultNum), static_cast<QWidget*>(edtChildrenNum)})
        WatchField(field);
    // A box left empty shows today (an unreadable date becomes today as it is typed).
    for (TDateField* date : {edtCheckIn, edtCheckOut})
        connect(date, &TDateField::Left, this, [date] { EnsureDateFilled(date); });
    // Each change to the check-in can move the check-out; see CheckInChanged.
    connect(edtCheckIn, &QLineEdit::textChanged, this, [this] { CheckInChanged(); });

    auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* caption = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(text)), this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setBuddy(buddy);
        return caption;
    };
    QGridLayout* fields = SearchFields();
    fields->addWidget(label("lblName", "Name", edtName), 0, 0);
    fields->addWidget(edtName, 0, 1);
    fields->addWidget(label("lblCheckIn", "Check In", edtCheckIn), 0, 2);
    fields->addWidget(edtCheckIn, 0, 3);
    fields->addWidget(label("lblCheckOut", "Check Out", edtCheckOut), 0, 4);
    fields->addWidget(edtCheckOut, 0, 5);
    fields->addWidget(label("lblRoomType", "Room Type", cbbRoomType), 1, 0);
    fields->addWidget(cbbRoomType, 1, 1);
    fields->addWidget(label("lblAdultNum", "Adult No.", edtAdultNum), 1, 2);
    fields->addWidget(edtAdultNum, 1, 3);
    fields->addWidget(label("lblChildrenNum", "Children No.", edtChildrenNum), 1, 4);
    fields->addWidget(edtChildrenNum, 1, 5);

    Grid()->SetDataSource(Source.get());
    using R = TRoomDataSource;
    AddGridColumns(*Grid(), objectName(),
                   {{R::Name, "colName", "Name"},
                    {R::Code, "colCode", "Code"},
                    {R::Phone, "colPhone", "Phone"},
                    {R::RoomType, "colRoomType", "Room Type"},
                    {R::AdultNum, "colAdultNum", "Max Adult No."},
                    {R::ChildrenNum, "colChildrenNum", "Max Children No."},
                    {R::InfantNum, "colInfantNum", "Max Infant No."},
                    {R::BedType, "colBedType", "Bed Type"},
                    {R::BedroomNum, "colBedroomNum", "Bedroom No."},
                    {R::CanSmoking, "colCanSmoking", "Can smoke"},
                    {R::Description, "colDescription", "Description"},
                    {TRoomPriceDataSource::Price, "colPrice", "Price"}});
    // These columns are added so their captions and order exist, then hidden.
    for (const char* hidden : {"colCode", "colPhone", "colRoomType"})
        Grid()->SetColumnVisible(Grid()->ColumnIndex(QString::fromLatin1(hidden)), false);
    // "Max Children No." and its neighbours are wider than the usual column;
    // the name's column carries the footer's count ("11 Room(s)").
    Grid()->SetColumnWidth(Grid()->ColumnIndex(QStringLiteral("colName")), 96);
    Grid()->WidenColumnsToCaptions();
    Grid()->AddFooterCountSummary(QStringLiteral(",0 Room(s)"),
                                  Grid()->ColumnIndex(QStringLiteral("colName")));
    // Between the search fields and the list: nights the plan cannot price.
    Notice = new TRatePlanNotice(objectName(), this);
    // The notice is placed only when the dialog's layout is a QVBoxLayout, at position 1, just
    // below the search fields.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(1, Notice);
    // Closing the notice searches again, so the prices and the notice reflect the change.
    connect(Notice, &TRatePlanNotice::RatePlanClosed, this, ShowingErrors(this, [this] { Search(); }));
    resize(860, 440);
}

void TRoomSelectForm::Prepare(TRoom& room, int adults, TDateTime checkIn, TDateTime checkOut, int children,
                              int infants, int exceptReservationID) {
    Room = &room;
    Infants = infants;
    ExceptReservationID = exceptReservationID;
    FrameManager().LoadRoomTypes(RoomTypes);
    cbbRoomType->clear();
    // The empty first entry stands for any type. Its name matches no type, so the search is passed
    // 0 as the type ID.
    cbbRoomType->addItem(QString());
    for (const auto& type : RoomTypes)
        cbbRoomType->addItem(type->Name);
    edtCheckIn->SetDate(checkIn.Date());
    edtCheckOut->SetDate(checkOut.Date());
    edtAdultNum->setValue(adults);
    edtChildrenNum->setValue(children);
    RestartTimer();
}

void TRoomSelectForm::FixStay(const QList<int>& chosenRoomIDs) {
    // The rooms already chosen are left out of every later search. The dates and counts are locked
    // so every further room shares the same stay.
    LeftOut = chosenRoomIDs;
    for (QLineEdit* date : {static_cast<QLineEdit*>(edtCheckIn), static_cast<QLineEdit*>(edtCheckOut)})
        date->setReadOnly(true);
    for (QSpinBox* count : {edtAdultNum, edtChildrenNum}) {
        count->setReadOnly(true);
        // Without the arrows the counts cannot be stepped either, only read.
        count->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    RestartTimer();
}

TDateTime TRoomSelectForm::CheckIn() const {
    return TDateTime::FromDate(edtCheckIn->Date());
}

TDateTime TRoomSelectForm::CheckOut() const {
    return TDateTime::FromDate(edtCheckOut->Date());
}

int TRoomSelectForm::Adults() const {
    return edtAdultNum->value();
}

int TRoomSelectForm::Children() const {
    return edtChildrenNum->value();
}

void TRoomSelectForm::CheckInChanged() {
    const QDate in = edtCheckIn->Date();
    // Acts only when both dates are readable; for example, a check-in on the 10th with a check-out
    // on the 9th or the 10th moves the check-out to the 11th.
    if (in.isValid() && edtCheckOut->Date().isValid() && in >= edtCheckOut->Date())
        edtCheckOut->SetDate(in.addDays(1));
}

void TRoomSelectForm::RunSearch() {
    const QDate in = edtCheckIn->Date();
    const QDate out = edtCheckOut->Date();
    // No stay, no room: a check-out that is not after the check-in lists nothing.
    if (!in.isValid() || !out.isValid() || out <= in) {
        // The prices, the list and the notice are all emptied together, so no stale price or year
        // remains from an earlier search.
        Prices.clear();
        List.Clear();
        Notice->ShowYears({});
        return;
    }
    // The type is found by the text shown in the box, and a name that matches no type gives null.
    const TRoomType* type = RoomTypes.FindByName(cbbRoomType->currentText());
    const TDateTime checkIn = TDateTime::FromDate(in);
    const TDateTime checkOut = TDateTime::FromDate(out);
    TFrameManager& store = FrameManager();
    store.FindFreeRooms(List, Adults(), Children(), checkIn, checkOut, type ? type->ID : 0, edtName->text(),
                        ExceptReservationID);
    // Walks backwards so each deletion shifts only entries that have already been checked.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (LeftOut.contains(List.Item(i)->ID))
            List.Delete(i);
    QList<int> ids;
    for (const auto& room : List)
        ids << room->ID;
    // Prices are asked for only for the rooms still listed, with the infant count taken from
    // Prepare.
    Prices = store.PlanPricesOfRooms(ids, checkIn, checkOut, Adults(), Children(), Infants);
    Notice->ShowYears(store.YearsWithoutRatePlan(checkIn, checkOut));
}

void TRoomSelectForm::ClearFields() {
    // Only the name is cleared; the dates, counts and type keep their values.
    edtName->clear();
}

void TRoomSelectForm::TakeRecord(int recordIndex) {
    // An index outside the list, or a form that was never prepared, leaves the bound room
    // unchanged.
    const TRoom* chosen = List.Item(recordIndex);
    if (!chosen || !Room)
        return;
    *Room = *chosen;
}

int TRoomSelectForm::RecordID(int recordIndex) const {
    const TRoom* record = List.Item(recordIndex);
    // An index outside the list gives 0.
    return record ? record->ID : 0;
}

int TRoomSelectForm::IndexOfRecordID(int id) const {
    return List.IndexOfID(id);
}
