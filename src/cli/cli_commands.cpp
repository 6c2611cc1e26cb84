/*
 * Runs one hotelctl command line. RunHotelCtl strips --verbose and --raw, parses and checks the
 * rest, points the data folder and server at this run's options through TRunPlaces, then calls the
 * command's runner. demo-data, backup, check, sql and copy-database work on the database file or
 * server directly; book opens the store for writing; RunWithStore opens it read-only for every
 * other command. Runners write CSV through TCsvWriter, whose lines pass through CsvLine and so
 * depend on the run-wide RawCells flag. Failures surface as exceptions that RunHotelCtl turns into
 * one line on the error stream and an exit status.
 */
#include "cli/cli_commands.h"

#include "cli/cli_arguments.h"
#include "cli/cli_booking.h"
#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/spreadsheet_text.h"
#include "core/platform/value_conversions.h"
#include "core/store/database_backup.h"
#include "core/store/database_copy.h"
#include "core/store/database_tools.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "core/store/rule_error.h"
#include "demo/demo_hotel.h"
#include "documents/reservation_document.h"

#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// ---------------------------------------------------------------- output

QString Amount(double value) {
    return FloatToText(value);
}
// Report cells hold numbers as text; they are written again in the fixed form.
QString AmountCell(const QString& text) {
    // The value is parsed and written again, so spellings of one number such as "12.5" and "12.50"
    // come out in the same FloatToText form.
    return FloatToText(TextToFloat(text));
}
QString WholeCell(const QString& text) {
    // llround rounds halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
    return QString::number(std::llround(TextToFloat(text)));
}
QString DateCell(const QString& text) {
    // Keeps the first ten characters, the yyyy-mm-dd part of a stored date-time; shorter text
    // comes back whole.
    return text.left(10);
}

// Holds a reference to the stream, so it must not outlive it. Each row is one CsvLine and a
// newline.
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
    // Each size falls back to TDemoHotelSize's own default when the option is absent, and must be
    // at least 1.
    size.Rooms = args.Count(QStringLiteral("rooms"), size.Rooms, 1);
    size.Years = args.Count(QStringLiteral("years"), size.Years, 1);
    size.Guests = args.Count(QStringLiteral("guests"), size.Guests, 1);
    // The bounds span the whole unsigned 32-bit range, so the cast to quint32 cannot wrap.
    size.Seed = quint32(args.Number(QStringLiteral("seed"), size.Seed, 0, 4294967295LL));
    const QString server = GetDatabaseServer();
    // For a server the hotel is made in a folder of its own, then copied
    // into the server's empty database (which copy-database insists on).
    QTemporaryDir building;
    // The temporary folder is only needed, and so only checked, when a server is set.
    // QTemporaryDir removes it when building leaves scope, after the copy.
    if (!server.isEmpty() && !building.isValid())
        throw THotelError(QStringLiteral("Cannot create a temporary folder for the demo hotel."));
    TDemoHotelSummary s = GenerateDemoHotel(server.isEmpty() ? GetDataFolder() : building.path(), size);
    if (!server.isEmpty()) {
        // The summary's path would name the temporary folder, which is removed at the end of the
        // run, so the message names the server instead.
        CopyHotelBetween(building.path(), server);
        s.DatabasePath = QStringLiteral("the database server");
    }
    // The summary goes to the error stream; demo-data writes nothing to the output.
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
    // 0 means no room-type filter. A given name must match a type's name exactly, ignoring case,
    // or the command line counts as bad (exit 2).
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
    // An absent --name passes empty text.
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
    TRoom room;
    // An unknown room here is a bad command line (exit 2), while book reports an unknown room as a
    // failure (exit 1).
    if (!store.FindRoomByName(name, room))
        throw TBadArguments(QStringLiteral("unknown room \"%1\"").arg(name));
    TRateSelectList options;
    const TDateTime checkIn = TDateTime::FromDate(from);
    store.PricePlanOption(options, room.ID, checkIn, TDateTime::FromDate(to), adults, children, infants);
    csv.Row({QStringLiteral("date"), QStringLiteral("amount")});
    double total = 0;
    // Only the first option is printed. With none, the output is the header and a total of 0.
    if (!options.IsEmpty()) {
        const TRateSelect& option = *options.Item(0);
        // Every night a stored plan covers, on its own date; nights without a plan have no price.
        for (const TPlanNight& night : option.Nights)
            if (night.State != TPlanNight::NoPlan)
                csv.Row({DateToText(TDateTime::FromDate(night.Date)), Amount(night.Amount)});
        // The total is the option's own, not a sum of the nights printed above.
        total = option.Total;
    }
    csv.Row({QStringLiteral("total"), Amount(total)});
}

