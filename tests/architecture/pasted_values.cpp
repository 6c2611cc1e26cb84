/*
 * Scans C++ source text for values pasted into statement texts and reports each with its file and
 * line. FindPastedValues gathers the .h and .cpp files of the given folders in sorted path order
 * and hands each file's text to FindPastedValuesInText. That function flags calls of the quoting
 * helpers by a regular expression, then walks the runs of joined string literals that LiteralRuns
 * finds. A run holding a Jet date hole is flagged. A run that reads like a statement is flagged
 * when it is the argument of Format( or is followed by .arg(. Each file's findings are sorted by
 * line.
 */
#include "pasted_values.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A run of adjacent C++ string literals ("a" "b" across lines), as the
// compiler joins them.
struct TLiteralRun {
    // Offsets into the whole file text. LineOf turns Start into the reported line.
    qsizetype Start = 0; // the first quote
    qsizetype End = 0;   // just after the last quote
    QString Text;        // the literals' contents joined, escapes as written
};

qsizetype SkipBlanksAndComments(const QString& text, qsizetype at) {
    while (at < text.size()) {
        if (text[at].isSpace()) {
            ++at;
        } else if (text.mid(at, 2) == QLatin1String("//")) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? text.size() : end + 1;
        } else if (text.mid(at, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

// The end of the literal whose opening quote is at `at`; its contents in `body`.
qsizetype ReadLiteral(const QString& text, qsizetype at, QString& body) {
    // A backslash is copied together with the character after it, so an escaped quote does not end
    // the literal. For example, "a\"b" gives the body a\"b, with the escape kept as written. The
    // result is the index just past the closing quote.
    qsizetype i = at + 1;
    while (i < text.size() && text[i] != QLatin1Char('"')) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            body += text[i];
            ++i;
        }
        body += text[i];
        ++i;
    }
    return i + 1;
}

// Comments are skipped whole, so a statement shown in a comment yields no run. Character literals
// are jumped over so that '"' does not open a string. The closing quote is searched from two
// places on, or from three after '\'. For example, '"' at i finds its closing quote at i+2.
QList<TLiteralRun> LiteralRuns(const QString& text) {
    QList<TLiteralRun> runs;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (text.mid(i, 2) == QLatin1String("//") || text.mid(i, 2) == QLatin1String("/*")) {
            i = SkipBlanksAndComments(text, i);
        } else if (c == QLatin1Char('\'')) {
            // A character literal ('"', '\'') is no string; a digit separator (1'000) is rare here.
            const qsizetype end =
                text.indexOf(QLatin1Char('\''), i + (text.mid(i, 2) == QLatin1String("'\\") ? 3 : 2));
            i = end < 0 ? text.size() : end + 1;
        } else if (c == QLatin1Char('"')) {
            TLiteralRun run;
            run.Start = i;
            qsizetype at = i;
            for (;;) {
                at = ReadLiteral(text, at, run.Text);
                run.End = at;
                const qsizetype next = SkipBlanksAndComments(text, at);
                if (next < text.size() && text[next] == QLatin1Char('"'))
                    at = next;
                else
                    break;
            }
            runs << run;
            // Scanning goes on after the run's last literal, so a later literal of the same run is
            // never read as a run of its own.
            i = run.End;
        } else {
            ++i;
        }
    }
    return runs;
}

// Statement words as the store writes them: the Jet texts' capitalised
// keywords and the engine's upper-case ones.
bool LooksLikeStatement(const QString& text) {
    // Compiled once as a static. The match is case-sensitive and bounded by word edges, so
    // "select" or "Selection" does not count, while "Select" or "SELECT" does.
    static const QRegularExpression words(QStringLiteral(
        R"(\b(Select|Update|Insert|Delete|Where|And|Or|Like|Between|From|Set|Values|Order By|Group By|SELECT|UPDATE|INSERT|DELETE|WHERE|VALUES)\b)"));
    return words.match(text).hasMatch();
}

