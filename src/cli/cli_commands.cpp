#include "cli/cli_commands.h"

#include "core/config/data_folder.h"
#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/value_conversions.h"
#include "core/store/database_backup.h"
#include "core/store/database_tools.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "demo/demo_hotel.h"
#include "documents/reservation_document.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A command line we cannot run: one line on stderr, exit status 2.
class TBadArguments {
public:
    explicit TBadArguments(QString message) : Message(std::move(message)) {}
    QString Message;
};

const QString DataFolderOption = QStringLiteral("data-folder");

const char UsageHeader[] = "Usage: hotelctl COMMAND [OPTIONS] [--data-folder DIR] [--verbose]\n";

const char UsageFooter[] = "Options may be given in any order, before or after the command's words;\n"
                           "hotelctl COMMAND --help explains one command. Without --data-folder the\n"
                           "program's usual data folder is used. --verbose also prints the program's\n"
                           "log (errors it handled itself) on standard error.\n"
                           "Exit status: 0 done, 1 the database could not be opened or read (or the backup\n"
                           "or document not written, no reservation has the code, the check found problems,\n"
                           "or the statement failed), 2 bad arguments.\n";

// What the usage says about each command, in the order of the full usage;
// a paragraph may cover several commands ("report" joined with its name).
struct TCommandHelp {
    QStringList Commands;
    const char* Text;
};

const QList<TCommandHelp>& CommandHelp() {
    static const QList<TCommandHelp> help = {
        {{QStringLiteral("demo-data")},
         "  demo-data [--rooms N] [--years N] [--guests N] [--seed N]\n"
         "      create a new data folder holding a demo hotel\n"},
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
         "      replaces one); prints nothing when done\n"},
        {{QStringLiteral("check")},
         "  check\n"
         "      check the database file with the engine's integrity check; prints \"ok\"\n"
         "      or the problems found, one per line (exit status 1)\n"},
        {{QStringLiteral("sql")},
         "  sql \"SELECT ...\"\n"
         "      run one SQLite statement on the database opened read-only, with the\n"
         "      program's text collation and functions; CSV with a header row\n"},
        {{QStringLiteral("invoice"), QStringLiteral("receipt")},
         "  invoice --code CODE --to FILE\n"
         "  receipt --code CODE --to FILE\n"
         "      write the reservation's invoice or receipt as a PDF file (an older\n"
         "      file of that name is replaced once the new one is complete); prints\n"
         "      nothing when done\n"},
    };
    return help;
}

// The usage of every command, or of those whose name starts with `command`
// ("report" gives every report, "report occupancy" that one).
QString UsageOf(const QString& command) {
    QString text = QString::fromLatin1(UsageHeader) + QLatin1Char('\n');
    if (command.isEmpty())
        text += QStringLiteral("Commands (output is CSV with a header row; dates are yyyy-mm-dd):\n");
    for (const TCommandHelp& entry : CommandHelp()) {
        const bool wanted =
            command.isEmpty() ||
            std::any_of(entry.Commands.begin(), entry.Commands.end(), [&](const QString& name) {
                return name == command || name.startsWith(command + QLatin1Char(' '));
            });
        if (wanted)
            text += QString::fromLatin1(entry.Text);
    }
    return text + QLatin1Char('\n') + QString::fromLatin1(UsageFooter);
}

// Options each command takes besides --data-folder, and those it needs.
struct TCommandRule {
    QStringList Allowed;
    QStringList Required;
};

