#pragma once
// Rooms, room groups and the free-room search.

#include "store/store_core.h"

class TRoomStore : public virtual TStoreCore {
public:
};
