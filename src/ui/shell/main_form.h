#pragma once
// The main window: the ribbon across the top, the host panel (MainPanel) in
// which one workspace section is shown at a time, and a status bar.
//
// Creating it creates the shared ResourceManager and ConfigManager. When it
// is first shown (after login) it resumes its actions, creates every
// registered section once and shows the reservation center. Closing it asks
// first; on Yes it frees FrameManager, ResourceManager, the sections (which
// save their column widths) and ConfigManager last.
//
// Sections and dialogs are plugged in by name: a ribbon item whose screen
// is not registered stays disabled. See RegisterScreens() in main_form.cpp.

#include "ui/framework/section_helpers.h"

#include <QHash>
#include <QMainWindow>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class TRibbon;
class TSectionBaseForm;

// Who frees FrameManager when the window shuts down: the program hands it
// over; tests that hold their own keep it.
enum class TFrameManagerOwnership { Owned, Borrowed };

// The online help page opened by the Help button.
inline const QString OnlineHelpAddress = QStringLiteral("https://www.corvane.example/ostrel/help/");

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    using TSectionFactory = std::function<TSectionBaseForm*()>;
    using TCommand = std::function<void()>;

    explicit TMainForm(TFrameManagerOwnership ownership = TFrameManagerOwnership::Owned,
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- screens
    // Makes the section of a ribbon item available (for example
    // "GuestAction"); the factory creates it unparented. Registered before
    // the first show, the section is created then, in ribbon order;
    // afterwards, at once. Unknown or non-section names are ignored.
    void RegisterSection(const QString& actionName, TSectionFactory factory);
    // The command or modal dialog behind a ribbon item that is not a section
    // (PasswordAction, OptionAction, BackupDBAction, RestoreDBAction; Help
    // and About have their own).
    void RegisterCommand(const QString& actionName, TCommand command);

    // Hides the current section and shows this one in the host panel,
    // running its activation hook, unless it already is the current one;
    // then presses exactly the button of the section shown.
    void ShowSection(TSectionBaseForm* section);
    TSectionBaseForm* CurrentSection() const { return Current; }
    // The section of a ribbon item; null until it is created.
    TSectionBaseForm* Section(const QString& actionName) const;
    bool HasSection(const QString& actionName) const;

    // --- parts
    QAction* Action(const QString& actionName) const;
    TRibbon* Ribbon() const { return RibbonBar; }
    QWidget* HostPanel() const { return MainPanel; }
    QLabel* StatusPanel() const { return StatusText; }

    // Captions of a lookup list and of its name column (lookup kinds 1-15;
    // empty for the gender kind, which has no editor), read on the first show.
    QString LookupCaption(int lookupKind) const;
    QString LookupNameCaption(int lookupKind) const;

    // What the first show does: fonts, captions, lookup captions, actions
    // resumed, sections created and wired, reservation center shown. Runs once.
    void PrepareFirstShow();
    bool ActionsResumed() const { return Resumed; }

    // Frees FrameManager (when owned), ResourceManager, the sections and
    // ConfigManager, in that order. Runs once; closing with Yes runs it.
    void Shutdown();

    // Names of the ribbon items that open sections, in ribbon order.
    static QStringList SectionActionNames();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildRibbon();
    void BuildHost();
    void RegisterScreens();
    void ApplyTexts();
    void LoadLookupCaptions();
    void CreateSections();
    void CreateSection(const QString& actionName);
    void WireListeners();
    void UpdateActionStates();
    void UpdatePressedStates();
    void RunAction(const QString& actionName);
    void Guarded(const std::function<void()>& work);
    void OpenOnlineHelp();
    void ShowAbout();

    TFrameManagerOwnership Ownership;
    bool OwnsResourceManager = false;
    bool OwnsConfigManager = false;
    bool FirstShowDone = false;
    bool Resumed = false;
    bool ShutDown = false;

    TRibbon* RibbonBar = nullptr;
    QWidget* MainPanel = nullptr;
    QLabel* StatusText = nullptr;
    QActionGroup* SectionGroup = nullptr;
    QHash<QString, QAction*> Actions;
    QHash<QString, TSectionFactory> SectionFactories;
    QHash<QString, TCommand> Commands;
    // Sections live unparented while hidden, so the window owns them here.
    std::map<QString, std::unique_ptr<TSectionBaseForm>> Sections;
    TSectionBaseForm* Current = nullptr;
    QHash<int, QPair<QString, QString>> LookupCaptions;
};

// The one main window of the program; null when there is none.
extern TMainForm* MainForm;

// --- who may change what. The main window enables every ribbon item for
// every user; each section applies the rule of its area to its own record
// actions (SetRoleRule of the section base).

enum class TRoleArea {
    MasterData,            // services, room types with rates and amenities, rooms, staff
    GuestsAndReservations, // guests section, reservation center
    ReservationSubLists,   // reservations listed in the rooms and guests sections
    ReservationServices,   // services of a reservation in the reservation center
    Other,                 // arrivals, departures, room search, rate plan, reports, dialogs
};

// Administrators may do everything everywhere; what ordinary users may not
// do depends on the area.
TRoleRule RoleRuleOf(TRoleArea area);
