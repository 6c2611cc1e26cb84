#pragma once
// A fresh data folder with a new database in a temporary directory, opened
// through the program's own application object (configuration, resources,
// data module and store), as a start of the program would. On the server
// engine the hotel is a new database of its own on the tests' private
// PostgreSQL server (support/test_server.h) that the data folder names;
// without that server Available() is false and says why.

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "support/qt_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TTestServerDatabase;

class TTempHotel {
public:
    enum class TEngine { File, Server };
    explicit TTempHotel(TEngine engine = TEngine::File);
    ~TTempHotel();

    bool Available() const { return App != nullptr; }
    QString Unavailable() const { return Reason; }

    QString Folder() const; // with trailing "/"
    TFrameManager& Store() { return App->FrameManager(); }
    TMainDataModule& Module() { return App->DataModule(); }
    TSqlConnection& Connection() { return Module().MainConnection; }
    THotelApplication& Application() { return *App; }

    // Closes and reopens, as the next start of the program would.
    void Reopen();

private:
    QTemporaryDir Dir;
    std::unique_ptr<TTestServerDatabase> Server;
    std::unique_ptr<THotelApplication> App;
    QString Reason;
};

// The engines a test runs on, for INSTANTIATE_TEST_SUITE_P, each named.
inline const TTempHotel::TEngine BothEngines[] = {TTempHotel::TEngine::File, TTempHotel::TEngine::Server};
std::string EngineName(const ::testing::TestParamInfo<TTempHotel::TEngine>& info);
