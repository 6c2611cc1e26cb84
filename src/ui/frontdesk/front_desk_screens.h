#pragma once
// The front desk's screens on the ribbon: the arrival list, the departure
// list and the room search center (hotel --screenshot CheckIn, CheckOut,
// RoomSearch draw them).

class IScreenRegistry;

void RegisterFrontDeskScreens(IScreenRegistry& registry);
