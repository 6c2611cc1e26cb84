/*
 * Paints a reservation's invoice or receipt into an in-memory PDF and then saves it. Generate
 * drives a QPdfWriter and a QPainter through TPagePainter, which measures text with the font set
 * last and counts pages. TDocumentLayout draws the header, the guest details, the item table and
 * the totals in that order, and passes the table's last line position on to the totals. Before the
 * whole file is written, the finished bytes get an information dictionary appended. NightsOfStay,
 * NightsText and SplitHotelName are free helpers that the layout uses.
 */
#include "documents/reservation_document.h"

#include "core/config/app_title.h"
#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/file_writing.h"
#include "core/platform/number_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/hotel_application.h"
#include "documents/pdf_information.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The width of an A4 page in points; centred texts and right-aligned columns are measured from it.
constexpr double PageWidth = 595;
constexpr double LastLineY = 720; // a line further down goes onto a new page
// Where the first line of each continuation page goes.
constexpr double NewPageY = 64;
// The vertical step between table lines and between total rows.
constexpr double LineHeight = 15;
const QString FontFamily = QStringLiteral("DejaVu Sans");
const QString Producer = QStringLiteral("Corvane Hotel Management System - Quillon Version");

enum class TFontStyle { Regular, Bold, BoldUnderline };

// Returns the date part of a stored date-time text as yyyy-MM-dd; a text that cannot be read gives
// an empty string, so its cell stays blank.
QString DayText(const QString& dateTimeText) {
    TDateTime value;
    return TryTextToDateTime(dateTimeText, value) ? value.Date().toString(QStringLiteral("yyyy-MM-dd"))
                                                  : QString();
}

// Draws on the pages of one PDF in points: texts by their top-left corner,
// right-aligned or centred, lines, and new pages.
class TPagePainter {
public:
    // Both the writer and the painter are borrowed; Generate begins the painter on this writer
    // before it builds the page painter.
    TPagePainter(QPdfWriter& writer, QPainter& painter) : Writer(writer), Painter(painter) {}

    // Sets the painter's font and rebuilds the metrics for the same font against the writer, so
    // every later Width and ascent is in this font at the writer's resolution; a measurement taken
    // before the matching SetFont uses the previous font.
    void SetFont(TFontStyle style, double size) {
        QFont font(FontFamily);
        font.setPointSizeF(size);
        font.setBold(style != TFontStyle::Regular);
        font.setUnderline(style == TFontStyle::BoldUnderline);
        Painter.setFont(font);
        Metrics = QFontMetricsF(font, &Writer);
    }
    double Width(const QString& text) const { return Metrics.horizontalAdvance(text); }
    // QPainter draws text from its baseline; adding the ascent lets callers give the top of the
    // text instead.
    void Text(double x, double y, const QString& text) {
        Painter.drawText(QPointF(x, y + Metrics.ascent()), text);
    }
    // Ends the text at `right`: a text 40 points wide with right at 575 starts at 535.
    void RightText(double right, double y, const QString& text) { Text(right - Width(text), y, text); }
    void CentredText(double y, const QString& text) { Text((PageWidth - Width(text)) / 2, y, text); }
    void Line(double x1, double y1, double x2, double y2, double width) {
        // Flat caps end the line exactly at its endpoints instead of extending it by half its
        // width.
        Painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        Painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void Band(const QRectF& rect) {
        // Save and restore keep the grey pen and brush from carrying over; text is drawn with the
        // pen, so headings drawn after the band would otherwise come out grey.
        Painter.save();
        const QColor grey = QColor::fromRgbF(0.859375f, 0.859375f, 0.859375f);
        Painter.setPen(QPen(grey, 0.5));
        Painter.setBrush(grey);
        Painter.drawRect(rect);
        Painter.restore();
    }
    void Image(const QRectF& box, const QImage& image) { Painter.drawImage(box, image); }
    // Throws THotelError when the writer cannot start a page; otherwise counts the page.
    void NewPage() {
        if (!Writer.newPage())
            throw THotelError(QStringLiteral("a new page could not be started"));
        ++Pages;
    }
    int PageCount() const { return Pages; }

private:
    QPdfWriter& Writer;
    QPainter& Painter;
    // Measures with a default font until the first SetFont.
    QFontMetricsF Metrics{QFont()};
    // The writer starts with one page, and each NewPage adds one.
    int Pages = 1;
};

// Everything drawn on the pages of one document.
class TDocumentLayout {
public:
    // Everything is borrowed for the run of Paint except the money format, which is held as its
    // own QString.
    TDocumentLayout(TPagePainter& page, TReservationDocumentKind kind, const TReservation& reservation,
                    const TReservationServiceList& services, const THotelInformation& hotel,
                    const QString& money)
        : Page(page), Kind(kind), Reservation(reservation), Services(services), Hotel(hotel), Money(money) {}

