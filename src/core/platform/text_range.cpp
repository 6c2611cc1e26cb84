#include "core/platform/text_range.h"

#include <QChar>
#include <QList>

namespace {
// The collation's folding: ASCII letters to lower case, every other code
// point by Unicode simple case folding.
char32_t Fold(char32_t code) {
    return QChar::toCaseFolded(code);
}
} // namespace

TTextRange StartsWithRange(const QString& prefix) {
    TTextRange range;
    QList<uint> codes = prefix.toUcs4();
    if (codes.isEmpty())
        return range;
    for (uint& code : codes)
        code = Fold(code);
    range.Lower = QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
    const char32_t last = codes.last();
    // The next code point that is a character of its own: surrogates are
    // halves, and control characters (DEL after '~', the C1 block) would be
    // left out of the statement, cutting the bound short.
    char32_t next = last + 1;
    while (next <= 0x10FFFF && ((next >= 0xD800 && next <= 0xDFFF) || QChar::isNonCharacter(next) ||
                                QChar::category(next) == QChar::Other_Control))
        ++next;
    if (next > 0x10FFFF || Fold(next) <= last || Fold(Fold(next)) != Fold(next))
        return range;
    codes.last() = Fold(next);
    range.Upper = QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
    return range;
}
