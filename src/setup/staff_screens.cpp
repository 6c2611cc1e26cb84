/*
 * Registers the staff section and the password command with the main form; the command keeps a
 * reference to the form, which must therefore outlive it.
 */
#include "app/main_form.h"
#include "app/screen_registry.h"
#include "setup/password_form.h"
#include "setup/staff_section_form.h"

void RegisterStaffScreens(TMainForm& form) {
    form.RegisterSection(QStringLiteral("StaffAction"), [] { return new TStaffSectionForm(); });
    form.RegisterCommand(QStringLiteral("PasswordAction"), [&form] { ShowPasswordDialog(&form); });
}
