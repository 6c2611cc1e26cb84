/*
 * Tests the text conversion helpers for dates, whole numbers, decimals and splitting, each as a
 * table of cases run as a parameterized suite. Date parsing is checked through two entry points:
 * TextToDateTime, which throws TConversionError, and TryTextToDateTime, which returns false and
 * leaves its out value as it was. Decimal parsing and formatting run under a default locale that
 * LocaleFixture installs and later restores, so the expectations show which separators each
 * function accepts or writes whatever the machine's locale. Whole-number and decimal parsing
 * return 0 for any text that is not entirely a number, overflow included.
 */
#include "core/platform/value_conversions.h"

#include "core/platform/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Time fields default to zero, so At(2012, 2, 29) is midnight at the start of that day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return TDateTime::FromDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Swaps the process-wide default QLocale for its own lifetime. As a fixture member it covers the
// whole test; as a local it covers the rest of the test body.
class LocaleFixture {
public:
    // Saved is initialized from QLocale() in the initializer list, before the body runs, so it
    // holds the previous default and not the one installed here.
    explicit LocaleFixture(const QLocale& locale) : Saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleFixture() { QLocale::setDefault(Saved); }

private:
    QLocale Saved;
};

// ---- dates ----------------------------------------------------------------------

TEST(DateTimeToText, AlwaysFullDateAndTime) {
    // The output always has a zero-padded yyyy-MM-dd hh:mm:ss shape, even at midnight and
    // regardless of locale.
    EXPECT_EQ(DateTimeToText(At(2012, 3, 5, 14, 7, 9)).toStdString(), "2012-03-05 14:07:09");
    EXPECT_EQ(DateTimeToText(At(2012, 2, 29)).toStdString(), "2012-02-29 00:00:00");
    // Serial 0 is 1899-12-30 (see the parse case below). 0.99999999999 falls about 0.86
    // microseconds short of serial 1. That is well under half a millisecond, so the value reaches
    // midnight of 1899-12-31. A full 999 ms in the next case is not carried.
    EXPECT_EQ(DateTimeToText(TDateTime(0.99999999999)).toStdString(), "1899-12-31 00:00:00");
    // Milliseconds are rounded into the stored second only by the clock, not here.
    EXPECT_EQ(DateTimeToText(At(2012, 12, 31, 23, 59, 59, 999)).toStdString(), "2012-12-31 23:59:59");
}

struct TParseCase {
    const char* Text;
    TDateTime Expected;
};

// Lets gtest name a failing case by its quoted text instead of dumping the struct's bytes.
void PrintTo(const TParseCase& c, std::ostream* out) {
    *out << '"' << c.Text << '"';
}

class TextToDateTimeValid : public testing::TestWithParam<TParseCase> {};

TEST_P(TextToDateTimeValid, Parses) {
    const TParseCase& c = GetParam();
    const QString text = QString::fromUtf8(c.Text);
    const TDateTime parsed = TextToDateTime(text);
    EXPECT_EQ(parsed, c.Expected) << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", parsed).toStdString();
    // Starts at -1 so that a success that never writes the out value still fails the comparison.
    TDateTime value(-1);
    EXPECT_TRUE(TryTextToDateTime(text, value));
    EXPECT_EQ(value, c.Expected) << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value).toStdString();
}

// A fraction is read as a decimal fraction, so ".5" is 500 ms and not 5 ms. ".9996" rounds to 1000
// ms and carries through seconds, minutes, hours, day, month and year, ending at 2013-01-01.
INSTANTIATE_TEST_SUITE_P(Cases, TextToDateTimeValid,
                         testing::Values(TParseCase{"2012-03-05", At(2012, 3, 5)},
                                         TParseCase{"2012-03-05 14:07", At(2012, 3, 5, 14, 7)},
                                         TParseCase{"2012-03-05 14:07:09", At(2012, 3, 5, 14, 7, 9)},
                                         TParseCase{"2012-03-05 14:07:09.045", At(2012, 3, 5, 14, 7, 9, 45)},
                                         TParseCase{"2012-03-05 14:07:09.5", At(2012, 3, 5, 14, 7, 9, 500)},
                                         TParseCase{"2012-3-5 9:07", At(2012, 3, 5, 9, 7)},
                                         TParseCase{"  2012-03-05 14:07:09  ", At(2012, 3, 5, 14, 7, 9)},
                                         TParseCase{"2012-03-05T14:07:09", At(2012, 3, 5, 14, 7, 9)},
                                         TParseCase{"2012-03-05T14:07:09.123", At(2012, 3, 5, 14, 7, 9, 123)},
                                         TParseCase{"2012-02-29 00:00:00", At(2012, 2, 29)},
                                         TParseCase{"2000-02-29", At(2000, 2, 29)},
                                         TParseCase{"2012-12-31 23:59:59", At(2012, 12, 31, 23, 59, 59)},
                                         TParseCase{"1899-12-30", TDateTime(0)},
                                         // Finer than a millisecond: rounded, carrying into the next day.
                                         TParseCase{"2012-12-31 23:59:59.9996", At(2013, 1, 1)}));

