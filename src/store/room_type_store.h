#pragma once
// Room types with their rates and amenities.

#include "store/store_core.h"

class TRoomTypeStore : public virtual TStoreCore {
public:
};
