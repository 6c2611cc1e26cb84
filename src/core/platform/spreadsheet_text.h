#pragma once
// Text cells of the files a spreadsheet is likely to open (text exports of a
// grid, hotelctl's CSV). A spreadsheet takes a cell that starts with "=",
// "+", "-" or "@" for a formula and runs it: a guest named
// =HYPERLINK("http://...";"Click") would become a live link, and worse
// formulas can reach other programs. Such a cell gets the usual leading
// apostrophe, which spreadsheets read as "this is text" and do not show.
//
// A cell starting with "+" or "-" that holds nothing but digits, blanks and
// . , ( ) / + - : is left as it is: that is how negative numbers and
// international phone numbers look, and without letters or "=" a formula
// can do nothing but arithmetic.

#include <QString>

bool LooksLikeFormula(const QString& cell);
// The cell with a leading apostrophe when it LooksLikeFormula, else as it is.
QString SpreadsheetSafeText(const QString& cell);
