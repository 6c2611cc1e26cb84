#pragma once
// One error type carries every failure of the program's lower layers (engine,
// translator, conversions, files) up to the one place that shows it to the user.

#include <QString>
#include <stdexcept>

class THotelError : public std::runtime_error {
public:
    explicit THotelError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    // The text shown to the user.
    const QString& Text() const noexcept { return Message; }

private:
    QString Message;
};

// A statement the engine (or our Jet-dialect translator) refused. Keeps the
// statement so the message box and the log can say what was being run.
class TSqlError : public THotelError {
public:
    TSqlError(const QString& message, const QString& statement, int engineCode = 0)
        : THotelError(statement.isEmpty() ? message : message + QStringLiteral("\n\n") + statement),
          EngineMessage(message), Statement(statement), EngineCode(engineCode) {}
    const QString EngineMessage;
    const QString Statement;
    // The engine's own code for the failure (SQLite's extended result code);
    // 0 when the program itself refused the statement.
    const int EngineCode;
};

// A database server's SQLSTATE ("23505") as TSqlError's engine code: the
// five characters read as a number in base 36 (0 for none).
inline int SqlStateCode(const char* sqlState) {
    if (!sqlState)
        return 0;
    bool ok = false;
    const int code = QString::fromLatin1(sqlState, 5).toInt(&ok, 36);
    return ok ? code : 0;
}

// A text that could not be read as a date, a number or another value.
class TConversionError : public THotelError {
public:
    using THotelError::THotelError;
};
