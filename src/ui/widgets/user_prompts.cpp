#include "ui/widgets/user_prompts.h"

#include "ui/widgets/program_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {
TUserAnswers Answers;
} // namespace

TScopedUserAnswers::TScopedUserAnswers(TUserAnswers answers) : Previous(std::move(Answers)) {
    Answers = std::move(answers);
}

TScopedUserAnswers::~TScopedUserAnswers() {
    Answers = std::move(Previous);
}

int MessageBoxTitleWidth(const QString& title) {
    // The window manager draws the title, usually in a bold font somewhat
    // larger than the program's, centred between the window's buttons: allow
    // for that font and for buttons on both sides.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 2 * 3 * metrics.height();
}

namespace {

// The desktop's icon theme name for each kind, and the program's own picture
// for a desktop without one.
struct TKindPicture {
    const char* ThemeName;
    const char* ProgramName;
};

TKindPicture PictureOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Info: return {"dialog-information", "about"};
    case TMessageKind::Question: return {"dialog-question", "help"};
    case TMessageKind::Error: break;
    }
    return {"dialog-warning", "warning"};
}

// The style draws the desktop's icon where the desktop has an icon theme;
// without one it falls back to small built-in bitmaps (a speech bubble for a
// question) that blur when scaled. There the box shows the program's own SVG
// picture of the kind instead, drawn at the box's pixel ratio; the box keeps
// its kind (its icon property) for screen readers and sounds.
void UseProgramPictureWithoutIconTheme(QMessageBox& box, TMessageKind kind) {
    const TKindPicture picture = PictureOf(kind);
    if (!QIcon::fromTheme(QString::fromLatin1(picture.ThemeName)).isNull())
        return;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const QIcon icon = ProgramIcon(QString::fromLatin1(picture.ProgramName));
    if (!label || icon.isNull())
        return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    label->setPixmap(icon.pixmap(QSize(size, size), box.devicePixelRatioF()));
}

} // namespace

void PrepareMessageBox(QMessageBox& box, TMessageKind kind, const QString& title, const QString& text) {
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case TMessageKind::Info:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Error:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    UseProgramPictureWithoutIconTheme(box, kind);
    // Some styles and desktop themes put pictures on Yes, No and OK; the
    // box's own icon already says what kind of message it is.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // The box sizes itself to its text; a short text would leave too little
    // room for the title. A spacer across the bottom of the box's grid keeps
    // it wide enough, never wider than the screen.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        int width = MessageBoxTitleWidth(title);
        if (const QScreen* screen = box.screen())
            width = std::min(width, screen->availableGeometry().width() * 9 / 10);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
}

bool ShowMessage(QWidget* owner, TMessageKind kind, const QString& title, const QString& text) {
    if (Answers.Message)
        return Answers.Message(kind, text);
    QMessageBox box(owner);
    PrepareMessageBox(box, kind, title, text);
    const int answer = box.exec();
    return kind == TMessageKind::Question ? answer == QMessageBox::Yes : true;
}

QString ChooseFile(QWidget* owner, const TFileRequest& request) {
    if (Answers.File)
        return Answers.File(request);
    QFileDialog dialog(owner);
    const bool saving = request.Mode == TFileRequest::TMode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.Filter);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.Folder.isEmpty())
        dialog.setDirectory(request.Folder);
    if (!request.SuggestedName.isEmpty())
        dialog.selectFile(request.SuggestedName);
    if (!request.ConfirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool FitDialogToScreen(QDialog& dialog, const QSize& available) {
    QLayout* layout = dialog.layout();
    if (!layout)
        return false;
    dialog.ensurePolished();
    layout->activate();
    // The size the dialog would open with: the one it was given, else its
    // layout's, and never below its minimum.
    const QSize wanted = (dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint())
                             .expandedTo(dialog.minimumSizeHint())
                             .expandedTo(dialog.minimumSize());
    if (wanted.width() <= available.width() && wanted.height() <= available.height())
        return false;
    // Taking the layout moves the widgets it holds into the scrolled page;
    // the dialog keeps its other children (balloon hints and the like).
    auto* page = new QWidget();
    page->setLayout(layout);
    auto* scroller = new QScrollArea(&dialog);
    scroller->setObjectName(QStringLiteral("DialogScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(page);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog.resize(wanted.boundedTo(available));
    return true;
}

bool RunModal(QDialog& dialog) {
    if (Answers.Dialog)
        return Answers.Dialog(dialog);
    // Room for the window manager's frame and title bar around the dialog.
    const QSize frame(16, 48);
    const QWidget* owner = dialog.parentWidget();
    if (const QScreen* screen = owner ? owner->screen() : dialog.screen())
        FitDialogToScreen(dialog, screen->availableGeometry().size() - frame);
    return dialog.exec() == QDialog::Accepted;
}

namespace {
// A URL with a scheme ("https:", "mailto:"); a one-letter scheme is a drive.
bool IsAddress(const QUrl& address) {
    return address.isValid() && address.scheme().size() > 1;
}
} // namespace

bool DesktopHasProgramFor(const QString& fileNameOrAddress) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return true;
    const QUrl address(fileNameOrAddress);
    const QString type = IsAddress(address)
                             ? QStringLiteral("x-scheme-handler/") + address.scheme()
                             : QMimeDatabase().mimeTypeForFile(QFileInfo(fileNameOrAddress)).name();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true; // no answer in time: let the opener try
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool OpenWithDesktop(const QString& fileNameOrAddress) {
    if (Answers.OpenFile)
        return Answers.OpenFile(fileNameOrAddress);
    if (!DesktopHasProgramFor(fileNameOrAddress))
        return false;
    const QUrl address(fileNameOrAddress);
    return QDesktopServices::openUrl(
        IsAddress(address) ? address : QUrl::fromLocalFile(QFileInfo(fileNameOrAddress).absoluteFilePath()));
}