// The wrappers a literal may stand in: QStringLiteral("..."), QLatin1String("...").
qsizetype WrapperStartBefore(const QString& text, qsizetype quote) {
    // Walks back over blanks from the quote to an opening parenthesis, then checks whether one of
    // the three names ends directly before it. Returns the index where the name starts, or -1 when
    // there is no parenthesis or no known name.
    qsizetype at = quote;
    while (at > 0 && text[at - 1].isSpace())
        --at;
    if (at == 0 || text[at - 1] != QLatin1Char('('))
        return -1;
    for (const QLatin1String wrapper :
         {QLatin1String("QStringLiteral"), QLatin1String("QLatin1String"), QLatin1String("QString")}) {
        const qsizetype start = at - 1 - wrapper.size();
        if (start >= 0 && text.mid(start, wrapper.size()) == wrapper)
            return start;
    }
    return -1;
}

// True only when "Format" stands directly before the parenthesis, with no blank between them, and
// is not the tail of a longer identifier. So "Format(" matches, while "MyFormat(" and "Format ("
// do not. Blanks are allowed between the parenthesis and the argument.
bool PrecededByFormat(const QString& text, qsizetype at) {
    while (at > 0 && text[at - 1].isSpace())
        --at;
    if (at == 0 || text[at - 1] != QLatin1Char('('))
        return false;
    const qsizetype name = at - 1 - 6;
    return name >= 0 && text.mid(name, 6) == QLatin1String("Format") &&
           (name == 0 || !(text[name - 1].isLetterOrNumber() || text[name - 1] == QLatin1Char('_')));
}

// Lines count from 1: the number of newlines before the offset, plus one.
int LineOf(const QString& text, qsizetype at) {
    return int(std::count(text.cbegin(), text.cbegin() + at, QLatin1Char('\n'))) + 1;
}

} // namespace

QList<TPastedValue> FindPastedValuesInText(const QString& file, const QString& text) {
    QList<TPastedValue> found;
    // The helpers are matched on the raw text, one finding per call, wherever the name is followed
    // by an opening parenthesis.
    static const QRegularExpression helpers(QStringLiteral(R"(\b(QuotedStr|LikeLiteral)\s*\()"));
    for (auto it = helpers.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        found << TPastedValue{
            file, LineOf(text, match.capturedStart()),
            QStringLiteral("%1 pastes a value into a statement; bind it").arg(match.captured(1))};
    }
    // A Jet date literal with a format hole inside the hashes, such as #%s# or #%1#.
    static const QRegularExpression dateHole(QStringLiteral(R"(#%(s|\d)#)"));
    for (const TLiteralRun& run : LiteralRuns(text)) {
        if (dateHole.match(run.Text).hasMatch())
            found << TPastedValue{file, LineOf(text, run.Start),
                                  QStringLiteral("a date literal filled from a value; bind TSqlParam::Date")};
        // A date hole is reported whether or not the run reads like a statement. Only
        // statement-like runs go on to the Format and arg() checks, so one run can give two
        // findings.
        if (!LooksLikeStatement(run.Text))
            continue;
        // With a wrapper, Format is looked for before the wrapper's name and .arg( after its
        // closing parenthesis. For QStringLiteral("Select ...").arg(ids), `after` skips the ")"
        // and lands on ".arg(".
        const qsizetype wrapper = WrapperStartBefore(text, run.Start);
        const qsizetype before = wrapper >= 0 ? wrapper : run.Start;
        qsizetype after = SkipBlanksAndComments(text, run.End);
        if (wrapper >= 0 && after < text.size() && text[after] == QLatin1Char(')'))
            after = SkipBlanksAndComments(text, after + 1);
        if (PrecededByFormat(text, before))
            found << TPastedValue{file, LineOf(text, run.Start),
                                  QStringLiteral("a statement filled in with Format; bind its values")};
        else if (text.mid(after, 5) == QLatin1String(".arg("))
            found << TPastedValue{file, LineOf(text, run.Start),
                                  QStringLiteral("a statement filled in with arg(); bind its values")};
    }
    // Helper findings are gathered before literal findings, so this sort is what puts a file's
    // places in line order. Places on the same line may come in either order.
    std::sort(found.begin(), found.end(),
              [](const TPastedValue& a, const TPastedValue& b) { return a.Line < b.Line; });
    return found;
}

// Paths are sorted as whole paths, which gives file order across folders. A file that cannot be
// opened is skipped. The reported name drops the source root and the slash after it.
QList<TPastedValue> FindPastedValues(const QString& sourceRoot, const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(sourceRoot + QLatin1Char('/') + folder,
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    QList<TPastedValue> found;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString relative = path.mid(sourceRoot.size() + 1);
        found << FindPastedValuesInText(relative, QString::fromUtf8(file.readAll()));
    }
    return found;
}
