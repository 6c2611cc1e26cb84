/*
 * Construction connects the store, then loads rate types and users; an empty user list releases
 * the core and throws. Destruction releases users before the core.
 */
#include "core/store/frame_manager.h"

#include "core/platform/errors.h"
#include "core/store/main_data_module.h"

TFrameManager::TFrameManager(TMainDataModule& dataModule) {
    ConnectStore(dataModule);
    LoadRateTypeCache();
    LoadUserList();
    if (Users.IsEmpty()) {
        ReleaseCore();
        throw THotelError(QStringLiteral("database error"));
    }
}

TFrameManager::~TFrameManager() {
    ReleaseUsers();
    ReleaseCore();
}
