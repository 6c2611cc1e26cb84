#include "ui/masterdata/master_data_screens.h"

#include "ui/framework/screen_registry.h"
#include "ui/masterdata/room_type_section_form.h"
#include "ui/masterdata/service_section_form.h"

void RegisterMasterDataScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("RoomTypeAction"), [] { return new TRoomTypeSectionForm(); });
    registry.RegisterSection(QStringLiteral("ServiceAction"), [] { return new TServiceSectionForm(); });
}
