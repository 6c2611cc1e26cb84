#pragma once
// The room types section: the hotel's room types in the main grid and, for
// the focused type, its rates and its amenities in two tabs below. Only an
// administrator changes them; everyone else only looks. Every stored change
// of a room type is told to the room-type listener (the rooms section).

#include "ui/masterdata/room_type_listener.h"
#include "ui/framework/section_base_form.h"
#include "core/store/group_records.h"
#include "core/store/room_type_records.h"

#include <functional>
#include <memory>

class QTabWidget;
class TDetailList;

class TRoomTypeSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TRoomTypeSectionForm(QWidget* parent = nullptr);
    ~TRoomTypeSectionForm() override;

    // The listener told after each stored room-type change; null: nobody is told.
    void SetRoomTypeListener(IRoomTypeListener* listener) { Listener = listener; }
    IRoomTypeListener* RoomTypeListener() const { return Listener; }

    TDataGrid* RoomTypeTable() const { return GridTable; }
    TDetailList* Rates() const { return RateList; }
    TDetailList* Amenities() const { return AmenityList; }
    const TRoomTypeList& RoomTypes() const { return RoomTypeRecords; }
    const TRateList& RateRecords() const { return RateRecordList; }
    const TAmenityList& AmenityRecords() const { return AmenityRecordList; }

    // The editors, shown modally on a record; true when they closed with OK
    // (the record is then stored). Tests replace them to run the flows
    // without a modal dialog.
    std::function<bool(TRoomType&)> RunRoomTypeEditor;
    std::function<bool(TRate&)> RunRateEditor;
    std::function<bool(TAmenity&)> RunAmenityEditor;

protected:
    void InitializeSection() override;
    void ActivateSection() override;

private:
    void BuildLayout();
    void SetUpColumns();
    void SetUpFlows();
    // Rates, then amenities, of the focused room type; empty when there is none.
    void LoadDetails();
    void TellListener();
    const TRoomType* FocusedRoomType() const;

    std::unique_ptr<TGroupList> Groups;
    TRoomTypeList RoomTypeRecords;
    TRateList RateRecordList;
    TAmenityList AmenityRecordList;
    std::unique_ptr<TRoomTypeDataSource> RoomTypeSource;
    std::unique_ptr<TRateDataSource> RateSource;
    std::unique_ptr<TAmenityDataSource> AmenitySource;
    IRoomTypeListener* Listener = nullptr;

    TDataGrid* GridTable = nullptr;
    QTabWidget* MainTabs = nullptr;
    TDetailList* RateList = nullptr;
    TDetailList* AmenityList = nullptr;
};
