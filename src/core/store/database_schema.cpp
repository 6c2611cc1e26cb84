#include "core/store/database_schema.h"

#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/platform/file_writing.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/password_hash.h"
#include "core/store/reservation_codes.h"
#include "core/store/reservation_records.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace {

// Column kinds of the DDL. Text compares case-insensitively for every letter
// (SQLite: our collation UNOCASE; the server: the ICU collation made first,
// accents kept, letter case ignored); date-times are canonical text that a
// CHECK keeps canonical in the file, and timestamps on the server; money and
// other real numbers are doubles on both, so every figure is the same.
using D = TSqlDialect;
QString Text(D d, const QString& name) {
    return name + (d == D::SQLite ? QStringLiteral(" TEXT COLLATE UNOCASE")
                                  : QStringLiteral(" TEXT COLLATE hotel_nocase"));
}
QString Int(D, const QString& name) {
    return name + QStringLiteral(" INTEGER DEFAULT 0");
}
QString Real(D d, const QString& name) {
    return name + (d == D::SQLite ? QStringLiteral(" REAL DEFAULT 0")
                                  : QStringLiteral(" DOUBLE PRECISION DEFAULT 0"));
}
QString Date(D d, const QString& name) {
    if (d != D::SQLite)
        return name + QStringLiteral(" TIMESTAMP(0)");
    return name +
           QStringLiteral(" DATETIME CHECK (%1 IS NULL OR %1 GLOB "
                          "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')")
               .arg(name);
}
QString AutoID(D d) {
    return d == D::SQLite ? QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")
                          : QStringLiteral("ID SERIAL PRIMARY KEY");
}
const QString IsDelete = QStringLiteral("IsDelete INTEGER NOT NULL DEFAULT 0");

// The server's text comparison: letter case ignored, accents kept (ICU's
// secondary strength), for =, uniqueness, indexes and order.
const QString ServerCollationDdl =
    QStringLiteral("CREATE COLLATION IF NOT EXISTS hotel_nocase (provider = icu, "
                   "locale = 'und-u-ks-level2', deterministic = false);\n"
                   "CREATE EXTENSION IF NOT EXISTS btree_gist;\n");

// On the server a room is never booked twice for a night, whatever writes:
// live, not cancelled reservations of one room may not share a night (the
// store checks the same first and names the booking; this is the last word).
// The date functions the statements use, as the file's engine has them
// registered (sql_functions.cpp): DateDiff by Jet's intervals, counting
// whole intervals toward zero; Weekday with Sunday 1.
QString ServerFunctionsDdl() {
    return QStringLiteral(
        "CREATE OR REPLACE FUNCTION datediff(interval_name text, from_stamp timestamp, to_stamp timestamp) "
        "RETURNS bigint LANGUAGE sql IMMUTABLE AS $$\n"
        "SELECT CASE lower(interval_name)\n"
        "  WHEN 'd' THEN (to_stamp::date - from_stamp::date)::bigint\n"
        "  WHEN 'ww' THEN ((to_stamp::date - from_stamp::date) / 7)::bigint\n"
        "  WHEN 'm' THEN ((extract(year from to_stamp) * 12 + extract(month from to_stamp)) - (extract(year "
        "from from_stamp) * 12 + extract(month from from_stamp)))::bigint\n"
        "  WHEN 'yyyy' THEN (extract(year from to_stamp) - extract(year from from_stamp))::bigint\n"
        "  WHEN 'h' THEN trunc(extract(epoch from (to_stamp - from_stamp)) / 3600)::bigint\n"
        "  WHEN 'n' THEN trunc(extract(epoch from (to_stamp - from_stamp)) / 60)::bigint\n"
        "  WHEN 's' THEN extract(epoch from (to_stamp - from_stamp))::bigint\n"
        "END $$;\n"
        "CREATE OR REPLACE FUNCTION year(stamp timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT extract(year from stamp)::integer $$;\n"
        "CREATE OR REPLACE FUNCTION month(stamp timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT extract(month from stamp)::integer $$;\n"
        "CREATE OR REPLACE FUNCTION day(stamp timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT "
        "extract(day from stamp)::integer $$;\n"
        "CREATE OR REPLACE FUNCTION weekday(stamp timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT extract(dow from stamp)::integer + 1 $$;\n");
}

static_assert(StatusCancel == 5, "the constraint below leaves out cancelled reservations by their status");
QString ServerRoomNightsDdl() {
    return QStringLiteral(
        "ALTER TABLE Reservation ADD CONSTRAINT ReservationRoomNights EXCLUDE USING gist "
        "(RoomID WITH =, tsrange(CheckInDate, CheckOutDate, '[)') WITH &&) "
        "WHERE (IsDelete = 0 AND Status <> 5 AND RoomID > 0 AND CheckOutDate > CheckInDate);\n");
}

QString Table(const QString& name, const QStringList& columns) {
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n);\n").arg(name, columns.join(QStringLiteral(",\n  ")));
}

QStringList Texts(D d, std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names)
        out << Text(d, QString::fromLatin1(n));
    return out;
}
QStringList Ints(D d, std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names)
        out << Int(d, QString::fromLatin1(n));
    return out;
}
QStringList Reals(D d, std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names)
        out << Real(d, QString::fromLatin1(n));
    return out;
}

