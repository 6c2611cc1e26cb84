/*
 * Turns a stored condition text into a rebuilt statement fragment with bound values, refusing
 * anything outside a small accepted grammar. TLexer first cuts the whole text into tokens, so a
 * bad character or an unterminated quote is refused before any grammar error further on. TParser
 * then descends Or, And, Negation, Predicate and Operand or Constant, writing bracketed column
 * names, operators and "?" into a TBoundSql and handing each constant over as a TSqlParam in the
 * order it stood. Both share one TRefusal, which throws TSqlError carrying the whole condition.
 */
#include "core/platform/stored_condition.h"

#include "core/platform/date_time.h"
#include "core/platform/errors.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// End is appended once, after the last real token, and the parser never reads past it.
enum class TKind { Name, Text, Number, Date, Symbol, End };

// Start is the 0-based index of the token's first character in the condition; every refusal
// reports its position from it.
struct TToken {
    TKind Kind = TKind::End;
    qsizetype Start = 0;
    QString Text;       // as written
    QStringList Parts;  // names: the dotted parts without brackets
    bool Plain = false; // names: one unbracketed part, so possibly a keyword
    QString Value;      // texts: the text without its quotes
};

// Deeper than any condition a person writes; keeps a hostile text from
// exhausting the stack.
constexpr int MaxNesting = 64;

// Holds the condition by reference, so it must not outlive the text it was given. At reports the
// 0-based index as 1-based: index 0 becomes "position 1".
class TRefusal {
public:
    TRefusal(const QString& condition) : Condition(condition) {}
    [[noreturn]] void At(const QString& what, qsizetype position) const {
        throw TSqlError(QStringLiteral("%1 at position %2").arg(what).arg(position + 1), Condition);
    }
    [[noreturn]] void Whole(const QString& what) const { throw TSqlError(what, Condition); }

private:
    // A reference to the caller's text, not a copy.
    const QString& Condition;
};

// isLetter admits letters of any script, so a name may begin with a non-ASCII letter but never
// with a digit.
bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}
// ASCII digits only, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

class TLexer {
public:
    TLexer(const QString& text, const TRefusal& refuse) : Text(text), Refuse(refuse) {}

    // Each pass skips blanks and picks a reader from the first character. A "." counts as a number
    // only when a digit follows (".5"); otherwise it reaches ReadSymbol and is refused.
    std::vector<TToken> Run() {
        std::vector<TToken> tokens;
        for (;;) {
            while (Pos < Text.size() && Text[Pos].isSpace())
                ++Pos;
            if (Pos >= Text.size())
                break;
            const QChar c = Text[Pos];
            if (c == u'\'' || c == u'"')
                tokens.push_back(ReadText(c));
            else if (c == u'#')
                tokens.push_back(ReadDate());
            else if (c == u'[' || IsNameStart(c))
                tokens.push_back(ReadName());
            else if (IsDigit(c) || (c == u'.' && Pos + 1 < Text.size() && IsDigit(Text[Pos + 1])))
                tokens.push_back(ReadNumber());
            else
                tokens.push_back(ReadSymbol());
        }
        // The End token starts at the text's length, so "Expected ..." at the end reports position
        // length + 1.
        TToken end;
        end.Start = Text.size();
        tokens.push_back(end);
        return tokens;
    }

private:
    const QString& Text;
    const TRefusal& Refuse;
    qsizetype Pos = 0;

    // Text covers start up to the current Pos, so call this only after the reader has advanced
    // past the token.
    TToken Make(TKind kind, qsizetype start) const {
        TToken token;
        token.Kind = kind;
        token.Start = start;
        token.Text = Text.mid(start, Pos - start);
        return token;
    }

    // In both quotes a doubled quote stands for one.
    TToken ReadText(QChar quote) {
        // Worked example: for 'it''s', the first close quote is followed by another quote, so "it"
        // and one quote are kept and the search goes on, giving Value "it's". The other quote kind
        // inside is ordinary text.
        const qsizetype start = Pos++;
        QString value;
        for (;;) {
            const qsizetype close = Text.indexOf(quote, Pos);
            if (close < 0)
                Refuse.At(QStringLiteral("Unterminated text"), start);
            value += QStringView(Text).mid(Pos, close - Pos);
            Pos = close + 1;
            if (Pos < Text.size() && Text[Pos] == quote) {
                value += quote;
                ++Pos;
            } else {
                break;
            }
        }
        TToken token = Make(TKind::Text, start);
        token.Value = value;
        return token;
    }

