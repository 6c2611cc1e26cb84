/*
 * Checks TDateTime, a date and time held as a double serial: whole days from 1899-12-30 plus the
 * time as a fraction of a day, rounded to the millisecond when split. The cases cover splitting a
 * serial into QDate and QTime, building one back, rejecting invalid or out-of-range input, day
 * arithmetic, comparisons and the clock. They also cover FormatDateTime's pattern tokens and the
 * fixed date and time texts.
 */
#include "core/platform/date_time.h"

#include "core/platform/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// At goes through FromDateTime, which throws on an invalid date or time, so each call must name a
// real date and time.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return TDateTime::FromDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// ---- serial <-> date and time -------------------------------------------------

struct TSerialCase {
    // Serial counts days from 1899-12-30, with the time as a fraction of a day, e.g. 0.25 is
    // 06:00.
    double Serial;
    QDate Date;
    QTime Time;
};

class SerialSplit : public testing::TestWithParam<TSerialCase> {};

TEST_P(SerialSplit, GivesDateAndTimeOfDay) {
    const TSerialCase& c = GetParam();
    // Date and Time round to the nearest millisecond before splitting, so a value within half a
    // millisecond of midnight belongs to the next day, and Time never reads 24:00.
    const TDateTime value(c.Serial);
    EXPECT_EQ(value.Date(), c.Date) << c.Serial;
    EXPECT_EQ(value.Time(), c.Time) << c.Serial;
}

// Before the epoch, the day is the whole number below and the fraction counts forward from it:
// -0.75 is day -1 plus 0.25, i.e. 06:00 on 1899-12-29.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialSplit,
    testing::Values(TSerialCase{0, QDate(1899, 12, 30), QTime(0, 0)},
                    TSerialCase{1, QDate(1899, 12, 31), QTime(0, 0)},
                    TSerialCase{2, QDate(1900, 1, 1), QTime(0, 0)},
                    TSerialCase{0.5, QDate(1899, 12, 30), QTime(12, 0)},
                    TSerialCase{0.25, QDate(1899, 12, 30), QTime(6, 0)},
                    // 2012-02-29 is serial 40968 (a leap day).
                    TSerialCase{40968.75, QDate(2012, 2, 29), QTime(18, 0)},
                    // Just below a whole day: rounds to midnight of the next day, never 24:00.
                    TSerialCase{0.99999999999, QDate(1899, 12, 31), QTime(0, 0)},
                    TSerialCase{40968.9999999999, QDate(2012, 3, 1), QTime(0, 0)},
                    // Half a millisecond below midnight still rounds up.
                    TSerialCase{1 - 0.4 / 86'400'000.0, QDate(1899, 12, 31), QTime(0, 0)},
                    // ... while a full millisecond below stays on the old day.
                    TSerialCase{1 - 1.0 / 86'400'000.0, QDate(1899, 12, 30), QTime(23, 59, 59, 999)},
                    // Before the epoch: whole days plus a fraction.
                    TSerialCase{-1, QDate(1899, 12, 29), QTime(0, 0)},
                    TSerialCase{-0.75, QDate(1899, 12, 29), QTime(6, 0)}));

struct TRoundTripCase {
    QDate Date;
    QTime Time;
};

class DateTimeRoundTrip : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(DateTimeRoundTrip, FromDateTimeGivesBackDateAndTime) {
    const TRoundTripCase& c = GetParam();
    // Round trips span year 1 to 9999 and keep milliseconds exactly.
    const TDateTime value = TDateTime::FromDateTime(c.Date, c.Time);
    EXPECT_EQ(value.Date(), c.Date);
    EXPECT_EQ(value.Time(), c.Time);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateTimeRoundTrip,
                         testing::Values(TRoundTripCase{QDate(2012, 3, 5), QTime(14, 7, 9)},
                                         TRoundTripCase{QDate(2000, 2, 29), QTime(0, 0)},
                                         TRoundTripCase{QDate(2012, 12, 31), QTime(23, 59, 59, 999)},
                                         TRoundTripCase{QDate(2013, 1, 1), QTime(0, 0, 0, 1)},
                                         TRoundTripCase{QDate(1899, 12, 29), QTime(18, 30)},
                                         TRoundTripCase{QDate(1, 1, 1), QTime(0, 0)},
                                         TRoundTripCase{QDate(9999, 12, 31), QTime(23, 59, 59, 999)}));

TEST(TDateTime, KnownSerials) {
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Serial(), 0);
    EXPECT_EQ(TDateTime::FromDate(QDate(2012, 2, 29)).Serial(), 40968);
    EXPECT_EQ(TDateTime::FromDate(QDate(2000, 1, 1)).Serial(), 36526);
    // 5 March 2012 is 40968 + 5 = 40973, and 18:00 adds 0.75.
    EXPECT_DOUBLE_EQ(At(2012, 3, 5, 18).Serial(), 40973.75);
    // 29 December 1899 is day -1, and 06:00 adds 0.25, giving -0.75.
    EXPECT_DOUBLE_EQ(At(1899, 12, 29, 6).Serial(), -0.75);
    // A default-constructed value is serial 0, the epoch at midnight.
    EXPECT_EQ(TDateTime().Serial(), 0);
}

