#include "app/backup_dialogs.h"
#include "app/core/database_backup.h"
#include "app/main_form.h"
#include "app/message_boxes.h"
#include "app/option_form.h"
#include "app/screen_registry.h"
#include "store/frame_manager.h"

void RegisterSettingsScreens(TMainForm& form) {
    TMainForm* owner = &form;
    form.RegisterCommand(QStringLiteral("OptionAction"),
                         [owner] { ShowOptionDialog(owner, QStringLiteral("CommonOptionFrame")); });
    form.RegisterCommand(QStringLiteral("BackupDBAction"), [owner] {
        // The store is there whenever the ribbon is usable; without it there
        // is no open database to copy.
        if (FrameManager)
            RunBackupCommand(owner, FrameManager->Connection());
        else
            ShowInfo(owner, BackupFailedText);
    });
    form.RegisterCommand(QStringLiteral("RestoreDBAction"), [owner] { RunRestoreCommand(owner); });
}
