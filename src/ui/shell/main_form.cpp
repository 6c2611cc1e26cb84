/*
 * Turns three constant tables (tabs, groups, items) into a ribbon of QActions kept in Actions
 * under their action names, then lets the registry calls plug in section factories, commands and
 * previews by those names. Each item's enabled state depends on whether its screen is registered
 * and on the Resumed and ShutDown flags, so construction leaves everything disabled until
 * PrepareFirstShow runs on the first show. That first show creates the registered sections in
 * ribbon order and shows the reservation center; ShowSection then moves one section at a time into
 * MainPanel's layout. RunAction dispatches a pressed item by its kind, and Guarded turns store
 * errors into messages. Shutdown runs once: it disables the actions, closes the store and only
 * then frees the sections.
 */
#include "ui/shell/main_form.h"

#include "core/config/app_title.h"
#include "core/config/data_folder.h"
#include "core/config/installed_files.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/admin/admin_screens.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_base_form.h"
#include "ui/frontdesk/front_desk_screens.h"
#include "ui/masterdata/master_data_screens.h"
#include "ui/reports/report_screens.h"
#include "ui/reservations/reservation_screens.h"
#include "ui/shell/about_form.h"
#include "ui/shell/main_status_bar.h"
#include "ui/shell/server_away_banner.h"
#include "ui/shell/server_password_form.h"
#include "ui/shell/setup_checklist.h"
#include "ui/shell/user_guide_help.h"
#include "ui/widgets/program_icons.h"
#include "ui/widgets/ribbon.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

