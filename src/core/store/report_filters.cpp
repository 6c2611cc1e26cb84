/*
 * Supplies the choices that the analysis report screens list, and the rules for reading typed
 * values. Static tables pair each option and field enum with a catalogue key and a caption.
 * ReportOptions and ReportFields pick the room or guest table for those two reports and the
 * reservation table for any other report. ReportFieldKind classifies each field, which decides
 * both the operators ReportOperators offers and whether ReadIntegerValue or ReadDecimalValue reads
 * the value; report_conditions.cpp uses the same functions to decide which conditions to add.
 */
#include "core/store/report_filters.h"

#include "core/store/lookup_records.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
using F = TReportField;
using O = TReportOption;
using V = TReportOptionValues;

const QList<TReportFieldChoice> ReservationFields = {
    {F::ReservationGuestName, "ReservationGuestName", "Guest Name"},
    {F::ReservationGuestEmail, "ReservationGuestEmail", "Guest Email"},
    {F::ReservationGuestPhone, "ReservationGuestPhone", "Guest Phone"},
    {F::ReservationCode, "ReservationCode", "Reservation Code"},
    {F::ReservationRoomName, "ReservationRoomName", "Room Name"},
    {F::ReservationRate, "ReservationRate", "Rate"},
    {F::ReservationAdultNum, "ReservationAdultNum", "Adult No."},
    {F::ReservationChildrenNum, "ReservationChildrenNum", "Children No."},
    {F::ReservationAmount, "ReservationAmount", "Amount"},
    {F::ReservationTax, "ReservationTax", "Tax"},
    {F::ReservationTotal, "ReservationTotal", "Total"},
    {F::ReservationPayInfo, "ReservationPayInfo", "Pay Info"},
    {F::ReservationSpecialDemand, "ReservationSpecialDemand", "Special Requirements"},
    {F::ReservationDescription, "ReservationDescription", "Description"},
};

// The last member names the lookup list a Lookup option draws its values from; options whose
// values come from elsewhere carry 0.
const QList<TReportOptionChoice> ReservationOptions = {
    {O::PayType, "ReservationPayType", "Pay Type", V::Lookup, LookupPayType},
    {O::Guarantee, "ReservationGuarantee", "Guarantee", V::Lookup, LookupGuarantee},
};

const QList<TReportOptionChoice> RoomOptions = {
    {O::RoomType, "RoomRoomType", "RoomType", V::RoomTypes, 0},
    {O::BedType, "RoomBedType", "BedType", V::Lookup, LookupBedType},
    {O::CanSmoke, "RoomCanSmoke", "Can Smoke", V::YesNo, 0},
};

const QList<TReportFieldChoice> RoomFields = {
    {F::RoomName, "RoomName", "Room Name"},
    {F::RoomCode, "RoomCode", "Code"},
    {F::RoomPhone, "RoomPhone", "Phone"},
    {F::RoomAdultNum, "RoomAdultNum", "Adult No."},
    {F::RoomMaxRollaways, "RoomMaxRollaways", "Max. Rollaways"},
    {F::RoomChildrenNum, "RoomChildrenNum", "Children No."},
    {F::RoomBedroomNum, "RoomBedroomNum", "Bedroom No."},
};

const QList<TReportOptionChoice> GuestOptions = {
    {O::GuestType, "GuestGuestType", "Guest Type", V::Lookup, LookupGuestType},
    {O::Gender, "GuestGender", "Gender", V::Lookup, LookupGender},
    {O::Position, "GuestPosition", "Position", V::Lookup, LookupPosition},
    {O::Department, "GuestDepartment", "Department", V::Lookup, LookupDepartment},
    {O::City, "GuestCity", "City", V::Lookup, LookupCity},
    {O::Country, "GuestCountry", "Country", V::Lookup, LookupCountry},
    {O::Region, "GuestRegion", "Region", V::Lookup, LookupRegion},
};

const QList<TReportFieldChoice> GuestFields = {
    {F::GuestName, "GuestName", "Guest Name"},
    {F::GuestCode, "GuestCode", "Member Code"},
    {F::GuestEmail, "GuestEmail", "Guest Email"},
    {F::GuestFullPositionName, "GuestFullPositionName", "Position Full Title"},
    {F::GuestCompany, "GuestCompany", "Company"},
    {F::GuestPhone, "GuestPhone", "Phone"},
    {F::GuestIM, "GuestIM", "IM"},
    {F::GuestAddress, "GuestAddress", "Address"},
    {F::GuestPostCode, "GuestPostCode", "PostCode"},
};
} // namespace

