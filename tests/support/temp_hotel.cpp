/*
 * Builds a throwaway hotel: a temporary data folder, on the server engine a fresh server database
 * whose connection string is set as the override, then the application with its store opened. The
 * destructor closes the application before clearing both overrides, so later tests see the
 * defaults.
 */
#include "temp_hotel.h"

#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/store/first_start.h"
#include "support/test_server.h"

#include <stdexcept>

TTempHotel::TTempHotel(TEngine engine) {
    if (!Dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    if (engine == TEngine::Server) {
        Server = std::make_unique<TTestServerDatabase>();
        // Without a server App stays null, so Available() is false and Unavailable() gives the
        // server's own reason; no store is opened.
        if (!Server->Available()) {
            Reason = Server->Unavailable();
            return;
        }
        SetDatabaseServerOverride(Server->ConnectionString());
    }
    SetDataFolderOverride(Dir.path());
    PrepareDataFolder();
    App = std::make_unique<THotelApplication>();
    App->OpenStore();
}

TTempHotel::~TTempHotel() {
    App.reset();
    SetDataFolderOverride(QString());
    SetDatabaseServerOverride(QString());
}

QString TTempHotel::Folder() const {
    return WithTrailingSlash(Dir.path());
}

void TTempHotel::Reopen() {
    App->OpenStore();
}

std::string EngineName(const ::testing::TestParamInfo<TTempHotel::TEngine>& info) {
    return info.param == TTempHotel::TEngine::File ? "File" : "Server";
}
