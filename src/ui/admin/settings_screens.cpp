#include "ui/admin/backup_dialogs.h"
#include "core/store/database_backup.h"
#include "ui/shell/main_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/admin/option_form.h"
#include "ui/framework/screen_registry.h"
#include "core/store/frame_manager.h"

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
