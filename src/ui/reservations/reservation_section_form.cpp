/*
 * Implements the reservations section: a filter panel, a main grid of reservations with batch add
 * and invoice and receipt printing, and detail tabs. The tabs show the focused reservation's
 * status history and its services. InitializeSection must run first; it builds the widgets,
 * attaches data sources to the record lists, sets the columns and wires the list flows. A search
 * copies the filter fields into Shown and loads the grid, and each focus change of the grid
 * reloads both detail lists through LoadDetails. Service changes recompute the focused
 * reservation's totals in place, and after a batch booking the filter is widened if needed so the
 * new reservations appear, focused.
 */
#include "ui/reservations/reservation_section_form.h"

#include "core/platform/errors.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "documents/reservation_document.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/document_folder.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/period_filter.h"
#include "ui/framework/reservation_columns.h"
#include "ui/reservations/reservation_batch_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/widgets/user_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Settings section under which the widths of all three grids are kept.
const QString WidthSection = QStringLiteral("Reservation");
} // namespace

TReservationSectionForm::TReservationSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("ReservationSectionForm"));
}

TReservationSectionForm::~TReservationSectionForm() {
    // The destructor body runs before the members, including the data sources, are destroyed.
    DetachGrids();
}

void TReservationSectionForm::InitializeSection() {
    BuildLayout();
    // The sources are made after BuildLayout because the grids they attach to are created there;
    // each one wraps the matching member record list.
    ReservationSource = std::make_unique<TReservationDataSource>(ReservationRecords);
    StatusSource = std::make_unique<TReservationStatusDataSource>(StatusRecords);
    ServiceSource = std::make_unique<TReservationServiceDataSource>(ServiceRecordList);
    GridTable->SetDataSource(ReservationSource.get());
    StatusTable->SetDataSource(StatusSource.get());
    ServiceList->Grid()->SetDataSource(ServiceSource.get());
    // Widths are kept only after all columns have been added.
    SetUpColumns();
    for (TDataGrid* grid : {GridTable, StatusTable, ServiceList->Grid()})
        KeepColumnWidths(*grid, WidthSection);
    SetUpFlows();
    FollowOtherDesksReservations();
}

QWidget* TReservationSectionForm::BuildFilterPanel() {
    auto* group = new QGroupBox(Text(QStringLiteral("grpGroups"), QStringLiteral("Reservations")), this);
    group->setObjectName(QStringLiteral("grpGroups"));
    // The period filter starts on the Today preset; its fields are stored for SearchRecords and
    // ShowBooked.
    const TPeriodFilterFields fields = AddPeriodFilter(*this, group, TPeriodPreset::Today);
    cbbBookTime = fields.BookTime;
    edtFrom = fields.From;
    edtTo = fields.To;
    edtGuest = fields.Guest;
    edtRoom = fields.Room;
    fields.Layout->addStretch();
    return group;
}

