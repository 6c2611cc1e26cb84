#include "ui/masterdata/master_data_screens.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/room_records.h"
#include "ui/framework/screen_registry.h"
#include "ui/masterdata/room_edit_form.h"
#include "ui/masterdata/room_type_section_form.h"
#include "ui/masterdata/service_section_form.h"

namespace {

// The room editor owning the room it shows, for a picture.
class TRoomEditPreview : public TRoomEditForm {
public:
    using TRoomEditForm::TRoomEditForm;
    TRoom Room;
};

} // namespace

// The rooms section (RoomAction) books through the reservation editor, so
// the reservations area registers it (RegisterReservationScreens).
void RegisterMasterDataScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("RoomTypeAction"), [] { return new TRoomTypeSectionForm(); });
    registry.RegisterSection(QStringLiteral("ServiceAction"), [] { return new TServiceSectionForm(); });
    registry.RegisterPreview(QStringLiteral("RoomEdit"), [](QWidget* owner) -> QDialog* {
        // The hotel's first room, as the administrator opens it.
        TRoomList rooms;
        FrameManager().LoadRooms(rooms, QStringLiteral("IsDelete = 0"));
        auto* form = new TRoomEditPreview(owner);
        if (!rooms.IsEmpty())
            form->Room.Assign(*rooms.Item(0));
        form->Prepare(form->Room);
        return form;
    });
}
