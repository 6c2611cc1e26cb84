#pragma once
// The about box: the program's name, version and build, the maker, the
// support address (a double-click opens a new mail to it) and the legal
// notice. It fades in: it opens fully transparent and every 100 ms its
// opacity rises by 25 of 255 until it is fully opaque.

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

inline const QString ProgramVersion = QStringLiteral("3.22");
inline const QString ProgramBuild = QStringLiteral("3.22.46.82");
inline const QString SupportAddress = QStringLiteral("support@corvane.example");

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int FadeInterval = 100; // milliseconds per step
    static constexpr int FadeStep = 25;      // of 255
    static constexpr int FadeEnd = 250;      // at or above this the box is made fully opaque

    explicit TAboutForm(QWidget* parent = nullptr);

    // Opacity on the 0..255 scale of the fade-in.
    int Alpha() const { return Opacity; }
    bool Fading() const { return FadeTimer.isActive(); }
    // One step of the fade-in (the timer runs it).
    void StepFade();
    // Skips the fade-in (the screenshot mode shows the finished box).
    void FinishFade();

    // Opens a new mail to the support address in the user's mail program.
    void MailSupport();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void SetAlpha(int alpha);

    QLabel* lblName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblSupport = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblCopyright = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer FadeTimer;
    int Opacity = 255;
};
