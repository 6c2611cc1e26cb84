#pragma once
// Conditions kept as text in the database (a guest group's "Filter") are the
// one place where a statement's text comes from outside the program. They are
// never inserted as written: this reader takes the condition apart, accepts
// only a plain condition on the one table's own columns, and builds it anew
// from the columns, the operators and a "?" for every constant, the constants
// becoming bound values.
//
// Accepted, in the Jet dialect the conditions are written in:
//   comparisons            Code <> ''   Status >= 2   CreateDate < #2024-01-31#
//   [Not] Like             EMail Like '%@%'   Name Not Like 'A%'
//   Is [Not] Null          Company Is Not Null
//   [Not] In (constants)   GuestTypeID In (1, 2, 3)
//   [Not] Between a And b  CreateDate Between #2024-01-01# And #2024-12-31 23:59:59#
//   And, Or, Not and parentheses
// with text ('...' or "..."), number (12, -3, 1.5) and #date# constants, a
// column written plain, in brackets or after the table's own name.
// Everything else (a sub-select, a function, another table's column, an
// unknown column, ";", a comment, arithmetic) is refused with a TSqlError
// that says what was found and where.

#include "core/platform/sql_engine.h"
#include "core/platform/sql_value.h"

#include <QString>

// The condition rebuilt for `table`: its text holds only the table's column
// names (in brackets), operators, keywords, parentheses and "?", its values
// the constants in the order they stood. Throws TSqlError(reason, condition).
TBoundSql TranslateStoredCondition(const QString& condition, const TSqlTableInfo& table);