// The reports read a year of reservations with their rooms and guests; these
// covering indexes let them do so without visiting the scattered table rows
// (a year's room report on a large hotel: 130 ms without, 60 ms with). The
// pay type is last: the revenue-by-pay-type chart reads it beside the others.
QString ReportIndexesDdl() {
    return QStringLiteral(
        "CREATE INDEX IF NOT EXISTS ReservationReportByCheckIn ON Reservation (CheckInDate, IsDelete, "
        "Status, RoomID, GuestID, CheckOutDate, BuildTime, RoomTotal, Tax, Total, Source, PayType);\n"
        "CREATE INDEX IF NOT EXISTS GuestLive ON Guest (ID, IsDelete, Name, Code, Company);\n");
}

// The occupancy calendar asks for the longest stay on record (how long
// before a period a stay reaching into it may have begun); this index on a
// stay's length in days answers that without reading every reservation. Its
// expression is the one the Jet difference of the two dates becomes.
QString StayLengthIndexDdl(D d = D::SQLite) {
    if (d != D::SQLite)
        return QStringLiteral("CREATE INDEX IF NOT EXISTS ReservationNights ON Reservation "
                              "((EXTRACT(EPOCH FROM (CheckOutDate - CheckInDate)) / 86400.0));\n");
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ReservationNights ON Reservation "
                          "((julianday(CheckOutDate) - julianday(CheckInDate)));\n");
}

// The analysis reports also run over the departure date and the booking
// date; each gets a covering index like the check-in date's, so a year's
// report reads its reservations from one index range. The departure index
// has the arrival date second: the period occupancy groups stays by their
// two dates and reads them in that index's order, without a sort.
QString ReportDateIndexesDdl() {
    return QStringLiteral(
        "CREATE INDEX IF NOT EXISTS ReservationReportByCheckOut ON Reservation (CheckOutDate, CheckInDate, "
        "IsDelete, Status, RoomID, GuestID, BuildTime, RoomTotal, Tax, Total, Source, PayType);\n"
        "CREATE INDEX IF NOT EXISTS ReservationReportByBuildTime ON Reservation (BuildTime, IsDelete, "
        "Status, RoomID, GuestID, CheckInDate, CheckOutDate, RoomTotal, Tax, Total, Source, PayType);\n");
}

// Databases of version 4 have the three report indexes without the pay
// type: they are made again.
QString DropReportIndexesDdl() {
    return QStringLiteral("DROP INDEX IF EXISTS ReservationReportByCheckIn;\n"
                          "DROP INDEX IF EXISTS ReservationReportByCheckOut;\n"
                          "DROP INDEX IF EXISTS ReservationReportByBuildTime;\n");
}

// The room report's field "Max. Rollaways" compares this column; databases
// made before it was there get it with every room at 0.
QString MaxRollawaysDdl() {
    return QStringLiteral("ALTER TABLE Room ADD COLUMN MaxRollaways INTEGER DEFAULT 0;\n");
}

// One live reservation per code: the store draws a new reservation's code
// and checks a typed one inside its saving transaction, and this index keeps
// the rule whatever writes the file. Reservations without a code, and
// deleted ones, are left out. Codes compare as the column does (letter case
// ignored).
QString LiveCodeIndexDdl() {
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ReservationLiveCode ON Reservation (Code) "
                          "WHERE IsDelete = 0 AND Code <> '';\n");
}

// The guests list sorted by name takes its guests' IDs in name order from
// here (the live ones first in the index, each name in the text collation,
// ties by ID): 100,000 guests in a few milliseconds, without reading them.
// On a server the list orders by the folded name, as its ORDER BY is written.
QString GuestLiveNameIndexDdl(D d) {
    if (d != D::SQLite)
        return QStringLiteral("CREATE INDEX IF NOT EXISTS GuestLiveName ON Guest "
                              "(IsDelete, (lower(Name) COLLATE \"C\") NULLS FIRST, ID);\n");
    return QStringLiteral("CREATE INDEX IF NOT EXISTS GuestLiveName ON Guest (IsDelete, Name);\n");
}

// A guest search by a part of the name (the guest selection dialog) looks
// the part up here instead of reading every guest: the live guests' names,
// folded as the text collation folds them (Folded), in three-character
// pieces; kept by the triggers whatever writes the table. The guest's member
// code, which the same search matches from its start, gets its own index,
// of the guests who have one: a count of the guests without a code ("Code =
// ''", most of them) would otherwise look each of them up through it instead
// of reading the narrow index of live guests.
// The embedded engine's full-text index; a server searches the table.
QString GuestNameSearchDdl() {
    return QStringLiteral(
        "CREATE VIRTUAL TABLE IF NOT EXISTS GuestNameSearch USING fts5(Name, content='', "
        "tokenize='trigram case_sensitive 1');\n"
        "CREATE TRIGGER IF NOT EXISTS GuestNameSearchInsert AFTER INSERT ON Guest WHEN new.IsDelete = 0 "
        "BEGIN INSERT INTO GuestNameSearch(rowid, Name) VALUES (new.ID, Folded(new.Name)); END;\n"
        "CREATE TRIGGER IF NOT EXISTS GuestNameSearchDelete AFTER DELETE ON Guest WHEN old.IsDelete = 0 "
        "BEGIN INSERT INTO GuestNameSearch(GuestNameSearch, rowid, Name) "
        "VALUES ('delete', old.ID, Folded(old.Name)); END;\n"
        "CREATE TRIGGER IF NOT EXISTS GuestNameSearchUpdate AFTER UPDATE OF ID, Name, IsDelete ON Guest "
        "WHEN old.ID IS NOT new.ID OR old.Name IS NOT new.Name OR old.IsDelete IS NOT new.IsDelete BEGIN "
        "INSERT INTO GuestNameSearch(GuestNameSearch, rowid, Name) "
        "SELECT 'delete', old.ID, Folded(old.Name) WHERE old.IsDelete = 0; "
        "INSERT INTO GuestNameSearch(rowid, Name) SELECT new.ID, Folded(new.Name) WHERE new.IsDelete = 0; "
        "END;\n"
        "CREATE INDEX IF NOT EXISTS GuestCode ON Guest (Code) WHERE Code <> '';\n");
}

