#pragma once
// The services section: the chargeable services by type. At the left the
// groups ("All Services" and one per type, with their counts; a right click
// adds, renames or deletes a type), in the main grid the services of the
// selected group, below them the guests charged the focused service. Only an
// administrator changes services and types; everyone else only looks. A
// stored type change rebuilds the groups (ServiceTypesChanged).

#include "core/store/group_records.h"
#include "core/store/guest_records.h"
#include "core/store/service_records.h"
#include "ui/framework/section_base_form.h"

#include <memory>

class QMenu;
class QTabWidget;
class QTreeWidgetItem;

class TServiceSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TServiceSectionForm(QWidget* parent = nullptr);
    ~TServiceSectionForm() override;

    TDataGrid* ServiceTable() const { return GridTable; }
    TDataGrid* GuestTable() const { return GuestGrid; }
    const TServiceList& Services() const { return ServiceRecords; }
    const TGuestList& Guests() const { return GuestRecords; }
    const TGroupList& Groups() const { return GroupRecords; }

    // The group popup: selects the node, shows the type actions that fit it
    // ("Add type" on "All Services", "Edit type" and "Delete type" on a type).
    void PrepareGroupPopup(QTreeWidgetItem* node);
    QMenu* GroupPopup() const { return GroupPopupMenu; }
    QAction* TypeAddAction() const { return ActionTypeAdd; }
    QAction* TypeEditAction() const { return ActionTypeEdit; }
    QAction* TypeDeleteAction() const { return ActionTypeDelete; }

    // The type actions; each returns true when something was stored.
    bool AddType();
    bool EditType();
    bool DeleteType();

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void UpdateSectionActions() override;

private:
    void BuildLayout();
    void SetUpColumns();
    void SetUpFlows();
    // The groups again from the types, the same group selected when it is still there.
    void RebuildGroups();
    void ShowCounts();
    // The services of the selected group, the service with the ID focused (0: the first).
    void ReloadServices(int focusID = 0);
    void LoadGuests();
    // The type group of the selected node; null for "All Services" or none.
    const TGroup* SelectedTypeGroup();

    TGroupList GroupRecords;
    TServiceList ServiceRecords;
    TGuestList GuestRecords;
    std::unique_ptr<TServiceDataSource> ServiceSource;
    std::unique_ptr<TGuestDataSource> GuestSource;

    TDataGrid* GridTable = nullptr;
    TDataGrid* GuestGrid = nullptr;
    QTabWidget* MainTabs = nullptr;
    QMenu* GroupPopupMenu = nullptr;
    QAction* ActionTypeAdd = nullptr;
    QAction* ActionTypeEdit = nullptr;
    QAction* ActionTypeDelete = nullptr;
};
