#pragma once
// Conversions between values and the texts the program stores and exchanges
// (database text columns, ini files, exports). The stored forms are fixed and
// never follow the user's locale; only TextToFloat, which reads what a user
// typed, tries the locale's decimal separator first.

#include "core/platform/date_time.h"

#include <QString>
#include <QStringList>

// Always "yyyy-mm-dd hh:nn:ss".
QString DateTimeToText(TDateTime value);

// Reads "yyyy-mm-dd", optionally followed by a blank (or ISO "T") and
// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz". Month, day and hour may have one or
// two digits; surrounding blanks are ignored. Anything else, including
// impossible dates and times (2013-02-29, 25:00), throws TConversionError.
TDateTime TextToDateTime(const QString& text);
bool TryTextToDateTime(const QString& text, TDateTime& value);

// The integer, or 0 when the text (blanks trimmed) is not an int.
int TextToInt(const QString& text);

// The number written with the default QLocale()'s decimal separator, or else
// with "."; no thousands separators. 0 when it is neither.
double TextToFloat(const QString& text);

// Two decimals with "." whatever the locale: 1234.5 -> "1234.50".
QString FloatToText(double value);

// Fills `list` with the pieces of `text` between occurrences of `separator`.
// Empty pieces are kept ("a,,b" -> a, "", b; "a," -> a, ""), except that an
// empty text gives no piece and a text that is just the separator gives one
// empty piece. An empty separator leaves the text whole.
void SplitText(const QString& text, const QString& separator, QStringList& list);

// The text without the control characters nobody means to store (the C0
// codes but tab, line feed and carriage return, and DEL): a NUL would cut a
// statement short and make every later search of that column fail.
QString WithoutControlCharacters(const QString& text);

// Longest text a search looks for: no text column holds more.
inline constexpr int MaxSearchTextLength = 255;

// A typed text for a Like pattern, found as typed: Jet's wildcards and the
// bracket ("%", "_", "[") stand for themselves ("[%]"), control characters
// are left out and the text is cut at MaxSearchTextLength. Statements take
// their patterns from TSqlParam::StartsWith and Contains, which use it.
QString LikeLiteral(const QString& text);
