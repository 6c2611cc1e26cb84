/*
 * Reads lookup entries from query rows, shows them to the lookup editor's grid and turns a list
 * into names, IDs and drop-down items.
 */
#include "core/store/lookup_records.h"

#include "core/platform/sql_dataset.h"

void TLookup::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    Description = q.TextOf("Description");
    // IsSystem is read as an integer, so every stored nonzero value is kept as it is, not reduced
    // to 0 or 1.
    IsSystem = q.IntegerOf("IsSystem");
    LookupID = q.IntegerOf("LookupID");
}

// The declared columns follow the enum's order, Name, Code, Description, ID, and ValueOf's switch
// uses the same values, so the two must change together.
TLookupDataSource::TLookupDataSource(TLookupList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {Description, "Description", TValueKind::Text},
                                      {ID, "ID", TValueKind::Integer}},
                                     ColumnCount),
                      parent) {}

QVariant TLookupDataSource::ValueOf(const TLookup& lookup, int column) const {
    switch (TColumn(column)) {
    case Name: return lookup.Name;
    case Code: return lookup.Code;
    case Description: return lookup.Description;
    case ID: return lookup.ID;
    // ColumnCount, or any number outside the enum, gives an empty value.
    case ColumnCount: break;
    }
    return QVariant();
}

int LookupIDByName(const TLookupList& list, const QString& name) {
    const TLookup* entry = list.FindByName(name);
    return entry ? entry->ID : 0;
}

QString LookupNameByID(const TLookupList& list, int id) {
    const TLookup* entry = list.FindByID(id);
    return entry ? entry->Name : QString();
}

// For entries "A" and "B", mode LookupComboWithEmpty gives "", "A", "B"; LookupComboNamesOnly, or
// any other value, gives only "A", "B".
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
