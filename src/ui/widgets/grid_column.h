#pragma once
// What a screen declares about its data grid: the columns it shows, the
// summaries under them and in group rows, and how single cells are styled.

#include "core/platform/record_data_source.h"

#include <QColor>
#include <QString>
#include <functional>

// Width of a column that never had one saved.
inline constexpr int GridDefaultColumnWidth = 64;

struct TGridColumn {
    QString Name;                  // component name ("colName"): objectName and "Config.ini" key
    QString Caption;               // header text; a line break gives a two-line header
    int SourceColumn = -1;         // position of the value in the data source
    QString DisplayFormat;         // number format for numeric kinds; empty = plain
    Qt::Alignment Alignment;       // empty = by kind (numbers right, flags centred, text left)
    Qt::Alignment HeaderAlignment; // empty = left
    bool HeaderBold = false;       // the header's text in bold (today's day column)
    bool Visible = true;
    int Width = GridDefaultColumnWidth; // the width kept in "Config.ini"
};

// Drawing hooks a screen may set for single cells (bold room names, today's
// day column); empty members leave the grid's own look.
struct TCellStyle {
    bool Bold = false;
    QColor TextColor;
    QColor Background;
    Qt::Alignment Alignment;
};

// Called for every data cell shown or exported: the record's index in the
// data source and the grid column.
using TCellStyler = std::function<void(int recordIndex, int column, TCellStyle& style)>;

enum class TSummaryKind { Count, Sum };

struct TGridSummary {
    TSummaryKind Kind = TSummaryKind::Count;
    QString Format;  // number format; text after the number part is literal (",0 Guests")
    int Column = -1; // grid column summed, or the footer cell of a count
};
