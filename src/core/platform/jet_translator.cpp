#include "core/platform/jet_translator.h"

#include "core/platform/errors.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

enum class TTokenKind { Space, String, DateLiteral, Name, Number, Operator, Parameter };

struct TToken {
    TTokenKind Kind = TTokenKind::Space;
    qsizetype Start = 0;       // offset in the Jet text, for error messages
    QString Text;              // the token as written in the Jet text
    QString Output;            // what goes into the SQLite text
    QString LastPart;          // names: last dotted part without brackets ("CheckInDate", "*")
    bool Plain = false;        // names: a single unbracketed part, so possibly a keyword
    bool Removed = false;      // dropped from the output (Top n)
    bool InDifference = false; // operand of a rewritten date difference
    bool ServerNamed = false;  // names: already written as the server names them
};

[[noreturn]] void Fail(const QString& sql, const QString& what, qsizetype at) {
    throw TSqlError(QStringLiteral("%1 at position %2").arg(what).arg(at + 1), sql);
}

bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Jet date literal body -> quoted canonical text, or an empty string when it is not a
// valid date. The program writes yyyy-mm-dd with an optional time whose parts are
// separated by dots (the Jet habit) or colons; short month, day and time parts are padded.
QString DateLiteralToSqlite(const QString& body) {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})"
                       "(?: +([0-9]{1,2})([.:])([0-9]{1,2})\\5([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(body.trimmed());
    if (!match.hasMatch())
        return {};
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const bool hasTime = match.hasCaptured(4) && !match.captured(4).isEmpty();
    const int hour = hasTime ? match.captured(4).toInt() : 0;
    const int minute = hasTime ? match.captured(6).toInt() : 0;
    const int second = hasTime ? match.captured(7).toInt() : 0;
    if (!QDate(year, month, day).isValid() || hour > 23 || minute > 59 || second > 59)
        return {};
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); };
    return QStringLiteral("'%1-%2-%3 %4:%5:%6'")
        .arg(year, 4, 10, QChar(u'0'))
        .arg(two(month), two(day), two(hour), two(minute), two(second));
}

class TLexer {
public:
    explicit TLexer(const QString& sql) : Sql(sql) {}

    std::vector<TToken> Run() {
        std::vector<TToken> tokens;
        while (Pos < Sql.size()) {
            const QChar c = Sql[Pos];
            if (c.isSpace())
                tokens.push_back(ReadSpace());
            else if (c == u'\'' || c == u'"')
                tokens.push_back(ReadQuoted(c));
            else if (c == u'#')
                tokens.push_back(ReadDate());
            else if (c == u'[' || IsNameStart(c))
                tokens.push_back(ReadName());
            else if (IsAsciiDigit(c) || (c == u'.' && Pos + 1 < Sql.size() && IsAsciiDigit(Sql[Pos + 1])))
                tokens.push_back(ReadNumber());
            else if (c == u'?')
                tokens.push_back(ReadParameter());
            else
                tokens.push_back(ReadOperator());
        }
        return tokens;
    }

private:
    const QString& Sql;
    qsizetype Pos = 0;

    TToken Make(TTokenKind kind, qsizetype start) {
        TToken token;
        token.Kind = kind;
        token.Start = start;
        token.Text = Sql.mid(start, Pos - start);
        token.Output = token.Text;
        return token;
    }

    TToken ReadSpace() {
        const qsizetype start = Pos;
        while (Pos < Sql.size() && Sql[Pos].isSpace())
            ++Pos;
        return Make(TTokenKind::Space, start);
    }

    // '...' stays as written. "..." is a string in Jet but a name in SQLite, so it is
    // re-quoted with single quotes. In both a doubled quote stands for one quote.
    TToken ReadQuoted(QChar quote) {
        const qsizetype start = Pos++;
        for (;;) {
            const qsizetype close = Sql.indexOf(quote, Pos);
            if (close < 0)
                Fail(Sql, QStringLiteral("Unterminated string literal"), start);
            Pos = close + 1;
            if (Pos < Sql.size() && Sql[Pos] == quote)
                ++Pos;
            else
                break;
        }
        TToken token = Make(TTokenKind::String, start);
        if (quote == u'"') {
            QString body = token.Text.mid(1, token.Text.size() - 2);
            body.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            body.replace(QStringLiteral("'"), QStringLiteral("''"));
            token.Output = u'\'' + body + u'\'';
        }
        return token;
    }

