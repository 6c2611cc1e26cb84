#pragma once
// The one place that tells the screens about stored changes they show
// elsewhere. The store emits these signals only after the change is
// committed (never for a change that was rolled back), so a screen that
// reloads on a signal reads what is really in the database. Screens connect
// to the store's notifier (TStoreCore::Changes); no screen is wired to another.

#include <QObject>

class TChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A room type was added, changed or deleted (the rooms section groups
    // rooms by type and copies the type's capacity).
    void RoomTypesChanged();
    // A service type was added, renamed or deleted (the services section
    // builds its groups from the types).
    void ServiceTypesChanged();
    // An entry of a lookup list of that kind (1-15) was added, changed or
    // deleted; the store's own rate-type cache is already up to date.
    void LookupsChanged(int lookupKind);
    // A guest was added, changed, deleted or anonymised (the guests section
    // counts the guests of each group).
    void GuestsChanged();
};
