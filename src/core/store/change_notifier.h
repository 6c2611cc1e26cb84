#pragma once
// The one place that tells the screens about stored changes they show
// elsewhere. The store emits these signals only after the change is
// committed (never for a change that was rolled back), so a screen that
// reloads on a signal reads what is really in the database. Screens connect
// to the store's notifier (TStoreCore::Changes); no screen is wired to another.
//
// On a database server the same changes come from the other desks too: the
// store announces each change to the server in the transaction that makes
// it, and the desks that listen (TOtherDesksListener) emit the same signal
// when they hear it.

#include <QByteArray>
#include <QObject>

// What changed, as the store announces it.
enum class TChangeTopic { RoomTypes, ServiceTypes, Lookups, Guests, Reservations };

// Whether the change was made by this program or heard from another desk.
enum class TChangeOrigin { ThisDesk, OtherDesk };

class TChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The topic as it travels between desks ("guests", "lookups:3").
    static QByteArray TopicText(TChangeTopic topic, int detail = 0);
    // Emits the topic's signal.
    void Emit(TChangeTopic topic, int detail, TChangeOrigin origin);
    // Emits the signal of a topic heard from another desk; the engine's
    // "anything may have changed" emits every signal. Unknown topics (a newer
    // program's) are logged and left alone.
    void EmitHeard(const QByteArray& topicText);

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
    // A reservation or one of its services was added, changed or deleted.
    // The lists that show reservations reload for another desk's change;
    // their own changes they show as they make them.
    void ReservationsChanged(TChangeOrigin origin);

    // The database server went away (`reason` as the client library says
    // it), and came back; meanwhile the desk tries again by itself. Only the
    // listener of a desk on a server emits these.
    void ServerAway(const QString& server, const QString& reason);
    void ServerBack();
};