const QStringList AnalysisReports = {QStringLiteral("room"), QStringLiteral("source"),
                                     QStringLiteral("lead-time"), QStringLiteral("guest")};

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
        for (const QString& report : AnalysisReports)
            s.insert(QStringLiteral("report ") + report,
                     {period + QStringList{QStringLiteral("date-field")}, period});
        s.insert(QStringLiteral("report service"), {period, period});
        s.insert(QStringLiteral("report occupancy"), {period, period});
        s.insert(QStringLiteral("report occupancy-ratio"), {day, day});
        s.insert(QStringLiteral("report daily-occupancy"), {day, day});
        s.insert(QStringLiteral("arrivals"), {day, day});
        s.insert(QStringLiteral("departures"), {day, day});
        s.insert(QStringLiteral("backup"), {{QStringLiteral("to")}, {QStringLiteral("to")}});
        s.insert(QStringLiteral("check"), {{}, {}});
        s.insert(QStringLiteral("sql"), {{}, {}});
        const QStringList document = {QStringLiteral("code"), QStringLiteral("to")};
        s.insert(QStringLiteral("invoice"), {document, document});
        s.insert(QStringLiteral("receipt"), {document, document});
        return s;
    }();
    return rules;
}

// The parsed command line: the command ("report" joined with its report
// name), each option's value, and whether the command's usage was asked for.
struct TArguments {
    QString Command;
    QHash<QString, QString> Options;
    bool Help = false;

    bool Has(const QString& name) const { return Options.contains(name); }
    QString Text(const QString& name) const { return Options.value(name); }

    QDate Date(const QString& name) const {
        static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = Text(name);
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!shape.match(text).hasMatch() || !date.isValid())
            throw TBadArguments(
                QStringLiteral("--%1 needs a date written yyyy-mm-dd, not \"%2\"").arg(name, text));
        return date;
    }
    // The period of --from and --to; from may equal to, never lie after it.
    void Period(QDate& from, QDate& to) const {
        from = Date(QStringLiteral("from"));
        to = Date(QStringLiteral("to"));
        if (from > to)
            throw TBadArguments(QStringLiteral("--from %1 lies after --to %2")
                                    .arg(Text(QStringLiteral("from")), Text(QStringLiteral("to"))));
    }
    qint64 Number(const QString& name, qint64 defaultValue, qint64 minimum, qint64 maximum) const {
        if (!Has(name))
            return defaultValue;
        bool ok = false;
        const qint64 value = Text(name).toLongLong(&ok);
        if (!ok)
            throw TBadArguments(
                QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(name, Text(name)));
        if (value < minimum)
            throw TBadArguments(
                minimum == 0
                    ? QStringLiteral("--%1 must not be negative: %2").arg(name).arg(value)
                    : QStringLiteral("--%1 must be at least %2: %3").arg(name).arg(minimum).arg(value));
        if (value > maximum)
            throw TBadArguments(
                QStringLiteral("--%1 must be at most %2: %3").arg(name).arg(maximum).arg(value));
        return value;
    }
    int Count(const QString& name, int defaultValue, int minimum = 0) const {
        return int(Number(name, defaultValue, minimum, 1000000000));
    }
};

