#pragma once
// The objects one run works with, owned in one place: the resources (money
// formats), the configuration ("Config.ini", column widths), the data module
// (connection and queries) and the store (TFrameManager). They are created in
// that order and freed in the reverse one, so the database is closed before
// the configuration goes. The program, hotelctl and the test fixture each make
// one; at most one exists at a time, and the functions below reach it.

#include <QString>
#include <memory>

class TConfigManager;
class TFrameManager;
class TMainDataModule;
class TResourceManager;

class THotelApplication {
public:
    // Resources and configuration of the data folder as it is now set
    // (SetDataFolderOverride first); the store is opened separately.
    THotelApplication();
    ~THotelApplication();
    THotelApplication(const THotelApplication&) = delete;
    THotelApplication& operator=(const THotelApplication&) = delete;

    // Opens the data folder's database (never creating one) and loads the
    // rate types and users. Throws THotelError("database error") when it
    // cannot be used; OpenError then says why, in the engine's words.
    // ReadOnly: for commands that only read; the file is opened read-only
    // and never upgraded.
    enum class TAccess { ReadWrite, ReadOnly };
    void OpenStore(TAccess access = TAccess::ReadWrite);
    QString OpenError() const;
    // True when the last open failed because the database server asks for a
    // password that was not given, or refused the one given.
    bool OpenNeedsPassword() const;
    // Closes the database; the configuration stays until the object goes.
    void CloseStore();
    bool HasStore() const { return Store != nullptr; }

    TFrameManager& FrameManager();
    TMainDataModule& DataModule() { return *Module; }
    TConfigManager& ConfigManager() { return *Config; }
    TResourceManager& ResourceManager() { return *Resources; }

    // The one alive, or null.
    static THotelApplication* Instance();

private:
    std::unique_ptr<TResourceManager> Resources;
    std::unique_ptr<TConfigManager> Config;
    std::unique_ptr<TMainDataModule> Module;
    std::unique_ptr<TFrameManager> Store;
};

// The running application's store; throws THotelError("database error") when
// no store is open. HasFrameManager tells whether one is.
TFrameManager& FrameManager();
bool HasFrameManager();
// The running application's configuration and resources; null when no
// application object exists (a widget shown on its own in a test).
TConfigManager* ConfigManager();
TResourceManager* ResourceManager();
