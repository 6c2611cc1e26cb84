#include "app/main_form.h"
#include "app/screen_registry.h"

void RegisterSettingsScreens(TMainForm& form) { (void)form; }
