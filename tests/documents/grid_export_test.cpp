/*
 * Checks the grid exporters, which write an export table (typed columns with display formats,
 * group and data rows, heading lines and a footer) as tab-separated text, an HTML page or an xlsx
 * workbook. GuestTable packs quotes, markup, accents, a tab, negative and empty numbers and two
 * group levels into one table that every layout is checked against. A written workbook is read
 * back by running the unzip program on its workbook, shared strings, styles and first sheet parts,
 * and parsing them into a TSheet; a page is parsed as XML into a THtmlPage. Further cases cover
 * sheet names, suggested file names, the conversion of display formats to spreadsheet number
 * formats, and how each exporter replaces files and fails.
 */
#include "documents/grid_export.h"

#include "core/platform/errors.h"
#include "core/platform/number_format.h"
#include "support/file_faults.h"
#include "support/qt_print.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// A grouped guest list: two levels of groups, a count and a money column, a
// date column, a name with quotes, an ampersand, markup and accents, a row
// whose number cells are empty, and a footer.

TExportRow GroupRow(int level, const QString& text) {
    TExportRow row;
    // Data rows leave GroupLevel untouched. The HTML test tells group rows by GroupLevel >= 0, so
    // that untouched value has to be negative.
    row.GroupLevel = level;
    row.GroupText = text;
    return row;
}

TExportRow DataRow(const QStringList& texts, const QList<QVariant>& values) {
    // Texts are the strings as shown, used by the text and HTML layouts. Values are the raw values
    // the spreadsheet stores; an empty QVariant marks a cell with no number.
    TExportRow row;
    row.Texts = texts;
    row.Values = values;
    return row;
}

// One name holding an accent, an ampersand, double quotes and a tag, each of which some layout
// must escape.
const QString QuotedName = QStringLiteral("Zoë & \"Al\" <b>");

TExportTable GuestTable() {
    TExportTable table;
    table.Title = QStringLiteral("Guests: \"A&B\" é");
    // Each column has a caption, a value kind, a display format and a width in pixels; the
    // spreadsheet test compares those widths with the sheet's column widths.
    table.Columns = {
        {QStringLiteral("Name"), TValueKind::Text, QString(), 120},
        {QStringLiteral("Nights"), TValueKind::Integer, QStringLiteral(",0 Nights"), 60},
        {QStringLiteral("Amount"), TValueKind::Money, QStringLiteral("$,0.00;$-,0.00"), 90},
        {QStringLiteral("Arrival"), TValueKind::Date, QString(), 80},
    };
    // Table rows by index: 0 group, 1 and 2 data, 3 a level-1 group, 4 data, 5 a group, 6 Müller
    // with empty numbers. In the sheet they become rows 2 to 8, under the caption row.
    table.Rows = {
        GroupRow(0, QStringLiteral("Room type: Double (2 guests)")),
        DataRow({QuotedName, QStringLiteral("3 Nights"), QStringLiteral("$1,234.50"),
                 QStringLiteral("2024-05-01")},
                {QuotedName, 3, 1234.5, QStringLiteral("2024-05-01")}),
        DataRow({QStringLiteral("Anna"), QStringLiteral("2 Nights"), QStringLiteral("$0.00"),
                 QStringLiteral("2024-05-02")},
                {QStringLiteral("Anna"), 2, 0.0, QStringLiteral("2024-05-02")}),
        GroupRow(1, QStringLiteral("Floor: 2")),
        DataRow({QStringLiteral("O'Brien"), QStringLiteral("1 Nights"), QStringLiteral("$-20.00"),
                 QStringLiteral("2024-05-03")},
                {QStringLiteral("O'Brien"), 1, -20.0, QStringLiteral("2024-05-03")}),
        GroupRow(0, QStringLiteral("Room type: Single")),
        DataRow({QStringLiteral("Müller\tsen."), QString(), QString(), QString()},
                {QStringLiteral("Müller\tsen."), QVariant(), QVariant(), QVariant()}),
    };
    // The footer shows sums as text, with empty first and last cells.
    table.FooterTexts = {QString(), QStringLiteral("6 Nights"), QStringLiteral("$1,214.50"), QString()};
    return table;
}

TExportTable EmptyGuestTable() {
    TExportTable table = GuestTable();
    table.Rows.clear();
    // A footer of empty texts only; the text, HTML and xlsx layouts then write no footer line, no
    // tfoot and no footer row.
    table.FooterTexts = {QString(), QString(), QString(), QString()};
    return table;
}

// ---------------------------------------------------------------------------
// Reading a written workbook back: the parts of the zip the exporter fills.

QByteArray UnzipEntry(const QString& zipFile, const QString& entry) {
    QProcess unzip;
    // unzip -p writes the entry's bytes to standard output, so the unzip program must be on the
    // path.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipFile, entry});
    // waitForFinished waits up to Qt's default of 30 seconds. On any failure a non-fatal failure
    // is recorded and empty bytes are returned, and the caller goes on with nothing to parse.
    if (!unzip.waitForFinished() || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        ADD_FAILURE() << "unzip -p " << entry.toStdString()
                      << " failed: " << unzip.errorString().toStdString();
        return {};
    }
    return unzip.readAllStandardOutput();
}

struct TSheetCell {
    QString Text;
    bool IsNumber = false;
    double Number = 0;
    bool Bold = false;
    int Indent = 0;
    // NumberFormat is the format code of the cell's style; the built-in ID 0 gives "General".
    QString NumberFormat; // "General" for the default
};