// Options may stand anywhere: before the command, between its words and
// after them, as command-line programs take them. "--" ends the options
// (a statement that begins with "--"); --help (or -h, or the word "help"
// before the command) asks for the command's usage instead of running it.
TArguments ParseArguments(const QStringList& arguments) {
    TArguments parsed;
    QStringList words;
    QList<QPair<QString, QString>> options;
    bool onlyWords = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!onlyWords && argument == QLatin1String("--")) {
            onlyWords = true;
            continue;
        }
        if (!onlyWords && argument == QLatin1String("-h")) {
            parsed.Help = true;
            continue;
        }
        if (onlyWords || !argument.startsWith(QLatin1String("--"))) {
            words << argument;
            continue;
        }
        QString name = argument.mid(2);
        QString value;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (name == QLatin1String("help") && equals < 0) {
            parsed.Help = true;
            continue;
        }
        if (equals < 0) {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--")))
                throw TBadArguments(QStringLiteral("--%1 needs a value").arg(name));
            value = arguments[++i];
        }
        options << qMakePair(name, value);
    }
    if (!words.isEmpty() && words.first() == QLatin1String("help")) {
        parsed.Help = true;
        words.removeFirst();
    }

    if (words.isEmpty()) {
        if (parsed.Help)
            return parsed; // the whole usage
        throw TBadArguments(QStringLiteral("no command given"));
    }
    parsed.Command = words.takeFirst();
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
    if (parsed.Help)
        return parsed; // the usage explains the rest of the line
    if (parsed.Command == QLatin1String("sql")) {
        if (words.isEmpty() || words.first().trimmed().isEmpty())
            throw TBadArguments(QStringLiteral("sql needs a statement"));
        parsed.Options.insert(QStringLiteral("statement"), words.takeFirst());
    }
    if (!words.isEmpty())
        throw TBadArguments(QStringLiteral("unexpected argument \"%1\"").arg(words.first()));

    for (const auto& [name, value] : options) {
        if (name != DataFolderOption && !rule->Allowed.contains(name))
            throw TBadArguments(QStringLiteral("unknown option --%1 for %2").arg(name, parsed.Command));
        if (parsed.Options.contains(name))
            throw TBadArguments(QStringLiteral("--%1 is given twice").arg(name));
        parsed.Options.insert(name, value);
    }
    for (const QString& name : rule->Required)
        if (!parsed.Has(name))
            throw TBadArguments(QStringLiteral("%1 needs --%2").arg(parsed.Command, name));
    return parsed;
}

// ---------------------------------------------------------------- output

QString Amount(double value) {
    return FloatToText(value);
}
// Report cells hold numbers as text; they are written again in the fixed form.
QString AmountCell(const QString& text) {
    return FloatToText(TextToFloat(text));
}
QString WholeCell(const QString& text) {
    return QString::number(std::llround(TextToFloat(text)));
}
QString DateCell(const QString& text) {
    return text.left(10);
}

class TCsvWriter {
public:
    explicit TCsvWriter(QTextStream& out) : Out(out) {}
    void Row(const QStringList& fields) { Out << CsvLine(fields) << '\n'; }

private:
    QTextStream& Out;
};

// ---------------------------------------------------------------- commands

void RunDemoData(const TArguments& args, QTextStream& err) {
    TDemoHotelSize size;
    size.Rooms = args.Count(QStringLiteral("rooms"), size.Rooms, 1);
    size.Years = args.Count(QStringLiteral("years"), size.Years, 1);
    size.Guests = args.Count(QStringLiteral("guests"), size.Guests, 1);
    size.Seed = quint32(args.Number(QStringLiteral("seed"), size.Seed, 0, 4294967295LL));
    const TDemoHotelSummary s = GenerateDemoHotel(GetDataFolder(), size);
    err << QStringLiteral("Demo hotel written to %1: %2 rooms of %3 types, %4 services, %5 guests, %6 "
                          "reservations with %7 service lines, rate plans for %8 years.")
               .arg(s.DatabasePath)
               .arg(s.Rooms)
               .arg(s.RoomTypes)
               .arg(s.Services)
               .arg(s.Guests)
               .arg(s.Reservations)
               .arg(s.ReservationServices)
               .arg(s.RatePlanYears)
        << '\n';
}

void RunFreeRooms(TFrameManager& store, const TArguments& args, TCsvWriter& csv) {
    QDate from, to;
    args.Period(from, to);
    const int adults = args.Count(QStringLiteral("adults"), 1);
    const int children = args.Count(QStringLiteral("children"), 0);
    int roomTypeID = 0;
    if (args.Has(QStringLiteral("room-type"))) {
        const QString wanted = args.Text(QStringLiteral("room-type"));
        TRoomTypeList types;
        store.LoadRoomTypes(types);
        for (const auto& type : types)
            if (type->Name.compare(wanted, Qt::CaseInsensitive) == 0) {
                roomTypeID = type->ID;
                break;
            }
        if (roomTypeID == 0)
            throw TBadArguments(QStringLiteral("unknown room type \"%1\"").arg(wanted));
    }
    TRoomList rooms;
    store.FindFreeRooms(rooms, adults, children, TDateTime::FromDate(from), TDateTime::FromDate(to),
                        roomTypeID, args.Text(QStringLiteral("name")));
    csv.Row({QStringLiteral("room"), QStringLiteral("room_type"), QStringLiteral("adults"),
             QStringLiteral("children"), QStringLiteral("infants"), QStringLiteral("bed_type")});
    for (const auto& room : rooms)
        csv.Row({room->Name, room->RoomType, QString::number(room->AdultNum),
                 QString::number(room->ChildrenNum), QString::number(room->InfantNum), room->BedType});
}

