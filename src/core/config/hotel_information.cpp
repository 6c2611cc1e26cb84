/*
 * Builds the hotel's printed details from the Company section of Config.ini; each field falls back
 * to its default when its key is absent.
 */
#include "core/config/hotel_information.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/ini_file.h"

THotelInformation LoadHotelInformation() {
    const TIniFile config(GetConfigFileName());
    THotelInformation hotel;
    hotel.Name = config.ReadString(CompanySection, CompanyNameKey, DefaultCompanyName);
    hotel.Address = config.ReadString(CompanySection, CompanyAddressKey, DefaultCompanyAddress);
    hotel.City = config.ReadString(CompanySection, CompanyCityKey, DefaultCompanyCity);
    hotel.Phone = config.ReadString(CompanySection, CompanyPhoneKey, DefaultCompanyPhone);
    hotel.WelcomeSlogan = config.ReadString(CompanySection, CompanySloganKey, DefaultCompanySlogan);
    // The logo path is built without checking that the file exists.
    hotel.LogoFile = GetDataFolder() + LogoFileName;
    return hotel;
}
