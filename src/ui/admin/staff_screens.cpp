/*
 * Registers the staff section's factory and the Password command, which opens the change-password
 * dialog on the main form.
 */
#include "ui/shell/main_form.h"
#include "ui/framework/screen_registry.h"
#include "ui/admin/password_form.h"
#include "ui/admin/staff_section_form.h"

void RegisterStaffScreens(TMainForm& form) {
    form.RegisterSection(QStringLiteral("StaffAction"), [] { return new TStaffSectionForm(); });
    form.RegisterCommand(QStringLiteral("PasswordAction"), [&form] { ShowPasswordDialog(&form); });
}