// Saving a guest asks whether another live guest has the same e-mail address
// or phone number (FindGuestWithContact): these answer it from the guests
// who have one, instead of the whole guest file being read at every save
// (30 ms at 100,000 guests). The statement says "<> ''" for each, as these
// indexes do, so that the engine may use them.
QString GuestContactIndexesDdl() {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS GuestEMail ON Guest (EMail) WHERE EMail <> '';\n"
                          "CREATE INDEX IF NOT EXISTS GuestPhone1 ON Guest (Phone1) WHERE Phone1 <> '';\n"
                          "CREATE INDEX IF NOT EXISTS GuestPhone2 ON Guest (Phone2) WHERE Phone2 <> '';\n"
                          "CREATE INDEX IF NOT EXISTS GuestPhone3 ON Guest (Phone3) WHERE Phone3 <> '';\n");
}

// The names of the guests a file already holds, at the upgrade that makes the index.
QString FillGuestNameSearchDdl() {
    return QStringLiteral("INSERT INTO GuestNameSearch(rowid, Name) "
                          "SELECT ID, Folded(Name) FROM Guest WHERE IsDelete = 0;\n");
}

// Until schema 8 the check-in date, the stay (check-out, check-in) and the
// booking time each had an index of their own; the report indexes begin with
// the same columns and serve every statement as well, so these went (39 MB
// of a ten-year hotel's file).
const QString DropNarrowDateIndexesDdl = QStringLiteral("DROP INDEX IF EXISTS ReservationStay;\n"
                                                        "DROP INDEX IF EXISTS ReservationCheckIn;\n"
                                                        "DROP INDEX IF EXISTS ReservationBuildTime;\n");

