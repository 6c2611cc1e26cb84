/*
 * Reads and writes grid column widths through the INI file that TConfigManager holds, by default
 * the data folder's Config.ini. Widths below ReadableColumnWidth are filtered both ways: reading
 * turns them into 0 and saving skips them, so a collapsed column is neither stored nor restored.
 */
#include "core/config/config_manager.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"

TConfigManager::TConfigManager() : IniFile(GetConfigFileName()) {}

TConfigManager::TConfigManager(const QString& configFileName) : IniFile(configFileName) {}

int TConfigManager::LoadColumnWidth(const QString& section, const QString& columnName) const {
    const int width = IniFile.ReadInteger(section, columnName, DefaultColumnWidth);
    // A stored width below ReadableColumnWidth reads as 0, which callers take as "do not apply".
    return width >= ReadableColumnWidth ? width : 0;
}

QList<int> TConfigManager::LoadColumnWidths(const QString& section, const QStringList& columnNames) const {
    QList<int> widths;
    widths.reserve(columnNames.size());
    for (const QString& name : columnNames)
        widths << LoadColumnWidth(section, name);
    return widths;
}

// One write for the whole screen: every write of the file is a full rewrite
// and a sync.
void TConfigManager::SaveColumnWidths(const QString& section, const QList<QPair<QString, int>>& widths) {
    QList<QPair<QString, QString>> values;
    values.reserve(widths.size());
    for (const auto& [name, width] : widths)
        if (width >= ReadableColumnWidth)
            values.append({name, QString::number(width)});
    // With nothing wide enough to keep, the file is not rewritten and no section is started for
    // the screen.
    if (!values.isEmpty())
        IniFile.WriteStrings(section, values);
}
