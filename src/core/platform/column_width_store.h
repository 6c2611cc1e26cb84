#pragma once
// Where grids keep their column widths between runs: one section per screen,
// one key per column (the column's name). The grid asks through this
// interface, so it needs to know nothing of the program's settings file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IColumnWidthStore {
public:
    virtual ~IColumnWidthStore() = default;
    // Width of each named column, in order; a column never saved gets the default.
    virtual QList<int> LoadColumnWidths(const QString& section, const QStringList& columnNames) const = 0;
    virtual void SaveColumnWidths(const QString& section, const QList<QPair<QString, int>>& widths) = 0;
};