    // Whatever lies between the two "#" is kept with no escaping; DateValue checks its form later.
    TToken ReadDate() {
        const qsizetype start = Pos;
        const qsizetype close = Text.indexOf(u'#', Pos + 1);
        if (close < 0)
            Refuse.At(QStringLiteral("Unterminated date"), start);
        Pos = close + 1;
        TToken token = Make(TKind::Date, start);
        token.Value = Text.mid(start + 1, close - start - 1);
        return token;
    }

    // Reads dot-separated parts, each either bracketed (any characters but "]") or a run of name
    // characters. For example, Guest.[First Name] gives Parts {"Guest", "First Name"}.
    TToken ReadName() {
        const qsizetype start = Pos;
        TToken token;
        bool bracketed = false;
        for (;;) {
            // Text[Pos] is in range here: Run only calls with a character present, and the dot
            // check below requires one after the dot.
            if (Text[Pos] == u'[') {
                const qsizetype close = Text.indexOf(u']', Pos + 1);
                if (close < 0)
                    Refuse.At(QStringLiteral("Unterminated bracketed name"), Pos);
                token.Parts << Text.mid(Pos + 1, close - Pos - 1);
                Pos = close + 1;
                bracketed = true;
            } else if (IsNameStart(Text[Pos])) {
                const qsizetype begin = Pos;
                while (Pos < Text.size() && IsNameChar(Text[Pos]))
                    ++Pos;
                token.Parts << Text.mid(begin, Pos - begin);
            } else {
                Refuse.At(QStringLiteral("Unexpected '%1'").arg(Text[Pos]), Pos);
            }
            // A dot is taken as a separator only when a character follows it. A dot at the very
            // end is left for ReadSymbol, which refuses it.
            if (Pos + 1 < Text.size() && Text[Pos] == u'.')
                ++Pos; // a further part follows
            else
                break;
        }
        // Make builds a fresh token, so the collected parts are saved first and put back
        // afterwards.
        const QStringList parts = token.Parts;
        token = Make(TKind::Name, start);
        token.Parts = parts;
        // Only a single unbracketed part can act as a keyword, so [And] or Guest.and stay column
        // names.
        token.Plain = parts.size() == 1 && !bracketed;
        return token;
    }

    // Reads digits, an optional fraction and an optional exponent, e.g. "1.5e-3".
    TToken ReadNumber() {
        const qsizetype start = Pos;
        const auto digits = [this] {
            while (Pos < Text.size() && IsDigit(Text[Pos]))
                ++Pos;
        };
        digits();
        if (Pos < Text.size() && Text[Pos] == u'.') {
            ++Pos;
            digits();
        }
        // The exponent is taken only when a digit follows the optional sign. In "2e+" the "e" is
        // left over, and the check below refuses it as a name character.
        if (Pos < Text.size() && (Text[Pos] == u'e' || Text[Pos] == u'E')) {
            qsizetype next = Pos + 1;
            if (next < Text.size() && (Text[next] == u'+' || Text[next] == u'-'))
                ++next;
            if (next < Text.size() && IsDigit(Text[next])) {
                Pos = next;
                digits();
            }
        }
        // "12abc" is no number and no name.
        if (Pos < Text.size() && IsNameChar(Text[Pos]))
            Refuse.At(QStringLiteral("Unexpected '%1'").arg(Text[Pos]), Pos);
        return Make(TKind::Number, start);
    }

    TToken ReadSymbol() {
        const qsizetype start = Pos;
        const QStringView rest = QStringView(Text).mid(Pos);
        if (rest.startsWith(u"--") || rest.startsWith(u"/*"))
            Refuse.At(QStringLiteral("A comment is not accepted"), start);
        if (rest.startsWith(u";"))
            Refuse.At(QStringLiteral("A second statement (;) is not accepted"), start);
        if (rest.startsWith(u"<>") || rest.startsWith(u"<=") || rest.startsWith(u">=")) {
            Pos += 2;
            return Make(TKind::Symbol, start);
        }
        // Only = < > ( ) , and - pass. "+", "*", "/", "." and the like are refused here, which is
        // how arithmetic is kept out. "-" is only of use before a number, as the parser checks.
        if (!QStringView(u"=<>(),-").contains(Text[Pos]))
            Refuse.At(QStringLiteral("Unexpected '%1'").arg(Text[Pos]), start);
        ++Pos;
        return Make(TKind::Symbol, start);
    }
};

