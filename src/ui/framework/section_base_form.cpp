#include "ui/framework/section_base_form.h"

#include "core/config/config_manager.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/export_form.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/message_boxes.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
struct TStandardCaption {
    const char* Name;
    const char* Default;
};
constexpr TStandardCaption AddCaption{"AddAction", "&Add..."};
constexpr TStandardCaption EditCaption{"EditAction", "&Edit..."};
constexpr TStandardCaption DeleteCaption{"DeleteAction", "&Delete"};
constexpr TStandardCaption SearchCaption{"SearchAction", "Search(F5)"};
} // namespace

TSectionBaseForm::TSectionBaseForm(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Widget);
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);

    ActionAdd = CreateAction(QString::fromLatin1(AddCaption.Name), [this] { AddRecord(); });
    ActionEdit = CreateAction(QString::fromLatin1(EditCaption.Name), [this] { EditRecord(); });
    ActionDelete = CreateAction(QString::fromLatin1(DeleteCaption.Name), [this] { DeleteRecord(); });
    ActionSearch = CreateAction(QString::fromLatin1(SearchCaption.Name), [this] {
        SearchRecords();
        SearchEnded();
    });
    ActionSearch->setShortcut(QKeySequence(Qt::Key_F5));
    LoadStandardCaptions();
}

TSectionBaseForm::~TSectionBaseForm() {
    TConfigManager* config = ConfigManager();
    if (!config)
        return;
    // Widths are worth keeping, but not worth failing the program's close over.
    for (const auto& [grid, section] : SavedWidths) {
        if (!grid)
            continue;
        try {
            grid->SaveColumnWidths(section, *config);
        } catch (const THotelError& e) {
            qCWarning(lcUi).noquote() << "column widths of" << section << "not saved:" << e.Text();
        }
    }
}

QAction* TSectionBaseForm::CreateAction(const QString& name, const std::function<void()>& work) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    // Shortcuts work anywhere in the main window while this section is the
    // shown one; hidden sections do not answer them.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    // A failed action (a store error) is shown to the user and the section stays as it was.
    connect(action, &QAction::triggered, this, ShowingErrors(this, [this, action, work] {
                if (!action->isEnabled())
                    return;
                work();
                UpdateActions();
            }));
    return action;
}

QString TSectionBaseForm::SectionName() const {
    if (!objectName().isEmpty())
        return objectName();
    QString name = QString::fromLatin1(metaObject()->className());
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    return name;
}

QString TSectionBaseForm::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(SectionName(), key, defaultText);
}

void TSectionBaseForm::LoadStandardCaptions() {
    for (const auto& [action, caption] :
         {std::pair{ActionAdd, AddCaption}, std::pair{ActionEdit, EditCaption},
          std::pair{ActionDelete, DeleteCaption}, std::pair{ActionSearch, SearchCaption}})
        action->setText(Text(QString::fromLatin1(caption.Name), QString::fromLatin1(caption.Default)));
    if (ExportPicture)
        ExportPicture->setToolTip(
            CatalogueText(QStringLiteral("Global"), QStringLiteral("ExportHint"), QStringLiteral("Export")));
}

void TSectionBaseForm::Initialize() {
    if (Initialized)
        return;
    Initialized = true;
    // The section has its name by now, so the captions come from its own catalogue section.
    LoadStandardCaptions();
    InitializeSection();
    OrderTabs();
    UpdateActions();
}

// Sections build their panels in whatever order suits the code; Tab reads
// them as laid out: each tab widget's tabs before its page, and the main
// grid followed by the buttons of the bar under it, left to right.
void TSectionBaseForm::OrderTabs() {
    PutTabBarsBeforePages(*this);
    auto* bar = findChild<QWidget*>(QStringLiteral("ButtonBar"));
    if (!MainGrid() || !bar || !bar->layout())
        return;
    QList<QWidget*> order{MainGrid()};
    for (int i = 0; i < bar->layout()->count(); ++i)
        if (QWidget* button = bar->layout()->itemAt(i)->widget();
            button && button->focusPolicy() != Qt::NoFocus)
            order << button;
    SetTabOrder(order);
}

void TSectionBaseForm::Activate() {
    // A reload on showing is no search of the user's.
    ForgetSearchResult();
    ActivateSection();
    UpdateActions();
}

namespace {
// Changes of another desk come in bursts (a batch of rooms, a booking and
// its services): one reload for them all.
constexpr int OtherDeskSettleMs = 150;
// An open dialog is looked at again this often until it closes.
constexpr int OtherDeskRetryMs = 500;
} // namespace

