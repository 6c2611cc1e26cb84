#include "ui/shell/login_form.h"

#include "core/config/app_title.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/program_icons.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString FormSection = QStringLiteral("LoginForm");
constexpr QSize ClientSize(331, 214);
constexpr int BannerHeight = 60;
// Where the wrong-password balloon points, from the window's top left corner.
constexpr QPoint HintOffset(96, 160);
constexpr int MaxTextLength = 255;

QString Text(const QString& key, const QString& defaultText) {
    return HasFrameManager() ? FrameManager().GetText(FormSection, key, defaultText) : defaultText;
}

// The catalogue keeps line breaks as single carriage returns.
QString WithLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The banner across the top of the window: the program's name on a blue band,
// painted at the screen's pixel ratio so that it stays sharp when scaled.
QPixmap BannerPicture(int width, qreal pixelRatio) {
    QPixmap picture(QSize(width, BannerHeight) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width, BannerHeight);
    gradient.setColorAt(0, QColor(21, 66, 139));
    gradient.setColorAt(1, QColor(79, 141, 214));
    painter.fillRect(picture.rect(), gradient);
    painter.drawPixmap(14, (BannerHeight - 32) / 2,
                       ProgramIcon(QStringLiteral("rooms")).pixmap(QSize(32, 32), pixelRatio));

    const QStringList parts = ApplicationTitle.split(QStringLiteral(" - "));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(16);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(58, 10, width - 64, 22), Qt::AlignLeft | Qt::AlignVCenter, parts.value(0));
    QFont subtitle(QStringLiteral("Verdana"));
    subtitle.setPixelSize(11);
    painter.setFont(subtitle);
    painter.setPen(QColor(214, 229, 247));
    painter.drawText(QRect(58, 32, width - 64, 18), Qt::AlignLeft | Qt::AlignVCenter, parts.value(1));
    return picture;
}

} // namespace

// A balloon with a tail that points at a spot on the screen, showing a
// message until the user does something about it.
class TBalloonHint : public QWidget {
public:
    // Clicks go through it: where it lies over OK, OK can still be pressed.
    explicit TBalloonHint(QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
        setObjectName(QStringLiteral("MainHint"));
        // Shaped by a mask, not by a translucent background: without a
        // compositing window manager a translucent window draws as a black box.
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, TailHeight + 8, 12, 8);
        layout->setSpacing(8);
        Icon = new QLabel(this);
        Icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
        Icon->setAlignment(Qt::AlignTop);
        layout->addWidget(Icon);
        Message = new QLabel(this);
        Message->setObjectName(QStringLiteral("lblHint"));
        Message->setTextFormat(Qt::PlainText);
        layout->addWidget(Message);
    }

    void ShowAt(const QPoint& anchor, const QString& text) {
        Message->setText(text);
        adjustSize();
        Anchor = anchor;
        // The tail sits near the left edge, so the balloon opens to the right of the spot.
        move(anchor - QPoint(TailOffset, 0));
        show();
    }

    QString Text() const { return Message->text(); }
    QPoint AnchorPoint() const { return Anchor; }

protected:
    void resizeEvent(QResizeEvent*) override { setMask(QRegion(Outline(0).toFillPolygon().toPolygon())); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(118, 118, 118));
        painter.setBrush(QColor(255, 255, 225));
        painter.drawPath(Outline(0.5));
    }

private:
    // The balloon's shape; `inset` half a pixel for the pen, none for the mask.
    QPainterPath Outline(double inset) const {
        const QRectF body = QRectF(rect()).adjusted(inset, TailHeight + inset, -inset, -inset);
        QPainterPath path;
        path.addRoundedRect(body, 6, 6);
        QPainterPath tail;
        tail.moveTo(TailOffset, inset);
        tail.lineTo(TailOffset + 14, body.top() + 1);
        tail.lineTo(TailOffset + 2, body.top() + 1);
        tail.closeSubpath();
        return path.united(tail);
    }

    static constexpr int TailHeight = 14;
    static constexpr int TailOffset = 18;
    QLabel* Icon = nullptr;
    QLabel* Message = nullptr;
    QPoint Anchor;
};

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoginForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon(QStringLiteral("rooms")));
    BuildLayout();
    MainHint = new TBalloonHint(this);
    setFixedSize(ClientSize);
}

TLoginForm::~TLoginForm() = default;