class TextToDateTimeInvalid : public testing::TestWithParam<const char*> {};

TEST_P(TextToDateTimeInvalid, ThrowsConversionErrorQuotingTheText) {
    const QString text = QString::fromUtf8(GetParam());
    try {
        TextToDateTime(text);
        ADD_FAILURE() << "no error for '" << GetParam() << "'";
    } catch (const TConversionError& error) {
        EXPECT_EQ(error.Text().toStdString(), "'" + text.toStdString() + "' is not a valid date and time");
    }
    // Seeded with 42 so the check below sees any write made by a failed parse.
    TDateTime value(42);
    EXPECT_FALSE(TryTextToDateTime(text, value));
    EXPECT_EQ(value.Serial(), 42) << "a failed parse must leave the value alone";
}

// 2013-02-29 is not a leap day. 1900-02-29 fails the century rule, while 2000-02-29 is accepted
// above. Hour 24 and a 60th minute or second are refused, as are year 0000, two-digit years, other
// separators, an hour without minutes, a zone suffix and a bare time. The last case would round
// like the ".9996" case, carrying past 9999-12-31.
INSTANTIATE_TEST_SUITE_P(Cases, TextToDateTimeInvalid,
                         testing::Values("abc", "", "   ", "2013-02-29", "1900-02-29", "2012-13-01",
                                         "2012-00-10", "2012-04-31", "2012-03-05 25:00", "2012-03-05 24:00",
                                         "2012-03-05 12:60", "2012-03-05 12:00:60", "0000-01-01", "12-03-05",
                                         "2012/03/05", "05.03.2012", "2012-03-05 14", "2012-03-05 14:07:09 x",
                                         "2012-03-05x14:07", "2012-03-05 14:07+01:00", "14:07:09",
                                         "9999-12-31 23:59:59.9999"));

// ---- numbers ----------------------------------------------------------------------

struct TIntCase {
    const char* Text;
    int Expected;
};

class TextToIntCases : public testing::TestWithParam<TIntCase> {};

TEST_P(TextToIntCases, Converts) {
    // A result of 0 cannot tell "0" apart from bad input; the table relies on that.
    EXPECT_EQ(TextToInt(QString::fromUtf8(GetParam().Text)), GetParam().Expected) << GetParam().Text;
}

// Exactly the 32-bit int range is accepted. 2147483648 gives 0, with no clamping or wrapping. The
// minimum is spelled -2147483647 - 1 because 2147483648 is not an int literal. Outer spaces and a
// leading sign are allowed; inner spaces, decimals, grouping and hex are not.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntCases,
                         testing::Values(TIntCase{"12", 12}, TIntCase{" 12 ", 12}, TIntCase{"-3", -3},
                                         TIntCase{"+7", 7}, TIntCase{"0", 0},
                                         TIntCase{"2147483647", 2147483647},
                                         TIntCase{"-2147483648", -2147483647 - 1}, TIntCase{"2147483648", 0},
                                         TIntCase{"99999999999", 0}, TIntCase{"12x", 0}, TIntCase{"x12", 0},
                                         TIntCase{"1 2", 0}, TIntCase{"1.5", 0}, TIntCase{"1,000", 0},
                                         TIntCase{"0x10", 0}, TIntCase{"", 0}, TIntCase{"-", 0}));

struct TFloatCase {
    const char* Text;
    double Expected;
};

class TextToFloatUs : public testing::TestWithParam<TFloatCase> {
protected:
    // Built before and destroyed after each case, so every TextToFloat call in this suite sees the
    // US locale.
    LocaleFixture Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TEST_P(TextToFloatUs, Converts) {
    EXPECT_DOUBLE_EQ(TextToFloat(QString::fromUtf8(GetParam().Text)), GetParam().Expected) << GetParam().Text;
}

// Under the US locale only '.' is a decimal point, an exponent is accepted, and any comma, "nan"
// or "inf" gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextToFloatUs,
                         testing::Values(TFloatCase{"1.5", 1.5}, TFloatCase{" -2.25 ", -2.25},
                                         TFloatCase{"3", 3}, TFloatCase{"1e3", 1000}, TFloatCase{"", 0},
                                         TFloatCase{"abc", 0}, TFloatCase{"1,5", 0}, TFloatCase{"1,234.5", 0},
                                         TFloatCase{"1.5x", 0}, TFloatCase{"nan", 0}, TFloatCase{"inf", 0}));

