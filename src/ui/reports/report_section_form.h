#pragma once
// What every report section has in common: at the left a group of filter
// fields ending in the Search button (F5); at the right the filters the last
// search applied, a chart of its figures (shown or hidden with the Chart
// button) and the read-only result grid GridTable (inside MainGrid) with its
// footer and group summaries. The grid's pop-up menu (right-click, and for
// the analysis reports a double click) holds Export..., whose files carry
// the report's title and applied filters in their first lines; the chart's
// pop-up saves it as a PNG picture.
//
// A search loads inside one grid update that ends whatever happens, so a
// failed search leaves the grid as it was, unlocked, with its rows, filters
// and chart; the error is shown by the action. Showing a section never
// searches; it reloads the option lists the filters offer.

#include "core/domain/period_presets.h"
#include "ui/framework/section_base_form.h"
#include "ui/widgets/chart_panel.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class TDateField;

class TReportSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    ~TReportSectionForm() override;

    TDataGrid* ResultGrid() const { return GridTable; }
    // The filters of the last search, one line each, as above the grid.
    const QStringList& AppliedFilters() const { return Applied; }
    QLabel* AppliedFiltersLabel() const { return lblAppliedFilters; }
    QAction* ExportExcelAction() const { return ActionExport; }
    QMenu* GridPopupMenu() const { return GridPopup; }
    // Checked while the chart is shown.
    QAction* ChartAction() const { return ActionChart; }
    TChartPanel* Chart() const { return ChartPanel; }
    // The chart to draw when the report has several; null when it has one.
    QComboBox* ChartChoice() const { return cbbChart; }
    // The report's title (catalogue key "Caption").
    QString Title() const { return Text(QStringLiteral("Caption"), DefaultTitle); }

    // Runs the search over a period that shows the report at its best on a
    // demo hotel, for a picture (hotel --screenshot).
    virtual void ShowcaseSearch() { SearchAction()->trigger(); }

protected:
    TReportSectionForm(const QString& formName, const QString& defaultTitle, QWidget* parent = nullptr);

    // The filter fields, added to the group's layout; the Search button follows them.
    virtual void BuildFilters(QGroupBox* group, QVBoxLayout* layout) = 0;
    // The grid's data source, columns, formats and summaries.
    virtual void SetUpGrid(TDataGrid& grid) = 0;
    // Reads the filters and loads the report's rows; false when the filters
    // ask for nothing (an emptied day), which keeps what is shown. Throws on
    // a failure, the rows kept.
    virtual bool LoadReport() = 0;
    // The filters of the search just run, one line each ("Book Date
    // 2024-05-01 to 2024-05-31").
    virtual QStringList DescribeFilters() const = 0;
    // Lines about the whole result shown under the filters (the period
    // occupancy report's figures); none by default.
    virtual QStringList DescribeResult() const { return {}; }
    // The charts the report offers, by caption, and the figures of one of
    // them for the rows loaded. Called after each search while the chart is
    // shown, and when it is shown or another chart is chosen.
    virtual QStringList ChartNames() const = 0;
    virtual TChartData ChartFigures(int chart) = 0;
    // The option lists of the filters, read again when the section is shown.
    virtual void ReloadOptions() {}

    // A double click on the rows opens the pop-up menu too.
    void OpenMenuOnDoubleClick();
    // A filter label with its buddy, captioned from the form's catalogue section.
    QLabel* AddLabel(QVBoxLayout* layout, const char* name, const char* caption, QWidget* buddy);
    // The period box (cbbPeriod, labelled "&Period" when asked) with its From
    // and To dates (edtFrom, edtTo), set to the start preset.
    struct TPeriodFields {
        QComboBox* Period = nullptr;
        TDateField* From = nullptr;
        TDateField* To = nullptr;
    };
    TPeriodFields AddPeriodFields(QGroupBox* group, QVBoxLayout* layout, TPeriodPreset start,
                                  bool labelPeriod);
    // A search over a period whose From lies after its To would find
    // nothing and look like an empty result: it is refused with a message
    // that says so (THotelError, shown by the Search action; the rows stay).
    static void RefuseReversedPeriod(const QDate& from, const QDate& to);

    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;
    void UpdateSectionActions() override;

private:
    void BuildLayout();
    void ShowApplied();
    void RefreshChart();
    void ExportChartPicture();

    QString DefaultTitle;
    QStringList Applied;
    bool ChartStale = false;
    TDataGrid* GridTable = nullptr;
    QLabel* lblAppliedFilters = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionChart = nullptr;
    QMenu* GridPopup = nullptr;
    TChartPanel* ChartPanel = nullptr;
    QComboBox* cbbChart = nullptr;
    QSplitter* ResultSplitter = nullptr;
};
