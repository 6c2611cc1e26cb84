#pragma once
// Windows-1252, the 8-bit character set of the Windows installations whose
// settings files and password digests the program still reads.

#include <QByteArray>
#include <QString>

// Sets `bytes` to the text's Windows-1252 bytes. Returns false, with `bytes`
// emptied, when a character has no byte in the code page.
bool EncodeCp1252(const QString& text, QByteArray& bytes);

// Every byte gives one character, so any byte sequence decodes.
QString DecodeCp1252(const QByteArray& bytes);
