/*
 * Keeps one live application object in a file-level pointer that the free functions below read.
 * The constructor builds the resources, configuration and data module and refuses a second object;
 * the destructor frees them in reverse order. OpenStore and CloseStore replace or drop the store,
 * and the free accessors hand out the store, configuration or resources of whatever object is
 * alive.
 */
#include "core/store/hotel_application.h"

#include "core/config/config_manager.h"
#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"

#include <stdexcept>

namespace {
THotelApplication* Current = nullptr;
} // namespace

// Members are built before the body runs, so a refused second object frees its own members and
// leaves Current pointing at the first.
THotelApplication::THotelApplication()
    : Resources(std::make_unique<TResourceManager>()), Config(std::make_unique<TConfigManager>()),
      Module(std::make_unique<TMainDataModule>()) {
    // Two would fight over the one database connection the screens reach.
    if (Current)
        throw std::logic_error("only one application object may exist at a time");
    Current = this;
}

THotelApplication::~THotelApplication() {
    // Reverse order of creation: the store (closing the database) first.
    Store.reset();
    Module.reset();
    Config.reset();
    Resources.reset();
    // Current is cleared only after every member is gone, so code running during teardown can
    // still reach this object through Instance.
    Current = nullptr;
}

void THotelApplication::OpenStore(TAccess access) {
    // The old store is dropped before the read-only flag changes and the new store is built, so
    // two stores never share the module at once.
    CloseStore();
    Module->SetReadOnly(access == TAccess::ReadOnly);
    Store = std::make_unique<TFrameManager>(*Module);
}

QString THotelApplication::OpenError() const {
    return Module->LastError();
}

bool THotelApplication::OpenNeedsPassword() const {
    const int code = Module->LastErrorCode();
    // A zero code means the last failure had no engine code, so it never counts as a password
    // failure.
    return code != 0 &&
           (code == TPostgresEngine::PasswordNeeded() || code == TPostgresEngine::PasswordRefused());
}

void THotelApplication::CloseStore() {
    Store.reset();
}

TFrameManager& THotelApplication::FrameManager() {
    if (!Store)
        throw THotelError(QStringLiteral("database error"));
    return *Store;
}

THotelApplication* THotelApplication::Instance() {
    return Current;
}

TFrameManager& FrameManager() {
    // No application and an application without an open store both give the same error.
    if (!Current)
        throw THotelError(QStringLiteral("database error"));
    return Current->FrameManager();
}

bool HasFrameManager() {
    return Current && Current->HasStore();
}

TConfigManager* ConfigManager() {
    return Current ? &Current->ConfigManager() : nullptr;
}

TResourceManager* ResourceManager() {
    return Current ? &Current->ResourceManager() : nullptr;
}
