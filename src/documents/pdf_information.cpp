/*
 * Adds an information dictionary to a finished PDF as an incremental update. The last trailer
 * gives the catalogue reference, the object count and the offset of the previous cross-reference
 * table. The new object takes the old /Size as its number and is followed by a one-entry
 * cross-reference section. A new trailer then points /Info at the object and chains back to the
 * old table through /Prev.
 */
#include "documents/pdf_information.h"

#include "core/platform/errors.h"

#include <QRegularExpression>

namespace {

THotelError BadPdf(const QString& what) {
    return THotelError(QStringLiteral("The PDF file could not be completed (%1).").arg(what));
}

} // namespace

// Each QChar is written as one UTF-16 code unit, high byte first, after the FE FF byte-order mark,
// so "A" gives <FEFF0041>.
QByteArray PdfTextString(const QString& text) {
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

void AppendPdfInformation(QByteArray& pdf, const TPdfInformation& information) {
    // The last trailer says where the document's catalogue is and how many
    // objects there are; the last startxref where the cross-reference table is.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    // The startxref must come after the trailer, or the slice between them is not the trailer.
    if (trailerAt < 0 || startAt < trailerAt)
        throw BadPdf(QStringLiteral("no trailer"));
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+(\\d+)\\s+R")).match(trailer);
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                              .match(QString::fromLatin1(pdf.mid(startAt)));
    if (!root.hasMatch() || !size.hasMatch() || !previous.hasMatch())
        throw BadPdf(QStringLiteral("unreadable trailer"));

    // /Size is one past the highest object number, so that number is free: /Size 12 gives object
    // 12 and a new /Size of 13.
    const int object = size.captured(1).toInt();
    if (!pdf.endsWith('\n'))
        pdf.append('\n');
    // This byte offset of the object is what the cross-reference entry records.
    const qsizetype objectAt = pdf.size();
    const QPair<const char*, const QString*> entries[] = {
        {"Title", &information.Title},       {"Subject", &information.Subject},
        {"Author", &information.Author},     {"Producer", &information.Producer},
        {"Keywords", &information.Keywords},
    };
    QByteArray dictionary;
    for (const auto& [key, value] : entries)
        dictionary += QByteArray("/") + key + ' ' + PdfTextString(*value) + '\n';
    pdf += QByteArray::number(object) + " 0 obj\n<<\n" + dictionary + ">>\nendobj\n";

    const qsizetype xrefAt = pdf.size();
    // One subsection with the new object; each entry exactly 20 bytes.
    pdf += "xref\n" + QByteArray::number(object) + " 1\n";
    // A 10-digit offset, a space, a 5-digit generation, a space, "n", a space and a newline make
    // the 20 bytes.
    pdf += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1() +
           ' ' + root.captured(2).toLatin1() + " R\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
           previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
}