// How each report's cells are written: t text, n whole number, a amount.
struct TReportLayout {
    QStringList Header;
    // One letter per cell after the optional row number: n, a, or anything else for text.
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
            // value(i) gives empty text where the row has fewer values than Kinds has letters.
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
    // Command holds "report NAME"; section 1 is everything after the first space.
    const QString report = args.Command.section(QLatin1Char(' '), 1);
    TReportList list;
    // These two reports take one --day and no period, so they return before Period is read.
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
        // One row writer serves each day and the period's totals, so the totals line has the same
        // columns, with "period" in its date column.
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
    // Only the reservation reports below read --date-field, and it defaults to checkin.
    const QString field = args.Has(QStringLiteral("date-field")) ? args.Text(QStringLiteral("date-field"))
                                                                 : QStringLiteral("checkin");
    if (field == QLatin1String("book"))
        filter.DateField = TReportDateField::BookDate;
    else if (field == QLatin1String("checkin"))
        filter.DateField = TReportDateField::CheckInDate;
    else if (field == QLatin1String("checkout"))
        filter.DateField = TReportDateField::CheckOutDate;
    else
        throw TBadArguments(
            QStringLiteral("--date-field is book, checkin or checkout, not \"%1\"").arg(field));

    const QString no = QStringLiteral("no");
    // A report name matched by none of the branches before the last one falls through to the guest
    // report.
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
// the backup never changes what it copies. A hotel on a server is copied
// from one snapshot of it into a database file of the program's own.
void RunBackup(const TArguments& args) {
    const QString target = args.Text(QStringLiteral("to"));
    const QString server = GetDatabaseServer();
    TBackupOutcome outcome;
    try {
        // A server's hotel is written into a database file of the program's own.
        outcome = server.isEmpty() ? BackupDatabaseFile(TMainDataModule::GetDatabasePath(), target)
                                   : BackupDatabaseServer(server, target);
    } catch (const THotelError& e) {
        // Engine failures are prefixed so they read as database errors; they give exit status 1.
        throw THotelError(QStringLiteral("database error: ") + e.Text());
    }
    // A backup can fail without throwing; its reason then goes into the message.
    if (!outcome.Succeeded)
        throw THotelError(QStringLiteral("backup to \"%1\" failed: %2").arg(target, outcome.Reason));
}

// The engine's integrity check of the data folder's database, opened read-only
// (with --repair, opened for writing first to undo a change a crash cut off).
// On a server (which checks its own files) what can be checked from here,
// each check named on the error stream; "ok" alone on the output either way.
bool RunCheck(const TArguments& args, QTextStream& out, QTextStream& err) {
    const QString server = GetDatabaseServer();
    QStringList problems;
    try {
        if (server.isEmpty()) {
            const QString file = TMainDataModule::GetDatabasePath();
            // && short-circuits: recovery runs only with --repair, and the note is written only
            // when a change was undone.
            if (args.Has(QStringLiteral("repair")) && RecoverDatabaseFile(file))
                err << "undid a change that was cut off\n";
            // The check runs after any recovery, so it judges the recovered file.
            problems = CheckDatabaseFile(file);
        } else {
            QStringList done;
            problems = CheckDatabaseServer(server, done);
            for (const QString& check : done)
                err << "checked: " << check << '\n';
            err << "the server checks its own files (its data checksums and logs)\n";
            if (args.Has(QStringLiteral("repair")))
                err << "--repair: the server recovers its own files after a crash; nothing to do here\n";
        }
    } catch (const THotelError& e) {
        throw THotelError(QStringLiteral("database error: ") + e.Text());
    }
    // No problems prints "ok" and gives true (exit 0). Otherwise each problem goes on its own
    // output line and the result is false, which gives exit 1.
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
        const QString server = GetDatabaseServer();
        // Each result row becomes a CSV line as the query delivers it, so nothing is collected
        // first.
        const auto write = [&](const QStringList& fields) { csv.Row(fields); };
        if (server.isEmpty())
            QueryDatabaseFile(TMainDataModule::GetDatabasePath(), args.Text(QStringLiteral("statement")),
                              write);
        else
            QueryDatabaseServer(server, args.Text(QStringLiteral("statement")), write);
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
    // Both documents share TReservationDocument, so one Generate call serves either command.
    std::unique_ptr<TReservationDocument> document;
    // Only invoice and receipt reach this function, so any command other than invoice makes a
    // receipt.
    if (args.Command == QLatin1String("invoice"))
        document = std::make_unique<TPDFInvoice>(target, services, reservation);
    else
        document = std::make_unique<TPDFReceipt>(target, services, reservation);
    try {
        document->Generate();
    } catch (const THotelError& e) {
        // The message names the command, for example "receipt not written: " followed by the
        // reason.
        throw THotelError(QStringLiteral("%1 not written: %2").arg(args.Command, e.Text()));
    }
}

// The one command that writes: the database is opened for writing (and
// upgraded, as the program would), never created.
void RunCopyDatabase(const TArguments& args, QTextStream& out) {
    // The two ends come from --from and --to. Each copied table and its row count become one CSV
    // line.
    const QList<TCopiedTable> copied =
        CopyHotelBetween(args.Text(QStringLiteral("from")), args.Text(QStringLiteral("to")));
    TCsvWriter csv(out);
    csv.Row({QStringLiteral("table"), QStringLiteral("rows")});
    for (const TCopiedTable& table : copied)
        csv.Row({table.Table, QString::number(table.Rows)});
}

void RunBook(const TArguments& args, QTextStream& out) {
    TBookingRequest request;
    args.Period(request.From, request.To);
    request.Room = args.Text(QStringLiteral("room"));
    request.Guest = args.Text(QStringLiteral("guest"));
    // A booking needs at least one adult; children may be 0.
    request.Adults = args.Count(QStringLiteral("adults"), 1, 1);
    request.Children = args.Count(QStringLiteral("children"), 0);
    THotelApplication hotel;
    try {
        hotel.OpenStore(THotelApplication::TAccess::ReadWrite);
    } catch (const THotelError& e) {
        // The store's own reason is appended when it has one; otherwise the exception's text
        // stands alone.
        const QString reason = hotel.OpenError();
        throw THotelError(reason.isEmpty() ? e.Text() : e.Text() + QStringLiteral(": ") + reason);
    }
    // THotelError and TRuleError from BookStay pass up to RunHotelCtl, which gives exit 1 and exit
    // 3 for them.
    BookStay(hotel.FrameManager(), request, out);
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
    // The reference is only valid while hotel lives, which is for the rest of this function.
    TFrameManager& store = hotel.FrameManager();

    TCsvWriter csv(out);
    // Commands handled earlier in RunHotelCtl never get here. Any command that matches none of
    // these tests is run as arrivals or departures.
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
    // "\r\n" is replaced first, so a Windows line break becomes one space, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Error text may span several lines; the error stream gets exactly one per failure.
    return text.trimmed();
}

} // namespace

