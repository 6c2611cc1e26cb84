#pragma once
// Groups shown in a section's group list: the guests section reads them from
// table Groups; the rooms and services sections build them from their types.

#include "core/platform/record_list.h"

#include <QString>

// Which records of its section a group holds. A rooms' or services' group
// holds all of them or those of one type; a guest group holds the guests its
// condition in table Groups selects, which only the store reads and checks
// (group_conditions.h). None of them is a statement's text, so no screen can
// put one into a statement.
class TGroupFilter {
public:
    enum class TKind {
        None,                // no members of its own (the room types' root)
        LiveRooms,           // the live rooms, of one room type or of all
        LiveServices,        // the live services, of one service type or of all
        StoredGuestCondition // the guests the group's stored condition selects
    };

    TGroupFilter() = default;
    static TGroupFilter AllLiveRooms() { return TGroupFilter(TKind::LiveRooms, 0); }
    static TGroupFilter LiveRoomsOfType(int roomTypeID) { return TGroupFilter(TKind::LiveRooms, roomTypeID); }
    static TGroupFilter AllLiveServices() { return TGroupFilter(TKind::LiveServices, 0); }
    static TGroupFilter LiveServicesOfType(int serviceTypeID) {
        return TGroupFilter(TKind::LiveServices, serviceTypeID);
    }

    TKind Kind() const { return FilterKind; }
    // The room or service type; 0 for every type.
    int TypeID() const { return Type; }
    bool IsEmpty() const { return FilterKind == TKind::None; }
    friend bool operator==(const TGroupFilter&, const TGroupFilter&) = default;

private:
    friend class TGroupConditions; // makes the guest groups' filters and checks their conditions
    TGroupFilter(TKind kind, int typeID) : FilterKind(kind), Type(typeID) {}

    TKind FilterKind = TKind::None;
    int Type = 0;
    QString Condition; // a guest group's condition on table Guest, as stored
};

class TGroup {
public:
    int ID = 0;
    QString Name;
    int IsRoot = 0;
    int Count = 0; // members, computed when loaded; -1 when they cannot be counted
    int IsSystem = 1;
    QString Description;
    int DefaultImage = 0;
    int SelectedImage = 1;
    TGroupFilter Filter;
};

class TGroupList : public TRecordList<TGroup> {
public:
    // Exact, case-sensitive match; the first one wins.
    TGroup* FindByName(const QString& name) const {
        for (const auto& group : *this)
            if (group->Name == name)
                return group.get();
        return nullptr;
    }
    // The first group with the ID, null when none has it.
    TGroup* FindByID(int id) const {
        for (const auto& group : *this)
            if (group->ID == id)
                return group.get();
        return nullptr;
    }
};
