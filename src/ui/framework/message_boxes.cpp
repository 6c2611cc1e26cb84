#include "ui/framework/message_boxes.h"

#include "core/config/app_title.h"

void ShowInfo(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Info, ApplicationTitle, text);
}

bool AskYesNo(QWidget* owner, const QString& text) {
    return ShowMessage(owner, TMessageKind::Question, ApplicationTitle, text);
}

void ShowError(QWidget* owner, const QString& text) {
    ShowMessage(owner, TMessageKind::Error, ApplicationTitle, text);
}
