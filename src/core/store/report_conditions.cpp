/*
 * Builds the statement conditions of an analysis report's filter from fixed text and bound values.
 * Three tables map enums to constant text: OptionColumn gives an option's column, FieldColumns
 * gives a field's one to three columns, and Comparison gives an operator with its placeholder.
 * ReportFilterConditions adds the option's equality, then the membership test, then the field
 * condition, each opening with "And " and passing the user's values as parameters. OptionApplies
 * and ConditionApplies decide whether a part is added, and FiltersOnGuest reuses them to tell
 * whether any added part names a Guest column.
 */
#include "core/store/report_conditions.h"

#include "core/platform/value_conversions.h"

#include <QLocale>
#include <array>

namespace {
using F = TReportField;
using O = TReportOption;

// Returns null for None and for any value outside the switch; ReportFilterConditions and
// FiltersOnGuest call it only after OptionApplies has excluded None.
const char* OptionColumn(TReportOption option) {
    switch (option) {
    case O::None: break;
    case O::RoomType: return "Room.RoomTypeID";
    case O::BedType: return "Room.BedTypeID";
    case O::CanSmoke: return "Room.CanSmoking";
    case O::PayType: return "Reservation.PayTypeID";
    case O::Guarantee: return "Reservation.GuaranteeID";
    case O::GuestType: return "Guest.GuestTypeID";
    case O::Gender: return "Guest.GenderID";
    case O::Position: return "Guest.PositionID";
    case O::Department: return "Guest.DepartmentID";
    case O::City: return "Guest.CityID";
    case O::Country: return "Guest.CountryID";
    case O::Region: return "Guest.RegionID";
    }
    return nullptr;
}

// The columns a field compares: one, or up to three that each get the same
// comparison (any of them may match).
struct TFieldColumns {
    // Slots past Count stay null and are never read as columns.
    std::array<const char*, 3> Names{};
    int Count = 0;
};

// Single-column fields go through the one helper; None and any unlisted value return Count 0 with
// all names null, which ConditionApplies keeps from reaching FieldCondition.
TFieldColumns FieldColumns(TReportField field) {
    const auto one = [](const char* name) { return TFieldColumns{{name, nullptr, nullptr}, 1}; };
    switch (field) {
    case F::None: break;
    case F::ReservationGuestName: return one("Reservation.GuestName");
    case F::ReservationGuestEmail: return one("Reservation.GuestEmail");
    case F::ReservationGuestPhone: return one("Reservation.GuestPhone");
    case F::ReservationCode: return one("Reservation.Code");
    case F::ReservationRoomName: return one("Reservation.Room");
    case F::ReservationRate: return one("Reservation.RatePlan");
    case F::ReservationAdultNum: return one("Reservation.AdultNum");
    case F::ReservationChildrenNum: return one("Reservation.ChildrenNum");
    // The reports sum the room total as "Amount"; the reservation has no other amount.
    case F::ReservationAmount: return one("Reservation.RoomTotal");
    case F::ReservationTax: return one("Reservation.Tax");
    case F::ReservationTotal: return one("Reservation.Total");
    case F::ReservationPayInfo: return one("Reservation.PayInfo");
    case F::ReservationSpecialDemand: return one("Reservation.SpecialDemand");
    case F::ReservationDescription: return one("Reservation.Description");
    case F::RoomName: return one("Room.Name");
    case F::RoomCode: return one("Room.Code");
    case F::RoomPhone: return one("Room.Phone");
    case F::RoomAdultNum: return one("Room.AdultNum");
    case F::RoomMaxRollaways: return one("Room.MaxRollaways");
    case F::RoomChildrenNum: return one("Room.ChildrenNum");
    case F::RoomBedroomNum: return one("Room.BedroomNum");
    case F::GuestName: return one("Guest.Name");
    case F::GuestCode: return one("Guest.Code");
    case F::GuestEmail: return one("Guest.Email");
    case F::GuestFullPositionName: return one("Guest.FullPositionName");
    case F::GuestCompany: return one("Guest.Company");
    case F::GuestPhone: return {{"Guest.Phone1", "Guest.Phone2", "Guest.Phone3"}, 3};
    case F::GuestIM: return {{"Guest.IM1", "Guest.IM2", nullptr}, 2};
    case F::GuestAddress: return one("Guest.Address");
    case F::GuestPostCode: return one("Guest.PostCode");
    }
    return {};
}

// The comparison of an operator with its placeholder.
const char* Comparison(TReportOperator op) {
    switch (op) {
    case TReportOperator::Equals: return "= ?";
    case TReportOperator::NotEqual: return "<> ?";
    case TReportOperator::Contains: return "Like ?";
    case TReportOperator::NotContain: return "Not Like ?";
    case TReportOperator::LessOrEqual: return "<= ?";
    case TReportOperator::LessThan: return "< ?";
    case TReportOperator::MoreOrEqual: return ">= ?";
    case TReportOperator::MoreThan: return "> ?";
    }
    // Not reached from FieldCondition: ConditionApplies admits only operators that ReportOperators
    // lists, and the switch above covers all of them.
    return nullptr;
}

bool OnGuest(const char* column) {
    // A null column (no option, or a field with no columns) counts as not on the guest;
    // "Guest.CityID" matches the six-character prefix, "Room.Name" does not.
    return column && qstrncmp(column, "Guest.", 6) == 0;
}

// A lookup value of 0 is "[Select]": no condition. A yes/no option filters
// on "no" (0) as well.
bool OptionApplies(const TReportFilter& filter) {
    // For example, RoomType with OptionValue 0 adds nothing, while CanSmoke with 0 adds
    // "Room.CanSmoking = ?" bound to 0.
    return filter.Option != O::None && (filter.OptionValue > 0 || filter.Option == O::CanSmoke);
}

bool ConditionApplies(const TReportFieldCondition& condition) {
    // Refuses an operator that the field's kind does not offer, so Contains on ReservationAmount,
    // a decimal, adds no condition at all.
    return condition.Field != F::None &&
           ReportOperators(ReportFieldKind(condition.Field)).contains(condition.Operator);
}

// The typed value as the field's kind compares it.
TSqlParam ConditionValue(const TReportFieldCondition& condition) {
    switch (ReportFieldKind(condition.Field)) {
    // Text that does not read as a whole number binds 0, so "abc" with Equals compares the column
    // with 0.
    case TReportFieldKind::Integer: return TSqlParam(ReadIntegerValue(condition.Value).value_or(0));
    case TReportFieldKind::Decimal:
        // To the cent, as the screen shows the value it searched with.
        return TSqlParam(QLocale::c().toDouble(FloatToText(ReadDecimalValue(condition.Value).value_or(0.0))));
    case TReportFieldKind::Text: break;
    }
    // Only Contains and NotContain bind through TSqlParam::Contains; Equals and NotEqual compare
    // with the text exactly as typed.
    const bool pattern =
        condition.Operator == TReportOperator::Contains || condition.Operator == TReportOperator::NotContain;
    return pattern ? TSqlParam::Contains(condition.Value) : TSqlParam(condition.Value);
}

// Returns an empty TBoundSql when the condition does not apply. A single-column field yields "And
// col = ? " with one value. A multi-column field binds the same value once per column: GuestPhone
// with Equals gives three placeholders and three copies.
TBoundSql FieldCondition(const TReportFieldCondition& condition) {
    TBoundSql sql;
    if (!ConditionApplies(condition))
        return sql;
    const TFieldColumns columns = FieldColumns(condition.Field);
    const QString comparison = QLatin1Char(' ') + QLatin1String(Comparison(condition.Operator));
    const TSqlParam value = ConditionValue(condition);
    if (columns.Count == 1) {
        QString column = QLatin1String(columns.Names[0]);
        // Amounts are stored as computed (12.499999...); the user means cents.
        if (ReportFieldKind(condition.Field) == TReportFieldKind::Decimal &&
            (condition.Operator == TReportOperator::Equals ||
             condition.Operator == TReportOperator::NotEqual))
            column = QStringLiteral("Round(%1, 2)").arg(column);
        // The trailing blank lets the next piece start straight after this one.
        return sql.Add(QStringLiteral("And ") + column + comparison + QLatin1Char(' '), {value});
    }
    // The parentheses keep the Or between the guest's columns inside this condition, so it cannot
    // loosen the conditions added before it.
    sql.Add(QStringLiteral("And ("));
    for (int i = 0; i < columns.Count; ++i)
        sql.Add((i > 0 ? QStringLiteral(" Or ") : QString()) + QLatin1String(columns.Names[size_t(i)]) +
                    comparison,
                {value});
    return sql.Add(QStringLiteral(") "));
}
} // namespace

