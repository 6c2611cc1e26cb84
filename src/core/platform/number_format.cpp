/*
 * Formats a double under a display format. FormatNumber splits the format into sections, picks the
 * one for the value's sign, reads it with ParseFormatSection into items and placeholder counts,
 * rounds the magnitude with RoundedFor, and lets TRenderer walk the items, writing literals,
 * digits, separators and the exponent. Values are held as TDecimal digit strings, so rounding
 * happens on decimal digits rather than on the binary double. Exact zero and values that round to
 * zero go through FormatZero, and an empty section falls back to FormatGeneral.
 */
#include "core/platform/number_format.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A double keeps 15 significant decimal digits exactly, so digits beyond these are conversion
// noise.
constexpr int SignificantDigits = 15;

// A non-negative decimal number as 0.Digits x 10^Exponent. Digits carries no
// leading or trailing zeros and is empty for zero.
struct TDecimal {
    // 123.45 is held as Digits "12345" with Exponent 3, that is 0.12345 x 10^3.
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.empty(); }

    // The digit standing for 10^power.
    char DigitAt(int power) const {
        // With "12345" and Exponent 3, power 0 gives index 2 ('3') and power -1 gives index 3
        // ('4'); positions outside the digits read as '0', which is what surplus '0' placeholders
        // print.
        const int index = Exponent - 1 - power;
        return index >= 0 && index < int(Digits.size()) ? Digits[std::size_t(index)] : '0';
    }

    // Number of digits left of the decimal point (0 for values below one).
    int IntegerDigits() const { return IsZero() ? 0 : std::max(Exponent, 0); }

    // Position (1-based) of the last non-zero digit after the decimal point.
    int LastFractionDigit() const { return IsZero() ? 0 : std::max(int(Digits.size()) - Exponent, 0); }

    // Resetting Exponent keeps a single form for zero, the same as a default-constructed TDecimal.
    void StripTrailingZeros() {
        while (!Digits.empty() && Digits.back() == '0')
            Digits.pop_back();
        if (Digits.empty())
            Exponent = 0;
    }

    // Keeps the first `count` digits, rounding half away from zero.
    void RoundToDigits(int count) {
        if (IsZero() || count >= int(Digits.size()))
            return;
        // A negative count means the rounding position lies left of the first digit, e.g. 0.004
        // under "0.0" (Exponent -2, count -1), so the value becomes zero.
        if (count < 0) {
            *this = {};
            return;
        }
        // Only the magnitude is held here, so rounding up the kept digits is rounding half away
        // from zero.
        const bool up = Digits[std::size_t(count)] >= '5';
        Digits.resize(std::size_t(count));
        if (up) {
            // The carry runs through trailing nines: "1996" kept to 3 digits becomes "199", loses
            // its nines to "1", then becomes "2".
            while (!Digits.empty() && Digits.back() == '9')
                Digits.pop_back();
            if (Digits.empty()) {
                // All nines: 0.99.. x 10^e becomes 0.1 x 10^(e+1).
                Digits.push_back('1');
                ++Exponent;
            } else {
                ++Digits.back();
            }
        }
        // Truncation can leave zeros at the end, e.g. "1204" kept to 3 digits is "120".
        StripTrailingZeros();
    }
};

// The magnitude of a finite value, rounded to 15 significant digits: this is
// what hides the binary noise (2.675 is stored as 2.67499999...).
TDecimal ToDecimal(double value) {
    TDecimal result;
    value = std::fabs(value);
    if (value == 0)
        return result;
    char buffer[64];
    // "%.*e" with precision 14 writes d.dddddddddddddde±XX; 2.675 gives "2.67500000000000e+00".
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, value);
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            result.Digits += *p;
    }
    // printf's form is d.ddd x 10^n while TDecimal is 0.dddd x 10^(n+1); 2.675 ends as "2675" with
    // Exponent 1.
    result.Exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    result.StripTrailingZeros();
    return result;
}