namespace {

// Catalogue section used for the item captions and the exit question.
const QString FormSection = QStringLiteral("MainForm");

// Section items are checkable, exclusive in SectionGroup and dispatched to ShowSection; Dialog and
// Command items are treated alike, both run from Commands, and Help and About are enabled even
// without a registered command.
enum class TItemKind { Section, Dialog, Command };

// Name is the key that TGroupInfo::Tab refers to.
struct TTabInfo {
    const char* Name;
    const char* Caption;
};

// Tab must name an entry of Tabs; Name is what TItemInfo::Group refers to.
struct TGroupInfo {
    const char* Tab;
    const char* Name;
    const char* Caption;
};

// One ribbon item. The caption comes from the catalogue (section MainForm,
// key = action name) unless marked fixed; the screen tip's header and second
// line are fixed texts.
struct TItemInfo {
    const char* Group;
    const char* Action;
    const char* Caption;
    bool FixedCaption;
    const char* TipHeader;
    const char* TipText;
    const char* Icon; // resources/icons/<Icon>.svg
    TItemKind Kind;
    int Digit; // Ctrl+digit and Ctrl+Numpad digit; 0 for none
};

// Tabs are added to the ribbon in this order.
constexpr std::array<TTabInfo, 4> Tabs{{
    {"HomeTab", "Home"},
    {"ReportTab", "Reports"},
    {"AdminTab", "Administration"},
    {"HelpTab", "Help"},
}};

// Groups are added to their tab in this order.
constexpr std::array<TGroupInfo, 7> Groups{{
    {"HomeTab", "MyAlertBar", "My Alerts"},
    {"HomeTab", "ReservationBar", "Reservation Management"},
    {"HomeTab", "HotelBar", "Hotel Management"},
    {"ReportTab", "ReportBar", "Reports And Statistics"},
    {"AdminTab", "AdminBar", "Administration"},
    {"AdminTab", "DBBar", "Database"},
    {"HelpTab", "HelpBar", "Help"},
}};

// In ribbon order, which is also the order the sections are created in.
constexpr std::array<TItemInfo, 24> Items{{
    {"MyAlertBar", "CheckInAction", "Arrival List", false, "Arrival List", "", "arrivals", TItemKind::Section,
     0},
    {"MyAlertBar", "CheckOutAction", "Departure List", false, "Departure List", "", "departures",
     TItemKind::Section, 0},
    {"ReservationBar", "ReservationAction", "Reservation Center", false, "Reservation Center", "",
     "reservations", TItemKind::Section, 1},
    {"ReservationBar", "RoomSearchAction", "Room Search Center", false, "Room Search Center", "",
     "room-search", TItemKind::Section, 0},
    {"HotelBar", "GuestAction", "Guest Management", false, "Guest Management", "", "guests",
     TItemKind::Section, 2},
    {"HotelBar", "RoomTypeAction", "RoomType Management", false, "RoomType Management", "", "room-types",
     TItemKind::Section, 3},
    {"HotelBar", "RatePlanAction", "RatePlan", false, "RatePlan", "", "rate-plan", TItemKind::Section, 0},
    {"HotelBar", "RoomAction", "Room Management", false, "Room Management", "", "rooms", TItemKind::Section,
     4},
    {"HotelBar", "ServiceAction", "Service Management", false, "Service Management", "", "services",
     TItemKind::Section, 5},
    {"ReportBar", "GuestReservationReportAction", "Guest Reservation", false, "Guest Reservation Report", "",
     "report-guest-reservation", TItemKind::Section, 0},
    {"ReportBar", "LeadTimeReportAction", "Lead Time", false, "Lead Time Report", "", "report-lead-time",
     TItemKind::Section, 0},
    {"ReportBar", "ReservationSourceReportAction", "Reservation Source", false, "Reservation Source Report",
     "", "report-reservation-source", TItemKind::Section, 0},
    {"ReportBar", "RoomReservationReportAction", "Room Reservation", false, "Room Reservation Report", "",
     "report-room-reservation", TItemKind::Section, 0},
    {"ReportBar", "OccupancyRatioReportAction", "Occupancy Ratio", false, "Occupancy Ratio Report",
     "You can get the vacancy ratio and occupancy ratio of your hotel through this report.",
     "report-occupancy-ratio", TItemKind::Section, 0},
    {"ReportBar", "DailyOccupancyReportAction", "Daily Occupancy", false, "Daily Occupancy Report",
     "With this report, you can view which room is occupied by which guest at specified date.",
     "report-daily-occupancy", TItemKind::Section, 0},
    {"ReportBar", "ServiceReportAction", "Service Report", true, "Service Report",
     "This report shows top services", "report-service", TItemKind::Section, 0},
    {"ReportBar", "PeriodOccupancyReportAction", "Period Occupancy", false, "Period Occupancy Report",
     "Room-nights sold, occupancy, average daily rate and revenue per available room of a period.",
     "report-period-occupancy", TItemKind::Section, 0},
    {"AdminBar", "StaffAction", "Staff Management", false, "Staff Management", "You can manage your staff",
     "staff", TItemKind::Section, 0},
    {"AdminBar", "PasswordAction", "Change Password", false, "Change Password",
     "You can change your password", "password", TItemKind::Dialog, 0},
    {"AdminBar", "OptionAction", "Settings", false, "Settings",
     "Setup your currency symbol and hotel information", "settings", TItemKind::Dialog, 0},
    {"DBBar", "BackupDBAction", "Backup Database", false, "Backup Database", "", "backup", TItemKind::Command,
     0},
    {"DBBar", "RestoreDBAction", "Restore Database", false, "Restore Database", "", "restore",
     TItemKind::Command, 0},
    {"HelpBar", "HelpAction", "Online Help", false, "Online Help", "", "help", TItemKind::Command, 0},
    {"HelpBar", "AboutAction", "About", false, "About", "", "about", TItemKind::Dialog, 0},
}};

// The tables hold plain narrow literals, converted here.
QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// Before a FrameManager exists, the English default is used. For example, the exit question then
// reads "Are you sure you want to exit?".
QString CaptionText(const QString& section, const QString& key, const QString& defaultText) {
    return HasFrameManager() ? FrameManager().GetText(section, key, defaultText) : defaultText;
}

// A linear search over the 24 entries. The returned pointer points into the static table, so it
// stays valid for the program's lifetime; it is null for an unknown name.
const TItemInfo* FindItem(const QString& actionName) {
    for (const TItemInfo& item : Items)
        if (actionName == Latin(item.Action))
            return &item;
    return nullptr;
}

// False for unknown names, so RegisterSection ignores them and RunAction treats them as
// non-sections.
bool IsSectionItem(const QString& actionName) {
    const TItemInfo* item = FindItem(actionName);
    return item && item->Kind == TItemKind::Section;
}

QIcon RibbonIcon(const char* name) {
    return ProgramIcon(Latin(name));
}

} // namespace