bool IsDocumentCommand(const QString& command) {
    return command == QLatin1String("invoice") || command == QLatin1String("receipt");
}

QString CsvField(const QString& text) {
    // Text with nothing to quote comes back as it is: abc stays abc, a,b becomes "a,b", and say
    // "hi" becomes "say ""hi""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {
// --raw of this run: cells exactly as stored, for scripts.
bool RawCells = false;
} // namespace

QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << CsvField(RawCells ? field : SpreadsheetSafeText(field));
    return quoted.join(QLatin1Char(','));
}

namespace {

// The data folder and the server of this run, forgotten however it ends
// (tests run several commands in one process).
class TRunPlaces {
public:
    // An option not given yields empty text, the same value the destructor sets.
    explicit TRunPlaces(const TArguments& args) {
        SetDataFolderOverride(args.Text(DataFolderOption));
        SetDatabaseServerOverride(args.Text(DatabaseOption));
    }
    // The overrides are reset on every way out, exceptions included, so the next command in the
    // same process starts without this run's folder or server.
    ~TRunPlaces() {
        SetDataFolderOverride(QString());
        SetDatabaseServerOverride(QString());
    }
    // A copy's destructor would reset the places while the run still used them, so copying is
    // deleted.
    TRunPlaces(const TRunPlaces&) = delete;
    TRunPlaces& operator=(const TRunPlaces&) = delete;
};

} // namespace

