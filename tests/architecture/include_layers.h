#pragma once
// Reads the table of layers (layers.txt) and checks every #include of a
// source tree against it.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct TLayerRules {
    QHash<QString, QSet<QString>> Uses;     // folder -> folders it may include from
    QHash<QString, QSet<QString>> OnlyFrom; // header -> folders that may include it
    QStringList Problems;                   // lines of the table that could not be read
};

struct TIncludeViolation {
    QString File; // relative to the source root
    int Line = 0;
    QString Include; // as written between the quotes or angle brackets
    QString Reason;
    QString Text() const {
        return QStringLiteral("%1:%2: #include %3: %4").arg(File).arg(Line).arg(Include, Reason);
    }
};

TLayerRules ReadLayerRules(const QString& tableFile);

// The folder a path of the source tree belongs to: "core/store" for
// "core/store/guest_store.h", "cli" for "cli/cli_commands.cpp".
QString LayerFolderOf(const QString& relativePath);

// Every include of every .h and .cpp file below sourceRoot that the rules
// do not allow, in file and line order.
QList<TIncludeViolation> CheckIncludes(const QString& sourceRoot, const TLayerRules& rules);
