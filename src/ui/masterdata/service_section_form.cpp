/*
 * The services section. InitializeSection builds the layout, binds the data sources to the record
 * lists, loads the type groups into the tree, sets up the grid flows and listens for
 * ServiceTypesChanged. Control flows in a chain: selecting a group reloads the services of that
 * group, and each change of focus in the service grid reloads the guests of the focused service.
 * The type popup's actions only store a change. The store's notice then calls RebuildGroups, which
 * refills the tree and reloads the services. GroupRecords is shared by the tree, the counts and
 * SelectedTypeGroup.
 */
#include "ui/masterdata/service_section_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/message_boxes.h"
#include "ui/masterdata/service_edit_form.h"
#include "ui/masterdata/service_type_forms.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The settings section under which the column widths of both grids are kept.
const QString WidthSection = QStringLiteral("Service");

// The group of a node: its ID, with the root ("All Services") as the top node.
int NodeGroupID(const QTreeWidgetItem* node) {
    // A null node gives -1, which matches no group's ID.
    return node ? node->text(GroupIDColumn).toInt() : -1;
}
bool IsRootNode(const QTreeWidgetItem* node) {
    return node && !node->parent();
}
} // namespace

TServiceSectionForm::TServiceSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("ServiceSectionForm"));
}

TServiceSectionForm::~TServiceSectionForm() {
    // The body runs before the member data sources are destroyed. The grids that point at those
    // sources are child widgets, and they are deleted later, by the base class destructor.
    DetachGrids();
}

void TServiceSectionForm::InitializeSection() {
    BuildLayout();
    // Each source reads its record list in place, so reloading ServiceRecords or GuestRecords
    // changes what its grid shows.
    ServiceSource = std::make_unique<TServiceDataSource>(ServiceRecords);
    GuestSource = std::make_unique<TGuestDataSource>(GuestRecords);
    GridTable->SetDataSource(ServiceSource.get());
    GuestGrid->SetDataSource(GuestSource.get());
    SetUpColumns();
    FrameManager().LoadServiceGroups(GroupRecords);
    FillGroupTree(GroupTree(), GroupRecords, true);
    for (TDataGrid* grid : {GridTable, GuestGrid})
        KeepColumnWidths(*grid, WidthSection);
    SetUpFlows();
    // A type stored anywhere (here, from the service editor's type list)
    // changes the groups; the store tells after the commit.
    connect(&FrameManager().Changes(), &TChangeNotifier::ServiceTypesChanged, this,
            ShowingErrors(this, [this] { RebuildGroups(); }));
}

void TServiceSectionForm::BuildLayout() {
    QTreeWidget* tree = GroupTree(QStringLiteral("Services"));
    tree->setToolTip(Text(QStringLiteral("lstMainHint"), QStringLiteral("All Services")));
    // Without a custom policy, customContextMenuRequested, which BuildLayout connects below, would
    // not be emitted.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GuestGrid = new TDataGrid(this);
    GuestGrid->setObjectName(QStringLiteral("GuestTable"));
    GuestGrid->SetGroupByBoxVisible(false);

    MainTabs = new QTabWidget(this);
    MainTabs->setObjectName(QStringLiteral("MainTabs"));
    auto* guestTab = new QWidget(MainTabs);
    guestTab->setObjectName(QStringLiteral("GuestTab"));
    auto* guestLayout = new QVBoxLayout(guestTab);
    guestLayout->setContentsMargins(0, 0, 0, 0);
    guestLayout->addWidget(GuestGrid);
    MainTabs->addTab(guestTab, Text(QStringLiteral("GuestTab"), QStringLiteral("Guests")));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailSplitter"));
    splitter->addWidget(GridWithButtonBar(GridTable));
    splitter->addWidget(MainTabs);
    // The two stretch factors give the service grid three fifths of any extra height and the guest
    // tabs two fifths.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("MainPages"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* pageLayout = new QVBoxLayout(dataPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
    pages->addTab(dataPage, Text(QStringLiteral("DataPage"), QStringLiteral("Data")));
    PlacePanels(GroupBox(), pages);

    // One helper builds all three type actions. The member pointer picks the command to run, and
    // ShowingErrors reports any error it raises.
    auto typeAction = [this](const char* name, const char* caption, bool (TServiceSectionForm::*work)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setText(Text(action->objectName(), QString::fromLatin1(caption)));
        connect(action, &QAction::triggered, this, ShowingErrors(this, [this, work] { (this->*work)(); }));
        return action;
    };
    ActionTypeAdd = typeAction("TypeAddAction", "&Add type...", &TServiceSectionForm::AddType);
    ActionTypeEdit = typeAction("TypeEditAction", "&Edit type...", &TServiceSectionForm::EditType);
    ActionTypeDelete = typeAction("TypeDeleteAction", "&Delete type", &TServiceSectionForm::DeleteType);
    GroupPopupMenu = new QMenu(this);
    GroupPopupMenu->setObjectName(QStringLiteral("GroupPopupMenu"));
    GroupPopupMenu->addActions({ActionTypeAdd, ActionTypeEdit, ActionTypeDelete});
    connect(tree, &QTreeWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
        QTreeWidgetItem* node = tree->itemAt(at);
        // itemAt returns null on empty space, so no menu opens there.
        if (!node)
            return;
        // This runs before the popup opens, so the visible and enabled actions match the clicked
        // node, which also becomes current.
        PrepareGroupPopup(node);
        GroupPopupMenu->popup(tree->viewport()->mapToGlobal(at + QPoint(5, 0)));
    });
}