struct TSheet {
    QString Name;
    // A cell missing from the map was not written to the sheet at all.
    QMap<QString, TSheetCell> Cells; // by reference, "A1"
    // Widths[c - 1] holds the width of column c, and gaps are filled with 0.
    QList<double> Widths;            // by column
    bool HeaderFrozen = false;
    // The r attribute of the last row element read, so after reading, the sheet's last row.
    int LastRow = 0;
};

struct TCellStyle {
    bool Bold = false;
    int Indent = 0;
    QString NumberFormat;
};

QStringList SharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    // Each si element in order is one shared string. A cell's v value is the index into this list,
    // and IncludeChildElements joins the text of any runs inside.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"si")
            strings << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return strings;
}

QList<TCellStyle> CellStyles(const QByteArray& xml) {
    // The built-in number format IDs 0 to 4, which a workbook may use without declaring a numFmt
    // for them. Declared numFmt entries are added or replaced by ID.
    QMap<int, QString> numberFormats{{0, QStringLiteral("General")},
                                     {1, QStringLiteral("0")},
                                     {2, QStringLiteral("0.00")},
                                     {3, QStringLiteral("#,##0")},
                                     {4, QStringLiteral("#,##0.00")}};
    QList<bool> boldFonts;
    QList<TCellStyle> styles;
    QString section;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        // xf elements appear under both cellStyleXfs and cellXfs. Only cellXfs is read, because a
        // cell's s attribute indexes that list.
        if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs")
            section = name.toString();
        else if (name == u"numFmt")
            numberFormats[attributes.value(QLatin1String("numFmtId")).toInt()] =
                attributes.value(QLatin1String("formatCode")).toString();
        else if (name == u"font" && section == u"fonts")
            boldFonts << false;
        else if (name == u"b" && section == u"fonts")
            boldFonts.last() = true;
        else if (name == u"xf" && section == u"cellXfs")
            styles << TCellStyle{boldFonts.value(attributes.value(QLatin1String("fontId")).toInt()), 0,
                                 numberFormats.value(attributes.value(QLatin1String("numFmtId")).toInt())};
        else if (name == u"alignment" && section == u"cellXfs")
            styles.last().Indent = attributes.value(QLatin1String("indent")).toInt();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return styles;
}

