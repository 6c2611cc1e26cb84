#pragma once
// The filters of the four analysis reports as the report screens offer them:
// the date field the period applies to, the options (a lookup list such as
// the room type, or yes/no), the free field condition with its operators,
// and guest membership. The screens show the captions listed here and hand
// the report loads a TReportFilter of enums, IDs and the value as typed; the
// store alone turns it into statement text (report_conditions.h), every
// value bound.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class TAnalysisReport { RoomReservation, ReservationSource, LeadTime, GuestReservation };

// The date of a reservation that the report's period applies to.
enum class TReportDateField { CheckOutDate, CheckInDate, BookDate };

struct TReportDateChoice {
    TReportDateField Field;
    const char* Key; // catalogue key, section "Report"
    const char* Caption;
};
// CheckOut Date, CheckIn Date, Book Date, in the order the screens list them.
const QList<TReportDateChoice>& ReportDateFields();
inline constexpr int BookDateField = 2; // the screens' first choice

// What an option filters on.
enum class TReportOption {
    None,
    RoomType,
    BedType,
    CanSmoke, // yes/no: filters on "no" as well
    PayType,
    Guarantee,
    GuestType,
    Gender,
    Position,
    Department,
    City,
    Country,
    Region,
};

// Where the values of an option come from.
enum class TReportOptionValues { RoomTypes, Lookup, YesNo };

struct TReportOptionChoice {
    TReportOption Option;
    const char* Key; // catalogue key, section of the report's form
    const char* Caption;
    TReportOptionValues Values = TReportOptionValues::Lookup;
    int LookupKind = 0; // for Lookup: the kind of the list (TLookupKind)
};
const QList<TReportOptionChoice>& ReportOptions(TAnalysisReport report);

// What a field condition compares.
enum class TReportField {
    None,
    // the reservation's own fields
    ReservationGuestName,
    ReservationGuestEmail,
    ReservationGuestPhone,
    ReservationCode,
    ReservationRoomName,
    ReservationRate,
    ReservationAdultNum,
    ReservationChildrenNum,
    ReservationAmount,
    ReservationTax,
    ReservationTotal,
    ReservationPayInfo,
    ReservationSpecialDemand,
    ReservationDescription,
    // the room's
    RoomName,
    RoomCode,
    RoomPhone,
    RoomAdultNum,
    RoomMaxRollaways,
    RoomChildrenNum,
    RoomBedroomNum,
    // the guest's
    GuestName,
    GuestCode,
    GuestEmail,
    GuestFullPositionName,
    GuestCompany,
    GuestPhone, // any of the three phones
    GuestIM,    // either messenger
    GuestAddress,
    GuestPostCode,
};

enum class TReportFieldKind { Text, Integer, Decimal };
TReportFieldKind ReportFieldKind(TReportField field);

struct TReportFieldChoice {
    TReportField Field;
    const char* Key; // catalogue key, section of the report's form
    const char* Caption;
};
const QList<TReportFieldChoice>& ReportFields(TAnalysisReport report);

enum class TReportOperator {
    Equals,
    NotEqual,
    Contains,
    NotContain,
    LessOrEqual,
    LessThan,
    MoreOrEqual,
    MoreThan
};

// The operators offered for a kind, in order: text "equals", "not equal",
// "contains", "not contain"; integer and decimal "equals", "less or equal",
// "less than", "more or equal", "more than", "not equal".
QList<TReportOperator> ReportOperators(TReportFieldKind kind);
struct TReportOperatorCaption {
    const char* Key; // catalogue key, section "Report"
    const char* Caption;
};
TReportOperatorCaption ReportOperatorCaption(TReportOperator op);
// What the value field starts with: "" for text, "0" for integer, "0.0" for decimal.
QString ReportValueStart(TReportFieldKind kind);

// A typed decimal, read the same whatever the regional settings: "12.50",
// "12,50" and "12" are all accepted (one separator, a point or a comma);
// nothing for any other text.
std::optional<double> ReadDecimalValue(const QString& text);
// A typed whole number; nothing for any other text (an empty field included).
std::optional<int> ReadIntegerValue(const QString& text);

enum class TMemberFilter { Any, Members, NonMembers };

// A field compared with a typed value:
// - text: the value as typed, found as typed by "contains" and "not
//   contain" (its "%", "_" and "[" are letters there, not wildcards);
// - integer: the value as a whole number, 0 when it is none;
// - decimal: the value to the cent, 0 when it is none; "equals" and "not
//   equal" compare the stored amount rounded to cents, as stored amounts
//   are never rounded.
// A field of several columns (the guest's phones) matches when any column
// does. An operator that the field's kind does not offer sets no condition.
struct TReportFieldCondition {
    TReportField Field = TReportField::None;
    TReportOperator Operator = TReportOperator::Equals;
    QString Value;
};

// What the screens ask of an analysis report.
struct TReportFilter {
    TReportDateField DateField = TReportDateField::CheckInDate;
    QDate From; // whole days: From's first second to To's last
    QDate To;
    TReportOption Option = TReportOption::None;
    // The chosen entry's ID (lookup entry, room type; 0 is none chosen and
    // sets no condition), or for yes/no 1 or 0 (both filter).
    int OptionValue = 0;
    TMemberFilter Members = TMemberFilter::Any; // a guest with a member code is a member
    TReportFieldCondition Condition;
};