TEST(TDateTime, RejectsInvalidInput) {
    // FromDate throws TConversionError for a null date and for years outside 1 to 9999;
    // FromDateTime also throws for a null time.
    EXPECT_THROW(TDateTime::FromDate(QDate()), TConversionError);
    EXPECT_THROW(TDateTime::FromDate(QDate(-5, 1, 1)), TConversionError);
    EXPECT_THROW(TDateTime::FromDate(QDate(10000, 1, 1)), TConversionError);
    EXPECT_THROW(TDateTime::FromDateTime(QDate(2012, 3, 5), QTime()), TConversionError);
}

TEST(TDateTime, OutOfRangeValuesAreInvalid) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // NaN, the infinities and serials outside the 0001-01-01 to 9999-12-31 span construct without
    // error but give an invalid value: Date and Time are invalid, IsMidnight is false, and
    // DateToText throws.
    for (const double serial :
         {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, 1e300, 3e6, -7e5}) {
        const TDateTime value(serial);
        EXPECT_FALSE(value.IsValid()) << serial;
        EXPECT_FALSE(value.Date().isValid()) << serial;
        EXPECT_FALSE(value.Time().isValid()) << serial;
        EXPECT_FALSE(value.IsMidnight()) << serial;
        EXPECT_THROW(DateToText(value), TConversionError) << serial;
    }
    // Both ends of the span itself are valid.
    EXPECT_TRUE(At(9999, 12, 31, 23, 59, 59, 999).IsValid());
    EXPECT_TRUE(At(1, 1, 1).IsValid());
}

TEST(TDateTime, DateOnlyAndMidnight) {
    const TDateTime afternoon = At(2012, 12, 31, 15, 30);
    // DateOnly drops the time of day, giving midnight of the same day.
    EXPECT_EQ(afternoon.DateOnly(), TDateTime::FromDate(QDate(2012, 12, 31)));
    EXPECT_FALSE(afternoon.IsMidnight());
    EXPECT_TRUE(afternoon.DateOnly().IsMidnight());

    // Rounding to the millisecond decides the day here as well.
    const TDateTime almostNextDay(40968.9999999999);
    // 40968.9999999999 rounds to 40969.000 at the millisecond, so its day is 1 March and it counts
    // as midnight.
    EXPECT_EQ(almostNextDay.DateOnly().Serial(), 40969);
    EXPECT_TRUE(almostNextDay.IsMidnight());

    // Before the epoch the day is the one below, not the one nearer zero.
    EXPECT_EQ(TDateTime(-0.75).DateOnly().Serial(), -1);
}

TEST(TDateTime, AddDaysCrossesMonthAndYearEnds) {
    // AddDays moves by whole days and keeps the time of day; 2012 has a 29 February, 2013 does
    // not.
    EXPECT_EQ(At(2012, 2, 28, 14).AddDays(1), At(2012, 2, 29, 14));
    EXPECT_EQ(At(2013, 2, 28, 14).AddDays(1), At(2013, 3, 1, 14));
    EXPECT_EQ(At(2012, 12, 31, 9).AddDays(1), At(2013, 1, 1, 9));
    EXPECT_EQ(At(2013, 1, 1).AddDays(-1), At(2012, 12, 31));
    EXPECT_EQ(At(2012, 3, 5).AddDays(0), At(2012, 3, 5));
}

TEST(TDateTime, NightsAreTheDifference) {
    // Subtraction gives the difference of serials in days: whole dates give the nights between
    // them, and times give fractions, e.g. 14:00 to 11:00 the next day is 21/24.
    EXPECT_EQ(At(2013, 1, 2) - At(2012, 12, 30), 3);
    EXPECT_EQ(At(2012, 3, 1) - At(2012, 2, 28), 2);
    EXPECT_EQ(At(2012, 2, 28) - At(2012, 3, 1), -2);
    EXPECT_DOUBLE_EQ(At(2012, 3, 5, 14) - At(2012, 3, 5, 12), 2.0 / 24);
    EXPECT_DOUBLE_EQ(At(2012, 3, 6, 11) - At(2012, 3, 5, 14), 21.0 / 24);
}

TEST(TDateTime, Comparisons) {
    const TDateTime morning = At(2012, 3, 5, 9);
    const TDateTime evening = At(2012, 3, 5, 21);
    EXPECT_LT(morning, evening);
    EXPECT_LE(morning, evening);
    EXPECT_GT(evening, morning);
    EXPECT_GE(evening, evening);
    EXPECT_NE(morning, evening);
    EXPECT_EQ(morning, At(2012, 3, 5, 9));
    // Arithmetic noise below a millisecond does not make two values differ.
    EXPECT_EQ(TDateTime(morning.Serial() + 1e-11), morning);
    // A full millisecond does make two values differ, so equality works at millisecond resolution.
    EXPECT_LT(morning, TDateTime(morning.Serial() + 1.0 / 86'400'000));
}