void RunPrice(TFrameManager& store, const TArguments& args, TCsvWriter& csv) {
    QDate from, to;
    args.Period(from, to);
    const int adults = args.Count(QStringLiteral("adults"), 1);
    const int children = args.Count(QStringLiteral("children"), 0);
    const int infants = args.Count(QStringLiteral("infants"), 0);
    const QString name = args.Text(QStringLiteral("room"));
    TRoomList rooms;
    store.LoadRooms(rooms, QStringLiteral("IsDelete = 0 And Name = ") + QuotedStr(name));
    if (rooms.IsEmpty())
        throw TBadArguments(QStringLiteral("unknown room \"%1\"").arg(name));
    TRateSelectList options;
    const TDateTime checkIn = TDateTime::FromDate(from);
    store.PricePlanOption(options, rooms.Item(0)->ID, checkIn, TDateTime::FromDate(to), adults, children,
                          infants);
    csv.Row({QStringLiteral("date"), QStringLiteral("amount")});
    double total = 0;
    if (!options.IsEmpty()) {
        const TRateSelect& option = *options.Item(0);
        // Every night a stored plan covers, on its own date; nights without a plan have no price.
        for (const TPlanNight& night : option.Nights)
            if (night.State != TPlanNight::NoPlan)
                csv.Row({DateToText(TDateTime::FromDate(night.Date)), Amount(night.Amount)});
        total = option.Total;
    }
    csv.Row({QStringLiteral("total"), Amount(total)});
}

// How each report's cells are written: t text, n whole number, a amount.
struct TReportLayout {
    QStringList Header;
    QString Kinds;
    bool Numbered; // the row's number comes first
};

void WriteReport(const TReportList& list, const TReportLayout& layout, TCsvWriter& csv) {
    csv.Row(layout.Header);
    for (const auto& row : list) {
        QStringList fields;
        if (layout.Numbered)
            fields << QString::number(row->No);
        for (qsizetype i = 0; i < layout.Kinds.size(); ++i) {
            const QString value = row->Values.value(i);
            switch (layout.Kinds[i].toLatin1()) {
            case 'n': fields << WholeCell(value); break;
            case 'a': fields << AmountCell(value); break;
            default: fields << value; break;
            }
        }
        csv.Row(fields);
    }
}

