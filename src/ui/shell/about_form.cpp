/*
 * The about box builds its labels and OK button in BuildLayout, then the constructor fills them
 * from the form's catalogue section and fixes the window size. Opening it runs the fade-in:
 * showEvent drops the opacity to 0 and starts FadeTimer, and each tick of StepFade raises Opacity
 * until it snaps to full. Double-clicks on the address label are caught in eventFilter and passed
 * to MailSupport.
 */
#include "ui/shell/about_form.h"

#include "core/config/app_title.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/program_icons.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString FormSection = QStringLiteral("AboutForm");

// Without a frame manager the built-in default text is used, so the box can be shown before the
// store exists.
QString Text(const QString& key, const QString& defaultText) {
    return HasFrameManager() ? FrameManager().GetText(FormSection, key, defaultText) : defaultText;
}

QLabel* AddLabel(QWidget* parent, QLayout* layout, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    // Only a title and a close button; the fixed-size hint goes with setFixedSize below.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The standard font is set before BuildLayout, so every label inherits it and the bold name
    // label is two points larger than that font.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    BuildLayout();

    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("About Corvane")) + QLatin1Char(' ') +
                   ApplicationTitle);
    lblName->setText(ApplicationTitle);
    const QString versionPattern =
        Text(QStringLiteral("lblVersion"), QStringLiteral("Quillon Version %s (Build %s)"));
    try {
        // Format fills the two %s in order: the version first, then the build.
        lblVersion->setText(Format(versionPattern, {ProgramVersion, ProgramBuild}));
    } catch (const THotelError& e) {
        // A catalogue text without the two placeholders is shown as it is.
        qCWarning(lcUi).noquote() << "catalogue text" << versionPattern << "does not fit:" << e.Text();
        lblVersion->setText(versionPattern);
    }
    lblCompany->setText(Text(QStringLiteral("lblCompany"), QStringLiteral("Corvane Software Company, Inc.")));
    lblSupport->setText(Text(QStringLiteral("lblSupport"), QStringLiteral("Support Email")));
    lblEmail->setText(SupportAddress);
    lblCopyright->setText(
        Text(QStringLiteral("lblCopyright"),
             QStringLiteral("Copyright \u00A9 Corvane Software Company, Inc. All rights reserved.")));
    btnOK->setText(Text(QStringLiteral("btnOK"), QStringLiteral("&OK")));
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));

    // The timer is only connected here; showEvent starts it.
    FadeTimer.setInterval(FadeInterval);
    connect(&FadeTimer, &QTimer::timeout, this, &TAboutForm::StepFade);
}

void TAboutForm::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    // Drawn at the screen's pixel ratio so the 32-pixel logo stays sharp on scaled displays.
    picture->setPixmap(ProgramIcon(QStringLiteral("rooms")).pixmap(QSize(32, 32), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    top->addWidget(picture);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    lblName = AddLabel(this, texts, QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblName->setFont(bold);
    lblVersion = AddLabel(this, texts, QStringLiteral("lblVersion"));
    lblCompany = AddLabel(this, texts, QStringLiteral("lblCompany"));
    texts->addSpacing(10);
    lblSupport = AddLabel(this, texts, QStringLiteral("lblSupport"));
    lblEmail = AddLabel(this, texts, QStringLiteral("lblEmail"));
    lblEmail->setCursor(Qt::PointingHandCursor);
    QPalette link = lblEmail->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblEmail->setPalette(link);
    QFont underlined = lblEmail->font();
    underlined.setUnderline(true);
    lblEmail->setFont(underlined);
    // A label has no double-click signal, so the form filters its events instead.
    lblEmail->installEventFilter(this);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addSpacing(8);
    layout->addWidget(line);
    lblCopyright = AddLabel(this, layout, QStringLiteral("lblCopyright"));
    lblCopyright->setWordWrap(true);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setMinimumWidth(75);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    // OK only accepts; the box returns no data.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::showEvent(QShowEvent* event) {
    // Opacity is set to 0 before the base showEvent, so the window first appears transparent, and
    // every showing restarts the fade from 0.
    SetAlpha(0);
    FadeTimer.start();
    QDialog::showEvent(event);
}

void TAboutForm::StepFade() {
    // From 0 the ticks give 25, 50, ..., 225, then 250, which reaches FadeEnd, so the timer stops
    // and the box becomes 255: ten ticks, about one second.
    int alpha = Opacity + FadeStep;
    if (alpha >= FadeEnd) {
        FadeTimer.stop();
        alpha = 255;
    }
    SetAlpha(alpha);
}

void TAboutForm::FinishFade() {
    // Stopping the timer first means no later tick runs StepFade after the box is made opaque.
    FadeTimer.stop();
    SetAlpha(255);
}

void TAboutForm::SetAlpha(int alpha) {
    Opacity = alpha;
    // Maps the 0..255 scale onto Qt's window opacity of 0.0 to 1.0.
    setWindowOpacity(alpha / 255.0);
}

void TAboutForm::MailSupport() {
    // When no program takes the mailto link, the address is shown so the user can write to it by
    // hand.
    if (!OpenWithDesktop(QStringLiteral("mailto:") + SupportAddress))
        ShowInfo(this, QStringLiteral("No mail program was found. Write to %1.").arg(SupportAddress));
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the address label are consumed; every other event goes on to the base
    // filter.
    if (watched == lblEmail && event->type() == QEvent::MouseButtonDblClick) {
        MailSupport();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
