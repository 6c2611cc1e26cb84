#pragma once
// Reservations, their status history and booked services.

#include "store/store_core.h"

class TReservationStore : public virtual TStoreCore {
public:
};