    TToken ReadDate() {
        const qsizetype start = Pos;
        const qsizetype close = Sql.indexOf(u'#', Pos + 1);
        if (close < 0)
            Fail(Sql, QStringLiteral("Unterminated date literal"), start);
        Pos = close + 1;
        TToken token = Make(TTokenKind::DateLiteral, start);
        token.Output = DateLiteralToSqlite(token.Text.mid(1, token.Text.size() - 2));
        if (token.Output.isEmpty())
            Fail(Sql, QStringLiteral("Invalid date literal %1").arg(token.Text), start);
        return token;
    }

    // A name with optional dotted parts: Guest, [Year], Reservation.CheckInDate, R.*
    TToken ReadName() {
        const qsizetype start = Pos;
        QString last;
        int parts = 0;
        bool bracketed = false;
        for (;;) {
            ++parts;
            if (Sql[Pos] == u'[') {
                const qsizetype close = Sql.indexOf(u']', Pos + 1);
                if (close < 0)
                    Fail(Sql, QStringLiteral("Unterminated bracketed name"), Pos);
                last = Sql.mid(Pos + 1, close - Pos - 1);
                Pos = close + 1;
                bracketed = true;
            } else if (Sql[Pos] == u'*') {
                last = QStringLiteral("*");
                ++Pos;
                break;
            } else {
                const qsizetype begin = Pos;
                while (Pos < Sql.size() && IsNameChar(Sql[Pos]))
                    ++Pos;
                last = Sql.mid(begin, Pos - begin);
            }
            if (Pos + 1 < Sql.size() && Sql[Pos] == u'.' &&
                (IsNameStart(Sql[Pos + 1]) || Sql[Pos + 1] == u'[' || Sql[Pos + 1] == u'*'))
                ++Pos;
            else
                break;
        }
        TToken token = Make(TTokenKind::Name, start);
        token.LastPart = last;
        token.Plain = parts == 1 && !bracketed;
        return token;
    }

    TToken ReadNumber() {
        const qsizetype start = Pos;
        const auto digits = [this] {
            while (Pos < Sql.size() && IsAsciiDigit(Sql[Pos]))
                ++Pos;
        };
        digits();
        if (Pos < Sql.size() && Sql[Pos] == u'.') {
            ++Pos;
            digits();
        }
        if (Pos < Sql.size() && (Sql[Pos] == u'e' || Sql[Pos] == u'E')) {
            qsizetype next = Pos + 1;
            if (next < Sql.size() && (Sql[next] == u'+' || Sql[next] == u'-'))
                ++next;
            if (next < Sql.size() && IsAsciiDigit(Sql[next])) {
                Pos = next;
                digits();
            }
        }
        return Make(TTokenKind::Number, start);
    }

    // A placeholder for a bound value. Only the plain "?" is one: numbered
    // or named forms ("?1", ":name") would let values be bound out of order.
    TToken ReadParameter() {
        const qsizetype start = Pos++;
        if (Pos < Sql.size() && (IsNameChar(Sql[Pos]) || Sql[Pos] == u'?'))
            Fail(Sql, QStringLiteral("A placeholder is a plain \"?\""), start);
        return Make(TTokenKind::Parameter, start);
    }

    TToken ReadOperator() {
        const qsizetype start = Pos;
        const QStringView rest = QStringView(Sql).mid(Pos);
        if (rest.startsWith(u"<>") || rest.startsWith(u"<=") || rest.startsWith(u">=")) {
            Pos += 2;
            return Make(TTokenKind::Operator, start);
        }
        // Anything else (:, @, $, `, !, |, ...) has no meaning in our Jet statements but
        // could mean something in SQLite (named parameters, quoting), so it is refused.
        if (!QStringView(u"=<>+-*/(),;&.").contains(Sql[Pos]))
            Fail(Sql, QStringLiteral("Unexpected character '%1'").arg(Sql[Pos]), start);
        ++Pos;
        TToken token = Make(TTokenKind::Operator, start);
        if (token.Text == u"&")
            token.Output = QStringLiteral("||");
        return token;
    }
};

