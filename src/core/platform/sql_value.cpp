#include "core/platform/sql_value.h"

#include "core/platform/value_conversions.h"

TSqlParam::TSqlParam(const QString& value) : Kind(TKind::Text), Value(WithoutControlCharacters(value)) {}

TSqlParam TSqlParam::Date(const QDate& day) {
    return day.isValid() ? DateTime(TDateTime::FromDate(day)) : Null();
}

TSqlParam TSqlParam::EndOfDay(const QDate& day) {
    if (!day.isValid())
        return Null();
    return TSqlParam(TKind::DateTime,
                     day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
}

TSqlParam TSqlParam::DateTime(TDateTime value) {
    return TSqlParam(TKind::DateTime, DateTimeToText(value));
}

TSqlParam TSqlParam::StartsWith(const QString& text) {
    return TSqlParam(TKind::Text, LikeLiteral(text) + QLatin1Char('%'));
}

TSqlParam TSqlParam::Contains(const QString& text) {
    return TSqlParam(TKind::Text, QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%'));
}
