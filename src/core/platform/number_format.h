#pragma once
// The display-format mini-language used for money and counts on every screen
// and printout, e.g. "$,0.00;$-,0.00" or ",0 Guests".
//
// A format has up to three sections separated by ";": positive (and zero),
// negative, zero. In a section:
//   0        digit placeholder, always shows a digit
//   #        optional digit: shows nothing for a leading (or trailing) zero
//   .        where the decimal point goes (only the first one counts)
//   ,        anywhere in the integer part: group the integer digits in thousands
//   E+0 E-0  (also e+ e-, with one or more 0s) scientific notation; "+" always
//            writes the exponent's sign, "-" only a minus
//   '...' "..." literal text
// Every other character is copied as it is ("$", "Total ", " Guests").
//
// The negative section shows the magnitude (it writes its own "-"); without
// one, a negative number gets a "-" at the very front of the positive
// section's text. A value that rounds to zero under its section is shown with
// the zero section, or else with the positive one and no minus. Rounding is to
// 15 significant digits first, then half away from zero at the last shown
// digit, so 2.675 with "0.00" gives "2.68".
// An empty format (or empty positive section) gives the plain number with up
// to 15 significant digits. NaN and infinities give "NAN", "INF" and "-INF".

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

// Uses the default QLocale()'s group separator and decimal point.
QString FormatNumber(const QString& format, double value);
// Same, with the separators of the given locale (QLocale::c() for "," and ".").
QString FormatNumber(const QString& format, double value, const QLocale& locale);

// Makes a text safe to splice into a format as a literal (a currency symbol
// such as "Kč", "E" or "1$"): unchanged when it holds no character the format
// gives a meaning to, otherwise put in double quotes, or in single quotes when
// it holds a double quote. A character that fits neither way is dropped.
QString QuoteFormatLiteral(const QString& text);

// The sections of a display format: split at ";" outside quoted text.
QStringList SplitFormatSections(const QString& format);

// One section of a display format, read into its parts; for writers that
// turn the format into another program's format language (spreadsheets).
struct TFormatItem {
    enum TKind { Literal, IntegerDigit, FractionDigit, DecimalPoint, Exponent };
    TKind Kind;
    QString Text;      // Literal: the text; Exponent: the "E"/"e" as written
    QChar Placeholder; // '0' or '#' for digits; '+' or '-' for the exponent sign
    int Width = 0;     // Exponent: minimum number of exponent digits
};

struct TFormatSection {
    std::vector<TFormatItem> Items;
    int IntegerCount = 0;
    int FractionCount = 0;
    int FirstIntegerZero = 0; // index of the first '0' among integer placeholders
    int LastFractionZero = 0; // 1-based position of the last '0' after the point
    bool Thousands = false;
    bool Scientific = false;

    bool HasDigits() const { return IntegerCount + FractionCount > 0; }
};

// Reads one section (no ";") the way FormatNumber does.
TFormatSection ParseFormatSection(const QString& text);