void RunReport(TFrameManager& store, const TArguments& args, TCsvWriter& csv) {
    const QString report = args.Command.section(QLatin1Char(' '), 1);
    TReportList list;
    if (report == QLatin1String("occupancy-ratio") || report == QLatin1String("daily-occupancy")) {
        const QDate day = args.Date(QStringLiteral("day"));
        if (report == QLatin1String("occupancy-ratio")) {
            store.LoadOccupancyRatio(list, day);
            WriteReport(list,
                        {{QStringLiteral("caption"), QStringLiteral("rooms"), QStringLiteral("percent")},
                         QStringLiteral("tna"),
                         false},
                        csv);
        } else {
            store.LoadDailyOccupancy(list, day);
            WriteReport(list,
                        {{QStringLiteral("room"), QStringLiteral("room_type"), QStringLiteral("guest"),
                          QStringLiteral("country"), QStringLiteral("company"), QStringLiteral("status")},
                         QStringLiteral("tttttt"),
                         false},
                        csv);
        }
        return;
    }
    QDate from, to;
    args.Period(from, to);
    if (report == QLatin1String("occupancy")) {
        TPeriodOccupancyList days;
        store.LoadPeriodOccupancy(days, from, to);
        csv.Row({QStringLiteral("date"), QStringLiteral("rooms_available"),
                 QStringLiteral("room_nights_sold"), QStringLiteral("occupancy_percent"),
                 QStringLiteral("room_revenue"), QStringLiteral("adr"), QStringLiteral("revpar")});
        const auto write = [&csv](const QString& date, const TOccupancyFigures& figures) {
            csv.Row({date, QString::number(figures.RoomNightsAvailable),
                     QString::number(figures.RoomNightsSold), Amount(figures.Occupancy()),
                     Amount(figures.RoomRevenue), Amount(figures.AverageDailyRate()),
                     Amount(figures.RevenuePerAvailableRoom())});
        };
        for (const auto& day : days)
            write(DateToText(TDateTime::FromDate(day->Day)), *day);
        write(QStringLiteral("period"), days.PeriodTotals());
        return;
    }
    if (report == QLatin1String("service")) {
        store.LoadServiceReport(list, from, to);
        WriteReport(list,
                    {{QStringLiteral("service"), QStringLiteral("service_type"), QStringLiteral("quantity"),
                      QStringLiteral("total")},
                     QStringLiteral("ttna"),
                     false},
                    csv);
        return;
    }
    TReportFilter filter;
    filter.From = from;
    filter.To = to;
    const QString field = args.Has(QStringLiteral("date-field")) ? args.Text(QStringLiteral("date-field"))
                                                                 : QStringLiteral("checkin");
    if (field == QLatin1String("book"))
        filter.DateColumn = QStringLiteral("Reservation.BuildTime");
    else if (field == QLatin1String("checkin"))
        filter.DateColumn = QStringLiteral("Reservation.CheckInDate");
    else if (field == QLatin1String("checkout"))
        filter.DateColumn = QStringLiteral("Reservation.CheckOutDate");
    else
        throw TBadArguments(
            QStringLiteral("--date-field is book, checkin or checkout, not \"%1\"").arg(field));

    const QString no = QStringLiteral("no");
    if (report == QLatin1String("room")) {
        store.LoadRoomReservationReport(list, filter);
        WriteReport(list,
                    {{no, QStringLiteral("room"), QStringLiteral("code"), QStringLiteral("room_type"),
                      QStringLiteral("nights"), QStringLiteral("room_total"), QStringLiteral("tax"),
                      QStringLiteral("total")},
                     QStringLiteral("tttnaaa"),
                     true},
                    csv);
    } else if (report == QLatin1String("source")) {
        store.LoadReservationSourceReport(list, filter);
        WriteReport(list,
                    {{no, QStringLiteral("source"), QStringLiteral("reservations"), QStringLiteral("nights"),
                      QStringLiteral("room_total"), QStringLiteral("tax"), QStringLiteral("total")},
                     QStringLiteral("tnnaaa"),
                     true},
                    csv);
    } else if (report == QLatin1String("lead-time")) {
        store.LoadLeadTimeReport(list, filter);
        WriteReport(list,
                    {{no, QStringLiteral("lead_time_days"), QStringLiteral("reservations")},
                     QStringLiteral("nn"),
                     true},
                    csv);
    } else {
        store.LoadGuestReservationReport(list, filter);
        WriteReport(list,
                    {{no, QStringLiteral("guest"), QStringLiteral("code"), QStringLiteral("company"),
                      QStringLiteral("reservations"), QStringLiteral("nights"), QStringLiteral("total")},
                     QStringLiteral("tttnna"),
                     true},
                    csv);
    }
}

