#pragma once
// Finds values pasted into statements in a source tree: every value travels
// bound to a placeholder, so the old quoting helper, Jet date literals filled
// from a value, and statement texts filled in with Format or QString::arg
// have no place outside the platform layer (which builds statements from
// the schema's own names).

#include <QList>
#include <QString>
#include <QStringList>

struct TPastedValue {
    QString File; // relative to the source root
    int Line = 0;
    QString Reason;
    QString Text() const { return QStringLiteral("%1:%2: %3").arg(File).arg(Line).arg(Reason); }
};

// The places in one file's text (named `file` in the findings).
QList<TPastedValue> FindPastedValuesInText(const QString& file, const QString& text);

// Every place in the .h and .cpp files of the given folders below
// sourceRoot, in file and line order.
QList<TPastedValue> FindPastedValues(const QString& sourceRoot, const QStringList& folders);