// The date forms the program's statements use: yyyy-mm-dd, and a time
// of day after it with dots or colons.
TSqlParam DateValue(const TToken& token, const TRefusal& refuse) {
    // The static pattern is compiled once. The time, when present, needs all three parts, and \5
    // forces the same separator twice: "23:59:59" and "23.59.59" match, but "23:59.59" does not.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})"
                       "(?: +([0-9]{1,2})([.:])([0-9]{1,2})\\5([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(token.Value.trimmed());
    const QDate day = match.hasMatch() ? QDate(match.captured(1).toInt(), match.captured(2).toInt(),
                                               match.captured(3).toInt())
                                       : QDate();
    // A text that fails the pattern gives an invalid QDate, so it is refused here along with
    // impossible days such as 2023-02-29 and year 0000.
    if (!day.isValid() || day.year() < 1)
        refuse.At(QStringLiteral("Invalid date %1").arg(token.Text), token.Start);
    // Without a time of day the constant is bound as a date; with one, as a date and time.
    if (match.captured(4).isEmpty())
        return TSqlParam::Date(day);
    const QTime time(match.captured(4).toInt(), match.captured(6).toInt(), match.captured(7).toInt());
    if (!time.isValid())
        refuse.At(QStringLiteral("Invalid date %1").arg(token.Text), token.Start);
    return TSqlParam::DateTime(TDateTime::FromDateTime(day, time));
}

// Precedence from loosest to tightest is Or, And, then Not and parentheses, then one predicate.
// Tokens are written back in their original order, and the condition's own parentheses are kept as
// they are.
class TParser {
public:
    TParser(std::vector<TToken> tokens, const TSqlTableInfo& table, const TRefusal& refuse)
        : Tokens(std::move(tokens)), Table(table), Refuse(refuse) {}

    // An empty or all-blank condition is refused without a position. Anything left after the top
    // Or, as in "Status = 1 Code = 2", is refused at its first token.
    TBoundSql Run() {
        if (Peek().Kind == TKind::End)
            Refuse.Whole(QStringLiteral("The condition is empty"));
        TBoundSql condition = Or(0);
        if (Peek().Kind != TKind::End)
            Unexpected(QStringLiteral("And, Or or the end of the condition"));
        return condition;
    }

private:
    std::vector<TToken> Tokens;
    const TSqlTableInfo& Table;
    const TRefusal& Refuse;
    // Index of the next token to read; it stops at the End token.
    size_t Next = 0;

    // Lookahead past the end is clamped to the End token, so Peek(1) is in range even on the last
    // token.
    const TToken& Peek(size_t ahead = 0) const { return Tokens[std::min(Next + ahead, Tokens.size() - 1)]; }
    // The returned reference stays valid because Tokens is not changed after construction.
    const TToken& Take() {
        const TToken& token = Peek();
        if (Next < Tokens.size() - 1)
            ++Next;
        return token;
    }
    // Case-insensitive, and only for plain names, so "AND" and "and" both match.
    static bool IsKeyword(const TToken& token, QStringView keyword) {
        return token.Kind == TKind::Name && token.Plain &&
               token.Parts.first().compare(keyword, Qt::CaseInsensitive) == 0;
    }
    static bool IsSymbol(const TToken& token, QStringView symbol) {
        return token.Kind == TKind::Symbol && token.Text == symbol;
    }
    bool TakeKeyword(QStringView keyword) {
        if (!IsKeyword(Peek(), keyword))
            return false;
        Take();
        return true;
    }
    void Expect(bool found, const QString& what) {
        if (!found)
            Unexpected(what);
    }