bool IsOperator(const TToken& token, QStringView ops) {
    return token.Kind == TTokenKind::Operator && token.Text.size() == 1 && ops.contains(token.Text[0]);
}

bool IsKeyword(const TToken& token, QStringView keyword) {
    return token.Kind == TTokenKind::Name && token.Plain &&
           token.Text.compare(keyword, Qt::CaseInsensitive) == 0;
}

class TTranslation {
public:
    TTranslation(const QString& sql, const QSet<QString>& dateColumns, const QSet<QString>& textColumns,
                 TSqlDialect dialect)
        : Sql(sql), DateColumns(dateColumns), TextColumns(textColumns), Dialect(dialect),
          Tokens(TLexer(sql).Run()) {
        for (size_t i = 0; i < Tokens.size(); ++i)
            if (Tokens[i].Kind != TTokenKind::Space)
                Significant.push_back(i);
    }

    QString Run() {
        RejectSecondStatement();
        RewriteTop();
        RewriteDateDifferences();
        RejectOtherDateArithmetic();
        RewriteConcatenation();
        if (Dialect == TSqlDialect::PostgreSQL) {
            RewriteOrderForServer();
            RewriteNamesForServer();
            RewriteLikeForServer();
        }
        return Assemble();
    }

private:
    const QString& Sql;
    const QSet<QString>& DateColumns;
    const QSet<QString>& TextColumns;
    const TSqlDialect Dialect;
    std::vector<TToken> Tokens;
    std::vector<size_t> Significant; // indexes into Tokens of everything but whitespace
    QString Limit;

    TToken& Sig(size_t k) { return Tokens[Significant[k]]; }

    bool IsDateColumn(const TToken& token) const {
        return token.Kind == TTokenKind::Name && DateColumns.contains(token.LastPart.toLower());
    }

    // SQLite would quietly run only the first of two statements; Jet runs exactly one.
    void RejectSecondStatement() {
        for (size_t k = 0; k + 1 < Significant.size(); ++k)
            if (IsOperator(Sig(k), u";"))
                Fail(Sql, QStringLiteral("Only one statement can be run at a time"), Sig(k).Start);
    }

    // Select [Distinct] Top n ...  ->  Select [Distinct] ... LIMIT n, for the
    // statement and for every sub-query in parentheses (a derived table).
    void RewriteTop() {
        for (size_t k = 0; k < Significant.size(); ++k) {
            if (!IsKeyword(Sig(k), u"select") || (k > 0 && !IsOperator(Sig(k - 1), u"(")))
                continue;
            size_t t = k + 1;
            if (t < Significant.size() && (IsKeyword(Sig(t), u"distinct") || IsKeyword(Sig(t), u"all")))
                ++t;
            if (t >= Significant.size() || !IsKeyword(Sig(t), u"top"))
                continue;
            const TToken& top = Sig(t);
            if (t + 1 >= Significant.size() || Sig(t + 1).Kind != TTokenKind::Number ||
                !std::all_of(Sig(t + 1).Text.cbegin(), Sig(t + 1).Text.cend(), IsAsciiDigit))
                Fail(Sql, QStringLiteral("Top must be followed by a whole number"), top.Start);
            if (t + 2 < Significant.size() && IsKeyword(Sig(t + 2), u"percent"))
                Fail(Sql, QStringLiteral("Top ... Percent is not supported"), top.Start);
            const QString count = Sig(t + 1).Text;
            // The end of this select: the parenthesis that closes the sub-query,
            // or the end of the statement.
            const size_t end = k == 0 ? Significant.size() : ClosingParenthesis(k - 1);
            // Jet limits only the select that carries Top; a LIMIT at the end of
            // a compound would limit the whole union.
            for (size_t j = k + 1, depth = 0; j < end; ++j) {
                if (IsOperator(Sig(j), u"("))
                    ++depth;
                else if (IsOperator(Sig(j), u")"))
                    --depth;
                else if (depth == 0 && IsKeyword(Sig(j), u"union"))
                    Fail(Sql, QStringLiteral("Top in a select joined by Union is not supported"), top.Start);
            }
            // Drop "Top", the number and the blanks after each of them.
            const size_t last = Significant[t + 1];
            for (size_t i = Significant[t]; i <= last + 1 && i < Tokens.size(); ++i)
                if (i <= last || Tokens[i].Kind == TTokenKind::Space)
                    Tokens[i].Removed = true;
            if (k == 0)
                Limit = count;
            else
                Sig(end - 1).Output += QStringLiteral(" LIMIT ") + count;
        }
    }

