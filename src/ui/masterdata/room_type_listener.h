#pragma once
// Told after every stored change of the room types (add, edit, delete), so
// that screens grouping by room type (the rooms section) rebuild their groups.

class IRoomTypeListener {
public:
    virtual ~IRoomTypeListener() = default;
    virtual void RoomTypesChanged() = 0;
};
