/*
 * Checks FormatNumber and QuoteFormatLiteral against tables of cases. Each parameterized suite
 * holds a LocaleFixture member that installs a default locale while the test runs. Each case
 * passes a UTF-8 format and a double to FormatNumber and compares the output, converted back to
 * UTF-8, with the expected text. The groups cover money formats, digit placeholders, rounding,
 * sections, quoted literals, scientific notation, the empty format, non-finite values, German
 * separators and an explicit locale argument. The last group checks that quoted symbols come out
 * of FormatNumber unchanged.
 */
#include "core/platform/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every case runs under a fixed default locale, restored afterwards.
class LocaleFixture {
public:
    // Saved is initialized from QLocale() before the body runs, so it holds the previous default
    // rather than the one being installed.
    explicit LocaleFixture(const QLocale& locale) : Saved(QLocale()) { QLocale::setDefault(locale); }
    // Restoring here keeps one suite's locale from reaching tests that run later in the same
    // process.
    ~LocaleFixture() { QLocale::setDefault(Saved); }

private:
    QLocale Saved;
};

// Format and Expected are UTF-8 literals. They go through fromUtf8 and toStdString, so non-ASCII
// text such as "Kč" compares byte for byte.
struct TNumberCase {
    const char* Format;
    double Value;
    const char* Expected;
};

// Lets gtest name a failing parameter by its format and value. Expected is left out because
// EXPECT_EQ already prints both sides.
void PrintTo(const TNumberCase& c, std::ostream* out) {
    *out << '"' << c.Format << "\" " << c.Value;
}

class FormatNumberUs : public testing::TestWithParam<TNumberCase> {
protected:
    // As a member, the fixture is built before each test body and destroyed after it, so every
    // case here runs under en_US.
    LocaleFixture Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TEST_P(FormatNumberUs, Formats) {
    const TNumberCase& c = GetParam();
    EXPECT_EQ(FormatNumber(QString::fromUtf8(c.Format), c.Value).toStdString(), c.Expected);
}

// With two sections, the negative section's own text supplies the sign, so -1234.5 gives
// "$-1,234.50". With one section, the minus goes before the "$". A half rounds away from zero:
// -0.005 becomes "$-0.01".
INSTANTIATE_TEST_SUITE_P(Money, FormatNumberUs,
                         testing::Values(TNumberCase{"$,0.00;$-,0.00", 1234.5, "$1,234.50"},
                                         TNumberCase{"$,0.00;$-,0.00", -1234.5, "$-1,234.50"},
                                         TNumberCase{"$,0.00;$-,0.00", 0, "$0.00"},
                                         TNumberCase{"$,0.00;$-,0.00", 1234567.891, "$1,234,567.89"},
                                         TNumberCase{"$,0.00;$-,0.00", 0.5, "$0.50"},
                                         TNumberCase{"$,0.00;$-,0.00", 999.999, "$1,000.00"},
                                         // Rounds to zero in the negative section: shown as a plain zero.
                                         TNumberCase{"$,0.00;$-,0.00", -0.001, "$0.00"},
                                         TNumberCase{"$,0.00;$-,0.00", -0.005, "$-0.01"},
                                         TNumberCase{"Total $,0.00;Total $-,0.00", 99, "Total $99.00"},
                                         TNumberCase{"Total $,0.00;Total $-,0.00", -0.5, "Total $-0.50"},
                                         TNumberCase{"0.00 Kč;-0.00 Kč", -12.3, "-12.30 Kč"},
                                         // One section: the minus goes in front of everything.
                                         TNumberCase{",0.00", -5, "-5.00"},
                                         TNumberCase{"$,0.00", -5, "-$5.00"},
                                         TNumberCase{"$,0.00", -1234.5, "-$1,234.50"},
                                         // An empty negative section falls back to the positive one.
                                         TNumberCase{"$,0.00;", -5, "-$5.00"},
                                         TNumberCase{"$,0.00;;\"free\"", -5, "-$5.00"}));

// A 0 always prints a digit, while a # prints one only when it is significant, so "#" with 0
// prints nothing. A comma anywhere in the integer part turns on grouping. A second dot is dropped,
// but its zeros still count: "0.00.0" with 1.5 gives "1.500". Text between zeros splits the
// digits: "00-00" with 1234 gives "12-34". Large values stay in full digits, with no exponent.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatNumberUs,
    testing::Values(TNumberCase{",0 Guests", 1234, "1,234 Guests"}, TNumberCase{",0 Guests", 1, "1 Guests"},
                    TNumberCase{"0.00", 3, "3.00"}, TNumberCase{"0.00", 1e12, "1000000000000.00"},
                    TNumberCase{",0.00", 1e12, "1,000,000,000,000.00"},
                    TNumberCase{"0", 1e20, "100000000000000000000"}, TNumberCase{"0", 0.4, "0"},
                    TNumberCase{"0", 2.5, "3"}, TNumberCase{"0", -2.5, "-3"},
                    TNumberCase{"#,##0.##", 1234.5, "1,234.5"}, TNumberCase{"#,##0.##", 1234, "1,234"},
                    TNumberCase{"#,##0.##", 0, "0"}, TNumberCase{"#,##0.##", 0.125, "0.13"},
                    TNumberCase{"#,##0.##", 1234567, "1,234,567"}, TNumberCase{"#,###", 999, "999"},
                    TNumberCase{"#,###", 1000, "1,000"}, TNumberCase{"#.##", 0.5, ".5"},
                    TNumberCase{"#", 0, ""}, TNumberCase{"000", 7, "007"}, TNumberCase{"0,000", 5, "0,005"},
                    TNumberCase{"0#", 5, "05"}, TNumberCase{"#0", 5, "5"}, TNumberCase{"0.0#", 2, "2.0"},
                    TNumberCase{"0.0#", 2.25, "2.25"}, TNumberCase{".00", 12.5, "12.50"},
                    TNumberCase{"0.00.0", 1.5, "1.500"}, TNumberCase{"0.00,0", 1234.5, "1234.500"},
                    TNumberCase{"00-00", 1234, "12-34"}));

