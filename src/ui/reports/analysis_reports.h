#pragma once
// The four analysis reports of the non-cancelled reservations of a period:
// by room, by booking source, by lead time between booking and arrival, and
// by guest. Each is the analysis filter panel (analysis_report_form.h) with
// its own options, fields, columns, summaries and charts.

#include "ui/reports/analysis_report_form.h"

class TRoomReservationReportSectionForm : public TAnalysisReportSectionForm {
    Q_OBJECT
public:
    explicit TRoomReservationReportSectionForm(QWidget* parent = nullptr);

protected:
    void Load(TReportList& list, const TReportFilter& filter) override;
    std::unique_ptr<TDataSource> MakeDataSource(TReportList& list) override;
    void SetUpColumns(TDataGrid& grid) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};

class TReservationSourceReportSectionForm : public TAnalysisReportSectionForm {
    Q_OBJECT
public:
    explicit TReservationSourceReportSectionForm(QWidget* parent = nullptr);

protected:
    void Load(TReportList& list, const TReportFilter& filter) override;
    std::unique_ptr<TDataSource> MakeDataSource(TReportList& list) override;
    void SetUpColumns(TDataGrid& grid) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};

class TLeadTimeReportSectionForm : public TAnalysisReportSectionForm {
    Q_OBJECT
public:
    explicit TLeadTimeReportSectionForm(QWidget* parent = nullptr);

protected:
    void Load(TReportList& list, const TReportFilter& filter) override;
    std::unique_ptr<TDataSource> MakeDataSource(TReportList& list) override;
    void SetUpColumns(TDataGrid& grid) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};

class TGuestReservationReportSectionForm : public TAnalysisReportSectionForm {
    Q_OBJECT
public:
    explicit TGuestReservationReportSectionForm(QWidget* parent = nullptr);

protected:
    void Load(TReportList& list, const TReportFilter& filter) override;
    std::unique_ptr<TDataSource> MakeDataSource(TReportList& list) override;
    void SetUpColumns(TDataGrid& grid) override;
    QStringList ChartNames() const override;
    TChartData ChartFigures(int chart) override;
};
