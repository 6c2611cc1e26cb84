#include "ui/framework/document_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The folder of the last written file, for as long as the program runs.
QString LastFolder;
} // namespace

QString DocumentFolder() {
    if (!LastFolder.isEmpty() && QFileInfo(LastFolder).isDir())
        return LastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void RememberDocumentFolder(const QString& fileName) {
    if (!fileName.isEmpty())
        LastFolder = QFileInfo(fileName).absolutePath();
}
