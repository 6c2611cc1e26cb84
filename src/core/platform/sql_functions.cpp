#include "core/platform/sql_functions.h"

#include "core/platform/errors.h"
#include "core/platform/text_folding.h"

// Built a second time into the loadable extension (sqlite_extension.cpp),
// where every engine call must go through the routines the loading program
// hands over, not to a library of our own.
#ifdef HOTEL_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#endif

#include <QChar>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Case folding over UTF-8

// Malformed UTF-8 bytes are returned one at a time as values above the Unicode range, so
// that two different byte strings never fold to the same sequence (the collation must be
// a total order for unique indexes) and a stray byte never swallows the next character.
constexpr char32_t InvalidByteBase = 0x110000;

char32_t DecodeUtf8(const unsigned char* text, int size, int& pos) {
    const unsigned char lead = text[pos];
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;
        return InvalidByteBase + lead;
    }
    if (pos + length > size) {
        ++pos;
        return InvalidByteBase + lead;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = text[pos + i];
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return InvalidByteBase + lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return InvalidByteBase + lead;
    }
    pos += length;
    return code;
}

// Orders by the folded code points. ASCII bytes are folded in place; the decoder is only
// needed from the first non-ASCII byte on (the prefix before it is equal by then).
int CompareText(void*, int size1, const void* data1, int size2, const void* data2) {
    const auto* text1 = static_cast<const unsigned char*>(data1);
    const auto* text2 = static_cast<const unsigned char*>(data2);
    int pos1 = 0;
    while (pos1 < size1 && pos1 < size2 && text1[pos1] < 0x80 && text2[pos1] < 0x80) {
        const unsigned char c1 = AsciiFolded(text1[pos1]);
        const unsigned char c2 = AsciiFolded(text2[pos1]);
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
        ++pos1;
    }
    int pos2 = pos1;
    while (pos1 < size1 && pos2 < size2) {
        const char32_t c1 = FoldedCodePoint(DecodeUtf8(text1, size1, pos1));
        const char32_t c2 = FoldedCodePoint(DecodeUtf8(text2, size2, pos2));
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
    if (pos1 < size1)
        return 1;
    if (pos2 < size2)
        return -1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// like(pattern, text [, escape])

struct TPatternItem {
    enum TKind { Literal, AnyOne, AnyRun } Kind;
    char32_t Code = 0; // folded, for Literal
};

// The folded code points of the text, into a buffer the caller keeps between
// rows (a search calls like() once or more per row: no allocation per row).
void FoldCodes(const unsigned char* text, int size, std::vector<char32_t>& codes) {
    codes.clear();
    for (int pos = 0; pos < size;) {
        if (text[pos] < 0x80)
            codes.push_back(AsciiFolded(text[pos++]));
        else
            codes.push_back(FoldedCodePoint(DecodeUtf8(text, size, pos)));
    }
}

struct TCompiledPattern {
    std::vector<TPatternItem> Items;
    std::optional<char32_t> Escape;
    bool Valid = false; // false: the pattern ends in a lone escape character

    // The searches' usual patterns, "%text%", "text%", "%text" and "text" of
    // ASCII letters, are matched on the bytes of an ASCII text directly.
    bool Simple = false;
    bool AnyBefore = false;
    bool AnyAfter = false;
    std::string Needle; // folded

    void FindSimpleForm() {
        size_t first = 0, last = Items.size();
        AnyBefore = first < last && Items[first].Kind == TPatternItem::AnyRun;
        if (AnyBefore)
            ++first;
        AnyAfter = last > first && Items[last - 1].Kind == TPatternItem::AnyRun;
        if (AnyAfter)
            --last;
        Needle.clear();
        for (size_t i = first; i < last; ++i) {
            if (Items[i].Kind != TPatternItem::Literal || Items[i].Code >= 0x80)
                return;
            Needle.push_back(static_cast<char>(Items[i].Code));
        }
        Simple = true;
    }
};

// The simple form on an ASCII text; nullopt when the text is not ASCII.
std::optional<bool> MatchesSimple(const TCompiledPattern& pattern, const unsigned char* text, int size) {
    for (int i = 0; i < size; ++i)
        if (text[i] >= 0x80)
            return std::nullopt;
    const auto n = static_cast<int>(pattern.Needle.size());
    const auto equalAt = [&](int at) {
        for (int i = 0; i < n; ++i)
            if (AsciiFolded(text[at + i]) !=
                static_cast<unsigned char>(pattern.Needle[static_cast<size_t>(i)]))
                return false;
        return true;
    };
    if (!pattern.AnyBefore && !pattern.AnyAfter)
        return size == n && equalAt(0);
    if (!pattern.AnyBefore)
        return size >= n && equalAt(0);
    if (!pattern.AnyAfter)
        return size >= n && equalAt(size - n);
    for (int at = 0; at + n <= size; ++at)
        if (equalAt(at))
            return true;
    return false;
}

// Returns false when the pattern ends in a lone escape character (it matches nothing).
bool ParsePattern(const unsigned char* text, int size, std::optional<char32_t> escape,
                  std::vector<TPatternItem>& items) {
    items.reserve(static_cast<size_t>(size));
    for (int pos = 0; pos < size;) {
        const char32_t code = DecodeUtf8(text, size, pos);
        if (escape && code == *escape) {
            if (pos >= size)
                return false;
            items.push_back({TPatternItem::Literal, FoldedCodePoint(DecodeUtf8(text, size, pos))});
        } else if (code == U'[' && pos < size) {
            // Jet's way to match a wildcard itself: the wildcard in brackets
            // ("[%]", "[_]", "[[]"). Any other bracket is an ordinary character.
            int after = pos;
            const char32_t inside = DecodeUtf8(text, size, after);
            if ((inside == U'%' || inside == U'_' || inside == U'[') && after < size && text[after] == ']') {
                items.push_back({TPatternItem::Literal, FoldedCodePoint(inside)});
                pos = after + 1;
            } else {
                items.push_back({TPatternItem::Literal, FoldedCodePoint(code)});
            }
        } else if (code == U'%') {
            items.push_back({TPatternItem::AnyRun});
        } else if (code == U'_') {
            items.push_back({TPatternItem::AnyOne});
        } else {
            items.push_back({TPatternItem::Literal, FoldedCodePoint(code)});
        }
    }
    return true;
}

// Greedy matching that only ever returns to the most recent %: when a later piece fails,
// moving an earlier % further cannot help, because the latest % can absorb the same text.
// That bounds the work by pattern length times text length, whatever the number of %.
bool Matches(const std::vector<TPatternItem>& pattern, const std::vector<char32_t>& text) {
    constexpr size_t None = static_cast<size_t>(-1);
    size_t p = 0;
    size_t t = 0;
    size_t runItem = None;
    size_t runText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].Kind == TPatternItem::AnyRun) {
            runItem = p++;
            runText = t;
        } else if (p < pattern.size() &&
                   (pattern[p].Kind == TPatternItem::AnyOne || pattern[p].Code == text[t])) {
            ++p;
            ++t;
        } else if (runItem != None) {
            p = runItem + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].Kind == TPatternItem::AnyRun)
        ++p;
    return p == pattern.size();
}