void TReservationSectionForm::BuildLayout() {
    QWidget* filters = BuildFilterPanel();

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(true); // bookings grouped by status, room, guest ...
    // Makes a form-level action with a translated caption. Its handler runs the work only while
    // the action is enabled, and reports errors through ShowingErrors.
    auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        auto* created = new QAction(this);
        created->setObjectName(QString::fromLatin1(name));
        created->setText(Text(created->objectName(), QString::fromLatin1(caption)));
        addAction(created);
        connect(created, &QAction::triggered, this, ShowingErrors(this, [created, work] {
                    if (created->isEnabled())
                        work();
                }));
        return created;
    };
    // Several rooms for one guest and stay in one step; the list shows them after.
    ActionBatch = action("BatchAction", "&Batch Add...", [this] { BatchAdd(); });
    ActionPrintInvoice = action("PrintInvoiceAction", "Print &Invoice", [this] { PrintDocument(true); });
    ActionPrintReceipt = action("PrintReceiptAction", "Print &Receipt", [this] { PrintDocument(false); });
    // The three AddBarButton calls below put the actions onto the bar created here.
    QWidget* mainGrid = GridWithButtonBar(GridTable);
    AddBarButton(ActionBatch, QStringLiteral("btnBatch"));
    AddBarButton(ActionPrintInvoice, QStringLiteral("btnPrintInvoice"));
    AddBarButton(ActionPrintReceipt, QStringLiteral("btnPrintReceipt"));

    StatusTable = new TDataGrid(this);
    StatusTable->setObjectName(QStringLiteral("StatusChangeTable"));
    StatusTable->SetGroupByBoxVisible(false);
    StatusTable->SetFooterVisible(false);
    // The service tab is a detail list with its own grid and Add, Edit and Delete captions.
    ServiceList = new TDetailList(this, QStringLiteral("Service"), QStringLiteral("ServiceTable"));
    ServiceList->Grid()->SetGroupByBoxVisible(false);
    ServiceList->SetCaptions(QStringLiteral("Add..."), QStringLiteral("Edit..."), QStringLiteral("Delete"));

    DetailTabs = new QTabWidget(this);
    DetailTabs->setObjectName(QStringLiteral("DetailTabs"));
    auto* statusPage = new QWidget(DetailTabs);
    statusPage->setObjectName(QStringLiteral("StatusChangeTab"));
    auto* statusLayout = new QVBoxLayout(statusPage);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(StatusTable);
    ServiceList->setObjectName(QStringLiteral("ServiceTab"));
    DetailTabs->addTab(statusPage, Text(QStringLiteral("StatusChangeTab"), QStringLiteral("Status Change")));
    DetailTabs->addTab(ServiceList, Text(QStringLiteral("ServiceTab"), QStringLiteral("Services")));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailSplitter"));
    splitter->addWidget(mainGrid);
    splitter->addWidget(DetailTabs);
    // A stretch of 3 to 1 gives the reservations grid three quarters of any extra height.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("DataPages"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* pageLayout = new QVBoxLayout(dataPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
    pages->addTab(dataPage, Text(QStringLiteral("DataPage"), QStringLiteral("Data")));

    PlacePanels(filters, pages);
}