    // The index (into Significant) of the ")" that closes the "(" at `open`.
    size_t ClosingParenthesis(size_t open) {
        int depth = 0;
        for (size_t j = open; j < Significant.size(); ++j) {
            if (IsOperator(Sig(j), u"("))
                ++depth;
            else if (IsOperator(Sig(j), u")") && --depth == 0)
                return j;
        }
        Fail(Sql, QStringLiteral("Unclosed parenthesis"), Sig(open).Start);
    }

    // Where an operand of "&" ends: Jet's "&" binds weaker than arithmetic
    // and stronger than comparisons, Like, And, Or and the clauses.
    bool EndsConcatOperand(const TToken& token) const {
        if (token.Kind == TTokenKind::Operator)
            return token.Text == u"," || token.Text == u";" || token.Text == u"&" || token.Text == u"=" ||
                   token.Text == u"<" || token.Text == u">" || token.Text == u"<>" || token.Text == u"<=" ||
                   token.Text == u">=";
        static const QStringView Keywords[] = {
            u"select",  u"distinct", u"all",   u"from",   u"where",  u"and",   u"or",   u"not",   u"like",
            u"between", u"in",       u"is",    u"as",     u"on",     u"when",  u"then", u"else",  u"end",
            u"case",    u"order",    u"group", u"by",     u"having", u"union", u"join", u"inner", u"left",
            u"right",   u"outer",    u"set",   u"values", u"into",   u"asc",   u"desc"};
        return std::any_of(std::begin(Keywords), std::end(Keywords),
                           [&](QStringView keyword) { return IsKeyword(token, keyword); });
    }

    // a & b: Jet joins the texts and takes Null as an empty text ('a' & Null
    // gives 'a'); SQLite's || would give Null. Each operand is wrapped in
    // ifnull(..., '').
    void RewriteConcatenation() {
        for (size_t k = 0; k < Significant.size(); ++k) {
            if (!IsOperator(Sig(k), u"&"))
                continue;
            // A name right before "(" is a function (Left, Right), never a clause.
            const auto isCall = [&](size_t at) {
                return at + 1 < Significant.size() && Sig(at).Kind == TTokenKind::Name &&
                       IsOperator(Sig(at + 1), u"(");
            };
            size_t first = k;
            for (int depth = 0; first > 0; --first) {
                const TToken& token = Sig(first - 1);
                if (IsOperator(token, u")"))
                    ++depth;
                else if (IsOperator(token, u"(") && depth-- == 0)
                    break;
                else if (depth == 0 && EndsConcatOperand(token) && !isCall(first - 1))
                    break;
            }
            size_t last = k;
            for (int depth = 0; last + 1 < Significant.size(); ++last) {
                const TToken& token = Sig(last + 1);
                if (IsOperator(token, u"("))
                    ++depth;
                else if (IsOperator(token, u")") && depth-- == 0)
                    break;
                else if (depth == 0 && EndsConcatOperand(token) && !isCall(last + 1))
                    break;
            }
            if (first == k || last == k)
                Fail(Sql, QStringLiteral("& needs a value on each side"), Sig(k).Start);
            // coalesce means the same on every engine; SQLite keeps its ifnull.
            const QString orEmpty =
                Dialect == TSqlDialect::SQLite ? QStringLiteral("ifnull((") : QStringLiteral("coalesce((");
            Sig(first).Output.prepend(orEmpty);
            Sig(k - 1).Output += QStringLiteral("), '')");
            Sig(k + 1).Output.prepend(orEmpty);
            Sig(last).Output += QStringLiteral("), '')");
        }
    }

