#pragma once
// The filters of the four analysis reports as the report screens offer them:
// the date field the period applies to, the options (a lookup list such as
// the room type, or yes/no), the free field condition with its operators,
// and guest membership. The screens show captions and read choices; the
// conditions they hand to the report loads (TReportFilter) are built here,
// so every piece of statement text stays in the store.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class TAnalysisReport { RoomReservation, ReservationSource, LeadTime, GuestReservation };

// The column the report's period applies to.
struct TReportDateField {
    const char* Key; // catalogue key, section "Report"
    const char* Caption;
    const char* Column;
};
// CheckOut Date, CheckIn Date, Book Date, in the order the screens list them.
const QList<TReportDateField>& ReportDateFields();
inline constexpr int BookDateField = 2; // the screens' first choice

// Where the values of an option come from.
enum class TReportOptionValues { RoomTypes, Lookup, YesNo };

struct TReportOption {
    const char* Key; // catalogue key, section of the report's form
    const char* Caption;
    const char* Column; // the lookup column of TReportFilter
    TReportOptionValues Values = TReportOptionValues::Lookup;
    int LookupKind = 0; // for Lookup: the kind of the list (TLookupKind)
};

enum class TReportFieldKind { Text, Integer, Decimal };

struct TReportField {
    const char* Key; // catalogue key, section of the report's form
    const char* Caption;
    // The column text, ending in a blank ("Reservation.GuestName "), or a
    // pattern with one "%s" per column that all get the same comparison
    // ("(Guest.Phone1 %s Or Guest.Phone2 %s) ").
    const char* Column;
    TReportFieldKind Kind = TReportFieldKind::Text;
};

const QList<TReportOption>& ReportOptions(TAnalysisReport report);
const QList<TReportField>& ReportFields(TAnalysisReport report);

// The operators offered for a kind, in order (fixed texts): text "equals",
// "not equal", "contains", "not contain"; integer and decimal "equals",
// "less or equal", "less than", "more or equal", "more than", "not equal".
QStringList ReportOperators(TReportFieldKind kind);
// What the value field starts with: "" for text, "0" for integer, "0.0" for decimal.
QString ReportValueStart(TReportFieldKind kind);

// A typed decimal, read the same whatever the regional settings: "12.50",
// "12,50" and "12" are all accepted (one separator, a point or a comma);
// nothing for any other text.
std::optional<double> ReadDecimalValue(const QString& text);
// A typed whole number; nothing for any other text (an empty field included).
std::optional<int> ReadIntegerValue(const QString& text);

// The condition of a field, operator (an index into ReportOperators of the
// field's kind) and typed value, with its trailing blank:
// - text: the value as a quoted literal, "contains" and "not contain" as a
//   Like pattern "%value%";
// - integer: the value as a whole number, 0 when it is none;
// - decimal: the value with two decimals and a point, 0.00 when it is none;
//   "equals" and "not equal" compare the stored amount rounded to cents, as
//   stored amounts are never rounded.
// A column pattern gets the comparison once per "%s". An operator outside
// the kind's list gives no condition.
QString ReportFieldCondition(const TReportField& field, int operatorIndex, const QString& value);

enum class TMemberFilter { Any, Members, NonMembers };
// No condition for Any; a guest with a member code is a member (an empty
// code counts as none).
QString ReportMemberCondition(TMemberFilter filter);
