// The invoice and the receipt, without a database: a reservation and its
// services built in memory, written to a temporary folder and read back as
// a reader would (the text with pdftotext, the information entries and the
// fonts with pdfinfo and pdffonts).

#include "documents/reservation_document.h"

#include "core/platform/errors.h"
#include "support/qt_print.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Money = QStringLiteral("$,0.00;$-,0.00");

// What a reader's tool prints for the file; fails the test when it cannot run.
QString Tool(const QString& program, const QStringList& arguments) {
    // An empty path records a failure and returns an empty string without starting anything.
    // Otherwise the run is given 30 seconds (30000 ms). A nonzero exit code adds the tool's error
    // output to the failure message. Standard output is returned as UTF-8 even when a check has
    // failed.
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is missing (poppler-utils)";
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
// A page of 0 extracts every page, and any other value limits extraction to that one page through
// -f and -l. The -layout option keeps columns side by side on one line, so a table row comes out
// as one line of text.
QString PdfText(const QString& file, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The final "-" argument makes pdftotext write the text to standard output, which Tool
    // captures, instead of to a file.
    return Tool(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
}
QString PdfInfo(const QString& file, const QString& entry) {
    const QString info = Tool(QStringLiteral("pdfinfo"), {file});
    // The multiline option lets ^ and $ match each line of the pdfinfo output. The entry name goes
    // into the pattern as it is, so an entry with a blank, such as "Page size", matches literally.
    // A missing entry yields an empty string.
    const auto match =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(entry), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}
// The words of a line of the text, blanks between them shrunk to one.
QString Words(const QString& text) {
    // simplified() also joins lines, so a phrase that wraps still matches as one run of words. For
    // example, "Net total      $337.50" becomes "Net total $337.50".
    return text.simplified();
}

class ReservationDocumentTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture: a hotel, a stay of three nights, and a real 64x64 JPG logo
    // saved in the temporary folder. Tests that need something else change these fields before
    // calling Write.
    ReservationDocumentTest() {
        Hotel.Name = QStringLiteral("Harbour Inn");
        Hotel.Address = QStringLiteral("1 Quay Road");
        Hotel.City = QStringLiteral("Porthaven");
        Hotel.Phone = QStringLiteral("Phone: 555 0199");
        Hotel.WelcomeSlogan = QStringLiteral("Come back soon.");
        Hotel.LogoFile = Dir.filePath(QStringLiteral("Logo.jpg"));
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        EXPECT_TRUE(logo.save(Hotel.LogoFile, "JPG"));

        Stay.Code = QStringLiteral("300310007");
        Stay.BuildTime = QStringLiteral("2030-03-01 09:15:00");
        Stay.GuestName = QStringLiteral("Zoë Brandt");
        Stay.GuestEmail = QStringLiteral("zoe@example.com");
        Stay.GuestPhone = QStringLiteral("555-0303");
        Stay.Room = QStringLiteral("204");
        Stay.CheckInDate = QStringLiteral("2030-03-10");
        Stay.CheckOutDate = QStringLiteral("2030-03-13");
        // The amounts are set by hand, not worked out. The expected net total is 300 + 37.5 =
        // 337.5. The total is 337.5 + 12 tax - 20 discount = 329.5, and the balance is 329.5 - 100
        // paid = 229.5.
        Stay.RoomTotal = 300;
        Stay.ServiceTotal = 37.5;
        Stay.Tax = 12;
        Stay.Discount = 20;
        Stay.Total = 329.5;
        Stay.Paid = 100;
        Stay.Balance = 229.5;
    }

    // Service i+1 has quantity i+1 at 2.50, so its amount is 2.5 * (i+1). For example, the 31st
    // service comes to 77.50. All services are dated 2030-03-11, inside the stay.
    void AddServices(int count) {
        for (int i = 0; i < count; ++i) {
            auto service = std::make_unique<TReservationService>();
            service->Name = QStringLiteral("Service %1").arg(i + 1);
            service->Quantity = i + 1;
            service->Rate = 2.5;
            service->Amount = 2.5 * (i + 1);
            service->CreateTime = TDateTime::FromDate(QDate(2030, 3, 11));
            Services.Add(std::move(service));
        }
    }

    // Writes the document; the file's name.
    QString Write(TReservationDocumentKind kind, const QString& name = QStringLiteral("doc.pdf")) {
        const QString file = Dir.filePath(name);
        TReservationDocument document(kind, file, Services, Stay);
        document.SetHotel(Hotel);
        document.SetMoneyFormat(Money);
        document.Generate();
        // The page count is read after Generate so that tests can compare it with what pdfinfo
        // reports.
        Pages = document.PageCount();
        return file;
    }

    // The QTemporaryDir removes its folder and every document written to it when the fixture is
    // destroyed.
    QTemporaryDir Dir;
    THotelInformation Hotel;
    TReservation Stay;
    TReservationServiceList Services;
    int Pages = 0;
};

TEST_F(ReservationDocumentTest, InvoiceShowsHotelGuestStayServicesAndTotals) {
    AddServices(2);
    const QString file = Write(TReservationDocumentKind::Invoice);
    EXPECT_EQ(Pages, 1);
    const QString text = PdfText(file);
    // The two services add 2.50 + 5.00 = 7.50, yet the expected net total is $337.50. The printed
    // totals therefore come from Stay's fields, not from the listed services. The room row shows
    // 300 / 3 nights = $100.00.
    for (const char* expected : {"Harbour Inn",
                                 "INVOICE",
                                 "INVOICE NO. 300310007",
                                 "DATE 2030-03-01",
                                 "1 Quay Road",
                                 "Porthaven",
                                 "Phone: 555 0199",
                                 "Guest Details:",
                                 "Zoë Brandt",
                                 "zoe@example.com",
                                 "555-0303",
                                 "Date Name Qty. Unit Price Amount",
                                 "2030-03-01 Room: 204 3 Nights $100.00 $300.00",
                                 "2030-03-10 to 2030-03-13",
                                 "2030-03-11 Service 1 1 $2.50 $2.50",
                                 "2030-03-11 Service 2 2 $2.50 $5.00",
                                 "Net total $337.50",
                                 "Tax/Fee $12.00",
                                 "Discount $20.00",
                                 "Total amount $329.50",
                                 "Deposit $100.00",
                                 "Balance Due $229.50",
                                 "Come back soon."})
        EXPECT_TRUE(Words(text).contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                       << text.toStdString();
    // This check runs on the raw text, not the simplified words. It fails if the invoice carries
    // the receipt's heading anywhere.
    EXPECT_FALSE(text.contains("RECEIPT"));
}

TEST_F(ReservationDocumentTest, ReceiptLeavesOutDepositAndBalance) {
    // No services are added here, so the receipt holds only the room line and the totals.
    const QString file = Write(TReservationDocumentKind::Receipt);
    const QString text = Words(PdfText(file));
    EXPECT_TRUE(text.contains("RECEIPT NO. 300310007"));
    EXPECT_TRUE(text.contains("Total amount $329.50"));
    EXPECT_TRUE(text.contains("Come back soon."));
    for (const char* absent : {"INVOICE", "Deposit", "Balance Due"})
        EXPECT_FALSE(text.contains(absent)) << absent;
}

// Label names the case in gtest's output, through PrintTo. In and Out are the check-in and
// check-out dates. RoomLine is the expected text after whitespace is simplified.
struct TNightsCase {
    const char* Label;
    const char* In;
    const char* Out;
    double RoomTotal;
    const char* RoomLine; // Qty., unit price and amount as printed
};

// gtest calls this overload to print the parameter. A failing case then shows its label rather
// than the struct's raw bytes.
void PrintTo(const TNightsCase& c, std::ostream* os) {
    *os << c.Label;
}

class DocumentNightsTest : public ReservationDocumentTest,
                           public ::testing::WithParamInterface<TNightsCase> {};

// Each case replaces the fixture's stay dates and room total. The unit price is the room total
// divided by the nights, rounded to cents. For example, 250 / 3 = 83.333 is printed as $83.33.
TEST_P(DocumentNightsTest, RoomLineCountsCalendarNights) {
    const TNightsCase& c = GetParam();
    Stay.CheckInDate = QString::fromLatin1(c.In);
    Stay.CheckOutDate = QString::fromLatin1(c.Out);
    Stay.RoomTotal = c.RoomTotal;
    const QString file = Write(TReservationDocumentKind::Invoice);
    EXPECT_TRUE(Words(PdfText(file)).contains(QString::fromLatin1(c.RoomLine)))
        << PdfText(file).toStdString();
}

// Both the spring and autumn cases span two calendar days across a clock change, where the elapsed
// hours are not a whole multiple of 24. They must still count 2 nights at 200 / 2 = $100.00. With
// zero nights, the room total itself stands as the unit price, with no division.
INSTANTIATE_TEST_SUITE_P(
    Nights, DocumentNightsTest,
    ::testing::Values(
        TNightsCase{"one night", "2030-03-10", "2030-03-11", 95, "Room: 204 1 Night $95.00 $95.00"},
        TNightsCase{"three nights", "2030-03-10", "2030-03-13", 250, "Room: 204 3 Nights $83.33 $250.00"},
        TNightsCase{"no night: the room total is the unit price", "2030-03-10", "2030-03-10", 40,
                    "Room: 204 0 Nights $40.00 $40.00"},
        TNightsCase{"over the spring clock change", "2030-03-30", "2030-04-01", 200,
                    "Room: 204 2 Nights $100.00 $200.00"},
        TNightsCase{"over the autumn clock change", "2030-10-26", "2030-10-28", 200,
                    "Room: 204 2 Nights $100.00 $200.00"}));

// Thirty-one service rows overflow the first page. The last row, with quantity 31 at 2.50 giving
// $77.50, and all the totals must appear on page two.
TEST_F(ReservationDocumentTest, ThirtyOneServicesRunOntoASecondPageWithTheTotals) {
    AddServices(31);
    const QString file = Write(TReservationDocumentKind::Invoice);
    EXPECT_EQ(Pages, 2);
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), "2");
    const QString first = Words(PdfText(file, 1));
    const QString second = Words(PdfText(file, 2));
    // The trailing blank keeps "Service 1 " from also matching "Service 10" through "Service 19".
    EXPECT_TRUE(first.contains("Service 1 "));
    EXPECT_FALSE(first.contains("Service 31"));
    EXPECT_TRUE(second.contains("Service 31 31 $2.50 $77.50"));
    EXPECT_FALSE(first.contains("Total amount"));
    EXPECT_TRUE(second.contains("Total amount $329.50"));
    EXPECT_TRUE(second.contains("Come back soon."));
}

