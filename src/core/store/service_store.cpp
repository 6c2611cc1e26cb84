#include "core/store/service_store.h"

#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"

#include <exception>

void TServiceStore::LoadServiceTypes(TServiceTypeList& list) {
    OpenQuery(QStringLiteral("Select * From ServiceType Where IsDelete = 0 "));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto type = std::make_unique<TServiceType>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        type->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        type->Description = Main->FieldByName(QStringLiteral("Description")).AsString();
        type->IsDelete = Main->FieldByName(QStringLiteral("IsDelete")).AsInteger();
        list.Add(std::move(type));
    }
}

bool TServiceStore::ServiceTypeNameExists(int id, const QString& name) {
    OpenQuery(Format(QStringLiteral("Select ID From ServiceType Where IsDelete = 0 And ID <> %d And Name = %s "),
                     {id, QuotedStr(name)}));
    return !Main->IsEmpty();
}

void TServiceStore::SaveServiceType(TServiceType& serviceType) {
    OpenQuery(Format(QStringLiteral("Select * From ServiceType Where IsDelete = 0 And ID = %d "), {serviceType.ID}));
    if (!Main->IsEmpty())
        Main->Edit();
    else
        Main->Append();
    Main->FieldByName(QStringLiteral("Name")).SetString(serviceType.Name);
    Main->FieldByName(QStringLiteral("Description")).SetString(serviceType.Description);
    Main->FieldByName(QStringLiteral("IsDelete")).SetInteger(serviceType.IsDelete);
    Main->Post();
    serviceType.ID = Main->FieldByName(QStringLiteral("ID")).AsInteger();
    // Services carry a copy of their type's name; a rename must reach them all.
    ExecQuery(Format(QStringLiteral("Update Service Set ServiceType = %s Where ServiceTypeID = %d "),
                     {QuotedStr(serviceType.Name), serviceType.ID}));
}

void TServiceStore::DeleteServiceType(int id) {
    ExecQuery(Format(QStringLiteral("Update ServiceType Set IsDelete = 1 Where ID = %d "), {id}));
}

int TServiceStore::CountServices(const QString& condition) {
    // On the control query, so counting can go on while the main query holds other rows.
    OpenControlQuery(Format(QStringLiteral("Select Count(ID) As CountID From Service Where %s "), {condition}));
    return Control->FieldByName(QStringLiteral("CountID")).AsInteger();
}

void TServiceStore::LoadServiceGroups(TGroupList& groups) {
    groups.Clear();
    try {
        auto all = std::make_unique<TGroup>();
        all->ID = 0;
        all->Name = QStringLiteral("All Services");
        all->IsRoot = 1;
        all->Filter = QStringLiteral("IsDelete = 0");
        groups.Add(std::move(all));

        TServiceTypeList types;
        LoadServiceTypes(types);
        for (const auto& type : types) {
            auto group = std::make_unique<TGroup>();
            group->ID = type->ID;
            group->Name = type->Name;
            group->IsRoot = 0;
            group->Filter = Format(QStringLiteral("IsDelete = 0 And ServiceTypeID = %d "), {type->ID});
            group->Description = type->Description;
            group->Count = CountServices(group->Filter);
            groups.Add(std::move(group));
        }
    } catch (const std::exception&) {
        // The section shows the groups built so far rather than an error.
    }
}

void TServiceStore::RecountServiceGroups(TGroupList& groups) {
    for (const auto& group : groups)
        group->Count = CountServices(group->Filter);
}

void TServiceStore::LoadServices(TServiceList& list, const QString& condition) {
    OpenQuery(Format(QStringLiteral("Select * From Service Where %s "), {condition}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next())
        list.Add()->LoadFromQuery(*Main);
}

void TServiceStore::SearchServices(TServiceList& list, const QString& namePrefix, const QString& codePrefix,
                                   int serviceTypeID) {
    QString sql = QStringLiteral("Select * From Service Where IsDelete = 0 ");
    const QString name = namePrefix.trimmed();
    const QString code = codePrefix.trimmed();
    if (!name.isEmpty())
        sql += Format(QStringLiteral("And Name Like %s "), {QuotedStr(name + QLatin1Char('%'))});
    if (!code.isEmpty())
        sql += Format(QStringLiteral("And Code Like %s "), {QuotedStr(code + QLatin1Char('%'))});
    if (serviceTypeID > 0)
        sql += Format(QStringLiteral("And ServiceTypeID = %d "), {serviceTypeID});
    OpenQuery(sql);
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next())
        list.Add()->LoadFromQuery(*Main);
}

bool TServiceStore::ServiceNameExists(int id, const QString& name) {
    OpenQuery(Format(QStringLiteral("Select ID From Service Where IsDelete = 0 And ID <> %d And Name = %s "),
                     {id, QuotedStr(name)}));
    return !Main->IsEmpty();
}

void TServiceStore::SaveService(TService& service) {
    OpenQuery(Format(QStringLiteral("Select * From Service Where IsDelete = 0 And ID = %d "), {service.ID}));
    if (!Main->IsEmpty())
        Main->Edit();
    else
        Main->Append();
    Main->FieldByName(QStringLiteral("Name")).SetString(service.Name);
    Main->FieldByName(QStringLiteral("Code")).SetString(service.Code);
    Main->FieldByName(QStringLiteral("ServiceType")).SetString(service.ServiceType);
    Main->FieldByName(QStringLiteral("ServiceTypeID")).SetInteger(service.ServiceTypeID);
    Main->FieldByName(QStringLiteral("Rate")).SetFloat(service.Rate);
    Main->FieldByName(QStringLiteral("Description")).SetString(service.Description);
    Main->FieldByName(QStringLiteral("IsDelete")).SetInteger(service.IsDelete);
    Main->Post();
    service.ID = Main->FieldByName(QStringLiteral("ID")).AsInteger();
}

void TServiceStore::DeleteService(int id) {
    ExecQuery(Format(QStringLiteral("Update Service Set IsDelete = 1 Where ID = %d "), {id}));
}

void TServiceStore::LoadGuestsByService(TGuestList& guests, int serviceID) {
    guests.Clear();
    OpenQuery(Format(QStringLiteral("Select Guest.* From Guest, (Select Distinct Reservation.GuestID From Reservation, "
                                    "ReservationService Where Reservation.ID = ReservationService.ReservationID "
                                    "And ReservationService.ServiceID = %d And Reservation.IsDelete = 0 "
                                    "And ReservationService.IsDelete = 0) As RGuest "
                                    "Where Guest.ID = RGuest.GuestID And Guest.IsDelete = 0 "),
                     {serviceID}));
    for (Main->First(); !Main->Eof(); Main->Next())
        guests.Add()->LoadFromQuery(*Main);
}

void TServiceStore::NotifyServiceTypesChanged() {
    if (ServiceTypeListener)
        ServiceTypeListener->ServiceTypesChanged();
}
