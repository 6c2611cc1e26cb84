#include "core/store/report_filters.h"

#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/lookup_records.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
using V = TReportOptionValues;
using K = TReportFieldKind;

const QList<TReportField> ReservationFields = {
    {"ReservationGuestName", "Guest Name", "Reservation.GuestName ", K::Text},
    {"ReservationGuestEmail", "Guest Email", "Reservation.GuestEmail ", K::Text},
    {"ReservationGuestPhone", "Guest Phone", "Reservation.GuestPhone ", K::Text},
    {"ReservationCode", "Reservation Code", "Reservation.Code ", K::Text},
    {"ReservationRoomName", "Room Name", "Reservation.Room ", K::Text},
    {"ReservationRate", "Rate", "Reservation.RatePlan ", K::Text},
    {"ReservationAdultNum", "Adult No.", "Reservation.AdultNum ", K::Integer},
    {"ReservationChildrenNum", "Children No.", "Reservation.ChildrenNum ", K::Integer},
    // The reports sum the room total as "Amount"; the reservation has no other amount.
    {"ReservationAmount", "Amount", "Reservation.RoomTotal ", K::Decimal},
    {"ReservationTax", "Tax", "Reservation.Tax ", K::Decimal},
    {"ReservationTotal", "Total", "Reservation.Total ", K::Decimal},
    {"ReservationPayInfo", "Pay Info", "Reservation.PayInfo ", K::Text},
    {"ReservationSpecialDemand", "Special Requirements", "Reservation.SpecialDemand ", K::Text},
    {"ReservationDescription", "Description", "Reservation.Description ", K::Text},
};

const QList<TReportOption> ReservationOptions = {
    {"ReservationPayType", "Pay Type", "Reservation.PayTypeID", V::Lookup, LookupPayType},
    {"ReservationGuarantee", "Guarantee", "Reservation.GuaranteeID", V::Lookup, LookupGuarantee},
};

const QList<TReportOption> RoomOptions = {
    {"RoomRoomType", "RoomType", "Room.RoomTypeID", V::RoomTypes, 0},
    {"RoomBedType", "BedType", "Room.BedTypeID", V::Lookup, LookupBedType},
    {"RoomCanSmoke", "Can Smoke", "Room.CanSmoking", V::YesNo, 0},
};

const QList<TReportField> RoomFields = {
    {"RoomName", "Room Name", "Room.Name ", K::Text},
    {"RoomCode", "Code", "Room.Code ", K::Text},
    {"RoomPhone", "Phone", "Room.Phone ", K::Text},
    {"RoomAdultNum", "Adult No.", "Room.AdultNum ", K::Integer},
    {"RoomMaxRollaways", "Max. Rollaways", "Room.MaxRollaways ", K::Integer},
    {"RoomChildrenNum", "Children No.", "Room.ChildrenNum ", K::Integer},
    {"RoomBedroomNum", "Bedroom No.", "Room.BedroomNum ", K::Integer},
};

const QList<TReportOption> GuestOptions = {
    {"GuestGuestType", "Guest Type", "Guest.GuestTypeID", V::Lookup, LookupGuestType},
    {"GuestGender", "Gender", "Guest.GenderID", V::Lookup, LookupGender},
    {"GuestPosition", "Position", "Guest.PositionID", V::Lookup, LookupPosition},
    {"GuestDepartment", "Department", "Guest.DepartmentID", V::Lookup, LookupDepartment},
    {"GuestCity", "City", "Guest.CityID", V::Lookup, LookupCity},
    {"GuestCountry", "Country", "Guest.CountryID", V::Lookup, LookupCountry},
    {"GuestRegion", "Region", "Guest.RegionID", V::Lookup, LookupRegion},
};

const QList<TReportField> GuestFields = {
    {"GuestName", "Guest Name", "Guest.Name ", K::Text},
    {"GuestCode", "Member Code", "Guest.Code ", K::Text},
    {"GuestEmail", "Guest Email", "Guest.Email ", K::Text},
    {"GuestFullPositionName", "Position Full Title", "Guest.FullPositionName ", K::Text},
    {"GuestCompany", "Company", "Guest.Company ", K::Text},
    {"GuestPhone", "Phone", "(Guest.Phone1 %s Or Guest.Phone2 %s Or Guest.Phone3 %s) ", K::Text},
    {"GuestIM", "IM", "(Guest.IM1 %s Or Guest.IM2 %s) ", K::Text},
    {"GuestAddress", "Address", "Guest.Address ", K::Text},
    {"GuestPostCode", "PostCode", "Guest.PostCode ", K::Text},
};

