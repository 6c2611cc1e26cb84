#pragma once
// The yearly rate plan and plan pricing.

#include "store/store_core.h"

class TRatePlanStore : public virtual TStoreCore {
public:
};
