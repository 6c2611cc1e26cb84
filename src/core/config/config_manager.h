#pragma once
// Grid column widths kept in "Config.ini", one section per screen and one key
// per column (the column's name). Holds its INI file for the whole run.

#include "core/platform/column_width_store.h"
#include "core/platform/ini_file.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConfigManager : public IColumnWidthStore {
public:
    TConfigManager();
    explicit TConfigManager(const QString& configFileName);

    // Width of each named column, in order; 64 for a column never saved, 0
    // for one saved narrower than ReadableColumnWidth (not to be applied).
    QList<int> LoadColumnWidths(const QString& section, const QStringList& columnNames) const override;
    int LoadColumnWidth(const QString& section, const QString& columnName) const;
    // Writes the widths in one go, leaving out any narrower than ReadableColumnWidth.
    void SaveColumnWidths(const QString& section, const QList<QPair<QString, int>>& widths) override;
    // Whether the screen's widths were ever saved (screens with widths of their own keep them until then).
    bool HasColumnWidths(const QString& section) const { return IniFile.SectionExists(section); }

    TIniFile& Ini() { return IniFile; }

private:
    TIniFile IniFile;
};
