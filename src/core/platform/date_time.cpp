/*
 * Converts between QDate/QTime and the day-count serial of TDateTime, and formats serials with
 * fixed tokens. Every reading of a serial goes through Milliseconds, which rounds to whole
 * milliseconds, so Date, Time, DateOnly, comparisons and differences all agree on the same
 * instant. The serial is split into days and time of day with floor division, which keeps negative
 * serials as whole days plus a positive fraction. Building from QDate throws TConversionError
 * outside the years 1 to 9999; FormatDateTime throws on an invalid serial, while Date and Time
 * return invalid values.
 */
#include "core/platform/date_time.h"

#include "core/platform/errors.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr qint64 MsPerDay = 86'400'000;

qint64 EpochJulianDay() {
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return epoch;
}

// The valid range, in days from the epoch: 0001-01-01 up to the end of 9999-12-31.
qint64 FirstValidDay() {
    static const qint64 first = QDate(1, 1, 1).toJulianDay() - EpochJulianDay();
    return first;
}

qint64 EndOfValidDays() {
    // The +1 makes the end exclusive, the first day after 9999-12-31, so IsValid accepts every
    // millisecond of that last day.
    static const qint64 end = QDate(9999, 12, 31).toJulianDay() - EpochJulianDay() + 1;
    return end;
}

// Floor division, so that negative serials split into "whole days + fraction".
qint64 FloorDiv(qint64 value, qint64 divisor) {
    qint64 quotient = value / divisor;
    // Example: serial -0.75 is -64 800 000 ms, which truncates to 0 days; the remainder is nonzero
    // and the value negative, so the quotient becomes -1, the day 1899-12-29.
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

bool IsInValidYears(const QDate& date) {
    return date.year() >= 1 && date.year() <= 9999;
}

QString Padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Length of the run of the same letter (either case) starting at `index`.
qsizetype RunLength(const QString& text, qsizetype index) {
    const QChar letter = text[index].toLower();
    qsizetype end = index;
    while (end < text.size() && text[end].toLower() == letter)
        ++end;
    return end - index;
}

} // namespace

TDateTime TDateTime::FromDate(const QDate& date) {
    return FromDateTime(date, QTime(0, 0));
}

TDateTime TDateTime::FromDateTime(const QDate& date, const QTime& time) {
    if (!date.isValid())
        throw TConversionError(QStringLiteral("Invalid date"));
    if (!IsInValidYears(date))
        throw TConversionError(QStringLiteral("Date out of range: %1").arg(date.toString(Qt::ISODate)));
    if (!time.isValid())
        throw TConversionError(QStringLiteral("Invalid time of day"));
    const qint64 days = date.toJulianDay() - EpochJulianDay();
    // The time becomes a fraction of the day: 12:00 is 43 200 000 / 86 400 000 = 0.5.
    return TDateTime(double(days) + double(time.msecsSinceStartOfDay()) / double(MsPerDay));
}

TDateTime TDateTime::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    return FromDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()));
}

TDateTime TDateTime::Today() {
    return FromDate(QDate::currentDate());
}

double TDateTime::Milliseconds() const {
    // NaN and infinities pass through the rounding unchanged, so IsValid can reject them.
    return std::round(Value * double(MsPerDay));
}

bool TDateTime::IsValid() const {
    const double ms = Milliseconds();
    return std::isfinite(ms) && ms >= double(FirstValidDay() * MsPerDay) &&
           ms < double(EndOfValidDays() * MsPerDay);
}

QDate TDateTime::Date() const {
    if (!IsValid())
        return {};
    const qint64 days = FloorDiv(qint64(Milliseconds()), MsPerDay);
    return QDate::fromJulianDay(EpochJulianDay() + days);
}

QTime TDateTime::Time() const {
    if (!IsValid())
        return {};
    const qint64 ms = qint64(Milliseconds());
    // For -64 800 000 ms this is -64 800 000 + 86 400 000 = 21 600 000, that is 06:00; the result
    // always lies between 0 and one day less a millisecond.
    return QTime::fromMSecsSinceStartOfDay(int(ms - FloorDiv(ms, MsPerDay) * MsPerDay));
}

TDateTime TDateTime::DateOnly() const {
    if (!IsValid())
        return *this;
    // Keeps only the whole days, so the time drops to 00:00 of the same day, negative serials
    // included.
    return TDateTime(double(FloorDiv(qint64(Milliseconds()), MsPerDay)));
}

bool TDateTime::IsMidnight() const {
    return IsValid() && qint64(Milliseconds()) % MsPerDay == 0;
}

TDateTime TDateTime::AddDays(int days) const {
    // The sum is not checked, so the result may be invalid; the time of day is kept.
    return TDateTime(Value + days);
}

double operator-(TDateTime later, TDateTime earlier) {
    // Rounding each side first keeps the result exact to the millisecond.
    return (later.Milliseconds() - earlier.Milliseconds()) / double(MsPerDay);
}

QString FormatDateTime(const QString& pattern, TDateTime value) {
    if (!value.IsValid())
        throw TConversionError(QStringLiteral("%1 is not a valid date and time value").arg(value.Serial()));
    const QDate date = value.Date();
    const QTime time = value.Time();

    QString result;
    // "m" right after an hour token (only literals between) means minutes, as in "hh:mm".
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype close = pattern.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the pattern.
            if (close < 0)
                close = pattern.size();
            result += pattern.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const qsizetype run = RunLength(pattern, i);
        // Tokens other than y take at most two letters, so a longer run is split: "mmm" becomes
        // "mm" and then "m".
        const qsizetype pair = std::min<qsizetype>(run, 2);
        switch (c.toLower().unicode()) {
        case 'y':
            // Any run of y's is one token: up to two means a two-digit year.
            result += run <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            i += run;
            break;
        case 'm':
            result += Padded(afterHour ? time.minute() : date.month(), int(pair));
            i += pair;
            break;
        case 'd':
            result += Padded(date.day(), int(pair));
            i += pair;
            break;
        case 'h':
            result += Padded(time.hour(), int(pair));
            i += pair;
            afterHour = true;
            // Skips the reset at the end of the loop, so afterHour stays set for the next token.
            continue;
        case 'n':
            result += Padded(time.minute(), int(pair));
            i += pair;
            break;
        case 's':
            result += Padded(time.second(), int(pair));
            i += pair;
            break;
        case 'z':
            // With only one or two z's, one z is consumed per pass, so "zz" prints the unpadded
            // milliseconds twice.
            if (run >= 3) {
                result += Padded(time.msec(), 3);
                i += 3;
            } else {
                result += QString::number(time.msec());
                i += 1;
            }
            break;
        default:
            // Literal: leaves the "after an hour" state as it is.
            result += c;
            ++i;
            continue;
        }
        // Every token except h clears the flag: in "hh:nn:mm" the "nn" clears it, so the last "mm"
        // is the month.
        afterHour = false;
    }
    return result;
}

QString DateToText(TDateTime value) {
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), value);
}

QString TimeToText(TDateTime value) {
    return FormatDateTime(QStringLiteral("hh:nn:ss"), value);
}