    // DateCol - DateCol subtracts two texts in SQLite (always 0); Jet gives days as a double.
    // Rewritten only where the difference is what Jet computes first, i.e. not when the
    // left operand belongs to a preceding -, * or / and not when the right operand belongs
    // to a following * or /. Those cases fall to RejectOtherDateArithmetic.
    void RewriteDateDifferences() {
        for (size_t k = 1; k + 1 < Significant.size(); ++k) {
            TToken& left = Sig(k - 1);
            TToken& right = Sig(k + 1);
            if (!IsOperator(Sig(k), u"-") || !IsDateColumn(left) || !IsDateColumn(right))
                continue;
            if (left.InDifference)
                continue;
            if (k >= 2 && IsOperator(Sig(k - 2), u"-*/"))
                continue;
            if (k + 2 < Significant.size() && IsOperator(Sig(k + 2), u"*/"))
                continue;
            if (Dialect == TSqlDialect::SQLite) {
                left.Output = QStringLiteral("(julianday(%1)").arg(left.Text);
                right.Output = QStringLiteral("julianday(%1))").arg(right.Text);
            } else {
                // Timestamps on the server: their difference in days, with its fraction, as julianday gives.
                left.Output = QStringLiteral("(EXTRACT(EPOCH FROM (%1").arg(ServerName(left));
                right.Output = QStringLiteral("%1)) / 86400.0)").arg(ServerName(right));
                left.ServerNamed = right.ServerNamed = true;
            }
            left.InDifference = right.InDifference = true;
        }
    }

    // The server folds unquoted names to lower case, and its tables are made
    // with lower-case names: a bracketed name ([Year], a word of the language)
    // becomes the quoted lower-case name; plain names stay as written.
    static QString ServerName(const TToken& token) {
        if (token.Plain)
            return token.Text;
        QString out;
        qsizetype at = 0;
        const QString& text = token.Text;
        while (at < text.size()) {
            if (text[at] == u'[') {
                const qsizetype close = text.indexOf(u']', at + 1);
                QString inner = text.mid(at + 1, close - at - 1).toLower();
                inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                out += u'"' + inner + u'"';
                at = close + 1;
            } else {
                out += text[at++];
            }
        }
        return out;
    }

    void RewriteNamesForServer() {
        for (size_t k = 0; k < Significant.size(); ++k) {
            TToken& token = Sig(k);
            if (token.Kind == TTokenKind::Name && !token.Plain && !token.ServerNamed)
                token.Output = ServerName(token);
        }
    }

    // The file orders texts by their case-folded code points (the program's
    // collation) and puts empty values (NULL) first; the server's text
    // columns order by its ICU collation (an accented letter beside its base
    // letter) and put NULL last. An ORDER BY item that is a column alone is
    // ordered as the file orders it: a text column by its lower case in code
    // point order (UTF-8 bytes in "C" order are code points in order), and
    // every such item with NULL where the file puts it.
    void RewriteOrderForServer() {
        for (size_t k = 0; k + 1 < Significant.size(); ++k) {
            if (!IsKeyword(Sig(k), u"order") || !IsKeyword(Sig(k + 1), u"by"))
                continue;
            size_t item = k + 2;
            while (item < Significant.size()) {
                // The item runs to a comma or the end of its level.
                size_t end = item;
                int depth = 0;
                for (; end < Significant.size(); ++end) {
                    const TToken& token = Sig(end);
                    if (IsOperator(token, u"("))
                        ++depth;
                    else if (IsOperator(token, u")") && --depth < 0)
                        break;
                    else if (depth == 0 && (IsOperator(token, u",;") || IsKeyword(token, u"limit")))
                        break;
                }
                OrderItemAsTheFile(item, end);
                if (end >= Significant.size() || !IsOperator(Sig(end), u","))
                    break;
                item = end + 1;
            }
        }
    }

