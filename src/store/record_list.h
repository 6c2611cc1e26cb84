#pragma once
// Owning lists of records. A list frees its records and tells its listener
// (normally the grid data source showing it) about every add, delete and clear,
// so a grid never reads a record that is gone.

#include <memory>
#include <vector>

class IRecordListListener {
public:
    virtual ~IRecordListListener() = default;
    virtual void RecordAdded(int index) = 0;
    virtual void RecordDeleted(int index) = 0;
    virtual void ListCleared() = 0;
};

template <class TRecord>
class TRecordList {
public:
    TRecordList() = default;
    virtual ~TRecordList() = default;
    TRecordList(const TRecordList&) = delete;
    TRecordList& operator=(const TRecordList&) = delete;

    int Count() const { return int(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    TRecord* Item(int index) const {
        return index >= 0 && index < Count() ? Items[size_t(index)].get() : nullptr;
    }
    TRecord* operator[](int index) const { return Item(index); }

    // Takes ownership and returns the stored record.
    TRecord* Add(std::unique_ptr<TRecord> record) {
        Items.push_back(std::move(record));
        if (Listener)
            Listener->RecordAdded(Count() - 1);
        return Items.back().get();
    }
    TRecord* Add() { return Add(std::make_unique<TRecord>()); }

    void Delete(int index) {
        if (index < 0 || index >= Count())
            return;
        // Tell the listener first: it may still read the record while it updates.
        if (Listener)
            Listener->RecordDeleted(index);
        Items.erase(Items.begin() + index);
    }
    void Remove(const TRecord* record) { Delete(IndexOf(record)); }

    void Clear() {
        Items.clear();
        if (Listener)
            Listener->ListCleared();
    }

    int IndexOf(const TRecord* record) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].get() == record)
                return int(i);
        return -1;
    }

    void SetListener(IRecordListListener* listener) { Listener = listener; }
    IRecordListListener* GetListener() const { return Listener; }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::vector<std::unique_ptr<TRecord>> Items;
    IRecordListListener* Listener = nullptr;
};