void TReservationSectionForm::SetUpColumns() {
    using R = TReservationDataSource;
    AddColumns(*GridTable, {{R::Code, "colCode", "Code"},
                            {R::Status, "colStatus", "Status"},
                            {R::GuestName, "colGuestName", "Guest Name"},
                            {R::GuestEmail, "colGuestEmail", "Guest Email"},
                            {R::GuestPhone, "colGuestPhone", "Guest Phone"},
                            {R::Source, "colSource", "Source"},
                            {R::CheckInDate, "colCheckInDate", "Check In"},
                            {R::CheckOutDate, "colCheckOutDate", "Check Out"},
                            {R::AdultNum, "colAdultNum", "Adult No."},
                            {R::ChildrenNum, "colChildrenNum", "Children No."},
                            {R::InfantNum, "colInfantNum", "Infant No."},
                            {R::Room, "colRoom", "Room"},
                            {R::RatePlan, "colRatePlan", "Rate Code"},
                            {R::RoomTotal, "colRoomTotal", "Room Total"},
                            {R::ServiceTotal, "colServiceTotal", "Service Total"},
                            {R::Tax, "colTax", "Tax/Fee"},
                            {R::Total, "colTotal", "Total"},
                            {R::Paid, "colPaid", "Paid"},
                            {R::Balance, "colBalance", "Balance"},
                            {R::Description, "colDescription", "Description"},
                            {R::PayType, "colPayType", "Pay Type"},
                            {R::PayInfo, "colPayInfo", "Pay Info"},
                            {R::Guarantee, "colGuarantee", "Guarantee"},
                            {R::SpecialDemand, "colSpecialDemand", "Special Requirements"},
                            {R::Builder, "colBuilder", "User"},
                            {R::BuildTime, "colBuildTime", "Time"}});
    // Of the 26 columns, these 15 are hidden, so 11 show at first: Code, Status, Guest Name, Check
    // In, Check Out, Room, Rate Code, Total, Paid, Balance and Description.
    for (const char* hidden :
         {"colGuestEmail", "colGuestPhone", "colSource", "colAdultNum", "colChildrenNum", "colInfantNum",
          "colRoomTotal", "colServiceTotal", "colTax", "colPayType", "colPayInfo", "colGuarantee",
          "colSpecialDemand", "colBuilder", "colBuildTime"})
        GridTable->SetColumnVisible(GridTable->ColumnIndex(QString::fromLatin1(hidden)), false);
    // Widths are given only for the 11 columns that start out visible.
    SetColumnWidths(*GridTable, {{"colCode", 80},
                                 {"colStatus", 64},
                                 {"colGuestName", 130},
                                 {"colCheckInDate", 80},
                                 {"colCheckOutDate", 80},
                                 {"colRoom", 56},
                                 {"colRatePlan", 110},
                                 {"colTotal", 110},
                                 {"colPaid", 110},
                                 {"colBalance", 110},
                                 {"colDescription", 120}});
    const int total = GridTable->ColumnIndex(QStringLiteral("colTotal"));
    // Each group shows its record count and the sum of Total; the footer sums Total, Paid and
    // Balance over all loaded records.
    GridTable->AddGroupCountSummary(Text(QStringLiteral("GroupCount"), QStringLiteral("Total ,0 Records")));
    GridTable->AddGroupSumSummary(TotalMoneyFormat(), total);
    for (const char* summed : {"colTotal", "colPaid", "colBalance"})
        GridTable->AddFooterSumSummary(TotalMoneyFormat(),
                                       GridTable->ColumnIndex(QString::fromLatin1(summed)));

    using S = TReservationStatusDataSource;
    AddColumns(*StatusTable, {{S::StatusName, "colStatusName", "Status"},
                              {S::BuildTime, "colStatusBuildTime", "Time"},
                              {S::Builder, "colStatusBuilder", "User"}});

    using V = TReservationServiceDataSource;
    TDataGrid& services = *ServiceList->Grid();
    AddColumns(services, {{V::CreateTime, "colServiceCreateTime", "Date"},
                          {V::Name, "colServiceName", "Name"},
                          {V::Code, "colServiceCode", "Code"},
                          {V::Quantity, "colServiceQuantity", "Quantity"},
                          {V::Rate, "colServiceRate", "Rate"},
                          {V::Amount, "colServiceAmount", "SubTotal"}});
    // Quantity uses the same ",0" display pattern as the counts, rather than the money format.
    services.SetColumnDisplayFormat(services.ColumnIndex(QStringLiteral("colServiceQuantity")),
                                    QStringLiteral(",0"));
    services.AddFooterSumSummary(TotalMoneyFormat(),
                                 services.ColumnIndex(QStringLiteral("colServiceAmount")));
    services.AddFooterCountSummary(QStringLiteral(",0 item(s)"),
                                   services.ColumnIndex(QStringLiteral("colServiceName")));
}

void TReservationSectionForm::SetUpFlows() {
    // The main list opens the shared reservation editor and asks the section's delete question
    // before deleting by ID.
    auto& reservations = SetMainList(*GridTable, ReservationRecords);
    reservations.RunEditor = [this](TReservation& reservation) { return EditReservation(this, reservation); };
    reservations.Confirmation = [this](const TReservation& reservation) {
        return ReservationDeleteQuestion(SectionName(), reservation);
    };
    reservations.StoreDelete = [](const TReservation& reservation) {
        FrameManager().DeleteReservation(reservation.ID);
    };
    SetRoleRule(RoleRuleOf(TRoleArea::GuestsAndReservations));
    // The grid reports a new focus also when a delete moves another record
    // under the same index, so the details always follow the focused reservation.
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { LoadDetails(); });

    auto& services = ServiceList->SetList(ServiceRecordList);
    // A new service is linked to the focused reservation's ID, or to 0 when none is focused; the
    // owner test below reports whether a reservation is focused.
    services.NewRecord = [this] {
        auto service = std::make_unique<TReservationService>();
        service->ReservationID = FocusedReservation() ? FocusedReservation()->ID : 0;
        return service;
    };
    services.RunEditor = [this](TReservationService& service) {
        return EditReservationService(this, service);
    };
    services.SetConfirmation(Text(QStringLiteral("DeleteService"),
                                  QStringLiteral("Are you sure you want to delete this service?")));
    services.StoreDelete = [](const TReservationService& service) {
        FrameManager().DeleteReservationService(service.ID);
    };
    // Every stored change of a service shows at once in the reservation's totals.
    services.AfterAdd = [this](TReservationService&) { RecalcFocusedReservation(); };
    services.AfterEdit = [this](TReservationService&) { RecalcFocusedReservation(); };
    services.AfterDelete = [this] { RecalcFocusedReservation(); };
    ServiceList->SetOwnerTest([this] { return FocusedReservation() != nullptr; });
    ServiceList->SetRoleRule(RoleRuleOf(TRoleArea::ReservationServices));
}

