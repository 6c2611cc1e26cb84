#pragma once
// The filter panel of the four analysis reports: the date field the period
// applies to, the period preset with From and To, an option (a lookup list,
// the room types or yes/no) with its value, a free field condition (field,
// operator, value) and guest membership. Enter in the date field or the
// value searches; choosing an option refills its values, choosing a field
// resets the operators and the value to its kind; editing a date switches
// the preset to "Custom". The grid groups by any column dragged to its
// group-by box; a double click opens the export menu too.

#include "core/store/report_filters.h"
#include "core/store/report_records.h"
#include "core/store/report_store.h"
#include "core/store/room_type_records.h"
#include "ui/reports/report_section_form.h"

#include <map>
#include <memory>

class QComboBox;
class QLineEdit;
class TDateField;
class TLookupList;

class TAnalysisReportSectionForm : public TReportSectionForm {
    Q_OBJECT
public:
    ~TAnalysisReportSectionForm() override;

    QComboBox* DateFieldBox() const { return cbbDateField; }
    QComboBox* PeriodBox() const { return cbbPeriod; }
    TDateField* FromEdit() const { return edtFrom; }
    TDateField* ToEdit() const { return edtTo; }
    QComboBox* LookupTypeBox() const { return cbbLookupType; }
    QComboBox* LookupBox() const { return cbbLookup; }
    QComboBox* FieldBox() const { return cbbField; }
    QComboBox* RelationBox() const { return cbbRelation; }
    QLineEdit* ValueEdit() const { return edtValue; }
    QComboBox* GuestBox() const { return cbbGuest; }

    const TReportList& Rows() const { return Results; }
    // The filter the shown rows were loaded with.
    const TReportFilter& SearchedFilter() const { return Searched; }
    // Revenue by pay type of the reservations the shown rows were loaded
    // from; none before the first search (there is no period yet).
    void LoadRevenueByPayTypeOfSearch(TReportList& list) const;
    // The filter the fields give now: the choices as the store's enums and
    // IDs, the value as typed.
    TReportFilter CurrentFilter() const;

    void ShowcaseSearch() override;

protected:
    TAnalysisReportSectionForm(TAnalysisReport report, const QString& formName, const QString& defaultTitle,
                               QWidget* parent = nullptr);

    // The report's own load, grid and charts.
    virtual void Load(TReportList& list, const TReportFilter& filter) = 0;
    virtual std::unique_ptr<TDataSource> MakeDataSource(TReportList& list) = 0;
    virtual void SetUpColumns(TDataGrid& grid) = 0;

    // A summary's catalogue format, with the report's default.
    QString Summary(const char* key, const char* defaultFormat) const;

    void BuildFilters(QGroupBox* group, QVBoxLayout* layout) override;
    void SetUpGrid(TDataGrid& grid) override;
    bool LoadReport() override;
    QStringList DescribeFilters() const override;
    void ReloadOptions() override;

    TReportList Results;

private:
    void LoadOptionLists();
    void FillLookupValues();
    void FieldChosen();
    // The values offered for an option, after "[Select]" where it has one.
    QStringList OptionValues(const TReportOptionChoice& option) const;
    int LookupValueOf(const TReportOptionChoice& option, const QString& name) const;
    const TReportOptionChoice* ChosenOption() const;
    const TReportFieldChoice* ChosenField() const;
    // The operators cbbRelation offers now, in its order.
    QList<TReportOperator> Operators;

    TAnalysisReport Report;
    TReportFilter Searched;
    std::unique_ptr<TDataSource> Source;
    TRoomTypeList RoomTypes;
    std::map<int, std::unique_ptr<TLookupList>> Lookups; // by lookup kind

    QComboBox* cbbDateField = nullptr;
    QComboBox* cbbPeriod = nullptr;
    TDateField* edtFrom = nullptr;
    TDateField* edtTo = nullptr;
    QComboBox* cbbLookupType = nullptr;
    QComboBox* cbbLookup = nullptr;
    QComboBox* cbbField = nullptr;
    QComboBox* cbbRelation = nullptr;
    QLineEdit* edtValue = nullptr;
    QComboBox* cbbGuest = nullptr;
};
