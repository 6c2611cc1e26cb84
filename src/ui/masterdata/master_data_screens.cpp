#include "ui/masterdata/master_data_screens.h"

#include "core/store/frame_manager.h"
#include "core/store/guest_records.h"
#include "core/store/hotel_application.h"
#include "core/store/room_records.h"
#include "ui/framework/screen_registry.h"
#include "ui/masterdata/description_edit_form.h"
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

// The rooms and guests sections (RoomAction, GuestAction) book through the
// reservation editor, so the reservations area registers them
// (RegisterReservationScreens).
void RegisterMasterDataScreens(IScreenRegistry& registry) {
    registry.RegisterSection(QStringLiteral("RoomTypeAction"), [] { return new TRoomTypeSectionForm(); });
    registry.RegisterSection(QStringLiteral("ServiceAction"), [] { return new TServiceSectionForm(); });
    registry.RegisterPreview(QStringLiteral("RoomEdit"), [](QWidget* owner) -> QDialog* {
        // The hotel's first room, as the administrator opens it.
        TRoomList rooms;
        FrameManager().LoadAllRooms(rooms);
        auto* form = new TRoomEditPreview(owner);
        if (!rooms.IsEmpty())
            form->Room.Assign(*rooms.Item(0));
        form->Prepare(form->Room);
        return form;
    });
    registry.RegisterPreview(QStringLiteral("DescriptionEdit"), [](QWidget* owner) -> QDialog* {
        // The note of the first guest who has one, as the guests section opens it.
        TGuestList guests;
        FrameManager().LoadGuestsWithNotes(guests);
        auto* form = new TDescriptionEditForm(owner);
        // Without any note on file, one as the front desk would write it (nothing is stored).
        form->Prepare(guests.IsEmpty() ? QStringLiteral("Prefers a quiet room away from the lift.\n"
                                                        "Allergic to feathers: synthetic pillows, please.\n"
                                                        "Usually arrives late on Fridays.")
                                       : FrameManager().GetGuestDescription(guests.Item(0)->ID),
                      nullptr);
        return form;
    });
}