// The ribbon must exist before RegisterScreens, because registering calls UpdateActionStates,
// which looks every item up in Actions. Since the first show has not happened yet, registering
// only stores factories, and the final UpdateActionStates leaves every item disabled because
// Resumed is still false.
TMainForm::TMainForm(QWidget* parent, TScreenSet screens) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationTitle);
    setWindowIcon(RibbonIcon("rooms"));
    FitMinimumSizeToScreen();
    BuildRibbon();
    BuildHost();
    if (screens == TScreenSet::AllAreas)
        RegisterScreens();
    UpdateActionStates();
}

// Shutdown is idempotent, so after a close answered with Yes it returns at once.
TMainForm::~TMainForm() {
    Shutdown();
}

// The fixed 800×580 is clipped by the free area. For example, 1366×728 gives 800×580, while
// 1280×540 gives 800×540.
QSize TMainForm::MinimumSizeFor(const QSize& available) {
    return QSize(800, 580).boundedTo(available);
}

// A large scale factor (or a small screen) must not push the lower buttons
// off the screen: the minimum never exceeds the screen's free area.
void TMainForm::FitMinimumSizeToScreen() {
    // Without a screen, the bound is 800×580 itself, so the full default minimum applies.
    if (const QScreen* shown = screen())
        setMinimumSize(MinimumSizeFor(shown->availableGeometry().size()));
    else
        setMinimumSize(MinimumSizeFor(QSize(800, 580)));
}

// Each area of screens registers its ribbon items in one function (for
// example RegisterAdminScreens in ui/admin/admin_screens.cpp); a new area
// adds one line here. A ribbon item whose screen is not registered stays
// disabled.
void TMainForm::RegisterScreens() {
    // Registration order does not decide creation order: CreateSections follows the ribbon order
    // of Items.
    RegisterAdminScreens(*this);
    RegisterMasterDataScreens(*this);
    RegisterReservationScreens(*this);
    RegisterFrontDeskScreens(*this);
    RegisterReportScreens(*this);
    // Asked at start by a desk whose database server wants a password.
    RegisterPreview(QStringLiteral("ServerPassword"), [](QWidget* owner) -> QDialog* {
        return new TServerPasswordForm(
            QStringLiteral(
                "connection to server at \"db.local\" (192.168.1.20), port 5432 failed: fe_sendauth: "
                "no password supplied"),
            false, owner);
    });
}

