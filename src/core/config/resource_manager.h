#pragma once
// The currency symbol and the money display formats built from it.
//
// The formats keep the symbol they first read (at the program's start)
// for as long as this object lives: screens made before and after a change
// in the settings show the same symbol, never two side by side, and the
// new one shows everywhere after the next start.

#include <QString>

class TResourceManager {
public:
    // "Config.ini" [Config] Currency, default "$".
    QString GetCurrency() const;
    // Writes the symbol unchanged; the formats show it after the next start.
    void SetCurrency(const QString& symbol) const;
    // C + ",0.00;" + C + "-,0.00": $1,234.50 and $-1,234.50 with "$".
    QString GetMoneyFormat() const;
    // "Total " + C + ",0.00;Total " + C + "-,0.00", for sums in grid footers and group rows.
    QString GetTotalMoneyFormat() const;

private:
    // The symbol as it may stand inside a format: quoted when it holds format
    // characters. Read once.
    QString FormatSymbol() const;

    mutable QString SymbolInUse;
    mutable bool SymbolRead = false;
};
