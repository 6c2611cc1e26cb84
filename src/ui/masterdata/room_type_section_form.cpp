/*
 * Lays out the room type section: a group tree on the left, and on the right the room type grid
 * above tabs with the rates and amenities of the focused type. InitializeSection builds the
 * widgets, binds each grid to a data source over a record list the form holds, adds the columns,
 * fills the tree from the stored groups and wires the edit flows. ActivateSection then loads the
 * types. Each focus change in the type grid reloads both detail lists. New rates and amenities
 * take the focused type's ID, and deleting a type is refused while rooms use it.
 */
#include "ui/masterdata/room_type_section_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/group_tree.h"
#include "ui/masterdata/amenity_edit_form.h"
#include "ui/masterdata/rate_edit_form.h"
#include "ui/masterdata/room_type_edit_form.h"

#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The key under which the column widths are kept; the type grid and both detail grids share it.
const QString WidthSection = QStringLiteral("RoomType");
} // namespace

TRoomTypeSectionForm::TRoomTypeSectionForm(QWidget* parent) : TSectionBaseForm(parent) {
    setObjectName(QStringLiteral("RoomTypeSectionForm"));
}

// DetachGrids runs in the destructor body, before the data sources held in the member unique_ptrs
// are released.
TRoomTypeSectionForm::~TRoomTypeSectionForm() {
    DetachGrids();
}

// Widgets first, then the sources over the form's record lists, so that loading into those lists
// is what the grids show.
void TRoomTypeSectionForm::InitializeSection() {
    BuildLayout();
    // Each source wraps a list owned by this form; the lists must outlive the sources, which
    // member order gives here.
    RoomTypeSource = std::make_unique<TRoomTypeDataSource>(RoomTypeRecords);
    RateSource = std::make_unique<TRateDataSource>(RateRecordList);
    AmenitySource = std::make_unique<TAmenityDataSource>(AmenityRecordList);
    GridTable->SetDataSource(RoomTypeSource.get());
    RateList->Grid()->SetDataSource(RateSource.get());
    AmenityList->Grid()->SetDataSource(AmenitySource.get());
    SetUpColumns();

    Groups = FrameManager().GetRoomTypeGroups();
    FillGroupTree(GroupTree(), *Groups, true);

    // Comes after SetUpColumns, so each grid already has the columns whose widths are kept.
    for (TDataGrid* grid : {GridTable, RateList->Grid(), AmenityList->Grid()})
        KeepColumnWidths(*grid, WidthSection);
    // Last, because the focus connection it makes calls LoadDetails, which needs both detail lists
    // and their sources in place.
    SetUpFlows();
}