    // Says what was found where something else was expected; a few findings
    // are named for what they are.
    [[noreturn]] void Unexpected(const QString& expected) {
        // The checks run in order: end of text, then "select", then "(select", then a name
        // followed by "(". For example, "Count(x) > 1" is refused as "A function (Count) is not
        // accepted". Anything else gets the general message.
        const TToken& found = Peek();
        if (found.Kind == TKind::End)
            Refuse.At(QStringLiteral("Expected %1").arg(expected), found.Start);
        if (IsKeyword(found, u"select"))
            Refuse.At(QStringLiteral("A sub-select is not accepted"), found.Start);
        if (IsSymbol(found, u"(") && IsKeyword(Peek(1), u"select"))
            Refuse.At(QStringLiteral("A sub-select is not accepted"), Peek(1).Start);
        if (found.Kind == TKind::Name && IsSymbol(Peek(1), u"("))
            Refuse.At(QStringLiteral("A function (%1) is not accepted").arg(found.Text), found.Start);
        Refuse.At(QStringLiteral("Expected %1, found '%2'").arg(expected, found.Text), found.Start);
    }

    // depth grows by one for each Not and each parenthesis. Since every nesting passes through
    // Negation, more than MaxNesting levels are refused before the recursion goes deeper.
    void Deeper(int depth) {
        if (depth > MaxNesting)
            Refuse.At(QStringLiteral("The condition is nested too deeply"), Peek().Start);
    }

    // Both loops fold left to right, so "a = 1 Or b = 2 Or c = 3" becomes one flat sequence.
    TBoundSql Or(int depth) {
        TBoundSql result = And(depth);
        while (TakeKeyword(u"or"))
            result.Add(QStringLiteral(" Or ")).Add(And(depth));
        return result;
    }

    TBoundSql And(int depth) {
        TBoundSql result = Negation(depth);
        while (TakeKeyword(u"and"))
            result.Add(QStringLiteral(" And ")).Add(Negation(depth));
        return result;
    }

    // Not applies to the whole following Negation, so "Not Not Status = 1" is accepted at depth 2.
    TBoundSql Negation(int depth) {
        Deeper(depth);
        if (TakeKeyword(u"not"))
            return TBoundSql().Add(QStringLiteral("Not ")).Add(Negation(depth + 1));
        if (IsSymbol(Peek(), u"(")) {
            Take();
            TBoundSql inner = Or(depth + 1);
            Expect(IsSymbol(Peek(), u")"), QStringLiteral("')'"));
            Take();
            return TBoundSql().Add(QStringLiteral("(")).Add(inner).Add(QStringLiteral(")"));
        }
        return Predicate();
    }

    // One operand, then exactly one of: a comparison, Is [Not] Null, or [Not] Like, In or Between.
    // A Not taken after the operand only leads on to Like, In or Between; "Status Not = 1" is
    // refused as expecting a comparison.
    TBoundSql Predicate() {
        TBoundSql result = Operand();
        const TToken& next = Peek();
        // Only these six are comparison operators. "-", "(", ")" and "," are symbols too but are
        // not accepted here.
        if (next.Kind == TKind::Symbol && QStringList{"=", "<>", "<", "<=", ">", ">="}.contains(next.Text)) {
            // Blanks around the operator keep the rebuilt text readable, e.g. "[Status] >= ?".
            result.Add(QLatin1Char(' ') + Take().Text + QLatin1Char(' '));
            return result.Add(Operand());
        }
        if (TakeKeyword(u"is")) {
            // Not is consumed before Null is required, so "Company Is Not 5" is refused as
            // expecting Null.
            result.Add(TakeKeyword(u"not") ? QStringLiteral(" Is Not Null") : QStringLiteral(" Is Null"));
            Expect(TakeKeyword(u"null"), QStringLiteral("Null"));
            return result;
        }
        if (TakeKeyword(u"not"))
            result.Add(QStringLiteral(" Not"));
        if (TakeKeyword(u"like")) {
            // Like takes only a text constant, never a column or a number, and binds it through
            // TSqlParam::Pattern.
            Expect(Peek().Kind == TKind::Text, QStringLiteral("a text to compare with"));
            return result.Add(QStringLiteral(" Like ?"), {TSqlParam::Pattern(Take().Value)});
        }
        if (TakeKeyword(u"in")) {
            Expect(IsSymbol(Peek(), u"("), QStringLiteral("'(' and a list of constants"));
            Take();
            // The list needs at least one constant. Columns are not accepted inside the list.
            result.Add(QStringLiteral(" In (")).Add(Constant());
            while (IsSymbol(Peek(), u",")) {
                Take();
                result.Add(QStringLiteral(", ")).Add(Constant());
            }
            Expect(IsSymbol(Peek(), u")"), QStringLiteral("')'"));
            Take();
            return result.Add(QStringLiteral(")"));
        }
        if (TakeKeyword(u"between")) {
            // Both bounds must be constants; the And between them is taken here, not by the And
            // loop.
            result.Add(QStringLiteral(" Between ")).Add(Constant());
            Expect(TakeKeyword(u"and"), QStringLiteral("And"));
            return result.Add(QStringLiteral(" And ")).Add(Constant());
        }
        // Unexpected throws, so no value is returned on this path.
        Unexpected(QStringLiteral("a comparison"));
    }

