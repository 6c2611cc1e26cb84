#pragma once
// Owning lists of records. A list frees its records and tells its listener
// (normally the grid data source showing it) about every add, delete and clear,
// so a grid never reads a record that is gone.
//
// A long list may be filled with its records' keys alone (FillByKeys): a
// record is then made, with the others of its page, when it is first asked
// for, so a grid of 100,000 guests reads only the rows it shows. Walking the
// list (begin/end) reads every record still missing first.
//
// Such a list may also know how to have its keys ordered by one of its
// records' properties where they are stored (SetKeyOrder): a grid sorted by
// that property then takes the order from there instead of reading every
// record to sort them itself. It may likewise know the sums of its records'
// numbers (SetKeySums), for a grid's footer.

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// Every change comes in two steps, before and after, as item views need
// them: a view learns of a row before it can read it and stops reading rows
// before they go.
class IRecordListListener {
public:
    virtual ~IRecordListListener() = default;
    virtual void RecordAdding(int index) = 0;
    virtual void RecordAdded(int index) = 0;
    virtual void RecordDeleting(int index) = 0;
    virtual void RecordDeleted(int index) = 0;
    virtual void ListClearing() = 0;
    virtual void ListCleared() = 0;
};

template <class TRecord> class TRecordList {
public:
    using RecordType = TRecord;

    TRecordList() = default;
    virtual ~TRecordList() = default;
    TRecordList(const TRecordList&) = delete;
    TRecordList& operator=(const TRecordList&) = delete;

    // Makes the records of the keys given, one for each key and in the keys'
    // order (a record whose row is gone comes back with its key only).
    using TPageReader = std::function<std::vector<std::unique_ptr<TRecord>>(const std::vector<int>& keys)>;
    static constexpr int PageSize = 200;

    int Count() const { return int(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    TRecord* Item(int index) const {
        if (index < 0 || index >= Count())
            return nullptr;
        if (!Items[size_t(index)] && Reader)
            ReadPages(index - index % PageSize, PageSize);
        return Items[size_t(index)].get();
    }
    TRecord* operator[](int index) const { return Item(index); }

    // Replaces the records by one for each key, each read when it is first asked for.
    void FillByKeys(std::vector<int> keys, TPageReader reader) {
        if (Listener)
            Listener->ListClearing();
        Items.clear();
        Items.resize(keys.size());
        Keys = std::move(keys);
        Reader = Keys.empty() ? nullptr : std::move(reader);
        KeyOrder = nullptr;
        KeySums = nullptr;
        if (Listener)
            Listener->ListCleared();
    }

    // The keys of the list in the order of a property (ties in key order),
    // as the store sorts them; nothing when it cannot sort by that property.
    using TKeyOrder =
        std::function<std::optional<std::vector<int>>(const QString& property, bool descending)>;
    // For a list just filled by keys; a later fill or clear forgets it.
    void SetKeyOrder(TKeyOrder order) { KeyOrder = Reader ? std::move(order) : nullptr; }

    // The sums of numeric properties over the records of the keys, as the
    // store adds them up (one for each property, in order), given how many
    // records the list holds (the store answers nothing when it no longer
    // holds as many); nothing when it cannot sum one of the properties.
    using TKeySums =
        std::function<std::optional<std::vector<double>>(const std::vector<QString>& properties, int count)>;
    // For a list just filled by keys; a later fill or clear forgets it.
    void SetKeySums(TKeySums sums) { KeySums = Reader ? std::move(sums) : nullptr; }
    // The sums from the store while the list holds only the records of its
    // keys (none added since); nothing otherwise.
    std::optional<std::vector<double>> SumsOf(const std::vector<QString>& properties) const {
        if (!KeySums || !HoldsOnlyItsKeys())
            return std::nullopt;
        std::optional<std::vector<double>> sums = KeySums(properties, Count());
        if (sums && sums->size() != properties.size())
            return std::nullopt;
        return sums;
    }

    // The positions of the records in the order of the property, from the
    // key order; nothing when the list has none for it or no longer matches
    // it (a record added since, or a key the order does not hold).
    std::optional<std::vector<int>> PositionsOrderedBy(const QString& property, bool descending) const {
        if (!KeyOrder || !HoldsOnlyItsKeys())
            return std::nullopt;
        std::optional<std::vector<int>> keys = KeyOrder(property, descending);
        if (!keys || keys->size() != Keys.size())
            return std::nullopt;
        // The keys are normally IDs read in ascending order, most of a range:
        // a table by ID then (a binary search each where they are sparse),
        // far cheaper than a hash of 100,000 keys.
        std::vector<int> positionOfKey;
        int lowest = 0;
        std::unordered_map<int, int> positionOfSparseKey;
        const auto [smallest, largest] = std::minmax_element(Keys.begin(), Keys.end());
        const bool dense =
            !Keys.empty() && double(*largest) - double(*smallest) < 4.0 * double(Keys.size()) + 1024;
        if (dense) {
            lowest = *smallest;
            positionOfKey.assign(size_t(*largest - lowest) + 1, -1);
            for (size_t i = 0; i < Keys.size(); ++i)
                positionOfKey[size_t(Keys[i] - lowest)] = int(i);
        } else {
            positionOfSparseKey.reserve(Keys.size());
            for (size_t i = 0; i < Keys.size(); ++i)
                positionOfSparseKey.emplace(Keys[i], int(i));
        }
        std::vector<int> positions;
        positions.reserve(keys->size());
        for (const int key : *keys) {
            // Each key is taken once: a key given twice finds no record.
            int position = -1;
            if (dense) {
                if (key >= lowest && size_t(key - lowest) < positionOfKey.size())
                    position = std::exchange(positionOfKey[size_t(key - lowest)], -1);
            } else if (const auto found = positionOfSparseKey.find(key); found != positionOfSparseKey.end()) {
                position = found->second;
                positionOfSparseKey.erase(found);
            }
            if (position < 0)
                return std::nullopt;
            positions.push_back(position);
        }
        return positions;
    }
    // True when the record at the index is in memory (always, unless filled by keys).
    bool IsRead(int index) const { return index >= 0 && index < Count() && Items[size_t(index)] != nullptr; }

    // Takes ownership and returns the stored record.
    TRecord* Add(std::unique_ptr<TRecord> record) {
        const int index = Count();
        if (Listener)
            Listener->RecordAdding(index);
        if (Reader)
            Keys.push_back(0); // made already: its key is never asked for
        Items.push_back(std::move(record));
        if (Listener)
            Listener->RecordAdded(index);
        return Items.back().get();
    }
    TRecord* Add() { return Add(std::make_unique<TRecord>()); }

    void Delete(int index) {
        if (index < 0 || index >= Count())
            return;
        if (Listener)
            Listener->RecordDeleting(index);
        Items.erase(Items.begin() + index);
        if (Reader)
            Keys.erase(Keys.begin() + index);
        if (Listener)
            Listener->RecordDeleted(index);
    }
    void Remove(const TRecord* record) { Delete(IndexOf(record)); }

    void Clear() {
        if (Listener)
            Listener->ListClearing();
        Items.clear();
        Keys.clear();
        Reader = nullptr;
        KeyOrder = nullptr;
        KeySums = nullptr;
        if (Listener)
            Listener->ListCleared();
    }

    // Hands a record over to the caller without freeing it.
    std::unique_ptr<TRecord> Extract(int index) {
        if (index < 0 || index >= Count())
            return nullptr;
        Item(index);
        if (Listener)
            Listener->RecordDeleting(index);
        std::unique_ptr<TRecord> record = std::move(Items[size_t(index)]);
        Items.erase(Items.begin() + index);
        if (Reader)
            Keys.erase(Keys.begin() + index);
        if (Listener)
            Listener->RecordDeleted(index);
        return record;
    }

    // The index of the record with the ID, -1 when none has it. A list filled
    // by keys looks at the keys of the records it has not read, so nothing is
    // read for the search.
    int IndexOfID(int id) const {
        for (size_t i = 0; i < Items.size(); ++i) {
            if (Items[i] ? Items[i]->ID == id : (Reader && Keys[i] == id))
                return int(i);
        }
        return -1;
    }

    int IndexOf(const TRecord* record) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].get() == record)
                return int(i);
        return -1;
    }

    void SetListener(IRecordListListener* listener) { Listener = listener; }
    IRecordListListener* GetListener() const { return Listener; }

    auto begin() const {
        ReadAll();
        return Items.begin();
    }
    auto end() const {
        ReadAll();
        return Items.end();
    }

    // Reads every record still missing (before a sort, a grouping or an export
    // walks them all), in large pages.
    void ReadAll() const {
        if (Reader)
            ReadPages(0, Count());
    }