const unsigned char* TextOf(sqlite3_value* value, int& size) {
    const unsigned char* text = sqlite3_value_text(value);
    size = sqlite3_value_bytes(value);
    return text;
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL result

    std::optional<char32_t> escape;
    if (argc == 3) {
        int size = 0;
        const unsigned char* text = TextOf(argv[2], size);
        int pos = 0;
        if (text && size > 0)
            escape = DecodeUtf8(text, size, pos);
        if (!escape || pos != size) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }

    int patternSize = 0;
    const unsigned char* patternText = TextOf(argv[0], patternSize);
    const int limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (patternSize > limit) {
        sqlite3_result_error(context, "LIKE pattern too long", -1);
        return;
    }
    int textSize = 0;
    const unsigned char* text = TextOf(argv[1], textSize);
    if (!patternText || !text) {
        sqlite3_result_error_nomem(context);
        return;
    }

    // The pattern is parsed once per statement while it stays the same (a
    // search's pattern is a constant); SQLite keeps the parsed form with it.
    auto* compiled = static_cast<TCompiledPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<TCompiledPattern> parsed;
    if (!compiled || compiled->Escape != escape) {
        parsed = std::make_unique<TCompiledPattern>();
        parsed->Escape = escape;
        parsed->Valid = ParsePattern(patternText, patternSize, escape, parsed->Items);
        if (parsed->Valid)
            parsed->FindSimpleForm();
        compiled = parsed.get();
    }
    std::optional<bool> matched;
    if (compiled->Valid && compiled->Simple)
        matched = MatchesSimple(*compiled, text, textSize);
    if (!matched) {
        thread_local std::vector<char32_t> codes;
        FoldCodes(text, textSize, codes);
        matched = compiled->Valid && Matches(compiled->Items, codes);
    }
    sqlite3_result_int(context, *matched ? 1 : 0);
    // Handed over last: SQLite may free it at once when the pattern is not a constant.
    if (parsed)
        sqlite3_set_auxdata(context, 0, parsed.release(),
                            [](void* data) { delete static_cast<TCompiledPattern*>(data); });
}

