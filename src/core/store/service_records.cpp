/*
 * Maps the Service and ServiceType tables to records, and the records to grid columns.
 * LoadFromQuery reads the current row's columns by name. Each data source declares its columns
 * with a value kind and answers ValueOf by the TColumn value of the column asked for.
 */
#include "core/store/service_records.h"

#include "core/platform/sql_dataset.h"

// Every column is read by name, so the query must return all of them. ServiceType is the stored
// text copy of the type's name and is not looked up from ServiceTypeID.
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

// The entries follow the order of TColumn, and ColumnCount gives their number. Rate is declared
// with the Money kind, while the others are Text.
TServiceDataSource::TServiceDataSource(TServiceList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {ServiceType, "ServiceType", TValueKind::Text},
                                      {Rate, "Rate", TValueKind::Money},
                                      {Description, "Description", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

// ColumnCount, and any number outside the enum, gives an empty QVariant.
QVariant TServiceDataSource::ValueOf(const TService& s, int column) const {
    switch (TColumn(column)) {
    case Name: return s.Name;
    case Code: return s.Code;
    case ServiceType: return s.ServiceType;
    case Rate: return s.Rate;
    case Description: return s.Description;
    case ColumnCount: break;
    }
    return QVariant();
}

TServiceTypeDataSource::TServiceTypeDataSource(TServiceTypeList& list, QObject* parent)
    : TListDataSource(
          list,
          DeclareColumns({{Name, "Name", TValueKind::Text}, {Description, "Description", TValueKind::Text}},
                         ColumnCount),
          parent) {}

QVariant TServiceTypeDataSource::ValueOf(const TServiceType& t, int column) const {
    switch (TColumn(column)) {
    case Name: return t.Name;
    case Description: return t.Description;
    case ColumnCount: break;
    }
    return QVariant();
}

void TServiceType::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Description = q.TextOf("Description");
    IsDelete = q.IntegerOf("IsDelete");
}
