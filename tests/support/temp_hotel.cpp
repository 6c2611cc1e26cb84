#include "temp_hotel.h"

#include "core/config/data_folder.h"
#include "core/store/first_start.h"

#include <stdexcept>

TTempHotel::TTempHotel() {
    if (!Dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    SetDataFolderOverride(Dir.path());
    PrepareDataFolder();
    Manager = std::make_unique<TFrameManager>(DataModule);
    FrameManager = Manager.get();
}

TTempHotel::~TTempHotel() {
    if (FrameManager == Manager.get())
        FrameManager = nullptr;
    Manager.reset();
    SetDataFolderOverride(QString());
}

QString TTempHotel::Folder() const { return WithTrailingSlash(Dir.path()); }

void TTempHotel::Reopen() {
    Manager.reset();
    Manager = std::make_unique<TFrameManager>(DataModule);
    FrameManager = Manager.get();
}
