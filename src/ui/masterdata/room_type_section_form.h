#pragma once
// The room types section: the hotel's room types in the main grid and, for
// the focused type, its rates and its amenities in two tabs below. Only an
// administrator changes them; everyone else only looks. The store tells the
// other screens about stored room-type changes (TChangeNotifier).

#include "core/store/group_records.h"
#include "core/store/room_type_records.h"
#include "ui/framework/section_base_form.h"

#include <functional>
#include <memory>

class QTabWidget;
class TDetailList;

class TRoomTypeSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TRoomTypeSectionForm(QWidget* parent = nullptr);
    ~TRoomTypeSectionForm() override;

    TDataGrid* RoomTypeTable() const { return GridTable; }
    TDetailList* Rates() const { return RateList; }
    TDetailList* Amenities() const { return AmenityList; }
    const TRoomTypeList& RoomTypes() const { return RoomTypeRecords; }
    const TRateList& RateRecords() const { return RateRecordList; }
    const TAmenityList& AmenityRecords() const { return AmenityRecordList; }

protected:
    void InitializeSection() override;
    void ActivateSection() override;

private:
    void BuildLayout();
    void SetUpColumns();
    void SetUpFlows();
    // Rates, then amenities, of the focused room type; empty when there is none.
    void LoadDetails();
    const TRoomType* FocusedRoomType() const;

    std::unique_ptr<TGroupList> Groups;
    TRoomTypeList RoomTypeRecords;
    TRateList RateRecordList;
    TAmenityList AmenityRecordList;
    std::unique_ptr<TRoomTypeDataSource> RoomTypeSource;
    std::unique_ptr<TRateDataSource> RateSource;
    std::unique_ptr<TAmenityDataSource> AmenitySource;

    TDataGrid* GridTable = nullptr;
    QTabWidget* MainTabs = nullptr;
    TDetailList* RateList = nullptr;
    TDetailList* AmenityList = nullptr;
};
