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

namespace {
// A database on a server is no file this program can copy or replace: the
// server keeps its own backups.
bool CanCopyDatabase(QWidget* owner) {
    if (!HasFrameManager() || FrameManager().EngineHas(TEngineCapability::OnlineCopy))
        return true;
    ShowInfo(owner, FrameManager().GetText(QStringLiteral("MainForm"), QStringLiteral("ServerKeepsBackups"),
                                           QStringLiteral("This database is kept on a database server, which keeps "
                                                          "its own backups. Ask its administrator to back it up "
                                                          "or to restore it.")));
    return false;
}
} // namespace

void RegisterAdminScreens(IScreenRegistry& registry) {
    QWidget* owner = registry.CommandOwner();
    registry.RegisterSection(QStringLiteral("StaffAction"), [] { return new TStaffSectionForm(); });
    registry.RegisterCommand(QStringLiteral("PasswordAction"), [owner] { ShowPasswordDialog(owner); });
    registry.RegisterCommand(QStringLiteral("OptionAction"),
                             [owner] { ShowOptionDialog(owner, QStringLiteral("CommonOptionFrame")); });
    registry.RegisterCommand(QStringLiteral("BackupDBAction"), [owner] {
        // The store is there whenever the ribbon is usable; without it there
        // is no open database to copy.
        if (!CanCopyDatabase(owner))
            return;
        if (HasFrameManager())
            RunBackupCommand(owner, FrameManager());
        else
            ShowInfo(owner, BackupFailedText);
    });
    // The restored file is the database from the next start on; the program
    // ends so that no work typed meanwhile goes into the replaced one.
    registry.RegisterCommand(QStringLiteral("RestoreDBAction"), [owner, &registry] {
        if (CanCopyDatabase(owner) && RunRestoreCommand(owner))
            registry.EndProgram();
    });
    // Asked after a login with an empty password (the shell runs it).
    registry.RegisterPreview(QStringLiteral("SetPassword"),
                             [](QWidget* owner) -> QDialog* { return new TSetPasswordForm(owner); });
}