void TSectionBaseForm::FollowOtherDesksReservations() {
    if (OtherDeskReload)
        return;
    OtherDeskReload = new QTimer(this);
    OtherDeskReload->setSingleShot(true);
    connect(OtherDeskReload, &QTimer::timeout, this, &TSectionBaseForm::ReloadForOtherDeskWhenFree);
    connect(&FrameManager().Changes(), &TChangeNotifier::ReservationsChanged, this,
            [this](TChangeOrigin origin) {
                if (origin == TChangeOrigin::OtherDesk && !OtherDeskReload->isActive())
                    OtherDeskReload->start(OtherDeskSettleMs);
            });
}

void TSectionBaseForm::ReloadForOtherDeskWhenFree() {
    // A hidden section reloads when it is shown.
    if (!isVisible())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        OtherDeskReload->start(OtherDeskRetryMs);
        return;
    }
    try {
        ReloadForOtherDesk();
    } catch (const THotelError& e) {
        // Not the user's doing: the list stays as it was, the next change or search tries again.
        qCWarning(lcUi).noquote() << "reloading for another desk's change failed:" << e.Text();
    }
    UpdateActions();
}

TListStatus TSectionBaseForm::ListStatus() const {
    TListStatus status;
    if (MainGrid()) {
        status.Rows = MainGrid()->RowCount();
        status.NothingFound = SearchFoundNothing && status.Rows == 0;
    }
    return status;
}

// Runs after a search the user started (the Search action: its button, F5,
// Enter in a search field) ended without an error.
void TSectionBaseForm::SearchEnded() {
    SearchFoundNothing = MainGrid() && MainGrid()->RowCount() == 0;
    emit ListStatusChanged();
}

void TSectionBaseForm::ForgetSearchResult() {
    if (!SearchFoundNothing)
        return;
    SearchFoundNothing = false;
    emit ListStatusChanged();
}

QWidget* TSectionBaseForm::ButtonBar() {
    if (Bar)
        return Bar;
    Bar = new QWidget(this);
    Bar->setObjectName(QStringLiteral("ButtonBar"));
    BarLayout = new QHBoxLayout(Bar);
    BarLayout->setContentsMargins(4, 4, 4, 4);
    if (ListButtons) {
        AddBarButton(ActionAdd, QStringLiteral("btnAdd"));
        AddBarButton(ActionEdit, QStringLiteral("btnEdit"));
        AddBarButton(ActionDelete, QStringLiteral("btnDelete"));
    }
    BarLayout->addStretch();
    if (ListButtons)
        BarLayout->addWidget(ExportImage());
    return Bar;
}

void TSectionBaseForm::OmitListButtons() {
    ListButtons = false;
}

void TSectionBaseForm::AddColumns(TDataGrid& grid, std::initializer_list<TColumnSpec> columns) const {
    AddGridColumns(grid, SectionName(), columns);
}

QWidget* TSectionBaseForm::GridWithButtonBar(TDataGrid* grid) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MainGrid"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid);
    layout->addWidget(ButtonBar());
    return panel;
}

QPushButton* TSectionBaseForm::AddBarButton(QAction* action, const QString& name) {
    ButtonBar();
    auto* button = new QPushButton(Bar);
    button->setObjectName(name);
    BindButtonToAction(button, action);
    // Buttons line up from the left, before the stretch that keeps the export picture at the right end.
    BarLayout->insertWidget(BarButtonCount++, button);
    return button;
}

TClickableImage* TSectionBaseForm::ExportImage() {
    if (!ExportPicture) {
        ExportPicture = CreateExportImage(this);
        connect(ExportPicture, &TClickableImage::Clicked, this, [this] { ExportMainGrid(); });
    }
    return ExportPicture;
}

void TSectionBaseForm::SetMainGrid(TDataGrid* grid) {
    disconnect(MainFocusConnection);
    disconnect(MainDoubleClickConnection);
    disconnect(MainDeleteKeyConnection);
    disconnect(MainRowCountConnection);
    MainGridView = grid;
    if (grid) {
        MainFocusConnection =
            connect(grid, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateActions(); });
        // The double click runs Edit only when Edit is allowed at that moment.
        MainDoubleClickConnection = connect(grid, &TDataGrid::RecordDoubleClicked, this, [this] {
            UpdateActions();
            if (ActionEdit->isEnabled())
                ActionEdit->trigger();
        });
        // The Delete key deletes only when Delete is allowed at that moment.
        MainDeleteKeyConnection = connect(grid, &TDataGrid::RecordDeleteRequested, this, [this] {
            UpdateActions();
            if (ActionDelete->isEnabled())
                ActionDelete->trigger();
        });
        // Rows that come afterwards (a record added) end what the search said.
        MainRowCountConnection = connect(grid, &TDataGrid::RowCountChanged, this, [this](int rows) {
            if (rows > 0)
                SearchFoundNothing = false;
            emit ListStatusChanged();
        });
    }
    UpdateActions();
    emit ListStatusChanged();
}