TEST(TDateTime, NowAndToday) {
    // Reading the date before and after the calls lets the checks hold even if midnight passes
    // during the test.
    const QDate before = QDate::currentDate();
    const TDateTime now = TDateTime::Now();
    const TDateTime today = TDateTime::Today();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today.IsMidnight());
    EXPECT_TRUE(today.Date() == before || today.Date() == after);
    EXPECT_TRUE(now.Date() == before || now.Date() == after);
    // Now is expected to carry whole seconds, with milliseconds zero.
    EXPECT_EQ(now.Time().msec(), 0);
    EXPECT_LE(today, now);
    // Now lies on Today's date, so their difference is under one day.
    EXPECT_LT(now - today, 1);
}

// ---- formatting --------------------------------------------------------------

struct TFormatCase {
    const char* Pattern;
    const char* Expected;
};

class FormatDateTimeCases : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatDateTimeCases, FormatsSample) {
    // 2012-03-05 14:07:09.045, a Monday.
    const TDateTime sample = At(2012, 3, 5, 14, 7, 9, 45);
    const TFormatCase& c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.Pattern), sample).toStdString(), c.Expected) << c.Pattern;
}

// "mm" right after an hour token reads minutes ("hh:mm:ss" gives 14:07:09) and is the month
// elsewhere; a date token in between, as in "hh dd mm", ends that. "z" prints milliseconds
// unpadded (45), "zzz" pads them to 045, text in ' or " is copied, and so is text without tokens.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDateTimeCases,
                         testing::Values(TFormatCase{"yyyy-mm-dd", "2012-03-05"},
                                         TFormatCase{"yyyy-mm-dd 00.00.00", "2012-03-05 00.00.00"},
                                         TFormatCase{"yyyy-mm-dd 23.59.59", "2012-03-05 23.59.59"},
                                         TFormatCase{"yymmdd", "120305"}, TFormatCase{"hh:nn:ss", "14:07:09"},
                                         TFormatCase{"hh:mm:ss", "14:07:09"}, TFormatCase{"h:m:s", "14:7:9"},
                                         TFormatCase{"hh'h' mm", "14h 07"}, TFormatCase{"d.m.yy", "5.3.12"},
                                         TFormatCase{"dd/mm/yyyy", "05/03/2012"},
                                         TFormatCase{"YYYY-MM-DD HH:NN:SS", "2012-03-05 14:07:09"},
                                         TFormatCase{"hh:nn:ss.zzz", "14:07:09.045"},
                                         TFormatCase{"s.z", "9.45"},
                                         TFormatCase{"yyyy-mm-dd\"T\"hh:nn", "2012-03-05T14:07"},
                                         TFormatCase{"'day' dd 'month' mm", "day 05 month 03"},
                                         TFormatCase{"\"yyyy\" yyyy", "yyyy 2012"},
                                         // A date token between hour and "m" ends the minutes rule.
                                         TFormatCase{"hh dd mm", "14 05 03"}, TFormatCase{"mm hh", "03 14"},
                                         TFormatCase{"", ""}, TFormatCase{"Report", "Report"}));

TEST(FormatDateTime, MidnightLeapDayAndYearEnd) {
    // 1e-10 of a day below 2013-01-01 is far under a millisecond, so formatting rounds it to
    // midnight of the new day, like Date and Time do.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(0)).toStdString(), "1899-12-30 00:00:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", At(2012, 2, 29)).toStdString(), "2012-02-29 00:00:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", At(2012, 12, 31, 23, 59, 59, 999)).toStdString(),
              "2012-12-31 23:59:59.999");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(At(2013, 1, 1).Serial() - 1e-10)).toStdString(),
              "2013-01-01 00:00:00");
    // Years are padded to four digits, and "yy" gives the last two digits with a leading zero.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", At(33, 7, 1)).toStdString(), "0033-07-01");
    EXPECT_EQ(FormatDateTime("yy", At(2005, 7, 1)).toStdString(), "05");
}

TEST(FormatDateTime, FixedShortDateAndLongTime) {
    // DateToText and TimeToText use the fixed forms yyyy-mm-dd and hh:nn:ss.
    EXPECT_EQ(DateToText(At(2012, 3, 5, 14, 7, 9)).toStdString(), "2012-03-05");
    EXPECT_EQ(TimeToText(At(2012, 3, 5, 14, 7, 9)).toStdString(), "14:07:09");
    EXPECT_EQ(TimeToText(At(2012, 3, 5)).toStdString(), "00:00:00");
    // They round like Date and Time, so a value just under a whole day gives the next date at
    // 00:00:00.
    EXPECT_EQ(DateToText(TDateTime(0.99999999999)).toStdString(), "1899-12-31");
    EXPECT_EQ(TimeToText(TDateTime(0.99999999999)).toStdString(), "00:00:00");
}

} // namespace
