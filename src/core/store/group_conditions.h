#pragma once
// What a group's filter (group_records.h) selects, as a condition on its
// section's table with every value bound. The rooms' and services' groups
// are conditions of the program's own; a guest group's condition is the
// text stored in its row of table Groups, which goes through the one checked
// path for stored conditions (core/platform/stored_condition.h) every time
// it is used: only a plain condition on Guest's own columns is accepted,
// and its constants are bound.

#include "core/platform/sql_value.h"
#include "core/store/group_records.h"

#include <QString>

class TSqlConnection;

class TGroupConditions {
public:
    // The members' condition on the section's table (Room, Service, Guest).
    // Throws THotelError when the group's filter is not of `kind`, and a
    // TSqlError naming the group when its stored condition is refused.
    static TBoundSql Condition(const TSqlConnection& connection, const TGroup& group,
                               TGroupFilter::TKind kind);

    // Why a guest group's stored condition is refused, in a few words; empty
    // when it is accepted, and for every other group.
    static QString Refusal(const TSqlConnection& connection, const TGroup& group);

private:
    friend class TUserStore; // reads the guest groups from table Groups
    // The filter of a guest group whose row holds `condition`.
    static TGroupFilter StoredGuestFilter(const QString& condition);
};
