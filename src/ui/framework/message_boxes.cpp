#include "ui/framework/message_boxes.h"

#include "core/config/app_title.h"

#include <QFont>
#include <QMessageBox>

namespace {
TMessageBoxHandler Handler;

bool Show(QWidget* owner, TMessageKind kind, const QString& text) {
    if (Handler)
        return Handler(kind, text);
    QMessageBox box(owner);
    box.setWindowTitle(ApplicationTitle);
    box.setText(text);
    switch (kind) {
    case TMessageKind::Info:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    return box.exec() == QMessageBox::Yes;
}
} // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler) { Handler = std::move(handler); }

void ShowInfo(QWidget* owner, const QString& text) { Show(owner, TMessageKind::Info, text); }

bool AskYesNo(QWidget* owner, const QString& text) { return Show(owner, TMessageKind::Question, text); }

void ShowError(QWidget* owner, const QString& text) { Show(owner, TMessageKind::Error, text); }

void InstallFontSubstitutions() {
    for (const char* name : {"MS Sans Serif", "Verdana", "Tahoma", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("DejaVu Sans"));
}

void ApplyStandardFont(QFont& font) {
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
}