    // Totals starts below the last table line that ItemTable reports, and that line may be on a
    // later page.
    void Paint() {
        Header();
        GuestDetails();
        Totals(ItemTable());
    }

private:
    bool IsInvoice() const { return Kind == TReservationDocumentKind::Invoice; }
    QString Amount(double value) const { return FormatNumber(Money, value); }

    void Header() {
        // A logo that is missing or unreadable is left out; the rest is drawn.
        QImageReader reader(Hotel.LogoFile);
        const QImage logo = reader.read();
        if (!logo.isNull())
            Page.Image(QRectF(32, 32, 96, 96), logo);

        // The name is split and centred in the 15-point bold underlined font, because Width
        // measures with the font set last; a name wider than 200 points continues on the second
        // line, which is drawn even when it is empty.
        Page.SetFont(TFontStyle::BoldUnderline, 15);
        const TNameLines name =
            SplitHotelName(Hotel.Name, 200, [this](const QString& text) { return Page.Width(text); });
        Page.CentredText(64, name.First);
        Page.CentredText(86, name.Second);

        const QString title = IsInvoice() ? QStringLiteral("INVOICE") : QStringLiteral("RECEIPT");
        Page.SetFont(TFontStyle::Regular, 15);
        // The title ends one title width short of the right edge: a title measuring 70 points
        // starts at 595 - 140 = 455 and ends at 525.
        const double x0 = PageWidth - 2 * Page.Width(title);
        Page.Text(x0, 64, title);

        Page.SetFont(TFontStyle::Regular, 9);
        Page.CentredText(115, Hotel.Address);
        Page.CentredText(130, Hotel.City);
        Page.CentredText(145, Hotel.Phone);
        Page.Line(200, 160, 400, 160, 2);

        Page.SetFont(TFontStyle::Regular, 10);
        // Labels start left of the title by the width of its first five characters, measured in
        // the 10-point font just set rather than the title's 15-point font.
        const double labelX = x0 - Page.Width(title.left(5));
        Page.Text(labelX, 108, IsInvoice() ? QStringLiteral("INVOICE NO. ") : QStringLiteral("RECEIPT NO. "));
        Page.Text(labelX, 130, QStringLiteral("DATE "));

        Page.SetFont(TFontStyle::BoldUnderline, 10);
        // Values start where the whole title ends when measured in the bold 10-point font, so this
        // width differs from the one used for x0.
        const double valueX = x0 + Page.Width(title);
        Page.Text(valueX, 108, Reservation.Code);
        Page.Text(valueX, 130, DayText(Reservation.BuildTime));
    }

    // Drawn at fixed positions on the first page, above the table band that starts at 245.
    void GuestDetails() {
        Page.SetFont(TFontStyle::Regular, 10);
        Page.Text(32, 160, QStringLiteral("Guest Details: "));
        Page.SetFont(TFontStyle::Bold, 10);
        Page.Text(32, 175, Reservation.GuestName);
        Page.Line(32, 190, 190, 190, 0.5);
        Page.SetFont(TFontStyle::Regular, 10);
        Page.Text(32, 195, Reservation.GuestEmail);
        Page.Text(32, 210, Reservation.GuestPhone);
        Page.Line(32, 208, 190, 208, 0.5);
        Page.Line(32, 223, 190, 223, 0.5);
    }

    // The next line's position; past the last line of a page, the top of a
    // new one in the font given.
    double NextLine(double y, TFontStyle style, double size) {
        // A line at 705 moves to 720 and stays on the page, because only a position past LastLineY
        // breaks; a line at 720 would move to 735, so a new page is started and the line goes to
        // 64.
        y += LineHeight;
        if (y > LastLineY) {
            Page.NewPage();
            // The font is set again on the new page, so the caller's style and the matching
            // metrics carry on there.
            Page.SetFont(style, size);
            y = NewPageY;
        }
        return y;
    }