// The decimal 2.675 is stored as a double slightly below the half. The expected "2.68" therefore
// requires rounding the written decimal, not the binary value. A negative value that rounds to
// zero prints no minus, and -0.0 does not either.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatNumberUs,
    testing::Values(TNumberCase{"0.00", 2.675, "2.68"}, TNumberCase{"0.00", 1.005, "1.01"},
                    TNumberCase{"0.00", -2.675, "-2.68"}, TNumberCase{"0.00", 0.1 + 0.2, "0.30"},
                    TNumberCase{"0.0", 0.05, "0.1"}, TNumberCase{"0.00", 9.995, "10.00"},
                    TNumberCase{"0.00", 0.004, "0.00"}, TNumberCase{"0.00", -0.004, "0.00"},
                    TNumberCase{"0.00", -0.0, "0.00"}));

// Sections are positive;negative;zero. A negative section that has no minus shows none, so -3
// gives "(3.00)". The zero section is chosen after rounding, so 0.001 with two decimals also takes
// it.
INSTANTIATE_TEST_SUITE_P(Sections, FormatNumberUs,
                         testing::Values(TNumberCase{"0.00;(0.00);\"none\"", 0, "none"},
                                         TNumberCase{"0.00;(0.00);\"none\"", -3, "(3.00)"},
                                         TNumberCase{"0.00;(0.00);\"none\"", 3, "3.00"},
                                         // Rounding to zero picks the zero section, whatever the sign.
                                         TNumberCase{"0.00;(0.00);\"none\"", 0.001, "none"},
                                         TNumberCase{"0.00;(0.00);\"none\"", -0.001, "none"},
                                         TNumberCase{"0;-0;-", 0, "-"},
                                         // An empty zero section falls back to the positive one.
                                         TNumberCase{"0.0;-0.0;", 0, "0.0"},
                                         // Separators inside quotes do not split sections.
                                         TNumberCase{"\"a;b\" 0", 5, "a;b 5"},
                                         // Sections after the third are ignored.
                                         TNumberCase{"0;-0;z;x", 0, "z"}));

