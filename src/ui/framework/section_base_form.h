#pragma once
// Base of every workspace section: a borderless form that fills the main
// window's host panel. The main window creates each section once, shows one
// at a time and runs its activation hook each time it is shown.
//
// It also gives every list section the same working parts: the standard
// actions (Add, Edit, Delete, Search with F5) with their catalogue captions,
// the button bar bound to them with the export picture at its right end, the
// Add / Edit / Delete flows over the section's main list, the enabled states
// under the user's role, and column widths loaded at creation and saved when
// the section is destroyed.

#include "ui/framework/section_helpers.h"

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <memory>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTimer;
class QTreeWidget;

// What the main window's status bar tells about a section's main list.
struct TListStatus {
    int Rows = -1;             // data rows shown; -1 for a section that shows no list
    bool NothingFound = false; // the user's last search found no row, and the list is still empty
};

class TSectionBaseForm : public QWidget {
    Q_OBJECT
public:
    explicit TSectionBaseForm(QWidget* parent = nullptr);
    ~TSectionBaseForm() override;

    // Loads the standard captions and runs the initialisation hook; the main
    // window calls it once after creating the section.
    void Initialize();
    // Runs the activation hook; called each time the section becomes the shown one.
    void Activate();

    // The catalogue section of the form: its objectName, else its class name without the "T".
    QString SectionName() const;
    // GetText with the form's section.
    QString Text(const QString& key, const QString& defaultText) const;

    // The screen's caption as the main window's ribbon shows it ("Guest
    // Management"). A list exported from the section without a title of its
    // own is named and headed with it.
    void SetScreenTitle(const QString& title) { ScreenTitleText = title; }
    QString ScreenTitle() const { return ScreenTitleText; }

    QAction* AddAction() const { return ActionAdd; }
    QAction* EditAction() const { return ActionEdit; }
    QAction* DeleteAction() const { return ActionDelete; }
    QAction* SearchAction() const { return ActionSearch; }

    // The bar under the main grid: btnAdd, btnEdit, btnDelete, any buttons
    // added with AddBarButton, and ExportImage at the right end. Made on first use.
    QWidget* ButtonBar();
    // For a section that is not a list of records (the rate plan calendar):
    // its bar holds only the buttons it adds, without the record buttons and
    // the export picture. Called before the bar is first made.
    void OmitListButtons();
    QPushButton* AddBarButton(QAction* action, const QString& name);
    TClickableImage* ExportImage();

    // Columns of a grid over its data source (set on the grid first), in the
    // order shown: the source's column by its name (the source's TColumn),
    // the component name, and the caption, which the section's catalogue may
    // replace (keyed by the component name). A money column of the source
    // gets the money display format.
    using TColumnSpec = TGridColumnSpec;
    void AddColumns(TDataGrid& grid, std::initializer_list<TColumnSpec> columns) const;

    // A panel (named MainGrid) holding the grid with the button bar under it.
    QWidget* GridWithButtonBar(TDataGrid* grid);

    // The grid the standard actions, the enabled states and the export picture work on.
    TDataGrid* MainGrid() const { return MainGridView.data(); }
    void SetMainGrid(TDataGrid* grid);

    // Makes the list and its grid the section's main list: the standard
    // actions run the returned flows, which the section then fills in.
    template <class TList> TRecordFlows<TList>& SetMainList(TDataGrid& grid, TList& list) {
        auto flows = std::make_unique<TRecordFlows<TList>>(this, grid, list);
        TRecordFlows<TList>& result = *flows;
        MainFlows = std::move(flows);
        SetMainGrid(&grid);
        return result;
    }
    IRecordFlows* Flows() const { return MainFlows.get(); }

    // The group list at the left: the box grpGroups (its caption from the
    // catalogue, key "grpGroups") holding the tree lstMain. A change of the
    // selected node runs GroupSelected. Made on first use.
    QTreeWidget* GroupTree(const QString& defaultCaption = QString());
    QGroupBox* GroupBox() const { return GroupPanel; }

    // Who may add, edit and delete the main list's records (default: everyone).
    void SetRoleRule(TRoleRule rule);
    TRoleRule RoleRule() const { return Rule; }

    // Recomputes every enabled state; runs after each action, focus change, activation and show.
    void UpdateActions();

    // The main list's row count and whether the last search found nothing.
    TListStatus ListStatus() const;

signals:
    // The list status changed: the main grid's row count, or a search ended.
    void ListStatusChanged();

protected:
    // Captions, lists, data sources, column widths and the first load.
    virtual void InitializeSection() {}
    // Reload or refresh the data (re-run the current search or group filter).
    virtual void ActivateSection() {}
    // The section shows reservations: when another desk changes them, it
    // reloads (ReloadForOtherDesk) within a moment while it is shown, after
    // any open dialog has closed (a dialog may hold one of its records);
    // a hidden section reloads anyway when it is shown again.
    void FollowOtherDesksReservations();
    // Reloads what is shown for another desk's change, without asking
    // anything; by default the search again.
    virtual void ReloadForOtherDesk() { SearchRecords(); }

    // The standard actions' work; by default the main list's flows. Search does nothing by default.
    virtual void AddRecord();
    virtual void EditRecord();
    virtual void DeleteRecord();
    virtual void SearchRecords() {}
    // The enabled states of the section's actions; by default the standard
    // record actions for the main grid under the role rule.
    virtual void UpdateSectionActions();
    // Opens the export dialog for the main grid.
    virtual void ExportMainGrid();

    // The selected group changed: by default the section refreshes as on activation.
    virtual void GroupSelected();

    // The section's two halves side by side: the left one keeps its width,
    // the right one takes what the window gives.
    // The left half widens, up to half the section, when a group's caption
    // with its count would otherwise be cut.
    void PlacePanels(QWidget* left, QWidget* right, int leftWidth = 180);

    // For the section's destructor: every grid of the section stops
    // signalling and lets go of its data source, so nothing calls back into
    // the half-destroyed section and no grid reads a freed list. The grids
    // themselves stay until the base has saved their column widths.
    void DetachGrids();

    // Loads the grid's column widths from the configuration section now and
    // saves them there when the section is destroyed.
    void KeepColumnWidths(TDataGrid& grid, const QString& configSection);

    void showEvent(QShowEvent* event) override;

private:
    QAction* CreateAction(const QString& name, const std::function<void()>& work);
    void LoadStandardCaptions();
    void OrderTabs();
    void SearchEnded();
    void ForgetSearchResult();
    void WidenGroupPanelToCaptions();
    void ReloadForOtherDeskWhenFree();

    bool Initialized = false;
    QString ScreenTitleText;
    QAction* ActionAdd = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionSearch = nullptr;
    QWidget* Bar = nullptr;
    QHBoxLayout* BarLayout = nullptr;
    int BarButtonCount = 0;
    bool ListButtons = true;
    TClickableImage* ExportPicture = nullptr;
    QGroupBox* GroupPanel = nullptr;
    QTreeWidget* GroupList = nullptr;
    QSplitter* PanelSplitter = nullptr;
    bool GroupWidthPending = false;
    QPointer<TDataGrid> MainGridView;
    QMetaObject::Connection MainFocusConnection;
    QMetaObject::Connection MainDoubleClickConnection;
    QMetaObject::Connection MainDeleteKeyConnection;
    QMetaObject::Connection MainRowCountConnection;
    bool SearchFoundNothing = false;
    std::unique_ptr<IRecordFlows> MainFlows;
    TRoleRule Rule = TRoleRule::Everyone;
    QList<QPair<QPointer<TDataGrid>, QString>> SavedWidths;
    QTimer* OtherDeskReload = nullptr;
};
