#include "ui/framework/message_boxes.h"

#include "core/config/app_title.h"

#include <QDir>
#include <QFileInfo>

void ShowInfo(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Info, ApplicationTitle, text);
}

bool AskYesNo(QWidget* owner, const QString& text) {
    return ShowMessage(owner, TMessageKind::Question, ApplicationTitle, text);
}

QString NoProgramText(const QString& fileName) {
    return QStringLiteral("The file was written, but no program was found to open it:\n%1")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
}

QString NoBrowserText(const QString& address) {
    return QStringLiteral("No web browser was found to open %1").arg(address);
}

void ShowError(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Error, ApplicationTitle, text);
}