const QList<TReportDateChoice>& ReportDateFields() {
    // Built once on first call; the returned reference stays valid for the rest of the program.
    // Book Date sits at index 2, the index that BookDateField names.
    static const QList<TReportDateChoice> fields = {
        {TReportDateField::CheckOutDate, "CheckOutDate", "CheckOut Date"},
        {TReportDateField::CheckInDate, "CheckInDate", "CheckIn Date"},
        {TReportDateField::BookDate, "BookDate", "Book Date"},
    };
    return fields;
}

// Only the room and guest reports have lists of their own; ReservationSource, LeadTime and any
// other value get the reservation lists. Every branch returns a reference to a namespace-scope
// constant.
const QList<TReportOptionChoice>& ReportOptions(TAnalysisReport report) {
    switch (report) {
    case TAnalysisReport::RoomReservation: return RoomOptions;
    case TAnalysisReport::GuestReservation: return GuestOptions;
    default: return ReservationOptions;
    }
}

const QList<TReportFieldChoice>& ReportFields(TAnalysisReport report) {
    switch (report) {
    case TAnalysisReport::RoomReservation: return RoomFields;
    case TAnalysisReport::GuestReservation: return GuestFields;
    default: return ReservationFields;
    }
}

TReportFieldKind ReportFieldKind(TReportField field) {
    // Any field not listed, None included, counts as text. A new numeric field must be added here,
    // or it will be offered text operators and compared with text.
    switch (field) {
    case F::ReservationAdultNum:
    case F::ReservationChildrenNum:
    case F::RoomAdultNum:
    case F::RoomMaxRollaways:
    case F::RoomChildrenNum:
    case F::RoomBedroomNum: return TReportFieldKind::Integer;
    case F::ReservationAmount:
    case F::ReservationTax:
    case F::ReservationTotal: return TReportFieldKind::Decimal;
    default: return TReportFieldKind::Text;
    }
}

// Contains and NotContain appear only for text, and ConditionApplies refuses any operator missing
// from the returned list.
QList<TReportOperator> ReportOperators(TReportFieldKind kind) {
    using P = TReportOperator;
    if (kind == TReportFieldKind::Text)
        return {P::Equals, P::NotEqual, P::Contains, P::NotContain};
    return {P::Equals, P::LessOrEqual, P::LessThan, P::MoreOrEqual, P::MoreThan, P::NotEqual};
}

TReportOperatorCaption ReportOperatorCaption(TReportOperator op) {
    switch (op) {
    case TReportOperator::Equals: return {"OperatorEquals", "equals"};
    case TReportOperator::NotEqual: return {"OperatorNotEqual", "not equal"};
    case TReportOperator::Contains: return {"OperatorContains", "contains"};
    case TReportOperator::NotContain: return {"OperatorNotContain", "not contain"};
    case TReportOperator::LessOrEqual: return {"OperatorLessOrEqual", "less or equal"};
    case TReportOperator::LessThan: return {"OperatorLessThan", "less than"};
    case TReportOperator::MoreOrEqual: return {"OperatorMoreOrEqual", "more or equal"};
    case TReportOperator::MoreThan: return {"OperatorMoreThan", "more than"};
    }
    // Empty key and caption for a value outside the enum.
    return {"", ""};
}

QString ReportValueStart(TReportFieldKind kind) {
    switch (kind) {
    case TReportFieldKind::Integer: return QStringLiteral("0");
    case TReportFieldKind::Decimal: return QStringLiteral("0.0");
    default: return QString();
    }
}

// Examples: "12,50" matches the shape, becomes "12.50" and reads 12.5 in the C locale; "5." and
// "-,5" are accepted (5 and -0.5). "1,250.00" has two separators, and "1e5" or an empty field fail
// the shape, so each gives nothing.
std::optional<double> ReadDecimalValue(const QString& text) {
    // One separator of either kind: a typed "12,50" is twelve and a half on
    // any machine, never 1,250.
    static const QRegularExpression shape(QStringLiteral("^-?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> ReadIntegerValue(const QString& text) {
    bool ok = false;
    // Reads a leading sign, but "12.0", an empty field and any number beyond int's range set ok to
    // false and give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}