void TMainForm::BuildRibbon() {
    RibbonBar = new TRibbon(this);
    setMenuWidget(RibbonBar);
    // Section buttons are two-state and at most one of them is pressed.
    SectionGroup = new QActionGroup(this);
    // ExclusiveOptional lets all section buttons be unchecked, which UpdatePressedStates needs
    // while no section is current (before any is shown and after Shutdown).
    SectionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    QHash<QString, TRibbonTab*> tabs;
    for (const TTabInfo& tab : Tabs)
        tabs.insert(Latin(tab.Name), RibbonBar->AddTab(Latin(tab.Name), Latin(tab.Caption)));
    QHash<QString, TRibbonGroup*> groups;
    for (const TGroupInfo& group : Groups)
        groups.insert(Latin(group.Name),
                      tabs.value(Latin(group.Tab))->AddGroup(Latin(group.Name), Latin(group.Caption)));

    // Every table item becomes one action, so later Actions.value lookups by a table name always
    // find one.
    for (const TItemInfo& item : Items) {
        const QString name = Latin(item.Action);
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setIcon(RibbonIcon(item.Icon));
        SetScreenTip(action, Latin(item.TipHeader), Latin(item.TipText));
        // Qt's digit key codes are consecutive, so Key_0 + 1 is Key_1. The Reservation Center, for
        // example, gets Ctrl+1 and Ctrl+Numpad 1.
        if (item.Digit > 0) {
            const auto key = Qt::Key(Qt::Key_0 + item.Digit);
            action->setShortcuts(
                {QKeySequence(QKeyCombination(Qt::ControlModifier, key)),
                 QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key))});
        }
        if (item.Kind == TItemKind::Section) {
            action->setCheckable(true);
            SectionGroup->addAction(action);
        }
        // setShortcut replaces the list; HelpAction has Digit 0, so no digit shortcut is lost.
        if (name == QLatin1String("HelpAction"))
            action->setShortcut(QKeySequence(Qt::Key_F1));
        // The name is captured by value, and every trigger goes through RunAction, which does
        // nothing until the actions are resumed.
        connect(action, &QAction::triggered, this, [this, name] { RunAction(name); });
        groups.value(Latin(item.Group))->AddButton(action);
        Actions.insert(name, action);
    }
    // Captions exist from construction on; before login there may be no FrameManager, so the
    // defaults show until PrepareFirstShow applies the texts again.
    ApplyTexts();
}

void TMainForm::BuildHost() {
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setAutoFillBackground(true);
    QPalette palette = MainPanel->palette();
    palette.setColor(QPalette::Window, QColor(236, 242, 250));
    MainPanel->setPalette(palette);
    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(MainPanel);
    // Above the screen shown: what a new hotel still lacks (hidden otherwise).
    SetupChecklist = new TSetupChecklist(MainPanel);
    layout->addWidget(SetupChecklist);
    connect(SetupChecklist, &TSetupChecklist::OpenRequested, this,
            [this](const QString& actionName) { RunAction(actionName); });

    // The shown list's row count, the hotel's name and the logged-in user.
    StatusBar = new TMainStatusBar(this);
    setStatusBar(StatusBar);
    // Above everything while the database server is away (hidden otherwise).
    ServerAway = new TServerAwayBanner(StatusBar, MainPanel);
    layout->insertWidget(0, ServerAway);
}

QLabel* TMainForm::StatusPanel() const {
    return StatusBar->ListPanel();
}

// Runs at construction and again at the first show, when the catalogue can supply translated
// captions.
void TMainForm::ApplyTexts() {
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    setWindowTitle(ApplicationTitle);
    // Tab and group captions are fixed; item captions come from the catalogue.
    for (const TItemInfo& item : Items) {
        const QString caption = Latin(item.Caption);
        // A FixedCaption item ignores the catalogue; for example, "Service Report" stays as
        // written whatever the catalogue holds.
        Actions.value(Latin(item.Action))
            ->setText(item.FixedCaption ? caption : CaptionText(FormSection, Latin(item.Action), caption));
    }
}

// Of the 24 items, 18 are sections (from Arrival List to Staff Management); the order matches
// Items.
QStringList TMainForm::SectionActionNames() {
    QStringList names;
    for (const TItemInfo& item : Items)
        if (item.Kind == TItemKind::Section)
            names.append(Latin(item.Action));
    return names;
}

QAction* TMainForm::Action(const QString& actionName) const {
    return Actions.value(actionName);
}

// Empty factories and non-section names are ignored. Registering again replaces the factory, but
// an already created section is not rebuilt, and after Shutdown nothing new is created.
void TMainForm::RegisterSection(const QString& actionName, TSectionFactory factory) {
    if (!IsSectionItem(actionName) || !factory)
        return;
    SectionFactories.insert(actionName, std::move(factory));
    if (FirstShowDone && !ShutDown && !Section(actionName))
        CreateSection(actionName);
    UpdateActionStates();
}

// A later registration under the same name replaces the earlier one.
void TMainForm::RegisterPreview(const QString& name, TPreviewFactory factory) {
    if (factory)
        Previews.insert(name, std::move(factory));
}

