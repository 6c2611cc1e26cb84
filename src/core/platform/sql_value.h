#pragma once
// Values as they travel between the program and the database engine: a
// column's value read from a row (TSqlValue), and a value bound to a
// statement's placeholder (TSqlParam). Statements are constant texts with
// "?" where a value goes; a user's text, a record's field or a setting is
// always bound, never written into the text.

#include "core/platform/date_time.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <variant>
#include <vector>

// A column's value: NULL, a whole number, a real number or a text.
using TSqlValue = std::variant<std::monostate, qint64, double, QString>;

class TSqlParam {
public:
    // What the value stands for; a date travels as the canonical text
    // "yyyy-mm-dd hh:nn:ss" the date-time columns hold, and an engine that
    // stores real date types can take it as one.
    enum class TKind { Null, Integer, Float, Text, DateTime, LikePattern };

    TSqlParam(int value) : Kind(TKind::Integer), Value(qint64(value)) {}
    TSqlParam(qint64 value) : Kind(TKind::Integer), Value(value) {}
    TSqlParam(double value) : Kind(TKind::Float), Value(value) {}
    // Control characters nobody means to store are left out (a NUL would
    // end the text early in some engines and tools).
    TSqlParam(const QString& value);
    TSqlParam(const char* value) : TSqlParam(QString::fromUtf8(value)) {}

    static TSqlParam Null() { return TSqlParam(); }
    // Midnight of the day; an invalid date binds NULL.
    static TSqlParam Date(const QDate& day);
    // The day's last second, for "up to and including the day".
    static TSqlParam EndOfDay(const QDate& day);
    static TSqlParam DateTime(TDateTime value);
    // Like patterns of a typed text, found as typed: the text's own "%",
    // "_" and "[" stand for themselves (the one place they are escaped),
    // control characters are left out and the text is cut at the longest
    // text a search looks for.
    static TSqlParam StartsWith(const QString& text);
    static TSqlParam Contains(const QString& text);
    // A Like pattern as it is (Jet's escapes: "[%]" stands for "%"), for a
    // pattern the program writes itself.
    static TSqlParam Pattern(const QString& jetPattern);

    TKind ValueKind() const { return Kind; }
    const TSqlValue& Get() const { return Value; }

private:
    TSqlParam() = default;
    TSqlParam(TKind kind, TSqlValue value) : Kind(kind), Value(std::move(value)) {}
    TKind Kind = TKind::Null;
    TSqlValue Value;
};

// A Like pattern with Jet's escapes ("[%]", "[_]", "[[]") written with the
// server's (a backslash before the character; a backslash itself doubled).
QString ServerLikePattern(const QString& jetPattern);

// The values of one statement's placeholders, in the order they stand.
using TSqlParams = std::vector<TSqlParam>;

// A statement text with its values: what a store builds when a condition is
// put together from pieces (a filter chosen on a screen).
struct TBoundSql {
    QString Text;
    TSqlParams Params;

    // Appends a piece of text with the values of its placeholders.
    TBoundSql& Add(const QString& text, std::initializer_list<TSqlParam> params = {}) {
        Text += text;
        Params.insert(Params.end(), params.begin(), params.end());
        return *this;
    }
    TBoundSql& Add(const TBoundSql& other) {
        Text += other.Text;
        Params.insert(Params.end(), other.Params.begin(), other.Params.end());
        return *this;
    }
};
