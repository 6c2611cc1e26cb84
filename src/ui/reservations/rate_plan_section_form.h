#pragma once
// The rate plan: one year of the plan as a calendar, a row per week from
// Sunday to Saturday, each day with the rate type that prices its night,
// the type's name in its own colour. Update assigns a rate type to chosen
// weekdays of a date range (over several years if need be) and the calendar
// shows the change at once. A year without a plan says so above the
// calendar and offers a first plan in one step: every night the first rate
// type, to be refined with Update. The section opens on the current year
// with today's week focused. Open to every user.

#include "core/store/rate_plan_calendar.h"
#include "ui/framework/section_base_form.h"

#include <QColor>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class TRatePlanSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TRatePlanSectionForm(QWidget* parent = nullptr);
    ~TRatePlanSectionForm() override;

    // The colour of a rate type's name by the type's position in the
    // rate-type list: the first three have their own colours, the later ones
    // take turns with two more. Black for a day without a type.
    static QColor RateTypeColor(int position);

    int ShownYear() const { return Year; }
    // Chooses the year in the year box, which loads it.
    void ShowYear(int year);
    // The shown year has a stored plan.
    bool ShownYearPlanned() const { return Planned; }
    // Asks, then stores a first plan for the shown year when it has none:
    // every night the first rate type. True when the plan was made.
    bool CreatePlanOfShownYear();

    QComboBox* YearBox() const { return cbbYear; }
    TDataGrid* CalendarTable() const { return GridTable; }
    QAction* UpdateAction() const { return ActionUpdate; }
    QWidget* NoPlanPanel() const { return NoPlan; }
    QPushButton* CreatePlanButton() const { return btnCreatePlan; }
    const TRatePlanRecordList& Weeks() const { return WeekRecords; }

protected:
    void InitializeSection() override;
    void UpdateSectionActions() override;

private:
    void BuildLayout();
    QWidget* BuildYearPanel();
    void SetUpColumns();
    QWidget* BuildNoPlanPanel();
    // The line above the calendar follows whether the shown year has a plan.
    void UpdateNoPlanPanel();
    // The week of the day gets the focus, scrolled into view.
    void FocusWeekOf(const QDate& day);
    // Reads the year's plan and builds its calendar.
    void LoadYear(int year);
    void YearChosen();
    void SelectYearInBox(int year);
    // The dialog; on OK the update is stored and shown.
    void UpdatePlan();
    // The update's days in the calendar, when it touches the shown year.
    void ShowUpdate(const TRatePlanUpdate& update);
    // The rate types were edited: names and colours follow.
    void RateTypesChanged();
    // The grid redraws the rows (their texts and colours).
    void RedrawRows(const QList<int>& rows);

    int Year = 0;
    bool Planned = false;
    TRatePlanRecordList WeekRecords;
    std::unique_ptr<TRatePlanRecordDataSource> WeekSource;

    QComboBox* cbbYear = nullptr;
    QTabWidget* MainTab = nullptr;
    TDataGrid* GridTable = nullptr;
    QAction* ActionUpdate = nullptr;
    QWidget* NoPlan = nullptr;
    QLabel* lblNoPlan = nullptr;
    QPushButton* btnCreatePlan = nullptr;
};