class TextToFloatGerman : public testing::TestWithParam<TFloatCase> {
protected:
    LocaleFixture Locale{QLocale(QLocale::German, QLocale::Germany)};
};

TEST_P(TextToFloatGerman, AcceptsCommaAndPoint) {
    EXPECT_DOUBLE_EQ(TextToFloat(QString::fromUtf8(GetParam().Text)), GetParam().Expected) << GetParam().Text;
}

// Under German both ',' and '.' act as the decimal point. Text holding both, as in "1.234,5",
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToFloatGerman,
    testing::Values(TFloatCase{"1,5", 1.5}, TFloatCase{"1.5", 1.5}, TFloatCase{"-0,75", -0.75},
                    // No thousands separators in either reading: the point is a decimal point.
                    TFloatCase{"1.500", 1.5}, TFloatCase{"1.234,5", 0}, TFloatCase{"", 0},
                    TFloatCase{"x", 0}));

struct TFloatTextCase {
    double Value;
    const char* Expected;
};

class FloatToTextCases : public testing::TestWithParam<TFloatTextCase> {};

// The output has exactly two decimals.
TEST_P(FloatToTextCases, TwoDecimalsWithPoint) {
    // German default locale: the result must still use "." and no grouping.
    LocaleFixture german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToText(GetParam().Value).toStdString(), GetParam().Expected) << GetParam().Value;
}

// 2.675 and 1.005 are stored as doubles slightly below the half, yet the expected text rounds them
// up. -0.004 gives "0.00", with no minus sign. 1e12 is written out in full without an exponent.
// 0.1 + 0.2, which is 0.30000000000000004, gives "0.30".
INSTANTIATE_TEST_SUITE_P(Cases, FloatToTextCases,
                         testing::Values(TFloatTextCase{1234.5, "1234.50"}, TFloatTextCase{0, "0.00"},
                                         TFloatTextCase{3, "3.00"}, TFloatTextCase{-0.004, "0.00"},
                                         TFloatTextCase{0.004, "0.00"}, TFloatTextCase{-0.005, "-0.01"},
                                         TFloatTextCase{2.675, "2.68"}, TFloatTextCase{1.005, "1.01"},
                                         TFloatTextCase{-1.005, "-1.01"},
                                         TFloatTextCase{1234567.891, "1234567.89"},
                                         TFloatTextCase{1e12, "1000000000000.00"},
                                         TFloatTextCase{0.1 + 0.2, "0.30"}));

// ---- texts ------------------------------------------------------------------------

struct TSplitCase {
    const char* Text;
    const char* Separator;
    QStringList Expected;
};

void PrintTo(const TSplitCase& c, std::ostream* out) {
    *out << '"' << c.Text << "\" by \"" << c.Separator << '"';
}

class SplitTextCases : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitTextCases, Splits) {
    const TSplitCase& c = GetParam();
    // Pre-filled so the expectations prove that SplitText replaces the list's contents rather than
    // appending.
    QStringList list{"left", "over"};
    SplitText(QString::fromUtf8(c.Text), QString::fromUtf8(c.Separator), list);
    EXPECT_EQ(list, c.Expected) << list.join(QLatin1Char('|')).toStdString();
}

// Empty pieces are kept, including one after a trailing separator: "a,b," gives three items. Empty
// text gives an empty list. Matching is case-sensitive ("aXbxc" by "x"), spaces inside pieces are
// kept, and an empty separator returns the whole text as one item.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextCases,
    testing::Values(TSplitCase{"a,b,", ",", {"a", "b", ""}}, TSplitCase{",a", ",", {"", "a"}},
                    TSplitCase{",", ",", {""}}, TSplitCase{"", ",", {}}, TSplitCase{"a", ",", {"a"}},
                    TSplitCase{"a,,b", ",", {"a", "", "b"}}, TSplitCase{",,", ",", {"", "", ""}},
                    TSplitCase{"a; b;c", ";", {"a", " b", "c"}}, TSplitCase{"a||b||", "||", {"a", "b", ""}},
                    TSplitCase{"||", "||", {""}}, TSplitCase{"aXbxc", "x", {"aXb", "c"}},
                    TSplitCase{"abc", "", {"abc"}}));

} // namespace
