/*
 * Builds the staff section: a name search box on the left and the user grid with its button bar on
 * the right. InitializeSection wires the grid to a data source over List, then sets the columns
 * and the add, edit and delete flows. Each visit and each search reloads List from the store by
 * the typed name prefix.
 */
#include "ui/admin/staff_section_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/admin/sys_user_edit_form.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TStaffSectionForm::TStaffSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("StaffSectionForm"));
}

TStaffSectionForm::~TStaffSectionForm() {
    // The body runs before the members are destroyed, so List and Source still exist while the
    // grids are detached.
    DetachGrids();
}

void TStaffSectionForm::InitializeSection() {
    BuildLayout();
    // The grid must exist before it gets the source, and the columns are added after the source,
    // so BuildLayout has to come first.
    Source = std::make_unique<TSysUserDataSource>(List);
    GridStaff->SetDataSource(Source.get());
    SetUpColumns();
    // Column widths are kept under the key "Admin", and only once the columns exist.
    KeepColumnWidths(*GridStaff, QStringLiteral("Admin"));
    SetUpFlows();
    SetRoleRule(RoleRuleOf(TRoleArea::MasterData));
}

void TStaffSectionForm::BuildLayout() {
    // Left: the search group.
    grpGroups = new QGroupBox(Text(QStringLiteral("grpGroups"), QStringLiteral("Staff Management")), this);
    grpGroups->setObjectName(QStringLiteral("grpGroups"));
    lblName = new QLabel(Text(QStringLiteral("lblName"), QStringLiteral("&Name")), grpGroups);
    lblName->setObjectName(QStringLiteral("lblName"));
    edtName = new QLineEdit(grpGroups);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(MaxTextLength);
    lblName->setBuddy(edtName);
    // The button gets no text here. It is bound to the search action, which Enter in the name
    // field also runs.
    btnSearch = new QPushButton(grpGroups);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    BindButtonToAction(btnSearch, SearchAction());
    RunActionOnEnter(edtName, SearchAction());
    auto* search = new QVBoxLayout(grpGroups);
    search->addWidget(lblName);
    search->addWidget(edtName);
    search->addWidget(btnSearch);
    search->addStretch();

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("LeftPanel"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(grpGroups);

    // Right: the users and the button bar.
    GridStaff = new TDataGrid(this);
    GridStaff->setObjectName(QStringLiteral("StaffTable"));
    PlacePanels(left, GridWithButtonBar(GridStaff));
}

void TStaffSectionForm::SetUpColumns() {
    using C = TSysUserDataSource;
    AddColumns(*GridStaff, {{C::Name, "colName", "Name"},
                            {C::Code, "colCode", "Code"},
                            {C::Phone, "colPhone", "Phone"},
                            {C::Status, "colStatus", "Available"},
                            {C::RoleID, "colRightsRole", "Rights Role"}});
}

void TStaffSectionForm::SetUpFlows() {
    auto& flows = SetMainList(*GridStaff, List);
    flows.RunEditor = [this](TSysUser& user) { return EditSysUser(this, user); };
    // Returns the refusal text for the built-in administrator and an empty text for any other
    // user.
    flows.Refusal = [this](const TSysUser& user) {
        return user.ID == BuiltInAdministratorID
                   ? Text(QStringLiteral("CantDeleteUser"), QStringLiteral("This user can not be deleted!"))
                   : QString();
    };
    flows.SetConfirmation(
        Text(QStringLiteral("DeleteUser"), QStringLiteral("Are you sure you want to delete this user?")));
    flows.StoreDelete = [](const TSysUser& user) { FrameManager().DeleteSysUser(user.ID); };
}

void TStaffSectionForm::ActivateSection() {
    // Every visit reloads the list with the name currently typed.
    SearchRecords();
}

void TStaffSectionForm::SearchRecords() {
    // The prefix as typed: the store matches it in any letter case.
    LoadGrid(*GridStaff, [this] { FrameManager().LoadSysUsers(List, edtName->text()); });
}
