#include "app/main_form.h"
#include "app/screen_registry.h"

void RegisterStaffScreens(TMainForm& form) { (void)form; }
