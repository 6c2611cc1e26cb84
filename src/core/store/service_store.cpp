/*
 * Reads and writes service types and services through the store core's queries, soft-deleting rows
 * by setting IsDelete. Saving a type rewrites the name copies in its services within the same
 * transaction. Deleting a type first counts its live services on the control query and throws
 * StillInUse if any remain. LoadServiceGroups builds an "All Services" root and one group per live
 * type; their filters drive CountServices and LoadServices through TGroupConditions.
 */
#include "core/store/service_store.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/group_conditions.h"
#include "core/store/rule_error.h"

#include <exception>

// Deleted types are left out. The ID order here is also the order of the type groups that
// LoadServiceGroups builds.
void TServiceStore::LoadServiceTypes(TServiceTypeList& list) {
    LoadRecords(list, QStringLiteral("Select * From ServiceType Where IsDelete = 0 Order By ID "));
}

// The type's own ID is excluded, so saving it again under an unchanged name is not a clash.
bool TServiceStore::ServiceTypeNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From ServiceType Where IsDelete = 0 And ID <> ? And Name = ? "),
                   {id, name});
}

void TServiceStore::SaveServiceType(TServiceType& serviceType) {
    // The type and the copies of its name in its services change together.
    TTransaction transaction(Connection());
    // The services are updated with the id that SaveRow returns, not with serviceType.ID, so a
    // type saved with ID 0 still reaches its services.
    const int id = SaveRow(QStringLiteral("Select * From ServiceType Where IsDelete = 0 And ID = ? "),
                           {serviceType.ID}, [&serviceType](TSqlDataset& row, bool) {
                               row.SetText("Name", serviceType.Name);
                               row.SetText("Description", serviceType.Description);
                               row.SetInteger("IsDelete", serviceType.IsDelete);
                           });
    // Services carry a copy of their type's name; a rename must reach them all.
    ExecQuery(QStringLiteral("Update Service Set ServiceType = ? Where ServiceTypeID = ? "),
              {serviceType.Name, id});
    NotifyAfterCommit(TChangeTopic::ServiceTypes);
    transaction.Commit();
    // The ID is written back only after Commit, so a throw on the way leaves the record's ID as it
    // was, and a new type keeps 0.
    serviceType.ID = id;
}

void TServiceStore::DeleteServiceType(int id) {
    // Counted and deleted under the write lock: no service slips in between.
    TTransaction transaction(Connection());
    TRuleError::TUsage usage;
    OpenControlQuery(
        QStringLiteral("Select Count(ID) As CountID From Service Where IsDelete = 0 And ServiceTypeID = ? "),
        {id});
    // Only Services is counted, so the refusal message quotes services alone.
    usage.Services = Control->IntegerOf("CountID");
    if (usage.Any())
        throw TRuleError::StillInUse(TRuleError::TRecord::ServiceType, id, usage);
    // The services keep their ServiceTypeID and their copy of the type's name.
    ExecQuery(QStringLiteral("Update ServiceType Set IsDelete = 1 Where ID = ? "), {id});
    NotifyAfterCommit(TChangeTopic::ServiceTypes);
    transaction.Commit();
}

int TServiceStore::CountServices(const TGroup& group) {
    // On the control query, so counting can go on while the main query holds other rows.
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveServices);
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Service Where ") + condition.Text,
                     condition.Params);
    return Control->IntegerOf("CountID");
}

// The list is cleared first, so a failure partway through leaves only the groups built in this
// call.
void TServiceStore::LoadServiceGroups(TGroupList& groups) {
    groups.Clear();
    try {
        auto all = std::make_unique<TGroup>();
        all->ID = 0;
        all->Name = QStringLiteral("All Services");
        all->IsRoot = 1;
        all->Filter = TGroupFilter::AllLiveServices();
        groups.Add(std::move(all));

        TServiceTypeList types;
        LoadServiceTypes(types);
        for (const auto& type : types) {
            auto group = std::make_unique<TGroup>();
            group->ID = type->ID;
            group->Name = type->Name;
            group->IsRoot = 0;
            group->Filter = TGroupFilter::LiveServicesOfType(type->ID);
            group->Description = type->Description;
            // Each type group is counted as it is built, one control query per type; for example,
            // five live types make five count queries.
            group->Count = CountServices(*group);
            groups.Add(std::move(group));
        }
    } catch (const std::exception& e) {
        // The section shows the groups built so far rather than an error.
        qCWarning(lcStore) << "service groups not read completely:" << e.what();
    }
}