// Folded(t): the text as the collation sees it, each character folded, as
// UTF-8 (bytes that are no UTF-8 are kept as they are). The index of guests'
// names holds this, so that its matches are exactly the collation's.

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void FoldedFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return; // NULL result
    int size = 0;
    const unsigned char* text = TextOf(argv[0], size);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    std::string folded;
    folded.reserve(static_cast<size_t>(size));
    for (int pos = 0; pos < size;) {
        if (text[pos] < 0x80) {
            folded.push_back(static_cast<char>(AsciiFolded(text[pos++])));
            continue;
        }
        const char32_t code = DecodeUtf8(text, size, pos);
        if (code >= InvalidByteBase)
            folded.push_back(static_cast<char>(code - InvalidByteBase));
        else
            AppendUtf8(folded, FoldedCodePoint(code));
    }
    sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// ---------------------------------------------------------------------------------------
// Dates

struct TStamp {
    QDate Date;
    int Seconds = 0; // since midnight
};

int Digits(const unsigned char* text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss", exactly as the program stores dates.
std::optional<TStamp> ParseStamp(const unsigned char* text, int size) {
    if (size != 10 && size != 19)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    TStamp stamp;
    stamp.Date = QDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
    if (!stamp.Date.isValid() || Digits(text, 0, 4) < 0)
        return std::nullopt;
    if (size == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return std::nullopt;
        const int hour = Digits(text, 11, 2);
        const int minute = Digits(text, 14, 2);
        const int second = Digits(text, 17, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return std::nullopt;
        stamp.Seconds = hour * 3600 + minute * 60 + second;
    }
    return stamp;
}

// Reads argument `index` of `function` as a date. Returns nullopt with the result already
// set: NULL for a NULL argument, an error for anything that is not a date text.
std::optional<TStamp> DateArgument(sqlite3_context* context, sqlite3_value** argv, int index,
                                   const char* function) {
    sqlite3_value* value = argv[index];
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return std::nullopt;
    }
    std::string message = std::string(function) + ": argument " + std::to_string(index + 1);
    if (type == SQLITE_TEXT) {
        int size = 0;
        const unsigned char* text = TextOf(value, size);
        if (text) {
            if (std::optional<TStamp> stamp = ParseStamp(text, size))
                return stamp;
            message += " '" + std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) +
                       "' is not a date (expected yyyy-mm-dd or yyyy-mm-dd hh:nn:ss)";
        }
    } else {
        message += " is not a date text";
    }
    sqlite3_result_error(context, message.c_str(), -1);
    return std::nullopt;
}