void TServiceSectionForm::SetUpColumns() {
    using S = TServiceDataSource;
    AddColumns(*GridTable, {{S::Name, "colName", "Name"},
                            {S::Code, "colCode", "Code"},
                            {S::ServiceType, "colServiceType", "Type"},
                            {S::Rate, "colRate", "Rate"},
                            {S::Description, "colDescription", "Description"}});

    using G = TGuestDataSource;
    AddColumns(*GuestGrid, {{G::Name, "colGuestName", "Name"},
                            {G::Code, "colGuestCode", "Member Code"},
                            {G::Dear, "colGuestDear", "Dear"},
                            {G::Gender, "colGuestGender", "Gender"},
                            {G::Company, "colGuestCompany", "Company"},
                            {G::Department, "colGuestDepartment", "Department"},
                            {G::Position, "colGuestPosition", "Position"},
                            {G::FullPositionName, "colGuestFullPositionName", "Full Position Name"},
                            {G::Phone1, "colGuestPhone1", "Phone 1"},
                            {G::Phone2, "colGuestPhone2", "Phone 2"},
                            {G::Phone3, "colGuestPhone3", "Phone 3"},
                            {G::IM1, "colGuestIM1", "IM 1"},
                            {G::IM2, "colGuestIM2", "IM 2"},
                            {G::EMail, "colGuestEmail", "Email"},
                            {G::City, "colGuestCity", "City"},
                            {G::Country, "colGuestCountry", "Country"},
                            {G::Region, "colGuestRegion", "Region"},
                            {G::Address, "colGuestAddress", "Address"},
                            {G::PostCode, "colGuestPostCode", "Post Code"},
                            {G::GuestType, "colGuestGuestType", "Guest Type"},
                            {G::Creator, "colGuestCreator", "Creator"},
                            {G::CreateDate, "colGuestCreateDate", "Create Date"}});
    // Columns are hidden by the names given in AddColumns above, so each name here must match one
    // of those exactly.
    for (const char* hidden : {"colGuestDear", "colGuestGender", "colGuestDepartment", "colGuestPosition",
                               "colGuestFullPositionName", "colGuestPhone2", "colGuestPhone3", "colGuestIM1",
                               "colGuestIM2", "colGuestCity", "colGuestCountry", "colGuestRegion",
                               "colGuestPostCode", "colGuestCreator", "colGuestCreateDate"})
        GuestGrid->SetColumnVisible(GuestGrid->ColumnIndex(QString::fromLatin1(hidden)), false);
    // The guest count is shown in the footer, under the name column.
    GuestGrid->AddFooterCountSummary(Text(QStringLiteral("GuestFooterCount"), QStringLiteral(",0 Guests")),
                                     GuestGrid->ColumnIndex(QStringLiteral("colGuestName")));
}

void TServiceSectionForm::SetUpFlows() {
    auto& services = SetMainList(*GridTable, ServiceRecords);
    services.RunEditor = [this](TService& service) { return EditService(this, service); };
    services.SetConfirmation(Text(QStringLiteral("DeleteService"),
                                  QStringLiteral("Are you sure you want to delete this service?")));
    // The delete step only removes the record from the store. AfterDelete then refreshes the group
    // counts, because a type lost a service.
    services.StoreDelete = [](const TService& service) { FrameManager().DeleteService(service.ID); };
    // A new or changed service may belong to another type than the group
    // shown: the group is read again, the service focused when it is in it.
    services.AfterAdd = [this](TService& service) {
        // The group is reloaded instead of patched. A service moved to another type drops out of
        // the group on display, and it is focused only when it is still in that group.
        ReloadServices(service.ID);
        ShowCounts();
    };
    services.AfterEdit = [this](TService& service) {
        ReloadServices(service.ID);
        ShowCounts();
    };
    services.AfterDelete = [this] { ShowCounts(); };
    // The master-data role rule decides which of the grid's add, edit and delete commands a user
    // may run.
    SetRoleRule(RoleRuleOf(TRoleArea::MasterData));
    // Every change of focus, including the one that each reload reports, reloads the guest grid.
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { LoadGuests(); });
}

void TServiceSectionForm::ActivateSection() {
    QTreeWidget* tree = GroupTree();
    // With no groups loaded, there is nothing to select or show.
    if (tree->topLevelItemCount() == 0)
        return;
    // Selecting the top node comes back here through the selection change.
    if (SelectTopGroupIfNone(tree))
        return;
    ReloadServices();
}

