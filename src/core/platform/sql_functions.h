#pragma once
// Functions and the text collation that make SQLite behave like the Jet engine the
// program's statements were written for. Register them on every connection right after
// it is opened: the schema declares its text columns with the collation, so a connection
// without it cannot even read those tables.
//
//   collation UNOCASE   case-insensitive for every letter (Unicode simple case folding),
//                       accent-sensitive; a total order, usable by indexes and Order By.
//   like(p, t [, esc])  replaces SQLite's LIKE: % and _ wildcards, same case rule as
//                       UNOCASE ("Émile" Like 'é%'); a wildcard in brackets stands
//                       for itself ("[%]", "[_]", "[[]"), any other "[" is ordinary.
//   Folded(t)           the text with every letter folded as UNOCASE folds it (what the
//                       index of guests' names holds).
//   DateDiff(i, d1, d2) whole intervals from d1 to d2: 'd' calendar days (time ignored),
//                       'ww' weeks (days / 7), 'm' months, 'yyyy' years, 'h' 'n' 's' from
//                       the exact time difference. Truncated toward zero.
//   Year(d) Month(d) Day(d) Weekday(d)   Weekday: 1 = Sunday ... 7 = Saturday.
//
// Dates are the canonical texts "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-dd"; a NULL argument
// gives NULL, anything else is an SQL error naming the function and the value.

#include <sqlite3.h>

inline constexpr const char* TextCollationName = "UNOCASE";

// Throws TSqlError when SQLite refuses a registration.
void RegisterSqlFunctions(sqlite3* db);
