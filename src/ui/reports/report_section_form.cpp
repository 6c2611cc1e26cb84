/*
 * Provides the frame every report section shares. On one side is a filter box with the subclass's
 * fields and a Search button. On the other is a result panel with a summary line, an optional
 * chart chooser, a chart toggle, and the chart above the grid. Subclasses supply BuildFilters,
 * SetUpGrid, LoadReport, DescribeFilters, DescribeResult, ChartNames and ChartFigures.
 * InitializeSection must run before any search, since it creates the widgets the other methods
 * use. A search loads inside LoadGrid, then stores the filter text, redraws the summary and
 * refreshes the chart, which is redrawn only while visible and otherwise marked stale.
 */
#include "ui/reports/report_section_form.h"

#include "core/platform/errors.h"
#include "core/platform/text_format.h"
#include "ui/framework/export_form.h"
#include "ui/framework/period_chooser.h"
#include "ui/widgets/user_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TReportSectionForm::TReportSectionForm(const QString& formName, const QString& defaultTitle, QWidget* parent)
    : TSectionBaseForm(parent), DefaultTitle(defaultTitle) {
    // The object name set here also keys the saved column widths in InitializeSection.
    setObjectName(formName);
}

TReportSectionForm::~TReportSectionForm() {
    DetachGrids();
}

void TReportSectionForm::InitializeSection() {
    OmitListButtons();
    // BuildLayout must come first, as it creates GridTable and the chart widgets that SetUpGrid
    // and RefreshChart use. The widths key drops "SectionForm" from the object name, so
    // ServiceReportSectionForm keeps its widths as ServiceReport.
    BuildLayout();
    SetUpGrid(*GridTable);
    // The main grid of a report only counts its rows for the status bar: the
    // record actions stay off.
    SetMainGrid(GridTable);
    QString widths = objectName();
    widths.remove(QStringLiteral("SectionForm"));
    KeepColumnWidths(*GridTable, widths);
    ShowApplied();
    RefreshChart(); // the chart's title until the first search
}

QLabel* TReportSectionForm::AddLabel(QVBoxLayout* layout, const char* name, const char* caption,
                                     QWidget* buddy) {
    // The caption is translated under the label's name, and the buddy lets its '&' mnemonic move
    // focus to the field.
    auto* label = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(caption)), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    layout->addWidget(label);
    return label;
}

TReportSectionForm::TPeriodFields TReportSectionForm::AddPeriodFields(QGroupBox* group, QVBoxLayout* layout,
                                                                      TPeriodPreset start, bool labelPeriod) {
    TPeriodFields fields;
    fields.Period = new QComboBox(group);
    fields.Period->setObjectName(QStringLiteral("cbbPeriod"));
    if (labelPeriod)
        AddLabel(layout, "lblPeriod", "&Period", fields.Period);
    layout->addWidget(fields.Period);
    fields.From = new TDateField(group);
    fields.From->setObjectName(QStringLiteral("edtFrom"));
    AddLabel(layout, "lblFrom", "&From", fields.From);
    layout->addWidget(fields.From);
    fields.To = new TDateField(group);
    fields.To->setObjectName(QStringLiteral("edtTo"));
    AddLabel(layout, "lblTo", "&To", fields.To);
    layout->addWidget(fields.To);
    SetupPeriodChooser(fields.Period, fields.From, fields.To, start);
    return fields;
}

void TReportSectionForm::RefuseReversedPeriod(const QDate& from, const QDate& to) {
    // Passes when either date is invalid or From is not after To, so a single-day period is
    // allowed. Otherwise the error, with both dates, aborts the search before anything loads.
    if (!from.isValid() || !to.isValid() || from <= to)
        return;
    throw THotelError(
        Format(CatalogueText(QStringLiteral("Report"), QStringLiteral("PeriodReversed"),
                             QStringLiteral("The period is reversed: From (%s) lies after To "
                                            "(%s). Swap the two dates and search again.")),
               {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))}));
}

