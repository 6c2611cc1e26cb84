/*
 * Writes a grid's table to an xlsx, html or txt file, either from the TExportForm dialog or
 * directly through the ExportGridTo...File functions. Those functions share ExportGridToFile,
 * which proceeds in order: choose a file if no name was given, ask before overwriting, write under
 * a busy cursor, report a THotelError, then offer to open the file. Each TExportFormat supplies
 * the filter, the suffix and the writer function. ShowExportDialog wraps the source in
 * TTitledSource so that an untitled grid takes the screen's title for both the file name and the
 * table.
 */
#include "ui/framework/export_form.h"

#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/document_folder.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/busy_cursor.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Opens a save chooser in the remembered document folder, offering a name built from the title,
// today's date and the suffix. Returns an empty string when the user cancels.
QString ChooseExportFile(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                         const QString& screenName) {
    TFileRequest request;
    request.Mode = TFileRequest::TMode::Save;
    request.Filter = filter;
    request.DefaultSuffix = defaultSuffix;
    // The suggested name also carries the format's suffix.
    request.SuggestedName = ExportFileName(screenName, TDateTime::Today().Date(), defaultSuffix);
    request.Folder = DocumentFolder();
    // The overwrite question is ours, asked once after the dialog.
    request.ConfirmOverwrite = false;
    QString fileName = ChooseFile(owner, request);
    // An empty name means the user cancelled the chooser.
    if (fileName.isEmpty())
        return {};
    // Only a name without any suffix gets one: "report" becomes "report.xlsx", while "report.v2"
    // is left alone.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + defaultSuffix;
    // The folder is remembered only once a name was actually chosen, before anything is written.
    RememberDocumentFolder(fileName);
    return fileName;
}

// One export format: the chooser's filter, the extension added to bare names, and the function
// that writes the table.
struct TExportFormat {
    QString Filter;
    QString Suffix;
    void (*Write)(const TExportTable& table, const QString& fileName);
};

const TExportFormat ExcelFormat{QStringLiteral("Excel Files(*.xlsx)"), QStringLiteral("xlsx"),
                                ExportTableToXlsx};
const TExportFormat HtmlFormat{QStringLiteral("HTML Files(*.html)"), QStringLiteral("html"),
                               ExportTableToHtml};
const TExportFormat TextFormat{QStringLiteral("TXT Files(*.txt)"), QStringLiteral("txt"), ExportTableToText};

// A name passed by the caller skips the chooser but not the overwrite question. Because the
// chooser's own overwrite confirmation is turned off, that question is asked exactly once on
// either path.
bool ExportGridToFile(const TExportFormat& format, const IExportSource& source, QString fileName,
                      QWidget* owner) {
    if (fileName.isEmpty()) {
        fileName = ChooseExportFile(owner, format.Filter, format.Suffix, source.ExportTitle());
        if (fileName.isEmpty())
            return false;
    }
    // A "no" answer returns false without writing anything.
    if (QFileInfo::exists(fileName) &&
        !AskYesNo(owner, QStringLiteral("The file already exists, overwrite it?")))
        return false;
    try {
        // The busy cursor lasts only for the write and is gone again before any error message
        // appears.
        TBusyCursor busy;
        format.Write(source.ExportTable(), fileName);
    } catch (const THotelError& error) {
        qCWarning(lcUi).noquote() << "export to" << fileName << "failed:" << error.Text();
        ShowError(owner, error.Text());
        return false;
    }
    // The open question comes only after a successful write. If no program can open the file, the
    // user is told so. Either way the export counts as written and true is returned.
    if (AskYesNo(owner, QStringLiteral("Do you want to open this file now?")) && !OpenWithDesktop(fileName))
        ShowInfo(owner, NoProgramText(fileName));
    return true;
}

// A grid that names no title of its own is exported under the caption of
// the screen it is on.
class TTitledSource : public IExportSource {
public:
    // Holds the source by reference, so the wrapper must not outlive it.
    TTitledSource(const IExportSource& source, const QString& screenTitle)
        : Source(source), ScreenTitle(screenTitle) {}
    TExportTable ExportTable() const override {
        TExportTable table = Source.ExportTable();
        // Only an empty table title is replaced; a title the source gives itself stays.
        if (table.Title.isEmpty())
            table.Title = ScreenTitle;
        return table;
    }
    QString ExportTitle() const override {
        const QString own = Source.ExportTitle();
        return own.isEmpty() ? ScreenTitle : own;
    }

private:
    const IExportSource& Source;
    QString ScreenTitle;
};

