/*
 * Registers the room-type section with the main form, under its action name, as a factory that
 * creates a new form.
 */
#include "app/main_form.h"
#include "app/screen_registry.h"
#include "setup/room_type_section_form.h"

void RegisterMasterDataScreens(TMainForm& form) {
    form.RegisterSection(QStringLiteral("RoomTypeAction"), [] { return new TRoomTypeSectionForm(); });
}
