#pragma once
// How the program's text collation sees one character: letter case folded
// code point by code point (simple case folding), accents kept. The
// database's collation, a grid's text sort and the reports' merging by name
// all fold with this one function, so they agree on which texts are equal
// and in which order they come.

#include <QChar>

constexpr unsigned char AsciiFolded(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline char32_t FoldedCodePoint(char32_t code) {
    if (code < 0x80)
        return AsciiFolded(static_cast<unsigned char>(code));
    if (code > 0x10FFFF)
        return code; // the engine's marks for bytes that are no UTF-8
    return QChar::toCaseFolded(code);
}
