#pragma once
// A fresh data folder with a new database, connected through the program's
// own data module and FrameManager, in a temporary directory.

#include "core/store/main_data_module.h"
#include "core/store/frame_manager.h"
#include "support/qt_print.h"

#include <QTemporaryDir>
#include <memory>

class TTempHotel {
public:
    TTempHotel();
    ~TTempHotel();

    QString Folder() const; // with trailing "/"
    TFrameManager& Store() { return *Manager; }
    TMainDataModule& Module() { return DataModule; }
    TSqlConnection& Connection() { return DataModule.MainConnection; }

    // Closes and reopens, as the next start of the program would.
    void Reopen();

private:
    QTemporaryDir Dir;
    TMainDataModule DataModule;
    std::unique_ptr<TFrameManager> Manager;
};