    // Returns the position of the last line drawn.
    double ItemTable() {
        // The grey band behind the column headings runs from the left margin to 16 points short of
        // the right edge.
        Page.Band(QRectF(QPointF(32, 245), QPointF(PageWidth - 16, 260)));
        Page.SetFont(TFontStyle::Bold, 10);
        Page.Text(35, 246, QStringLiteral("Date"));
        Page.Text(105, 246, QStringLiteral("Name"));
        Page.Text(335, 246, QStringLiteral("Qty."));
        Page.Text(390, 246, QStringLiteral("Unit Price"));
        Page.RightText(PageWidth - 20, 246, QStringLiteral("Amount"));

        Page.SetFont(TFontStyle::Regular, 10);
        // The first row sits just under the band's bottom edge at 260.
        double y = 261;
        // A stay of no nights still prints: the room total is its own unit price.
        const int nights = NightsOfStay(Reservation);
        Page.Text(35, y, DayText(Reservation.BuildTime));
        Page.Text(105, y, QStringLiteral("Room: ") + Reservation.Room);
        Page.RightText(360, y, NightsText(nights));
        // A room total of 300 over 3 nights prints 100 as the unit price; with 0 nights it prints
        // 300 beside "0 Nights".
        Page.Text(390, y, Amount(nights > 0 ? Reservation.RoomTotal / nights : Reservation.RoomTotal));
        Page.RightText(PageWidth - 20, y, Amount(Reservation.RoomTotal));
        // The stay itself, under the room.
        y = NextLine(y, TFontStyle::Regular, 10);
        Page.Text(105, y,
                  QStringLiteral("%1 to %2")
                      .arg(DayText(Reservation.CheckInDate), DayText(Reservation.CheckOutDate)));

        // Each service takes one line, in list order, and may start a new page through NextLine.
        for (const auto& service : Services) {
            y = NextLine(y, TFontStyle::Regular, 10);
            Page.Text(35, y, service->CreateTime.Date().toString(QStringLiteral("yyyy-MM-dd")));
            Page.Text(105, y, service->Name);
            Page.RightText(360, y, QString::number(service->Quantity));
            Page.Text(390, y, Amount(service->Rate));
            Page.RightText(PageWidth - 20, y, Amount(service->Amount));
        }
        return y;
    }

    void Totals(double y) {
        // Steps past the last table line, opening a new page in bold if needed, and draws the rule
        // there.
        y = NextLine(y, TFontStyle::Bold, 10);
        Page.Line(32, y, PageWidth - 16, y, 0.25);
        // Leaves a small gap between the rule and the first total.
        y += 4;
        Page.SetFont(TFontStyle::Bold, 10);
        struct TRow {
            const char* Label;
            double Value;
        };
        QList<TRow> rows = {{"Net total", Reservation.RoomTotal + Reservation.ServiceTotal},
                            {"Tax/Fee", Reservation.Tax},
                            {"Discount", Reservation.Discount},
                            {"Total amount", Reservation.Total}};
        // Only the invoice adds the deposit and the balance, so it has six rows against the
        // receipt's four.
        if (IsInvoice())
            rows << TRow{"Deposit", Reservation.Paid} << TRow{"Balance Due", Reservation.Balance};
        for (int i = 0; i < rows.size(); ++i) {
            // Checked before each row, so a page break can fall between two totals.
            if (y > LastLineY) {
                Page.NewPage();
                Page.SetFont(TFontStyle::Bold, 10);
                y = NewPageY;
            }
            Page.RightText(PageWidth - 120, y, QString::fromLatin1(rows[i].Label));
            Page.RightText(PageWidth - 20, y, Amount(rows[i].Value));
            // Rows are 15 points apart; after the last row a 55-point gap leaves room before the
            // slogan.
            y += i + 1 < rows.size() ? LineHeight : 55;
        }
        // After that gap the slogan may need a new page of its own.
        if (y > LastLineY) {
            Page.NewPage();
            y = NewPageY;
        }
        Page.SetFont(TFontStyle::Regular, 9);
        Page.CentredText(y, Hotel.WelcomeSlogan);
    }

    TPagePainter& Page;
    TReservationDocumentKind Kind;
    const TReservation& Reservation;
    const TReservationServiceList& Services;
    const THotelInformation& Hotel;
    QString Money;
};

// Puts the file's absolute path before the cause, so the message names the full file even when a
// relative name was given.
THotelError NotWritten(const QString& fileName, const QString& cause) {
    return THotelError(QStringLiteral("%1: %2").arg(QFileInfo(fileName).absoluteFilePath(), cause));
}

} // namespace

