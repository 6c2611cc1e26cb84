#pragma once
// The hotel as its printed documents show it: name, two address lines,
// phone, the welcome slogan and the logo picture, kept in "Config.ini"
// (section "Company") and the data folder ("Logo.jpg") by the settings.

#include <QString>

struct THotelInformation {
    QString Name;
    QString Address;
    QString City; // the second address line
    QString Phone;
    QString WelcomeSlogan;
    QString LogoFile; // may be missing or unreadable; documents then go without it
};

// What the data folder's files hold now, the defaults for what is not set.
THotelInformation LoadHotelInformation();
