#pragma once
// A grid as it is shown, ready to be written to a file: the visible columns
// with their captions, every row (groups expanded) with each cell's shown
// text and its value, and the footer. The data grid builds it; the exporters
// write it as a spreadsheet, an HTML page or a text file. Neither knows the other.

#include "core/platform/record_data_source.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TExportColumn {
    QString Caption;
    TValueKind Kind = TValueKind::Text;
    QString DisplayFormat; // number format of the column, e.g. "$,0.00;$-,0.00"; empty for plain values
    int Width = 64;        // pixels on screen
};

struct TExportRow {
    // -1 for a data row; 0, 1 ... for the header row of a group at that depth.
    int GroupLevel = -1;
    QString GroupText;      // group rows: the caption with its summaries
    QStringList Texts;      // data rows: each cell as shown
    QList<QVariant> Values; // data rows: each cell's value (numbers stay numbers)
};

struct TExportTable {
    QString Title;
    QStringList Heading; // lines written above the captions (what a report was asked for)
    QList<TExportColumn> Columns;
    QList<TExportRow> Rows;
    QStringList FooterTexts; // one per column, empty where the column has no summary
    // The footer as numbers, one entry per column: the value of the column's
    // one summary (null where it has none, or several) and that summary's
    // number format ("Total $,0.00;Total $-,0.00"), so that a spreadsheet
    // gets a number it can reckon with instead of the text "Total $1,234.50".
    QList<QVariant> FooterValues;
    QStringList FooterFormats;
};

// Anything that can be exported: the data grid gives the table as it shows it.
class IExportSource {
public:
    virtual ~IExportSource() = default;
    virtual TExportTable ExportTable() const = 0;
    // The table's title alone (it names the suggested file); a source that
    // builds its table slowly gives it without building the table.
    virtual QString ExportTitle() const { return ExportTable().Title; }
};
