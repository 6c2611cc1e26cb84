#pragma once
// The master-data sections of the Home tab (room types now; rooms, services
// and guests as they come).

class IScreenRegistry;

void RegisterMasterDataScreens(IScreenRegistry& registry);