// Check-in date is also the answer for any value outside the switch, because the CheckInDate case
// falls through to the final return.
QString ReportDateColumn(TReportDateField field) {
    switch (field) {
    case TReportDateField::CheckOutDate: return QStringLiteral("Reservation.CheckOutDate");
    case TReportDateField::BookDate: return QStringLiteral("Reservation.BuildTime");
    case TReportDateField::CheckInDate: break;
    }
    return QStringLiteral("Reservation.CheckInDate");
}

// Each piece ends with a blank, so the pieces join without separators; a filter that leaves
// everything open yields an empty TBoundSql.
TBoundSql ReportFilterConditions(const TReportFilter& filter) {
    TBoundSql sql;
    if (OptionApplies(filter))
        // The column is one of the option's fixed names; only the value travels bound.
        sql.Add(QStringLiteral("And ") + QLatin1String(OptionColumn(filter.Option)) + QStringLiteral(" = ? "),
                {filter.OptionValue});
    switch (filter.Members) {
    case TMemberFilter::Members:
        // An empty code and a null code both mean no code, so Members excludes both and NonMembers
        // accepts either.
        sql.Add(QStringLiteral("And (Guest.Code <> '' And Guest.Code Is Not Null) "));
        break;
    case TMemberFilter::NonMembers:
        sql.Add(QStringLiteral("And (Guest.Code = '' Or Guest.Code Is Null) "));
        break;
    case TMemberFilter::Any: break;
    }
    return sql.Add(FieldCondition(filter.Condition));
}

bool FiltersOnGuest(const TReportFilter& filter) {
    // The membership test always reads Guest.Code. For a field condition only the first column is
    // checked, which is enough because every multi-column field lies wholly on Guest.
    return (OptionApplies(filter) && OnGuest(OptionColumn(filter.Option))) ||
           filter.Members != TMemberFilter::Any ||
           (ConditionApplies(filter.Condition) && OnGuest(FieldColumns(filter.Condition.Field).Names[0]));
}
