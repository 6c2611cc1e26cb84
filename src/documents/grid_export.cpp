#include "documents/grid_export.h"

#include "core/platform/number_format.h"

#include "core/platform/errors.h"
#include "core/platform/file_writing.h"
#include "core/platform/spreadsheet_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Cells shared by the three layouts

bool IsNumericKind(TValueKind kind) {
    return kind == TValueKind::Integer || kind == TValueKind::Money || kind == TValueKind::Float;
}

bool IsNumberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// The value of a data cell when it is written as a number; a NaN or an
// infinity has no spreadsheet number, so such a cell keeps its text.
bool CellNumber(const TExportTable& table, const TExportRow& row, qsizetype column, double& number) {
    if (!IsNumericKind(table.Columns[column].Kind) || column >= row.Values.size() ||
        !IsNumberValue(row.Values[column]))
        return false;
    number = row.Values[column].toDouble();
    return std::isfinite(number);
}

QString CellText(const TExportRow& row, qsizetype column) {
    return column < row.Texts.size() ? row.Texts[column] : QString();
}

bool HasFooter(const TExportTable& table) {
    for (const QString& text : table.FooterTexts) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

QString FooterText(const TExportTable& table, qsizetype column) {
    return column < table.FooterTexts.size() ? table.FooterTexts[column] : QString();
}

// A footer cell as a spreadsheet number: the value, the number format
// without the caption in front of the number ("Total $,0.00" gives "$,0.00"
// and the caption "Total"). No caption when the sections do not all begin
// with the same words.
struct TFooterNumber {
    double Value = 0;
    QString Caption;
    QString Format;
};

bool FooterNumber(const TExportTable& table, qsizetype column, TFooterNumber& number) {
    if (column >= table.FooterValues.size() || !IsNumberValue(table.FooterValues[column]))
        return false;
    number.Value = table.FooterValues[column].toDouble();
    if (!std::isfinite(number.Value))
        return false;
    number.Format = column < table.FooterFormats.size() ? table.FooterFormats[column] : QString();
    number.Caption.clear();
    const QStringList sections = SplitFormatSections(number.Format);
    QString leading; // the literal text before the number in the positive section
    for (const TFormatItem& item : ParseFormatSection(sections.value(0)).Items) {
        if (item.Kind != TFormatItem::Literal)
            break;
        leading += item.Text;
    }
    const qsizetype space = leading.lastIndexOf(QLatin1Char(' '));
    const QString caption = space > 0 ? leading.left(space).trimmed() : QString();
    if (caption.isEmpty())
        return true;
    QStringList stripped;
    for (const QString& section : sections) {
        if (!section.startsWith(caption + QLatin1Char(' ')))
            return true; // the caption stays in the format
        stripped << section.mid(caption.size() + 1);
    }
    number.Caption = caption;
    number.Format = stripped.join(QLatin1Char(';'));
    return true;
}

// Control characters (other than tab and line feed) are not allowed in XML
// and HTML; a grid cell only holds them by accident.
QString WithoutControlCharacters(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            result += c;
        else if (c == QLatin1Char('\r'))
            continue;
        else
            result += QLatin1Char(' ');
    }
    return result;
}

// ---------------------------------------------------------------------------
// Display format -> spreadsheet number format

// Literal text in a spreadsheet format. The spreadsheet gives many plain
// characters a meaning ("%" scales, "/" makes fractions, letters are date
// codes, "_" and "*" pad), so every literal is quoted; only the sign and
// bracket characters stay bare, the way such formats are usually written.
QString ExcelLiteral(const QString& text) {
    QString result;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            result += QLatin1Char('"') + run + QLatin1Char('"');
        run.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('(') ||
            c == QLatin1Char(')')) {
            flush();
            result += c;
        } else if (c == QLatin1Char('"')) {
            // A double quote cannot stand inside a quoted run: escape it.
            flush();
            result += QStringLiteral("\\\"");
        } else {
            run += c;
        }
    }
    flush();
    return result;
}

