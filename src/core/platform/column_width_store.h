#pragma once
// Where grids keep their column widths between runs: one section per screen,
// one key per column (the column's name). The grid asks through this
// interface, so it needs to know nothing of the program's settings file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Narrowest a column may be and still show a few characters. Grids never make
// a column narrower; a width below it (saved by an older version whose grids
// squeezed columns) is neither applied nor saved again.
inline constexpr int ReadableColumnWidth = 32;

class IColumnWidthStore {
public:
    virtual ~IColumnWidthStore() = default;
    // Width of each named column, in order; a column never saved gets the
    // default, one saved narrower than ReadableColumnWidth gives 0 (the grid
    // keeps the width it has).
    virtual QList<int> LoadColumnWidths(const QString& section, const QStringList& columnNames) const = 0;
    // Widths narrower than ReadableColumnWidth are left out.
    virtual void SaveColumnWidths(const QString& section, const QList<QPair<QString, int>>& widths) = 0;
};
