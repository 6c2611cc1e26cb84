#pragma once
// The main window: the ribbon across the top, the host panel (MainPanel) in
// which one workspace section is shown at a time, and a status bar.
//
// When it is first shown (after login) it resumes its actions, creates every
// registered section once and shows the reservation center. Closing it asks
// first; on Yes it closes the store (so nothing can write to the database any
// more) and frees the sections, which save their column widths into the
// configuration; the application object frees the configuration afterwards.
//
// Sections and dialogs are plugged in by name through the screen registry:
// a ribbon item whose screen is not registered stays disabled. See
// RegisterScreens() in main_form.cpp.

#include "ui/framework/screen_registry.h"
#include "ui/framework/section_helpers.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class TMainStatusBar;
class TServerAwayBanner;
class TSetupChecklist;
class TRibbon;
class TSectionBaseForm;

class TMainForm : public QMainWindow, public IScreenRegistry {
    Q_OBJECT
public:
    // The window's minimum size on a screen whose free area is `available`.
    static QSize MinimumSizeFor(const QSize& available);

    // Which screens the window registers by itself: every area's (the
    // program), or none, for a caller that registers its own (the window's tests).
    enum class TScreenSet { AllAreas, None };

    explicit TMainForm(QWidget* parent = nullptr, TScreenSet screens = TScreenSet::AllAreas);
    ~TMainForm() override;

    // --- screens
    // Makes the section of a ribbon item available (for example
    // "GuestAction"); the factory creates it unparented. Registered before
    // the first show, the section is created then, in ribbon order;
    // afterwards, at once. Unknown or non-section names are ignored.
    void RegisterSection(const QString& actionName, TSectionFactory factory) override;
    // The command or modal dialog behind a ribbon item that is not a section
    // (PasswordAction, OptionAction, BackupDBAction, RestoreDBAction; Help
    // and About have their own).
    void RegisterCommand(const QString& actionName, TCommand command) override;
    QWidget* CommandOwner() override { return this; }
    void RegisterPreview(const QString& name, TPreviewFactory factory) override;
    void EndProgram() override;
    // The dialogs that can be drawn on their own, by name, and one of them made.
    QStringList PreviewNames() const;
    QDialog* MakePreview(const QString& name);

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
    // The status bar and its panel of the shown list's status.
    TMainStatusBar* StatusLine() const { return StatusBar; }
    // The first-start checklist above the screens of a new hotel.
    TSetupChecklist* Checklist() const { return SetupChecklist; }
    TServerAwayBanner* ServerAwayBanner() const { return ServerAway; }
    QLabel* StatusPanel() const;

    // What the first show does: fonts, captions, actions resumed, sections
    // created, reservation center shown. Runs once.
    void PrepareFirstShow();
    bool ActionsResumed() const { return Resumed; }

    // Closes the store, then frees the sections (which save their column
    // widths). Runs once; closing with Yes runs it.
    void Shutdown();

    // Names of the ribbon items that open sections, in ribbon order.
    static QStringList SectionActionNames();

protected:
    void showEvent(QShowEvent* event) override;
    void FitMinimumSizeToScreen();
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window (a dialog closed): the checklist looks again.
    void changeEvent(QEvent* event) override;

private:
    void BuildRibbon();
    void BuildHost();
    void RegisterScreens();
    void ApplyTexts();
    void CreateSections();
    void CreateSection(const QString& actionName);
    void UpdateActionStates();
    void UpdatePressedStates();
    void RunAction(const QString& actionName);
    void Guarded(const std::function<void()>& work);
    void OpenOnlineHelp();
    void ShowAbout();

    bool FirstShowDone = false;
    bool Resumed = false;
    bool ShutDown = false;

    TRibbon* RibbonBar = nullptr;
    QWidget* MainPanel = nullptr;
    TMainStatusBar* StatusBar = nullptr;
    TSetupChecklist* SetupChecklist = nullptr;
    TServerAwayBanner* ServerAway = nullptr;
    QActionGroup* SectionGroup = nullptr;
    QHash<QString, QAction*> Actions;
    QHash<QString, TSectionFactory> SectionFactories;
    QHash<QString, TCommand> Commands;
    QMap<QString, TPreviewFactory> Previews;
    // Sections live unparented while hidden, so the window owns them here.
    std::map<QString, std::unique_ptr<TSectionBaseForm>> Sections;
    TSectionBaseForm* Current = nullptr;
};
