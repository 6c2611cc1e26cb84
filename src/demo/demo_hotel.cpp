/*
 * Builds a complete demo hotel database in a new data folder, from master data to years of
 * reservations. GenerateDemoHotel checks the sizes, today's date and the folder, then runs
 * TDemoHotelBuilder through a TBulkWriter on a file under a temporary name, commits it and
 * publishes it. Build runs fixed steps. Lookup IDs are read first. Staff, room types with their
 * rates and amenities, rooms, services, yearly rate plans and guests are written next. Stays are
 * then planned room by room in memory, sorted into booking order and written as reservations with
 * status histories and service charges. Every draw comes from one TRandom seeded with size.Seed,
 * taken in step order, so reordering steps or draws changes the generated data.
 */
#include "demo/demo_hotel.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/domain/pricing.h"
#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/file_access.h"
#include "core/store/bulk_writer.h"
#include "core/store/database_schema.h"
#include "core/store/first_start.h"
#include "core/store/rate_plan_records.h"
#include "core/store/reservation_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Points in time are whole seconds counted from Julian day 0, so a stamp's
// day is stamp / 86400 and ordering stamps is ordering integers.
constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 Hour = 3600;
// How far ahead bookings reach, as a real hotel's do: dense for the next
// weeks, thinning over the coming twelve months (see BookedShare).
constexpr int FutureDays = 365;

// Days from booking to arrival follow one distribution for every booking,
// past or to come, so the hotel books at an even pace: what is on the books
// for a day ahead is what was booked at least that far ahead of arrival,
// and the bookings made in any month are about a month's arrivals. A tenth
// book on the day or the day before; the rest two days or more ahead, most
// within weeks, a third of them months ahead (a stay a month ahead is a
// third booked, half a year ahead a twentieth, a year ahead a few).
constexpr double LastMinuteShare = 0.1; // lead 0 or 1, evenly
// Planned bookings come at least two days ahead, plus a geometric number of extra days. For
// example, the first kind's mean extra of 14 gives a mean lead of 16 days.
constexpr int MinPlannedLead = 2;
// One kind of planned booking: its share of all bookings and the mean of its geometric extra days.
struct TLeadKind {
    double Share;
    double MeanExtraDays; // beyond MinPlannedLead, geometric
};
// The two shares plus LastMinuteShare add up to 0.1 + 0.55 + 0.35 = 1, so BookedShare(0) is 1 and
// every day in the past is fully booked.
constexpr std::array<TLeadKind, 2> PlannedLeads{{{0.55, 14}, {0.35, 90}}};

// The chance that a geometric draw of that mean is at least `days`.
double GeometricAtLeast(double mean, qint64 days) {
    // A geometric count with that mean keeps going with probability keep = mean / (1 + mean), so
    // it reaches `days` with probability keep^days. With mean 14 and 28 days, (14/15)^28 is about
    // 0.145; zero or negative days give 1.
    return days <= 0 ? 1.0 : std::pow(mean / (1 + mean), double(days));
}

// The shares of the lead kinds among leads of at least `days`: the last
// minute first, then PlannedLeads; they add up to BookedShare(days).
std::array<double, 1 + PlannedLeads.size()> LeadSharesAtLeast(qint64 days) {
    // The last-minute share is all of 0.1 for days <= 0 and half of it for a single day, because
    // only a lead of 1 of the even 0-or-1 draw is that far ahead. It is 0 beyond that. Planned
    // kinds count their extra days beyond MinPlannedLead, so for days <= 2 they keep their whole
    // share.
    std::array<double, 1 + PlannedLeads.size()> shares{};
    shares[0] = days <= 0 ? LastMinuteShare : (days == 1 ? LastMinuteShare / 2 : 0.0);
    for (size_t i = 0; i < PlannedLeads.size(); ++i)
        shares[i + 1] =
            PlannedLeads[i].Share * GeometricAtLeast(PlannedLeads[i].MeanExtraDays, days - MinPlannedLead);
    return shares;
}

// The share of a day's stays already booked `ahead` days before it.
double BookedShare(qint64 ahead) {
    // Sums the kinds' shares. BookedShare(0) = 1 and BookedShare(1) = 0.05 + 0.55 + 0.35 = 0.95.
    // BookedShare(30) is about 0 + 0.55·0.145 + 0.35·0.734 ≈ 0.34, the third booked a month ahead.
    double share = 0;
    for (double kind : LeadSharesAtLeast(ahead))
        share += kind;
    return share;
}

// The reservation code's counter has three digits.
constexpr int MaxCodesPerDay = 999;

// Day and second of day packed into one integer; secondOfDay is expected in [0, 86400).
qint64 Stamp(qint64 julianDay, qint64 secondOfDay) {
    return julianDay * SecondsPerDay + secondOfDay;
}
qint64 DayOf(qint64 stamp) {
    return stamp / SecondsPerDay;
}

// "yyyy-mm-dd hh:nn:ss", the stored form of every date-time column.
QByteArray StampText(qint64 stamp) {
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(DayOf(stamp)).getDate(&year, &month, &day);
    const int seconds = int(stamp % SecondsPerDay);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                     seconds / 3600, seconds / 60 % 60, seconds % 60);
    return QByteArray(text, length);
}

// The stored text of a date column: the day at 00:00:00.
QByteArray DayText(qint64 julianDay) {
    return StampText(Stamp(julianDay, 0));
}

// Our own draws on top of the engine, so the hotel does not depend on how a
// standard library implements its distributions.
class TRandom {
public:
    // A single Mersenne Twister engine seeded once. Every method below consumes its draws in a
    // fixed order, so a seed gives the same sequence.
    explicit TRandom(quint32 seed) : Engine(seed) {}
    // Uniform in [low, high].
    int Between(int low, int high) {
        // Maps a 32-bit draw into the range by remainder. An empty or reversed range gives `low`
        // without consuming a draw. Between(100, 999) covers 900 values.
        return high <= low ? low : low + int(Engine() % quint32(high - low + 1));
    }
    // Takes two 32-bit draws for a 64-bit one, so ranges wider than 2^32 seconds still work; like
    // Between it returns `low` for an empty range.
    qint64 Between64(qint64 low, qint64 high) {
        return high <= low ? low : low + qint64(Next64() % quint64(high - low + 1));
    }
    // A 32-bit draw divided by 2^32, so 0 is possible and 1 is not.
    double Unit() { return double(Engine()) / 4294967296.0; } // [0, 1)
    bool Chance(double probability) { return Unit() < probability; }
    // An index drawn with the given weights.
    template <size_t N> int Weighted(const std::array<int, N>& weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int draw = Between(0, total - 1);
        for (size_t i = 0; i < N; ++i) {
            if (draw < weights[i])
                return int(i);
            draw -= weights[i];
        }
        // Reached only when the weights add up to no more than the draw, e.g. all zero.
        return int(N) - 1;
    }
    // Whole number of failures before a success, with the given mean.
    int Geometric(double mean) {
        if (mean <= 0)
            return 0;
        const double keep = mean / (1 + mean);
        // Flipping [0, 1) to (0, 1] keeps ln u finite; u = 1 gives 0 failures.
        const double u = 1.0 - Unit(); // (0, 1]
        return int(std::floor(std::log(u) / std::log(keep)));
    }

private:
    // The high word is drawn first, then the low one.
    quint64 Next64() { return (quint64(Engine()) << 32) | quint64(Engine()); }
    std::mt19937 Engine;
};