// Every group in the list is counted, the root included, so the "All Services" count is set here.
void TServiceStore::RecountServiceGroups(TGroupList& groups) {
    for (const auto& group : groups)
        group->Count = CountServices(*group);
}

void TServiceStore::LoadServices(TServiceList& list, const TGroup& group) {
    list.Clear(); // also when the group is not one of services
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveServices);
    LoadRecords(list,
                QStringLiteral("Select * From Service Where ") + condition.Text +
                    QStringLiteral(" Order By ID"),
                condition.Params);
}

// For example, a name prefix of " Spa " is trimmed to "Spa" and matched as a start. A blank code
// prefix adds no condition, and serviceTypeID 0 allows any type. The query has no Order By.
void TServiceStore::SearchServices(TServiceList& list, const QString& namePrefix, const QString& codePrefix,
                                   int serviceTypeID) {
    TBoundSql sql;
    sql.Add(QStringLiteral("Select * From Service Where IsDelete = 0 "));
    const QString name = namePrefix.trimmed();
    const QString code = codePrefix.trimmed();
    if (!name.isEmpty())
        sql.Add(QStringLiteral("And Name Like ? "), {TSqlParam::StartsWith(name)});
    if (!code.isEmpty())
        sql.Add(QStringLiteral("And Code Like ? "), {TSqlParam::StartsWith(code)});
    if (serviceTypeID > 0)
        sql.Add(QStringLiteral("And ServiceTypeID = ? "), {serviceTypeID});
    LoadRecords(list, sql.Text, sql.Params);
}

// Excludes the service's own ID, like ServiceTypeNameExists.
bool TServiceStore::ServiceNameExists(int id, const QString& name) {
    return HasRows(QStringLiteral("Select ID From Service Where IsDelete = 0 And ID <> ? And Name = ? "),
                   {id, name});
}

// Only the Service row is written, and no notifier is told. The ID is written back after Commit.
void TServiceStore::SaveService(TService& service) {
    TTransaction transaction(Connection());
    const int id = SaveRow(QStringLiteral("Select * From Service Where IsDelete = 0 And ID = ? "),
                           {service.ID}, [&service](TSqlDataset& row, bool) {
                               row.SetText("Name", service.Name);
                               row.SetText("Code", service.Code);
                               row.SetText("ServiceType", service.ServiceType);
                               row.SetInteger("ServiceTypeID", service.ServiceTypeID);
                               row.SetFloat("Rate", service.Rate);
                               row.SetText("Description", service.Description);
                               row.SetInteger("IsDelete", service.IsDelete);
                           });
    transaction.Commit();
    service.ID = id;
}

// A single update, run without a transaction, usage count or notice.
void TServiceStore::DeleteService(int id) {
    ExecQuery(QStringLiteral("Update Service Set IsDelete = 1 Where ID = ? "), {id});
}

void TServiceStore::LoadGuestsByService(TGuestList& guests, int serviceID) {
    // The guests' IDs first, and each page of guests by their keys as the
    // grid reaches them: a join of the guests with the charged stays let the
    // engine walk every guest of the hotel against the stays' list, and the
    // most charged service has ten thousand guests.
    LoadRecordsByKeys(
        guests,
        QStringLiteral("Select ID From Guest Where ID In (Select Reservation.GuestID "
                       "From ReservationService, Reservation "
                       "Where ReservationService.ServiceID = ? And ReservationService.IsDelete = 0 "
                       "And Reservation.ID = ReservationService.ReservationID "
                       "And Reservation.IsDelete = 0) And IsDelete = 0 Order By ID "),
        {serviceID}, QStringLiteral("Select * From Guest Where %s "), TRowReader<TGuest>(ReadGuestRows));
}