// In -layout output, a name that needs two lines appears on separate text rows. The row index of
// "and Spa" must therefore come after the row index of "The Grand".
TEST_F(ReservationDocumentTest, ALongHotelNameTakesTwoLinesAShortOneOne) {
    Hotel.Name = QStringLiteral("The Grand Harbour View Seaside Hotel and Spa");
    QString lines = PdfText(Write(TReservationDocumentKind::Invoice, QStringLiteral("long.pdf")));
    // Centred lines: the name's two parts stand on lines of their own.
    const QStringList rows = lines.split(QLatin1Char('\n'));
    int first = -1, second = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].contains("The Grand"))
            first = i;
        if (rows[i].contains("and Spa"))
            second = i;
    }
    // ASSERT stops the test here, because a missing first row would make the comparison below
    // meaningless.
    ASSERT_GE(first, 0) << lines.toStdString();
    EXPECT_GT(second, first) << lines.toStdString();

    Hotel.Name = QStringLiteral("Harbour Inn");
    lines = PdfText(Write(TReservationDocumentKind::Invoice, QStringLiteral("short.pdf")));
    EXPECT_TRUE(lines.contains("Harbour Inn"));
}

TEST(HotelNameLines, WordsFillTheFirstLineWhileTheyFit) {
    // Ten units a character: 200 units hold 20 characters, the blank before a word included.
    const auto width = [](const QString& text) { return 10.0 * text.size(); };
    struct TCase {
        const char* Name;
        const char* First;
        const char* Second;
    };
    const TCase cases[] = {
        {"Harbour Inn", "Harbour Inn", ""},
        {"Seaside Hotel And Spa Resort", "Seaside Hotel And", "Spa Resort"},
        {"Seaside  Hotel", "Seaside Hotel", ""}, // two blanks: an empty word, left out of line 1
        {"Seaside Hotel Resort X", "Seaside Hotel Resort", "X"}, // exactly 200 units still fit
        {"Supercalifragilisticexpialidocious Inn", "", "Supercalifragilisticexpialidocious Inn"},
        {"", "", ""},
    };
    for (const TCase& c : cases) {
        const TNameLines lines = SplitHotelName(QString::fromLatin1(c.Name), 200, width);
        EXPECT_EQ(lines.First, c.First) << c.Name;
        EXPECT_EQ(lines.Second, c.Second) << c.Name;
    }
}

