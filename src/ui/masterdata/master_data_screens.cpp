#include "ui/shell/main_form.h"
#include "ui/framework/screen_registry.h"
#include "ui/masterdata/room_type_section_form.h"

void RegisterMasterDataScreens(TMainForm& form) {
    form.RegisterSection(QStringLiteral("RoomTypeAction"), [] { return new TRoomTypeSectionForm(); });
}
