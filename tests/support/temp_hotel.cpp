#include "temp_hotel.h"

#include "core/config/data_folder.h"
#include "core/store/first_start.h"

#include <stdexcept>

TTempHotel::TTempHotel() {
    if (!Dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    SetDataFolderOverride(Dir.path());
    PrepareDataFolder();
    App = std::make_unique<THotelApplication>();
    App->OpenStore();
}

TTempHotel::~TTempHotel() {
    App.reset();
    SetDataFolderOverride(QString());
}

QString TTempHotel::Folder() const {
    return WithTrailingSlash(Dir.path());
}

void TTempHotel::Reopen() {
    App->OpenStore();
}
