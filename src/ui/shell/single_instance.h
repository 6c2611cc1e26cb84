#pragma once
// One copy of the program at a time. The first copy holds a lock file and
// listens on a local socket beside it, in a folder of the user's own (see
// PrivateRuntimeFolder); a second copy finds the lock taken, asks the first
// to raise its window and ends without creating one.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

// The folder for the lock and the socket: $XDG_RUNTIME_DIR when it is a
// folder of ours closed to others, else "run" in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, below "Corvane/hotel"), created 0700. Never
// the shared temporary folder, where another account could plant a lock.
// Empty when no such folder can be had (a folder there that is not ours, or
// open to others and not ours to close), with the reason in `why`.
QString PrivateRuntimeFolder(QString* why = nullptr);

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& name, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this is the only copy; otherwise the running copy has been
    // asked to come to the front and the caller should end. Without a
    // private folder the check is skipped (logged): the program runs.
    bool Acquire();

    // The window raised when another copy asks.
    void SetWindow(QWidget* window) { Window = window; }

signals:
    void RaiseRequested();

private:
    void OnConnection();
    QString LockPath;
    QString SocketPath;
    std::unique_ptr<QLockFile> Lock;
    QLocalServer* Server = nullptr;
    QWidget* Window = nullptr;
};