QString SchemaDdl(D d) {
    QString ddl = d == D::SQLite ? QString() : ServerCollationDdl + ServerFunctionsDdl();
    ddl += Table(QStringLiteral("SchemaVersion"), {QStringLiteral("Version INTEGER NOT NULL")});
    ddl += Table(QStringLiteral("SysUser"), QStringList{AutoID(d)} +
                                                Texts(d, {"Name", "Code", "Password", "Phone"}) +
                                                Ints(d, {"Status", "RoleID"}) + QStringList{IsDelete});
    ddl += Table(QStringLiteral("SysType"), QStringList{AutoID(d), Int(d, QStringLiteral("LookupID"))} +
                                                Texts(d, {"Name", "Code", "Description"}) +
                                                Ints(d, {"IsSystem"}) + QStringList{IsDelete});
    ddl += Table(QStringLiteral("Groups"),
                 QStringList{QStringLiteral("ID INTEGER PRIMARY KEY"), Int(d, QStringLiteral("SectionID")),
                             Text(d, QStringLiteral("Name")), Int(d, QStringLiteral("IsRoot")),
                             Int(d, QStringLiteral("IsSystem")), Text(d, QStringLiteral("Description")),
                             Int(d, QStringLiteral("DefaultImage")), Int(d, QStringLiteral("SelectedImage")),
                             Text(d, QStringLiteral("Filter"))});
    ddl += Table(QStringLiteral("Guest"),
                 QStringList{AutoID(d)} + Texts(d, {"Name", "Code"}) + Ints(d, {"GenderID"}) +
                     Texts(d, {"Gender", "Dear"}) + Ints(d, {"PositionID"}) +
                     Texts(d, {"Position", "FullPositionName"}) + Ints(d, {"CityID"}) + Texts(d, {"City"}) +
                     Ints(d, {"CountryID"}) + Texts(d, {"Country"}) + Ints(d, {"RegionID"}) +
                     Texts(d, {"Region"}) + Ints(d, {"GuestTypeID"}) + Texts(d, {"GuestType", "Company"}) +
                     Ints(d, {"DepartmentID"}) + Texts(d, {"Department", "Phone1", "Phone2", "Phone3"}) +
                     Ints(d, {"PhoneType1", "PhoneType2", "PhoneType3"}) + Texts(d, {"IM1", "IM2"}) +
                     Ints(d, {"IMType1", "IMType2"}) + Texts(d, {"Address", "PostCode", "EMail"}) +
                     Ints(d, {"CreatorID"}) + Texts(d, {"Creator"}) +
                     QStringList{Date(d, QStringLiteral("CreateDate")), IsDelete});
    ddl += Table(QStringLiteral("GuestDescription"),
                 {QStringLiteral("GuestID INTEGER PRIMARY KEY"), Text(d, QStringLiteral("Description"))});
    ddl += Table(QStringLiteral("RoomType"),
                 QStringList{AutoID(d)} + Texts(d, {"Name", "Code"}) +
                     Ints(d, {"AdultNum", "ChildrenNum", "InfantNum", "BedTypeID"}) + Texts(d, {"BedType"}) +
                     Ints(d, {"BedroomNum", "CanSmoking"}) + Texts(d, {"Description"}) +
                     QStringList{Date(d, QStringLiteral("WriteTime")), IsDelete});
    ddl += Table(QStringLiteral("Rate"),
                 QStringList{AutoID(d)} + Ints(d, {"RoomTypeID"}) + Texts(d, {"Name", "Code"}) +
                     Ints(d, {"RateTypeID"}) + Texts(d, {"RateType", "Description"}) +
                     Reals(d, {"SingleFirst", "SingleExtension", "MultiFirst", "MultiExtension", "ChildFirst",
                               "ChildExtension", "InfantFirst", "InfantExtension"}) +
                     Ints(d, {"Status"}) + QStringList{IsDelete});
    ddl +=
        Table(QStringLiteral("Amenity"), QStringList{AutoID(d)} + Ints(d, {"RoomTypeID", "AmenitiesID"}) +
                                             Texts(d, {"Amenities", "Description"}) + QStringList{IsDelete});
    ddl += Table(QStringLiteral("Room"),
                 QStringList{AutoID(d)} + Texts(d, {"Name", "Code", "Phone"}) + Ints(d, {"RoomTypeID"}) +
                     Texts(d, {"RoomType"}) + Ints(d, {"AdultNum", "ChildrenNum", "InfantNum", "BedTypeID"}) +
                     Texts(d, {"BedType"}) + Ints(d, {"BedroomNum", "CanSmoking", "Status"}) +
                     Texts(d, {"Description"}) + QStringList{Date(d, QStringLiteral("WriteTime")), IsDelete} +
                     Ints(d, {"MaxRollaways"}));
    ddl += Table(QStringLiteral("ServiceType"),
                 QStringList{AutoID(d)} + Texts(d, {"Name", "Description"}) + QStringList{IsDelete});
    ddl += Table(QStringLiteral("Service"), QStringList{AutoID(d)} + Texts(d, {"Name", "Code"}) +
                                                Ints(d, {"ServiceTypeID"}) + Texts(d, {"ServiceType"}) +
                                                Reals(d, {"Rate"}) + Texts(d, {"Description"}) +
                                                QStringList{IsDelete});
    ddl += Table(
        QStringLiteral("Reservation"),
        QStringList{AutoID(d)} + Ints(d, {"GuestID"}) +
            Texts(d, {"GuestName", "GuestEmail", "GuestPhone", "Code"}) + Ints(d, {"Status", "SourceID"}) +
            Texts(d, {"Source"}) +
            QStringList{Date(d, QStringLiteral("CheckInDate")), Date(d, QStringLiteral("CheckOutDate"))} +
            Ints(d, {"AdultNum", "ChildrenNum", "InfantNum", "RoomID"}) + Texts(d, {"Room"}) +
            Ints(d, {"RatePlanID"}) + Texts(d, {"RatePlan"}) +
            Reals(d, {"RoomTotal", "ServiceTotal", "Tax", "Discount", "Total", "Paid", "Balance"}) +
            Texts(d, {"Description"}) + Ints(d, {"PayTypeID"}) + Texts(d, {"PayType", "PayInfo"}) +
            Ints(d, {"GuaranteeID"}) + Texts(d, {"Guarantee", "SpecialDemand"}) +
            QStringList{Date(d, QStringLiteral("BuildTime"))} + Ints(d, {"BuilderID"}) +
            Texts(d, {"Builder", "DailyRate"}) + QStringList{Date(d, QStringLiteral("WriteTime")), IsDelete});
    ddl += Table(QStringLiteral("ReservationStatus"),
                 QStringList{AutoID(d)} + Ints(d, {"ReservationID", "Status"}) + Texts(d, {"StatusName"}) +
                     QStringList{Date(d, QStringLiteral("BuildTime"))} + Texts(d, {"Builder"}) +
                     Ints(d, {"BuilderID"}));
    ddl +=
        Table(QStringLiteral("ReservationService"),
              QStringList{AutoID(d)} + Ints(d, {"ReservationID", "ServiceID"}) + Texts(d, {"Name", "Code"}) +
                  Ints(d, {"Quantity"}) + Reals(d, {"Rate", "Amount"}) + Texts(d, {"Description"}) +
                  QStringList{Date(d, QStringLiteral("CreateTime")), IsDelete});
    ddl += Table(QStringLiteral("RatePlan"), {d == D::SQLite ? QStringLiteral("[Year] INTEGER PRIMARY KEY")
                                                             : QStringLiteral("Year INTEGER PRIMARY KEY"),
                                              Text(d, QStringLiteral("RateTypeIDStr"))});

    // The statements look rooms' reservations up by room and stay, days by
    // their dates, and names for uniqueness; these indexes keep them quick on
    // a large hotel. Look-ups by a date alone (arrivals, departures, the
    // bookings of a period) read the report indexes, which begin with it
    // (ReportIndexesDdl, ReportDateIndexesDdl).
    ddl += QStringLiteral(
        "CREATE INDEX ReservationRoomStay ON Reservation (RoomID, CheckOutDate, CheckInDate);\n"
        "CREATE INDEX ReservationGuest ON Reservation (GuestID);\n"
        "CREATE INDEX ReservationCode ON Reservation (Code);\n"
        "CREATE INDEX ReservationStatusReservation ON ReservationStatus (ReservationID);\n"
        "CREATE INDEX ReservationServiceReservation ON ReservationService (ReservationID);\n"
        "CREATE INDEX ReservationServiceCreateTime ON ReservationService (CreateTime);\n"
        "CREATE INDEX GuestName ON Guest (Name);\n"
        "CREATE INDEX RoomName ON Room (Name);\n"
        "CREATE INDEX RoomRoomType ON Room (RoomTypeID);\n"
        "CREATE INDEX RateRoomTypeRateType ON Rate (RoomTypeID, RateTypeID);\n"
        "CREATE INDEX AmenityRoomType ON Amenity (RoomTypeID);\n"
        "CREATE INDEX ServiceServiceType ON Service (ServiceTypeID);\n"
        "CREATE INDEX SysTypeLookup ON SysType (LookupID);\n");
    ddl += ReportIndexesDdl();
    ddl += StayLengthIndexDdl(d);
    if (d != D::SQLite)
        ddl += ServerRoomNightsDdl();
    ddl += LiveCodeIndexDdl();
    ddl += ReportDateIndexesDdl();
    ddl += GuestLiveNameIndexDdl(d);
    if (d == D::SQLite)
        ddl += GuestNameSearchDdl();
    ddl += GuestContactIndexesDdl();
    return ddl;
}

