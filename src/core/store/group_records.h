#pragma once
// Groups shown in a section's group list: the guests section reads them from
// table Groups; the rooms and services sections build them from their types.

#include "core/platform/record_list.h"

#include <QString>

class TGroup {
public:
    int ID = 0;
    QString Name;
    int IsRoot = 0;
    int Count = 0; // members, computed when loaded
    int IsSystem = 1;
    QString Description;
    int DefaultImage = 0;
    int SelectedImage = 1;
    QString Filter; // a condition on the section's table
};

class TGroupList : public TRecordList<TGroup> {
public:
    // Exact, case-sensitive match; the first one wins.
    TGroup* FindByName(const QString& name) const {
        for (const auto& group : *this)
            if (group->Name == name)
                return group.get();
        return nullptr;
    }
};
