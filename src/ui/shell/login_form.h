#pragma once
// The login window: the user picks a name from the active users and types a
// password. A successful check fills FrameManager's CurrentUser and closes
// the window (accepted); closing it otherwise, or the sixth wrong password,
// closes it without a user (rejected). The start-up sequence shows it
// modally and tests CurrentUser afterwards.

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBalloonHint;

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    // Failed attempts after which the window closes without a user.
    static constexpr int MaxAttempts = 6;

    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    // Captions, the user list and the attempt counter, as when the window is
    // shown (showing it runs this).
    void Prepare();

    // The OK button: checks the chosen user's password.
    void CheckPassword();

    int FailedAttempts() const { return Attempts; }
    // Whether the user logged in with an empty password (he is then asked
    // to set one).
    bool LoggedInWithEmptyPassword() const { return EmptyPasswordLogin; }
    // IDs of the users offered, in the order of the drop-down.
    const QList<int>& OfferedUserIDs() const { return UserIDs; }

    // The wrong-password balloon.
    bool HintVisible() const;
    QString HintText() const;
    // Where the balloon's tail points, in screen coordinates.
    QPoint HintAnchor() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape does nothing here: the window closes by its close button only.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void ShowPasswordError();
    void HideHint();

    QLabel* MainImage = nullptr;
    QWidget* MainPanel = nullptr;
    QLabel* lblUserName = nullptr;
    QComboBox* cbbUserName = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnOK = nullptr;
    TBalloonHint* MainHint = nullptr;

    QList<int> UserIDs;
    int Attempts = 0;
    bool EmptyPasswordLogin = false;
};
