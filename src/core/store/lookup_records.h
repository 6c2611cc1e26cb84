#pragma once
// Entries of the fifteen lookup lists (table SysType): the record, its owning
// list, the grid data source of the lookup editor and the helpers of every
// lookup drop-down.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>

class TSqlDataset;

// Values of SysType.LookupID.
enum TLookupKind {
    LookupPhoneType = 1,
    LookupGuestType = 2,
    LookupPosition = 3,
    LookupGender = 4,
    LookupDepartment = 5,
    LookupCountry = 6,
    LookupRegion = 7,
    LookupCity = 8,
    LookupSource = 9,
    LookupRateType = 10,
    LookupIMType = 11,
    LookupPayType = 12,
    LookupGuarantee = 13,
    LookupBedType = 14,
    LookupAmenity = 15,
};
inline constexpr int FirstLookupKind = 1;
inline constexpr int LastLookupKind = 15;

// Catalogue keys (section "Global") and default texts of the list caption and
// the name-column caption of every lookup kind that has a list editor.
struct TLookupKindCaptions {
    int Kind;
    const char* CaptionKey;
    const char* Caption;
    const char* NameKey;
    const char* Name;
};
inline constexpr TLookupKindCaptions LookupKindCaptions[] = {
    {LookupPhoneType, "LookupPhoneCaption", "Phone types", "LookupPhoneName", "Phone type"},
    {LookupGuestType, "LookupGuestTypeCaption", "Guest types", "LookupGuestTypeName", "Name"},
    {LookupPosition, "LookupPositionCaption", "Positions", "LookupPositionName", "Name"},
    {LookupDepartment, "LookupDepartmentCaption", "Departments", "LookupDepartmentName", "Name"},
    {LookupCountry, "LookupCountryCaption", "Countries", "LookupCountryName", "Name"},
    {LookupRegion, "LookupRegionCaption", "Regions", "LookupRegionName", "Name"},
    {LookupCity, "LookupCityCaption", "Cities", "LookupCityName", "Name"},
    {LookupSource, "LookupSourceCaption", "Sources", "LookupSourceName", "Name"},
    {LookupRateType, "LookupRateTypeCaption", "Rate Types", "LookupRateTypeName", "Rate Type"},
    {LookupIMType, "LookupIMTypeCaption", "IM Types", "LookupIMTypeName", "Name"},
    {LookupPayType, "LookupPayTypeCaption", "Pay Types", "LookupPayTypeName", "Name"},
    {LookupGuarantee, "LookupGuaranteeCaption", "Guarantees", "LookupGuaranteeName", "Guarantee"},
    {LookupBedType, "LookupBedTypeCaption", "Bed Types", "LookupBedTypeName", "Bed Type"},
    {LookupAmenity, "LookupAmenityCaption", "Amenities", "LookupAmenityName", "Amenity"},
};

// The captions of a kind; none for a kind without a list editor (genders).
inline const TLookupKindCaptions* FindLookupKindCaptions(int kind) {
    for (const TLookupKindCaptions& captions : LookupKindCaptions)
        if (captions.Kind == kind)
            return &captions;
    return nullptr;
}

class TLookup {
public:
    explicit TLookup(int id = 0) : ID(id) {}
    void LoadFromQuery(TSqlDataset& query);
    int ID = 0;
    QString Code;
    QString Name;
    QString Description;
    int LookupID = 0;
    int IsSystem = 1; // the lookup editor sets 0 for entries it adds
};

class TLookupList : public TRecordList<TLookup> {
public:
    // An index past the end gives the last entry; an empty list gives none.
    TLookup* ItemClamped(int index) const {
        if (IsEmpty())
            return nullptr;
        return Item(index < 0 ? 0 : (index >= Count() ? Count() - 1 : index));
    }
    TLookup* FindByID(int id) const {
        for (const auto& item : *this)
            if (item->ID == id)
                return item.get();
        return nullptr;
    }
    // Exact, case-sensitive match; the first one wins.
    TLookup* FindByName(const QString& name) const {
        for (const auto& item : *this)
            if (item->Name == name)
                return item.get();
        return nullptr;
    }
};

// The entries of one lookup list.
class TLookupDataSource : public TListDataSource<TLookupList> {
public:
    enum TColumn { Name, Code, Description, ID, ColumnCount };

    explicit TLookupDataSource(TLookupList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TLookup& lookup, int column) const override;
};

// ID of the first entry named exactly `name` (letter case counts), 0 when none.
int LookupIDByName(const TLookupList& list, const QString& name);
// Name of the first entry with that ID, empty when none.
QString LookupNameByID(const TLookupList& list, int id);

// What a lookup drop-down offers: an optional first item, then every entry's
// name in list order.
enum TLookupComboMode {
    LookupComboWithAll = 0,   // first item "[All]", for filters
    LookupComboWithEmpty = 1, // first item empty, for optional fields
    LookupComboNamesOnly = 2, // so does any other mode
};
QStringList LookupComboItems(const TLookupList& list, int mode);
