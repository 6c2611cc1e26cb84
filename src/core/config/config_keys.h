/*
 * Names every section and key the program reads from its two INI files, with the value each read
 * falls back to when the key is absent. Readers and writers both pass these to TIniFile, so one
 * spelling serves reading and writing alike.
 */
#pragma once
// Sections, keys and defaults of "Install.ini" and "Config.ini".

#include <QString>

inline const QString InstallSection = QStringLiteral("Install");
// Read from Install.ini beside the program, not from the data folder, because GetDataFolder uses
// it to move the data folder itself.
inline const QString InstallDBFolderKey = QStringLiteral("DBFolder");

inline const QString ConfigSection = QStringLiteral("Config");
inline const QString CurrencyKey = QStringLiteral("Currency");
inline const QString DefaultCurrency = QStringLiteral("$");
inline const QString DBNameKey = QStringLiteral("DBName");
// Used when DBName is absent or empty; DatabaseFileIn resolves a relative name inside the data
// folder.
inline const QString DefaultDBName = QStringLiteral("CDB.mdb");

inline const QString CompanySection = QStringLiteral("Company");
inline const QString CompanyNameKey = QStringLiteral("Name");
inline const QString CompanyAddressKey = QStringLiteral("Address");
inline const QString CompanyCityKey = QStringLiteral("City");
inline const QString CompanyPhoneKey = QStringLiteral("Phone");
inline const QString CompanySloganKey = QStringLiteral("WelcomeSlogan");
inline const QString DefaultCompanyName = QStringLiteral("Corvane Software Company Inc.");
inline const QString DefaultCompanyAddress = QStringLiteral("12 Harbour Street");
inline const QString DefaultCompanyCity = QStringLiteral("Westport, WP 4021");
inline const QString DefaultCompanyPhone = QStringLiteral("Phone: +1 555 0100");
inline const QString DefaultCompanySlogan =
    QStringLiteral("Thank you for staying with us, we hope to have you again with us.");

// No key holds this name: the logo always lies in the data folder under it.
inline const QString LogoFileName = QStringLiteral("Logo.jpg");

// Column widths of grids, one section per screen; keys are the columns' names.
inline constexpr int DefaultColumnWidth = 64;
