/*
 * Builds a message by walking the pattern once. Each "%d" or "%s" takes the next argument in order
 * and checks its type against the TFormatArg variant. Missing, surplus or mistyped arguments throw
 * THotelError naming the pattern.
 */
#include "core/platform/text_format.h"

#include "core/platform/errors.h"

QString Format(const QString& pattern, std::initializer_list<TFormatArg> args) {
    QString out;
    out.reserve(pattern.size() + 32);
    auto arg = args.begin();
    auto mismatch = [&](const QString& why) {
        return THotelError(QStringLiteral("Cannot format \"%1\": %2").arg(pattern, why));
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A "%" as the last character has no kind after it and is copied as is.
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar kind = pattern[++i];
        if (kind == QLatin1Char('%')) {
            out += kind;
            continue;
        }
        // An unknown pair such as "%x" is copied unchanged and uses up no argument.
        if (kind != QLatin1Char('d') && kind != QLatin1Char('s')) {
            out += c;
            out += kind;
            continue;
        }
        if (arg == args.end())
            throw mismatch(QStringLiteral("too few values"));
        const auto& value = arg->Get();
        if (kind == QLatin1Char('d')) {
            if (!std::holds_alternative<qint64>(value))
                throw mismatch(QStringLiteral("%d needs an integer"));
            out += QString::number(std::get<qint64>(value));
        } else {
            if (!std::holds_alternative<QString>(value))
                throw mismatch(QStringLiteral("%s needs a text"));
            out += std::get<QString>(value);
        }
        ++arg;
    }
    // Reached only when every placeholder was filled; leftover arguments are an error too.
    if (arg != args.end())
        throw mismatch(QStringLiteral("too many values"));
    return out;
}
