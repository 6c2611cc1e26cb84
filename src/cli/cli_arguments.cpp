/*
 * Turns hotelctl command lines into TArguments and checks them. ParseArguments sorts the arguments
 * into words and options, joins "report" with its report name into one command key, and checks the
 * options against that command's entry in CommandRules, which lists the options it allows and
 * requires. CheckValues then checks the option values before any database is opened. Date, Period
 * and Number turn option text into bounded values and throw TBadArguments when they can't. UsageOf
 * builds the whole usage, or one command's part of it, from the CommandHelp table.
 */
#include "cli/cli_arguments.h"

#include "cli/cli_commands.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Options each command takes besides --data-folder, and those it needs.
struct TCommandRule {
    // Options outside this list give "unknown option"; --database, like --data-folder, passes with
    // every command.
    QStringList Allowed;
    // Each of these must be given or parsing fails with "COMMAND needs --NAME"; in every entry
    // below the required names are also in Allowed.
    QStringList Required;
};

// Options that stand alone, without a value.
const QStringList FlagOptions = {QStringLiteral("repair")};

// The table is built once, on the first call; its keys are plain commands or "report NAME".
const QHash<QString, TCommandRule>& CommandRules() {
    static const QHash<QString, TCommandRule> rules = [] {
        QHash<QString, TCommandRule> s;
        const QStringList period = {QStringLiteral("from"), QStringLiteral("to")};
        const QStringList day = {QStringLiteral("day")};
        s.insert(QStringLiteral("demo-data"), {{QStringLiteral("rooms"), QStringLiteral("years"),
                                                QStringLiteral("guests"), QStringLiteral("seed")},
                                               {}});
        s.insert(QStringLiteral("free-rooms"),
                 {period + QStringList{QStringLiteral("adults"), QStringLiteral("children"),
                                       QStringLiteral("room-type"), QStringLiteral("name")},
                  period});
        s.insert(QStringLiteral("price"),
                 {period + QStringList{QStringLiteral("room"), QStringLiteral("adults"),
                                       QStringLiteral("children"), QStringLiteral("infants")},
                  period + QStringList{QStringLiteral("room")}});
        // Each analysis report gets its own key, e.g. "report lead-time", and may take
        // --date-field.
        for (const QString& report : AnalysisReports)
            s.insert(QStringLiteral("report ") + report,
                     {period + QStringList{QStringLiteral("date-field")}, period});
        s.insert(QStringLiteral("report service"), {period, period});
        s.insert(QStringLiteral("report occupancy"), {period, period});
        s.insert(QStringLiteral("report occupancy-ratio"), {day, day});
        s.insert(QStringLiteral("report daily-occupancy"), {day, day});
        s.insert(QStringLiteral("arrivals"), {day, day});
        s.insert(QStringLiteral("departures"), {day, day});
        // For backup, --to names a file; CheckValues reads --to as a date only when --from is
        // given, and backup never has --from.
        s.insert(QStringLiteral("backup"), {{QStringLiteral("to")}, {QStringLiteral("to")}});
        // --repair is a flag, so it is stored with an empty value.
        s.insert(QStringLiteral("check"), {{QStringLiteral("repair")}, {}});
        const QStringList booking = period + QStringList{QStringLiteral("room"), QStringLiteral("guest")};
        s.insert(QStringLiteral("book"),
                 {booking + QStringList{QStringLiteral("adults"), QStringLiteral("children")}, booking});
        // sql takes no options; its statement is a word, which ParseArguments moves into Options
        // under "statement".
        s.insert(QStringLiteral("sql"), {{}, {}});
        // Here --from and --to name places, not days, and CheckValues returns before it would read
        // them as dates.
        const QStringList places = {QStringLiteral("from"), QStringLiteral("to")};
        s.insert(QStringLiteral("copy-database"), {places, places});
        const QStringList document = {QStringLiteral("code"), QStringLiteral("to")};
        s.insert(QStringLiteral("invoice"), {document, document});
        s.insert(QStringLiteral("receipt"), {document, document});
        return s;
    }();
    return rules;
}

} // namespace

// These two option names are checked apart from the command rules, so every command accepts them.
const QString DataFolderOption = QStringLiteral("data-folder");
const QString DatabaseOption = QStringLiteral("database");

