// The conditions the store makes of the report screens' typed filters: each
// operator of each field kind, typed values in either decimal notation,
// fields of several columns, options and guest membership; and for every
// field and operator a statement text that never holds the value.

#include "core/store/report_conditions.h"
#include "core/store/report_filters.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using F = TReportField;
using P = TReportOperator;

// The bound values as a line, for comparing: numbers as written, texts in quotes.
QString Shown(const TSqlParams& params) {
    QStringList shown;
    for (const TSqlParam& param : params) {
        const TSqlValue& value = param.Get();
        // The variant's alternatives are tried as qint64, double and QString in turn, and any
        // other alternative shows as NULL. Reals print with up to 15 significant digits, so a
        // bound 12.5 reads "12.5". Texts are quoted without escaping, so O'Brien reads 'O'Brien'.
        if (const auto* whole = std::get_if<qint64>(&value))
            shown << QString::number(*whole);
        else if (const auto* real = std::get_if<double>(&value))
            shown << QString::number(*real, 'g', 15);
        else if (const auto* text = std::get_if<QString>(&value))
            shown << QLatin1Char('\'') + *text + QLatin1Char('\'');
        else
            shown << QStringLiteral("NULL");
    }
    // The ", " separator lets a field of several columns be checked as one line, such as the three
    // phone patterns '%555%', '%555%', '%555%'.
    return shown.join(QStringLiteral(", "));
}

// Only the field condition is set; every other member keeps TReportFilter's defaults.
TReportFilter WithCondition(TReportField field, TReportOperator op, const QString& value) {
    TReportFilter filter;
    filter.Condition = {field, op, value};
    return filter;
}

// Each case gives the expected text and the bound values as Shown prints them. Traced: Contains
// "mit" binds '%mit%'. A typed %, _ or [ is bracketed, so it matches only itself. An integer field
// binds 0 for empty or non-numeric input. Money takes a comma or a point and is rounded to cents,
// so 1234.567 binds 1234.57. Only Equals and NotEqual also round the column.
TEST(ReportFilters, EachOperatorOfEachKind) {
    struct TCase {
        TReportField Field;
        TReportOperator Operator;
        const char* Value;
        // Expected fragments start with "And " and end with a space, so they can be appended one
        // after another; an empty one means no condition at all.
        const char* Text;
        const char* Values;
    } cases[] = {
        {F::ReservationGuestName, P::Equals, "O'Brien", "And Reservation.GuestName = ? ", "'O'Brien'"},
        {F::ReservationGuestName, P::NotEqual, "Smith", "And Reservation.GuestName <> ? ", "'Smith'"},
        {F::ReservationGuestName, P::Contains, "mit", "And Reservation.GuestName Like ? ", "'%mit%'"},
        // The typed wildcards are letters: bracketed in the pattern.
        {F::ReservationGuestName, P::NotContain, "50%", "And Reservation.GuestName Not Like ? ", "'%50[%]%'"},
        {F::ReservationGuestName, P::Contains, "a_[b", "And Reservation.GuestName Like ? ", "'%a[_][[]b%'"},
        {F::ReservationGuestName, P::Contains, "", "And Reservation.GuestName Like ? ", "'%%'"}, // any text
        {F::ReservationAdultNum, P::Equals, "2", "And Reservation.AdultNum = ? ", "2"},
        {F::ReservationAdultNum, P::LessOrEqual, "2", "And Reservation.AdultNum <= ? ", "2"},
        {F::ReservationAdultNum, P::LessThan, "2", "And Reservation.AdultNum < ? ", "2"},
        {F::ReservationAdultNum, P::MoreOrEqual, "2", "And Reservation.AdultNum >= ? ", "2"},
        {F::ReservationAdultNum, P::MoreThan, "2", "And Reservation.AdultNum > ? ", "2"},
        {F::ReservationAdultNum, P::NotEqual, "2", "And Reservation.AdultNum <> ? ", "2"},
        {F::RoomMaxRollaways, P::Equals, "", "And Room.MaxRollaways = ? ", "0"}, // empty compares with 0
        {F::RoomAdultNum, P::MoreThan, "two", "And Room.AdultNum > ? ", "0"},
        // Money: equal and not equal to the cent, the others as typed, to the cent.
        {F::ReservationTotal, P::Equals, "12.5", "And Round(Reservation.Total, 2) = ? ", "12.5"},
        {F::ReservationTotal, P::NotEqual, "12,5", "And Round(Reservation.Total, 2) <> ? ", "12.5"},
        {F::ReservationTax, P::LessOrEqual, "12", "And Reservation.Tax <= ? ", "12"},
        {F::ReservationTotal, P::LessThan, "0,05", "And Reservation.Total < ? ", "0.05"},
        {F::ReservationAmount, P::MoreOrEqual, "1234.567", "And Reservation.RoomTotal >= ? ", "1234.57"},
        {F::ReservationTotal, P::MoreThan, "abc", "And Reservation.Total > ? ", "0"},
        // A field of several columns: the comparison in each, any may match.
        {F::GuestPhone, P::Contains, "555",
         "And (Guest.Phone1 Like ? Or Guest.Phone2 Like ? Or Guest.Phone3 Like ?) ",
         "'%555%', '%555%', '%555%'"},
        {F::GuestIM, P::Equals, "%s", "And (Guest.IM1 = ? Or Guest.IM2 = ?) ", "'%s', '%s'"},
        // An operator the kind does not offer gives no condition.
        {F::ReservationGuestName, P::MoreThan, "x", "", ""},
        {F::ReservationAdultNum, P::Contains, "1", "", ""},
        {F::None, P::Equals, "1", "", ""},
    };
    for (const TCase& c : cases) {
        const TBoundSql sql =
            ReportFilterConditions(WithCondition(c.Field, c.Operator, QString::fromUtf8(c.Value)));
        // Failures are labelled with the typed value, since several cases share a field and an
        // operator.
        EXPECT_EQ(sql.Text, QString::fromUtf8(c.Text)) << c.Value;
        EXPECT_EQ(Shown(sql.Params), QString::fromUtf8(c.Values)) << c.Text;
    }
}