// Without a frame manager, the defaults are used as they stand.
QString Caption(const QString& key, const QString& defaultText) {
    return HasFrameManager() ? FrameManager().GetText(QStringLiteral("ExportForm"), key, defaultText)
                             : defaultText;
}

} // namespace

TExportForm::TExportForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ExportForm"));
    setModal(true);
    // The captions are loaded here and again in SetExportSource.
    CreateComponents();
    LoadCaptions();
}

void TExportForm::CreateComponents() {
    grpExportFormat = new QGroupBox(this);
    grpExportFormat->setObjectName(QStringLiteral("grpExportFormat"));
    grpExportFormat->setMinimumWidth(220);
    edtExcel = new QRadioButton(grpExportFormat);
    edtExcel->setObjectName(QStringLiteral("edtExcel"));
    edtHTML = new QRadioButton(grpExportFormat);
    edtHTML->setObjectName(QStringLiteral("edtHTML"));
    edtPlainText = new QRadioButton(grpExportFormat);
    edtPlainText->setObjectName(QStringLiteral("edtPlainText"));
    auto* formats = new QVBoxLayout(grpExportFormat);
    formats->addWidget(edtExcel);
    formats->addWidget(edtHTML);
    formats->addWidget(edtPlainText);
    // The spreadsheet is selected by default.
    edtExcel->setChecked(true);

    btnExport = new QPushButton(this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpExportFormat);
    layout->addLayout(buttons);
    // A fixed dialog: its size follows its contents and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Esc reaches QDialog::reject as well, which is what Cancel does.
    connect(btnExport, &QPushButton::clicked, this, &TExportForm::ExportClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExportForm::LoadCaptions() {
    setWindowTitle(Caption(QStringLiteral("Caption"), QStringLiteral("Export File Formats")));
    grpExportFormat->setTitle(
        Caption(QStringLiteral("grpExportFormat"), QStringLiteral("Export File Formats")));
    edtExcel->setText(Caption(QStringLiteral("edtExcel"), QStringLiteral("&Excel")));
    edtHTML->setText(Caption(QStringLiteral("edtHTML"), QStringLiteral("&HTML")));
    edtPlainText->setText(Caption(QStringLiteral("edtPlainText"), QStringLiteral("&Plain Text")));
    btnExport->setText(Caption(QStringLiteral("btnExport"), QStringLiteral("E&xport...")));
    btnCancel->setText(Caption(QStringLiteral("btnCancel"), QStringLiteral("&Cancel")));
}

// Each call applies the standard font and reloads the captions again, and it resets the choice to
// the spreadsheet.
void TExportForm::SetExportSource(const IExportSource& source) {
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    LoadCaptions();
    edtExcel->setChecked(true);
    Source = &source;
}

void TExportForm::ExportClicked() {
    // Without a source, the click does nothing.
    if (!Source)
        return;
    // An empty file name makes each export ask the user for the file. A false result leaves the
    // dialog open.
    bool written = false;
    if (edtHTML->isChecked())
        written = ExportGridToHtmlFile(*Source, QString(), this);
    else if (edtPlainText->isChecked())
        written = ExportGridToTextFile(*Source, QString(), this);
    else
        written = ExportGridToExcelFile(*Source, QString(), this);
    if (written)
        accept();
}

void ShowExportDialog(QWidget* owner, const IExportSource& source, const QString& screenTitle) {
    // titled refers to source, and both live until RunModal returns, which covers the whole time
    // the dialog uses them.
    const TTitledSource titled(source, screenTitle);
    // A dialog with a parent is centred on the parent's window when shown.
    TExportForm form(owner);
    form.SetExportSource(titled);
    RunModal(form);
}

// The file name is moved into the shared routine; the three functions differ only in the format
// they pass.
bool ExportGridToExcelFile(const IExportSource& source, QString fileName, QWidget* owner) {
    return ExportGridToFile(ExcelFormat, source, std::move(fileName), owner);
}

bool ExportGridToHtmlFile(const IExportSource& source, QString fileName, QWidget* owner) {
    return ExportGridToFile(HtmlFormat, source, std::move(fileName), owner);
}

bool ExportGridToTextFile(const IExportSource& source, QString fileName, QWidget* owner) {
    return ExportGridToFile(TextFormat, source, std::move(fileName), owner);
}
