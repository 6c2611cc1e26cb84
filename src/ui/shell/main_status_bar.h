#pragma once
// The main window's status bar: at the left what the shown section's list
// holds (its row count, or that the user's search found nothing), at the
// right the hotel's name from the settings and who is logged in with his
// role. Sections tell it about their list through one signal of the section
// base (ListStatusChanged); the bar follows whichever section is shown.

#include <QPointer>
#include <QStatusBar>

class QLabel;
class TSectionBaseForm;
struct TListStatus;

class TMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TMainStatusBar(QWidget* parent = nullptr);

    // Shows the list status of this section from now on (none for null).
    void FollowSection(TSectionBaseForm* section);
    // Reads the logged-in user and the hotel's name again (after login, and
    // after a dialog that may have changed the settings).
    void ShowUserAndHotel();

    QLabel* ListPanel() const { return ListLabel; }
    QLabel* HotelPanel() const { return HotelLabel; }
    QLabel* UserPanel() const { return UserLabel; }

    // The texts, from the catalogue (section "MainForm") with English defaults:
    // "1 row", "1,234 rows", "No rows", "The search found nothing."; empty
    // for a section without a list.
    static QString ListStatusText(const TListStatus& status);
    // "User: Anna (Admin Role)"; empty when nobody is logged in.
    static QString UserText(const QString& userName, int roleID);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowListStatus();

    QLabel* ListLabel = nullptr;
    QLabel* HotelLabel = nullptr;
    QLabel* UserLabel = nullptr;
    QPointer<TSectionBaseForm> Followed;
    QMetaObject::Connection FollowedConnection;
};