// The column names of a NewRows call, split at single spaces. The chained Int/Text/Real calls
// after it must follow exactly this order.
QStringList Columns(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// Letters and digits only, lower case, accents dropped: for e-mail addresses.
QString Slug(const QString& text) {
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toLower();
    return out;
}

// ---------------------------------------------------------------- master data

struct TRoomTypeDef {
    const char* Name;
    const char* Code;
    int Adults, Children, Infants;
    const char* BedType;
    int Bedrooms;
    int CanSmoking;
    double BasePrice; // one adult, a further night, standard rate
    const char* Description;
    const char* Amenities; // "|"-separated amenity lookup names
};

// Indexes into this table are used directly by FloorLayout, SuiteType and RoomTypeRow.Def, so
// entries must keep their order. Each bed type and amenity name must exist as a lookup entry
// (kinds 14 and 15), or Lookup throws.
const TRoomTypeDef RoomTypeDefs[] = {
    {"Single", "SGL", 1, 0, 0, "Single", 1, 0, 79, "A quiet room with one single bed.",
     "Air Conditioning|Television|Wireless Internet"},
    {"Double", "DBL", 2, 1, 1, "Double", 1, 0, 109, "Double bed, room for a child's extra bed.",
     "Air Conditioning|Television|Wireless Internet|Safe"},
    {"Twin", "TWN", 2, 1, 1, "Twin", 1, 0, 109, "Two single beds.",
     "Air Conditioning|Television|Wireless Internet|Safe"},
    {"Superior Queen", "SQN", 2, 1, 1, "Queen", 1, 1, 125, "Queen bed; smoking allowed.",
     "Air Conditioning|Television|Wireless Internet|Safe|Coffee Maker"},
    {"Deluxe King", "DKG", 2, 2, 1, "King", 1, 0, 145, "King bed, bathtub and minibar.",
     "Air Conditioning|Television|Wireless Internet|Safe|Coffee Maker|Minibar|Bathtub"},
    {"Family", "FAM", 2, 3, 1, "Queen", 2, 0, 159, "Two bedrooms for parents and children.",
     "Air Conditioning|Television|Wireless Internet|Safe|Coffee Maker|Bathtub"},
    {"Junior Suite", "JST", 3, 1, 1, "King", 1, 0, 189, "Sitting area and balcony.",
     "Air Conditioning|Television|Wireless Internet|Safe|Coffee Maker|Minibar|Bathtub|Balcony"},
    {"Suite", "STE", 4, 2, 1, "King", 2, 0, 249, "Two bedrooms, lounge and sea view.",
     "Air Conditioning|Television|Wireless Internet|Safe|Coffee Maker|Minibar|Bathtub|Balcony|Sea View"},
};
constexpr int RoomTypeCount = int(std::size(RoomTypeDefs));

// Room types of the ten rooms of a floor; the last room is a junior suite on
// odd floors and a suite on even ones.
const int FloorLayout[10] = {0, 0, 1, 1, 2, 2, 3, 4, 5, 6};
// The index of "Suite" in RoomTypeDefs. Room index 19 (floor 2, position 9) becomes a Suite; room
// index 9 (floor 1) takes FloorLayout[9], the Junior Suite.
constexpr int SuiteType = 7;

// The built-in rate types, in the order of their price factors.
const char* const RateTypeNames[3] = {"Standard", "Weekend", "High Season"};
// Codes and factors share the index of RateTypeNames; the enum below names those indexes for
// PlanOfDay and TRoomTypeRow.Prices.
const char* const RateTypeCodes[3] = {"STD", "WKD", "HS"};
const double RateTypeFactors[3] = {1.0, 1.15, 1.35};
enum { RateStandard = 0, RateWeekend = 1, RateHighSeason = 2 };

// Rounds to the nearest multiple of step, halves away from zero: RoundTo(11.5 × 0.5, 0.5) gives
// 6.0.
double RoundTo(double value, double step) {
    return std::round(value / step) * step;
}

// Believable prices: a first night a little above a further one, each of
// several adults below one adult alone, children and infants far below.
TRatePrices PricesOf(double basePrice, double factor) {
    // For a Double (base 109) at the weekend factor 1.15, base is 125.35. That gives
    // SingleExtension 125 and SingleFirst 135, MultiExtension 81 and MultiFirst 87, ChildExtension
    // 27.5 and ChildFirst 31.5. Infants ignore the room's price: 5 × 1.15 = 5.75 rounds to 6.0,
    // with an InfantFirst of 8.5.
    TRatePrices p;
    const double base = basePrice * factor;
    p.SingleExtension = RoundTo(base, 1);
    p.SingleFirst = p.SingleExtension + 10;
    p.MultiExtension = RoundTo(base * 0.65, 1);
    p.MultiFirst = p.MultiExtension + 6;
    p.ChildExtension = RoundTo(base * 0.22, 0.5);
    p.ChildFirst = p.ChildExtension + 4;
    p.InfantExtension = RoundTo(5 * factor, 0.5);
    p.InfantFirst = p.InfantExtension + 2.5;
    return p;
}

// A service and the index of its type in ServiceTypeNames.
struct TServiceDef {
    int Type;
    const char* Name;
    const char* Code;
    double Rate;
    const char* Description;
};
const char* const ServiceTypeNames[4] = {"Food & Beverage", "Laundry", "Transport", "Spa"};
const char* const ServiceTypeDescriptions[4] = {"Meals, drinks and the minibar",
                                                "Washing, cleaning and ironing",
                                                "Transfers, taxis, cars and parking", "Treatments and sauna"};
// Indexes into ServiceDefs that ServicesOf prices by nights and persons: 0 is Breakfast and 10 is
// Parking.
enum { ServiceBreakfast = 0, ServiceParking = 10 };
// ServicesOf marks chosen services by bit index in an int, so this table must stay shorter than an
// int's bit count; Services keeps this order.
const TServiceDef ServiceDefs[] = {
    {0, "Breakfast", "FB01", 15.00, "Buffet breakfast, per person"},
    {0, "Dinner", "FB02", 32.00, "Three-course dinner, per person"},
    {0, "Room Service", "FB03", 18.50, ""},
    {0, "Minibar", "FB04", 9.00, ""},
    {1, "Laundry", "LD01", 6.50, "Per item"},
    {1, "Dry Cleaning", "LD02", 12.00, "Per item"},
    {1, "Ironing", "LD03", 3.50, "Per item"},
    {2, "Airport Transfer", "TR01", 45.00, "One way"},
    {2, "Taxi", "TR02", 20.00, ""},
    {2, "Car Rental", "TR03", 59.00, "Per day"},
    {2, "Parking", "TR04", 12.00, "Per night"},
    {3, "Massage", "SP01", 70.00, "50 minutes"},
    {3, "Sauna", "SP02", 15.00, ""},
    {3, "Facial Treatment", "SP03", 55.00, ""},
};
constexpr int ServiceCount = int(std::size(ServiceDefs));

// A staff user written by AddStaff; Weight sets how often PickStaff chooses the user for a
// booking, a guest record or a status change.
struct TStaffDef {
    const char* Name;
    const char* Code;
    const char* Phone;
    int RoleID;
    int Weight; // share of the bookings and status changes
};
// Weights 6, 1 and 2; with the administrator's AdminWeight the total is 10, so reception takes six
// bookings in ten.
const TStaffDef StaffDefs[] = {
    {"Reception", "REC", "100", 2, 6},
    {"Night Audit", "NAU", "101", 2, 1},
    {"Front Office Manager", "FOM", "102", 1, 2},
};
// The administrator read from the database takes part in PickStaff with this weight.
constexpr int AdminWeight = 1;

// Guests' names: every surname appears among the first 64 guests.
const char* const MaleNames[] = {"James",  "John",   "Robert",  "Michael", "William", "David",   "Richard",
                                 "Joseph", "Thomas", "Charles", "Daniel",  "Matthew", "Patrick", "Sean",
                                 "Liam",   "Lucas",  "Hans",    "Pierre",  "Marco",   "Carlos",  "Kenji",
                                 "Lars",   "Pedro",  "Jan",     "Oliver",  "Henry",   "Samuel",  "Benjamin",
                                 "Felix",  "Anton",  "Luca",    "Mateo"};
// The male and female lists hold 32 names each; GuestName treats indexes below the male count as
// male.
const char* const FemaleNames[] = {
    "Mary",  "Patricia",  "Jennifer", "Linda",  "Elizabeth", "Susan", "Jessica", "Sarah",
    "Karen", "Emma",      "Olivia",   "Sophie", "Anna",      "Maria", "Laura",   "Claire",
    "Chloe", "Isabel",    "Yuki",     "Ingrid", "Sofia",     "Ana",   "Eva",     "Grace",
    "Julia", "Charlotte", "Amelia",   "Hannah", "Lucy",      "Nora",  "Elena",   "Aoife"};
// 64 surnames; GuestName takes the surname as index % 64, so guests 0 to 63 use each surname once.
const char* const LastNames[] = {
    "O'Brien", "Smith",    "Johnson",   "Williams", "Brown",  "Jones",  "Miller",   "Davis",
    "Wilson",  "Anderson", "Taylor",    "Thomas",   "Moore",  "Martin", "Jackson",  "White",
    "Harris",  "Clark",    "Lewis",     "Walker",   "Young",  "Allen",  "King",     "Wright",
    "Scott",   "Green",    "Baker",     "Adams",    "Nelson", "Hill",   "Campbell", "Mitchell",
    "Roberts", "Carter",   "Phillips",  "Evans",    "Turner", "Murphy", "Kelly",    "Byrne",
    "Walsh",   "Müller",   "Schmidt",   "Fischer",  "Weber",  "Dubois", "Laurent",  "Rossi",
    "Bianchi", "García",   "Fernández", "Silva",    "Santos", "Jansen", "de Vries", "Nielsen",
    "Larsen",  "Novak",    "Kowalski",  "Tanaka",   "Sato",   "Chen",   "Wang",     "MacDonald"};
// 64 first names and 64 surnames give 4096 plain name pairs before GuestName adds an initial.
constexpr int FirstNameCount = int(std::size(MaleNames) + std::size(FemaleNames));
constexpr int LastNameCount = int(std::size(LastNames));

// Company names pass through Slug for e-mail domains, so punctuation disappears: "Smith & Sons"
// becomes smithsons.example.com.
const char* const Companies[] = {
    "Northwind Traders", "Harbour Logistics",  "Blue Ridge Consulting",  "Atlas Engineering",
    "Meridian Bank",     "Summit Pharma",      "Greenfield Foods",       "Silverline Media",
    "Pioneer Software",  "Oakwood Partners",   "Lakeside Insurance",     "Vertex Energy",
    "Redstone Capital",  "Brightwater Travel", "Keystone Legal",         "Horizon Telecom",
    "Evergreen Retail",  "Smith & Sons",       "Quantum Research, Inc.", "Castle \"Fine\" Wines"};

// A guest's place. Lookup returns ID 0 and an empty name for the empty City without searching, so
// country-only places need no city entry.
struct TPlaceDef {
    const char* City; // empty: the country only
    const char* Country;
    const char* Region;
    int Dial;
};
// Each name must exist as a lookup entry of kind 8 (city), 6 (country) or 7 (region); guests draw
// a place evenly.
const TPlaceDef Places[] = {
    {"Amsterdam", "Netherlands", "Europe", 31},
    {"Berlin", "Germany", "Europe", 49},
    {"Chicago", "United States", "North America", 1},
    {"Dublin", "Ireland", "Europe", 353},
    {"Lisbon", "Portugal", "Europe", 351},
    {"London", "United Kingdom", "Europe", 44},
    {"Madrid", "Spain", "Europe", 34},
    {"Melbourne", "Australia", "Oceania", 61},
    {"Milan", "Italy", "Europe", 39},
    {"New York", "United States", "North America", 1},
    {"Paris", "France", "Europe", 33},
    {"Rome", "Italy", "Europe", 39},
    {"Sydney", "Australia", "Oceania", 61},
    {"Tokyo", "Japan", "Asia", 81},
    {"Toronto", "Canada", "North America", 1},
    {"Vienna", "Austria", "Europe", 43},
    {"Zurich", "Switzerland", "Europe", 41},
    {"", "Brazil", "South America", 55},
    {"", "India", "Asia", 91},
    {"", "Mexico", "North America", 52},
    {"", "Norway", "Europe", 47},
    {"", "Sweden", "Europe", 46},
    {"", "Denmark", "Europe", 45},
    {"", "Poland", "Europe", 48},
    {"", "Belgium", "Europe", 32},
    {"", "New Zealand", "Oceania", 64},
    {"", "China", "Asia", 86},
};

const char* const Streets[] = {"Main Street",  "High Street", "Park Avenue",   "Church Road",
                               "Station Road", "Mill Lane",   "King Street",   "Queen's Road",
                               "Harbour View", "Elm Grove",   "Bridge Street", "Market Square"};
const char* const Positions[] = {"Director",   "Manager",  "Engineer", "Sales Representative",
                                 "Consultant", "Assistant"};
const char* const Departments[] = {"Sales",       "Marketing",      "Finance",
                                   "Engineering", "Administration", "Purchasing"};
// An optional special demand, chosen evenly for about one reservation in twelve.
const char* const SpecialDemands[] = {
    "Late arrival",     "Quiet room, please",        "Extra pillows", "High floor", "Ground floor",
    "Non-smoking room", "Early check-in if possible"};
const char* const Remarks[] = {"Anniversary",         "Returning guest", "Business trip",
                               "Conference attendee", "Honeymoon",       "Booked with flowers on arrival"};

// Booking sources (lookup kind 9) and their weights for private guests.
const char* const SourceNames[] = {"Walk-in", "Telephone", "E-mail", "Website", "Travel Agent", "Corporate"};
// Indexes into SourceNames that NewStay and DrawLead test.
enum { SourceWalkIn = 0, SourceWebsite = 3, SourceCorporate = 5 };
// The weights add up to 100, so 8 % of draws are walk-ins before DrawLead turns future or
// cancelled walk-ins into website bookings.
const std::array<int, 6> SourceWeights = {8, 20, 14, 38, 15, 5};
const char* const PayTypeNames[] = {"Cash", "Credit Card", "Debit Card", "Bank Transfer", "Cheque"};
// Also 100 in total; more than half of the stays pay by credit card, the only type given card
// details.
const std::array<int, 5> PayTypeWeights = {15, 55, 15, 10, 5};
enum { PayCreditCard = 1 };
// Names in the order of the enum below; AddReservations looks them up as kind 13 by that index.
const char* const GuaranteeNames[] = {"Non-Guaranteed", "Credit Card", "Deposit", "Company"};
enum { GuaranteeNone = 0, GuaranteeCard = 1, GuaranteeDeposit = 2, GuaranteeCompany = 3 };

// Share of rooms taken by month, before bookings thin out in the future.
const double MonthOccupancy[12] = {0.58, 0.62, 0.66, 0.70, 0.72, 0.80, 0.86, 0.86, 0.74, 0.70, 0.62, 0.68};
// Stay lengths and their weights: mostly short stays, a few long ones.
const std::array<int, 8> StayNights = {1, 2, 3, 4, 5, 6, 7, 10};
// The weights add up to 100 and give a mean stay of 243 / 100 = 2.43 nights, which PlanStays uses
// to space stays.
const std::array<int, 8> StayWeights = {38, 28, 14, 8, 5, 2, 4, 1};

// ---------------------------------------------------------------- in memory

struct TLookupRef {
    int ID = 0;
    QByteArray Name;
};

struct TStaff {
    int ID = 0;
    QByteArray Name;
    int Weight = 0;
};

// A written room type: its ID, its index into RoomTypeDefs and its prices per rate type, kept so
// nights are priced without reading rates back.
struct TRoomTypeRow {
    int ID = 0;
    int Def = 0;
    TRatePrices Prices[3];
};

// Type indexes both RoomTypes and RoomTypeDefs, since AddRoomTypes writes the types in definition
// order.
struct TRoomRow {
    int ID = 0;
    int Type = 0; // index into RoomTypes
    QByteArray Name;
};

struct TServiceRow {
    int ID = 0;
    QByteArray Name, Code;
    double Rate = 0;
};

// Guests are created in index order with non-decreasing CreateDay, which PickGuest's binary search
// relies on.
struct TGuestRow {
    int ID = 0;
    QByteArray Name, Email, Phone;
    bool Member = false;
    bool Company = false;
    qint64 CreateDay = 0;
};

// A reservation before it is written; times beyond BuildTime are drawn when writing.
struct TStay {
    int Room = 0;
    int Guest = 0;
    qint32 CheckIn = 0; // Julian day
    qint16 Nights = 0;
    qint8 Adults = 1, Children = 0, Infants = 0;
    qint8 Status = StatusNew;
    bool Modified = false;
    qint8 Source = 0, PayType = 0, Guarantee = 0;
    // The moment of booking as a stamp; PutInBookingOrder sorts by it and may move it to the
    // evening before.
    qint64 Build = 0; // stamp
    int Builder = 0;  // index into Staff
};

// Writes one hotel through the bulk writer. The in-memory rows keep the IDs and values that later
// steps refer to, so nothing is read back from the database.
class TDemoHotelBuilder {
public:
    // Now is today at noon. FirstDay lies Size.Years before today. Rate plans span the years from
    // FirstDay's year through the year after today.
    TDemoHotelBuilder(TBulkWriter& writer, const TDemoHotelSize& size, const QDate& today)
        : Db(writer), Size(size), Random(size.Seed), Today(today.toJulianDay()),
          Now(Stamp(today.toJulianDay(), 12 * Hour)), FirstDay(today.addYears(-size.Years).toJulianDay()),
          FirstPlanYear(today.year() - size.Years), LastPlanYear(today.year() + 1) {}

    // The order is needed. Lookup IDs come before any Lookup, and staff before PickStaff. Room
    // types come before rooms and rate plans, which use their IDs and RateTypes. Rooms and guests
    // come before stays. Booking order is set before reservations, so codes count up.
    void Build(TDemoHotelSummary& summary) {
        ReadLookups();
        AddStaff();
        AddRoomTypes();
        AddRooms();
        AddServices();
        AddRatePlans();
        AddGuests();
        PlanStays();
        PutInBookingOrder();
        AddReservations();
        summary.RoomTypes = int(RoomTypes.size());
        summary.Rooms = int(Rooms.size());
        summary.Services = int(Services.size());
        summary.Guests = int(Guests.size());
        summary.Reservations = int(Stays.size());
        summary.ReservationServices = ServiceLines;
        summary.RatePlanYears = LastPlanYear - FirstPlanYear + 1;
    }

private:
    // ------------------------------------------------------------ lookups
    void ReadLookups() { LookupIDs = Db.LookupIDs(); }
    // The key is "kind|name". An empty name gives ID 0 without a search, and any other name
    // missing from the database throws THotelError with the kind and name.
    TLookupRef Lookup(int kind, const char* name) const {
        TLookupRef ref;
        ref.Name = QByteArray(name);
        if (ref.Name.isEmpty())
            return ref;
        const auto found =
            LookupIDs.constFind(QString::number(kind) + QLatin1Char('|') + QString::fromUtf8(name));
        if (found == LookupIDs.constEnd())
            throw THotelError(QStringLiteral("The lookup entry \"%1\" (kind %2) is missing.")
                                  .arg(QString::fromUtf8(name))
                                  .arg(kind));
        ref.ID = found.value();
        return ref;
    }

    // ------------------------------------------------------------ master data
    void AddStaff() {
        // The built-in administrator, the first user of a new database.
        const QList<QPair<int, QString>> users = Db.Users();
        // Only the first user the database reports joins Staff, as the administrator; with none,
        // Staff holds just the three defined users.
        if (!users.isEmpty())
            Staff.push_back({users.first().first, users.first().second.toUtf8(), AdminWeight});
        // Each defined user is written active, undeleted and with the digest of an empty password;
        // Insert gives the new row's ID.
        TNewRows insert = Db.NewRows("SysUser", Columns("Name Code Password Phone Status RoleID IsDelete"));
        for (const TStaffDef& def : StaffDefs) {
            const int id = int(insert.Text(QByteArray(def.Name))
                                   .Text(QByteArray(def.Code))
                                   .Text(EmptyPasswordDigest())
                                   .Text(QByteArray(def.Phone))
                                   .Int(1)
                                   .Int(def.RoleID)
                                   .Int(0)
                                   .Insert());
            Staff.push_back({id, QByteArray(def.Name), def.Weight});
        }
        for (const TStaff& s : Staff)
            StaffWeightTotal += s.Weight;
    }
    // The same walk as TRandom::Weighted over the run-time staff list. With the administrator
    // first and a total of 10, a draw of 0 picks the administrator and 1 to 6 pick reception.
    int PickStaff() {
        int draw = Random.Between(0, StaffWeightTotal - 1);
        for (int i = 0; i < int(Staff.size()); ++i) {
            if (draw < Staff[i].Weight)
                return i;
            draw -= Staff[i].Weight;
        }
        return 0;
    }

    // Master data is dated 400 days before FirstDay at 09:00, earlier than the first guest, who is
    // created 365 days before FirstDay.
    QByteArray SetUpTime() const { return StampText(Stamp(FirstDay - 400, 9 * Hour)); }

    void AddRoomTypes() {
        // Kind-10 IDs of the three rate types, kept for the Rate rows and for AddRatePlans.
        for (int r = 0; r < 3; ++r)
            RateTypes[r] = Lookup(10, RateTypeNames[r]);
        TNewRows type = Db.NewRows("RoomType", Columns("Name Code AdultNum ChildrenNum InfantNum "
                                                       "BedTypeID BedType BedroomNum CanSmoking "
                                                       "Description WriteTime IsDelete"));
        TNewRows rate = Db.NewRows("Rate", Columns("RoomTypeID Name Code RateTypeID RateType "
                                                   "Description SingleFirst SingleExtension "
                                                   "MultiFirst MultiExtension ChildFirst "
                                                   "ChildExtension InfantFirst InfantExtension "
                                                   "Status IsDelete"));
        TNewRows amenity = Db.NewRows("Amenity", Columns("RoomTypeID AmenitiesID Amenities "
                                                         "Description IsDelete"));
        for (int d = 0; d < RoomTypeCount; ++d) {
            const TRoomTypeDef& def = RoomTypeDefs[d];
            const TLookupRef bed = Lookup(14, def.BedType);
            TRoomTypeRow row;
            row.Def = d;
            row.ID = int(type.Text(QByteArray(def.Name))
                             .Text(QByteArray(def.Code))
                             .Int(def.Adults)
                             .Int(def.Children)
                             .Int(def.Infants)
                             .Int(bed.ID)
                             .Text(bed.Name)
                             .Int(def.Bedrooms)
                             .Int(def.CanSmoking)
                             .Text(QByteArray(def.Description))
                             .Text(SetUpTime())
                             .Int(0)
                             .Insert());
            // One Rate row per rate type and room type, named like "Double Weekend" with code
            // "DBL-WKD", priced by PricesOf with that type's factor.
            for (int r = 0; r < 3; ++r) {
                row.Prices[r] = PricesOf(def.BasePrice, RateTypeFactors[r]);
                const TRatePrices& p = row.Prices[r];
                rate.Int(row.ID)
                    .Text(QByteArray(def.Name) + ' ' + RateTypeNames[r])
                    .Text(QByteArray(def.Code) + '-' + RateTypeCodes[r])
                    .Int(RateTypes[r].ID)
                    .Text(RateTypes[r].Name)
                    .Text(QByteArray())
                    .Real(p.SingleFirst)
                    .Real(p.SingleExtension)
                    .Real(p.MultiFirst)
                    .Real(p.MultiExtension)
                    .Real(p.ChildFirst)
                    .Real(p.ChildExtension)
                    .Real(p.InfantFirst)
                    .Real(p.InfantExtension)
                    .Int(1)
                    .Int(0)
                    .Insert();
            }
            // Lookup takes a char pointer, so each amenity name is held in `latin` while it is
            // looked up as kind 15.
            for (const QString& name : QString::fromLatin1(def.Amenities).split(QLatin1Char('|'))) {
                const QByteArray latin = name.toLatin1();
                const TLookupRef ref = Lookup(15, latin.constData());
                amenity.Int(row.ID).Int(ref.ID).Text(ref.Name).Text(QByteArray()).Int(0).Insert();
            }
            // Pushed in definition order, so RoomTypes[d] belongs to RoomTypeDefs[d].
            RoomTypes.push_back(row);
        }
    }

    void AddRooms() {
        TNewRows insert = Db.NewRows("Room", Columns("Name Code Phone RoomTypeID RoomType AdultNum "
                                                     "ChildrenNum InfantNum BedTypeID BedType "
                                                     "BedroomNum CanSmoking Status Description "
                                                     "WriteTime IsDelete"));
        // Ten rooms per floor: index 23 is floor 3, position 3, a Double named "304" with code
        // "DBL-304" and phone "7304".
        for (int i = 0; i < Size.Rooms; ++i) {
            const int floor = i / 10 + 1;
            const int position = i % 10;
            const int type = position == 9 && floor % 2 == 0 ? SuiteType : FloorLayout[position];
            const TRoomTypeDef& def = RoomTypeDefs[type];
            const TLookupRef bed = Lookup(14, def.BedType);
            TRoomRow room;
            room.Type = type;
            room.Name = QByteArray::number(floor * 100 + position + 1);
            QByteArray description = "Floor " + QByteArray::number(floor);
            if (position == 0 || position == 9)
                description += ", corner room";
            room.ID = int(insert.Text(room.Name)
                              .Text(QByteArray(def.Code) + '-' + room.Name)
                              .Text("7" + room.Name)
                              .Int(RoomTypes[type].ID)
                              .Text(QByteArray(def.Name))
                              .Int(def.Adults)
                              .Int(def.Children)
                              .Int(def.Infants)
                              .Int(bed.ID)
                              .Text(bed.Name)
                              .Int(def.Bedrooms)
                              .Int(def.CanSmoking)
                              .Int(1)
                              .Text(description)
                              .Text(SetUpTime())
                              .Int(0)
                              .Insert());
            Rooms.push_back(room);
        }
    }

    // Four service types first, whose IDs the services refer to through TServiceDef::Type.
    void AddServices() {
        TNewRows type = Db.NewRows("ServiceType", Columns("Name Description IsDelete"));
        int typeIDs[4];
        for (int t = 0; t < 4; ++t)
            typeIDs[t] = int(type.Text(QByteArray(ServiceTypeNames[t]))
                                 .Text(QByteArray(ServiceTypeDescriptions[t]))
                                 .Int(0)
                                 .Insert());
        TNewRows insert = Db.NewRows("Service", Columns("Name Code ServiceTypeID ServiceType Rate "
                                                        "Description IsDelete"));
        for (const TServiceDef& def : ServiceDefs) {
            TServiceRow row;
            row.Name = def.Name;
            row.Code = def.Code;
            row.Rate = def.Rate;
            row.ID = int(insert.Text(row.Name)
                             .Text(row.Code)
                             .Int(typeIDs[def.Type])
                             .Text(QByteArray(ServiceTypeNames[def.Type]))
                             .Real(def.Rate)
                             .Text(QByteArray(def.Description))
                             .Int(0)
                             .Insert());
            // Services keeps ServiceDefs' order, so ServiceBreakfast and ServiceParking index it.
            Services.push_back(row);
        }
    }

    // ------------------------------------------------------------ rate plans
    // Friday and Saturday nights are weekend nights; July, August and the
    // fortnight around Christmas and New Year are high season.
    static int RateTypeOfDay(const QDate& day) {
        const bool christmas = (day.month() == 12 && day.day() >= 20) || (day.month() == 1 && day.day() <= 2);
        if (day.month() == 7 || day.month() == 8 || christmas)
            return RateHighSeason;
        if (day.dayOfWeek() == 5 || day.dayOfWeek() == 6)
            return RateWeekend;
        return RateStandard;
    }

    // PlanOfDay gets one entry per day from 1 January of FirstPlanYear onward, in order. Each year
    // also gets one RatePlan row holding its days' rate-type IDs joined by '|'.
    void AddRatePlans() {
        PlanFirstDay = QDate(FirstPlanYear, 1, 1).toJulianDay();
        TNewRows insert = Db.NewRows(QStringLiteral("RatePlan"), Columns("Year RateTypeIDStr"));
        for (int year = FirstPlanYear; year <= LastPlanYear; ++year) {
            QByteArray text;
            for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
                const int rateType = RateTypeOfDay(day);
                PlanOfDay.push_back(qint8(rateType));
                if (!text.isEmpty())
                    text += '|';
                text += QByteArray::number(RateTypes[rateType].ID);
            }
            insert.Int(year).Text(text).Insert();
        }
    }
    // The entry of that day in PlanOfDay; the day must lie within the planned years.
    int PlanRateType(qint64 julianDay) const { return PlanOfDay[size_t(julianDay - PlanFirstDay)]; }

    // ------------------------------------------------------------ guests
    // The first fifth of the guests were known before the period began; the
    // rest joined evenly over it, never after today.
    qint64 CreateDayOf(int index) const {
        const int early = std::max(1, Size.Guests / 5);
        if (index < early)
            return FirstDay - 365 + qint64(index) * 335 / early;
        const int later = std::max(1, Size.Guests - early);
        return FirstDay + qint64(index - early) * (Today - FirstDay) / later;
    }

    // Distinct names for any number of guests: every first name with every
    // surname, then again with a middle initial, then with a number.
    QString GuestName(int index, bool& male) const {
        const int pairs = FirstNameCount * LastNameCount;
        const int combination = index % pairs;
        const int round = index / pairs;
        const int last = combination % LastNameCount;
        const int first =
            (combination / LastNameCount + last * 7 + int(Size.Seed % FirstNameCount)) % FirstNameCount;
        const int maleCount = int(std::size(MaleNames));
        male = first < maleCount;
        const QString firstName = QString::fromUtf8(male ? MaleNames[first] : FemaleNames[first - maleCount]);
        const QString lastName = QString::fromUtf8(LastNames[last]);
        if (round == 0)
            return firstName + QLatin1Char(' ') + lastName;
        if (round <= 26)
            return QStringLiteral("%1 %2. %3")
                .arg(firstName, QString(QLatin1Char(char('A' + round - 1))), lastName);
        return QStringLiteral("%1 %2 %3").arg(firstName, lastName).arg(round - 25);
    }

    // Three draws: a three-digit group and a zero-padded four-digit one, e.g. "+44 123 0042".
    QByteArray PhoneNumber(int dial) {
        return QStringLiteral("+%1 %2 %3")
            .arg(dial)
            .arg(Random.Between(100, 999))
            .arg(Random.Between(0, 9999), 4, 10, QLatin1Char('0'))
            .toUtf8();
    }

    void AddGuests() {
        TNewRows insert =
            Db.NewRows("Guest", Columns("Name Code GenderID Gender Dear PositionID Position "
                                        "FullPositionName CityID City CountryID Country RegionID Region "
                                        "GuestTypeID GuestType Company DepartmentID Department Phone1 "
                                        "Phone2 Phone3 PhoneType1 PhoneType2 PhoneType3 IM1 IM2 IMType1 "
                                        "IMType2 Address PostCode EMail CreatorID Creator CreateDate "
                                        "IsDelete"));
        TNewRows note = Db.NewRows("GuestDescription", Columns("GuestID Description"));
        // Lookup kinds used for guests: 4 gender, 1 phone type, 11 instant messenger, 2 guest
        // type; all must exist or the build throws.
        const TLookupRef male = Lookup(4, "Male"), female = Lookup(4, "Female");
        const TLookupRef mobile = Lookup(1, "Mobile"), office = Lookup(1, "Office");
        const TLookupRef messenger = Lookup(11, "Messenger");
        const TLookupRef individual = Lookup(2, "Individual"), corporate = Lookup(2, "Corporate"),
                         vip = Lookup(2, "VIP"), agent = Lookup(2, "Travel Agent");
        for (int i = 0; i < Size.Guests; ++i) {
            TGuestRow guest;
            bool isMale = true;
            const QString name = GuestName(i, isMale);
            guest.Name = name.toUtf8();
            guest.Member = Random.Chance(0.3);
            guest.Company = Random.Chance(0.25);
            guest.CreateDay = CreateDayOf(i);
            const TPlaceDef& place = Places[Random.Between(0, int(std::size(Places)) - 1)];
            const TLookupRef city = Lookup(8, place.City), country = Lookup(6, place.Country),
                             region = Lookup(7, place.Region);
            QByteArray company, fullPosition;
            TLookupRef position, department;
            if (guest.Company) {
                company = Companies[Random.Between(0, int(std::size(Companies)) - 1)];
                position = Lookup(3, Positions[Random.Between(0, int(std::size(Positions)) - 1)]);
                department = Lookup(5, Departments[Random.Between(0, int(std::size(Departments)) - 1)]);
                fullPosition = position.Name + ", " + department.Name;
            }
            // A company guest is corporate. Otherwise a fifth of members are VIP, and a few of the
            // rest are travel agents. The draws are taken only when reached, so later draws depend
            // on these outcomes.
            TLookupRef guestType = individual;
            if (guest.Company)
                guestType = corporate;
            else if (guest.Member && Random.Chance(0.2))
                guestType = vip;
            else if (Random.Chance(0.03))
                guestType = agent;
            QByteArray phone2;
            int phoneType1 = 0, phoneType2 = 0;
            // One guest in twenty gets no phone, and reservations then carry an empty guest phone.
            if (Random.Chance(0.95)) {
                guest.Phone = PhoneNumber(place.Dial);
                phoneType1 = mobile.ID;
            }
            if (guest.Company) {
                phone2 = PhoneNumber(place.Dial);
                phoneType2 = office.ID;
            }
            // The local part joins the slugged name parts with dots: "Thomas Smith" gives
            // "thomas.smith" and a numbered name like "Anna Müller 2" gives "anna.muller.2".
            const QStringList parts = name.split(QLatin1Char(' '));
            QString local = Slug(parts.first());
            for (int p = 1; p < parts.size(); ++p)
                local += QLatin1Char('.') + Slug(parts[p]);
            if (Random.Chance(0.9))
                guest.Email =
                    (local + QLatin1Char('@') +
                     (guest.Company ? Slug(QString::fromUtf8(company)) + QStringLiteral(".example.com")
                                    : QStringLiteral("mail.example.org")))
                        .toUtf8();
            QByteArray im;
            int imType = 0;
            if (Random.Chance(0.1)) {
                im = local.toUtf8();
                imType = messenger.ID;
            }
            const QByteArray address = QByteArray::number(Random.Between(1, 250)) + ' ' +
                                       Streets[Random.Between(0, int(std::size(Streets)) - 1)];
            const int creator = PickStaff();
            // Members get the code "M" with 10001 + index, so guest 0 is M10001. The creation time
            // is a random second between 08:00 and 20:00 on CreateDay.
            guest.ID = int(insert.Text(guest.Name)
                               .Text(guest.Member ? "M" + QByteArray::number(10001 + i) : QByteArray())
                               .Int(isMale ? male.ID : female.ID)
                               .Text(isMale ? male.Name : female.Name)
                               .Text(QByteArray(isMale ? "Mr." : "Ms."))
                               .Int(position.ID)
                               .Text(position.Name)
                               .Text(fullPosition)
                               .Int(city.ID)
                               .Text(city.Name)
                               .Int(country.ID)
                               .Text(country.Name)
                               .Int(region.ID)
                               .Text(region.Name)
                               .Int(guestType.ID)
                               .Text(guestType.Name)
                               .Text(company)
                               .Int(department.ID)
                               .Text(department.Name)
                               .Text(guest.Phone)
                               .Text(phone2)
                               .Text(QByteArray())
                               .Int(phoneType1)
                               .Int(phoneType2)
                               .Int(0)
                               .Text(im)
                               .Text(QByteArray())
                               .Int(imType)
                               .Int(0)
                               .Text(address)
                               .Text(QByteArray::number(Random.Between(1000, 99999)))
                               .Text(guest.Email)
                               .Int(Staff[creator].ID)
                               .Text(Staff[creator].Name)
                               .Text(StampText(Stamp(guest.CreateDay, Random.Between(8 * 3600, 20 * 3600))))
                               .Int(0)
                               .Insert());
            // Only VIP guests get a description row.
            if (guestType.ID == vip.ID)
                note.Int(guest.ID)
                    .Text(QByteArray("Prefers a quiet room on a high floor; sparkling water."))
                    .Insert();
            Guests.push_back(guest);
        }
    }

    // ------------------------------------------------------------ stays
    // Share of rooms the hotel fills on a day: by month, thinning out over
    // the coming months because those bookings have not all come in yet.
    double TargetOccupancy(qint64 julianDay) const {
        double share = MonthOccupancy[QDate::fromJulianDay(julianDay).month() - 1];
        if (julianDay > Today)
            share *= BookedShare(julianDay - Today);
        return share;
    }

    // A stay of mean length m followed by a gap of mean g fills m / (m + g) of the days. Solving
    // for g = m(1 − share)/share gives the gap mean below: at share 0.8 and m = 2.43 the gaps
    // average about 0.61 days.
    void PlanStays() {
        const qint64 lastDay = Today + FutureDays;
        double meanNights = 0;
        int weights = 0;
        for (size_t i = 0; i < StayNights.size(); ++i) {
            meanNights += StayNights[i] * StayWeights[i];
            weights += StayWeights[i];
        }
        meanNights /= weights;
        for (int room = 0; room < int(Rooms.size()); ++room) {
            qint64 day = FirstDay;
            while (true) {
                const double share = TargetOccupancy(day);
                // The share is taken on the day the gap starts.
                day += Random.Geometric(meanNights * (1 - share) / share);
                // Arrivals lie before today plus FutureDays; a stay may still run past that day.
                if (day >= lastDay)
                    break;
                const int nights = StayNights[size_t(Random.Weighted(StayWeights))];
                Stays.push_back(NewStay(room, day, nights, false));
                // About one booking in twelve is cancelled; a cancelled stay
                // frees the room, so it lies anywhere around the others.
                if (Random.Chance(0.087)) {
                    const int cancelledNights = StayNights[size_t(Random.Weighted(StayWeights))];
                    const qint64 cancelledDay = std::max(FirstDay, day + Random.Between(-3, 3));
                    Stays.push_back(NewStay(room, cancelledDay, cancelledNights, true));
                }
                // Skipping the stay's nights keeps a room's live stays from overlapping.
                day += nights;
            }
        }
    }

    TStay NewStay(int room, qint64 checkIn, int nights, bool cancelled) {
        TStay stay;
        stay.Room = room;
        stay.CheckIn = qint32(checkIn);
        stay.Nights = qint16(nights);
        const TRoomTypeDef& type = RoomTypeDefs[Rooms[size_t(room)].Type];
        // Only a type with room for three or more children counts as a family room, where a second
        // adult and children are more likely.
        const bool family = type.Children >= 3;
        stay.Adults = qint8(type.Adults == 1 ? 1 : (Random.Chance(family ? 0.05 : 0.25) ? 1 : 2));
        // Types for three or more adults are filled to capacity in 15 % of their stays.
        if (type.Adults >= 3 && Random.Chance(0.15))
            stay.Adults = qint8(type.Adults);
        if (type.Children > 0 && Random.Chance(family ? 0.75 : 0.2))
            stay.Children = qint8(Random.Between(1, type.Children));
        // An infant comes only with two or more adults.
        if (type.Infants > 0 && stay.Adults >= 2 && Random.Chance(0.05))
            stay.Infants = 1;

        // When, how and by whom it was booked.
        stay.Builder = PickStaff();
        stay.PayType = qint8(Random.Weighted(PayTypeWeights));
        // Sets Source and Guest as well; the build day is the arrival minus the lead.
        const int lead = DrawLead(stay, checkIn, cancelled);
        qint64 buildDay = checkIn - lead;
        // Bookings fall between 08:00 and 21:59:59; walk-ins start at 10:00, and same-day bookings
        // end before the 14:00 check-in.
        qint64 low = 8 * Hour, high = 22 * Hour - 1;
        if (stay.Source == SourceWalkIn)
            low = 10 * Hour;
        else if (buildDay == checkIn)
            high = 14 * Hour - 1; // booked the same day, before the afternoon check-in
        qint64 build = Stamp(buildDay, Random.Between64(low, high));
        // The lead keeps the build day at or before today, so only a booking today after noon can
        // lie ahead of Now; it moves to today's morning.
        if (build > Now)
            build = Stamp(Today, Random.Between64(8 * Hour, 12 * Hour - 1));
        stay.Build = build;

        if (cancelled)
            stay.Status = StatusCancel;
        else if (stay.Source == SourceWalkIn && checkIn == Today)
            stay.Status = StatusCheckIn;
        else
            stay.Status = qint8(StatusOf(checkIn, checkIn + nights));
        // Every StatusModify stay has a modification. A fifth of progressed, non-walk-in stays
        // booked before their arrival day get one too, and StatusNew stays never do.
        stay.Modified =
            stay.Status == StatusModify || (stay.Status != StatusNew && stay.Source != SourceWalkIn &&
                                            buildDay < checkIn && Random.Chance(0.2));
        // Walk-ins give no guarantee and corporate bookings the company's. Card payers mostly
        // guarantee by card, while others put a deposit down 40 % of the time.
        if (stay.Source == SourceWalkIn)
            stay.Guarantee = GuaranteeNone;
        else if (stay.Source == SourceCorporate)
            stay.Guarantee = GuaranteeCompany;
        else
            stay.Guarantee = qint8(stay.PayType == PayCreditCard
                                       ? (Random.Chance(0.8) ? GuaranteeCard : GuaranteeDeposit)
                                       : (Random.Chance(0.4) ? GuaranteeDeposit : GuaranteeNone));
        return stay;
    }

    // Days from booking to arrival; chooses the guest and the source too,
    // since both depend on when the booking was made.
    int DrawLead(TStay& stay, qint64 checkIn, bool cancelled) {
        stay.Source = qint8(Random.Weighted(SourceWeights));
        // A walk-in books on arrival and moves in at once: no one walks into
        // a future stay or cancels one.
        if (stay.Source == SourceWalkIn && (checkIn > Today || cancelled))
            stay.Source = SourceWebsite;
        // Bookings for days to come were all made by today: far enough ahead.
        const int lead = stay.Source == SourceWalkIn ? 0 : DrawLeadOfAtLeast(checkIn - Today);
        stay.Guest = PickGuest(checkIn - lead);
        if (Guests[size_t(stay.Guest)].Company && stay.Source != SourceWalkIn && Random.Chance(0.5))
            stay.Source = SourceCorporate;
        return lead;
    }

    // A lead of at least `days` (any lead when `days` <= 0): a kind drawn by
    // its share of such leads, then, geometric draws forgetting how long
    // they have lasted, the days beyond `days` drawn afresh.
    int DrawLeadOfAtLeast(qint64 days) {
        const auto shares = LeadSharesAtLeast(days);
        double draw = Random.Unit() * BookedShare(days);
        // The last kind is the default when rounding leaves the draw at or past the total.
        size_t kind = shares.size() - 1;
        for (size_t i = 0; i < shares.size(); ++i) {
            if (draw < shares[i]) {
                kind = i;
                break;
            }
            draw -= shares[i];
        }
        if (kind == 0)
            return days >= 1 ? 1 : Random.Between(0, 1);
        return int(std::max<qint64>(days, MinPlannedLead)) +
               Random.Geometric(PlannedLeads[kind - 1].MeanExtraDays);
    }

    // A guest known by the booking day; members come back more often.
    int PickGuest(qint64 bookingDay) {
        // Guests are sorted by CreateDay, so upper_bound counts those created by the booking day;
        // the count is at least 1, so guest 0 is used before anyone is known.
        const auto known = std::upper_bound(Guests.begin(), Guests.end(), bookingDay,
                                            [](qint64 day, const TGuestRow& g) { return day < g.CreateDay; });
        const int count = std::max(1, int(known - Guests.begin()));
        int guest = Random.Between(0, count - 1);
        // A non-member is redrawn once in 30 % of draws, which tilts picks toward members.
        if (!Guests[size_t(guest)].Member && Random.Chance(0.3))
            guest = Random.Between(0, count - 1);
        return guest;
    }

    // Past stays mostly checked out, with 2.5 % no-shows. Half of today's departures have left.
    // Stays spanning today are in the house, and half of today's arrivals are in too. Future ones
    // are new or, in 30 % of cases, modified.
    int StatusOf(qint64 checkIn, qint64 checkOut) {
        if (checkOut < Today)
            return Random.Chance(0.025) ? StatusNoShow : StatusCheckOut;
        if (checkOut == Today)
            return Random.Chance(0.5) ? StatusCheckOut : StatusCheckIn; // leaving during the day
        if (checkIn < Today)
            return StatusCheckIn;
        if (checkIn == Today && Random.Chance(0.5))
            return StatusCheckIn; // arrived early
        return Random.Chance(0.7) ? StatusNew : StatusModify;
    }

    // Reservations are written in the order they were booked, so IDs and
    // each day's code counters follow booking time. A day never gets more
    // codes than its counter holds: the earliest bookings of a crowded day
    // move to the evening before.
    void PutInBookingOrder() {
        std::vector<int> order(Stays.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // The stable sort keeps stays booked in the same second in planning order.
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return Stays[size_t(a)].Build < Stays[size_t(b)].Build; });
        std::vector<TStay> sorted;
        sorted.reserve(Stays.size());
        for (int index : order)
            sorted.push_back(Stays[size_t(index)]);
        Stays.swap(sorted);

        // Walks the days' groups from the latest back. A day above 999 moves its earliest bookings
        // to seconds before the previous midnight, in order. With 1005 bookings, excess is 6, and
        // they move to 23:59:54 to 23:59:59. The moved ones then join the previous day's group,
        // which is checked next.
        qint64 end = qint64(Stays.size());
        while (end > 0) {
            const qint64 day = DayOf(Stays[size_t(end - 1)].Build);
            qint64 begin = end;
            while (begin > 0 && DayOf(Stays[size_t(begin - 1)].Build) == day)
                --begin;
            const qint64 excess = end - begin - MaxCodesPerDay;
            if (excess <= 0) {
                end = begin;
                continue;
            }
            for (qint64 k = 0; k < excess; ++k)
                Stays[size_t(begin + k)].Build =
                    Stamp(day, 0) - std::min<qint64>(excess - k, SecondsPerDay / 2);
            end = begin + excess;
        }
    }

    // ------------------------------------------------------------ reservations
    // A moment after `previous` within [low, high]; a minute after the later
    // of `previous` and `low` when the window is closed.
    qint64 After(qint64 previous, qint64 low, qint64 high) {
        low = std::max(low, previous + 60);
        return high <= low ? low : Random.Between64(low, high);
    }

    struct TEvent {
        int Status;
        qint64 Time;
    };

    // The booking comes first, then an optional modification from an hour after booking until
    // 13:00 on arrival or Now. Check-in is 5 to 30 minutes after a walk-in's booking, 08:00 to
    // noon for today's arrivals and 14:00 to 21:59:59 otherwise. Check-out is 07:00 to noon on
    // departure, capped by Now. A no-show is marked at 23:00, and a cancellation comes at least
    // ten minutes after the last event.
    std::vector<TEvent> HistoryOf(const TStay& stay, qint64& checkInTime) {
        std::vector<TEvent> events{{StatusNew, stay.Build}};
        const qint64 arrival = Stamp(stay.CheckIn, 0);
        const qint64 departure = Stamp(stay.CheckIn + stay.Nights, 0);
        const qint64 beforeArrival = std::min(arrival + 13 * Hour, Now);
        if (stay.Modified)
            events.push_back({StatusModify, After(stay.Build, stay.Build + Hour, beforeArrival)});
        const qint64 last = events.back().Time;
        // Stays that never checked in report 0, and ServicesOf then charges nothing.
        checkInTime = 0;
        switch (stay.Status) {
        case StatusCheckIn:
        case StatusCheckOut:
            if (stay.Source == SourceWalkIn)
                checkInTime = After(last, stay.Build + 5 * 60, stay.Build + 30 * 60);
            else if (stay.CheckIn == Today)
                checkInTime = After(last, arrival + 8 * Hour, Now);
            else
                checkInTime = After(last, arrival + 14 * Hour, arrival + 22 * Hour - 1);
            events.push_back({StatusCheckIn, checkInTime});
            if (stay.Status == StatusCheckOut)
                events.push_back({StatusCheckOut, After(checkInTime, departure + 7 * Hour,
                                                        std::min(departure + 12 * Hour - 1, Now))});
            break;
        case StatusNoShow:
            events.push_back({StatusNoShow, After(last, arrival + 23 * Hour, arrival + 24 * Hour - 1)});
            break;
        case StatusCancel:
            events.push_back({StatusCancel, After(last, last + 10 * 60, beforeArrival)});
            break;
        default: break;
        }
        return events;
    }

    struct TServiceLine {
        int Service;
        int Quantity;
        qint64 Time;
    };

    // Extras of a guest who is or was in the house, charged during the stay.
    std::vector<TServiceLine> ServicesOf(const TStay& stay, qint64 checkInTime) {
        std::vector<TServiceLine> lines;
        if ((stay.Status != StatusCheckIn && stay.Status != StatusCheckOut) || !Random.Chance(0.33))
            return lines;
        const qint64 first = checkInTime + Hour;
        const qint64 last = std::min(Stamp(stay.CheckIn + stay.Nights, 10 * Hour), Now);
        if (last - first < Hour)
            return lines;
        // One to three draws weighted 60, 28 and 12; a service drawn twice is skipped, so fewer
        // lines are possible.
        const int count = Random.Weighted(std::array<int, 3>{60, 28, 12}) + 1;
        int taken = 0;
        for (int i = 0; i < count; ++i) {
            const int service = Random.Between(0, ServiceCount - 1);
            if (taken & (1 << service))
                continue;
            taken |= 1 << service;
            int quantity = Random.Between(1, 2);
            // Breakfast counts each adult on one or more nights, parking every night; other
            // services one or two items.
            if (service == ServiceBreakfast)
                quantity = stay.Adults * Random.Between(1, stay.Nights);
            else if (service == ServiceParking)
                quantity = stay.Nights;
            // In the daytime of a day of the stay, never before check-in or after departure.
            const qint64 day = Random.Between64(DayOf(first), DayOf(last));
            // Clamping keeps a draw on the first or last day inside the window.
            const qint64 time = std::clamp(Stamp(day, Random.Between64(7 * Hour, 22 * Hour)), first, last);
            lines.push_back({service, quantity, time});
        }
        std::sort(lines.begin(), lines.end(),
                  [](const TServiceLine& a, const TServiceLine& b) { return a.Time < b.Time; });
        return lines;
    }

    // Two-digit year, month and day of booking, then the day's counter in three digits: the
    // seventh booking of a day ends in "007".
    static QByteArray CodeOf(qint64 buildDay, int counter) {
        int year = 0, month = 0, day = 0;
        QDate::fromJulianDay(buildDay).getDate(&year, &month, &day);
        char text[16];
        const int length =
            std::snprintf(text, sizeof text, "%02d%02d%02d%03d", year % 100, month, day, counter);
        return QByteArray(text, length);
    }

    void AddReservations() {
        TNewRows insert =
            Db.NewRows("Reservation", Columns("GuestID GuestName GuestEmail GuestPhone Code Status "
                                              "SourceID Source CheckInDate CheckOutDate AdultNum "
                                              "ChildrenNum InfantNum RoomID Room RatePlanID RatePlan "
                                              "RoomTotal ServiceTotal Tax Discount Total Paid Balance "
                                              "Description PayTypeID PayType PayInfo GuaranteeID "
                                              "Guarantee SpecialDemand BuildTime BuilderID Builder "
                                              "DailyRate WriteTime IsDelete"));
        TNewRows history = Db.NewRows("ReservationStatus", Columns("ReservationID Status StatusName "
                                                                   "BuildTime Builder BuilderID"));
        TNewRows charge = Db.NewRows("ReservationService", Columns("ReservationID ServiceID Name Code "
                                                                   "Quantity Rate Amount Description "
                                                                   "CreateTime IsDelete"));
        // Kinds 9, 12 and 13, indexed like SourceNames, PayTypeNames and GuaranteeNames.
        TLookupRef sources[6], payTypes[5], guarantees[4];
        for (int i = 0; i < 6; ++i)
            sources[i] = Lookup(9, SourceNames[i]);
        for (int i = 0; i < 5; ++i)
            payTypes[i] = Lookup(12, PayTypeNames[i]);
        for (int i = 0; i < 4; ++i)
            guarantees[i] = Lookup(13, GuaranteeNames[i]);
        const QByteArray planName = PlanOptionName.toUtf8();
        // Names indexed by status value for the history rows.
        QByteArray statusNames[7];
        for (int s = StatusNew; s <= StatusNoShow; ++s)
            statusNames[s] = StatusNameOf(s).toUtf8();

        // Stays arrive in booking order, so the counter restarts at 1 on each new build day and,
        // after PutInBookingOrder, ends at 999 at most.
        qint64 codeDay = -1;
        int counter = 0;
        QList<double> nights;
        for (const TStay& stay : Stays) {
            const qint64 buildDay = DayOf(stay.Build);
            counter = buildDay == codeDay ? counter + 1 : 1;
            codeDay = buildDay;

            // The plan prices each night: the room type's rate of the night's rate type.
            const TRoomRow& room = Rooms[size_t(stay.Room)];
            const TRoomTypeRow& type = RoomTypes[size_t(room.Type)];
            nights.clear();
            double roomTotal = 0;
            // Each night takes the rate of its plan day's rate type for the room type, with the
            // first-night prices on night 0.
            for (int n = 0; n < stay.Nights; ++n) {
                const double amount = NightAmount(type.Prices[PlanRateType(stay.CheckIn + n)], n == 0,
                                                  stay.Adults, stay.Children, stay.Infants);
                nights << amount;
                roomTotal += amount;
            }

            qint64 checkInTime = 0;
            // HistoryOf runs first because ServicesOf needs the check-in time it picks.
            const std::vector<TEvent> events = HistoryOf(stay, checkInTime);
            const std::vector<TServiceLine> lines = ServicesOf(stay, checkInTime);
            double serviceTotal = 0;
            for (const TServiceLine& line : lines)
                serviceTotal += Services[size_t(line.Service)].Rate * line.Quantity;

            const TGuestRow& guest = Guests[size_t(stay.Guest)];
            // 10 % of the room total rounded to cents: 218.5 gives round(2185) / 100 = 21.85.
            const double tax = std::round(roomTotal * 10) / 100; // 10 %
            // Half of members' stays get 5 % of the room total off: 218.5 × 5 = 1092.5 rounds to
            // 1093, so 10.93.
            const double discount = guest.Member && Random.Chance(0.5) ? std::round(roomTotal * 5) / 100 : 0;
            const double total = ReservationTotal(roomTotal, serviceTotal, tax, discount);
            double paid = 0;
            // Departed guests paid everything, or in 3 % of cases everything but the extras.
            // In-house guests paid the room, or just the first night. No-shows and
            // deposit-guaranteed bookings paid the first night, and other bookings and
            // cancellations nothing.
            switch (stay.Status) {
            case StatusCheckOut: paid = Random.Chance(0.97) ? total : total - serviceTotal; break;
            case StatusCheckIn:
                paid = Random.Chance(0.3) ? roomTotal + tax - discount : nights.value(0);
                break;
            case StatusNoShow: paid = nights.value(0); break;
            case StatusNew:
            case StatusModify: paid = stay.Guarantee == GuaranteeDeposit ? nights.value(0) : 0; break;
            default: break;
            }

            const TStaff& builder = Staff[size_t(stay.Builder)];
            const TLookupRef& payType = payTypes[stay.PayType];
            const QByteArray payInfo = stay.PayType == PayCreditCard
                                           ? "Card ending " + QByteArray::number(Random.Between(1000, 9999))
                                           : QByteArray();
            const QByteArray demand =
                Random.Chance(0.08)
                    ? QByteArray(SpecialDemands[Random.Between(0, int(std::size(SpecialDemands)) - 1)])
                    : QByteArray();
            const QByteArray remark =
                Random.Chance(0.05) ? QByteArray(Remarks[Random.Between(0, int(std::size(Remarks)) - 1)])
                                    : QByteArray();
            // The write time is the last event's time, and the daily rate is built from the
            // check-in date and the per-night amounts.
            const qint64 id =
                insert.Int(Guests[size_t(stay.Guest)].ID)
                    .Text(guest.Name)
                    .Text(guest.Email)
                    .Text(guest.Phone)
                    .Text(CodeOf(buildDay, counter))
                    .Int(stay.Status)
                    .Int(sources[stay.Source].ID)
                    .Text(sources[stay.Source].Name)
                    .Text(DayText(stay.CheckIn))
                    .Text(DayText(stay.CheckIn + stay.Nights))
                    .Int(stay.Adults)
                    .Int(stay.Children)
                    .Int(stay.Infants)
                    .Int(room.ID)
                    .Text(room.Name)
                    .Int(PlanOptionID)
                    .Text(planName)
                    .Real(roomTotal)
                    .Real(serviceTotal)
                    .Real(tax)
                    .Real(discount)
                    .Real(total)
                    .Real(paid)
                    .Real(ReservationBalance(total, paid))
                    .Text(remark)
                    .Int(payType.ID)
                    .Text(payType.Name)
                    .Text(payInfo)
                    .Int(guarantees[stay.Guarantee].ID)
                    .Text(guarantees[stay.Guarantee].Name)
                    .Text(demand)
                    .Text(StampText(stay.Build))
                    .Int(builder.ID)
                    .Text(builder.Name)
                    .Text(BuildDailyRate(TDateTime::FromDate(QDate::fromJulianDay(stay.CheckIn)), nights))
                    .Text(StampText(events.back().Time))
                    .Int(0)
                    .Insert();
            for (size_t e = 0; e < events.size(); ++e) {
                const TEvent& event = events[e];
                // The booking is the booker's; later changes are whoever was at the desk.
                const TStaff& user = e == 0 ? builder : Staff[size_t(PickStaff())];
                history.Int(id)
                    .Int(event.Status)
                    .Text(statusNames[event.Status])
                    .Text(StampText(event.Time))
                    .Text(user.Name)
                    .Int(user.ID)
                    .Insert();
            }
            // One charge line per service, priced at the service's rate times the quantity, as in
            // serviceTotal.
            for (const TServiceLine& line : lines) {
                const TServiceRow& service = Services[size_t(line.Service)];
                charge.Int(id)
                    .Int(service.ID)
                    .Text(service.Name)
                    .Text(service.Code)
                    .Int(line.Quantity)
                    .Real(service.Rate)
                    .Real(service.Rate * line.Quantity)
                    .Text(QByteArray())
                    .Text(StampText(line.Time))
                    .Int(0)
                    .Insert();
                ++ServiceLines;
            }
        }
    }

    // All rows go through this writer; Commit is called by GenerateDemoHotel after Build returns.
    TBulkWriter& Db;
    const TDemoHotelSize Size;
    TRandom Random;
    const qint64 Today;    // Julian day
    const qint64 Now;      // the generator's "now": today at noon
    const qint64 FirstDay; // first possible arrival
    const int FirstPlanYear;
    const int LastPlanYear;

    // Filled once by ReadLookups; Lookup searches it.
    QHash<QString, int> LookupIDs; // "kind|name" -> ID
    TLookupRef RateTypes[3];
    std::vector<TStaff> Staff;
    int StaffWeightTotal = 0;
    std::vector<TRoomTypeRow> RoomTypes;
    std::vector<TRoomRow> Rooms;
    std::vector<TServiceRow> Services;
    std::vector<TGuestRow> Guests;
    qint64 PlanFirstDay = 0;
    // One rate-type index per day from PlanFirstDay on, read by PlanRateType.
    std::vector<qint8> PlanOfDay;
    // Planned stays, put in booking order before they are written; each stay's index there sets
    // the order of reservation IDs.
    std::vector<TStay> Stays;
    int ServiceLines = 0;
};

} // namespace