// Previews is a QMap, so the names come back sorted.
QStringList TMainForm::PreviewNames() const {
    return Previews.keys();
}

// An unknown name gives null. The factory receives this window as the owner.
QDialog* TMainForm::MakePreview(const QString& name) {
    const TPreviewFactory factory = Previews.value(name);
    return factory ? factory(this) : nullptr;
}

// Unknown names and section items are rejected. A command registered for Help or About takes
// precedence, because RunAction checks Commands first.
void TMainForm::RegisterCommand(const QString& actionName, TCommand command) {
    const TItemInfo* item = FindItem(actionName);
    if (!item || item->Kind == TItemKind::Section || !command)
        return;
    Commands.insert(actionName, std::move(command));
    UpdateActionStates();
}

TSectionBaseForm* TMainForm::Section(const QString& actionName) const {
    const auto found = Sections.find(actionName);
    return found == Sections.end() ? nullptr : found->second.get();
}

// True as soon as a factory is registered, even while Section() still returns null.
bool TMainForm::HasSection(const QString& actionName) const {
    return SectionFactories.contains(actionName);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FitMinimumSizeToScreen();
    PrepareFirstShow();
}

// ApplyTexts runs now that the logged-in FrameManager can supply catalogue texts. Resumed must be
// set before UpdateActionStates so the buttons enable. Sections must exist before ShowSection
// looks one up. Without a registered reservation section, Section() is null and no section is
// shown.
void TMainForm::PrepareFirstShow() {
    if (FirstShowDone || ShutDown)
        return;
    FirstShowDone = true;
    ApplyTexts();
    Resumed = true; // shortcuts work from now on
    UpdateActionStates();
    CreateSections();
    ShowSection(Section(QStringLiteral("ReservationAction")));
    UpdatePressedStates();
    SetupChecklist->Refresh();
}

// Only registered items are created, walking the ribbon order.
void TMainForm::CreateSections() {
    for (const QString& name : SectionActionNames())
        if (SectionFactories.contains(name))
            CreateSection(name);
}

// If the factory returns null, nothing is stored: HasSection stays true while Section() stays
// null. The new section is hidden until ShowSection places it.
void TMainForm::CreateSection(const QString& actionName) {
    std::unique_ptr<TSectionBaseForm> section(SectionFactories.value(actionName)());
    if (!section)
        return;
    section->hide();
    // Exports from the section are named after its ribbon caption.
    section->SetScreenTitle(Actions.value(actionName)->text().remove(QLatin1Char('&')));
    // The section is stored before Initialize runs, so Section(actionName) inside the lambda finds
    // it. A THotelError from Initialize leaves the section created.
    Sections[actionName] = std::move(section);
    Guarded([this, actionName] { Section(actionName)->Initialize(); });
}

void TMainForm::ShowSection(TSectionBaseForm* section) {
    if (section && section != Current && !ShutDown) {
        if (Current) {
            Current->hide();
            MainPanel->layout()->removeWidget(Current);
            // The previous section is unparented so it leaves MainPanel's layout and is not
            // destroyed with the panel; Sections keeps owning it.
            Current->setParent(nullptr);
        }
        Current = section;
        section->setParent(MainPanel);
        // The screen takes every pixel the bands above it leave.
        static_cast<QBoxLayout*>(MainPanel->layout())->addWidget(section, 1);
        section->show();
        StatusBar->FollowSection(section);
        // The ribbon shows the tab whose button stands for the shown section.
        for (const QString& name : SectionActionNames())
            if (Section(name) == section)
                if (TRibbonTab* tab = RibbonBar->TabFor(Actions.value(name)))
                    RibbonBar->SetCurrentTab(tab);
        // Activation errors are reported without stopping the switch, which has already happened.
        Guarded([section] { section->Activate(); });
        SetupChecklist->Refresh();
    }
    // This runs even for null or an already current section, so a click on the shown section's
    // button re-checks it.
    UpdatePressedStates();
}

