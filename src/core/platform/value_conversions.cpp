/*
 * Converts between values and their fixed stored text forms. ParseDateTime does the reading for
 * both TextToDateTime and TryTextToDateTime, and ParseFloat reads numbers for TextToFloat, first
 * in the default locale and then in the C locale. The split, control-character and Like helpers
 * work on texts alone.
 */
#include "core/platform/value_conversions.h"

#include "core/platform/errors.h"
#include "core/platform/number_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The time may follow blanks or a "T". Seconds are optional, and a fraction of 1 to 9 digits is
// accepted only after seconds.
std::optional<TDateTime> ParseDateTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}))"
        R"((?:(?:[ \t]+|[Tt])([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:\.([0-9]{1,9}))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!match.hasCaptured(4))
        return TDateTime::FromDate(date);

    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    // Checked before the fraction is added, so 24:00 or a minute of 60 is refused.
    if (!QTime::isValid(hour, minute, second))
        return std::nullopt;
    // Fractions finer than a millisecond are rounded to one, which may carry
    // into the next second (or day): the serial arithmetic handles that.
    const double fraction =
        match.hasCaptured(7) ? (QStringLiteral("0.") + match.captured(7)).toDouble() : 0.0;
    // Worked example: for "12:00:00.9996", 0.9996 × 1000 = 999.6 rounds to 1000, carrying into
    // 12:00:01.
    const double milliseconds =
        ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + std::round(fraction * 1000.0);
    // The serial counts days, so the milliseconds are added as a fraction of 86,400,000 per day.
    const TDateTime value(TDateTime::FromDate(date).Serial() + milliseconds / 86'400'000.0);
    if (!value.IsValid()) // carried past 9999-12-31
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(QLocale locale, const QString& text) {
    // With group separators rejected, "1,234" fails in an English locale instead of reading 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // Infinities and NaN are refused like unreadable text.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString DateTimeToText(TDateTime value) {
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value);
}

TDateTime TextToDateTime(const QString& text) {
    const std::optional<TDateTime> value = ParseDateTime(text);
    if (!value)
        throw TConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return *value;
}

bool TryTextToDateTime(const QString& text, TDateTime& value) {
    const std::optional<TDateTime> parsed = ParseDateTime(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

int TextToInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

double TextToFloat(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    if (const std::optional<double> value = ParseFloat(QLocale(), trimmed))
        return *value;
    // In a locale whose decimal separator is ",", "1.5" fails the first attempt and is read here
    // as 1.5. Text that fails both attempts gives 0.
    return ParseFloat(QLocale::c(), trimmed).value_or(0.0);
}

QString FloatToText(double value) {
    return FormatNumber(QStringLiteral("0.00"), value, QLocale::c());
}

void SplitText(const QString& text, const QString& separator, QStringList& list) {
    list.clear();
    if (text.isEmpty())
        return;
    if (separator.isEmpty()) {
        list << text;
        return;
    }
    // split would give two empty pieces for "," alone; this case keeps one.
    if (text == separator) {
        // Kept from the program's long-standing behaviour: one empty item, not two.
        list << QString();
        return;
    }
    list = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString WithoutControlCharacters(const QString& text) {
    const auto unwanted = [](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0x7F;
    };
    // Returns the same text when there is nothing to drop.
    if (std::none_of(text.begin(), text.end(), unwanted))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!unwanted(c))
            kept += c;
    return kept;
}

QString LikeLiteral(const QString& text) {
    // The cut comes after control characters are removed. Escaping can then make the result longer
    // than MaxSearchTextLength, because each escaped character takes three.
    const QString plain = WithoutControlCharacters(text).left(MaxSearchTextLength);
    QString escaped;
    escaped.reserve(plain.size());
    for (const QChar c : plain) {
        // For example, "50%" becomes "50[%]".
        if (c == u'%' || c == u'_' || c == u'[')
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}