void TLoginForm::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainImage = new QLabel(this);
    MainImage->setObjectName(QStringLiteral("MainImage"));
    MainImage->setPixmap(BannerPicture(ClientSize.width(), devicePixelRatioF()));
    MainImage->setFixedHeight(BannerHeight);
    layout->addWidget(MainImage);

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* grid = new QGridLayout(MainPanel);
    grid->setContentsMargins(28, 18, 28, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    lblUserName = new QLabel(MainPanel);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    cbbUserName = new QComboBox(MainPanel);
    cbbUserName->setObjectName(QStringLiteral("cbbUserName"));
    cbbUserName->setEditable(false); // a choice from the list only
    lblUserName->setBuddy(cbbUserName);
    lblPassword = new QLabel(MainPanel);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    edtPassword = new QLineEdit(MainPanel);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(edtPassword);
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(cbbUserName, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(edtPassword, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    layout->addWidget(MainPanel, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("BottomBar"));
    auto* buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(10, 8, 12, 10);
    buttons->addStretch(1);
    btnOK = new QPushButton(bottomBar);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true); // Enter presses it
    btnOK->setAutoDefault(true);
    btnOK->setMinimumWidth(75);
    buttons->addWidget(btnOK);
    layout->addWidget(bottomBar);

    connect(btnOK, &QPushButton::clicked, this, &TLoginForm::CheckPassword);
    // The balloon goes as soon as the user does something about it.
    connect(edtPassword, &QLineEdit::textEdited, this, &TLoginForm::HideHint);
    connect(cbbUserName, &QComboBox::currentIndexChanged, this, &TLoginForm::HideHint);
    MainPanel->installEventFilter(this);
}

void TLoginForm::Prepare() {
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    // The window caption is fixed; the program's full title belongs to the main window.
    setWindowTitle(QStringLiteral("Hotel Management System"));
    btnOK->setText(Text(QStringLiteral("btnOK"), QStringLiteral("&OK")));
    lblUserName->setText(Text(QStringLiteral("lblUserName"), QStringLiteral("&Username")));
    lblPassword->setText(Text(QStringLiteral("lblPassword"), QStringLiteral("&Password")));
    for (QLineEdit* edit : MainPanel->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        edit->setMaxLength(MaxTextLength);

    Attempts = 0;
    HideHint();

    // Only active users are offered, in the database's order.
    cbbUserName->clear();
    UserIDs.clear();
    if (HasFrameManager()) {
        for (const auto& user : FrameManager().UserList()) {
            if (user->Status != 1)
                continue;
            UserIDs.append(user->ID);
            cbbUserName->addItem(user->Name);
        }
    }
    cbbUserName->setCurrentIndex(UserIDs.isEmpty() ? -1 : 0);
    // With nobody to choose there is nothing to check; closing the window ends the program.
    btnOK->setEnabled(!UserIDs.isEmpty());
}

void TLoginForm::CheckPassword() {
    btnOK->setFocus();
    const int index = cbbUserName->currentIndex();
    if (!HasFrameManager() || index < 0 || index >= UserIDs.size())
        return;
    const QString password = edtPassword->text(); // as typed: blanks count
    if (FrameManager().CheckLogin(UserIDs[index], password) > 0) {
        EmptyPasswordLogin = password.isEmpty();
        HideHint();
        accept();
        return;
    }
    ++Attempts;
    if (Attempts >= MaxAttempts) {
        HideHint();
        reject();
        return;
    }
    ShowPasswordError();
    // Back to the password, selected, so the next try is typed over it.
    edtPassword->setFocus();
    edtPassword->selectAll();
}

void TLoginForm::ShowPasswordError() {
    const QString message =
        Text(QStringLiteral("PasswordError"), QStringLiteral("Incorrect password. Please, try again.\r"
                                                             "All user have an empty default password."));
    MainHint->ShowAt(frameGeometry().topLeft() + HintOffset, WithLineBreaks(message));
}

void TLoginForm::HideHint() {
    if (MainHint)
        MainHint->hide();
}

bool TLoginForm::HintVisible() const {
    return MainHint->isVisible();
}

QString TLoginForm::HintText() const {
    return MainHint->Text();
}

QPoint TLoginForm::HintAnchor() const {
    return MainHint->AnchorPoint();
}

void TLoginForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TLoginForm::showEvent(QShowEvent* event) {
    Prepare();
    QDialog::showEvent(event);
    edtPassword->setFocus();
}

void TLoginForm::hideEvent(QHideEvent* event) {
    HideHint();
    QDialog::hideEvent(event);
}

void TLoginForm::moveEvent(QMoveEvent* event) {
    // The balloon points at a spot of the window; once the window moves it points at nothing.
    HideHint();
    QDialog::moveEvent(event);
}

bool TLoginForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MainPanel && event->type() == QEvent::MouseButtonPress)
        HideHint();
    return QDialog::eventFilter(watched, event);
}
