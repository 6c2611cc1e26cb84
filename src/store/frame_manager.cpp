/*
 * Opens the store, then loads rate types and users; teardown frees the users before the core.
 */
#include "store/frame_manager.h"

#include "app/core/main_data_module.h"
#include "platform/errors.h"

TFrameManager* FrameManager = nullptr;

TFrameManager::TFrameManager(TMainDataModule& dataModule) {
    ConnectStore(dataModule);
    LoadRateTypeCache();
    LoadUserList();
    if (Users.IsEmpty()) {
        // A throwing constructor runs no destructor, so the core is released here.
        ReleaseCore();
        throw THotelError(QStringLiteral("database error"));
    }
}

TFrameManager::~TFrameManager() {
    ReleaseUsers();
    ReleaseCore();
}