void TMainForm::UpdatePressedStates() {
    for (const QString& name : SectionActionNames()) {
        QAction* action = Actions.value(name);
        const bool pressed = Current && Section(name) == Current;
        // Only changed states are set, which avoids needless toggled signals. With Current null,
        // every section button ends unchecked.
        if (action->isChecked() != pressed)
            action->setChecked(pressed);
    }
}

void TMainForm::UpdateActionStates() {
    // Every ribbon item is enabled for every user; the sections apply the roles.
    for (const TItemInfo& item : Items) {
        const QString name = Latin(item.Action);
        bool available = false;
        if (item.Kind == TItemKind::Section)
            available = SectionFactories.contains(name);
        else
            available = Commands.contains(name) || name == QLatin1String("HelpAction") ||
                        name == QLatin1String("AboutAction");
        // Nothing is enabled before the first show or after Shutdown.
        Actions.value(name)->setEnabled(Resumed && !ShutDown && available);
    }
}

void TMainForm::RunAction(const QString& actionName) {
    if (!Resumed || ShutDown)
        return;
    if (IsSectionItem(actionName)) {
        // Pressing the button of the section shown re-asserts the pressed states.
        ShowSection(Section(actionName));
        UpdatePressedStates();
        return;
    }
    // Registered commands are checked before the built-in Help and About handling.
    if (const TCommand command = Commands.value(actionName)) {
        Guarded(command);
        // The settings may have renamed the hotel, a password may have been chosen.
        StatusBar->ShowUserAndHotel();
        SetupChecklist->Refresh();
        return;
    }
    if (actionName == QLatin1String("HelpAction"))
        OpenOnlineHelp();
    else if (actionName == QLatin1String("AboutAction"))
        ShowAbout();
}

// Only THotelError is caught; any other exception propagates to the caller.
void TMainForm::Guarded(const std::function<void()>& work) {
    // A failure of the store ends the operation, not the program: the user
    // sees the message and the window carries on.
    try {
        work();
    } catch (const THotelError& e) {
        qCWarning(lcUi).noquote() << "command failed:" << e.Text();
        ShowError(this, ShortErrorText(e));
    }
}

// The guide ships with the program and is found beside it, so help works
// without a network and always matches the version in use.
void TMainForm::OpenOnlineHelp() {
    OpenUserGuide(this, UserGuideFile(GetProgramFolder()));
}

// The About window lives on the stack for the duration of the modal run.
void TMainForm::ShowAbout() {
    TAboutForm about(this);
    RunModal(about);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // An editor or a question closed: what it stored may complete the checklist.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FirstShowDone && !ShutDown)
        SetupChecklist->Refresh();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // When Shutdown has already run (the EndProgram path), the window closes without asking.
    if (ShutDown) {
        event->accept();
        return;
    }
    const QString question = CaptionText(FormSection, QStringLiteral("ExitError"),
                                         QStringLiteral("Are you sure you want to exit?"));
    if (!AskYesNo(this, question)) {
        event->ignore();
        return;
    }
    event->accept();
    Shutdown();
}

// Shutdown goes first, so the closeEvent that close() triggers accepts without asking.
void TMainForm::EndProgram() {
    Shutdown();
    close();
}

void TMainForm::Shutdown() {
    if (ShutDown)
        return;
    // The flags are set before anything is torn down, so RunAction, ShowSection and
    // RegisterSection stop working from here on.
    ShutDown = true;
    Resumed = false;
    UpdateActionStates();
    // The database goes first, so nothing below can write to it any more.
    if (THotelApplication* hotel = THotelApplication::Instance())
        hotel->CloseStore();
    // Sections save their column widths into the configuration while they
    // are destroyed; the application object keeps it until the program ends.
    Current = nullptr;
    // The status bar is detached before the sections die, which disconnects their signal and
    // clears the list panel.
    StatusBar->FollowSection(nullptr);
    for (auto& [name, section] : Sections)
        section.reset();
    Sections.clear();
}