namespace {

// UsageOf always starts with this line followed by a blank line.
const char UsageHeader[] =
    "Usage: hotelctl COMMAND [OPTIONS] [--data-folder DIR] [--database URI] [--verbose] [--raw]\n";

// Appended after a blank line to every usage text, the whole one or one command's.
const char UsageFooter[] = "Options may be given in any order, before or after the command's words;\n"
                           "hotelctl COMMAND --help explains one command. Without --data-folder the\n"
                           "program's usual data folder is used. --database URI works on the hotel on\n"
                           "that PostgreSQL server (a libpq connection string; the password comes from\n"
                           "~/.pgpass) instead of the data folder's database file. --verbose also prints\n"
                           "the program's log (errors it handled itself) on standard error.\n"
                           "A CSV field that a spreadsheet would run as a formula (it starts with =, @,\n"
                           "or + or - followed by more than a number) is written after an apostrophe;\n"
                           "--raw writes every field exactly as stored.\n"
                           "Exit status: 0 done, 1 the database could not be opened or read (or the backup\n"
                           "or document not written, no reservation has the code, the check found problems,\n"
                           "or the statement failed, the room or guest of a booking is unknown), 2 bad\n"
                           "arguments, 3 the booking broke a rule of the hotel (the room taken on a night\n"
                           "of the stay, too small for the party).\n";

// What the usage says about each command, in the order of the full usage;
// a paragraph may cover several commands ("report" joined with its name).
struct TCommandHelp {
    // The keys as in CommandRules; UsageOf matches a requested command against them.
    QStringList Commands;
    // Ready-printed lines, each starting with two spaces and ending with a newline.
    const char* Text;
};

const QList<TCommandHelp>& CommandHelp() {
    static const QList<TCommandHelp> help = {
        {{QStringLiteral("demo-data")},
         "  demo-data [--rooms N] [--years N] [--guests N] [--seed N]\n"
         "      create a new data folder holding a demo hotel (with --database: fill\n"
         "      that empty database on a server with it)\n"},
        {{QStringLiteral("free-rooms")},
         "  free-rooms --from D --to D [--adults N] [--children N] [--room-type NAME] [--name PREFIX]\n"},
        {{QStringLiteral("price")},
         "  price --room NAME --from D --to D [--adults N] [--children N] [--infants N]\n"},
        {{QStringLiteral("report room"), QStringLiteral("report source"), QStringLiteral("report lead-time"),
          QStringLiteral("report guest")},
         "  report room|source|lead-time|guest --from D --to D [--date-field book|checkin|checkout]\n"},
        {{QStringLiteral("report service")}, "  report service --from D --to D\n"},
        {{QStringLiteral("report occupancy")},
         "  report occupancy --from D --to D\n"
         "      room-nights sold, occupancy percent, average daily rate and revenue per\n"
         "      available room of each day, then of the whole period (date \"period\")\n"},
        {{QStringLiteral("report occupancy-ratio"), QStringLiteral("report daily-occupancy")},
         "  report occupancy-ratio|daily-occupancy --day D\n"},
        {{QStringLiteral("arrivals")}, "  arrivals --day D\n"},
        {{QStringLiteral("departures")}, "  departures --day D\n"},
        {{QStringLiteral("backup")},
         "  backup --to FILE\n"
         "      copy the database, also while it is in use, to a new file (never\n"
         "      replaces one); prints nothing when done. A hotel on a server is\n"
         "      written into a database file of the program's own\n"},
        {{QStringLiteral("check")},
         "  check [--repair]\n"
         "      check the database file with the engine's integrity check; prints \"ok\"\n"
         "      or the problems found, one per line (exit status 1). On a server:\n"
         "      its version, the schema, the rule against double bookings and a read\n"
         "      of every row, each check named on the error stream. --repair first\n"
         "      undoes a change that was cut off (a crash while writing), as the\n"
         "      program does when it opens the database; reading commands cannot\n"},
        {{QStringLiteral("sql")},
         "  sql \"SELECT ...\"\n"
         "      run one SQLite statement on the database opened read-only, with the\n"
         "      program's text collation and functions; CSV with a header row\n"},
        {{QStringLiteral("book")},
         "  book --room NAME --from D --to D --guest NAME [--adults N] [--children N]\n"
         "      book the room for the stay (--to is the departure day) for the guest of\n"
         "      that name, as the reservation editor would: the next free code of the\n"
         "      day, status New, priced by the rate plan; prints the reservation. The\n"
         "      room must be free on every night and take the party (exit status 3)\n"},
        {{QStringLiteral("copy-database")},
         "  copy-database --from PLACE --to PLACE\n"
         "      copy the whole hotel from a data folder or a database server (a libpq\n"
         "      URI such as postgresql://hotel@db.local/hotel) to another, empty one;\n"
         "      every table is counted and summed again on both sides; prints each\n"
         "      table with its rows\n"},
        {{QStringLiteral("invoice"), QStringLiteral("receipt")},
         "  invoice --code CODE --to FILE\n"
         "  receipt --code CODE --to FILE\n"
         "      write the reservation's invoice or receipt as a PDF file (an older\n"
         "      file of that name is replaced once the new one is complete); prints\n"
         "      nothing when done\n"},
    };
    return help;
}

} // namespace

