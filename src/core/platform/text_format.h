#pragma once
// Fills "%d" (integer) and "%s" (text) placeholders in order, the way every
// message of the program is written. "%%" is a literal percent sign. Texts
// are inserted as given: never use it to put a value into a statement (bind
// it to a placeholder instead).

#include <QString>
#include <initializer_list>
#include <variant>

class TFormatArg {
public:
    TFormatArg(int value) : Value(qint64(value)) {}
    TFormatArg(qint64 value) : Value(value) {}
    TFormatArg(const QString& value) : Value(value) {}
    TFormatArg(const char* value) : Value(QString::fromUtf8(value)) {}
    const std::variant<qint64, QString>& Get() const { return Value; }

private:
    std::variant<qint64, QString> Value;
};

// Throws THotelError when the placeholders and the arguments do not match.
QString Format(const QString& pattern, std::initializer_list<TFormatArg> args);