// Fails before touching the disk when a size is below one, the date is invalid or the folder
// already has a database.
TDemoHotelSummary GenerateDemoHotel(const QString& dataFolder, const TDemoHotelSize& size, QDate today) {
    if (size.Rooms < 1 || size.Years < 1 || size.Guests < 1)
        throw THotelError(QStringLiteral("A demo hotel needs at least one room, one year and one guest."));
    if (!today.isValid())
        throw THotelError(QStringLiteral("The demo hotel needs a valid date for today."));
    const QString folder = WithTrailingSlash(QDir(dataFolder).absolutePath());
    TDemoHotelSummary summary;
    summary.DatabasePath = DatabaseFileIn(folder);
    if (QFileInfo::exists(summary.DatabasePath))
        throw THotelError(QStringLiteral("The data folder \"%1\" already holds a database.").arg(folder));
    if (!MakePrivateFolder(folder))
        throw THotelError(QStringLiteral("Cannot create the data folder \"%1\".").arg(folder));

    // Built under a temporary name: half a hotel (a failure, a kill) never
    // takes the database's name, so the next attempt finds the folder free.
    TNewDatabaseFile database(summary.DatabasePath);
    {
        // The block ends the writer's life before the logo is written and the file published. An
        // exception from Build skips Commit and Publish.
        TBulkWriter writer(database.BuildPath());
        TDemoHotelBuilder(writer, size, today).Build(summary);
        writer.Commit();
    }
    // The logo before the database's name: a folder with a database is
    // never given a logo later.
    WriteDefaultLogo(folder);
    database.Publish();
    return summary;
}