TReservation* TReservationSectionForm::FocusedReservation() const {
    // The callers treat a null result as meaning that no reservation is focused.
    return ReservationRecords.Item(GridTable->FocusedRecordIndex());
}

void TReservationSectionForm::ActivateSection() {
    // Each activation searches again with the current filter fields.
    SearchRecords();
}

void TReservationSectionForm::ReloadForOtherDesk() {
    // The search shown is read again, whatever the fields hold meanwhile.
    ReloadKeepingFocus(*GridTable, ReservationRecords, [this] { LoadShownSearch(); });
}

void TReservationSectionForm::SearchRecords() {
    // Empty dates are filled before they are read.
    EnsureDateFilled(edtFrom);
    EnsureDateFilled(edtTo);
    // Shown keeps the search as it was run, so reloads repeat it even after the fields are edited.
    Shown = {edtFrom->Date(), edtTo->Date(), edtGuest->text(), edtRoom->text()};
    LoadShownSearch();
    UpdateActions();
}

void TReservationSectionForm::LoadShownSearch() {
    // A reload always reports the focus anew, which loads the details.
    LoadGrid(*GridTable, [this] {
        FrameManager().LoadReservations(ReservationRecords, Shown.From, Shown.To, Shown.Guest, Shown.Room);
    });
}

void TReservationSectionForm::EditRecord() {
    // The base class runs the editor on the focused record.
    TSectionBaseForm::EditRecord();
    // Also after Cancel: the editor stores service changes at once, and a
    // saved status change adds a history row.
    LoadDetails();
}

void TReservationSectionForm::LoadDetails() {
    const TReservation* reservation = FocusedReservation();
    // An ID of 0 stands for no focus and clears both detail lists.
    const int id = reservation ? reservation->ID : 0;
    LoadGrid(*StatusTable, [this, id] {
        if (id)
            FrameManager().LoadStatusHistory(StatusRecords, id);
        else
            StatusRecords.Clear();
    });
    ServiceList->Load([this, id] {
        if (id)
            FrameManager().LoadReservationServices(ServiceRecordList, id);
        else
            ServiceRecordList.Clear();
    });
}

void TReservationSectionForm::RecalcFocusedReservation() {
    const int index = GridTable->FocusedRecordIndex();
    TReservation* reservation = ReservationRecords.Item(index);
    if (!reservation)
        return;
    // Recomputes the service total of the in-memory record, then tells the grid that this row
    // changed.
    FrameManager().RecalcServiceTotal(*reservation);
    GridTable->RecordChanged(index);
}

void TReservationSectionForm::UpdateSectionActions() {
    TSectionBaseForm::UpdateSectionActions();
    ActionBatch->setEnabled(AddAction()->isEnabled()); // who may add one reservation may add several
    const bool selected = FocusedReservation() != nullptr;
    ActionPrintInvoice->setEnabled(selected);
    ActionPrintReceipt->setEnabled(selected);
    // The null check covers a call made before the detail list exists.
    if (ServiceList)
        ServiceList->UpdateActions();
}

