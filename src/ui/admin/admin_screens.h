#pragma once
// The administration tab: staff section, password, settings, backup and restore.

class IScreenRegistry;

void RegisterAdminScreens(IScreenRegistry& registry);
