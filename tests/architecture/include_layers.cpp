/*
 * Checks the #include lines of a source tree against a table of layers. ReadLayerRules parses a
 * text table whose lines read "uses <folder> <folders...>" or "only <header> <folders...>".
 * CheckIncludes walks every .h and .cpp file below the root, and CheckFile tests each include line
 * in turn. Each file's layer comes from LayerFolderOf. Unreadable files and broken rules are
 * collected as violations or problems, and the run continues past them.
 */
#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

TLayerRules ReadLayerRules(const QString& tableFile) {
    TLayerRules rules;
    QFile file(tableFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        rules.Problems << QStringLiteral("cannot read %1").arg(tableFile);
        return rules;
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        ++number;
        // Everything after # is a comment. Blank lines are skipped but still counted, so reported
        // line numbers match the file.
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString verb = words.takeFirst();
        // A line needs a known verb and a subject. A subject with no folders still gets an entry,
        // with an empty set that permits nothing.
        if (words.isEmpty() || (verb != QLatin1String("uses") && verb != QLatin1String("only"))) {
            rules.Problems
                << QStringLiteral("%1:%2: cannot read \"%3\"").arg(tableFile).arg(number).arg(line);
            continue;
        }
        // Repeated lines for the same subject merge their folder sets.
        const QString subject = words.takeFirst();
        const QSet<QString> folders(words.begin(), words.end());
        (verb == QLatin1String("uses") ? rules.Uses : rules.OnlyFrom)[subject] += folders;
    }
    return rules;
}

// For example, core/db/x.h gives core/db, tools/x.cpp gives tools, core/x.h gives core, and a bare
// x.h gives an empty string.
QString LayerFolderOf(const QString& relativePath) {
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() >= 3 && (parts[0] == QLatin1String("core") || parts[0] == QLatin1String("ui")))
        return parts[0] + QLatin1Char('/') + parts[1];
    return parts.size() >= 2 ? parts[0] : QString();
}

namespace {

// #include "path" or #include <path>; the second group tells which.
const QRegularExpression IncludeLine(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));

void CheckFile(const QString& root, const QString& relative, const TLayerRules& rules,
               QList<TIncludeViolation>& violations) {
    QFile file(QDir(root).filePath(relative));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        violations.append({relative, 0, QString(), QStringLiteral("cannot be read")});
        return;
    }
    const QString folder = LayerFolderOf(relative);
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        ++number;
        const auto match = IncludeLine.match(in.readLine());
        if (!match.hasMatch())
            continue;
        const bool quoted = match.captured(1) == QLatin1String("\"");
        const QString path = match.captured(2);
        const QString written =
            quoted ? QStringLiteral("\"%1\"").arg(path) : QStringLiteral("<%1>").arg(path);
        // Quoted includes are keyed by their bare path, while angle includes keep their brackets,
        // so the table can name either kind under "only".
        const QString key = quoted ? path : QStringLiteral("<%1>").arg(path);

        const auto only = rules.OnlyFrom.constFind(key);
        // An "only" rule applies to both kinds of include, and a broken one ends the checks for
        // that line.
        if (only != rules.OnlyFrom.constEnd() && !only->contains(folder)) {
            violations.append({relative, number, written,
                               QStringLiteral("%1 is kept for %2")
                                   .arg(key, QStringList(only->values()).join(QLatin1String(", ")))});
            continue;
        }
        if (!quoted)
            continue; // system and library headers
        const QString target = LayerFolderOf(path);
        // A quoted path must name an existing file, written relative to the root.
        if (target.isEmpty() || !QFileInfo::exists(QDir(root).filePath(path))) {
            violations.append({relative, number, written,
                               QStringLiteral("no such file below src/ (write the path from src/)")});
            continue;
        }
        // Includes within the same folder are always allowed.
        if (target == folder)
            continue;
        const auto uses = rules.Uses.constFind(folder);
        if (uses == rules.Uses.constEnd()) {
            violations.append({relative, number, written,
                               QStringLiteral("the folder %1 is not in the table of layers").arg(folder)});
            continue;
        }
        if (!uses->contains(target))
            violations.append(
                {relative, number, written,
                 QStringLiteral("%1 may not use %2 (runs against the layers)").arg(folder, target)});
    }
}

} // namespace

QList<TIncludeViolation> CheckIncludes(const QString& sourceRoot, const TLayerRules& rules) {
    QStringList files;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(sourceRoot).relativeFilePath(it.next());
    // Sorting makes the violations come out in the same order on every run.
    std::sort(files.begin(), files.end());
    QList<TIncludeViolation> violations;
    for (const QString& file : files)
        CheckFile(sourceRoot, file, rules, violations);
    return violations;
}
