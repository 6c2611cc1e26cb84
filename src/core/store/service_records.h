#pragma once
// Chargeable services (table Service) and their types (table ServiceType):
// records, owning lists and grid data sources.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>

class TSqlDataset;

class TService {
public:
    explicit TService(int id = 0) : ID(id) {}

    // Copies every property, ID included.
    void Assign(const TService& source) { *this = source; }
    // Fills every property from the current row of a "Select * From Service" result.
    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    QString Name;
    QString Code;
    QString ServiceType;   // the type's name when the service (or its type) was last saved
    int ServiceTypeID = 0; // 0 = no type
    double Rate = 0;       // unit price
    QString Description;
    int IsDelete = 0;
};

class TServiceList : public TRecordList<TService> {};

// Services in a grid.
class TServiceDataSource : public TListDataSource<TServiceList> {
public:
    enum TColumn { Name, Code, ServiceType, Rate, Description, ColumnCount };

    explicit TServiceDataSource(TServiceList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TService& service, int column) const override;
};

class TServiceType {
public:
    explicit TServiceType(int id = 0) : ID(id) {}

    void LoadFromQuery(TSqlDataset& query);

    int ID = 0;
    QString Name;
    QString Description;
    int IsDelete = 0;
};

class TServiceTypeList : public TRecordList<TServiceType> {
public:
    // The first type with the ID, or null.
    TServiceType* FindByID(int id) const {
        for (const auto& type : *this)
            if (type->ID == id)
                return type.get();
        return nullptr;
    }
    // Exact, case-sensitive match; the first one wins.
    TServiceType* FindByName(const QString& name) const {
        for (const auto& type : *this)
            if (type->Name == name)
                return type.get();
        return nullptr;
    }
};

// Service types in a grid.
class TServiceTypeDataSource : public TListDataSource<TServiceTypeList> {
public:
    enum TColumn { Name, Description, ColumnCount };

    explicit TServiceTypeDataSource(TServiceTypeList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TServiceType& type, int column) const override;
};
