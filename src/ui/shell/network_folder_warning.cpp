/*
 * Shows the start-up warning for a data folder on a network file system and remembers a No answer
 * so later starts skip it. WarnIfNetworkFolder reads the stored choice from the configuration
 * file, asks the question built by NetworkFolderWarningText, and writes 0 only when the user
 * answers No.
 */
#include "ui/shell/network_folder_warning.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/ini_file.h"
#include "core/platform/log_categories.h"
#include "ui/framework/message_boxes.h"

#include <QDir>

namespace {
// In the folder's own "Config.ini": the choice belongs to that folder.
const QString WarnKey = QStringLiteral("NetworkFolderWarning");
} // namespace

QString NetworkFolderWarningText(const QString& folder, const QString& fileSystem) {
    return QStringLiteral("The data folder \"%1\" is on a network share (%2).\n\n"
                          "The hotel's database is one file that serves one computer. When several "
                          "computers work on it over a network share, the share's file locks cannot be "
                          "relied upon and the database can be damaged. Keep the data folder on this "
                          "computer's own disk, or make sure only this computer uses it.\n\n"
                          "Warn about this folder again at the next start?")
        .arg(QDir::toNativeSeparators(folder), fileSystem);
}

void WarnIfNetworkFolder(QWidget* owner, const QString& folder, const QString& fileSystem) {
    // An empty file-system name means there is nothing to warn about, so the configuration file is
    // not even opened.
    if (fileSystem.isEmpty())
        return;
    TIniFile config(GetConfigFileName());
    try {
        // The default of 1 warns when the key is missing, and only a stored 0 silences the
        // warning; a read error is logged and the question is asked anyway.
        if (config.ReadInteger(ConfigSection, WarnKey, 1) == 0)
            return;
    } catch (const THotelError& e) {
        qCWarning(lcUi).noquote() << "network folder warning:" << e.Text();
    }
    qCWarning(lcUi).noquote() << "the data folder" << folder << "is on a network file system:" << fileSystem;
    // Yes means warn again at the next start, so nothing is written; only No stores 0.
    if (AskYesNo(owner, NetworkFolderWarningText(folder, fileSystem)))
        return;
    try {
        config.WriteInteger(ConfigSection, WarnKey, 0);
    } catch (const THotelError& e) {
        qCWarning(lcUi).noquote() << "cannot keep the answer to the network folder warning:" << e.Text();
    }
}
