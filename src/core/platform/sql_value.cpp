/*
 * Builds the values bound to statement placeholders, tagging each with its kind: dates become
 * canonical date-time text and typed searches become Like patterns. ServerLikePattern then
 * rewrites Jet's bracket escapes into the server's backslash form.
 */
#include "core/platform/sql_value.h"

#include "core/platform/value_conversions.h"

TSqlParam::TSqlParam(const QString& value) : Kind(TKind::Text), Value(WithoutControlCharacters(value)) {}

TSqlParam TSqlParam::Date(const QDate& day) {
    return day.isValid() ? DateTime(TDateTime::FromDate(day)) : Null();
}

TSqlParam TSqlParam::EndOfDay(const QDate& day) {
    if (!day.isValid())
        return Null();
    // The day's text followed by the last second, so that a "<=" comparison takes in the whole
    // day.
    return TSqlParam(TKind::DateTime,
                     day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
}

TSqlParam TSqlParam::DateTime(TDateTime value) {
    return TSqlParam(TKind::DateTime, DateTimeToText(value));
}

TSqlParam TSqlParam::StartsWith(const QString& text) {
    return TSqlParam(TKind::LikePattern, LikeLiteral(text) + QLatin1Char('%'));
}

TSqlParam TSqlParam::Contains(const QString& text) {
    return TSqlParam(TKind::LikePattern, QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%'));
}

TSqlParam TSqlParam::Pattern(const QString& jetPattern) {
    return TSqlParam(TKind::LikePattern, WithoutControlCharacters(jetPattern));
}

QString ServerLikePattern(const QString& jetPattern) {
    QString out;
    out.reserve(jetPattern.size() + 4);
    for (qsizetype i = 0; i < jetPattern.size(); ++i) {
        const QChar c = jetPattern[i];
        // A bracket with "]" two places on escapes one character: "a[_]b" becomes "a\_b" and i
        // skips past the "]". A "[" without that closing bracket is copied as it is.
        if (c == u'[' && i + 2 < jetPattern.size() && jetPattern[i + 2] == u']') {
            out += u'\\';
            out += jetPattern[i + 1];
            i += 2;
        } else if (c == u'\\') {
            // A literal backslash is doubled so the server does not read it as an escape.
            out += QStringLiteral("\\\\");
        } else {
            out += c;
        }
    }
    return out;
}