// With an empty command the whole usage is given under a heading; otherwise only the matching
// paragraphs, between the header and footer. A command matched by no entry gives the header and
// footer alone.
QString UsageOf(const QString& command) {
    QString text = QString::fromLatin1(UsageHeader) + QLatin1Char('\n');
    if (command.isEmpty())
        text += QStringLiteral("Commands (output is CSV with a header row; dates are yyyy-mm-dd):\n");
    for (const TCommandHelp& entry : CommandHelp()) {
        const bool wanted =
            command.isEmpty() ||
            std::any_of(entry.Commands.begin(), entry.Commands.end(), [&](const QString& name) {
                // The match is either exact or on the name's first words: "report" matches all
                // eight report keys, but "report occupancy" leaves out "report occupancy-ratio"
                // because the space must follow.
                return name == command || name.startsWith(command + QLatin1Char(' '));
            });
        if (wanted)
            text += QString::fromLatin1(entry.Text);
    }
    return text + QLatin1Char('\n') + QString::fromLatin1(UsageFooter);
}

const QStringList AnalysisReports = {QStringLiteral("room"), QStringLiteral("source"),
                                     QStringLiteral("lead-time"), QStringLiteral("guest")};

// The text must have the four-two-two digit shape and be a real day: "2024-2-5" fails the shape,
// and "2024-02-30" fails isValid.
QDate TArguments::Date(const QString& name) const {
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString text = Text(name);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!shape.match(text).hasMatch() || !date.isValid())
        throw TBadArguments(
            QStringLiteral("--%1 needs a date written yyyy-mm-dd, not \"%2\"").arg(name, text));
    // The program keeps days of the years 1 to 9999, and a period's last day
    // is read up to the next midnight.
    static const QDate first(1, 1, 1);
    static const QDate last(9999, 12, 30);
    // Both bounds are inclusive, so 9999-12-30 is accepted and 9999-12-31 is refused.
    if (date < first || date > last)
        throw TBadArguments(QStringLiteral("--%1 %2 lies outside the days the program keeps (0001-01-01 to "
                                           "9999-12-30)")
                                .arg(name, text));
    return date;
}
// Equal days pass, e.g. --from 2024-05-01 --to 2024-05-01; book refuses that case later in
// CheckValues. The error repeats the texts as typed.
void TArguments::Period(QDate& from, QDate& to) const {
    from = Date(QStringLiteral("from"));
    to = Date(QStringLiteral("to"));
    if (from > to)
        throw TBadArguments(QStringLiteral("--from %1 lies after --to %2")
                                .arg(Text(QStringLiteral("from")), Text(QStringLiteral("to"))));
}
// An absent option returns defaultValue without checking it against the bounds. A given one must
// parse as a whole number and lie within minimum..maximum, both inclusive.
qint64 TArguments::Number(const QString& name, qint64 defaultValue, qint64 minimum, qint64 maximum) const {
    if (!Has(name))
        return defaultValue;
    bool ok = false;
    const qint64 value = Text(name).toLongLong(&ok);
    if (!ok)
        throw TBadArguments(QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(name, Text(name)));
    // The wording follows the minimum: with 0, "-1" gives "must not be negative: -1"; with 1, "0"
    // gives "must be at least 1: 0".
    if (value < minimum)
        throw TBadArguments(
            minimum == 0 ? QStringLiteral("--%1 must not be negative: %2").arg(name).arg(value)
                         : QStringLiteral("--%1 must be at least %2: %3").arg(name).arg(minimum).arg(value));
    if (value > maximum)
        throw TBadArguments(QStringLiteral("--%1 must be at most %2: %3").arg(name).arg(maximum).arg(value));
    return value;
}

