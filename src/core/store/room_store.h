#pragma once
// Rooms, room groups and the free-room search.

#include "core/platform/date_time.h"
#include "core/store/group_records.h"
#include "core/store/reservation_records.h"
#include "core/store/room_records.h"
#include "core/store/room_type_records.h"
#include "core/store/store_core.h"

#include <memory>

class TRoomStore : public virtual TStoreCore {
public:
    // --- room groups
    // "All Rooms" (live rooms, count left at 0), then one group per live room
    // type with its filter (the type's live rooms), its room count and a
    // description of the type. Errors stop the building silently; the groups
    // built so far are returned.
    std::unique_ptr<TGroupList> GetRoomGroups();
    // Counts the rooms of each group's filter again.
    void RecountRoomGroups(TGroupList& groups);
    // The multi-line hint of a room type's group (lines end with a carriage return).
    static QString RoomTypeInfoText(const TRoomType& roomType);

    // --- rooms
    // The rooms of a group of GetRoomGroups (its filter), in the engine's
    // order; a group of another section throws THotelError.
    void LoadRooms(TRoomList& list, const TGroup& group);
    // Every live room, in the engine's order.
    void LoadAllRooms(TRoomList& list);
    // The live room of that name, letter case ignored (the first stored when
    // several have it); false when there is none, the room then unchanged.
    bool FindRoomByName(const QString& name, TRoom& room);
    bool RoomNameExists(int id, const QString& name);
    // The live room with the name (compared as the database compares text;
    // the lowest ID when several have it); false when none has it.
    bool LoadRoomByName(const QString& name, TRoom& room);
    // Stamps WriteTime, saves every column and reads the ID back.
    void SaveRoom(TRoom& room);
    // Soft delete; the room's reservations stay. Refused (TRuleError,
    // StillInUse) while the room has reservations that have not ended
    // (CountRoomBookingsBeforeDelete's Current, as of today).
    void DeleteRoom(int id);
    void DeleteRoom(int id, const QDate& today);
    // The room's live reservations, latest departure first; read a page at a
    // time as the list's records are reached.
    void LoadRoomReservations(TReservationList& list, int roomID);

    // What deleting a room would leave behind: its live reservations other
    // than cancelled ones that end on `today` or later (guests still to come
    // or in the house), and all its other live reservations (ended before
    // today, or cancelled), which the room reports stop showing once the
    // room is deleted.
    struct TRoomBookingCounts {
        int Current = 0;
        int Past = 0;
    };
    TRoomBookingCounts CountRoomBookingsBeforeDelete(int roomID, const QDate& today);

    // --- free rooms
    // Live rooms marked available (Status 1) with at least adultNum adult and childrenNum children places,
    // of the room type when roomTypeID > 0, whose name starts with `name`
    // when it is not empty, and that no live reservation other than a
    // cancelled one occupies on any night from checkInDate to the night
    // before checkOutDate. Dates count as whole days. The reservation being
    // edited (exceptReservationID, 0 for a new one) does not occupy its own
    // room, so a stay that is moved or extended can keep it. Runs one statement.
    void FindFreeRooms(TRoomList& list, int adultNum, int childrenNum, TDateTime checkInDate,
                       TDateTime checkOutDate, int roomTypeID, const QString& name,
                       int exceptReservationID = 0);
    // The same search room by room: the candidate rooms on MainQuery, one
    // reservation test per room on ControlQuery. FindFreeRooms must always
    // give exactly this result; the tests hold one against the other.
    void FindFreeRoomsRoomByRoom(TRoomList& list, int adultNum, int childrenNum, TDateTime checkInDate,
                                 TDateTime checkOutDate, int roomTypeID, const QString& name,
                                 int exceptReservationID = 0);
    // How many live reservations other than a cancelled one, and other than
    // exceptReservationID, occupy the room on a night of the stay (the test
    // of the free-room search, for one room). On ControlQuery.
    int CountRoomBookings(int roomID, TDateTime checkInDate, TDateTime checkOutDate, int exceptReservationID);

private:
    int CountRooms(const TGroup& group);
    // The room rows the search considers before looking at reservations.
    static TBoundSql CandidateRoomsStatement(int adultNum, int childrenNum, int roomTypeID,
                                             const QString& name);
    // "And <column> <> ? " when a reservation is left out of the overlap test, else nothing.
    static TBoundSql ExceptReservation(const QString& column, int exceptReservationID);
};
