#pragma once
// Service types, services and who used them.

#include "store/store_core.h"

class TServiceStore : public virtual TStoreCore {
public:
};
