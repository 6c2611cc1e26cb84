#include "core/store/service_store.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/group_conditions.h"

#include <exception>

void TServiceStore::LoadServiceTypes(TServiceTypeList& list) {
    LoadRecords(list, QStringLiteral("Select * From ServiceType Where IsDelete = 0 "));
}

bool TServiceStore::ServiceTypeNameExists(int id, const QString& name) {
    return HasRows(
        Format(QStringLiteral("Select ID From ServiceType Where IsDelete = 0 And ID <> %d And Name = %s "),
               {id, QuotedStr(name)}));
}

void TServiceStore::SaveServiceType(TServiceType& serviceType) {
    // The type and the copies of its name in its services change together.
    TTransaction transaction(Connection());
    const int id = SaveRow(
        Format(QStringLiteral("Select * From ServiceType Where IsDelete = 0 And ID = %d "), {serviceType.ID}),
        [&serviceType](TSqlDataset& row, bool) {
            row.SetText("Name", serviceType.Name);
            row.SetText("Description", serviceType.Description);
            row.SetInteger("IsDelete", serviceType.IsDelete);
        });
    // Services carry a copy of their type's name; a rename must reach them all.
    ExecQuery(Format(QStringLiteral("Update Service Set ServiceType = %s Where ServiceTypeID = %d "),
                     {QuotedStr(serviceType.Name), id}));
    transaction.Commit();
    serviceType.ID = id;
    NotifyAfterCommit(&TChangeNotifier::ServiceTypesChanged);
}

void TServiceStore::DeleteServiceType(int id) {
    ExecQuery(Format(QStringLiteral("Update ServiceType Set IsDelete = 1 Where ID = %d "), {id}));
    NotifyAfterCommit(&TChangeNotifier::ServiceTypesChanged);
}

int TServiceStore::CountServices(const TGroup& group) {
    // On the control query, so counting can go on while the main query holds other rows.
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveServices);
    OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From Service Where ") + condition.Text,
                     condition.Params);
    return Control->IntegerOf("CountID");
}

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
            group->Count = CountServices(*group);
            groups.Add(std::move(group));
        }
    } catch (const std::exception& e) {
        // The section shows the groups built so far rather than an error.
        qCWarning(lcStore) << "service groups not read completely:" << e.what();
    }
}

void TServiceStore::RecountServiceGroups(TGroupList& groups) {
    for (const auto& group : groups)
        group->Count = CountServices(*group);
}

void TServiceStore::LoadServices(TServiceList& list, const TGroup& group) {
    list.Clear(); // also when the group is not one of services
    const TBoundSql condition =
        TGroupConditions::Condition(Connection(), group, TGroupFilter::TKind::LiveServices);
    LoadRecords(list, QStringLiteral("Select * From Service Where ") + condition.Text, condition.Params);
}

void TServiceStore::SearchServices(TServiceList& list, const QString& namePrefix, const QString& codePrefix,
                                   int serviceTypeID) {
    QString sql = QStringLiteral("Select * From Service Where IsDelete = 0 ");
    const QString name = namePrefix.trimmed();
    const QString code = codePrefix.trimmed();
    if (!name.isEmpty())
        sql += Format(QStringLiteral("And Name Like %s "), {QuotedStr(LikeLiteral(name) + QLatin1Char('%'))});
    if (!code.isEmpty())
        sql += Format(QStringLiteral("And Code Like %s "), {QuotedStr(LikeLiteral(code) + QLatin1Char('%'))});
    if (serviceTypeID > 0)
        sql += Format(QStringLiteral("And ServiceTypeID = %d "), {serviceTypeID});
    LoadRecords(list, sql);
}

bool TServiceStore::ServiceNameExists(int id, const QString& name) {
    return HasRows(
        Format(QStringLiteral("Select ID From Service Where IsDelete = 0 And ID <> %d And Name = %s "),
               {id, QuotedStr(name)}));
}

void TServiceStore::SaveService(TService& service) {
    TTransaction transaction(Connection());
    const int id =
        SaveRow(Format(QStringLiteral("Select * From Service Where IsDelete = 0 And ID = %d "), {service.ID}),
                [&service](TSqlDataset& row, bool) {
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

void TServiceStore::DeleteService(int id) {
    ExecQuery(Format(QStringLiteral("Update Service Set IsDelete = 1 Where ID = %d "), {id}));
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
