/*
 * Shows the services booked on one reservation and lets the user add, edit and delete them. Load
 * fetches the services for a reservation ID into List, which the grid shows through a data source,
 * and reports their sum. Add and Edit run the service editor, while Delete asks first and then
 * removes the line through the frame manager. Each action then updates List and the grid,
 * refreshes the buttons and emits SumChanged. The role rule, the focused record and the
 * administrator flag decide which buttons are enabled, and each action checks its own button
 * first, so a direct call obeys the same rights. Column widths come from the configuration when it
 * has a saved set and are saved when the panel is destroyed.
 */
#include "ui/reservations/reservation_services_panel.h"

#include "core/config/config_manager.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/program_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Captions and texts are looked up in the catalogue under this section, while column widths are
// kept in the configuration under WidthSection.
const QString FormSection = QStringLiteral("ReservationEditForm");
const QString WidthSection = QStringLiteral("ReservationEdit");
} // namespace

TReservationServicesPanel::TReservationServicesPanel(QWidget* parent)
    : QFrame(parent), Rule(RoleRuleOf(TRoleArea::ReservationServices)) {
    setObjectName(QStringLiteral("ServicePanel"));
    setFrameShape(QFrame::StyledPanel);
    // The data source reads List, which it is handed here; the grid is bound to it further down
    // and detached again in the destructor.
    Source = std::make_unique<TReservationServiceDataSource>(List);

    lblCaption = new QLabel(Text(QStringLiteral("ServicePanel"), QStringLiteral("Services")), this);
    lblCaption->setObjectName(QStringLiteral("lblServicePanel"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClosePanel"));
    btnClose->setIcon(ProgramIcon(QStringLiteral("close")));
    btnClose->setAutoRaise(true);
    btnClose->setToolTip(Text(QStringLiteral("btnClosePanel"), QStringLiteral("Close")));

    // Builds a flat tool button whose tooltip is looked up under the button's object name, with
    // the hint as the default text.
    auto button = [this](const char* name, const char* hint, const char* icon) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(name));
        tool->setAutoRaise(true); // flat
        tool->setIcon(ProgramIcon(QString::fromLatin1(icon)));
        tool->setToolTip(Text(QString::fromLatin1(name), QString::fromLatin1(hint)));
        return tool;
    };
    btnAdd = button("btnAdd", "Add service...", "add");
    btnEdit = button("btnEdit", "Edit service...", "edit");
    btnDelete = button("btnDelete", "Delete service", "remove");

    ServiceTable = new TDataGrid(this);
    ServiceTable->setObjectName(QStringLiteral("ServiceTable"));
    ServiceTable->SetGroupByBoxVisible(false);
    ServiceTable->SetDataSource(Source.get());
    using S = TReservationServiceDataSource;
    AddGridColumns(*ServiceTable, FormSection,
                   {{S::CreateTime, "colCreateTime", "Date"},
                    {S::Name, "colName", "Service"},
                    {S::Code, "colCode", "Code"},
                    {S::Quantity, "colQuantity", "Qty."},
                    {S::Rate, "colRate", "Rate"},
                    {S::Amount, "colAmount", "SubTotal"},
                    {S::Description, "colDescription", "Desc."}});
    ServiceTable->SetColumnDisplayFormat(ServiceTable->ColumnIndex(QStringLiteral("colQuantity")),
                                         QStringLiteral(",0"));
    // The footer shows the total of the amount column and the number of lines under the name
    // column.
    ServiceTable->AddFooterSumSummary(TotalMoneyFormat(),
                                      ServiceTable->ColumnIndex(QStringLiteral("colAmount")));
    ServiceTable->AddFooterCountSummary(QStringLiteral(",0 Item(s)"),
                                        ServiceTable->ColumnIndex(QStringLiteral("colName")));
    // Until the user sizes them, widths that fit the panel beside the editor.
    SetColumnWidths(*ServiceTable, {{"colCreateTime", 72},
                                    {"colName", 80},
                                    {"colCode", 44},
                                    {"colQuantity", 36},
                                    {"colRate", 58},
                                    {"colAmount", 92},
                                    {"colDescription", 50}});
    // Saved widths replace the defaults above only when the configuration has a set under
    // WidthSection.
    const TConfigManager* config = ConfigManager();
    if (config && config->HasColumnWidths(WidthSection))
        ServiceTable->LoadColumnWidths(WidthSection, *config);

    auto* header = new QHBoxLayout;
    header->addWidget(lblCaption);
    header->addStretch();
    header->addWidget(btnClose);
    auto* tools = new QHBoxLayout;
    tools->addWidget(btnAdd);
    tools->addWidget(btnEdit);
    tools->addWidget(btnDelete);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(header);
    layout->addLayout(tools);
    layout->addWidget(ServiceTable, 1);

    connect(btnClose, &QToolButton::clicked, this, &TReservationServicesPanel::CloseRequested);
    connect(btnAdd, &QToolButton::clicked, this, ShowingErrors(this, [this] { AddService(); }));
    connect(btnEdit, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditService(); }));
    connect(btnDelete, &QToolButton::clicked, this, ShowingErrors(this, [this] { DeleteService(); }));
    connect(ServiceTable, &TDataGrid::RecordDoubleClicked, this,
            ShowingErrors(this, [this] { EditService(); }));
    connect(ServiceTable, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

TReservationServicesPanel::~TReservationServicesPanel() {
    if (TConfigManager* config = ConfigManager()) {
        // A failure to save is logged rather than thrown, because the panel is being destroyed.
        try {
            ServiceTable->SaveColumnWidths(WidthSection, *config);
        } catch (const THotelError& e) {
            qCWarning(lcUi).noquote() << "column widths of" << WidthSection << "not saved:" << e.Text();
        }
    }
    // Members such as Source are destroyed before the base class deletes the child grid, so the
    // grid is detached here and never holds a freed data source.
    ServiceTable->SetDataSource(nullptr);
}

QString TReservationServicesPanel::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(FormSection, key, defaultText);
}