// The comparison of each operator, by kind, in the order of ReportOperators.
const QStringList TextFragments = {QStringLiteral("= %s "), QStringLiteral("<> %s "),
                                   QStringLiteral("Like %s "), QStringLiteral("Not Like %s ")};
const QStringList NumberFragments = {QStringLiteral("= %s "), QStringLiteral("<= %s "),
                                     QStringLiteral("< %s "), QStringLiteral(">= %s "),
                                     QStringLiteral("> %s "), QStringLiteral("<> %s ")};
constexpr int EqualsOperator = 0;
constexpr int NumberNotEqualOperator = 5;
constexpr int ContainsOperator = 2;
constexpr int NotContainOperator = 3;
} // namespace

const QList<TReportDateField>& ReportDateFields() {
    static const QList<TReportDateField> fields = {
        {"CheckOutDate", "CheckOut Date", "Reservation.CheckOutDate"},
        {"CheckInDate", "CheckIn Date", "Reservation.CheckInDate"},
        {"BookDate", "Book Date", "Reservation.BuildTime"},
    };
    return fields;
}

const QList<TReportOption>& ReportOptions(TAnalysisReport report) {
    switch (report) {
    case TAnalysisReport::RoomReservation: return RoomOptions;
    case TAnalysisReport::GuestReservation: return GuestOptions;
    default: return ReservationOptions;
    }
}

const QList<TReportField>& ReportFields(TAnalysisReport report) {
    switch (report) {
    case TAnalysisReport::RoomReservation: return RoomFields;
    case TAnalysisReport::GuestReservation: return GuestFields;
    default: return ReservationFields;
    }
}

QStringList ReportOperators(TReportFieldKind kind) {
    if (kind == K::Text)
        return {QStringLiteral("equals"), QStringLiteral("not equal"), QStringLiteral("contains"),
                QStringLiteral("not contain")};
    return {QStringLiteral("equals"),        QStringLiteral("less or equal"), QStringLiteral("less than"),
            QStringLiteral("more or equal"), QStringLiteral("more than"),     QStringLiteral("not equal")};
}

QString ReportValueStart(TReportFieldKind kind) {
    switch (kind) {
    case K::Integer: return QStringLiteral("0");
    case K::Decimal: return QStringLiteral("0.0");
    default: return QString();
    }
}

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
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString ReportFieldCondition(const TReportField& field, int operatorIndex, const QString& value) {
    const QStringList& fragments = field.Kind == K::Text ? TextFragments : NumberFragments;
    if (operatorIndex < 0 || operatorIndex >= fragments.size())
        return QString();
    QString column = QString::fromLatin1(field.Column);
    QString operand;
    switch (field.Kind) {
    case K::Text:
        operand = operatorIndex == ContainsOperator || operatorIndex == NotContainOperator
                      ? QuotedStr(QLatin1Char('%') + value + QLatin1Char('%'))
                      : QuotedStr(value);
        break;
    case K::Integer: operand = QString::number(ReadIntegerValue(value).value_or(0)); break;
    case K::Decimal:
        operand = FloatToText(ReadDecimalValue(value).value_or(0.0));
        // Amounts are stored as computed (12.499999...); the user means cents.
        if (operatorIndex == EqualsOperator || operatorIndex == NumberNotEqualOperator)
            column = QStringLiteral("Round(%1, 2) ").arg(column.trimmed());
        break;
    }
    const QString comparison = Format(fragments[operatorIndex], {operand});
    if (!column.contains(QLatin1String("%s")))
        return column + comparison;
    // Every placeholder gets the same comparison, without its trailing blank
    // (the pattern places its own).
    const QString inner = comparison.chopped(1);
    QString result;
    const QStringList pieces = column.split(QStringLiteral("%s"));
    for (int i = 0; i < pieces.size(); ++i) {
        result += pieces[i];
        if (i + 1 < pieces.size())
            result += inner;
    }
    return result;
}

QString ReportMemberCondition(TMemberFilter filter) {
    switch (filter) {
    case TMemberFilter::Members: return QStringLiteral("(Guest.Code <> '' And Guest.Code Is Not Null) ");
    case TMemberFilter::NonMembers: return QStringLiteral("(Guest.Code = '' Or Guest.Code Is Null) ");
    default: return QString();
    }
}
