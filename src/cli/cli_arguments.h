#pragma once
// The command line of hotelctl: the usage text, the commands with the
// options each takes and needs, and the checks of their values that run
// before anything is opened.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// A command line we cannot run: one line on stderr, exit status 2.
class TBadArguments {
public:
    explicit TBadArguments(QString message) : Message(std::move(message)) {}
    QString Message;
};

extern const QString DataFolderOption;
extern const QString DatabaseOption;
// The usage of every command, or of those whose name starts with `command`
// ("report" gives every report, "report occupancy" that one).
QString UsageOf(const QString& command = QString());
// The reports of "report NAME" that take --date-field.
extern const QStringList AnalysisReports;

// The parsed command line: the command ("report" joined with its report
// name), each option's value, and whether the command's usage was asked for.
struct TArguments {
    QString Command;
    QHash<QString, QString> Options;
    bool Help = false;

    bool Has(const QString& name) const { return Options.contains(name); }
    QString Text(const QString& name) const { return Options.value(name); }

    // The option's date, written yyyy-mm-dd.
    QDate Date(const QString& name) const;
    // The period of --from and --to; from may equal to, never lie after it.
    void Period(QDate& from, QDate& to) const;
    // The option's whole number within the bounds, or the default when it is not given.
    qint64 Number(const QString& name, qint64 defaultValue, qint64 minimum, qint64 maximum) const;
    int Count(const QString& name, int defaultValue, int minimum = 0) const {
        return int(Number(name, defaultValue, minimum, 1000000000));
    }
};

// The command and its options, which may stand anywhere ("--" ends them);
// throws TBadArguments for a command line that cannot run.
TArguments ParseArguments(const QStringList& arguments);
// Checks every value before anything is opened, so a bad command line is
// reported as such even when the data folder is missing too.
void CheckValues(const TArguments& args);
