#pragma once
// Guests, their notes, reservations and service histories.

#include "store/store_core.h"

class TGuestStore : public virtual TStoreCore {
public:
};