void TReservationServicesPanel::Load(int reservationID) {
    // Stored first, because the loading lambda reads the member.
    ReservationID = reservationID;
    LoadGrid(*ServiceTable, [this] { FrameManager().LoadReservationServices(List, ReservationID); });
    UpdateButtons();
    // Emitted even for an empty list, which reports a sum of 0.
    emit SumChanged(Sum());
}

double TReservationServicesPanel::Sum() const {
    // Adds up List rather than the grid; for example, amounts 30.00 and 45.50 give 75.50.
    double sum = 0;
    for (const auto& service : List)
        sum += service->Amount;
    return sum;
}

void TReservationServicesPanel::UpdateButtons() {
    const TRecordActionStates states =
        RecordActionStates(ServiceTable->FocusedRecordIndex(), Rule, IsAdministrator());
    btnAdd->setEnabled(states.Add);
    btnEdit->setEnabled(states.Edit);
    btnDelete->setEnabled(states.Delete);
}

bool TReservationServicesPanel::AddService() {
    // Checking the button's state makes a direct call obey the role rule and focus as a click
    // would.
    if (!btnAdd->isEnabled())
        return false;
    auto service = std::make_unique<TReservationService>();
    // The new line belongs to whatever reservation ID the last Load was given.
    service->ReservationID = ReservationID;
    // On Cancel the unique_ptr frees the line, and List never sees it.
    if (!EditReservationService(this, *service))
        return false;
    // Read before the move, because service no longer owns the line after it is added to List.
    const int id = service->ID;
    {
        TGridUpdate update(*ServiceTable);
        List.Add(std::move(service));
        // The new line is focused by ID, since List alone decides where it ends up.
        FocusRecordWithId(*ServiceTable, List, id);
    }
    UpdateButtons();
    emit SumChanged(Sum());
    return true;
}

bool TReservationServicesPanel::EditService() {
    const int index = ServiceTable->FocusedRecordIndex();
    TReservationService* service = List.Item(index);
    if (!service || !btnEdit->isEnabled())
        return false;
    const bool changed = EditReservationService(this, *service);
    // The row is refreshed and the sum emitted even after Cancel; the line has already been
    // restored by then.
    ServiceTable->RecordChanged(index);
    emit SumChanged(Sum());
    return changed;
}

bool TReservationServicesPanel::DeleteService() {
    const int index = ServiceTable->FocusedRecordIndex();
    const TReservationService* service = List.Item(index);
    if (!service || !btnDelete->isEnabled())
        return false;
    if (!AskYesNo(this, Text(QStringLiteral("DeleteService"),
                             QStringLiteral("Are you sure you want to delete this service?"))))
        return false;
    // Deleted in the store first; if that throws, the line stays in List and in the grid.
    FrameManager().DeleteReservationService(service->ID);
    {
        TGridUpdate update(*ServiceTable);
        // The row is taken while the index still names the line. Focus then moves to the row
        // above, or to row 0 when the first row went; for example, deleting row 3 focuses row 2.
        const int row = ServiceTable->RowOfRecord(index);
        List.Delete(index);
        ServiceTable->FocusRow(qMax(row - 1, 0));
        // Covers the case where the row above leaves no record focused, for example when the list
        // is now empty.
        if (ServiceTable->FocusedRecordIndex() < 0)
            ServiceTable->FocusFirstRow();
    }
    UpdateButtons();
    emit SumChanged(Sum());
    return true;
}
