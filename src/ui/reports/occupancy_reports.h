#pragma once
// The reports over days rather than reservations' fields: the occupancy
// ratio of one day, the guests in house on one day, the services sold in a
// period, and the period occupancy (room-nights sold, occupancy, average
// daily rate and revenue per available room, per day and for the period).
// They have no option, field or membership filters and no group-by box.

#include "core/domain/period_presets.h"
#include "core/store/report_records.h"
#include "ui/reports/report_section_form.h"

#include <memory>

class QComboBox;
class TDateField;

// The one-day reports share their filter: a date, today at start.
class TOneDayReportSectionForm : public TReportSectionForm {
    Q_OBJECT
public:
    ~TOneDayReportSectionForm() override;
    TDateField* DateEdit() const { return edtOccupancyDate; }
    const TReportList& Rows() const { return Results; }

protected:
    using TReportSectionForm::TReportSectionForm;
    void BuildFilters(QGroupBox* group, QVBoxLayout* layout) override;
    // No day, nothing searched: the rows shown stay.
    bool LoadReport() override;
    QStringList DescribeFilters() const override;
    virtual void LoadDay(const QDate& day) = 0;
    // The day of the last search; invalid before the first.
    const QDate& SearchedDay() const { return Searched; }

    TReportList Results;
    std::unique_ptr<TDataSource> Source;

private:
    TDateField* edtOccupancyDate = nullptr;
    QDate Searched;
};

class TOccupancyRatioReportSectionForm : public TOneDayReportSectionForm {
    Q_OBJECT
public:
    explicit TOccupancyRatioReportSectionForm(QWidget* parent = nullptr);

protected:
    void SetUpGrid(TDataGrid& grid) override;
    void LoadDay(const QDate& day) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};

class TDailyOccupancyReportSectionForm : public TOneDayReportSectionForm {
    Q_OBJECT
public:
    explicit TDailyOccupancyReportSectionForm(QWidget* parent = nullptr);

protected:
    void SetUpGrid(TDataGrid& grid) override;
    void LoadDay(const QDate& day) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};

// The period reports share their filter: a preset with From and To.
class TPeriodReportSectionForm : public TReportSectionForm {
    Q_OBJECT
public:
    QComboBox* PeriodBox() const { return cbbPeriod; }
    TDateField* FromEdit() const { return edtFrom; }
    TDateField* ToEdit() const { return edtTo; }

protected:
    TPeriodReportSectionForm(const QString& formName, const QString& defaultTitle, TPeriodPreset start,
                             QWidget* parent);
    void BuildFilters(QGroupBox* group, QVBoxLayout* layout) override;
    bool LoadReport() override;
    QStringList DescribeFilters() const override;
    void ShowcaseSearch() override;
    virtual void LoadPeriod(const QDate& from, const QDate& to) = 0;

private:
    TPeriodPreset Start;
    QComboBox* cbbPeriod = nullptr;
    TDateField* edtFrom = nullptr;
    TDateField* edtTo = nullptr;
    QDate SearchedFrom;
    QDate SearchedTo;
};

class TServiceReportSectionForm : public TPeriodReportSectionForm {
    Q_OBJECT
public:
    explicit TServiceReportSectionForm(QWidget* parent = nullptr);
    ~TServiceReportSectionForm() override;
    const TReportList& Rows() const { return Results; }

protected:
    void SetUpGrid(TDataGrid& grid) override;
    void LoadPeriod(const QDate& from, const QDate& to) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;

private:
    TReportList Results;
    std::unique_ptr<TServiceReportDataSource> Source;
};

class TPeriodOccupancyReportSectionForm : public TPeriodReportSectionForm {
    Q_OBJECT
public:
    explicit TPeriodOccupancyReportSectionForm(QWidget* parent = nullptr);
    ~TPeriodOccupancyReportSectionForm() override;
    const TPeriodOccupancyList& Days() const { return Results; }

protected:
    void SetUpGrid(TDataGrid& grid) override;
    void LoadPeriod(const QDate& from, const QDate& to) override;
    // The period's figures: occupancy, room-nights sold of those available, ADR and RevPAR.
    QStringList DescribeResult() const override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;

private:
    TPeriodOccupancyList Results;
    std::unique_ptr<TPeriodOccupancyDataSource> Source;
    bool Loaded = false;
};