void RunArrivalsOrDepartures(TFrameManager& store, const TArguments& args, TCsvWriter& csv) {
    const QDate day = args.Date(QStringLiteral("day"));
    TReservationList list;
    if (args.Command == QLatin1String("arrivals"))
        store.LoadArrivals(list, day);
    else
        store.LoadDepartures(list, day);
    csv.Row({QStringLiteral("code"), QStringLiteral("status"), QStringLiteral("guest"),
             QStringLiteral("room"), QStringLiteral("check_in"), QStringLiteral("check_out"),
             QStringLiteral("total"), QStringLiteral("balance")});
    for (const auto& r : list)
        csv.Row({r->Code, StatusNameOf(r->Status), r->GuestName, r->Room, DateCell(r->CheckInDate),
                 DateCell(r->CheckOutDate), Amount(r->Total), Amount(r->Balance)});
}

// A consistent copy of the data folder's database, taken while the program
// may be using it. The database is opened as it is: no upgrade, no store, so
// the backup never changes what it copies.
void RunBackup(const TArguments& args) {
    const QString target = args.Text(QStringLiteral("to"));
    TBackupOutcome outcome;
    try {
        outcome = BackupDatabaseFile(TMainDataModule::GetDatabasePath(), target);
    } catch (const THotelError& e) {
        throw THotelError(QStringLiteral("database error: ") + e.Text());
    }
    if (!outcome.Succeeded)
        throw THotelError(QStringLiteral("backup to \"%1\" failed: %2").arg(target, outcome.Reason));
}

// The engine's integrity check of the data folder's database, opened read-only.
bool RunCheck(QTextStream& out) {
    QStringList problems;
    try {
        problems = CheckDatabaseFile(TMainDataModule::GetDatabasePath());
    } catch (const THotelError& e) {
        throw THotelError(QStringLiteral("database error: ") + e.Text());
    }
    if (problems.isEmpty()) {
        out << "ok\n";
        return true;
    }
    for (const QString& problem : problems)
        out << problem << '\n';
    return false;
}

// One statement in the engine's own SQL on the database opened read-only.
void RunSql(const TArguments& args, QTextStream& out) {
    TCsvWriter csv(out);
    try {
        QueryDatabaseFile(TMainDataModule::GetDatabasePath(), args.Text(QStringLiteral("statement")),
                          [&](const QStringList& fields) { csv.Row(fields); });
    } catch (const TSqlError& e) {
        // The statement is the user's own: the engine's reason is enough.
        throw THotelError(e.EngineMessage);
    }
}

// The reservation's invoice or receipt, with its services, as the program prints it.
void RunDocument(TFrameManager& store, const TArguments& args) {
    const QString code = args.Text(QStringLiteral("code"));
    TReservation reservation;
    if (!store.LoadReservationByCode(code, reservation))
        throw THotelError(QStringLiteral("no reservation has the code \"%1\"").arg(code));
    TReservationServiceList services;
    store.LoadReservationServices(services, reservation.ID);
    const QString target = args.Text(QStringLiteral("to"));
    std::unique_ptr<TReservationDocument> document;
    if (args.Command == QLatin1String("invoice"))
        document = std::make_unique<TPDFInvoice>(target, services, reservation);
    else
        document = std::make_unique<TPDFReceipt>(target, services, reservation);
    try {
        document->Generate();
    } catch (const THotelError& e) {
        throw THotelError(QStringLiteral("%1 not written: %2").arg(args.Command, e.Text()));
    }
}

// Opens the data folder's database read-only: the commands only read, so
// they never upgrade or otherwise change the file (and work in a folder they
// may not write to). Never creates anything.
void RunWithStore(const TArguments& args, QTextStream& out) {
    THotelApplication hotel;
    try {
        hotel.OpenStore(THotelApplication::TAccess::ReadOnly);
    } catch (const THotelError& e) {
        const QString reason = hotel.OpenError();
        throw THotelError(reason.isEmpty() ? e.Text() : e.Text() + QStringLiteral(": ") + reason);
    }
    TFrameManager& store = hotel.FrameManager();

    TCsvWriter csv(out);
    if (args.Command == QLatin1String("free-rooms"))
        RunFreeRooms(store, args, csv);
    else if (args.Command == QLatin1String("price"))
        RunPrice(store, args, csv);
    else if (args.Command.startsWith(QLatin1String("report ")))
        RunReport(store, args, csv);
    else if (IsDocumentCommand(args.Command))
        RunDocument(store, args);
    else
        RunArrivalsOrDepartures(store, args, csv);
}

QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

// Checks every value before anything is opened, so a bad command line is
// reported as such even when the data folder is missing too.
void CheckValues(const TArguments& args) {
    QDate from, to;
    if (args.Has(QStringLiteral("from")))
        args.Period(from, to);
    if (args.Has(QStringLiteral("day")))
        args.Date(QStringLiteral("day"));
    for (const char* name : {"adults", "children", "infants"})
        args.Count(QString::fromLatin1(name), 0);
    for (const char* name : {"rooms", "years", "guests"})
        args.Count(QString::fromLatin1(name), 1, 1);
    args.Number(QStringLiteral("seed"), 0, 0, 4294967295LL);
    if (args.Has(QStringLiteral("date-field")) &&
        !QStringList{QStringLiteral("book"), QStringLiteral("checkin"), QStringLiteral("checkout")}.contains(
            args.Text(QStringLiteral("date-field"))))
        throw TBadArguments(QStringLiteral("--date-field is book, checkin or checkout, not \"%1\"")
                                .arg(args.Text(QStringLiteral("date-field"))));
    if (args.Has(DataFolderOption) && args.Text(DataFolderOption).isEmpty())
        throw TBadArguments(QStringLiteral("--data-folder needs a folder"));
    if ((args.Command == QLatin1String("backup") || IsDocumentCommand(args.Command)) &&
        args.Text(QStringLiteral("to")).isEmpty())
        throw TBadArguments(QStringLiteral("--to needs a file name"));
    if (IsDocumentCommand(args.Command) && args.Text(QStringLiteral("code")).isEmpty())
        throw TBadArguments(QStringLiteral("--code needs a reservation code"));
}

} // namespace

bool IsDocumentCommand(const QString& command) {
    return command == QLatin1String("invoice") || command == QLatin1String("receipt");
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(QLatin1Char(','));
}

int RunHotelCtl(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Report cells are numbers written with the default locale's separator;
    // the C locale makes that a point, which the CSV needs.
    QLocale::setDefault(QLocale::c());
    // Standard error carries the one-line answer of a failed command; the log
    // joins it only when asked for.
    QStringList commandLine = arguments;
    if (commandLine.removeAll(QStringLiteral("--verbose")) > 0)
        EnableVerboseLogging();
    else
        SilenceLogging();
    try {
        const TArguments args = ParseArguments(commandLine);
        if (args.Help) {
            out << UsageOf(args.Command);
            return CtlExitOk;
        }
        CheckValues(args);
        SetDataFolderOverride(args.Text(DataFolderOption));
        if (args.Command == QLatin1String("demo-data"))
            RunDemoData(args, err);
        else if (args.Command == QLatin1String("backup"))
            RunBackup(args);
        else if (args.Command == QLatin1String("check")) {
            if (!RunCheck(out)) {
                SetDataFolderOverride(QString());
                return CtlExitFailure;
            }
        } else if (args.Command == QLatin1String("sql"))
            RunSql(args, out);
        else
            RunWithStore(args, out);
        SetDataFolderOverride(QString());
        return CtlExitOk;
    } catch (const TBadArguments& e) {
        SetDataFolderOverride(QString());
        err << "hotelctl: " << e.Message << " (see hotelctl --help)\n";
        return CtlExitBadArguments;
    } catch (const THotelError& e) {
        SetDataFolderOverride(QString());
        err << "hotelctl: " << OneLine(e.Text()) << '\n';
        return CtlExitFailure;
    }
}
