/*
 * Builds the application's main window: it creates the shared ResourceManager and ConfigManager,
 * applies the standard font and sets up a central panel that shows the title, the data folder and
 * the database file name. The status bar and the exit question use FrameManager only when it
 * exists and fall back to plain text otherwise. The destructor frees FrameManager before the other
 * two managers.
 */
#include "app/main_form.h"

#include "app/app_title.h"
#include "app/core/config_manager.h"
#include "app/core/data_folder.h"
#include "app/core/main_data_module.h"
#include "app/core/resource_manager.h"
#include "app/message_boxes.h"
#include "store/frame_manager.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationTitle);
    ResourceManager = new TResourceManager();
    ConfigManager = new TConfigManager();
    // The window's font is copied, changed by ApplyStandardFont and set back, so widgets created
    // later, the status panel included, inherit it.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    BuildStatusPanel();
    resize(1024, 700);
}

// Each pointer is set to null after deletion, so code that checks FrameManager, as
// BuildStatusPanel and closeEvent do, then sees that it is gone.
TMainForm::~TMainForm() {
    delete FrameManager;
    FrameManager = nullptr;
    delete ResourceManager;
    ResourceManager = nullptr;
    delete ConfigManager;
    ConfigManager = nullptr;
}

void TMainForm::BuildStatusPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(ApplicationTitle, panel);
    QFont big = title->font();
    // The title is six points larger than the panel's font and bold, e.g. 9 pt becomes 15 pt.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    // With no store yet there is no current user, and the status bar stays empty.
    QString user = FrameManager ? FrameManager->CurrentUser().Name : QString();
    auto* info = new QLabel(panel);
    info->setObjectName(QStringLiteral("lblDataFolder"));
    // The path can be selected with the mouse, so it can be copied.
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    info->setText(QStringLiteral("Data folder: %1\nDatabase: %2")
                      .arg(GetDataFolder(), TMainDataModule::GetDatabaseFileName()));
    layout->addWidget(info);
    layout->addStretch(1);
    setCentralWidget(panel);
    statusBar()->showMessage(user.isEmpty() ? QString() : user);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Answering yes accepts the event and the window closes; answering no ignores it and the
    // window stays open.
    if (AskYesNo(this, FrameManager ? FrameManager->GetText(QStringLiteral("MainForm"), QStringLiteral("ExitError"),
                                                            QStringLiteral("Are you sure you want to exit?"))
                                    : QStringLiteral("Are you sure you want to exit?")))
        event->accept();
    else
        event->ignore();
}
