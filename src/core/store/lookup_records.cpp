#include "core/store/lookup_records.h"

#include "core/platform/sql_dataset.h"

void TLookup::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    Description = q.TextOf("Description");
    IsSystem = q.IntegerOf("IsSystem");
    LookupID = q.IntegerOf("LookupID");
}

namespace {
QList<TDataColumn> LookupColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},
            {QStringLiteral("Code"), K::Text},
            {QStringLiteral("Description"), K::Text},
            {QStringLiteral("ID"), K::Integer}};
}
} // namespace

TLookupDataSource::TLookupDataSource(TLookupList& list, QObject* parent)
    : TListDataSource(list, LookupColumns(), parent) {}

QVariant TLookupDataSource::ValueOf(const TLookup& lookup, int column) const {
    switch (column) {
    case 0: return lookup.Name;
    case 1: return lookup.Code;
    case 2: return lookup.Description;
    case 3: return lookup.ID;
    default: return QVariant();
    }
}

int LookupIDByName(const TLookupList& list, const QString& name) {
    const TLookup* entry = list.FindByName(name);
    return entry ? entry->ID : 0;
}

QString LookupNameByID(const TLookupList& list, int id) {
    const TLookup* entry = list.FindByID(id);
    return entry ? entry->Name : QString();
}

QStringList LookupComboItems(const TLookupList& list, int mode) {
    QStringList items;
    if (mode == LookupComboWithAll)
        items << QStringLiteral("[All]");
    else if (mode == LookupComboWithEmpty)
        items << QString();
    for (const auto& entry : list)
        items << entry->Name;
    return items;
}
