/*
 * Reads and writes the currency symbol in Config.ini and builds money display formats from it. The
 * quoted symbol is cached on first use, so every format from one TResourceManager shows the same
 * symbol.
 */
#include "core/config/resource_manager.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/ini_file.h"
#include "core/platform/number_format.h"

QString TResourceManager::GetCurrency() const {
    return TIniFile(GetConfigFileName()).ReadString(ConfigSection, CurrencyKey, DefaultCurrency);
}

void TResourceManager::SetCurrency(const QString& symbol) const {
    // The cached symbol is not reset, so this object's formats keep showing the old one.
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, symbol);
}

QString TResourceManager::FormatSymbol() const {
    if (!SymbolRead) {
        SymbolInUse = QuoteFormatLiteral(GetCurrency());
        SymbolRead = true;
    }
    return SymbolInUse;
}

QString TResourceManager::GetMoneyFormat() const {
    const QString symbol = FormatSymbol();
    // Two sections joined by ";", the first for positive amounts and the second for negative ones,
    // each beginning with the symbol.
    return symbol + QStringLiteral(",0.00;") + symbol + QStringLiteral("-,0.00");
}

QString TResourceManager::GetTotalMoneyFormat() const {
    const QString symbol = FormatSymbol();
    return QStringLiteral("Total ") + symbol + QStringLiteral(",0.00;Total ") + symbol +
           QStringLiteral("-,0.00");
}