// Whole intervals from `from` to `to`, truncated toward zero; nullopt for an unknown interval.
std::optional<sqlite3_int64> IntervalsBetween(const std::string& interval, const TStamp& from,
                                              const TStamp& to) {
    const sqlite3_int64 days = to.Date.toJulianDay() - from.Date.toJulianDay();
    const sqlite3_int64 seconds = days * 86400 + (to.Seconds - from.Seconds);
    if (interval == "d")
        return days;
    if (interval == "ww")
        return days / 7;
    if (interval == "m")
        return (to.Date.year() * 12 + to.Date.month()) - (from.Date.year() * 12 + from.Date.month());
    if (interval == "yyyy")
        return to.Date.year() - from.Date.year();
    if (interval == "h")
        return seconds / 3600;
    if (interval == "n")
        return seconds / 60;
    if (interval == "s")
        return seconds;
    return std::nullopt;
}

void DateDiffFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const auto* intervalText = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string interval = intervalText ? intervalText : "";
    for (char& c : interval)
        c = static_cast<char>(AsciiFolded(static_cast<unsigned char>(c)));

    const std::optional<TStamp> from = DateArgument(context, argv, 1, "DateDiff");
    if (!from)
        return;
    const std::optional<TStamp> to = DateArgument(context, argv, 2, "DateDiff");
    if (!to)
        return;
    if (const std::optional<sqlite3_int64> count = IntervalsBetween(interval, *from, *to)) {
        sqlite3_result_int64(context, *count);
        return;
    }
    const std::string message =
        "DateDiff: unknown interval '" + interval + "' (expected 'd', 'ww', 'm', 'yyyy', 'h', 'n' or 's')";
    sqlite3_result_error(context, message.c_str(), -1);
}

template <int (*Part)(const QDate&)>
void DatePartFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const char* name = static_cast<const char*>(sqlite3_user_data(context));
    if (const std::optional<TStamp> stamp = DateArgument(context, argv, 0, name))
        sqlite3_result_int(context, Part(stamp->Date));
}

int YearOf(const QDate& date) {
    return date.year();
}
int MonthOf(const QDate& date) {
    return date.month();
}
int DayOf(const QDate& date) {
    return date.day();
}
// QDate counts Monday = 1 ... Sunday = 7; Jet counts Sunday = 1 ... Saturday = 7.
int WeekdayOf(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

// ---------------------------------------------------------------------------------------
// Registration

constexpr int FunctionFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

void Check(sqlite3* db, int result, const char* what) {
    if (result != SQLITE_OK)
        throw TSqlError(QStringLiteral("Cannot register the SQL function %1: %2")
                            .arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(db))),
                        QString());
}

void RegisterFunction(sqlite3* db, const char* name, int argc,
                      void (*function)(sqlite3_context*, int, sqlite3_value**)) {
    // The name doubles as user data so that error messages can say which function failed.
    Check(db,
          sqlite3_create_function_v2(db, name, argc, FunctionFlags, const_cast<char*>(name), function,
                                     nullptr, nullptr, nullptr),
          name);
}

} // namespace

void RegisterSqlFunctions(sqlite3* db) {
    if (!db)
        throw TSqlError(QStringLiteral("Cannot register the SQL functions: no database connection"),
                        QString());
    Check(db, sqlite3_create_collation_v2(db, TextCollationName, SQLITE_UTF8, nullptr, CompareText, nullptr),
          TextCollationName);
    RegisterFunction(db, "like", 2, LikeFunction);
    RegisterFunction(db, "like", 3, LikeFunction);
    RegisterFunction(db, "Folded", 1, FoldedFunction);
    RegisterFunction(db, "DateDiff", 3, DateDiffFunction);
    RegisterFunction(db, "Year", 1, DatePartFunction<YearOf>);
    RegisterFunction(db, "Month", 1, DatePartFunction<MonthOf>);
    RegisterFunction(db, "Day", 1, DatePartFunction<DayOf>);
    RegisterFunction(db, "Weekday", 1, DatePartFunction<WeekdayOf>);
}