// Single and double quotes both make literal text. An unended quote runs to the end of the format.
// A format with no placeholders is printed as written, whatever the value.
INSTANTIATE_TEST_SUITE_P(Literals, FormatNumberUs,
                         testing::Values(TNumberCase{"'0.00' 0", 5, "0.00 5"}, TNumberCase{"\"#\"0", 5, "#5"},
                                         TNumberCase{"\"E\"0", 5, "E5"},
                                         TNumberCase{"0 Guests", 5, "5 Guests"},
                                         TNumberCase{"0 EUR", 5, "5 EUR"},
                                         TNumberCase{"\"Kč\" 0.00", 5, "Kč 5.00"},
                                         TNumberCase{"0 \"unterminated", 5, "5 unterminated"},
                                         TNumberCase{"No number", 5, "No number"}));

// "E+" always prints the exponent's sign, while "E-" prints only a minus. The zeros after the sign
// set the minimum number of exponent digits, so "0.##E+000" with 1500 gives "1.5E+003". Two
// integer zeros keep two mantissa digits: 1234 becomes "12.3E+2". If the mantissa rounds up to 10,
// as 9.999 does, it is normalized again to "1.00E+01".
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatNumberUs,
    testing::Values(TNumberCase{"0.00E+00", 1234, "1.23E+03"}, TNumberCase{"0.00E+00", 0.000123, "1.23E-04"},
                    TNumberCase{"0.00E-00", 1234, "1.23E03"}, TNumberCase{"0.00e-0", 0.000123, "1.23e-4"},
                    TNumberCase{"0.00E+00", 9.999, "1.00E+01"}, TNumberCase{"0.00E+00", 0, "0.00E+00"},
                    TNumberCase{"0.00E+00", -1234, "-1.23E+03"}, TNumberCase{"00.0E+0", 1234, "12.3E+2"},
                    TNumberCase{"0.##E+000", 1500, "1.5E+003"}, TNumberCase{"0.00E+00", 1e300, "1.00E+300"},
                    // "E" without a sign and zeros is plain text.
                    TNumberCase{"0E", 5, "5E"}));

// The empty format gives a short general form with an upper-case "E" for very large or very small
// values. 0.1 + 0.2 prints as "0.3", not as the double's full digits. An empty positive section
// behaves the same way, so ";0" with 5 gives "5".
INSTANTIATE_TEST_SUITE_P(NoFormat, FormatNumberUs,
                         testing::Values(TNumberCase{"", 1234.5, "1234.5"}, TNumberCase{"", 0, "0"},
                                         TNumberCase{"", -0.25, "-0.25"}, TNumberCase{"", 1e20, "1E20"},
                                         TNumberCase{"", 1.5e-10, "1.5E-10"},
                                         TNumberCase{"", 0.1 + 0.2, "0.3"}, TNumberCase{";0", 5, "5"}));

// Non-finite values ignore the format and come out as upper-case words, with a minus only for
// negative infinity.
TEST(FormatNumber, NotANumberAndInfinities) {
    EXPECT_EQ(FormatNumber(",0.00", std::numeric_limits<double>::quiet_NaN()).toStdString(), "NAN");
    EXPECT_EQ(FormatNumber(",0.00", std::numeric_limits<double>::infinity()).toStdString(), "INF");
    EXPECT_EQ(FormatNumber(",0.00", -std::numeric_limits<double>::infinity()).toStdString(), "-INF");
}

