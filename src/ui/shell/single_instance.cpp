/*
 * Keeps one running copy per account. Acquire takes a lock file in a private folder found by
 * PrivateRuntimeFolder, and the copy that holds the lock listens on a local socket beside it. A
 * later copy that cannot lock sends "raise" over the socket and gets false. The holder's
 * OnConnection then raises the active modal window, or else the window given to SetWindow, and
 * emits RaiseRequested. Without a private folder both paths stay empty, and Acquire lets every
 * copy run.
 */
#include "ui/shell/single_instance.h"

#include "core/platform/file_access.h"
#include "core/platform/log_categories.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder (not a link) owned by us that no other account may enter; our own
// folder open to others is closed when `mayClose`.
bool IsOurPrivateFolder(const QString& folder, QString* why, bool mayClose) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link is judged as itself and fails the S_ISDIR
    // test.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
        if (why)
            *why = QStringLiteral("\"%1\" cannot be read").arg(folder);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        if (why)
            *why = QStringLiteral("\"%1\" is not a folder of this account").arg(folder);
        return false;
    }
    // 077 masks the group and other permission bits, so a folder at 0755 counts as open. With
    // mayClose it is changed to 0700; otherwise, or if chmod fails, it is refused.
    if ((info.st_mode & 077) != 0 &&
        (!mayClose || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)) {
        if (why)
            *why = QStringLiteral("\"%1\" is open to other accounts").arg(folder);
        return false;
    }
    return true;
}

} // namespace

QString PrivateRuntimeFolder(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it already passes the check; mayClose is false, so its
    // mode is never changed.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsOurPrivateFolder(runtime, nullptr, false))
        return QDir::cleanPath(runtime);
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = QDir::cleanPath(cache + QStringLiteral("/Corvane/hotel/run"));
    if (!MakePrivateFolder(folder)) {
        if (why)
            *why = QStringLiteral("\"%1\" cannot be created").arg(folder);
        return QString();
    }
    // The folder is checked again after creation, and closed to others if its mode lets anyone
    // else in.
    return IsOurPrivateFolder(folder, why, true) ? folder : QString();
}

TSingleInstance::TSingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    QString why;
    const QString folder = PrivateRuntimeFolder(&why);
    if (folder.isEmpty()) {
        qCWarning(lcUi).noquote() << "no private folder for the single-instance lock:" << why;
        return;
    }
    LockPath = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
    SocketPath = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
}

TSingleInstance::~TSingleInstance() {
    if (Server)
        Server->close();
}

bool TSingleInstance::Acquire() {
    if (LockPath.isEmpty())
        return true;
    Lock = std::make_unique<QLockFile>(LockPath);
    // A lock left by a copy that crashed is taken over (its process is gone).
    Lock->setStaleLockTime(0);
    // tryLock(0) does not wait, so a lock held by a running copy fails at once. This copy then
    // asks the holder through the socket, allowing up to one second to connect and one second to
    // send.
    if (!Lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        // The lock object that failed is dropped, so this copy holds nothing when it returns
        // false.
        Lock.reset();
        return false;
    }
    // A socket file left behind by a crashed copy would make listen fail, so it is removed first.
    // The lock just taken shows that no running copy is using it.
    QLocalServer::removeServer(SocketPath);
    Server = new QLocalServer(this);
    // UserAccessOption lets only the same user account connect to the socket.
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server, &QLocalServer::newConnection, this, &TSingleInstance::OnConnection);
    Server->listen(SocketPath);
    return true;
}

void TSingleInstance::OnConnection() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Any data that starts with "raise" counts as a request; anything else is ignored.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().startsWith("raise"))
                return;
            // The window to raise is the active modal one (the login window) if any.
            QWidget* target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : Window;
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                target->raise();
                target->activateWindow();
            }
            emit RaiseRequested();
        });
    }
}
