#pragma once
// A fresh data folder with a new database in a temporary directory, opened
// through the program's own application object (configuration, resources,
// data module and store), as a start of the program would.

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "support/qt_print.h"

#include <QTemporaryDir>
#include <memory>

class TTempHotel {
public:
    TTempHotel();
    ~TTempHotel();

    QString Folder() const; // with trailing "/"
    TFrameManager& Store() { return App->FrameManager(); }
    TMainDataModule& Module() { return App->DataModule(); }
    TSqlConnection& Connection() { return Module().MainConnection; }
    THotelApplication& Application() { return *App; }

    // Closes and reopens, as the next start of the program would.
    void Reopen();

private:
    QTemporaryDir Dir;
    std::unique_ptr<THotelApplication> App;
};