class FormatNumberGerman : public testing::TestWithParam<TNumberCase> {
protected:
    // Under de_DE, the "," and "." in a format stand for the locale's group and decimal
    // separators, so the output swaps them, even inside a scientific mantissa.
    LocaleFixture Locale{QLocale(QLocale::German, QLocale::Germany)};
};

TEST_P(FormatNumberGerman, UsesLocaleSeparators) {
    const TNumberCase& c = GetParam();
    EXPECT_EQ(FormatNumber(QString::fromUtf8(c.Format), c.Value).toStdString(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberGerman,
                         testing::Values(TNumberCase{"$,0.00;$-,0.00", 1234.5, "$1.234,50"},
                                         TNumberCase{"$,0.00;$-,0.00", -1234567.891, "$-1.234.567,89"},
                                         TNumberCase{"#,##0.##", 0.5, "0,5"},
                                         TNumberCase{",0 Guests", 1234, "1.234 Guests"},
                                         TNumberCase{"0.00E+00", 1234, "1,23E+03"},
                                         TNumberCase{"", 2.5, "2,5"}));

// The third argument takes precedence over the German default installed just above. The C locale
// groups with "," and uses "." as the decimal point. The second call, without the argument, shows
// the default still applies.
TEST(FormatNumber, ExplicitLocaleOverridesDefault) {
    LocaleFixture german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatNumber(",0.00", 1234.5, QLocale::c()).toStdString(), "1,234.50");
    EXPECT_EQ(FormatNumber(",0.00", 1234.5).toStdString(), "1.234,50");
}

struct TQuoteCase {
    const char* Text;
    const char* Expected;
};

class QuoteFormatLiteralCases : public testing::TestWithParam<TQuoteCase> {};

TEST_P(QuoteFormatLiteralCases, Quotes) {
    const TQuoteCase& c = GetParam();
    EXPECT_EQ(QuoteFormatLiteral(QString::fromUtf8(c.Text)).toStdString(), c.Expected) << c.Text;
}

// Text with no character the formatter treats specially is returned unchanged, as with "Kč", "$"
// and the empty string. Text containing E, e, digits, a dot, %, ;, # or an apostrophe is wrapped
// in double quotes. Text containing a double quote is wrapped in single quotes.
INSTANTIATE_TEST_SUITE_P(Cases, QuoteFormatLiteralCases,
                         testing::Values(TQuoteCase{"Kč", "Kč"}, TQuoteCase{"$", "$"}, TQuoteCase{"", ""},
                                         TQuoteCase{"E", "\"E\""}, TQuoteCase{"e", "\"e\""},
                                         TQuoteCase{"1$", "\"1$\""}, TQuoteCase{"Fr.", "\"Fr.\""},
                                         TQuoteCase{"%", "\"%\""}, TQuoteCase{"a;b", "\"a;b\""},
                                         TQuoteCase{"#", "\"#\""}, TQuoteCase{"O'K", "\"O'K\""},
                                         TQuoteCase{"5\"", "'5\"'"}, TQuoteCase{"'5\"", "'5\"'"}));

// A quoted symbol must come out of the formatter exactly as it went in.
TEST(QuoteFormatLiteral, SurvivesFormatting) {
    // Pinned to en_US so the expected "1,234.50" does not depend on the machine's default locale.
    LocaleFixture us(QLocale(QLocale::English, QLocale::UnitedStates));
    // "e+0" would otherwise be read as an exponent, and "a;b" as a section break. Each symbol has
    // to reach the output exactly as written, directly before the number.
    for (const char* symbol : {"Kč", "E", "1$", "Fr.", "a;b", "O'K", "5\"", "e+0"}) {
        const QString text = QString::fromUtf8(symbol);
        EXPECT_EQ(FormatNumber(QuoteFormatLiteral(text) + ",0.00", 1234.5).toStdString(),
                  std::string(symbol) + "1,234.50");
    }
}

} // namespace
