#pragma once
// The report and occupancy queries.

#include "store/store_core.h"

class TReportStore : public virtual TStoreCore {
public:
};