void TReservationSectionForm::BatchAdd() {
    QList<TReservation> booked;
    // Nothing is shown when the batch dialog books nothing.
    if (!BookBatch(this, &booked))
        return;
    ShowBooked(booked);
}

void TReservationSectionForm::ShowBooked(const QList<TReservation>& booked) {
    // The normal search runs first; the filter is changed only if that search misses a booking.
    SearchRecords();
    if (booked.isEmpty())
        return;
    // True only when every booked ID is among the loaded records, checked by a linear scan per
    // booking.
    const auto listsAll = [this, &booked] {
        for (const TReservation& reservation : booked) {
            bool listed = false;
            for (int i = 0; i < ReservationRecords.Count() && !listed; ++i)
                listed = ReservationRecords.Item(i)->ID == reservation.ID;
            if (!listed)
                return false;
        }
        return true;
    };
    // The last search's guest, room or period may hide the new bookings
    // (another guest was searched for): search for them instead.
    if (!listsAll()) {
        for (const TReservation& reservation : booked) {
            // Each booking's creation day widens the period. For example, a period from the 10th
            // to the 12th with a booking made on the 14th becomes the 10th to the 14th. Days that
            // cannot be read are skipped.
            const QDate day = TextToDateTime(reservation.BuildTime).Date();
            if (day.isValid() && day < edtFrom->Date())
                edtFrom->SetDate(day);
            if (day.isValid() && day > edtTo->Date())
                edtTo->SetDate(day);
        }
        // The guest filter takes the first booking's guest name, and the room filter is cleared so
        // that every booked room can show.
        edtGuest->setText(booked.first().GuestName);
        edtRoom->clear();
        SearchRecords();
    }
    // Focuses the first booking, which also loads its details.
    FocusRecordWithId(*GridTable, ReservationRecords, booked.first().ID);
    QStringList codes;
    for (const TReservation& reservation : booked)
        codes << reservation.Code;
    // For example, three bookings give "3 reservations were booked for" the guest, followed by the
    // three codes joined with commas.
    ShowInfo(this, Format(Text(QStringLiteral("BatchBooked"),
                               QStringLiteral("%d reservations were booked for %s: %s.")),
                          {int(booked.size()), booked.first().GuestName, codes.join(QStringLiteral(", "))}));
}

void TReservationSectionForm::PrintDocument(bool invoice) {
    const TReservation* reservation = FocusedReservation();
    if (!reservation)
        return;
    TFileRequest request;
    request.Mode = TFileRequest::TMode::Save;
    request.Filter = QStringLiteral("PDF Files(*.pdf)");
    request.DefaultSuffix = QStringLiteral("pdf");
    // For example, a reservation code R100 suggests "INVR100" for an invoice or "REC R100" without
    // the space, "RECR100", for a receipt.
    request.SuggestedName = (invoice ? QStringLiteral("INV") : QStringLiteral("REC")) + reservation->Code;
    // Never the folder the program was started from, where the file is lost.
    request.Folder = DocumentFolder();
    request.ConfirmOverwrite = true; // a document already written is not replaced unasked
    // An empty file name ends printing without writing a document.
    const QString fileName = ChooseFile(this, request);
    if (fileName.isEmpty())
        return;
    std::unique_ptr<TReservationDocument> document;
    if (invoice)
        document = std::make_unique<TPDFInvoice>(fileName, ServiceRecordList, *reservation);
    else
        document = std::make_unique<TPDFReceipt>(fileName, ServiceRecordList, *reservation);
    try {
        // The busy cursor lasts only for the generation; it ends with the try block.
        TBusyCursor busy;
        document->Generate();
    } catch (const THotelError& e) {
        ShowError(this, Format(Text(QStringLiteral("DocumentNotWritten"),
                                    QStringLiteral("The document could not be written: %s")),
                               {e.Text()}));
        return;
    }
    // The folder is remembered only after the document was written successfully.
    RememberDocumentFolder(fileName);
    // When no program opens the file, the user is told instead.
    if (!OpenWithDesktop(fileName))
        ShowInfo(this, NoProgramText(fileName));
}