// The first pass removes the logo. The second writes bytes that are not an image under the logo's
// name. Both passes must still produce the name and the totals.
TEST_F(ReservationDocumentTest, MissingOrUnreadableLogoLeavesOnlyTheLogoOut) {
    for (const bool present : {false, true}) {
        QFile::remove(Hotel.LogoFile);
        if (present)
            WriteBytes(Hotel.LogoFile, "not a picture");
        const QString file = Write(TReservationDocumentKind::Invoice, QStringLiteral("nologo.pdf"));
        const QString text = Words(PdfText(file));
        EXPECT_TRUE(text.contains("Harbour Inn")) << present;
        EXPECT_TRUE(text.contains("Balance Due $229.50")) << present;
    }
}

TEST_F(ReservationDocumentTest, ReadersFindTheInformationTheFontAndSearchableText) {
    const QString file = Write(TReservationDocumentKind::Invoice);
    // The title and subject follow the document kind, and the author is the hotel's name. The page
    // size must be A4.
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), "Reservation Invoice");
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Subject")), "Reservation Invoice");
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Author")), "Harbour Inn");
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Producer")), "Corvane Hotel Management System - Quillon Version");
    EXPECT_TRUE(PdfInfo(file, QStringLiteral("Keywords")).startsWith("Quillon Hotel Management: https://"));
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Page size")), "595 x 842 pts (A4)");
    const QString fonts = Tool(QStringLiteral("pdffonts"), {file});
    EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.toStdString();
    // mid(2) skips pdffonts' header and dashed rule. The regex reads the emb, sub and uni columns:
    // the font must be embedded and have a Unicode map, and it may or may not be a subset.
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+yes\\s+"))))
                << "not embedded with a Unicode map: " << line.toStdString();
        }
    }
    // Finding /FlateDecode in the raw bytes shows that at least one stream is compressed.
    EXPECT_TRUE(ReadBytes(file).contains("/FlateDecode"));

    const QString receipt = Write(TReservationDocumentKind::Receipt, QStringLiteral("receipt.pdf"));
    EXPECT_EQ(PdfInfo(receipt, QStringLiteral("Title")), "Reservation Receipt");
}