// Built-in entries of the lookup lists; users add their own beside them.
struct TBuiltInLookups {
    int Kind;
    QStringList Names;
};

const QList<TBuiltInLookups>& BuiltInLookups() {
    static const QList<TBuiltInLookups> lists = {
        {1,
         {QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Mobile"), QStringLiteral("Fax")}},
        {2,
         {QStringLiteral("Individual"), QStringLiteral("Corporate"), QStringLiteral("Travel Agent"),
          QStringLiteral("Group"), QStringLiteral("VIP")}},
        {3,
         {QStringLiteral("Director"), QStringLiteral("Manager"), QStringLiteral("Engineer"),
          QStringLiteral("Sales Representative"), QStringLiteral("Consultant"), QStringLiteral("Assistant")}},
        {4, {QStringLiteral("Male"), QStringLiteral("Female")}},
        {5,
         {QStringLiteral("Sales"), QStringLiteral("Marketing"), QStringLiteral("Finance"),
          QStringLiteral("Engineering"), QStringLiteral("Administration"), QStringLiteral("Purchasing")}},
        {6,
         {QStringLiteral("Australia"),   QStringLiteral("Austria"),        QStringLiteral("Belgium"),
          QStringLiteral("Brazil"),      QStringLiteral("Canada"),         QStringLiteral("China"),
          QStringLiteral("Denmark"),     QStringLiteral("France"),         QStringLiteral("Germany"),
          QStringLiteral("India"),       QStringLiteral("Ireland"),        QStringLiteral("Italy"),
          QStringLiteral("Japan"),       QStringLiteral("Mexico"),         QStringLiteral("Netherlands"),
          QStringLiteral("New Zealand"), QStringLiteral("Norway"),         QStringLiteral("Poland"),
          QStringLiteral("Portugal"),    QStringLiteral("Spain"),          QStringLiteral("Sweden"),
          QStringLiteral("Switzerland"), QStringLiteral("United Kingdom"), QStringLiteral("United States")}},
        {7,
         {QStringLiteral("Africa"), QStringLiteral("Asia"), QStringLiteral("Europe"),
          QStringLiteral("North America"), QStringLiteral("Oceania"), QStringLiteral("South America")}},
        {8,
         {QStringLiteral("Amsterdam"), QStringLiteral("Berlin"), QStringLiteral("Chicago"),
          QStringLiteral("Dublin"), QStringLiteral("Lisbon"), QStringLiteral("London"),
          QStringLiteral("Madrid"), QStringLiteral("Melbourne"), QStringLiteral("Milan"),
          QStringLiteral("New York"), QStringLiteral("Paris"), QStringLiteral("Rome"),
          QStringLiteral("Sydney"), QStringLiteral("Tokyo"), QStringLiteral("Toronto"),
          QStringLiteral("Vienna"), QStringLiteral("Zurich")}},
        {9,
         {QStringLiteral("Walk-in"), QStringLiteral("Telephone"), QStringLiteral("E-mail"),
          QStringLiteral("Website"), QStringLiteral("Travel Agent"), QStringLiteral("Corporate")}},
        {10, {QStringLiteral("Standard"), QStringLiteral("Weekend"), QStringLiteral("High Season")}},
        {11, {QStringLiteral("Messenger"), QStringLiteral("Video Call"), QStringLiteral("Text Message")}},
        {12,
         {QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Debit Card"),
          QStringLiteral("Bank Transfer"), QStringLiteral("Cheque")}},
        {13,
         {QStringLiteral("Non-Guaranteed"), QStringLiteral("Credit Card"), QStringLiteral("Deposit"),
          QStringLiteral("Company")}},
        {14,
         {QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Twin"), QStringLiteral("Queen"),
          QStringLiteral("King")}},
        {15,
         {QStringLiteral("Air Conditioning"), QStringLiteral("Television"), QStringLiteral("Minibar"),
          QStringLiteral("Safe"), QStringLiteral("Balcony"), QStringLiteral("Sea View"),
          QStringLiteral("Bathtub"), QStringLiteral("Wireless Internet"), QStringLiteral("Coffee Maker")}},
    };
    return lists;
}

// Guest groups: each filter is a condition on table Guest, which the store
// checks and rebuilds with its constants bound before it runs
// (group_conditions.h): only plain conditions on Guest's own columns.
struct TGuestGroup {
    const char* Name;
    const char* Description;
    const char* Filter;
};

const TGuestGroup GuestGroups[] = {
    {"All Guests", "Every guest", "IsDelete = 0"},
    {"Members", "Guests with a guest code", "IsDelete = 0 And Code <> '' And Code Is Not Null"},
    {"Non Members", "Guests without a guest code", "IsDelete = 0 And (Code = '' Or Code Is Null)"},
    {"Company Guests", "Guests who gave a company", "IsDelete = 0 And Company <> '' And Company Is Not Null"},
    {"With E-mail", "Guests with an e-mail address", "IsDelete = 0 And EMail Like '%@%'"},
    {"Without Phone", "Guests with no phone number",
     "IsDelete = 0 And (Phone1 = '' Or Phone1 Is Null) And (Phone2 = '' Or Phone2 Is Null) And "
     "(Phone3 = '' Or Phone3 Is Null)"},
};

void InsertRequiredRows(TSqlConnection& connection) {
    TSqlDataset query(connection);

    query.Open(QStringLiteral("Select * From SchemaVersion"));
    query.Append();
    query.SetInteger("Version", CurrentSchemaVersion);
    query.Post();

    query.Open(QStringLiteral("Select * From SysUser Where ID = 0"));
    query.Append();
    query.SetText("Name", QStringLiteral("Admin"));
    query.SetText("Code", QString());
    query.SetText("Password", EmptyPasswordDigest());
    query.SetText("Phone", QString());
    query.SetInteger("Status", 1);
    query.SetInteger("RoleID", 1);
    query.Post();

    query.Open(QStringLiteral("Select * From SysType Where ID = 0"));
    for (const TBuiltInLookups& list : BuiltInLookups()) {
        for (const QString& name : list.Names) {
            query.Append();
            query.SetInteger("LookupID", list.Kind);
            query.SetText("Name", name);
            query.SetText("Code", QString());
            query.SetText("Description", QString());
            query.SetInteger("IsSystem", 1);
            query.Post();
        }
    }

    query.Open(QStringLiteral("Select * From Groups Where ID = 0"));
    int id = 0;
    for (const TGuestGroup& group : GuestGroups) {
        ++id;
        query.Append();
        query.SetInteger("ID", id);
        query.SetInteger("SectionID", 1);
        query.SetText("Name", QString::fromUtf8(group.Name));
        query.SetInteger("IsRoot", id == 1 ? 1 : 0);
        query.SetInteger("IsSystem", 1);
        query.SetText("Description", QString::fromUtf8(group.Description));
        query.SetInteger("DefaultImage", 0);
        query.SetInteger("SelectedImage", 1);
        query.SetText("Filter", QString::fromUtf8(group.Filter));
        query.Post();
    }
}

const QStringList& ProgramTables() {
    static const QStringList tables = {QStringLiteral("SysUser"),
                                       QStringLiteral("SysType"),
                                       QStringLiteral("Groups"),
                                       QStringLiteral("Guest"),
                                       QStringLiteral("GuestDescription"),
                                       QStringLiteral("RoomType"),
                                       QStringLiteral("Rate"),
                                       QStringLiteral("Amenity"),
                                       QStringLiteral("Room"),
                                       QStringLiteral("ServiceType"),
                                       QStringLiteral("Service"),
                                       QStringLiteral("Reservation"),
                                       QStringLiteral("ReservationStatus"),
                                       QStringLiteral("ReservationService"),
                                       QStringLiteral("RatePlan")};
    return tables;
}

} // namespace

// A new hotel's users log in with an empty password (and are asked at login
// to set one); what is stored is a salted hash of it like any other.
QString EmptyPasswordDigest() {
    return HashPassword(QString());
}

void CreateDatabaseSchema(TSqlConnection& connection) {
    TTransaction transaction(connection);
    if (connection.Dialect() == D::SQLite)
        connection.ExecuteNative(QStringLiteral("PRAGMA application_id = %1;").arg(HotelApplicationId));
    connection.ExecuteNative(SchemaDdl(connection.Dialect()));
    connection.ReloadSchema();
    InsertRequiredRows(connection);
    transaction.Commit();
    connection.ExecuteNative(QStringLiteral("ANALYZE;"));
}

TNewDatabaseFile::TNewDatabaseFile(const QString& fileName)
    : FinalPath(QFileInfo(fileName).absoluteFilePath()) {
    const QFileInfo info(FinalPath);
    if (info.exists() || info.isSymLink())
        throw THotelError(QStringLiteral("The database file \"%1\" already exists.").arg(fileName));
    const QString folder = info.absolutePath();
    // A start killed while it built a database left its temporary file.
    RemoveAbandonedTemporaries(folder, NewDatabasePurpose);
    Temporary.setFileTemplate(TemporaryFileTemplate(FinalPath, NewDatabasePurpose));
    if (!Temporary.open())
        throw THotelError(
            QStringLiteral("Cannot create a file in \"%1\": %2").arg(folder, Temporary.errorString()));
    // The engine gives its journal the database's own access.
    if (!ApplyFileAccess(int(Temporary.handle()), folder))
        throw THotelError(QStringLiteral("Cannot set who may read \"%1\": %2")
                              .arg(Temporary.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    Temporary.close(); // the name stays until Temporary is destroyed
    TSqlConnection connection;
    connection.Open(Temporary.fileName(), TSqlConnection::TOpenMode::ExistingOnly);
    CreateDatabaseSchema(connection);
}

TNewDatabaseFile::~TNewDatabaseFile() = default;

QString TNewDatabaseFile::BuildPath() const {
    return Temporary.fileName();
}

void TNewDatabaseFile::Publish() {
    RenameWithoutReplacing(Temporary.fileName(), FinalPath);
    Temporary.setAutoRemove(false);
    SyncFolder(QFileInfo(FinalPath).absolutePath());
    // Its journal is gone with the last commit; one left by a failed step is not ours to keep.
    QFile::remove(Temporary.fileName() + QStringLiteral("-journal"));
}

void CreateNewDatabase(const QString& fileName) {
    TNewDatabaseFile database(fileName);
    database.Publish();
}

int ReadSchemaVersion(TSqlConnection& connection) {
    if (!connection.Table(QStringLiteral("SchemaVersion")))
        return 0;
    TSqlDataset query(connection);
    query.Open(QStringLiteral("Select Max(Version) As Version From SchemaVersion"));
    return query.IntegerOf("Version");
}

namespace {

int ApplicationIdOf(const TSqlConnection& connection) {
    TSqlStatement statement = connection.Prepare(QStringLiteral("PRAGMA application_id"));
    return statement.Step() ? int(statement.ColumnInteger(0)) : 0;
}

// Files written before codes were kept unique may hold live reservations
// that share a code (two desks saved at once). The one stored first keeps
// it; each later one gets the next free code of the day it was booked, and a
// line in its description tells the code it had, so the paper trail still
// leads to it. Runs inside the upgrade's transaction.
void GiveSharedCodesNewCodes(TSqlConnection& connection) {
    TSqlDataset shared(connection);
    shared.Open(QStringLiteral("Select ID, Code, BuildTime, CheckInDate, Description From Reservation Where "
                               "IsDelete = 0 And Code <> '' And Exists (Select E.ID From Reservation E Where "
                               "E.IsDelete = 0 And E.Code = Reservation.Code And E.ID < Reservation.ID) "
                               "Order By ID "));
    TSqlDataset codes(connection);
    for (shared.First(); !shared.Eof(); shared.Next()) {
        const int id = shared.IntegerOf("ID");
        const QString oldCode = shared.TextOf("Code");
        TDateTime booked;
        QDate day = QDate::currentDate();
        if (TryTextToDateTime(shared.TextOf("BuildTime"), booked) ||
            TryTextToDateTime(shared.TextOf("CheckInDate"), booked))
            day = booked.Date();
        const QString newCode = FreeReservationCode(codes, day);
        QString description = shared.TextOf("Description");
        if (!description.isEmpty())
            description += QLatin1Char('\n');
        description += QStringLiteral("Code %1 until %2: another reservation had the same code.")
                           .arg(oldCode, DateToText(TDateTime::Today()));
        codes.ExecSql(QStringLiteral("Update Reservation Set Code = ?, Description = ? Where ID = ? "),
                      {newCode, description, id});
        qCInfo(lcStore).noquote() << "reservation" << id << "had the code" << oldCode
                                  << "of an earlier one and now has" << newCode;
    }
}

void RefuseNewerSchema(int version) {
    if (version > CurrentSchemaVersion)
        throw THotelError(QStringLiteral("The database was written by a newer version of the program "
                                         "(schema %1; this program knows up to %2).")
                              .arg(version)
                              .arg(CurrentSchemaVersion));
}

} // namespace

void PrepareServerDatabase(TSqlConnection& connection) {
    if (connection.TableNames().isEmpty()) {
        CreateDatabaseSchema(connection);
        return;
    }

    if (!connection.Table(QStringLiteral("SchemaVersion")) ||
        !connection.Table(QStringLiteral("Reservation")))
        throw THotelError(
            QStringLiteral("The database %1 holds tables of another program; the hotel needs an "
                           "empty database or one of its own.")
                .arg(connection.FileName()));
    const int version = ReadSchemaVersion(connection);
    RefuseNewerSchema(version);
    // Hotels came to servers with schema 6; later steps are made here, in
    // one transaction under the program's write lock, so two desks starting
    // at once make each step once.
    if (version < 6)
        throw THotelError(QStringLiteral("The database %1 has the schema of an older version of the program "
                                         "(%2), which this version does not upgrade on a server.")
                              .arg(connection.FileName())
                              .arg(version));
    if (version < CurrentSchemaVersion) {
        TTransaction transaction(connection);
        const int now = ReadSchemaVersion(connection);
        if (now < 7) {
            connection.ExecuteNative(GuestLiveNameIndexDdl(D::PostgreSQL));
            connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 7;"));
        }
        // Step 8 also made the embedded engine's index of names, which a server does without.
        if (now < 8) {
            connection.ExecuteNative(GuestContactIndexesDdl() + DropNarrowDateIndexesDdl);
            connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 8;"));
        }
        transaction.Commit();
        connection.ExecuteNative(QStringLiteral("ANALYZE Guest;"));
        connection.ReloadSchema();
    }
}

void CheckProgramFile(TSqlConnection& connection) {
    const int id = ApplicationIdOf(connection);
    if (id == HotelApplicationId)
        return;
    const QString notOurs =
        QStringLiteral("\"%1\" is not a database of this program").arg(connection.FileName());
    if (id != 0)
        throw THotelError(notOurs + QStringLiteral(" (it belongs to another application)."));
    for (const QString& table : ProgramTables())
        if (!connection.Table(table))
            throw THotelError(notOurs + QStringLiteral(" (the table %1 is missing).").arg(table));
}

void CheckReadableSchema(TSqlConnection& connection) {
    RefuseNewerSchema(ReadSchemaVersion(connection));
}

void UpgradeDatabaseSchema(TSqlConnection& connection) {
    const int version = ReadSchemaVersion(connection);
    RefuseNewerSchema(version);
    // Files made before the mark get it now (CheckProgramFile has made sure
    // that this one is ours).
    if (ApplicationIdOf(connection) != HotelApplicationId)
        connection.ExecuteNative(QStringLiteral("PRAGMA application_id = %1;").arg(HotelApplicationId));
    // Each step runs in its own transaction that also raises the stored version.
    if (version < 2) {
        TTransaction transaction(connection);
        connection.ExecuteNative(ReportIndexesDdl());
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 2;"));
        transaction.Commit();
    }
    if (version < 3) {
        TTransaction transaction(connection);
        connection.ExecuteNative(StayLengthIndexDdl());
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 3;"));
        transaction.Commit();
    }
    if (version < 4) {
        TTransaction transaction(connection);
        const TSqlTableInfo* room = connection.Table(QStringLiteral("Room"));
        if (room && room->ColumnIndex(QStringLiteral("MaxRollaways")) < 0)
            connection.ExecuteNative(MaxRollawaysDdl());
        connection.ExecuteNative(ReportDateIndexesDdl());
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 4;"));
        transaction.Commit();
    }
    if (version < 5) {
        TTransaction transaction(connection);
        connection.ExecuteNative(DropReportIndexesDdl() + ReportIndexesDdl() + ReportDateIndexesDdl());
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 5;"));
        transaction.Commit();
    }
    if (version < 6) {
        TTransaction transaction(connection);
        // Another program may have made this step while this one waited for the write lock.
        if (ReadSchemaVersion(connection) < 6) {
            GiveSharedCodesNewCodes(connection);
            connection.ExecuteNative(LiveCodeIndexDdl());
            connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 6;"));
        }
        transaction.Commit();
    }
    if (version < 7) {
        TTransaction transaction(connection);
        connection.ExecuteNative(GuestLiveNameIndexDdl(D::SQLite));
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 7;"));
        transaction.Commit();
    }
    if (version < 8) {
        TTransaction transaction(connection);
        connection.ExecuteNative(GuestNameSearchDdl() + FillGuestNameSearchDdl() + GuestContactIndexesDdl() +
                                 DropNarrowDateIndexesDdl);
        connection.ExecuteNative(QStringLiteral("UPDATE SchemaVersion SET Version = 8;"));
        transaction.Commit();
    }
    // The planner's figures for the indexes made by the steps (the unique
    // index of step 6 needs none: a code names one row).
    if (version < 5)
        connection.ExecuteNative(QStringLiteral("ANALYZE;"));
    else if (version < 8)
        connection.ExecuteNative(QStringLiteral("ANALYZE Guest;"));
    connection.ReloadSchema();
}

bool CheckProgramDatabase(const QString& fileName, QString* reason) {
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!QFileInfo(fileName).isFile())
        return fail(QStringLiteral("\"%1\" is not a file.").arg(fileName));
    try {
        TSqlConnection connection;
        connection.Open(fileName, TSqlConnection::TOpenMode::ReadOnly, CheckProgramFile);
        const QString verdict = connection.CheckIntegrity();
        if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("The database is damaged: %1").arg(verdict));
        for (const QString& table : ProgramTables())
            if (!connection.Table(table))
                return fail(QStringLiteral("The table %1 is missing.").arg(table));
        if (ReadSchemaVersion(connection) > CurrentSchemaVersion)
            return fail(QStringLiteral("The database was written by a newer version of the program."));
        TSqlDataset users(connection);
        users.Open(QStringLiteral("Select Count(*) As Users From SysUser Where IsDelete = 0"));
        if (users.IntegerOf("Users") == 0)
            return fail(QStringLiteral("No user can log in to the database."));
    } catch (const THotelError& e) {
        return fail(e.Text());
    }
    if (reason)
        reason->clear();
    return true;
}
