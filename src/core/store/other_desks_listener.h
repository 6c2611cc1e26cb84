#pragma once
// Hears what the other desks of a shared database change and tells this
// program's screens through the change notifier, as if the change had been
// made here (with TChangeOrigin::OtherDesk). The connection's socket wakes
// it as soon as an announcement arrives; a short timer also looks, since
// announcements that came in while a statement ran wait in the client
// library, where the socket no longer shows them.
//
// It also watches the server: when the connection is gone it says so
// (ServerAway) and makes it again by itself, step by step without waiting
// for the server; once back (ServerBack) the screens hear that anything may
// have changed meanwhile.
//
// Nothing is emitted in the middle of a write transaction of this program
// (a progress dialog may run the event loop): what was heard waits for the
// next look. An engine without announcements (the file) hears nothing.

#include <QObject>
#include <memory>

class QSocketNotifier;
class QTimer;
class TChangeNotifier;
class TSqlConnection;

class TOtherDesksListener : public QObject {
    Q_OBJECT
public:
    // Starts listening on the connection (throws TSqlError when the server
    // refuses); both must outlive the listener.
    TOtherDesksListener(TSqlConnection& connection, TChangeNotifier& notifier, QObject* parent = nullptr);
    ~TOtherDesksListener() override;

    // Takes what has arrived and emits it (the timer and the socket call this).
    void Look();

private:
    void WatchSocket();
    // While the server is away: one step of making the connection again.
    void TryServerAgain();

    TSqlConnection& Connection;
    TChangeNotifier& Notifier;
    QTimer* Timer;
    std::unique_ptr<QSocketNotifier> SocketWatch;
    int WatchedSocket = -1;
    bool Away = false;
};
