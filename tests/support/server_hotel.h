#pragma once
// A desk on a test database of the server: a data folder of its own whose
// settings name the database, and the program's store opened on it (an empty
// database gets the schema). OpenError says why it did not open.

#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/platform/errors.h"
#include "core/store/first_start.h"
#include "core/store/hotel_application.h"

#include <QTemporaryDir>
#include <memory>

class TServerHotel {
public:
    explicit TServerHotel(const QString& server) {
        SetDataFolderOverride(Dir.path());
        SetDatabaseServerOverride(server);
        PrepareDataFolder();
        App = std::make_unique<THotelApplication>();
        try {
            App->OpenStore();
        } catch (const THotelError&) {
            // OpenError says why.
        }
    }
    ~TServerHotel() {
        App.reset();
        SetDatabaseServerOverride(QString());
        SetDataFolderOverride(QString());
    }
    TServerHotel(const TServerHotel&) = delete;
    TServerHotel& operator=(const TServerHotel&) = delete;
    THotelApplication& Application() { return *App; }

private:
    QTemporaryDir Dir;
    std::unique_ptr<THotelApplication> App;
};