// Option value 0 stands for no choice and adds nothing, except for CanSmoke, where 0 is a real
// "No" and is bound. Membership tests the guest's code as literal text with no bound value. An
// empty code and a null code both count as no membership.
TEST(ReportFilters, OptionsAndMembership) {
    struct TCase {
        TReportOption Option;
        int Value;
        TMemberFilter Members;
        const char* Text;
        const char* Values;
        // The expected FiltersOnGuest: true where a guest option or membership applies; Gender
        // with 0 adds nothing and so expects false.
        bool OnGuest;
    } cases[] = {
        {TReportOption::None, 5, TMemberFilter::Any, "", "", false},
        {TReportOption::RoomType, 3, TMemberFilter::Any, "And Room.RoomTypeID = ? ", "3", false},
        {TReportOption::RoomType, 0, TMemberFilter::Any, "", "", false}, // "[Select]": no condition
        {TReportOption::CanSmoke, 0, TMemberFilter::Any, "And Room.CanSmoking = ? ", "0", false}, // "No"
        {TReportOption::PayType, 7, TMemberFilter::Any, "And Reservation.PayTypeID = ? ", "7", false},
        {TReportOption::Gender, 2, TMemberFilter::Any, "And Guest.GenderID = ? ", "2", true},
        {TReportOption::Gender, 0, TMemberFilter::Any, "", "", false},
        {TReportOption::None, 0, TMemberFilter::Members, "And (Guest.Code <> '' And Guest.Code Is Not Null) ",
         "", true},
        {TReportOption::Region, 4, TMemberFilter::NonMembers,
         "And Guest.RegionID = ? And (Guest.Code = '' Or Guest.Code Is Null) ", "4", true},
    };
    for (const TCase& c : cases) {
        TReportFilter filter;
        filter.Option = c.Option;
        filter.OptionValue = c.Value;
        filter.Members = c.Members;
        // In the Region case, the option's condition comes before the membership one in the same
        // text.
        const TBoundSql sql = ReportFilterConditions(filter);
        EXPECT_EQ(sql.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(Shown(sql.Params), QString::fromUtf8(c.Values)) << c.Text;
        EXPECT_EQ(FiltersOnGuest(filter), c.OnGuest) << c.Text;
    }
    // Only a field condition that applies reads the guest.
    EXPECT_TRUE(FiltersOnGuest(WithCondition(F::GuestPhone, P::Contains, QStringLiteral("5"))));
    // MoreThan is not offered for a Text field, so there is no condition and the guest is not read
    // either.
    EXPECT_FALSE(FiltersOnGuest(WithCondition(F::GuestPhone, P::MoreThan, QStringLiteral("5"))));
    // The guest name kept on the reservation is a Reservation column, so it needs no guest.
    EXPECT_FALSE(FiltersOnGuest(WithCondition(F::ReservationGuestName, P::Equals, QStringLiteral("5"))));
}

// The statement is kept per text and reused: whatever the user types, every
// field's condition is one constant text with one placeholder per value.
TEST(ReportFilters, TheTextOfAConditionNeverHoldsTheValue) {
    // The values are a plain number; quotes, a backslash, wildcards, brackets and statement
    // punctuation; a 300-digit text; and a text given as Unicode escapes. If any of them reached
    // the statement text, the texts or the placeholder counts would differ.
    const QStringList values = {QStringLiteral("1"), QStringLiteral("O'Brien \"x\" \\ % _ [ ] ;--"),
                                QString(300, QLatin1Char('7')), QStringLiteral("\u05E9\u05DC\u05D5\u05DD")};
    // This counts every literal '?' in the text, and each one is expected to be a placeholder.
    const QRegularExpression placeholder(QStringLiteral("\\?"));
    for (TAnalysisReport report : {TAnalysisReport::RoomReservation, TAnalysisReport::ReservationSource,
                                   TAnalysisReport::GuestReservation}) {
        for (const TReportFieldChoice& field : ReportFields(report)) {
            for (TReportOperator op : ReportOperators(ReportFieldKind(field.Field))) {
                // The text for the first value is the reference. Requiring it to be non-empty also
                // checks that every offered field and operator gives a condition.
                const QString text = ReportFilterConditions(WithCondition(field.Field, op, values[0])).Text;
                ASSERT_FALSE(text.isEmpty()) << field.Key;
                for (const QString& value : values) {
                    const TBoundSql sql = ReportFilterConditions(WithCondition(field.Field, op, value));
                    EXPECT_EQ(sql.Text, text) << field.Key << " " << int(op);
                    // There is one bound value per placeholder, for example three for the three
                    // phone columns.
                    EXPECT_EQ(qsizetype(sql.Params.size()), sql.Text.count(placeholder)) << field.Key;
                }
            }
        }
    }
}

// The cases cover both separators, surrounding spaces, a separator first or last, and a minus
// sign. Thousands grouping in either style, trailing letters, an exponent and empty text give no
// value.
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
        // setDefault is process-wide, so the same cases run under a point locale and then a comma
        // locale.
        QLocale::setDefault(locale);
        for (const TCase& c : cases)
            EXPECT_EQ(ReadDecimalValue(QString::fromLatin1(c.Text)), c.Value)
                << c.Text << " " << locale.name().toStdString();
        // Typed with a comma, the bound money value still reads 12.5 under either locale.
        EXPECT_EQ(Shown(ReportFilterConditions(
                            WithCondition(F::ReservationTotal, P::Equals, QStringLiteral("12,50")))
                            .Params),
                  QStringLiteral("12.5"));
    }
    // The default locale outlives this test, so the one the other tests assume is put back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The operator order fixed here is what an operator index refers to. For Text it is 0 equals to 3