    // A column of the table, or a constant.
    TBoundSql Operand() {
        // A non-name is accepted only as a constant. A name followed by "(", "select" or "null" is
        // refused, so "Code = Null" fails and Is Null must be used instead.
        const TToken& token = Peek();
        if (token.Kind != TKind::Name) {
            if (!IsConstant())
                Unexpected(QStringLiteral("a column or a constant"));
            return Constant();
        }
        if (IsSymbol(Peek(1), u"(") || IsKeyword(token, u"select") || IsKeyword(token, u"null"))
            Unexpected(QStringLiteral("a column or a constant"));
        Take();
        // At most two parts, and with two parts the first must be the table's own name, ignoring
        // case. With table Guest, "Guest.Code" passes, while "Room.Code" and "a.b.c" are refused.
        if (token.Parts.size() > 2 ||
            (token.Parts.size() == 2 && token.Parts.first().compare(Table.Name, Qt::CaseInsensitive) != 0))
            Refuse.At(QStringLiteral("%1 is not a column of %2").arg(token.Text, Table.Name), token.Start);
        // The column is looked up by its last part only. The emitted name is the table's own
        // spelling from Columns, not the text as written.
        const int column = Table.ColumnIndex(token.Parts.last());
        if (column < 0)
            Refuse.At(QStringLiteral("Unknown column %1").arg(token.Text), token.Start);
        return TBoundSql().Add(QLatin1Char('[') + Table.Columns[column].Name + QLatin1Char(']'));
    }

    // "-" counts as the start of a constant only when a number token follows, so "-Status" is not
    // a constant.
    bool IsConstant() const {
        const TToken& token = Peek();
        return token.Kind == TKind::Text || token.Kind == TKind::Date || token.Kind == TKind::Number ||
               (IsSymbol(token, u"-") && Peek(1).Kind == TKind::Number);
    }

    // Every constant becomes one "?" and one value. Because blanks were dropped during lexing, "-
    // 3" is bound as -3 just like "-3".
    TBoundSql Constant() {
        const TToken& token = Peek();
        switch (token.Kind) {
        case TKind::Text: Take(); return TBoundSql().Add(QStringLiteral("?"), {TSqlParam(token.Value)});
        case TKind::Date: Take(); return TBoundSql().Add(QStringLiteral("?"), {DateValue(token, Refuse)});
        case TKind::Number: Take(); return TBoundSql().Add(QStringLiteral("?"), {NumberValue(token, false)});
        case TKind::Symbol:
            if (token.Text == u"-" && Peek(1).Kind == TKind::Number) {
                Take();
                const TToken& number = Take();
                return TBoundSql().Add(QStringLiteral("?"), {NumberValue(number, true)});
            }
            break;
        case TKind::Name:
        case TKind::End: break;
        }
        Unexpected(QStringLiteral("a constant"));
    }

    // A number with no "." and no exponent is tried as qint64 first, with the sign already
    // prefixed, so -9223372036854775808 fits. One that overflows, such as 9223372036854775808,
    // falls through and is bound as a double.
    TSqlParam NumberValue(const TToken& token, bool negative) {
        const QString text = negative ? QLatin1Char('-') + token.Text : token.Text;
        bool ok = false;
        if (!token.Text.contains(QLatin1Char('.')) &&
            !token.Text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            const qint64 whole = text.toLongLong(&ok);
            if (ok)
                return TSqlParam(whole);
        }
        const double real = text.toDouble(&ok);
        if (!ok)
            Refuse.At(QStringLiteral("Invalid number %1").arg(token.Text), token.Start);
        return TSqlParam(real);
    }
};

} // namespace

// Each call builds its own lexer and parser. refuse refers to condition, which lives until the
// call returns.
TBoundSql TranslateStoredCondition(const QString& condition, const TSqlTableInfo& table) {
    const TRefusal refuse(condition);
    return TParser(TLexer(condition, refuse).Run(), table, refuse).Run();
}
