#pragma once
// The rooms section. At the left, two panels: the group tree (all rooms, and
// one group per room type with its room count; hovering a type shows what
// its rooms offer) and a search for the rooms free for a stay. At the right,
// the rooms of the chosen group or search and, for the focused room, three
// tabs: the rates and the amenities of its room type (read only) and its
// reservations, which are booked, changed and deleted through the
// reservation editor.
//
// Only an administrator adds, edits and deletes rooms; every user may book
// and change the reservations of a room, only an administrator deletes
// them. A room is not deleted while reservations that have not ended still
// hold it. Stored room type changes (the store's RoomTypesChanged) rebuild
// the groups.
//
// The reservation editor belongs to a later area of screens than the rooms,
// so the section is given the function that runs it (EditReservation when
// the reservations area registers the section).

#include "core/store/group_records.h"
#include "core/store/reservation_records.h"
#include "core/store/room_records.h"
#include "core/store/room_type_records.h"
#include "ui/framework/section_base_form.h"

#include <functional>
#include <memory>

class QComboBox;
class QSpinBox;
class QTabWidget;
class QToolBox;
class TDateField;
class TDetailList;

class TRoomSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    // Shows the reservation editor modally on the record; true when it closed with OK.
    using TReservationEditor = std::function<bool(QWidget* owner, TReservation& reservation)>;

    explicit TRoomSectionForm(TReservationEditor editReservation, QWidget* parent = nullptr);
    ~TRoomSectionForm() override;

    // Builds the groups again from the stored room types and shows them,
    // keeping the chosen group when it is still there; then shows its rooms.
    void RoomTypesChanged();

    // The tree's hint now: its first hint, or the name (and, on the next
    // lines, the description) of the last group the mouse was over.
    QString TreeHint() const { return Hint; }

    TDataGrid* RoomTable() const { return GridTable; }
    TDataGrid* RateTable() const { return RateGrid; }
    TDataGrid* AmenityTable() const { return AmenityGrid; }
    TDetailList* Reservations() const { return ReservationList; }
    const TRoomList& Rooms() const { return RoomRecords; }
    const TRateList& RateRecords() const { return RateRecordList; }
    const TAmenityList& AmenityRecords() const { return AmenityRecordList; }
    const TReservationList& ReservationRecords() const { return ReservationRecordList; }
    const TGroupList* RoomGroups() const { return Groups.get(); }
    TRoom* FocusedRoom() const;

    QToolBox* NavigationBar() const { return NavBar; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    TDateField* CheckInEdit() const { return edtCheckIn; }
    TDateField* CheckOutEdit() const { return edtCheckOut; }
    QComboBox* RoomTypeBox() const { return cbbRoomType; }

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void AddRecord() override;
    void EditRecord() override;
    void SearchRecords() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildSearchPanel();
    void SetUpColumns();
    void SetUpFlows();
    // The group's rooms again with the saved room focused, and the new counts.
    void ShowSavedRoom(int roomID);
    void RecountGroups();
    // Rates, amenities and reservations of the focused room; empty without one.
    void LoadTabs();
    void LoadReservations();
    // After a reservation of the tab was stored: the room's bookings again,
    // the stored one focused when it is still the room's.
    void ReloadReservations(int focusID);
    // The empty item and every room type group, keeping the choice.
    void FillRoomTypeBox();
    void CheckInChanged();
    void HintAt(const QPoint& position);

    TReservationEditor EditReservationOf;
    std::unique_ptr<TGroupList> Groups;
    TRoomList RoomRecords;
    TRateList RateRecordList;
    TAmenityList AmenityRecordList;
    TReservationList ReservationRecordList;
    std::unique_ptr<TRoomDataSource> RoomSource;
    std::unique_ptr<TRateDataSource> RateSource;
    std::unique_ptr<TAmenityDataSource> AmenitySource;
    std::unique_ptr<TReservationDataSource> ReservationSource;
    QString Hint;

    QToolBox* NavBar = nullptr;
    QSpinBox* edtAdultNum = nullptr;
    QSpinBox* edtChildrenNum = nullptr;
    TDateField* edtCheckIn = nullptr;
    TDateField* edtCheckOut = nullptr;
    QComboBox* cbbRoomType = nullptr;
    TDataGrid* GridTable = nullptr;
    QTabWidget* MainTabs = nullptr;
    TDataGrid* RateGrid = nullptr;
    TDataGrid* AmenityGrid = nullptr;
    TDetailList* ReservationList = nullptr;
};