// Options may stand anywhere: before the command, between its words and
// after them, as command-line programs take them. "--" ends the options
// (a statement that begins with "--"); --help (or -h, or the word "help"
// before the command) asks for the command's usage instead of running it.
TArguments ParseArguments(const QStringList& arguments) {
    TArguments parsed;
    QStringList words;
    QList<QPair<QString, QString>> options;
    // Once "--" is seen, every later argument is a word, even "-h" or one that starts with "--".
    bool onlyWords = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!onlyWords && argument == QLatin1String("--")) {
            onlyWords = true;
            continue;
        }
        // "-h" is the only short option; any other argument with a single dash, such as "-5", is a
        // word.
        if (!onlyWords && argument == QLatin1String("-h")) {
            parsed.Help = true;
            continue;
        }
        if (onlyWords || !argument.startsWith(QLatin1String("--"))) {
            words << argument;
            continue;
        }
        // "--name=value" is split at the first '=', so "--to=a=b" gives the name "to" and the
        // value "a=b".
        QString name = argument.mid(2);
        QString value;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        // "--help=x" doesn't ask for help; it is kept as an option named help and then fails as an
        // unknown option.
        if (name == QLatin1String("help") && equals < 0) {
            parsed.Help = true;
            continue;
        }
        // Flags take no value, so "--repair=yes" is an error.
        if (FlagOptions.contains(name)) {
            if (equals >= 0)
                throw TBadArguments(QStringLiteral("--%1 takes no value").arg(name));
            options << qMakePair(name, QString());
            continue;
        }
        // The value is the next argument, unless that starts with "--"; such a value must be
        // written "--name=--x". A value with a single dash, such as "-3", is taken.
        if (equals < 0) {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--")))
                throw TBadArguments(QStringLiteral("--%1 needs a value").arg(name));
            value = arguments[++i];
        }
        options << qMakePair(name, value);
    }
    // "help" counts only as the first word: "hotelctl help report" asks for the usage of every
    // report.
    if (!words.isEmpty() && words.first() == QLatin1String("help")) {
        parsed.Help = true;
        words.removeFirst();
    }

    // With help and no words, the result has an empty Command and the caller shows the whole
    // usage.
    if (words.isEmpty()) {
        if (parsed.Help)
            return parsed; // the whole usage
        throw TBadArguments(QStringLiteral("no command given"));
    }
    parsed.Command = words.takeFirst();
    // The report name becomes part of the command, so "report foo" fails as an unknown report
    // rather than as an unknown command.
    if (parsed.Command == QLatin1String("report")) {
        if (words.isEmpty()) {
            if (parsed.Help)
                return parsed; // the usage of every report
            throw TBadArguments(QStringLiteral("report needs a report name"));
        }
        const QString report = words.takeFirst();
        parsed.Command += QLatin1Char(' ') + report;
        if (!CommandRules().contains(parsed.Command))
            throw TBadArguments(QStringLiteral("unknown report \"%1\"").arg(report));
    }
    const auto rule = CommandRules().constFind(parsed.Command);
    if (rule == CommandRules().constEnd())
        throw TBadArguments(QStringLiteral("unknown command \"%1\"").arg(parsed.Command));
    // With help, the remaining words and all options are neither checked nor stored, so "--bogus"
    // doesn't stop the usage from being shown.
    if (parsed.Help)
        return parsed; // the usage explains the rest of the line
    // The first remaining word is the statement, and a blank one is refused; "--" lets a statement
    // that starts with "--" through as a word.
    if (parsed.Command == QLatin1String("sql")) {
        if (words.isEmpty() || words.first().trimmed().isEmpty())
            throw TBadArguments(QStringLiteral("sql needs a statement"));
        parsed.Options.insert(QStringLiteral("statement"), words.takeFirst());
    }
    // Any word still left is an error, e.g. a second statement for sql.
    if (!words.isEmpty())
        throw TBadArguments(QStringLiteral("unexpected argument \"%1\"").arg(words.first()));

    // Options are checked only once the command is known, which lets them stand before it. A name
    // given twice fails, even with the same value.
    for (const auto& [name, value] : options) {
        if (name != DataFolderOption && name != DatabaseOption && !rule->Allowed.contains(name))
            throw TBadArguments(QStringLiteral("unknown option --%1 for %2").arg(name, parsed.Command));
        if (parsed.Options.contains(name))
            throw TBadArguments(QStringLiteral("--%1 is given twice").arg(name));
        parsed.Options.insert(name, value);
    }
    // Required options are checked only after all options are in, so their order doesn't matter.
    for (const QString& name : rule->Required)
        if (!parsed.Has(name))
            throw TBadArguments(QStringLiteral("%1 needs --%2").arg(parsed.Command, name));
    return parsed;
}