// not contain. For numbers, 0 is equals, 3 more or equal, 4 more than and 5 not equal. The store
// tests pick operators by these indexes.
TEST(ReportFilters, OperatorsAndStartValuesByKind) {
    const auto captions = [](TReportFieldKind kind) {
        QStringList shown;
        for (TReportOperator op : ReportOperators(kind))
            shown << QString::fromLatin1(ReportOperatorCaption(op).Caption);
        return shown;
    };
    EXPECT_EQ(captions(TReportFieldKind::Text),
              (QStringList{"equals", "not equal", "contains", "not contain"}));
    const QStringList numbers{"equals",        "less or equal", "less than",
                              "more or equal", "more than",     "not equal"};
    EXPECT_EQ(captions(TReportFieldKind::Integer), numbers);
    EXPECT_EQ(captions(TReportFieldKind::Decimal), numbers);
    // The start values per kind are empty text, "0" and "0.0".
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Text), QString());
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Integer), QStringLiteral("0"));
    EXPECT_EQ(ReportValueStart(TReportFieldKind::Decimal), QStringLiteral("0.0"));
    EXPECT_EQ(ReportFieldKind(F::RoomBedroomNum), TReportFieldKind::Integer);
    EXPECT_EQ(ReportFieldKind(F::ReservationAmount), TReportFieldKind::Decimal);
    // GuestPhone spans three columns, yet it is a single Text field.
    EXPECT_EQ(ReportFieldKind(F::GuestPhone), TReportFieldKind::Text);
}

TEST(ReportFilters, DateColumns) {
    EXPECT_EQ(ReportDateColumn(TReportDateField::CheckOutDate), QStringLiteral("Reservation.CheckOutDate"));
    EXPECT_EQ(ReportDateColumn(TReportDateField::CheckInDate), QStringLiteral("Reservation.CheckInDate"));
    EXPECT_EQ(ReportDateColumn(TReportDateField::BookDate), QStringLiteral("Reservation.BuildTime"));
    // BookDateField is an index into ReportDateFields that must land on the booking-date entry,
    // whose column is BuildTime.
    EXPECT_EQ(ReportDateFields()[BookDateField].Field, TReportDateField::BookDate);
}

} // namespace
