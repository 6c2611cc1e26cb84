#pragma once
// The information dictionary of a finished PDF file (title, subject, author,
// producer, keywords): the writer we paint with sets only some of these, so
// the file gets a new dictionary in an incremental update appended to it, as
// the PDF format allows; every reader then shows the new entries.

#include <QByteArray>
#include <QString>

struct TPdfInformation {
    QString Title;
    QString Subject;
    QString Author;
    QString Producer;
    QString Keywords;
};

// Appends the update to the PDF bytes. Throws THotelError when the bytes do
// not end in a classic cross-reference table and trailer.
void AppendPdfInformation(QByteArray& pdf, const TPdfInformation& information);

// A PDF text string: UTF-16BE with a byte-order mark, written in hex, so any
// character is kept and nothing needs escaping.
QByteArray PdfTextString(const QString& text);
