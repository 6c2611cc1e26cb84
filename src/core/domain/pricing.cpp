/*
 * Prices the nights of a stay from a rate's eight prices and packs the per-night amounts into the
 * DailyRate text, which ParseDailyRate reads back. Writer and reader share "#" between entries and
 * "|" between date and amount; the reader also accepts a comma as the decimal mark. Total and
 * balance are plain sums and differences.
 */
#include "core/domain/pricing.h"

#include "core/platform/number_format.h"
#include "core/platform/value_conversions.h"

#include <QLocale>
#include <cmath>

double NightAmount(const TRatePrices& p, bool firstNight, int adults, int children, int infants) {
    // Zero adults also count as single; the adult term is then 0, so only children and infants add
    // anything.
    const bool single = adults < 2;
    const double adult = firstNight ? (single ? p.SingleFirst : p.MultiFirst)
                                    : (single ? p.SingleExtension : p.MultiExtension);
    const double child = firstNight ? p.ChildFirst : p.ChildExtension;
    const double infant = firstNight ? p.InfantFirst : p.InfantExtension;
    // Two adults at MultiFirst 80 and one child at ChildFirst 20 give 2*80 + 1*20 = 180.
    return adults * adult + children * child + infants * infant;
}

QString NightAmountText(double amount) {
    return FormatNumber(QStringLiteral("0.00"), amount);
}

int NightCount(TDateTime checkIn, TDateTime checkOut) {
    // The difference is in days; lround makes a 2.98-day span count as 3 nights.
    return int(std::lround(checkOut - checkIn));
}

QString BuildDailyRate(TDateTime checkIn, const QList<double>& nightAmounts) {
    QStringList entries;
    entries.reserve(nightAmounts.size());
    for (int i = 0; i < nightAmounts.size(); ++i)
        entries << DateToText(checkIn.AddDays(i)) + QLatin1Char('|') + FloatToText(nightAmounts[i]);
    return entries.join(QLatin1Char('#'));
}

QString BuildDailyRate(const QList<QPair<QDate, double>>& nights) {
    QStringList entries;
    entries.reserve(nights.size());
    for (const auto& [date, amount] : nights)
        entries << DateToText(TDateTime::FromDate(date)) + QLatin1Char('|') + FloatToText(amount);
    return entries.join(QLatin1Char('#'));
}

QList<TDailyRateEntry> ParseDailyRate(const QString& dailyRate) {
    QList<TDailyRateEntry> entries;
    if (dailyRate.isEmpty())
        return entries;
    for (const QString& part : dailyRate.split(QLatin1Char('#'))) {
        const int bar = part.indexOf(QLatin1Char('|'));
        TDailyRateEntry entry;
        // An entry without "|" keeps its whole text as the date and an Amount of 0.
        entry.Date = bar < 0 ? part : part.left(bar);
        if (bar >= 0) {
            QString amount = part.mid(bar + 1);
            // Commas become points before the C-locale parse, so "12,50" reads 12.5; text that
            // still fails to parse reads 0.
            amount.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            entry.Amount = QLocale::c().toDouble(amount, &ok);
            if (!ok)
                entry.Amount = 0;
        }
        entries << entry;
    }
    return entries;
}

double TaxFromText(const QString& text) {
    const double tax = TextToFloat(text);
    // A negative tax is clamped to 0 before it enters the total.
    return tax < 0 ? 0 : tax;
}

double ReservationTotal(double roomTotal, double serviceTotal, double tax, double discount) {
    // Tax is added and discount subtracted: room 200, services 30, tax 23 and discount 10 give
    // 243.
    return serviceTotal + roomTotal + tax - discount;
}

double ReservationBalance(double total, double paid) {
    return total - paid;
}
