#include "core/store/other_desks_listener.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_connection.h"
#include "core/store/change_notifier.h"

#include <QSocketNotifier>
#include <QTimer>

namespace {
// Well within the second in which another desk's change should show.
constexpr int LookIntervalMs = 400;
} // namespace

TOtherDesksListener::TOtherDesksListener(TSqlConnection& connection, TChangeNotifier& notifier,
                                         QObject* parent)
    : QObject(parent), Connection(connection), Notifier(notifier), Timer(new QTimer(this)) {
    Connection.ListenToOthers();
    Timer->setInterval(LookIntervalMs);
    connect(Timer, &QTimer::timeout, this, &TOtherDesksListener::Look);
    Timer->start();
    WatchSocket();
}

TOtherDesksListener::~TOtherDesksListener() = default;

void TOtherDesksListener::WatchSocket() {
    // A connection made again has a new socket; a lost one has none (and
    // an old socket at its end would wake us without pause).
    const int socket = Connection.AnnouncementSocket();
    if (socket == WatchedSocket)
        return;
    SocketWatch.reset();
    WatchedSocket = socket;
    if (socket < 0)
        return;
    SocketWatch = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(SocketWatch.get(), &QSocketNotifier::activated, this, &TOtherDesksListener::Look);
}

void TOtherDesksListener::Look() {
    if (!Connection.IsOpen() || Connection.InTransaction())
        return;
    QList<QByteArray> topics = Connection.TakeAnnouncements();
    if (Connection.ConnectionLost()) {
        // The old socket goes with the old connection: stop watching it first.
        WatchSocket();
        TryServerAgain();
        if (Away)
            return;
        topics = Connection.TakeAnnouncements();
    } else if (Away) {
        // A statement of the desk's own made the connection again.
        Away = false;
        emit Notifier.ServerBack();
    }
    WatchSocket();
    for (const QByteArray& topic : topics)
        Notifier.EmitHeard(topic);
}

void TOtherDesksListener::TryServerAgain() {
    const bool back = Connection.ReconnectWithoutWaiting();
    if (back && Away) {
        Away = false;
        qCInfo(lcStore).noquote() << "the database server is back:" << Connection.FileName();
        emit Notifier.ServerBack();
    } else if (!back && !Away) {
        Away = true;
        qCWarning(lcStore).noquote() << "the database server went away:" << Connection.FileName()
                                     << Connection.ConnectionLostReason();
        emit Notifier.ServerAway(Connection.FileName(), Connection.ConnectionLostReason());
    }
}