TReservationDocument::TReservationDocument(TReservationDocumentKind kind, const QString& fileName,
                                           const TReservationServiceList& services,
                                           const TReservation& reservation)
    : DocumentKind(kind), FileName(fileName), Services(services), Reservation(reservation),
      Hotel(LoadHotelInformation()) {
    // Uses the program's resource manager when one exists, otherwise the format of a freshly built
    // one.
    MoneyFormat =
        ResourceManager() ? ResourceManager()->GetMoneyFormat() : TResourceManager().GetMoneyFormat();
}

QString TReservationDocument::Title() const {
    return DocumentKind == TReservationDocumentKind::Invoice ? QStringLiteral("INVOICE")
                                                             : QStringLiteral("RECEIPT");
}

void TReservationDocument::Generate() {
    // Cleared first, so a run that fails reports no pages.
    Pages = 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        // The writer and the painter live only in this block, so painting has ended and the writer
        // is gone before the buffer's bytes are read.
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one unit of the painter is one point
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        // With no margins, painter coordinates start at the paper's top-left corner.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(Producer);
        QPainter painter;
        // A painter that cannot begin stops the run before anything is written.
        if (!painter.begin(&writer))
            throw NotWritten(FileName, QStringLiteral("the document could not be started"));
        TPagePainter page(writer, painter);
        // The layout is a temporary that paints everything and is then discarded.
        TDocumentLayout(page, DocumentKind, Reservation, Services, Hotel, MoneyFormat).Paint();
        // The PDF is complete in the buffer only after end succeeds.
        if (!painter.end())
            throw NotWritten(FileName, QStringLiteral("the document could not be finished"));
        // Read here, before the page painter is destroyed at the end of the block.
        pages = page.PageCount();
    }
    QByteArray pdf = buffer.data();
    const bool invoice = DocumentKind == TReservationDocumentKind::Invoice;
    TPdfInformation information;
    information.Title =
        invoice ? QStringLiteral("Reservation Invoice") : QStringLiteral("Reservation Receipt");
    information.Subject = information.Title;
    information.Author = Hotel.Name;
    information.Producer = Producer;
    information.Keywords = QStringLiteral("Quillon Hotel Management: ") + ProjectHomePage;
    // Throws THotelError when the PDF does not end in the expected cross-reference table and
    // trailer, and then nothing is written.
    AppendPdfInformation(pdf, information);

    // Written under a temporary name, which replaces the file only when all is written.
    WriteWholeFile(FileName, pdf);
    // Set only after the file was written, so PageCount stays 0 when writing throws.
    Pages = pages;
}

// Counts calendar days between the date parts; a check-out before check-in gives a negative count,
// which is clamped to 0.
int NightsOfStay(const TReservation& reservation) {
    TDateTime in, out;
    if (!TryTextToDateTime(reservation.CheckInDate, in) || !TryTextToDateTime(reservation.CheckOutDate, out))
        return 0;
    return qMax(0, int(in.Date().daysTo(out.Date())));
}

QString NightsText(int nights) {
    return nights == 1 ? QStringLiteral("1 Night") : QStringLiteral("%1 Nights").arg(nights);
}

TNameLines SplitHotelName(const QString& name, double maxWidth,
                          const std::function<double(const QString&)>& width) {
    const QStringList words = name.split(QLatin1Char(' '));
    TNameLines lines;
    int next = 0;
    for (; next < words.size(); ++next) {
        const QString& word = words[next];
        // At 10 points per character and a maxWidth of 100, " Grand" measures 60 and fits, so
        // First becomes "Grand"; "Grand Hotel" measures 110, so the loop stops there and Second is
        // "Hotel Royal". The first word is measured with a leading blank because First starts out
        // empty.
        if (width(lines.First + QLatin1Char(' ') + word) > maxWidth)
            break;
        if (!word.isEmpty())
            lines.First = lines.First.isEmpty() ? word : lines.First + QLatin1Char(' ') + word;
    }
    // When every word fits, next equals the word count and Second is empty; when the first word
    // does not fit, First stays empty and Second is the whole name.
    lines.Second = words.mid(next).join(QLatin1Char(' '));
    return lines;
}
