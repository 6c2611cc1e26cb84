/*
 * Decides whether a cell's text would be run as a formula and, if so, puts an apostrophe before
 * it; a leading "+" or "-" counts only when something other than arithmetic characters follows.
 */
#include "core/platform/spreadsheet_text.h"

namespace {

bool IsPlainArithmetic(QStringView rest) {
    for (const QChar c : rest) {
        if (!c.isDigit() && c != u' ' && !QStringView(u".,()/+-:").contains(c))
            return false;
    }
    return true;
}

} // namespace

bool LooksLikeFormula(const QString& cell) {
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    if (first == u'=' || first == u'@')
        return true;
    if (first == u'+' || first == u'-')
        return !IsPlainArithmetic(QStringView(cell).mid(1));
    return false;
}

QString SpreadsheetSafeText(const QString& cell) {
    return LooksLikeFormula(cell) ? QLatin1Char('\'') + cell : cell;
}
