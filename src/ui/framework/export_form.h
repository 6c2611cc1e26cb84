#pragma once
// The export dialog of every list: the user picks a spreadsheet, an HTML page
// or a text file, then the file name; an existing file is only replaced after
// a question, and the written file can be opened straight away.

#include "documents/grid_export.h"

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TExportForm(QWidget* owner = nullptr);

    // Applies the standard font, loads the captions, selects the spreadsheet
    // and remembers the source (not owned; it must outlive the dialog).
    void SetExportSource(const IExportSource& source);

private:
    void CreateComponents();
    void LoadCaptions();
    // Runs the export of the selected format; the dialog closes only when a
    // file was written, so the user can choose again after a cancel or an error.
    void ExportClicked();

    const IExportSource* Source = nullptr;
    QGroupBox* grpExportFormat = nullptr;
    QRadioButton* edtExcel = nullptr;
    QRadioButton* edtHTML = nullptr;
    QRadioButton* edtPlainText = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the export dialog for the source, modally, centred on the owner. A
// source without a title of its own takes the screen's title: it names the
// suggested file ("Guest Management 2026-12-13.xlsx") and heads the file
// (the HTML page's title).
void ShowExportDialog(QWidget* owner, const IExportSource& source, const QString& screenTitle = QString());

// Export of one format. With an empty file name the user chooses the file,
// offered the source's title and today's date as its name (the format's
// extension is added when none was typed); a cancel gives
// false. An existing file is replaced only after the user agreed; a failure
// is shown to the user and gives false. After writing, the user is offered
// to open the file. True when a file was written.
bool ExportGridToExcelFile(const IExportSource& source, QString fileName = QString(),
                           QWidget* owner = nullptr);
bool ExportGridToHtmlFile(const IExportSource& source, QString fileName = QString(),
                          QWidget* owner = nullptr);
bool ExportGridToTextFile(const IExportSource& source, QString fileName = QString(),
                          QWidget* owner = nullptr);
