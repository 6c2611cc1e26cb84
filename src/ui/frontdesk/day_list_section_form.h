#pragma once
// What the arrival list and the departure list share: the reservations that
// arrive (or depart) on a chosen day in a grid, the day chosen at the left
// under the user's name and today's date, and a bar of actions on the
// focused reservation. Neither list changes a reservation by itself: every
// status action opens the reservation editor with a status preset, and only
// the editor's OK stores it. The list is not reloaded after an action, so a
// postponed stay stays in view until the next search.
//
// Every showing reloads the list; a list that showed today when it was last
// shown shows the new today after midnight.

#include "core/store/reservation_records.h"
#include "ui/framework/section_base_form.h"
#include "ui/frontdesk/desk_clock.h"

#include <QList>
#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class TDateField;

// Whether an action that presets `target` fits a reservation whose stored
// status is `stored`: the stored status must allow the target, and the
// target must change something. Modify is a change of the booking itself,
// so a modified booking may be modified (postponed) again.
bool CanPresetStatus(int stored, int target);

class TDayListSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    enum class TDayList { Arrivals, Departures };

    ~TDayListSectionForm() override;

    TDataGrid* Grid() const { return GridTable; }
    TDateField* SelectDateEdit() const { return edtSelectDate; }
    QLabel* UserNameLabel() const { return lblUserName; }
    QLabel* CurrentTimeLabel() const { return lblCurrentTime; }
    const TReservationList& Reservations() const { return Records; }
    // The focused reservation; null when none.
    TReservation* FocusedReservation() const;

    TDeskClock& Clock() { return DeskClock; }

protected:
    TDayListSectionForm(TDayList list, QWidget* parent);

    // An action on the focused reservation with a button on the bar (named
    // "btn" and the action's name without "Action"): enabled while the
    // focused reservation passes `allowed`; runs `work` on it, and the row
    // shows the record as it then is.
    QAction* AddRowAction(const char* name, const char* caption,
                          std::function<bool(const TReservation&)> allowed,
                          std::function<void(TReservation&)> work);
    // A row action that opens the reservation editor with the target status
    // preset, enabled only where the stored status allows it (CanPresetStatus).
    QAction* AddStatusAction(const char* name, const char* caption, int targetStatus);
    // The reservation editor on the reservation with a target status (0: the
    // stored one); true when it was stored.
    bool EditReservationWithStatus(TReservation& reservation, int targetStatus);

    // Called once the grid and the standard parts exist: the section adds its actions.
    virtual void AddActions() = 0;

    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;
    void ReloadForOtherDesk() override;
    void UpdateSectionActions() override;

private:
    struct TRowAction {
        QAction* Action;
        std::function<bool(const TReservation&)> Allowed;
    };

    QWidget* BuildDayPanel();
    void BuildLayout();
    void SetUpColumns();
    QString Name(const char* arrivals, const char* departures) const;
    void ShowToday();

    const TDayList List;
    TReservationList Records;
    std::unique_ptr<TReservationDataSource> Source;
    TDeskClock DeskClock;
    QList<TRowAction> RowActions;

    QLabel* lblUserName = nullptr;
    QLabel* lblCurrentTime = nullptr;
    TDateField* edtSelectDate = nullptr;
    TDataGrid* GridTable = nullptr;
    QTabWidget* Tabs = nullptr;
    QWidget* Bar = nullptr;
};
