#pragma once
// The room search center: room occupancy as a calendar, one row per room and
// one column per day of a period, each cell naming the guest who has the
// room that night (an empty cell is a free room). Cells are coloured by
// where the night stands in its stay (arriving, in house, departing, no
// show); two guests on one night show both names in red. Today's column is
// bold.
//
// A double click on an occupied cell opens that stay in the reservation
// editor; on a free cell it starts a new reservation for that room and
// night. Reservation starts one for the focused room: on the free night the
// focus is on, else tonight when the room is free tonight, else without a
// room. A period over two years asks first.

#include "core/store/room_search_records.h"
#include "ui/framework/section_base_form.h"
#include "ui/frontdesk/desk_clock.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLineEdit;
class TDateField;

class TRoomSearchSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TRoomSearchSectionForm(QWidget* parent = nullptr);
    ~TRoomSearchSectionForm() override;

    TDataGrid* Grid() const { return GridTable; }
    QComboBox* BookTimeBox() const { return cbbBookTime; }
    TDateField* FromEdit() const { return edtFrom; }
    TDateField* ToEdit() const { return edtTo; }
    QLineEdit* GuestEdit() const { return edtGuest; }
    QLineEdit* RoomEdit() const { return edtRoom; }
    QAction* ReservationAction() const { return ActionReservation; }
    const TRoomSearchList& Rooms() const { return Records; }

    // The period the grid shows (from the last search): its first day and
    // its number of days (0 when To was before From).
    QDate FirstDay() const { return ShownFrom; }
    int DayCount() const { return ShownDays; }
    // The grid column of a day of the period; -1 outside it.
    int ColumnOfDay(const QDate& day) const;

    // What a double click on a cell does: the stay of an occupied night
    // opens in the editor, a free night starts a new reservation of that
    // room and night, the room's own cell runs Reservation.
    void OpenCell(int recordIndex, int column);

    TDeskClock& Clock() { return DeskClock; }

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;
    void ReloadForOtherDesk() override;
    void UpdateSectionActions() override;

private:
    QWidget* BuildFilterPanel();
    QWidget* BuildLegend(QWidget* parent);
    void BuildLayout();
    // Fills From and To from the chosen preset as seen from `today` (the
    // desk's day); "Custom" changes nothing.
    void ApplyPresetOf(const QDate& today);
    void StyleCell(int recordIndex, int column, TCellStyle& style) const;
    // A new reservation; with a valid day, of that room for that night.
    void NewReservation(const TRoomSearch* room, const QDate& day);
    void OpenStay(int reservationID);
    // Reservation on the focused room.
    void ReserveFocusedRoom();
    // Searches again and focuses the room's row (the first row when it is not shown).
    void ShowRoom(int roomID);
    // Focuses the room's row (the first row when it is not shown).
    void FocusRoomRow(int roomID);

    TRoomSearchList Records;
    std::unique_ptr<TRoomSearchDataSource> Source;
    TDeskClock DeskClock;
    QDate ShownFrom;
    int ShownDays = 0;
    QString ShownGuest;
    QString ShownRoom;
    int TodayColumn = -1;

    QComboBox* cbbBookTime = nullptr;
    TDateField* edtFrom = nullptr;
    TDateField* edtTo = nullptr;
    QLineEdit* edtGuest = nullptr;
    QLineEdit* edtRoom = nullptr;
    TDataGrid* GridTable = nullptr;
    QAction* ActionReservation = nullptr;
};
