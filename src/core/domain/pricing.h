#pragma once
// The money of a reservation: what one night costs under a rate, how nights
// add up, how the per-night breakdown is written, and how services, tax,
// discount, total, paid and balance relate. Pure functions; the editor and
// the plan pricing call them.

#include "core/platform/date_time.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The eight prices of a rate row.
struct TRatePrices {
    double SingleFirst = 0, SingleExtension = 0;
    double MultiFirst = 0, MultiExtension = 0;
    double ChildFirst = 0, ChildExtension = 0;
    double InfantFirst = 0, InfantExtension = 0;
};

// One night's amount: the "First" prices for the first priced night, the
// "Extension" prices after; fewer than two adults take the single price.
double NightAmount(const TRatePrices& prices, bool firstNight, int adults, int children, int infants);

// A night amount as shown and listed: two decimals, the regional separator.
QString NightAmountText(double amount);

// Nights of a stay: check-out minus check-in in days, rounded.
int NightCount(TDateTime checkIn, TDateTime checkOut);

// "yyyy-mm-dd|0.00" per night, joined by "#"; the i-th amount belongs to
// check-in + i days. Amounts are written with a point whatever the regional
// settings, so the text reads the same on any machine.
QString BuildDailyRate(TDateTime checkIn, const QList<double>& nightAmounts);
// The same from nights on their own dates (a stay whose first nights no plan
// covers starts later than its check-in).
QString BuildDailyRate(const QList<QPair<QDate, double>>& nights);

struct TDailyRateEntry {
    QString Date;
    double Amount = 0;
};
// Reads a DailyRate text back (also one written with a regional comma).
QList<TDailyRateEntry> ParseDailyRate(const QString& dailyRate);

// Tax typed by the user: a negative value or text that is not a number is 0.
double TaxFromText(const QString& text);

double ReservationTotal(double roomTotal, double serviceTotal, double tax, double discount);
double ReservationBalance(double total, double paid);
