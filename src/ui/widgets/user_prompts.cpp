#include "ui/widgets/user_prompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
TUserAnswers Answers;
} // namespace

TScopedUserAnswers::TScopedUserAnswers(TUserAnswers answers) : Previous(std::move(Answers)) {
    Answers = std::move(answers);
}

TScopedUserAnswers::~TScopedUserAnswers() {
    Answers = std::move(Previous);
}

bool ShowMessage(QWidget* owner, TMessageKind kind, const QString& title, const QString& text) {
    if (Answers.Message)
        return Answers.Message(kind, text);
    QMessageBox box(owner);
    box.setWindowTitle(title);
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

bool RunModal(QDialog& dialog) {
    if (Answers.Dialog)
        return Answers.Dialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool OpenWithDesktop(const QString& fileNameOrAddress) {
    if (Answers.OpenFile)
        return Answers.OpenFile(fileNameOrAddress);
    const QUrl address(fileNameOrAddress);
    const bool isAddress = address.isValid() && address.scheme().size() > 1;
    return QDesktopServices::openUrl(isAddress ? address
                                               : QUrl::fromLocalFile(QFileInfo(fileNameOrAddress).absoluteFilePath()));
}
