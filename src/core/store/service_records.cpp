#include "core/store/service_records.h"

#include "core/platform/sql_dataset.h"

void TService::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    ServiceType = q.TextOf("ServiceType");
    ServiceTypeID = q.IntegerOf("ServiceTypeID");
    Rate = q.FloatOf("Rate");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
}

TServiceDataSource::TServiceDataSource(TServiceList& list, QObject* parent)
    : TListDataSource(list,
                      {{QStringLiteral("Name"), TValueKind::Text},
                       {QStringLiteral("Code"), TValueKind::Text},
                       {QStringLiteral("ServiceType"), TValueKind::Text},
                       {QStringLiteral("Rate"), TValueKind::Money},
                       {QStringLiteral("Description"), TValueKind::Text}},
                      parent) {}

QVariant TServiceDataSource::ValueOf(const TService& service, int column) const {
    switch (column) {
    case 0: return service.Name;
    case 1: return service.Code;
    case 2: return service.ServiceType;
    case 3: return service.Rate;
    case 4: return service.Description;
    default: return QVariant();
    }
}

TServiceTypeDataSource::TServiceTypeDataSource(TServiceTypeList& list, QObject* parent)
    : TListDataSource(list,
                      {{QStringLiteral("Name"), TValueKind::Text}, {QStringLiteral("Description"), TValueKind::Text}},
                      parent) {}

QVariant TServiceTypeDataSource::ValueOf(const TServiceType& type, int column) const {
    switch (column) {
    case 0: return type.Name;
    case 1: return type.Description;
    default: return QVariant();
    }
}

void TServiceType::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
}
