/*
 * Turns a group's filter into a bound SQL condition. Rooms and services become their live rows,
 * optionally of one type; guests become a stored condition translated against the Guest table's
 * columns. Condition refuses a group whose filter kind differs from the one asked for. Refusal
 * reports, without throwing, why a guest condition would be refused.
 */
#include "core/store/group_conditions.h"

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/stored_condition.h"

namespace {

const QString GuestTable = QStringLiteral("Guest");

QString KindName(TGroupFilter::TKind kind) {
    switch (kind) {
    case TGroupFilter::TKind::LiveRooms: return QStringLiteral("rooms");
    case TGroupFilter::TKind::LiveServices: return QStringLiteral("services");
    case TGroupFilter::TKind::StoredGuestCondition: return QStringLiteral("guests");
    case TGroupFilter::TKind::None: break;
    }
    // Reached for None, which has no name of its own.
    return QStringLiteral("records");
}

// The live rows, or those of one type.
TBoundSql LiveOfType(const char* typeColumn, int typeID) {
    TBoundSql condition;
    condition.Add(QStringLiteral("IsDelete = 0"));
    // A typeID of 0 keeps every live row; e.g. LiveOfType("RoomTypeID", 3) yields "IsDelete = 0
    // And RoomTypeID = ?" bound to 3.
    if (typeID != 0)
        condition.Add(QStringLiteral(" And ") + QLatin1String(typeColumn) + QStringLiteral(" = ?"), {typeID});
    return condition;
}

TBoundSql StoredCondition(const TSqlConnection& connection, const QString& condition) {
    // The condition is translated against this table's columns, so a connection without the Guest
    // table fails with a TSqlError carrying the condition.
    const TSqlTableInfo* table = connection.Table(GuestTable);
    if (!table)
        throw TSqlError(QStringLiteral("The table %1 is missing").arg(GuestTable), condition);
    return TranslateStoredCondition(condition, *table);
}

} // namespace

TGroupFilter TGroupConditions::StoredGuestFilter(const QString& condition) {
    TGroupFilter filter(TGroupFilter::TKind::StoredGuestCondition, 0);
    filter.Condition = condition;
    return filter;
}

TBoundSql TGroupConditions::Condition(const TSqlConnection& connection, const TGroup& group,
                                      TGroupFilter::TKind kind) {
    const TGroupFilter& filter = group.Filter;
    if (filter.Kind() != kind)
        throw THotelError(
            QStringLiteral("The group \"%1\" is not a group of %2.").arg(group.Name, KindName(kind)));
    switch (kind) {
    case TGroupFilter::TKind::LiveRooms: return LiveOfType("RoomTypeID", filter.TypeID());
    case TGroupFilter::TKind::LiveServices: return LiveOfType("ServiceTypeID", filter.TypeID());
    case TGroupFilter::TKind::StoredGuestCondition:
        try {
            return StoredCondition(connection, filter.Condition);
        } catch (const TSqlError& refused) {
            throw TSqlError(QStringLiteral("The guest group \"%1\" has a condition the program does not "
                                           "accept: %2.")
                                .arg(group.Name, refused.EngineMessage),
                            filter.Condition);
        }
    case TGroupFilter::TKind::None: break;
    }
    // Reached for the kind None.
    throw THotelError(QStringLiteral("The group \"%1\" has no members of its own.").arg(group.Name));
}

QString TGroupConditions::Refusal(const TSqlConnection& connection, const TGroup& group) {
    // Only stored guest conditions can be refused. An empty result means the condition is accepted
    // or there is none to check.
    if (group.Filter.Kind() != TGroupFilter::TKind::StoredGuestCondition)
        return QString();
    try {
        StoredCondition(connection, group.Filter.Condition);
        return QString();
    } catch (const TSqlError& refused) {
        return refused.EngineMessage;
    }
}