QTreeWidget* TSectionBaseForm::GroupTree(const QString& defaultCaption) {
    if (GroupList)
        return GroupList;
    GroupPanel = new QGroupBox(Text(QStringLiteral("grpGroups"), defaultCaption), this);
    GroupPanel->setObjectName(QStringLiteral("grpGroups"));
    GroupList = new QTreeWidget(GroupPanel);
    GroupList->setObjectName(QStringLiteral("lstMain"));
    PrepareGroupTree(GroupList);
    auto* layout = new QVBoxLayout(GroupPanel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(GroupList);
    // Captions and counts change as the groups are filled and counted; the
    // panel is fitted to them once the filling is done.
    const auto captionsChanged = [this] {
        if (GroupWidthPending)
            return;
        GroupWidthPending = true;
        QMetaObject::invokeMethod(
            this, [this] { WidenGroupPanelToCaptions(); }, Qt::QueuedConnection);
    };
    connect(GroupList->model(), &QAbstractItemModel::dataChanged, this, captionsChanged);
    connect(GroupList->model(), &QAbstractItemModel::rowsInserted, this, captionsChanged);
    connect(GroupList, &QTreeWidget::itemSelectionChanged, this, ShowingErrors(this, [this] {
                ForgetSearchResult(); // the group's list is no search result
                GroupSelected();
                UpdateActions();
            }));
    return GroupList;
}

void TSectionBaseForm::GroupSelected() {
    ActivateSection();
}

void TSectionBaseForm::WidenGroupPanelToCaptions() {
    GroupWidthPending = false;
    if (!PanelSplitter || !GroupList || !PanelSplitter->widget(0) ||
        !(PanelSplitter->widget(0) == GroupPanel || PanelSplitter->widget(0)->isAncestorOf(GroupList)))
        return;
    // What lies around the captions: the tree's frame, the group box's and
    // its layout's margins, and room for a vertical scroll bar.
    const QMargins box = GroupPanel->contentsMargins();
    const int around = 2 * GroupList->frameWidth() + box.left() + box.right() + 4 +
                       GroupList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int wanted =
        static_cast<QAbstractItemView*>(GroupList)->sizeHintForColumn(GroupCaptionColumn) + around;
    QList<int> sizes = PanelSplitter->sizes();
    if (sizes.size() < 2 || sizes[0] >= wanted)
        return;
    const int total = sizes[0] + sizes[1];
    const int left = qMin(wanted, total / 2);
    if (left <= sizes[0])
        return;
    sizes[1] = total - left;
    sizes[0] = left;
    PanelSplitter->setSizes(sizes);
}

void TSectionBaseForm::PlacePanels(QWidget* left, QWidget* right, int leftWidth) {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    PanelSplitter = splitter;
    splitter->setObjectName(QStringLiteral("SectionSplitter"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({leftWidth, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void TSectionBaseForm::SetRoleRule(TRoleRule rule) {
    Rule = rule;
    UpdateActions();
}

void TSectionBaseForm::UpdateActions() {
    UpdateSectionActions();
}

void TSectionBaseForm::UpdateSectionActions() {
    if (MainGrid()) {
        EnableRecordActions(*MainGrid(), Rule, ActionAdd, ActionEdit, ActionDelete);
        return;
    }
    const TRecordActionStates states = RecordActionStates(-1, Rule, IsAdministrator());
    ActionAdd->setEnabled(states.Add);
    ActionEdit->setEnabled(states.Edit);
    ActionDelete->setEnabled(states.Delete);
}

void TSectionBaseForm::AddRecord() {
    if (MainFlows)
        MainFlows->Add();
}

void TSectionBaseForm::EditRecord() {
    if (MainFlows)
        MainFlows->Edit();
}

void TSectionBaseForm::DeleteRecord() {
    if (MainFlows)
        MainFlows->Delete();
}

void TSectionBaseForm::ExportMainGrid() {
    if (MainGrid())
        ShowExportDialog(this, *MainGrid(), ScreenTitle());
}

void TSectionBaseForm::DetachGrids() {
    for (TDataGrid* grid : findChildren<TDataGrid*>()) {
        grid->blockSignals(true);
        grid->SetDataSource(nullptr);
    }
}

void TSectionBaseForm::KeepColumnWidths(TDataGrid& grid, const QString& configSection) {
    // Without the program's configuration (a section shown on its own), or
    // until the screen's widths were first saved, the grid keeps the widths
    // it was given.
    const TConfigManager* config = ConfigManager();
    if (config && config->HasColumnWidths(configSection))
        grid.LoadColumnWidths(configSection, *config);
    SavedWidths.append(qMakePair(QPointer<TDataGrid>(&grid), configSection));
}

void TSectionBaseForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateActions();
}
