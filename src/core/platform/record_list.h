#pragma once
// Owning lists of records. A list frees its records and tells its listener
// (normally the grid data source showing it) about every add, delete and clear,
// so a grid never reads a record that is gone.

#include <memory>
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

    int Count() const { return int(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    TRecord* Item(int index) const {
        return index >= 0 && index < Count() ? Items[size_t(index)].get() : nullptr;
    }
    TRecord* operator[](int index) const { return Item(index); }

    // Takes ownership and returns the stored record.
    TRecord* Add(std::unique_ptr<TRecord> record) {
        const int index = Count();
        if (Listener)
            Listener->RecordAdding(index);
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
        if (Listener)
            Listener->RecordDeleted(index);
    }
    void Remove(const TRecord* record) { Delete(IndexOf(record)); }

    void Clear() {
        if (Listener)
            Listener->ListClearing();
        Items.clear();
        if (Listener)
            Listener->ListCleared();
    }

    // Hands a record over to the caller without freeing it.
    std::unique_ptr<TRecord> Extract(int index) {
        if (index < 0 || index >= Count())
            return nullptr;
        if (Listener)
            Listener->RecordDeleting(index);
        std::unique_ptr<TRecord> record = std::move(Items[size_t(index)]);
        Items.erase(Items.begin() + index);
        if (Listener)
            Listener->RecordDeleted(index);
        return record;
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