private:
    // Filled by keys, and no record made since (those have the key 0).
    bool HoldsOnlyItsKeys() const { return Reader && std::find(Keys.begin(), Keys.end(), 0) == Keys.end(); }

    // Makes the missing records from first on, at most count of them.
    void ReadPages(int first, int count) const {
        constexpr int largePage = 20 * PageSize;
        const int last = std::min(Count(), first + count);
        std::vector<int> positions;
        std::vector<int> keys;
        for (int index = first; index <= last; ++index) {
            if (index < last && !Items[size_t(index)]) {
                positions.push_back(index);
                keys.push_back(Keys[size_t(index)]);
            }
            if ((index == last || int(keys.size()) == largePage) && !keys.empty()) {
                std::vector<std::unique_ptr<TRecord>> records = Reader(keys);
                for (size_t i = 0; i < positions.size(); ++i)
                    Items[size_t(positions[i])] = i < records.size() && records[i]
                                                      ? std::move(records[i])
                                                      : std::make_unique<TRecord>();
                positions.clear();
                keys.clear();
            }
        }
    }

    // Records, and while filled by keys the key of each (0 for records made
    // since) and the reader of the missing ones.
    mutable std::vector<std::unique_ptr<TRecord>> Items;
    std::vector<int> Keys;
    TPageReader Reader;
    TKeyOrder KeyOrder;
    TKeySums KeySums;
    IRecordListListener* Listener = nullptr;
};