    // The item Sig(first) .. Sig(end - 1): a column with an optional direction.
    void OrderItemAsTheFile(size_t first, size_t end) {
        const size_t count = end - first;
        if (count == 0 || count > 2 || Sig(first).Kind != TTokenKind::Name)
            return;
        const bool descending = count == 2 && IsKeyword(Sig(first + 1), u"desc");
        if (count == 2 && !descending && !IsKeyword(Sig(first + 1), u"asc"))
            return;
        TToken& column = Sig(first);
        if (column.Plain && (IsKeyword(column, u"asc") || IsKeyword(column, u"desc")))
            return;
        if (TextColumns.contains(column.LastPart.toLower())) {
            column.Output = QStringLiteral("lower(%1) COLLATE \"C\"").arg(ServerName(column));
            column.ServerNamed = true;
        }
        Sig(end - 1).Output += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }

    // Jet's Like ignores letter case, as the program's collation does; the
    // server's is ILIKE. The server's text columns compare under a collation
    // that ignores letter case, under which it cannot match patterns, so the
    // column before ILIKE is read under ICU's plain root collation (whose
    // ILIKE folds every letter). Patterns are bound with the server's escapes
    // (TSqlParam::LikePattern, converted when bound).
    void RewriteLikeForServer() {
        for (size_t k = 0; k < Significant.size(); ++k) {
            if (!IsKeyword(Sig(k), u"like"))
                continue;
            Sig(k).Output = QStringLiteral("ILIKE");
            size_t operand = k;
            if (operand > 0 && IsKeyword(Sig(operand - 1), u"not"))
                --operand;
            // A column (not a keyword) right before: the program's Likes all have one.
            if (operand > 0 && Sig(operand - 1).Kind == TTokenKind::Name &&
                (!Sig(operand - 1).Plain || !EndsConcatOperand(Sig(operand - 1))))
                Sig(operand - 1).Output += QStringLiteral(" COLLATE \"und-x-icu\"");
        }
    }

    // A date column or literal next to +, -, * or / would be arithmetic on text in SQLite
    // (2012-05-01 + 1 gives 2013), a silent wrong answer; refuse it instead.
    void RejectOtherDateArithmetic() {
        for (size_t k = 0; k < Significant.size(); ++k) {
            const TToken& token = Sig(k);
            if (token.InDifference || (!IsDateColumn(token) && token.Kind != TTokenKind::DateLiteral))
                continue;
            const bool before = k > 0 && IsOperator(Sig(k - 1), u"+-*/");
            const bool after = k + 1 < Significant.size() && IsOperator(Sig(k + 1), u"+-*/");
            if (before || after)
                Fail(Sql,
                     QStringLiteral("Date arithmetic other than the difference of two date columns "
                                    "is not supported (%1)")
                         .arg(token.Text),
                     token.Start);
        }
    }

    // Jet has no comments, so "5--3" is 5 minus -3; SQLite would read "--" as the start of
    // a comment (and "/*" likewise). A blank between the two tokens keeps Jet's meaning.
    static void Append(QString& out, const QString& piece) {
        if (!out.isEmpty() && !piece.isEmpty()) {
            const QChar last = out.back();
            const QChar first = piece.front();
            if ((last == u'-' && first == u'-') || (last == u'/' && first == u'*'))
                out += u' ';
        }
        out += piece;
    }

    QString Assemble() {
        // LIMIT goes after the last token of the statement, before a closing ";" and the
        // trailing blanks the program's templates end with.
        size_t limitAfter = Tokens.size();
        if (!Limit.isEmpty()) {
            size_t k = Significant.size() - 1;
            if (IsOperator(Sig(k), u";") && k > 0)
                --k;
            limitAfter = Significant[k];
        }
        QString out;
        out.reserve(Sql.size() + 32);
        for (size_t i = 0; i < Tokens.size(); ++i) {
            if (!Tokens[i].Removed)
                Append(out, Tokens[i].Output);
            if (i == limitAfter)
                out += QStringLiteral(" LIMIT ") + Limit;
        }
        return out;
    }
};

} // namespace

TJetTranslator::TJetTranslator(QSet<QString> dateColumns, TSqlDialect dialect, QSet<QString> textColumns)
    : Dialect(dialect) {
    for (const QString& name : dateColumns)
        DateColumns.insert(name.toLower());
    for (const QString& name : textColumns)
        TextColumns.insert(name.toLower());
}

QString TJetTranslator::Translate(const QString& jetSql) const {
    return TTranslation(jetSql, DateColumns, TextColumns, Dialect).Run();
}