void TReportSectionForm::BuildLayout() {
    auto* filters = new QGroupBox(Title(), this);
    filters->setObjectName(QStringLiteral("grpFilters"));
    auto* filterLayout = new QVBoxLayout(filters);
    // The subclass's fields go in before the Search button, which then sits under them.
    BuildFilters(filters, filterLayout);
    auto* btnSearch = new QPushButton(filters);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    BindButtonToAction(btnSearch, SearchAction());
    filterLayout->addWidget(btnSearch);
    filterLayout->addStretch();

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(false);
    GridTable->SetFooterVisible(true);
    auto* mainGrid = new QWidget(this);
    mainGrid->setObjectName(QStringLiteral("MainGrid"));
    auto* gridLayout = new QVBoxLayout(mainGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(GridTable);

    ActionExport = new QAction(Text(QStringLiteral("ExportExcelAction"), QStringLiteral("&Export...")), this);
    ActionExport->setObjectName(QStringLiteral("ExportExcelAction"));
    connect(ActionExport, &QAction::triggered, this,
            ShowingErrors(this, [this] { ShowExportDialog(this, *GridTable, ScreenTitle()); }));
    GridPopup = new QMenu(this);
    GridPopup->setObjectName(QStringLiteral("PopupMenu"));
    GridPopup->addAction(ActionExport);
    connect(GridTable, &TDataGrid::ContextMenuRequested, this,
            [this](const QPoint& at) { GridPopup->popup(at); });

    ChartPanel = new TChartPanel(this);
    ChartPanel->SetEmptyText(Text(QStringLiteral("ChartEmpty"), QStringLiteral("nothing to show")));
    ChartPanel->ExportPictureAction()->setText(
        Text(QStringLiteral("ExportPictureAction"), QStringLiteral("Export &Picture...")));
    connect(ChartPanel->ExportPictureAction(), &QAction::triggered, this,
            ShowingErrors(this, [this] { ExportChartPicture(); }));

    ActionChart = new QAction(Text(QStringLiteral("ChartAction"), QStringLiteral("&Chart")), this);
    ActionChart->setObjectName(QStringLiteral("ChartAction"));
    ActionChart->setCheckable(true);
    ActionChart->setChecked(true);
    connect(ActionChart, &QAction::toggled, this, ShowingErrors(this, [this] {
                // Showing the chart redraws it only if a refresh was skipped while it was hidden.
                ChartPanel->setVisible(ActionChart->isChecked());
                if (ActionChart->isChecked() && ChartStale)
                    RefreshChart();
            }));
    auto* btnChart = new QToolButton(this);
    btnChart->setObjectName(QStringLiteral("btnChart"));
    btnChart->setDefaultAction(ActionChart);
    btnChart->setToolButtonStyle(Qt::ToolButtonTextOnly);

    lblAppliedFilters = new QLabel(this);
    lblAppliedFilters->setObjectName(QStringLiteral("lblAppliedFilters"));
    lblAppliedFilters->setWordWrap(true);
    lblAppliedFilters->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(lblAppliedFilters, 1);
    const QStringList charts = ChartNames();
    // With one chart no chooser is made, so cbbChart stays null and RefreshChart asks for chart 0.
    if (charts.size() > 1) {
        cbbChart = new QComboBox(this);
        cbbChart->setObjectName(QStringLiteral("cbbChart"));
        cbbChart->addItems(charts);
        connect(cbbChart, &QComboBox::currentIndexChanged, this,
                ShowingErrors(this, [this] { RefreshChart(); }));
        top->addWidget(cbbChart);
    }
    top->addWidget(btnChart);
    // Tab goes from the Search button to the chart's choice and switch above
    // the results, then the chart, then the grid under it.
    SetTabOrder({btnSearch, cbbChart, btnChart, ChartPanel->findChild<QWidget*>(QStringLiteral("ChartView")),
                 GridTable});

    ResultSplitter = new QSplitter(Qt::Vertical, this);
    ResultSplitter->setObjectName(QStringLiteral("ResultSplitter"));
    ResultSplitter->addWidget(ChartPanel);
    ResultSplitter->addWidget(mainGrid);
    // The chart gets two parts of the height to the grid's three, and neither can be collapsed.
    ResultSplitter->setStretchFactor(0, 2);
    ResultSplitter->setStretchFactor(1, 3);
    ResultSplitter->setChildrenCollapsible(false);

    auto* results = new QWidget(this);
    results->setObjectName(QStringLiteral("ResultPanel"));
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->setSpacing(0);
    resultLayout->addLayout(top);
    resultLayout->addWidget(ResultSplitter, 1);

    PlacePanels(filters, results, 200);
}

// Subclasses that call this open the same export menu on a double-click as on a right-click.
void TReportSectionForm::OpenMenuOnDoubleClick() {
    connect(GridTable, &TDataGrid::RowsDoubleClicked, this,
            [this](const QPoint& at) { GridPopup->popup(at); });
}

void TReportSectionForm::ActivateSection() {
    ReloadOptions();
}

void TReportSectionForm::SearchRecords() {
    bool loaded = false;
    // LoadGrid holds the grid's update for the load only and ends it however
    // the load ends, so a failure never leaves the grid locked or half-filled.
    LoadGrid(*GridTable, [this, &loaded] { loaded = LoadReport(); });
    // loaded stays false when LoadReport refuses its filter, and then the previous filter line and
    // chart are kept. If the load throws, the exception leaves before either changes.
    if (!loaded)
        return;
    Applied = DescribeFilters();
    ShowApplied();
    RefreshChart();
}

void TReportSectionForm::ShowApplied() {
    const QStringList result = DescribeResult();
    // Filters are joined with "; " and the result lines go on a second line. For example, Applied
    // ["Date d"] with result ["r1", "r2"] gives "Date d", a line break, then "r1; r2". The export
    // heading instead gets the title, each filter and each result line as separate entries.
    QString text = Applied.join(QStringLiteral("; "));
    if (!result.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + result.join(QStringLiteral("; "));
    lblAppliedFilters->setText(text);
    GridTable->SetExportTitle(Title());
    GridTable->SetExportHeading(QStringList{Title()} + Applied + result);
}

void TReportSectionForm::RefreshChart() {
    // While the chart is hidden nothing is computed, and ChartStale makes the toggle refresh it
    // when it is shown again.
    if (!ActionChart->isChecked()) {
        ChartStale = true;
        return;
    }
    ChartStale = false;
    ChartPanel->SetChart(ChartFigures(cbbChart ? cbbChart->currentIndex() : 0));
}

void TReportSectionForm::ExportChartPicture() {
    TFileRequest request;
    request.Mode = TFileRequest::TMode::Save;
    request.Filter = QStringLiteral("PNG Files(*.png)");
    request.DefaultSuffix = QStringLiteral("png");
    request.SuggestedName = ChartPanel->Data().Title;
    request.ConfirmOverwrite = true;
    const QString fileName = ChooseFile(this, request);
    // An empty file name means the dialog was cancelled. A failed save shows its reason after a
    // blank line and stops there; only a written picture offers to be opened.
    if (fileName.isEmpty())
        return;
    QString why;
    if (!ChartPanel->SavePicture(fileName, &why)) {
        ShowError(this, Format(Text(QStringLiteral("PictureNotWritten"),
                                    QStringLiteral("The picture could not be written to %s.")),
                               {QDir::toNativeSeparators(fileName)}) +
                            QStringLiteral("\n\n") + why);
        return;
    }
    if (AskYesNo(this,
                 Text(QStringLiteral("OpenPicture"), QStringLiteral("Do you want to open this file now?"))))
        OpenWithDesktop(fileName);
}

void TReportSectionForm::UpdateSectionActions() {
    // A report changes nothing: the record actions stay off.
    AddAction()->setEnabled(false);
    EditAction()->setEnabled(false);
    DeleteAction()->setEnabled(false);
}