// Grouping in a spreadsheet format is a "," between two integer digits (a ","
// after the last one would divide by a thousand instead), so a grouped
// section gets the usual "#,##0" shape: padded with "#" to four integer
// digits, the comma after the first.
QString ConvertSection(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("General");
    const TFormatSection section = ParseFormatSection(text);
    const bool grouped = section.Thousands && !section.Scientific;
    const int padding = grouped ? std::max(0, 4 - section.IntegerCount) : 0;
    QString result;
    int integerPosition = 0; // among the padded integer digits
    const auto addIntegerDigit = [&](QChar digit) {
        result += digit;
        if (grouped && integerPosition == 0)
            result += QLatin1Char(',');
        ++integerPosition;
    };
    const auto addPadding = [&] {
        for (int i = 0; i < padding; ++i)
            addIntegerDigit(QLatin1Char('#'));
    };
    for (const TFormatItem& item : section.Items) {
        switch (item.Kind) {
        case TFormatItem::Literal: result += ExcelLiteral(item.Text); break;
        case TFormatItem::IntegerDigit:
            if (integerPosition == 0)
                addPadding();
            addIntegerDigit(item.Placeholder);
            break;
        case TFormatItem::DecimalPoint:
            if (section.IntegerCount == 0)
                addPadding();
            result += QLatin1Char('.');
            break;
        case TFormatItem::FractionDigit: result += item.Placeholder; break;
        case TFormatItem::Exponent:
            result += item.Text + item.Placeholder + QString(item.Width, QLatin1Char('0'));
            break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Spreadsheet

constexpr int MaxSpreadsheetRows = 1048576;
constexpr int MaxSpreadsheetColumns = 16384;
constexpr int MaxSpreadsheetText = 32767;
constexpr int MaxSheetName = 31;

// Sheet names may not hold []:*?/\, begin or end with an apostrophe, be
// empty or be longer than 31 characters.
QString SheetName(const QString& title) {
    QString name;
    for (const QChar c : WithoutControlCharacters(title)) {
        if (!QStringLiteral("[]:*?/\\").contains(c) && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            name += c;
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    if (name.size() > MaxSheetName) {
        // Never cut a surrogate pair in half.
        name.truncate(name[MaxSheetName - 1].isHighSurrogate() ? MaxSheetName - 1 : MaxSheetName);
    }
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QByteArray SpreadsheetText(const QString& text) {
    QString clean = WithoutControlCharacters(text);
    if (clean.size() > MaxSpreadsheetText)
        clean.truncate(clean[MaxSpreadsheetText - 1].isHighSurrogate() ? MaxSpreadsheetText - 1
                                                                       : MaxSpreadsheetText);
    return clean.toUtf8();
}

void CheckSpreadsheet(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw THotelError(QStringLiteral("The spreadsheet could not be written: %1")
                              .arg(QString::fromUtf8(lxw_strerror(error))));
}

class TXlsxBuilder {
public:
    TXlsxBuilder(const TExportTable& table, const QString& path) : Table(table) {
        Book = workbook_new(QFile::encodeName(path).constData());
        if (!Book)
            throw THotelError(QStringLiteral("The spreadsheet could not be created."));
    }

    ~TXlsxBuilder() {
        if (Book)
            lxw_workbook_free(Book);
    }

    TXlsxBuilder(const TXlsxBuilder&) = delete;
    TXlsxBuilder& operator=(const TXlsxBuilder&) = delete;

    void Write() {
        CheckSize();
        QByteArray name = SheetName(Table.Title).toUtf8();
        if (workbook_validate_sheet_name(Book, name.constData()) != LXW_NO_ERROR)
            name = "Sheet1";
        Sheet = workbook_add_worksheet(Book, name.constData());
        if (!Sheet)
            throw THotelError(QStringLiteral("The spreadsheet could not be created."));
        SetProperties();
        MakeFormats();
        SetColumns();
        WriteHeading();
        WriteHeader();
        lxw_row_t row = CaptionRow() + 1;
        for (const TExportRow& exportRow : Table.Rows)
            WriteRow(row++, exportRow);
        if (HasFooter(Table))
            WriteFooter(row);
        Close();
    }

private:
    void CheckSize() const {
        // The heading lines, one row for the captions, one for the footer.
        const qsizetype extra = Table.Heading.size() + 2;
        if (Table.Rows.size() + extra > MaxSpreadsheetRows)
            throw THotelError(QStringLiteral("The list has too many rows for a spreadsheet (at most %1).")
                                  .arg(MaxSpreadsheetRows - extra));
        if (Table.Columns.size() > MaxSpreadsheetColumns)
            throw THotelError(QStringLiteral("The list has too many columns for a spreadsheet (at most %1).")
                                  .arg(MaxSpreadsheetColumns));
    }

    void SetProperties() {
        TitleBytes = SpreadsheetText(Table.Title);
        lxw_doc_properties properties{};
        properties.title = TitleBytes.data();
        CheckSpreadsheet(workbook_set_properties(Book, &properties));
    }

    lxw_format* NewFormat() {
        lxw_format* format = workbook_add_format(Book);
        if (!format)
            throw THotelError(QStringLiteral("The spreadsheet could not be created."));
        return format;
    }

    void MakeFormats() {
        for (const TExportColumn& column : Table.Columns) {
            const bool numeric = IsNumericKind(column.Kind);

            lxw_format* header = NewFormat();
            format_set_bold(header);
            format_set_bottom(header, LXW_BORDER_THIN);
            if (numeric)
                format_set_align(header, LXW_ALIGN_RIGHT);
            HeaderFormats.push_back(header);

            lxw_format* number = nullptr;
            const QByteArray numberFormat = ExcelNumberFormat(column.DisplayFormat).toUtf8();
            if (numeric && !numberFormat.isEmpty()) {
                number = NewFormat();
                format_set_num_format(number, numberFormat.constData());
            }
            NumberFormats.push_back(number);

            lxw_format* footer = NewFormat();
            format_set_bold(footer);
            format_set_top(footer, LXW_BORDER_THIN);
            if (numeric)
                format_set_align(footer, LXW_ALIGN_RIGHT);
            FooterFormats.push_back(footer);
        }
    }

    // Group rows are bold, indented one step per level.
    lxw_format* GroupFormat(int level) {
        level = std::clamp(level, 0, 15);
        while (int(GroupFormats.size()) <= level) {
            lxw_format* format = NewFormat();
            format_set_bold(format);
            if (GroupFormats.size() > 0)
                format_set_indent(format, uint8_t(GroupFormats.size()));
            GroupFormats.push_back(format);
        }
        return GroupFormats[std::size_t(level)];
    }

    void SetColumns() {
        for (qsizetype c = 0; c < Table.Columns.size(); ++c) {
            const int width = Table.Columns[c].Width > 0 ? Table.Columns[c].Width : 64;
            CheckSpreadsheet(
                worksheet_set_column_pixels(Sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(width), nullptr));
        }
        if (!Table.Columns.isEmpty())
            worksheet_freeze_panes(Sheet, CaptionRow() + 1, 0);
    }

    lxw_row_t CaptionRow() const { return lxw_row_t(Table.Heading.size()); }

    void WriteHeading() {
        for (qsizetype i = 0; i < Table.Heading.size(); ++i)
            WriteText(lxw_row_t(i), 0, Table.Heading[i], nullptr);
    }

    void WriteText(lxw_row_t row, qsizetype column, const QString& text, lxw_format* format) {
        if (text.isEmpty()) {
            if (format)
                CheckSpreadsheet(worksheet_write_blank(Sheet, row, lxw_col_t(column), format));
            return;
        }
        CheckSpreadsheet(
            worksheet_write_string(Sheet, row, lxw_col_t(column), SpreadsheetText(text).constData(), format));
    }

    void WriteHeader() {
        for (qsizetype c = 0; c < Table.Columns.size(); ++c)
            WriteText(CaptionRow(), c, Table.Columns[c].Caption, HeaderFormats[std::size_t(c)]);
    }

    void WriteRow(lxw_row_t row, const TExportRow& exportRow) {
        if (exportRow.GroupLevel >= 0) {
            WriteText(row, 0, exportRow.GroupText, GroupFormat(exportRow.GroupLevel));
            return;
        }
        for (qsizetype c = 0; c < Table.Columns.size(); ++c) {
            double number = 0;
            if (CellNumber(Table, exportRow, c, number))
                CheckSpreadsheet(
                    worksheet_write_number(Sheet, row, lxw_col_t(c), number, NumberFormats[std::size_t(c)]));
            else
                WriteText(row, c, CellText(exportRow, c), nullptr);
        }
    }

    // Sums and counts are numbers in the money or number format, their
    // caption ("Total") in the empty cell before; a run of sums with the same
    // caption shares the one before the first. A caption with no room keeps
    // standing in the number's format.
    void WriteFooter(lxw_row_t row) {
        const qsizetype count = Table.Columns.size();
        QStringList captions(count);       // a caption written into a free cell
        QStringList numberCaptions(count); // the caption of each number cell
        QList<bool> taken(count, false);
        QList<TFooterNumber> numbers(count);
        QList<bool> isNumber(count, false);
        for (qsizetype c = 0; c < count; ++c) {
            isNumber[c] = FooterNumber(Table, c, numbers[c]);
            taken[c] = isNumber[c] || !FooterText(Table, c).isEmpty();
        }
        for (qsizetype c = 0; c < count; ++c) {
            if (!isNumber[c] || numbers[c].Caption.isEmpty())
                continue;
            TFooterNumber& number = numbers[c];
            if (c > 0 && !taken[c - 1] && captions[c - 1].isEmpty()) {
                captions[c - 1] = number.Caption;
                numberCaptions[c] = number.Caption;
            } else if (c > 0 && isNumber[c - 1] && numberCaptions[c - 1] == number.Caption) {
                numberCaptions[c] = number.Caption; // the run's caption stands before its first sum
            } else {
                number.Format = Table.FooterFormats.value(c); // the caption stays with the number
            }
        }
        for (qsizetype c = 0; c < count; ++c) {
            lxw_format* format = FooterFormats[std::size_t(c)];
            if (isNumber[c]) {
                CheckSpreadsheet(worksheet_write_number(Sheet, row, lxw_col_t(c), numbers[c].Value,
                                                        FooterNumberFormat(numbers[c].Format)));
            } else {
                WriteText(row, c, captions[c].isEmpty() ? FooterText(Table, c) : captions[c], format);
            }
        }
    }

    // The footer's bold, ruled look with the number format of the cell.
    lxw_format* FooterNumberFormat(const QString& displayFormat) {
        const QByteArray numberFormat = ExcelNumberFormat(displayFormat).toUtf8();
        lxw_format* format = NewFormat();
        format_set_bold(format);
        format_set_top(format, LXW_BORDER_THIN);
        format_set_align(format, LXW_ALIGN_RIGHT);
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        return format;
    }

    void Close() {
        // workbook_close frees the workbook whatever it returns.
        lxw_workbook* book = Book;
        Book = nullptr;
        CheckSpreadsheet(workbook_close(book));
    }

    const TExportTable& Table;
    lxw_workbook* Book = nullptr;
    lxw_worksheet* Sheet = nullptr;
    QByteArray TitleBytes;
    std::vector<lxw_format*> HeaderFormats;
    std::vector<lxw_format*> NumberFormats;
    std::vector<lxw_format*> FooterFormats;
    std::vector<lxw_format*> GroupFormats;
};

// ---------------------------------------------------------------------------
// HTML

QString HtmlEscaped(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : WithoutControlCharacters(text)) {
        switch (c.unicode()) {
        case '&': result += QStringLiteral("&amp;"); break;
        case '<': result += QStringLiteral("&lt;"); break;
        case '>': result += QStringLiteral("&gt;"); break;
        case '"': result += QStringLiteral("&quot;"); break;
        case '\'': result += QStringLiteral("&#39;"); break;
        case '\n': result += QStringLiteral("<br />"); break;
        default: result += c;
        }
    }
    return result;
}

// The grid's look: alternating white and light grey rows, light blue-grey
// lines, bold white group rows.
const char* const HtmlStyle =
    R"(body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 10pt; margin: 1em; }
h1 { font-size: 13pt; margin: 0 0 0.6em 0; }
table { border-collapse: collapse; }
th, td { border: 1px solid #DFDFFF; padding: 2px 6px; text-align: left; vertical-align: top; }
thead th { background: #E8E8F6; font-weight: bold; }
tbody tr.odd td { background: #F2F2F2; }
tbody tr.group td { background: #FFFFFF; font-weight: bold; }
tfoot td { font-weight: bold; border-top: 2px solid #B8B8D8; }
.number { text-align: right; white-space: nowrap; }
)";

class THtmlBuilder {
public:
    THtmlBuilder(const TExportTable& table, const QString& fileName) : Table(table), FileName(fileName) {}

    QByteArray Build() {
        const QString title =
            HtmlEscaped(Table.Title.isEmpty() ? QFileInfo(FileName).completeBaseName() : Table.Title);
        Html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" />\n");
        Html += QStringLiteral("<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n")
                    .arg(title, QString::fromUtf8(HtmlStyle));
        Html += QStringLiteral("<h1>%1</h1>\n").arg(title);
        for (const QString& line : Table.Heading)
            Html += QStringLiteral("<p>%1</p>\n").arg(HtmlEscaped(line));
        Html += QStringLiteral("<table>\n");
        WriteColumns();
        WriteHeader();
        WriteBody();
        if (HasFooter(Table))
            WriteFooter();
        Html += QStringLiteral("</table>\n</body>\n</html>\n");
        return Html.toUtf8();
    }

private:
    QString NumberClass(qsizetype column) const {
        return IsNumericKind(Table.Columns[column].Kind) ? QStringLiteral(" class=\"number\"") : QString();
    }

    void WriteColumns() {
        if (Table.Columns.isEmpty())
            return;
        Html += QStringLiteral("<colgroup>");
        for (const TExportColumn& column : Table.Columns)
            Html += QStringLiteral("<col style=\"width: %1px\" />").arg(column.Width > 0 ? column.Width : 64);
        Html += QStringLiteral("</colgroup>\n");
    }

    void WriteHeader() {
        Html += QStringLiteral("<thead>\n<tr>");
        for (qsizetype c = 0; c < Table.Columns.size(); ++c)
            Html +=
                QStringLiteral("<th%1>%2</th>").arg(NumberClass(c), HtmlEscaped(Table.Columns[c].Caption));
        Html += QStringLiteral("</tr>\n</thead>\n");
    }

    void WriteBody() {
        Html += QStringLiteral("<tbody>\n");
        // Data rows alternate white and grey, starting white under each group.
        int dataRow = 0;
        for (const TExportRow& row : Table.Rows) {
            if (row.GroupLevel >= 0) {
                dataRow = 0;
                Html +=
                    QStringLiteral(
                        "<tr class=\"group\"><td colspan=\"%1\" style=\"padding-left: %2em\">%3</td></tr>\n")
                        .arg(std::max<qsizetype>(Table.Columns.size(), 1))
                        .arg(0.5 + 1.5 * row.GroupLevel)
                        .arg(HtmlEscaped(row.GroupText));
                continue;
            }
            Html += dataRow++ % 2 == 1 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr>");
            for (qsizetype c = 0; c < Table.Columns.size(); ++c) {
                double number = 0;
                const QString cellClass =
                    CellNumber(Table, row, c, number) ? QStringLiteral(" class=\"number\"") : QString();
                Html += QStringLiteral("<td%1>%2</td>").arg(cellClass, HtmlEscaped(CellText(row, c)));
            }
            Html += QStringLiteral("</tr>\n");
        }
        Html += QStringLiteral("</tbody>\n");
    }

    void WriteFooter() {
        Html += QStringLiteral("<tfoot>\n<tr>");
        for (qsizetype c = 0; c < Table.Columns.size(); ++c)
            Html += QStringLiteral("<td%1>%2</td>").arg(NumberClass(c), HtmlEscaped(FooterText(Table, c)));
        Html += QStringLiteral("</tr>\n</tfoot>\n");
    }

    const TExportTable& Table;
    const QString FileName;
    QString Html;
};

// ---------------------------------------------------------------------------
// Text

// A cell must not break the line or the columns.
// A spreadsheet opens a tab-separated text file as a sheet: a cell it would
// take for a formula is written as text (SpreadsheetSafeText).
QString TextCell(const QString& text) {
    QString result = WithoutControlCharacters(text);
    result.replace(QLatin1Char('\t'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return SpreadsheetSafeText(result);
}

QString TextLine(const TExportTable& table, const std::function<QString(qsizetype)>& cell) {
    QStringList cells;
    for (qsizetype c = 0; c < table.Columns.size(); ++c)
        cells << TextCell(cell(c));
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QString ExcelNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return {};
    // Beyond three sections a spreadsheet format has a text section; the
    // display formats have none, so the rest is dropped.
    const QStringList sections = SplitFormatSections(displayFormat);
    const QString positive = ConvertSection(sections[0]);
    const QString negativeText = sections.size() > 1 ? sections[1] : QString();
    const QString zeroText = sections.size() > 2 ? sections[2] : QString();
    if (negativeText.isEmpty() && zeroText.isEmpty())
        return positive;
    // An empty negative section means "the positive one with a minus"; in a
    // spreadsheet an empty section would hide the value, so it is spelt out.
    const QString negative =
        negativeText.isEmpty() ? QLatin1Char('-') + positive : ConvertSection(negativeText);
    // An empty zero section means "as positive", which is what a spreadsheet
    // does with two sections.
    if (zeroText.isEmpty())
        return positive + QLatin1Char(';') + negative;
    return positive + QLatin1Char(';') + negative + QLatin1Char(';') + ConvertSection(zeroText);
}

void ExportTableToXlsx(const TExportTable& table, const QString& fileName) {
    // The library writes to a path of its own; the finished workbook is then
    // put in place the same way as the other layouts.
    QTemporaryDir work;
    if (!work.isValid())
        throw THotelError(
            QStringLiteral("No temporary folder for the spreadsheet: %1").arg(work.errorString()));
    const QString path = work.filePath(QStringLiteral("export.xlsx"));
    TXlsxBuilder(table, path).Write();
    QFile built(path);
    if (!built.open(QIODevice::ReadOnly))
        throw THotelError(
            QStringLiteral("The spreadsheet could not be read back: %1").arg(built.errorString()));
    const QByteArray bytes = built.readAll();
    if (built.error() != QFileDevice::NoError)
        throw THotelError(
            QStringLiteral("The spreadsheet could not be read back: %1").arg(built.errorString()));
    WriteWholeFile(fileName, bytes);
}

void ExportTableToHtml(const TExportTable& table, const QString& fileName) {
    WriteWholeFile(fileName, THtmlBuilder(table, fileName).Build());
}

void ExportTableToText(const TExportTable& table, const QString& fileName) {
    QString text;
    for (const QString& line : table.Heading)
        text += TextCell(line) + QLatin1Char('\n');
    if (!table.Columns.isEmpty())
        text += TextLine(table, [&](qsizetype c) { return table.Columns[c].Caption; });
    for (const TExportRow& row : table.Rows) {
        if (row.GroupLevel >= 0)
            text +=
                QString(2 * row.GroupLevel, QLatin1Char(' ')) + TextCell(row.GroupText) + QLatin1Char('\n');
        else
            text += TextLine(table, [&](qsizetype c) { return CellText(row, c); });
    }
    if (HasFooter(table))
        text += TextLine(table, [&](qsizetype c) { return FooterText(table, c); });
    WriteWholeFile(fileName, text.toUtf8());
}

QString ExportFileName(const QString& screenName, const QDate& day, const QString& suffix) {
    static const QString NotInFileNames = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : screenName) {
        if (c.isSpace()) // a line break of a two-line caption included
            name += QLatin1Char(' ');
        else if (c.category() == QChar::Other_Control || NotInFileNames.contains(c))
            name += QLatin1Char('-');
        else
            name += c;
    }
    name = name.simplified();
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Export");
    return QStringLiteral("%1 %2.%3").arg(name, day.toString(QStringLiteral("yyyy-MM-dd")), suffix);
}
