#pragma once
// The three exporters of a grid as it is shown (TExportTable): a spreadsheet,
// an HTML page or a text file.

#include "core/platform/export_table.h"

#include <QDate>
#include <QString>

// Each writes the whole table to the file, replacing it; throws THotelError
// with a clear message when the file cannot be written. The file is written
// aside and renamed over the target, so a failure leaves any old file as it was.
// Every layout has the heading lines first (one row or paragraph each), then
// the captions, a group header row where the grid shows one, and the footer
// as the last row when any footer text is set.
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

// The file name an export suggests: the screen's name and the day, with the
// format's extension ("Guest Management 2026-12-13.xlsx"). Characters that a
// file name on this or another system cannot hold (a slash, a backslash,
// : * ? " < > |, control characters) become "-", line breaks and runs of
// spaces one space,
// and the name loses spaces and dots at its ends; an empty name gives "Export".
QString ExportFileName(const QString& screenName, const QDate& day, const QString& suffix);