TSheet ReadWorkbook(const QString& fileName) {
    TSheet sheet;
    QXmlStreamReader book(UnzipEntry(fileName, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        // Keeps the name of the last sheet element; the exporter's workbooks are read as holding a
        // single sheet.
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            sheet.Name = book.attributes().value(QLatin1String("name")).toString();
    }
    const QStringList strings = SharedStrings(UnzipEntry(fileName, QStringLiteral("xl/sharedStrings.xml")));
    const QList<TCellStyle> styles = CellStyles(UnzipEntry(fileName, QStringLiteral("xl/styles.xml")));

    QXmlStreamReader reader(UnzipEntry(fileName, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"pane") {
            // Frozen with ySplit 1 means exactly the first row is held in place.
            sheet.HeaderFrozen = attributes.value(QLatin1String("state")) == u"frozen" &&
                                 attributes.value(QLatin1String("ySplit")) == u"1";
        } else if (reader.name() == u"col") {
            // A col element covers the columns from min to max, counted from 1, all with one
            // width.
            for (int c = attributes.value(QLatin1String("min")).toInt();
                 c <= attributes.value(QLatin1String("max")).toInt(); ++c) {
                while (sheet.Widths.size() < c)
                    sheet.Widths << 0;
                sheet.Widths[c - 1] = attributes.value(QLatin1String("width")).toDouble();
            }
        } else if (reader.name() == u"row") {
            sheet.LastRow = attributes.value(QLatin1String("r")).toInt();
        } else if (reader.name() == u"c") {
            const QString reference = attributes.value(QLatin1String("r")).toString();
            // t="s" makes v an index into the shared strings; any other cell's v is read as a
            // number.
            const bool sharedString = attributes.value(QLatin1String("t")) == u"s";
            // A missing s attribute reads as 0, the first style; an index past the list gives a
            // default style.
            const TCellStyle style = styles.value(attributes.value(QLatin1String("s")).toInt());
            TSheetCell cell{{}, false, 0, style.Bold, style.Indent, style.NumberFormat};
            // Walks the cell's child elements. Anything but v is skipped whole, so the reader
            // stays in step for the next cell.
            while (reader.readNextStartElement()) {
                if (reader.name() == u"v") {
                    const QString value = reader.readElementText();
                    if (sharedString) {
                        cell.Text = strings.value(value.toInt());
                    } else {
                        cell.IsNumber = true;
                        cell.Number = value.toDouble();
                    }
                } else {
                    reader.skipCurrentElement();
                }
            }
            sheet.Cells[reference] = cell;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return sheet;
}

// ---------------------------------------------------------------------------
// Reading a written HTML page back (it is written as well-formed XML).

struct THtmlCell {
    QString Text;
    QString Class;
    QString Style;
    // 1 when the cell has no colspan attribute.
    int ColSpan = 1;
};

struct THtmlRow {
    QString Part; // thead, tbody or tfoot
    QString Class;
    QList<THtmlCell> Cells;
};

struct THtmlPage {
    QString Title;
    QString Charset;
    QList<THtmlRow> Rows;

    QList<THtmlRow> Part(const QString& part) const {
        QList<THtmlRow> rows;
        for (const THtmlRow& row : Rows) {
            if (row.Part == part)
                rows << row;
        }
        return rows;
    }
    // Parts lists the sections in the order they appear, so a page with no tfoot shows it by the
    // section's absence.
    bool HasPart(const QString& part) const { return Parts.contains(part); }
    QStringList Parts;
};

THtmlPage ReadHtml(const QByteArray& html) {
    THtmlPage page;
    QString part;
    QXmlStreamReader reader(html);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (name == u"title") {
            page.Title = reader.readElementText();
        } else if (name == u"meta") {
            page.Charset = attributes.value(QLatin1String("charset")).toString();
        } else if (name == u"thead" || name == u"tbody" || name == u"tfoot") {
            part = name.toString();
            page.Parts << part;
        } else if (name == u"tr") {
            // A row belongs to the section opened most recently.
            page.Rows << THtmlRow{part, attributes.value(QLatin1String("class")).toString(), {}};
        } else if (name == u"td" || name == u"th") {
            THtmlCell cell{{},
                           attributes.value(QLatin1String("class")).toString(),
                           attributes.value(QLatin1String("style")).toString(),
                           attributes.hasAttribute(QLatin1String("colspan"))
                               ? attributes.value(QLatin1String("colspan")).toInt()
                               : 1};
            // The cell's text includes the text of any child elements. The cell is added to the
            // last row read, so a cell is expected to sit inside a tr.
            cell.Text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            page.Rows.last().Cells << cell;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return page;
}

QStringList CellTexts(const THtmlRow& row) {
    QStringList texts;
    for (const THtmlCell& cell : row.Cells)
        texts << cell.Text;
    return texts;
}

// Reads the first padding-left given in em, e.g. 1.5 from "padding-left: 1.5em". -1 when there is
// none, so an unindented cell compares lower than any indented one.
double PaddingEm(const QString& style) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("padding-left:\\s*([0-9.]+)em")).match(style);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// Each test gets a fresh temporary folder, removed when the test ends.
class GridExport : public testing::Test {
protected:
    QString File(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};

// ---------------------------------------------------------------------------
// Text

TEST_F(GridExport, TextWritesOneTabSeparatedLinePerRow) {
    const QString fileName = File(QStringLiteral("guests.txt"));
    ExportTableToText(GuestTable(), fileName);
    // Group rows indented by level, a tab inside a cell turned into a space,
    // the footer last, UTF-8 with "\n" line ends.
    const QString expected = QStringLiteral("Name\tNights\tAmount\tArrival\n"
                                            "Room type: Double (2 guests)\n"
                                            "Zoë & \"Al\" <b>\t3 Nights\t$1,234.50\t2024-05-01\n"
                                            "Anna\t2 Nights\t$0.00\t2024-05-02\n"
                                            "  Floor: 2\n"
                                            "O'Brien\t1 Nights\t$-20.00\t2024-05-03\n"
                                            "Room type: Single\n"
                                            "Müller sen.\t\t\t\n"
                                            "\t6 Nights\t$1,214.50\t\n");
    // Compared as bytes, so line ends, encoding and every tab must match exactly. The Müller row
    // keeps three tabs for its empty cells, and a level-1 group is indented by two spaces.
    EXPECT_EQ(ReadBytes(fileName), expected.toUtf8());
}

// A spreadsheet opens the tab-separated file as a sheet: a name it would run
// as a formula is written as text, in every part of the file; the
// spreadsheet and HTML layouts hold such a name as text anyway.
TEST_F(GridExport, TextCellsThatASpreadsheetWouldRunAreWrittenAsText) {
    const QString formula = QStringLiteral("=HYPERLINK(\"http://x.example\";\"Click\")");
    TExportTable table = EmptyGuestTable();
    table.Heading = {QStringLiteral("@Report")};
    table.Rows = {
        GroupRow(0, QStringLiteral("+Group")),
        DataRow({formula, QStringLiteral("-3"), QStringLiteral("$-20.00"), QStringLiteral("2024-05-03")},
                {formula, -3, -20.0, QStringLiteral("2024-05-03")})};
    const QString fileName = File(QStringLiteral("formula.txt"));
    ExportTableToText(table, fileName);
    // The heading, the group text and the formula each gain a leading apostrophe, while the -3 in
    // the integer column and the money text are written as they are.
    EXPECT_EQ(ReadBytes(fileName), (QStringLiteral("'@Report\nName\tNights\tAmount\tArrival\n'+Group\n'") +
                                    formula + QStringLiteral("\t-3\t$-20.00\t2024-05-03\n"))
                                       .toUtf8());
}

TEST_F(GridExport, TextOfAnEmptyTableHasTheCaptionsOnly) {
    const QString fileName = File(QStringLiteral("empty.txt"));
    ExportTableToText(EmptyGuestTable(), fileName);
    // The all-empty footer writes no line, so only the caption line is left.
    EXPECT_EQ(ReadBytes(fileName), QByteArray("Name\tNights\tAmount\tArrival\n"));
}

// ---------------------------------------------------------------------------
// HTML

TEST_F(GridExport, HtmlIsAUtf8PageWithTheWholeTable) {
    const QString fileName = File(QStringLiteral("guests.html"));
    ExportTableToHtml(GuestTable(), fileName);
    const QByteArray html = ReadBytes(fileName);

    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\n"));
    // Escaped markup, accents as UTF-8 bytes.
    EXPECT_TRUE(html.contains("Zo\xc3\xab &amp; &quot;Al&quot; &lt;b&gt;"));
    // No raw tag at all: the exporter's markup carries no b element, and the name's tag is
    // escaped.
    EXPECT_FALSE(html.contains("<b>"));
    EXPECT_TRUE(html.contains("<title>Guests: &quot;A&amp;B&quot; \xc3\xa9</title>"));

    const THtmlPage page = ReadHtml(html);
    EXPECT_EQ(page.Charset, QStringLiteral("utf-8"));
    EXPECT_EQ(page.Title, GuestTable().Title);
    // The sections come in this order, each once.
    EXPECT_EQ(page.Parts, (QStringList{"thead", "tbody", "tfoot"}));

    const QList<THtmlRow> head = page.Part(QStringLiteral("thead"));
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(CellTexts(head[0]), (QStringList{"Name", "Nights", "Amount", "Arrival"}));
    EXPECT_EQ(head[0].Cells[2].Class, QStringLiteral("number"));

    const QList<THtmlRow> body = page.Part(QStringLiteral("tbody"));
    // One body row per table row, in the same order, so body[r] pairs with table.Rows[r].
    ASSERT_EQ(body.size(), GuestTable().Rows.size());
    const TExportTable table = GuestTable();
    for (qsizetype r = 0; r < body.size(); ++r) {
        SCOPED_TRACE(r);
        const TExportRow& row = table.Rows[r];
        if (row.GroupLevel >= 0) {
            EXPECT_EQ(body[r].Class, QStringLiteral("group"));
            ASSERT_EQ(body[r].Cells.size(), 1);
            EXPECT_EQ(body[r].Cells[0].Text, row.GroupText);
            // A group row is a single cell spanning all four columns.
            EXPECT_EQ(body[r].Cells[0].ColSpan, 4);
        } else {
            EXPECT_EQ(CellTexts(body[r]), row.Texts);
        }
    }
    // Deeper groups are indented further.
    EXPECT_GT(PaddingEm(body[3].Cells[0].Style), PaddingEm(body[0].Cells[0].Style));
    // Numbers right-aligned, texts and dates not; an empty number cell is no number.
    EXPECT_EQ(body[1].Cells[1].Class, QStringLiteral("number"));
    EXPECT_EQ(body[1].Cells[2].Class, QStringLiteral("number"));
    EXPECT_EQ(body[1].Cells[0].Class, QString());
    EXPECT_EQ(body[1].Cells[3].Class, QString());
    // body[6] is Müller's row, whose Amount text is empty.
    EXPECT_EQ(body[6].Cells[2].Class, QString());
    // Data rows alternate, starting afresh under each group.
    EXPECT_EQ(body[1].Class, QString());
    EXPECT_EQ(body[2].Class, QStringLiteral("odd"));
    EXPECT_EQ(body[4].Class, QString());
    EXPECT_TRUE(html.contains("tr.odd td { background: #F2F2F2; }"));

    const QList<THtmlRow> foot = page.Part(QStringLiteral("tfoot"));
    ASSERT_EQ(foot.size(), 1);
    EXPECT_EQ(CellTexts(foot[0]), table.FooterTexts);
}

TEST_F(GridExport, HtmlOfAnEmptyTableHasCaptionsAndNoRows) {
    const QString fileName = File(QStringLiteral("empty.html"));
    ExportTableToHtml(EmptyGuestTable(), fileName);
    const THtmlPage page = ReadHtml(ReadBytes(fileName));
    // No tfoot for the empty footer, and the only row is the caption row.
    EXPECT_EQ(page.Parts, (QStringList{"thead", "tbody"}));
    ASSERT_EQ(page.Rows.size(), 1);
    EXPECT_EQ(CellTexts(page.Rows[0]), (QStringList{"Name", "Nights", "Amount", "Arrival"}));
}

// ---------------------------------------------------------------------------
// Spreadsheet

TEST_F(GridExport, XlsxHoldsNumbersAsNumbersAndTextsAsStrings) {
    const QString fileName = File(QStringLiteral("guests.xlsx"));
    ExportTableToXlsx(GuestTable(), fileName);
    // A zip file starts with the bytes PK.
    EXPECT_TRUE(ReadBytes(fileName).startsWith("PK"));
    const TSheet sheet = ReadWorkbook(fileName);

    // The title's colon is dropped to make a valid sheet name, while quotes, the ampersand and the
    // accent stay.
    EXPECT_EQ(sheet.Name, QStringLiteral("Guests \"A&B\" é"));
    EXPECT_TRUE(sheet.HeaderFrozen);

    // Captions, bold.
    for (const auto& [reference, caption] :
         {std::pair{"A1", "Name"}, {"B1", "Nights"}, {"C1", "Amount"}, {"D1", "Arrival"}}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(sheet.Cells.value(reference).Text, QString::fromUtf8(caption));
        EXPECT_TRUE(sheet.Cells.value(reference).Bold);
    }

    // Group rows: their text in the first column, bold, indented by level.
    EXPECT_EQ(sheet.Cells.value("A2").Text, QStringLiteral("Room type: Double (2 guests)"));
    EXPECT_TRUE(sheet.Cells.value("A2").Bold);
    EXPECT_EQ(sheet.Cells.value("A2").Indent, 0);
    EXPECT_EQ(sheet.Cells.value("A5").Text, QStringLiteral("Floor: 2"));
    EXPECT_TRUE(sheet.Cells.value("A5").Bold);
    EXPECT_EQ(sheet.Cells.value("A5").Indent, 1);
    // A group row writes only its first column.
    EXPECT_FALSE(sheet.Cells.contains("B2"));

    // A data row: the text exactly, the numbers with the columns' formats.
    EXPECT_EQ(sheet.Cells.value("A3").Text, QuotedName);
    EXPECT_FALSE(sheet.Cells.value("A3").Bold);
    EXPECT_TRUE(sheet.Cells.value("B3").IsNumber);
    EXPECT_EQ(sheet.Cells.value("B3").Number, 3);
    // The display format ",0 Nights" becomes grouping digits followed by a quoted literal.
    EXPECT_EQ(sheet.Cells.value("B3").NumberFormat, QStringLiteral("#,##0\" Nights\""));
    EXPECT_TRUE(sheet.Cells.value("C3").IsNumber);
    EXPECT_EQ(sheet.Cells.value("C3").Number, 1234.5);
    EXPECT_EQ(sheet.Cells.value("C3").NumberFormat, QStringLiteral("\"$\"#,##0.00;\"$\"-#,##0.00"));
    // Dates are written as text cells, not numbers.
    EXPECT_FALSE(sheet.Cells.value("D3").IsNumber);
    EXPECT_EQ(sheet.Cells.value("D3").Text, QStringLiteral("2024-05-01"));
    EXPECT_EQ(sheet.Cells.value("C4").Number, 0);
    EXPECT_TRUE(sheet.Cells.value("C4").IsNumber);
    EXPECT_EQ(sheet.Cells.value("C6").Number, -20);
    EXPECT_EQ(sheet.Cells.value("A6").Text, QStringLiteral("O'Brien"));

    // Empty number cells stay empty.
    EXPECT_EQ(sheet.Cells.value("A8").Text, QStringLiteral("Müller\tsen."));
    // Empty values write no cell at all, so the cells are missing from the map rather than blank.
    EXPECT_FALSE(sheet.Cells.contains("B8"));
    EXPECT_FALSE(sheet.Cells.contains("C8"));

    // The footer is the last row, bold texts.
    EXPECT_EQ(sheet.LastRow, 9);
    EXPECT_EQ(sheet.Cells.value("B9").Text, QStringLiteral("6 Nights"));
    EXPECT_EQ(sheet.Cells.value("C9").Text, QStringLiteral("$1,214.50"));
    EXPECT_TRUE(sheet.Cells.value("C9").Bold);

    // Column widths follow the pixel widths (about 7 pixels a character).
    ASSERT_EQ(sheet.Widths.size(), 4);
    const QList<int> pixels{120, 60, 90, 80};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(sheet.Widths[c], pixels[c] / 7.0, 1.0) << "column " << c;
}

TEST_F(GridExport, XlsxFooterSumsAreNumbersInTheMoneyFormatWithTheirCaptionBefore) {
    // The reservation center's footer: three sums side by side, each
    // "Total $..." on screen; a count with its words after the number.
    TExportTable table;
    table.Title = QStringLiteral("Reservation Center");
    const QString money = QStringLiteral("$,0.00;$-,0.00");
    const QString total = QStringLiteral("Total $,0.00;Total $-,0.00");
    table.Columns = {
        {QStringLiteral("Code"), TValueKind::Text, QString(), 80},
        {QStringLiteral("Room"), TValueKind::Text, QString(), 60},
        {QStringLiteral("Total"), TValueKind::Money, money, 90},
        {QStringLiteral("Paid"), TValueKind::Money, money, 90},
        {QStringLiteral("Balance"), TValueKind::Money, money, 90},
        {QStringLiteral("Guests"), TValueKind::Integer, QString(), 60},
    };
    table.Rows = {DataRow({QStringLiteral("A"), QStringLiteral("101"), QStringLiteral("$93,328.16"),
                           QStringLiteral("$80,000.00"), QStringLiteral("$13,328.16"), QStringLiteral("2")},
                          {QStringLiteral("A"), QStringLiteral("101"), 93328.16, 80000.0, 13328.16, 2})};
    table.FooterTexts = {QString(),
                         QString(),
                         QStringLiteral("Total $93,328.16"),
                         QStringLiteral("Total $80,000.00"),
                         QStringLiteral("Total $-1,328.16"),
                         QStringLiteral("2 Guests")};
    // FooterValues give the raw numbers and FooterFormats their display formats, so the sheet can
    // store the footer as numbers rather than texts.
    table.FooterValues = {QVariant(), QVariant(), 93328.16, 80000.0, -1328.16, 2.0};
    table.FooterFormats = {QString(), QString(), total, total, total, QStringLiteral(",0 Guests")};
    const QString fileName = File(QStringLiteral("center.xlsx"));
    ExportTableToXlsx(table, fileName);
    const TSheet sheet = ReadWorkbook(fileName);

    // Caption row, one data row, footer row.
    EXPECT_EQ(sheet.LastRow, 3);
    EXPECT_TRUE(sheet.Cells.value("A3").Text.isEmpty());
    EXPECT_FALSE(sheet.Cells.value("A3").IsNumber);
    // The "Total" words move into B3, whose footer text is empty. With the caption written there,
    // all three sums keep just the money format.
    EXPECT_EQ(sheet.Cells.value("B3").Text, QStringLiteral("Total")) << "the caption in the cell before";
    EXPECT_TRUE(sheet.Cells.value("B3").Bold);
    const QString excelMoney = QStringLiteral("\"$\"#,##0.00;\"$\"-#,##0.00");
    for (const auto& [reference, value] : {std::pair{"C3", 93328.16}, {"D3", 80000.0}, {"E3", -1328.16}}) {
        SCOPED_TRACE(reference);
        EXPECT_TRUE(sheet.Cells.value(reference).IsNumber);
        EXPECT_DOUBLE_EQ(sheet.Cells.value(reference).Number, value);
        EXPECT_EQ(sheet.Cells.value(reference).NumberFormat, excelMoney);
        EXPECT_TRUE(sheet.Cells.value(reference).Bold);
    }
    // A count keeps the words after its number in its format.
    EXPECT_TRUE(sheet.Cells.value("F3").IsNumber);
    EXPECT_DOUBLE_EQ(sheet.Cells.value("F3").Number, 2);
    EXPECT_EQ(sheet.Cells.value("F3").NumberFormat, QStringLiteral("#,##0\" Guests\""));

    // A caption with no free cell before it stays with its number.
    table.FooterTexts[1] = QStringLiteral("1 Rooms");
    table.FooterValues[1] = 1.0;
    table.FooterFormats[1] = QStringLiteral(",0 Rooms");
    ExportTableToXlsx(table, fileName);
    const TSheet crowded = ReadWorkbook(fileName);
    EXPECT_TRUE(crowded.Cells.value("C3").IsNumber);
    EXPECT_EQ(crowded.Cells.value("C3").NumberFormat,
              QStringLiteral("\"Total $\"#,##0.00;\"Total $\"-#,##0.00"));
    EXPECT_EQ(crowded.Cells.value("D3").NumberFormat,
              QStringLiteral("\"Total $\"#,##0.00;\"Total $\"-#,##0.00"));
}

TEST_F(GridExport, XlsxOfAnEmptyTableHasTheCaptionRowOnly) {
    const QString fileName = File(QStringLiteral("empty.xlsx"));
    ExportTableToXlsx(EmptyGuestTable(), fileName);
    const TSheet sheet = ReadWorkbook(fileName);
    EXPECT_EQ(sheet.LastRow, 1);
    // Only the four captions are written: no body, and no footer for the empty one.
    EXPECT_EQ(sheet.Cells.size(), 4);
    EXPECT_EQ(sheet.Cells.value("D1").Text, QStringLiteral("Arrival"));
}

// A report's export carries the filters it applied in its first lines,
// above the captions, in every layout.
TEST_F(GridExport, HeadingLinesComeBeforeTheCaptions) {
    TExportTable table = EmptyGuestTable();
    table.Heading = {QStringLiteral("Room Reservation"), QStringLiteral("Book Date 2024-05-01 to 2024-05-31"),
                     QStringLiteral("Guest Name contains \"O'B\"\t<x>")};
    const QString text = File(QStringLiteral("heading.txt"));
    ExportTableToText(table, text);
    // In the text file, the tab inside the third heading line becomes a space.
    EXPECT_EQ(ReadBytes(text),
              QByteArray("Room Reservation\nBook Date 2024-05-01 to 2024-05-31\n"
                         "Guest Name contains \"O'B\" <x>\nName\tNights\tAmount\tArrival\n"));

    const QString html = File(QStringLiteral("heading.html"));
    ExportTableToHtml(table, html);
    const QByteArray page = ReadBytes(html);
    const qsizetype filters = page.indexOf("<p>Book Date 2024-05-01 to 2024-05-31</p>");
    EXPECT_GE(filters, 0);
    // HTML keeps the tab and escapes the quotes, the apostrophe and the tag.
    EXPECT_GE(page.indexOf("<p>Guest Name contains &quot;O&#39;B&quot;\t&lt;x&gt;</p>"), 0);
    EXPECT_LT(filters, page.indexOf("<table>"));

    const QString xlsx = File(QStringLiteral("heading.xlsx"));
    ExportTableToXlsx(table, xlsx);
    const TSheet sheet = ReadWorkbook(xlsx);
    EXPECT_EQ(sheet.Cells.value("A1").Text, QStringLiteral("Room Reservation"));
    EXPECT_EQ(sheet.Cells.value("A2").Text, QStringLiteral("Book Date 2024-05-01 to 2024-05-31"));
    EXPECT_EQ(sheet.Cells.value("A4").Text, QStringLiteral("Name"));
    EXPECT_TRUE(sheet.Cells.value("A4").Bold);
    // Three heading rows, captions in row 4, and nothing after them.
    EXPECT_EQ(sheet.LastRow, 4);
}

struct TSheetNameCase {
    const char* Title;
    const char* Expected;
};

// Names a case by its title in test output.
void PrintTo(const TSheetNameCase& c, std::ostream* out) {
    *out << '"' << c.Title << '"';
}

class XlsxSheetName : public testing::TestWithParam<TSheetNameCase> {
protected:
    QTemporaryDir Dir;
};

TEST_P(XlsxSheetName, IsTheTitleMadeValid) {
    TExportTable table = EmptyGuestTable();
    table.Title = QString::fromUtf8(GetParam().Title);
    const QString fileName = Dir.filePath(QStringLiteral("sheet.xlsx"));
    ExportTableToXlsx(table, fileName);
    EXPECT_EQ(ReadWorkbook(fileName).Name, QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, XlsxSheetName,
    testing::Values(
        TSheetNameCase{"Guests", "Guests"}, TSheetNameCase{"a[b]c:d*e?f/g\\h", "abcdefgh"},
        TSheetNameCase{"'Quoted'", "Quoted"}, TSheetNameCase{"", "Sheet1"}, TSheetNameCase{"[?]", "Sheet1"},
        TSheetNameCase{"Reservations by room type and rate plan", "Reservations by room type and r"},
        // 30 letters and a character outside the basic plane: never cut in half.
        TSheetNameCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}));

// The suggested name of an export: the screen's name and the day, made fit
// for a file name on any system the file may be copied to.
TEST(ExportFileName, IsTheScreenNameAndTheDayMadeFitForAFileName) {
    const QDate day(2026, 12, 13);
    const struct {
        const char* Screen;
        const char* Suffix;
        const char* Expected;
    } cases[] = {
        {"Guests", "xlsx", "Guests 2026-12-13.xlsx"},
        {"Guest Management", "html", "Guest Management 2026-12-13.html"},
        {"Arrivals/Departures", "txt", "Arrivals-Departures 2026-12-13.txt"},
        {"a\\b:c*d?e\"f<g>h|i", "txt", "a-b-c-d-e-f-g-h-i 2026-12-13.txt"},
        {"Max Adult\nNo.", "xlsx", "Max Adult No 2026-12-13.xlsx"},
        {"  ..hidden  ", "xlsx", "hidden 2026-12-13.xlsx"},
        {"tab\tand\x01"
         "control",
         "txt", "tab and-control 2026-12-13.txt"},
        {"", "xlsx", "Export 2026-12-13.xlsx"},
        {"...", "xlsx", "Export 2026-12-13.xlsx"},
        {"R\xc3\xa9servations", "html", "R\xc3\xa9servations 2026-12-13.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(QString::fromUtf8(c.Screen), day, QString::fromLatin1(c.Suffix)),
                  QString::fromUtf8(c.Expected))
            << c.Screen;
}

// ---------------------------------------------------------------------------
// Display formats as spreadsheet number formats

struct TExcelFormatCase {
    const char* Display;
    const char* Excel;
};

void PrintTo(const TExcelFormatCase& c, std::ostream* out) {
    *out << '"' << c.Display << '"';
}

class ExcelNumberFormatTable : public testing::TestWithParam<TExcelFormatCase> {};

TEST_P(ExcelNumberFormatTable, Converts) {
    EXPECT_EQ(ExcelNumberFormat(QString::fromUtf8(GetParam().Display)), QString::fromUtf8(GetParam().Excel));
}

// The spreadsheet format, read back as a display format, shows every value
// the same way (where it uses nothing the display formats lack).
TEST_P(ExcelNumberFormatTable, ShowsValuesAsTheDisplayFormatDoes) {
    const QString display = QString::fromUtf8(GetParam().Display);
    const QString excel = ExcelNumberFormat(display);
    // General and backslash escapes have no equivalent in the display format notation, so those
    // cases are skipped.
    if (excel.contains(QStringLiteral("General")) || excel.contains(QLatin1Char('\\')))
        GTEST_SKIP() << "uses spreadsheet-only notation";
    for (const double value : {0.0, 42.0, 1234.5, -1234.567, 0.004, -0.5, 12345678.0}) {
        // Both formats are applied with the C locale, so grouping and decimal marks can't differ
        // between the two sides.
        EXPECT_EQ(FormatNumber(excel, value, QLocale::c()), FormatNumber(display, value, QLocale::c()))
            << excel.toStdString() << " with " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExcelNumberFormatTable,
    testing::Values(TExcelFormatCase{"$,0.00;$-,0.00", "\"$\"#,##0.00;\"$\"-#,##0.00"},
                    TExcelFormatCase{",0 Guests", "#,##0\" Guests\""}, TExcelFormatCase{"", ""},
                    TExcelFormatCase{"0.00", "0.00"}, TExcelFormatCase{"#.##", "#.##"},
                    TExcelFormatCase{"#,##0.00", "#,##0.00"}, TExcelFormatCase{",00000", "0,0000"},
                    TExcelFormatCase{",.00", "#,###.00"}, TExcelFormatCase{"0.00;(0.00)", "0.00;(0.00)"},
                    // An empty negative section is the positive one with a minus.
                    TExcelFormatCase{"0.00;;'Nil'", "0.00;-0.00;\"Nil\""},
                    // An empty zero section is the positive one.
                    TExcelFormatCase{"0.00;-0.00;", "0.00;-0.00"},
                    // A fourth section means nothing to a display format.
                    TExcelFormatCase{"0;-0;0;x", "0;-0;0"}, TExcelFormatCase{"0.00E+00", "0.00E+00"},
                    TExcelFormatCase{",0.00E+00", "0.00E+00"},
                    TExcelFormatCase{",0.00 Kč", "#,##0.00\" Kč\""},
                    // Characters the spreadsheet would read as codes stay literal.
                    TExcelFormatCase{"0%", "0\"%\""}, TExcelFormatCase{"0 d", "0\" d\""},
                    TExcelFormatCase{"0\" 1/2\"", "0\" 1/2\""}, TExcelFormatCase{"'Total '0", "\"Total \"0"},
                    TExcelFormatCase{"0.0.0", "0.00"}, TExcelFormatCase{"0.00,0", "0.000"},
                    TExcelFormatCase{";0.00", "General;0.00"}, TExcelFormatCase{"0'\"'", "0\\\""}));

// ---------------------------------------------------------------------------
// Writing the file: replace in one step, fail cleanly.

using TExporter = void (*)(const TExportTable&, const QString&);

struct TExporterCase {
    const char* Name;
    TExporter Export;
    const char* Extension;
};

void PrintTo(const TExporterCase& c, std::ostream* out) {
    *out << c.Name;
}

class EveryExporter : public testing::TestWithParam<TExporterCase> {
protected:
    QString File(const QString& baseName) const {
        // The file name is the base name plus the extension of the exporter under test.
        return Dir.filePath(baseName + QLatin1Char('.') + QString::fromLatin1(GetParam().Extension));
    }
    QTemporaryDir Dir;
};

TEST_P(EveryExporter, ReplacesAnExistingFileAndLeavesNothingBehind) {
    const QString fileName = File(QStringLiteral("guests"));
    // The old content is longer than nothing, so a file that was only partly overwritten would
    // still show it.
    WriteBytes(fileName, "old content that is longer than nothing");
    GetParam().Export(GuestTable(), fileName);
    const QByteArray written = ReadBytes(fileName);
    EXPECT_FALSE(written.contains("old content"));
    EXPECT_FALSE(written.isEmpty());
    // The listing includes hidden files, so any temporary file left over from writing would show
    // up beside the target.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(fileName).fileName()});
}

TEST_P(EveryExporter, FailsWithTheFileNameWhenTheFolderIsMissingOrAFile) {
    const QString plainFile = File(QStringLiteral("plain"));
    WriteBytes(plainFile, "x");
    // Once with a folder that doesn't exist and once with a path whose "folder" is a plain file.
    for (const QString& folder : {Dir.filePath(QStringLiteral("missing")), plainFile}) {
        const QString fileName =
            folder + QStringLiteral("/guests.") + QString::fromLatin1(GetParam().Extension);
        SCOPED_TRACE(fileName.toStdString());
        try {
            GetParam().Export(GuestTable(), fileName);
            ADD_FAILURE() << "no error";
        } catch (const THotelError& error) {
            // The error names the file with native separators, and the ADD_FAILURE above catches
            // an export that throws nothing.
            EXPECT_TRUE(error.Text().contains(QDir::toNativeSeparators(fileName))) << error.what();
        }
        EXPECT_FALSE(QFile::exists(fileName));
    }
}

// The last argument names each instantiation after its exporter.
INSTANTIATE_TEST_SUITE_P(Formats, EveryExporter,
                         testing::Values(TExporterCase{"Xlsx", ExportTableToXlsx, "xlsx"},
                                         TExporterCase{"Html", ExportTableToHtml, "html"},
                                         TExporterCase{"Text", ExportTableToText, "txt"}),
                         [](const testing::TestParamInfo<TExporterCase>& info) { return info.param.Name; });

TEST_F(GridExport, XlsxTooWideForASpreadsheetFailsAndKeepsTheOldFile) {
    const QString fileName = File(QStringLiteral("wide.xlsx"));
    WriteBytes(fileName, "old");
    TExportTable table;
    table.Title = QStringLiteral("Wide");
    // 16385 columns, one more than the 16384 a spreadsheet sheet can hold.
    for (int c = 0; c < 16385; ++c)
        table.Columns << TExportColumn{QStringLiteral("C%1").arg(c), TValueKind::Text, QString(), 64};
    EXPECT_THROW(ExportTableToXlsx(table, fileName), THotelError);
    // The export throws before replacing anything, so the old bytes are still there.
    EXPECT_EQ(ReadBytes(fileName), QByteArray("old"));
}

// ---------------------------------------------------------------------------
// A disk that fills up while an export is written: every layout reports the
// failure and leaves the earlier file of that name as it was (small exports
// used to come out empty or as a broken zip, announced as written).

struct TFullDiskExport {
    const char* Name;
    void (*Export)(const TExportTable&, const QString&);
};

// Reuses GridExport's temporary folder and File helper, with the exporter as the parameter.
class GridExportFullDisk : public GridExport, public testing::WithParamInterface<TFullDiskExport> {};

TEST_P(GridExportFullDisk, KeepsTheOldFileAndReportsTheFailure) {
    const QString fileName = File(QStringLiteral("guests.out"));
    WriteBytes(fileName, "earlier export");
    const auto exportFile = GetParam().Export;
    // The lambda returns an empty string only when the export throws THotelError, and a message
    // when it claims success; RunWithFileSizeLimit passes that verdict back.
    const QString verdict = RunWithFileSizeLimit(0, [&] {
        try {
            exportFile(GuestTable(), fileName);
        } catch (const THotelError&) {
            return QString();
        }
        return QStringLiteral("reported as written");
    });
    EXPECT_EQ(verdict, QString());
    // The failed export must leave the earlier file's bytes untouched.
    EXPECT_EQ(ReadBytes(fileName), "earlier export");
}

INSTANTIATE_TEST_SUITE_P(Layouts, GridExportFullDisk,
                         testing::Values(TFullDiskExport{"Text", &ExportTableToText},
                                         TFullDiskExport{"Html", &ExportTableToHtml},
                                         TFullDiskExport{"Xlsx", &ExportTableToXlsx}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
