#include "ui/shell/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

TSingleInstance::TSingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    LockPath = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
    SocketPath = folder + QLatin1Char('/') + name + QStringLiteral(".socket");
}

TSingleInstance::~TSingleInstance() {
    if (Server)
        Server->close();
}

bool TSingleInstance::Acquire() {
    Lock = std::make_unique<QLockFile>(LockPath);
    // A lock left by a copy that crashed is taken over (its process is gone).
    Lock->setStaleLockTime(0);
    if (!Lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        Lock.reset();
        return false;
    }
    QLocalServer::removeServer(SocketPath);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server, &QLocalServer::newConnection, this, &TSingleInstance::OnConnection);
    Server->listen(SocketPath);
    return true;
}

void TSingleInstance::OnConnection() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
