#pragma once
// A naive wall-clock date and time stored as one double: the number of days
// since 1899-12-30 00:00, with the time of day as the fractional part. Keeping
// it a plain number makes stay arithmetic trivial (nights = check-out minus
// check-in) and lets the value go into the database as a float unchanged.
//
// There are no time zones and no daylight-saving rules: a value means what a
// clock on the wall of the hotel showed.
//
// Serials below zero (dates before 1899-12-30) follow plain arithmetic: the
// value is always "whole days plus a fraction of a day", so -0.75 is
// 1899-12-29 06:00. Values outside the years 1 to 9999, NaN and infinities are
// invalid: Date() and Time() then return invalid QDate/QTime values and the
// formatting functions throw TConversionError.

#include <QDate>
#include <QString>
#include <QTime>
#include <compare>

class TDateTime {
public:
    TDateTime() = default;
    explicit TDateTime(double serial) : Value(serial) {}

    // Throw TConversionError for an invalid date or time, or a year outside 1..9999.
    static TDateTime FromDate(const QDate& date);
    static TDateTime FromDateTime(const QDate& date, const QTime& time);
    // The local wall clock, to the second (the stored texts carry no milliseconds).
    static TDateTime Now();
    static TDateTime Today();

    double Serial() const { return Value; }
    bool IsValid() const;

    // Both round the serial to the nearest millisecond first, so a value a hair
    // below midnight is the next day at 00:00:00.000, never 23:59:59.999 or 24:00.
    QDate Date() const;
    QTime Time() const;

    TDateTime DateOnly() const;
    bool IsMidnight() const;
    TDateTime AddDays(int days) const;

    // Two values are equal when they name the same millisecond; the tiny
    // floating-point noise left by arithmetic on serials does not matter.
    friend bool operator==(TDateTime left, TDateTime right) {
        return left.Milliseconds() == right.Milliseconds();
    }
    friend std::partial_ordering operator<=>(TDateTime left, TDateTime right) {
        return left.Milliseconds() <=> right.Milliseconds();
    }

    friend double operator-(TDateTime later, TDateTime earlier);

private:
    // The serial in whole milliseconds (as a double, so NaN and huge values survive).
    double Milliseconds() const;

    double Value = 0;
};

// The distance in days (with the time of day as fraction), to the millisecond.
double operator-(TDateTime later, TDateTime earlier);

// Formats with our own fixed tokens, never with the user's locale. Tokens are
// case-insensitive: yyyy (yyy and longer runs too), yy (and y), m, mm, d, dd,
// h, hh, n, nn, s, ss, zzz and z (milliseconds without padding). "m"/"mm"
// coming after an hour token, with only literal text between, are minutes.
// Text in double or single quotes is copied as it is; so is every other
// character, digits and separators included.
QString FormatDateTime(const QString& pattern, TDateTime value);

// The program's fixed short date ("yyyy-mm-dd") and long time ("hh:nn:ss").
QString DateToText(TDateTime value);
QString TimeToText(TDateTime value);
