#include "ui/admin/admin_screens.h"

#include "core/store/database_backup.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/admin/backup_dialogs.h"
#include "ui/admin/option_form.h"
#include "ui/admin/password_form.h"
#include "ui/admin/set_password_form.h"
#include "ui/admin/staff_section_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/screen_registry.h"

void RegisterAdminScreens(IScreenRegistry& registry) {
    QWidget* owner = registry.CommandOwner();
    registry.RegisterSection(QStringLiteral("StaffAction"), [] { return new TStaffSectionForm(); });
    registry.RegisterCommand(QStringLiteral("PasswordAction"), [owner] { ShowPasswordDialog(owner); });
    registry.RegisterCommand(QStringLiteral("OptionAction"),
                             [owner] { ShowOptionDialog(owner, QStringLiteral("CommonOptionFrame")); });
    registry.RegisterCommand(QStringLiteral("BackupDBAction"), [owner] {
        // The store is there whenever the ribbon is usable; without it there
        // is no open database to copy.
        if (HasFrameManager())
            RunBackupCommand(owner, FrameManager());
        else
            ShowError(owner, BackupFailureText(BackupFailedText, QStringLiteral("No database is open.")));
    });
    // The restored file is the database from the next start on; the program
    // ends so that no work typed meanwhile goes into the replaced one. On a
    // server the backup replaces the server's hotel for every desk, and this
    // desk starts anew on it the same way.
    registry.RegisterCommand(QStringLiteral("RestoreDBAction"), [owner, &registry] {
        const bool onServer = HasFrameManager() && !FrameManager().EngineHas(TEngineCapability::OnlineCopy);
        if (onServer ? RunServerRestoreCommand(owner, FrameManager()) : RunRestoreCommand(owner))
            registry.EndProgram();
    });
    // Asked after a login with an empty password (the shell runs it).
    registry.RegisterPreview(QStringLiteral("SetPassword"),
                             [](QWidget* owner) -> QDialog* { return new TSetPasswordForm(owner); });
}
