/*
 * Thin wrappers that pass the application title and a message kind to ShowMessage, plus texts that
 * name a file by its full path.
 */
#include "ui/framework/message_boxes.h"

#include "core/config/app_title.h"

#include <QDir>
#include <QFileInfo>

void ShowInfo(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Info, ApplicationTitle, text);
}

// Returns whatever ShowMessage returns for a question box.
bool AskYesNo(QWidget* owner, const QString& text) {
    return ShowMessage(owner, TMessageKind::Question, ApplicationTitle, text);
}

namespace {
// A relative name is resolved against the current directory, then written with the platform's own
// separators, for example backslashes on Windows.
QString ShownPath(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}
} // namespace

QString NoProgramText(const QString& fileName) {
    return QStringLiteral("The file was written, but no program was found to open it:\n%1")
        .arg(ShownPath(fileName));
}

QString NoGuideViewerText(const QString& guideFile) {
    return QStringLiteral("No program was found to open the user guide:\n%1").arg(ShownPath(guideFile));
}

QString MissingGuideText(const QString& guideFile) {
    return QStringLiteral(
               "The user guide is missing. It belongs here:\n%1\nInstall the program again to restore it.")
        .arg(ShownPath(guideFile));
}

void ShowError(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Error, ApplicationTitle, text);
}
