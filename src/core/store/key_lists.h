#pragma once
// Conditions naming records by their keys, for statements that read a list
// of known records. A statement stays a constant text whatever the keys: a
// run names a fixed number of keys (one of a few sizes, the last places
// filled up with the run's first key), and a long list takes several runs.

#include "core/platform/sql_value.h"

#include <QString>
#include <vector>

// "<column> In (?, ?, ...)" and its values, one condition per run; none for
// no keys. The column is a name of the program's own.
std::vector<TBoundSql> KeyListConditions(const QString& column, const std::vector<int>& keys);