void TRoomTypeSectionForm::BuildLayout() {
    GroupTree(QStringLiteral("RoomTypes"));

    // Right: the room types with their buttons, below them the rates and amenities.
    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));

    RateList = new TDetailList(this, QStringLiteral("Rate"), QStringLiteral("RateTable"));
    AmenityList = new TDetailList(this, QStringLiteral("Amenity"), QStringLiteral("AmenityTable"));
    MainTabs = new QTabWidget(this);
    MainTabs->setObjectName(QStringLiteral("MainTabs"));
    RateList->setObjectName(QStringLiteral("RateTab"));
    AmenityList->setObjectName(QStringLiteral("AmenityTab"));
    MainTabs->addTab(RateList, Text(QStringLiteral("RateTab"), QStringLiteral("Rates")));
    MainTabs->addTab(AmenityList, Text(QStringLiteral("AmenityTab"), QStringLiteral("Amenities")));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailSplitter"));
    splitter->addWidget(GridWithButtonBar(GridTable));
    splitter->addWidget(MainTabs);
    // Extra height is shared 3 to 2: for example, 100 spare pixels give 60 to the type grid and 40
    // to the tabs.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // The splitter sits on the single "Data" page of an outer tab widget.
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("DataPages"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* pageLayout = new QVBoxLayout(dataPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
    pages->addTab(dataPage, Text(QStringLiteral("DataPage"), QStringLiteral("Data")));

    PlacePanels(GroupBox(), pages);
}

void TRoomTypeSectionForm::SetUpColumns() {
    using T = TRoomTypeDataSource;
    AddColumns(*GridTable, {{T::Name, "colName", "Name"},
                            {T::Code, "colCode", "Code"},
                            {T::AdultNum, "colAdultNum", "Max Adult No."},
                            {T::ChildrenNum, "colChildrenNum", "Max Children No."},
                            {T::InfantNum, "colInfantNum", "Max Infant No."},
                            {T::BedType, "colBedType", "Bed Type"},
                            {T::BedroomNum, "colBedroomNum", "Bedroom No."},
                            {T::CanSmoking, "colCanSmoking", "Can smoke"},
                            {T::Description, "colDescription", "Description"}});
    // The description is still a column, found by its name, but starts hidden.
    GridTable->SetColumnVisible(GridTable->ColumnIndex(QStringLiteral("colDescription")), false);

    using R = TRateDataSource;
    AddColumns(*RateList->Grid(), {{R::Name, "colRateName", "Rate Name"},
                                   {R::Code, "colRateCode", "Rate Code"},
                                   {R::RateType, "colRateType", "Type"},
                                   {R::Description, "colRateDescription", "Description"},
                                   {R::SingleFirst, "colRateSingleFirst", "Single 1st"},
                                   {R::SingleExtension, "colRateSingleExtension", "Single Ext"},
                                   {R::MultiFirst, "colRateMultiFirst", "Multi 1st"},
                                   {R::MultiExtension, "colRateMultiExtension", "Multi Ext"},
                                   {R::ChildFirst, "colRateChildFirst", "Child 1st"},
                                   {R::ChildExtension, "colRateChildExtension", "Child Ext"},
                                   {R::InfantFirst, "colRateInfantFirst", "Infant 1st"},
                                   {R::InfantExtension, "colRateInfantExtension", "Infant Ext"},
                                   {R::Status, "colRateStatus", "Available"}});

    using A = TAmenityDataSource;
    AddColumns(*AmenityList->Grid(), {{A::Amenities, "colAmenityName", "Amenity"},
                                      {A::Description, "colAmenityDescription", "Description"}});
}

void TRoomTypeSectionForm::SetUpFlows() {
    // One rule, that of the master data area, governs the type list and both detail lists alike.
    const TRoleRule rule = RoleRuleOf(TRoleArea::MasterData);

    // SetMainList hands back the flow settings of the type grid; the lines below fill in its
    // editor, refusal, confirmation and store delete.
    auto& types = SetMainList(*GridTable, RoomTypeRecords);
    types.RunEditor = [this](TRoomType& roomType) { return EditRoomType(this, roomType); };
    // An empty text lets the delete go on; a type that still has rooms gets the message instead,
    // for example a type used by a single room.
    types.Refusal = [this](const TRoomType& roomType) {
        return FrameManager().RoomTypeHasRooms(roomType.ID)
                   ? Text(QStringLiteral("CantDeleteRoomType"),
                          QStringLiteral("Some rooms belong to this roomtype, can't delete it"))
                   : QString();
    };
    types.SetConfirmation(Text(QStringLiteral("DeleteRoomType"),
                               QStringLiteral("Are you sure you want to delete this roomtype?")));
    // Only the ID reaches the store.
    types.StoreDelete = [](const TRoomType& roomType) { FrameManager().DeleteRoomType(roomType.ID); };
    SetRoleRule(rule);
    // The grid reports a new focus also when a delete moves another record
    // under the same index, so the details always follow the focused type.
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { LoadDetails(); });

    // Both detail lists get this test; it is false while the type grid has no focused record.
    auto hasRoomType = [this] { return FocusedRoomType() != nullptr; };

    auto& rates = RateList->SetList(RateRecordList);
    rates.NewRecord = [this] {
        auto rate = std::make_unique<TRate>();
        // A new rate belongs to the focused type; it gets 0 only when no type is focused.
        rate->RoomTypeID = FocusedRoomType() ? FocusedRoomType()->ID : 0;
        return rate;
    };
    rates.RunEditor = [this](TRate& rate) { return EditRate(this, rate); };
    rates.SetConfirmation(
        Text(QStringLiteral("DeleteRate"), QStringLiteral("Are you sure you want to delete this rate?")));
    rates.StoreDelete = [](const TRate& rate) { FrameManager().DeleteRate(rate.ID); };
    RateList->SetOwnerTest(hasRoomType);
    RateList->SetRoleRule(rule);

    auto& amenities = AmenityList->SetList(AmenityRecordList);
    amenities.NewRecord = [this] {
        auto amenity = std::make_unique<TAmenity>();
        // Same as for rates: a new amenity takes the focused type's ID.
        amenity->RoomTypeID = FocusedRoomType() ? FocusedRoomType()->ID : 0;
        return amenity;
    };
    amenities.RunEditor = [this](TAmenity& amenity) { return EditAmenity(this, amenity); };
    amenities.SetConfirmation(Text(QStringLiteral("DeleteAmenity"),
                                   QStringLiteral("Are you sure you want to delete this amenity?")));
    amenities.StoreDelete = [](const TAmenity& amenity) { FrameManager().DeleteAmenity(amenity.ID); };
    AmenityList->SetOwnerTest(hasRoomType);
    AmenityList->SetRoleRule(rule);
}

void TRoomTypeSectionForm::ActivateSection() {
    QTreeWidget* tree = GroupTree();
    // With no groups in the tree there is nothing to select, so nothing is loaded.
    if (tree->topLevelItemCount() == 0)
        return;
    // Selecting the top node comes back here through the selection change.
    if (SelectTopGroupIfNone(tree))
        return;
    // A reload always reports the focus anew, which loads the details.
    LoadGrid(*GridTable, [this] { FrameManager().LoadRoomTypes(RoomTypeRecords); });
}

const TRoomType* TRoomTypeSectionForm::FocusedRoomType() const {
    // Callers treat a null result as "no focused type"; the owner test and LoadDetails both depend
    // on that.
    return RoomTypeRecords.Item(GridTable->FocusedRecordIndex());
}

void TRoomTypeSectionForm::LoadDetails() {
    const TRoomType* roomType = FocusedRoomType();
    // The ID is read now, before the loaders run, so the loaders pass a plain number to the store.
    const int roomTypeID = roomType ? roomType->ID : 0;
    // With no focused type, both lists are emptied rather than loaded. For example, deleting the
    // last type leaves both tabs empty instead of showing the deleted type's rates.
    RateList->Load([this, roomType, roomTypeID] {
        if (roomType)
            FrameManager().LoadRates(RateRecordList, roomTypeID);
        else
            RateRecordList.Clear();
    });
    AmenityList->Load([this, roomType, roomTypeID] {
        if (roomType)
            FrameManager().LoadAmenities(AmenityRecordList, roomTypeID);
        else
            AmenityRecordList.Clear();
    });
}
