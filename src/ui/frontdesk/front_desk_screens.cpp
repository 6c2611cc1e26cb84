/*
 * Registers the front desk's three sections under their action names, each with a function that
 * creates a new form of that section.
 */
#include "ui/frontdesk/front_desk_screens.h"

#include "ui/framework/screen_registry.h"
#include "ui/frontdesk/check_in_section_form.h"
#include "ui/frontdesk/check_out_section_form.h"
#include "ui/frontdesk/room_search_section_form.h"

void RegisterFrontDeskScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("CheckInAction"), [] { return new TCheckInSectionForm(); });
    registry.RegisterSection(QStringLiteral("CheckOutAction"), [] { return new TCheckOutSectionForm(); });
    registry.RegisterSection(QStringLiteral("RoomSearchAction"), [] { return new TRoomSearchSectionForm(); });
}
