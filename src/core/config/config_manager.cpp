#include "core/config/config_manager.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"

TConfigManager::TConfigManager() : IniFile(GetConfigFileName()) {}

TConfigManager::TConfigManager(const QString& configFileName) : IniFile(configFileName) {}

int TConfigManager::LoadColumnWidth(const QString& section, const QString& columnName) const {
    return IniFile.ReadInteger(section, columnName, DefaultColumnWidth);
}

QList<int> TConfigManager::LoadColumnWidths(const QString& section, const QStringList& columnNames) const {
    QList<int> widths;
    widths.reserve(columnNames.size());
    for (const QString& name : columnNames)
        widths << LoadColumnWidth(section, name);
    return widths;
}

void TConfigManager::SaveColumnWidths(const QString& section, const QList<QPair<QString, int>>& widths) {
    for (const auto& [name, width] : widths)
        IniFile.WriteInteger(section, name, width);
}