// An E counts as an exponent only when followed by a sign and a 0; otherwise it is copied as a
// literal letter.
bool IsExponentAt(const QString& text, qsizetype i) {
    return (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e')) && i + 2 < text.size() &&
           (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-')) &&
           text[i + 2] == QLatin1Char('0');
}

// Adjacent literal characters merge into one item, so a run like "Total " is one Literal.
void AddLiteral(TFormatSection& section, const QString& text) {
    if (!section.Items.empty() && section.Items.back().Kind == TFormatItem::Literal)
        section.Items.back().Text += text;
    else
        section.Items.push_back({TFormatItem::Literal, text, QChar(), 0});
}

struct TSeparators {
    QString Decimal;
    QString Group;
};

// Holds references to its section, number and separators, which must outlive Render.
class TRenderer {
public:
    TRenderer(const TFormatSection& section, const TDecimal& number, const TSeparators& separators)
        : Section(section), Number(number), Separators(separators) {}

    QString Render(bool minus) {
        Result.clear();
        if (minus)
            Result += QLatin1Char('-');
        // Scientific output fills exactly the integer placeholders; fixed output writes all of the
        // number's own integer digits.
        const int integerDigits = !Section.Scientific ? Number.IntegerDigits()
                                  : Number.IsZero()   ? 0
                                                      : Section.IntegerCount;
        // Fraction digits are shown up to the last '0' placeholder, or further while the rounded
        // number has digits: "0.0#" writes 2 as "2.0", 2.5 as "2.5" and 2.57 as "2.57".
        const int fractionShown = std::max(Section.LastFractionZero, FractionDigitsOfNumber());
        int integerPosition = 0;
        int fractionPosition = 0;
        for (const TFormatItem& item : Section.Items) {
            switch (item.Kind) {
            case TFormatItem::Literal: Result += item.Text; break;
            case TFormatItem::IntegerDigit: {
                // Powers count down across placeholders. With "#,##0" and 12345 (IntegerCount 4,
                // five digits), the first placeholder has power 3, so the loop first writes power
                // 4, which gives "12,345".
                const int power = Section.IntegerCount - 1 - integerPosition;
                // Digits that have no placeholder of their own go in front of the first one.
                if (integerPosition == 0) {
                    for (int extra = integerDigits - 1; extra > power; --extra)
                        AddIntegerDigit(extra);
                }
                // A placeholder beyond the number's digits writes a '0' only from the first '0'
                // placeholder on: "#0.0" with 0.5 skips the '#' and writes "0.5".
                if (power < integerDigits || integerPosition >= Section.FirstIntegerZero)
                    AddIntegerDigit(power);
                ++integerPosition;
                break;
            }
            case TFormatItem::DecimalPoint:
                // Without integer placeholders, the integer digits go at the point: ".00" with
                // 12.5 gives "12.50", with 0.5 gives ".50".
                if (Section.IntegerCount == 0) {
                    for (int power = integerDigits - 1; power >= 0; --power)
                        AddIntegerDigit(power);
                }
                // The point is written only when fraction digits follow, so "0.##" with 3 gives
                // "3".
                if (fractionShown > 0)
                    Result += Separators.Decimal;
                break;
            case TFormatItem::FractionDigit:
                ++fractionPosition;
                if (fractionPosition <= fractionShown)
                    Result += QLatin1Char(Digit(-fractionPosition));
                break;
            case TFormatItem::Exponent: AddExponent(item); break;
            }
        }
        return Result;
    }

private:
    // In scientific notation the digits are shifted so that the integer
    // placeholders are filled exactly.
    int Shift() const {
        // "0.00E+00" with 12345 rounds to "123" with Exponent 5, so the shift is 4; digits read at
        // power+4 give "1.23" and the exponent written is 4.
        return Section.Scientific && !Number.IsZero() ? Number.Exponent - Section.IntegerCount : 0;
    }

    char Digit(int power) const { return Number.DigitAt(power + Shift()); }

    int FractionDigitsOfNumber() const {
        // In scientific form, the fraction digits are those left over after the integer
        // placeholders are filled.
        return Section.Scientific ? std::max(int(Number.Digits.size()) - Section.IntegerCount, 0)
                                  : Number.LastFractionDigit();
    }

    void AddIntegerDigit(int power) {
        Result += QLatin1Char(Digit(power));
        // A group separator follows each digit at powers 3, 6 and so on, i.e. just before each
        // lower group of three.
        if (Section.Thousands && !Section.Scientific && power > 0 && power % 3 == 0)
            Result += Separators.Group;
    }

    void AddExponent(const TFormatItem& item) {
        const int exponent = Shift();
        Result += item.Text;
        if (exponent < 0)
            Result += QLatin1Char('-');
        else if (item.Placeholder == QLatin1Char('+'))
            Result += QLatin1Char('+');
        // The exponent is zero-padded to the number of 0s written after the sign; width 0 means no
        // padding.
        Result += QStringLiteral("%1").arg(std::abs(exponent), item.Width, 10, QLatin1Char('0'));
    }

    const TFormatSection& Section;
    const TDecimal& Number;
    const TSeparators& Separators;
    QString Result;
};

// Rounds the magnitude to what the section shows.
TDecimal RoundedFor(const TFormatSection& section, double value) {
    // Fixed rounding keeps the digits down to 10^-FractionCount: 2.675 under "0.00" has Exponent
    // 1, keeps 3 digits and becomes "268". Scientific rounding keeps one significant digit per
    // placeholder, with at least one.
    TDecimal number = ToDecimal(value);
    if (section.Scientific)
        number.RoundToDigits(std::max(section.IntegerCount + section.FractionCount, 1));
    else
        number.RoundToDigits(number.Exponent + section.FractionCount);
    return number;
}

// The number without a format: up to 15 significant digits, switching to
// scientific notation for very large and very small magnitudes.
QString FormatGeneral(double value, const TSeparators& separators) {
    const TDecimal number = ToDecimal(value);
    if (number.IsZero())
        return QStringLiteral("0");
    QString result = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(number.Digits.data(), qsizetype(number.Digits.size()));
    // Above 15 integer digits, or below 0.00001 (Exponent under -4), scientific form is used:
    // 1.5e20 is "15" with Exponent 21 and is written "1.5E20".
    if (number.Exponent > SignificantDigits || number.Exponent < -4) {
        result += digits.left(1);
        if (digits.size() > 1)
            result += separators.Decimal + digits.mid(1);
        result += QStringLiteral("E") + QString::number(number.Exponent - 1);
        return result;
    }
    // Below one, -Exponent zeros follow the point: 0.05 is "5" with Exponent -1 and is written
    // "0.05".
    if (number.Exponent <= 0) {
        result +=
            QStringLiteral("0") + separators.Decimal + QString(-number.Exponent, QLatin1Char('0')) + digits;
        return result;
    }
    result += digits.left(number.Exponent);
    // Digits fewer than the integer places are padded: 1200 is "12" with Exponent 4.
    if (digits.size() < number.Exponent)
        result += QString(number.Exponent - digits.size(), QLatin1Char('0'));
    if (digits.size() > number.Exponent)
        result += separators.Decimal + digits.mid(number.Exponent);
    return result;
}

QString FormatZero(const QStringList& sections, const TSeparators& separators) {
    // A zero uses the third section when it exists and is not empty, otherwise the first; it never
    // gets a minus.
    QString section = sections.size() > 2 && !sections[2].isEmpty() ? sections[2] : sections[0];
    if (section.isEmpty())
        return QStringLiteral("0");
    const TDecimal zero;
    return TRenderer(ParseFormatSection(section), zero, separators).Render(false);
}

} // namespace

QString FormatNumber(const QString& format, double value) {
    return FormatNumber(format, value, QLocale());
}

QString FormatNumber(const QString& format, double value, const QLocale& locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const TSeparators separators{locale.decimalPoint(), locale.groupSeparator()};
    const QStringList sections = SplitFormatSections(format);
    // -0.0 compares equal to 0, so a negative zero also takes this path.
    if (value == 0)
        return FormatZero(sections, separators);

    const bool negative = value < 0;
    // An empty negative section counts as absent, and the positive section is used with a leading
    // minus.
    const bool ownNegativeSection = negative && sections.size() > 1 && !sections[1].isEmpty();
    const QString& text = ownNegativeSection ? sections[1] : sections[0];
    if (text.isEmpty())
        return FormatGeneral(value, separators);

    const TFormatSection section = ParseFormatSection(text);
    const TDecimal number = RoundedFor(section, value);
    // A nonzero value that rounds to nothing, e.g. -0.004 under "0.00", is shown as zero with no
    // minus.
    if (number.IsZero())
        return FormatZero(sections, separators);
    return TRenderer(section, number, separators).Render(negative && !ownNegativeSection);
}

QString QuoteFormatLiteral(const QString& text) {
    static const QString special = QStringLiteral("#.,;'\"Ee%");
    bool needsQuotes = false;
    for (const QChar c : text) {
        // Digits and the listed characters would be read as placeholders, separators or quotes, so
        // their presence forces quoting.
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || special.contains(c)) {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return text;
    if (!text.contains(QLatin1Char('"')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    QString inner = text;
    // Quotes cannot be escaped, since a quoted literal closes at the next matching quote, so
    // single quotes are removed before wrapping the text in single quotes.
    inner.remove(QLatin1Char('\''));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// Splits at ";" outside quotes.
QStringList SplitFormatSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        // Quote characters stay in the section text, so ParseFormatSection still sees them; a
        // quote left open extends to the end of the format.
        current += c;
    }
    sections << current;
    return sections;
}

TFormatSection ParseFormatSection(const QString& text) {
    TFormatSection section;
    bool afterPoint = false;
    bool afterExponent = false;
    int firstIntegerZero = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype close = text.indexOf(c, i + 1);
            // A quote left open takes the rest of the section as a literal.
            if (close < 0)
                close = text.size();
            AddLiteral(section, text.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (afterExponent) {
            // Whatever follows the exponent is decoration.
            AddLiteral(section, c);
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++section.FractionCount;
                if (c == QLatin1Char('0'))
                    section.LastFractionZero = section.FractionCount;
                section.Items.push_back({TFormatItem::FractionDigit, {}, c, 0});
            } else {
                if (c == QLatin1Char('0') && firstIntegerZero < 0)
                    firstIntegerZero = section.IntegerCount;
                ++section.IntegerCount;
                section.Items.push_back({TFormatItem::IntegerDigit, {}, c, 0});
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first point counts; later ones are dropped.
            if (!afterPoint)
                section.Items.push_back({TFormatItem::DecimalPoint, {}, QChar(), 0});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma after the point is dropped; it neither groups digits nor becomes a literal.
            if (!afterPoint)
                section.Thousands = true;
        } else if (IsExponentAt(text, i)) {
            int width = 0;
            qsizetype j = i + 2;
            while (j < text.size() && text[j] == QLatin1Char('0')) {
                ++width;
                ++j;
            }
            // Placeholder holds the sign character ('+' or '-'), which decides whether a positive
            // exponent gets a "+".
            section.Items.push_back({TFormatItem::Exponent, QString(c), text[i + 1], width});
            section.Scientific = true;
            afterExponent = true;
            i = j;
            continue;
        } else {
            AddLiteral(section, c);
        }
        ++i;
    }
    // Without a '0' among the integer placeholders, FirstIntegerZero is set past the last one, so
    // no surplus position is forced to print.
    section.FirstIntegerZero = firstIntegerZero < 0 ? section.IntegerCount : firstIntegerZero;
    return section;
}
