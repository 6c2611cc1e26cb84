#pragma once
// Where the file choosers of written files start: exports, invoices and
// receipts. The folder the user last wrote such a file in, else the user's
// documents folder, else the home folder: never the folder the program
// happened to be started from, where a written file is easily lost.

#include <QString>

// An existing folder to propose for the next written file.
QString DocumentFolder();
// Remembers the folder of a file just written, for the next chooser.
void RememberDocumentFolder(const QString& fileName);
