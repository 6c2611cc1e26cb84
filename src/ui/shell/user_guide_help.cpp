/*
 * Opens the user guide that ships with the program in the desktop's viewer, and tells the user
 * when that cannot be done.
 */
#include "ui/shell/user_guide_help.h"

#include "core/platform/log_categories.h"
#include "ui/framework/message_boxes.h"

#include <QFileInfo>

void OpenUserGuide(QWidget* owner, const QString& guideFile) {
    if (!QFileInfo(guideFile).isFile()) {
        qCWarning(lcUi).noquote() << "user guide missing:" << guideFile;
        ShowError(owner, MissingGuideText(guideFile));
        return;
    }
    // A missing file is reported as an error; a file that no program could open is reported only
    // as information.
    if (!OpenWithDesktop(guideFile))
        ShowInfo(owner, NoGuideViewerText(guideFile));
}
