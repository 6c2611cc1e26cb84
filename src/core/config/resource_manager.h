#pragma once
// The currency symbol and the money display formats built from it.

#include <QString>

class TResourceManager {
public:
    // "Config.ini" [Config] Currency, default "$".
    QString GetCurrency() const;
    // Writes the symbol unchanged.
    void SetCurrency(const QString& symbol) const;
    // C + ",0.00;" + C + "-,0.00": $1,234.50 and $-1,234.50 with "$".
    QString GetMoneyFormat() const;
    // "Total " + C + ",0.00;Total " + C + "-,0.00", for sums in grid footers and group rows.
    QString GetTotalMoneyFormat() const;

private:
    // The symbol as it may stand inside a format: quoted when it holds format characters.
    QString FormatSymbol() const;
};