// Checks every value before anything is opened, so a bad command line is
// reported as such even when the data folder is missing too.
void CheckValues(const TArguments& args) {
    // Each call here is made for the check it performs; from and to only receive Period's results.
    QDate from, to;
    // Both places only have to be non-blank; returning here keeps the date checks below from
    // refusing a folder or server name.
    if (args.Command == QLatin1String("copy-database")) {
        for (const char* name : {"from", "to"})
            if (args.Text(QString::fromLatin1(name)).trimmed().isEmpty())
                throw TBadArguments(
                    QStringLiteral("--%1 needs a data folder or a server").arg(QLatin1String(name)));
        return;
    }
    // --to is read as a date only together with --from, so the file names of backup, invoice and
    // receipt aren't.
    if (args.Has(QStringLiteral("from")))
        args.Period(from, to);
    if (args.Has(QStringLiteral("day")))
        args.Date(QStringLiteral("day"));
    for (const char* name : {"adults", "children", "infants"})
        args.Count(QString::fromLatin1(name), 0);
    for (const char* name : {"rooms", "years", "guests"})
        args.Count(QString::fromLatin1(name), 1, 1);
    // The seed must fit in 32 unsigned bits: 0 to 4294967295.
    args.Number(QStringLiteral("seed"), 0, 0, 4294967295LL);
    // The match is exact and case-sensitive, so "Book" is refused.
    if (args.Has(QStringLiteral("date-field")) &&
        !QStringList{QStringLiteral("book"), QStringLiteral("checkin"), QStringLiteral("checkout")}.contains(
            args.Text(QStringLiteral("date-field"))))
        throw TBadArguments(QStringLiteral("--date-field is book, checkin or checkout, not \"%1\"")
                                .arg(args.Text(QStringLiteral("date-field"))));
    // The folder must not be empty (e.g. "--data-folder="), while the connection string must not
    // be blank even after trimming.
    if (args.Has(DataFolderOption) && args.Text(DataFolderOption).isEmpty())
        throw TBadArguments(QStringLiteral("--data-folder needs a folder"));
    if (args.Has(DatabaseOption) && args.Text(DatabaseOption).trimmed().isEmpty())
        throw TBadArguments(QStringLiteral("--database needs a server's connection string or URI"));
    if ((args.Command == QLatin1String("backup") || IsDocumentCommand(args.Command)) &&
        args.Text(QStringLiteral("to")).isEmpty())
        throw TBadArguments(QStringLiteral("--to needs a file name"));
    if (IsDocumentCommand(args.Command) && args.Text(QStringLiteral("code")).isEmpty())
        throw TBadArguments(QStringLiteral("--code needs a reservation code"));
    // Period has already ensured from <= to, so refusing equal days leaves from < to: a one-night
    // stay is --from 2024-05-01 --to 2024-05-02. At least one adult is needed here, though other
    // commands allow zero.
    if (args.Command == QLatin1String("book")) {
        args.Count(QStringLiteral("adults"), 1, 1);
        if (args.Date(QStringLiteral("from")) == args.Date(QStringLiteral("to")))
            throw TBadArguments(QStringLiteral("--to is the departure day and must lie after --from"));
        // A room or guest name that is blank after trimming is refused.
        for (const char* name : {"room", "guest"})
            if (args.Text(QString::fromLatin1(name)).trimmed().isEmpty())
                throw TBadArguments(QStringLiteral("--%1 needs a name").arg(QString::fromLatin1(name)));
    }
}
