#pragma once
// A grid as it is shown, ready to be written to a file: the visible columns
// with their captions, every row (groups expanded) with each cell's shown
// text and its value, and the footer. The data grid builds it; the three
// exporters write it as a spreadsheet, an HTML page or a text file.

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
    QList<TExportColumn> Columns;
    QList<TExportRow> Rows;
    QStringList FooterTexts; // one per column, empty where the column has no summary
};

// Anything that can be exported: the data grid gives the table as it shows it.
class IExportSource {
public:
    virtual ~IExportSource() = default;
    virtual TExportTable ExportTable() const = 0;
};

// Each writes the whole table to the file, replacing it; throws THotelError
// with a clear message when the file cannot be written. The file is written
// aside and renamed over the target, so a failure leaves any old file as it was.
// Every layout has the captions as its first row, a group header row where the
// grid shows one, and the footer as the last row when any footer text is set.
// A cell counts as a number (a spreadsheet number, right-aligned in HTML) when
// its column is an Integer, Money or Float column and its value is an int or
// a double; every other cell is written as its shown text.
void ExportTableToXlsx(const TExportTable& table, const QString& fileName);
void ExportTableToHtml(const TExportTable& table, const QString& fileName);
void ExportTableToText(const TExportTable& table, const QString& fileName);

// The spreadsheet number format that shows a value as the column's display
// format does, e.g. "$,0.00;$-,0.00" -> "\"$\"#,##0.00;\"$\"-#,##0.00".
// Empty for an empty format (the spreadsheet's General).
QString ExcelNumberFormat(const QString& displayFormat);
