#pragma once
// One copy of the program at a time. The first copy holds a lock file and
// listens on a local socket beside it (in the user's runtime folder); a
// second copy finds the lock taken, asks the first to raise its window and
// ends without creating one.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& name, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this is the only copy; otherwise the running copy has been
    // asked to come to the front and the caller should end.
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
