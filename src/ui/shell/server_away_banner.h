#pragma once
// The one message of a desk whose database server went away (a restart,
// the network): a band above the screen that names the server and the
// cause and says what happens now, instead of a message box at every
// click. The store's listener tries the server again by itself; the band
// goes when the server is back, and the status bar says so for a moment.
// Open windows stay open with what is typed in them: a save made while the
// server is away says it was not stored, and can be made again.

#include <QFrame>

class QLabel;
class QStatusBar;
class TChangeNotifier;

class TServerAwayBanner : public QFrame {
    Q_OBJECT
public:
    // `statusBar` hears that the server is back.
    TServerAwayBanner(QStatusBar* statusBar, QWidget* parent = nullptr);
    // From now on shows what the store's notifier says of the server.
    void Follow(TChangeNotifier& changes);

    void ShowAway(const QString& server, const QString& reason);
    void ShowBack();
    QLabel* MessageLabel() const { return lblMessage; }

private:
    QString Text(const QString& key, const QString& defaultText) const;

    QStatusBar* StatusBar;
    QLabel* lblMessage = nullptr;
};
