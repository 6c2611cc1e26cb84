// The conditions the report screens build from their filters: each operator
// of each field kind, typed values in either decimal notation, fields whose
// column is a pattern over several columns, and guest membership.

#include "core/store/report_filters.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const TReportField Name{"GuestName", "Guest Name", "Reservation.GuestName ", TReportFieldKind::Text};
const TReportField Adults{"Adults", "Adult No.", "Reservation.AdultNum ", TReportFieldKind::Integer};
const TReportField Total{"Total", "Total", "Reservation.Total ", TReportFieldKind::Decimal};
const TReportField Phone{"GuestPhone", "Phone", "(Guest.Phone1 %s Or Guest.Phone2 %s Or Guest.Phone3 %s) ",
                         TReportFieldKind::Text};

TEST(ReportFilters, EachOperatorOfEachKind) {
    struct TCase {
        const TReportField& Field;
        int Operator;
        const char* Value;
        const char* Condition;
    } cases[] = {
        {Name, 0, "O'Brien", "Reservation.GuestName = 'O''Brien' "},
        {Name, 1, "Smith", "Reservation.GuestName <> 'Smith' "},
        {Name, 2, "mit", "Reservation.GuestName Like '%mit%' "},
        {Name, 3, "50%", "Reservation.GuestName Not Like '%50%%' "},
        {Name, 2, "", "Reservation.GuestName Like '%%' "}, // every name that is not null
        {Adults, 0, "2", "Reservation.AdultNum = 2 "},
        {Adults, 1, "2", "Reservation.AdultNum <= 2 "},
        {Adults, 2, "2", "Reservation.AdultNum < 2 "},
        {Adults, 3, "2", "Reservation.AdultNum >= 2 "},
        {Adults, 4, "2", "Reservation.AdultNum > 2 "},
        {Adults, 5, "2", "Reservation.AdultNum <> 2 "},
        {Adults, 0, "", "Reservation.AdultNum = 0 "}, // an empty value compares with 0
        {Adults, 4, "two", "Reservation.AdultNum > 0 "},
        // Money: equal and not equal to the cent, the others as typed.
        {Total, 0, "12.5", "Round(Reservation.Total, 2) = 12.50 "},
        {Total, 5, "12,5", "Round(Reservation.Total, 2) <> 12.50 "},
        {Total, 1, "12", "Reservation.Total <= 12.00 "},
        {Total, 2, "0,05", "Reservation.Total < 0.05 "},
        {Total, 3, "1234.567", "Reservation.Total >= 1234.57 "},
        {Total, 4, "abc", "Reservation.Total > 0.00 "},
        // A pattern gets the comparison in every place.
        {Phone, 2, "555",
         "(Guest.Phone1 Like '%555%' Or Guest.Phone2 Like '%555%' Or Guest.Phone3 Like '%555%') "},
        {Phone, 0, "%s", "(Guest.Phone1 = '%s' Or Guest.Phone2 = '%s' Or Guest.Phone3 = '%s') "},
        // An operator the kind does not have gives no condition.
        {Name, 4, "x", ""},
        {Adults, -1, "1", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReportFieldCondition(c.Field, c.Operator, QString::fromUtf8(c.Value)),
                  QString::fromUtf8(c.Condition))
            << c.Field.Key << " " << c.Operator << " " << c.Value;
}

TEST(ReportFilters, DecimalsReadTheSameWhateverTheRegionalSettings) {
    struct TCase {
        const char* Text;
        std::optional<double> Value;
    } cases[] = {
        {"12.50", 12.5}, {"12,50", 12.5}, {"12", 12.0},     {" 7,25 ", 7.25}, {",5", 0.5}, {"3.", 3.0},
        {"-4,5", -4.5},  {"", {}},        {"1,234.50", {}}, {"1.234,50", {}}, {"12a", {}}, {"1e3", {}},
    };
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const TCase& c : cases)
            EXPECT_EQ(ReadDecimalValue(QString::fromLatin1(c.Text)), c.Value)
                << c.Text << " " << locale.name().toStdString();
        EXPECT_EQ(ReportFieldCondition(Total, 0, QStringLiteral("12,50")),
                  QStringLiteral("Round(Reservation.Total, 2) = 12.50 "));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(ReportFilters, OperatorsAndStartValuesByKind) {
    EXPECT_EQ(ReportOperators(TReportFieldKind::Text),
              (QStringList{"equals", "not equal", "contains", "not contain"}));
    const QStringList numbers{"equals",        "less or equal", "less than",
                              "more or equal", "more than",     "not equal"};
    EXPECT_EQ(ReportOperators(TReportFieldKind::Integer), numbers);
    EXPECT_EQ(ReportOperators(TReportFieldKind::Decimal), numbers);
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Text), QString());
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Integer), QStringLiteral("0"));
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Decimal), QStringLiteral("0.0"));
}

TEST(ReportFilters, MembershipConditions) {
    EXPECT_EQ(ReportMemberCondition(TMemberFilter::Any), QString());
    EXPECT_EQ(ReportMemberCondition(TMemberFilter::Members),
              QStringLiteral("(Guest.Code <> '' And Guest.Code Is Not Null) "));
    EXPECT_EQ(ReportMemberCondition(TMemberFilter::NonMembers),
              QStringLiteral("(Guest.Code = '' Or Guest.Code Is Null) "));
}

} // namespace