// The folder does not exist, so opening the file fails. The error must name the file, no file may
// be created, and the page count must stay 0.
TEST_F(ReservationDocumentTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    const QString missingFolder = Dir.filePath(QStringLiteral("no/such/folder/doc.pdf"));
    TReservationDocument document(TReservationDocumentKind::Invoice, missingFolder, Services, Stay);
    document.SetHotel(Hotel);
    try {
        document.Generate();
        FAIL() << "written to a missing folder";
    } catch (const THotelError& e) {
        EXPECT_TRUE(e.Text().contains("doc.pdf")) << e.Text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_EQ(document.PageCount(), 0);
}

TEST_F(ReservationDocumentTest, AReadOnlyFolderKeepsItsOlderDocument) {
    const QString folder = Dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/doc.pdf");
    WriteBytes(old, "old");
    // The folder keeps read and search rights but loses write rights. If a probe file can still be
    // created (for example, when running as a privileged user), the test restores write rights and
    // skips.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user may write to read-only folders";
    }
    TReservationDocument locked(TReservationDocumentKind::Invoice, old, Services, Stay);
    locked.SetHotel(Hotel);
    // Generate must throw while leaving the old file's bytes unchanged. No temporary or partial
    // file may be left next to it.
    EXPECT_THROW(locked.Generate(), THotelError);
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"doc.pdf"});
    // Write rights are restored so that QTemporaryDir can delete the folder afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ReservationDocumentTest, AnOlderDocumentIsReplacedWhole) {
    const QString file = Dir.filePath(QStringLiteral("doc.pdf"));
    // The 200000-byte old file is longer than the receipt. If it were overwritten in place without
    // truncation, a tail of 'x' bytes would remain after %%EOF.
    WriteBytes(file, QByteArray(200000, 'x')); // longer than the new document
    Write(TReservationDocumentKind::Receipt);
    const QByteArray written = ReadBytes(file);
    EXPECT_TRUE(written.startsWith("%PDF-"));
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(written.contains("xxxxxxxxxx"));
}

} // namespace
