#pragma once
// The first-start checklist of the main window. On a new hotel it lists
// what is still missing before the first booking can be priced and kept
// safe: room types (with their rates), rooms, the rate plan of this year and
// a password for Admin, one line each with a button that opens the screen
// where it is done, in the order a hotel is set up. It hides itself for
// good once nothing is missing (or bookings are taken: a hotel in use).

#include <QFrame>
#include <QHash>
#include <QStringList>

class QLabel;
class QPushButton;

class TSetupChecklist : public QFrame {
    Q_OBJECT
public:
    explicit TSetupChecklist(QWidget* parent = nullptr);

    // Looks again at what is missing and shows it; hides the checklist for
    // the rest of the session once nothing is.
    void Refresh();
    // The ribbon items of the lines shown, in order ("RoomTypeAction" ...).
    QStringList MissingItems() const { return Missing; }
    QPushButton* ButtonOf(const QString& actionName) const { return Buttons.value(actionName); }
    bool IsDone() const { return Done; }

signals:
    // The button of a line: the main window opens the ribbon item's screen.
    void OpenRequested(const QString& actionName);

private:
    QString Text(const QString& key, const QString& defaultText) const;
    void AddLine(const QString& actionName, const QString& text, const QString& button);

    bool Done = false;
    QString ShownState; // what the lines shown stand for
    QStringList Missing;
    QLabel* lblTitle = nullptr;
    QWidget* Lines = nullptr;
    QHash<QString, QPushButton*> Buttons;
};