void TServiceSectionForm::ReloadServices(int focusID) {
    // With no group selected, the service list is cleared rather than loaded.
    const TGroup* group = SelectedGroup(GroupTree(), GroupRecords);
    // A reload always reports the focus anew, which loads the guests.
    LoadGrid(*GridTable, [this, group] {
        if (group)
            FrameManager().LoadServices(ServiceRecords, *group);
        else
            ServiceRecords.Clear();
    });
    // An ID of 0 leaves the focus where LoadGrid put it.
    if (focusID > 0)
        FocusRecordWithId(*GridTable, ServiceRecords, focusID);
    UpdateActions();
}

void TServiceSectionForm::LoadGuests() {
    const TService* service = ServiceRecords.Item(GridTable->FocusedRecordIndex());
    // When no service is focused the ID is 0, and the guest list is cleared.
    const int id = service ? service->ID : 0;
    LoadGrid(*GuestGrid, [this, id] {
        if (id > 0)
            FrameManager().LoadGuestsByService(GuestRecords, id);
        else
            GuestRecords.Clear();
    });
}

void TServiceSectionForm::ShowCounts() {
    // The store recounts the services of each group before the tree labels are updated.
    FrameManager().RecountServiceGroups(GroupRecords);
    ShowGroupCounts(GroupTree(), GroupRecords);
}

void TServiceSectionForm::RebuildGroups() {
    QTreeWidget* tree = GroupTree();
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    // The selected ID is read before FillGroupTree replaces every node.
    const int selectedID = selected.isEmpty() ? -1 : NodeGroupID(selected.first());
    FrameManager().LoadServiceGroups(GroupRecords);
    {
        // The tree is refilled quietly; the list is loaded once below.
        const QSignalBlocker quiet(tree);
        FillGroupTree(tree, GroupRecords, true);
        QTreeWidgetItem* keep = nullptr;
        // Only the children of the top node are searched. When the selected type is gone, as after
        // DeleteType, the selection falls back to "All Services".
        if (QTreeWidgetItem* top = tree->topLevelItem(0)) {
            keep = top;
            for (int i = 0; i < top->childCount(); ++i)
                if (NodeGroupID(top->child(i)) == selectedID)
                    keep = top->child(i);
        }
        if (keep)
            tree->setCurrentItem(keep);
    }
    // The services show their types' names, which may have changed.
    const TService* focused = ServiceRecords.Item(GridTable->FocusedRecordIndex());
    ReloadServices(focused ? focused->ID : 0);
}

const TGroup* TServiceSectionForm::SelectedTypeGroup() {
    const QList<QTreeWidgetItem*> selected = GroupTree()->selectedItems();
    // The root node stands for all services and is not a type.
    if (selected.isEmpty() || IsRootNode(selected.first()))
        return nullptr;
    const int id = NodeGroupID(selected.first());
    // The root group is skipped, so only a real type group can match the node's ID.
    for (const auto& group : GroupRecords)
        if (!group->IsRoot && group->ID == id)
            return group.get();
    return nullptr;
}

void TServiceSectionForm::PrepareGroupPopup(QTreeWidgetItem* node) {
    if (!node)
        return;
    GroupTree()->setCurrentItem(node);
    const bool root = IsRootNode(node);
    // "Add type" appears only on the root node, while "Edit type" and "Delete type" appear only on
    // type nodes.
    ActionTypeAdd->setVisible(root);
    ActionTypeEdit->setVisible(!root);
    ActionTypeDelete->setVisible(!root);
    UpdateSectionActions();
}

void TServiceSectionForm::UpdateSectionActions() {
    TSectionBaseForm::UpdateSectionActions();
    // Until BuildLayout has made the type actions, only the base class's actions are updated.
    if (!ActionTypeAdd)
        return;
    // The types are part of the price list, which only an administrator keeps.
    const bool administrator = IsAdministrator();
    const bool onType = SelectedTypeGroup() != nullptr;
    ActionTypeAdd->setEnabled(administrator);
    ActionTypeEdit->setEnabled(administrator && onType);
    ActionTypeDelete->setEnabled(administrator && onType);
}

bool TServiceSectionForm::AddType() {
    // These methods are public, so each one rechecks its action's enabled state. A direct call
    // then obeys the same administrator rule as the menu.
    if (!ActionTypeAdd->isEnabled())
        return false;
    TServiceType type;
    return EditServiceType(this, type); // the store's notice rebuilds the groups
}

bool TServiceSectionForm::EditType() {
    const TGroup* group = SelectedTypeGroup();
    if (!group || !ActionTypeEdit->isEnabled())
        return false;
    // The type is rebuilt from its group, whose ID is the type's ID.
    TServiceType type(group->ID);
    type.Name = group->Name;
    type.Description = group->Description;
    return EditServiceType(this, type);
}

bool TServiceSectionForm::DeleteType() {
    const TGroup* group = SelectedTypeGroup();
    if (!group || !ActionTypeDelete->isEnabled())
        return false;
    if (!AskYesNo(this, Text(QStringLiteral("DeleteType"),
                             QStringLiteral("Are you sure you want to delete this service type?"))))
        return false;
    // The store refuses a type that live services still have (shown by the action's ShowingErrors).
    FrameManager().DeleteServiceType(group->ID);
    return true;
}