int RunHotelCtl(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Report cells are numbers written with the default locale's separator;
    // the C locale makes that a point, which the CSV needs.
    QLocale::setDefault(QLocale::c());
    // Standard error carries the one-line answer of a failed command; the log
    // joins it only when asked for.
    QStringList commandLine = arguments;
    // removeAll takes every occurrence wherever it stands, before parsing, so ParseArguments never
    // sees --verbose or --raw.
    if (commandLine.removeAll(QStringLiteral("--verbose")) > 0)
        EnableVerboseLogging();
    else
        SilenceLogging();
    // The flag is set on every run, so --raw never carries over to the next command in the same
    // process.
    RawCells = commandLine.removeAll(QStringLiteral("--raw")) > 0;
    try {
        const TArguments args = ParseArguments(commandLine);
        if (args.Help) {
            // Help is answered before CheckValues, so usage prints even when other values are bad.
            out << UsageOf(args.Command);
            return CtlExitOk;
        }
        // Values are checked before TRunPlaces sets any folder or server, so no bad value reaches
        // a database.
        CheckValues(args);
        const TRunPlaces places(args);
        if (args.Command == QLatin1String("demo-data"))
            RunDemoData(args, err);
        else if (args.Command == QLatin1String("backup"))
            RunBackup(args);
        else if (args.Command == QLatin1String("check")) {
            // Problems found by check give exit 1, although they are printed on the output, not
            // the error stream.
            if (!RunCheck(args, out, err)) {
                return CtlExitFailure;
            }
        } else if (args.Command == QLatin1String("sql"))
            RunSql(args, out);
        else if (args.Command == QLatin1String("book"))
            RunBook(args, out);
        else if (args.Command == QLatin1String("copy-database"))
            RunCopyDatabase(args, out);
        else
            RunWithStore(args, out);
        return CtlExitOk;
    } catch (const TBadArguments& e) {
        // The message is written as it is and points to --help; exit status 2.
        err << "hotelctl: " << e.Message << " (see hotelctl --help)\n";
        return CtlExitBadArguments;
    } catch (const TRuleError& e) {
        // A refusal under the store's rules gets exit 3, so a script can tell it apart from other
        // failures.
        err << "hotelctl: " << OneLine(e.Text()) << '\n';
        return CtlExitRefused;
    } catch (const THotelError& e) {
        err << "hotelctl: " << OneLine(e.Text()) << '\n';
        return CtlExitFailure;
    }
}
