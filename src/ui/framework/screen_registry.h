#pragma once
// Each family of screens registers its ribbon items with the main window in
// its own function, so families can be added without touching each other.

class TMainForm;

// Staff section, password dialog (src/setup/staff_screens.cpp).
void RegisterStaffScreens(TMainForm& form);
// Settings, backup and restore (src/app/settings_screens.cpp).
void RegisterSettingsScreens(TMainForm& form);
// Room types, and the other master-data sections as they come (src/setup/master_data_screens.cpp).
void RegisterMasterDataScreens(TMainForm& form);
