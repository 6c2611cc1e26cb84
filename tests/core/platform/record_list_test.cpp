// A list filled by keys makes its records a page at a time when they are
// first asked for; adds, deletes and extracts in between must keep every
// later position on its own key, or a grid shows one guest's name on
// another guest's row.

#include "core/platform/record_list.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>

namespace {

struct TItem {
    explicit TItem(int id = 0) : ID(id) {}
    int ID = 0;
    int Value = 0;
};

class TItemList : public TRecordList<TItem> {};

// Records whose value is ten times their key, counting what was asked for.
struct TFakeReader {
    std::vector<std::vector<int>> Pages;
    std::vector<int> Missing; // keys whose rows are "gone"
    TItemList::TPageReader Reader() {
        return [this](const std::vector<int>& keys) {
            Pages.push_back(keys);
            std::vector<std::unique_ptr<TItem>> records;
            for (int key : keys) {
                if (std::find(Missing.begin(), Missing.end(), key) != Missing.end()) {
                    records.push_back(std::make_unique<TItem>(key)); // key only
                    continue;
                }
                auto item = std::make_unique<TItem>(key);
                item->Value = key * 10;
                records.push_back(std::move(item));
            }
            return records;
        };
    }
};

std::vector<int> KeysFrom(int first, int count) {
    std::vector<int> keys(static_cast<size_t>(count));
    std::iota(keys.begin(), keys.end(), first);
    return keys;
}

TEST(RecordListByKeys, ReadsOnlyThePageOfTheRecordAskedFor) {
    TItemList list;
    TFakeReader reader;
    list.FillByKeys(KeysFrom(1000, 1000), reader.Reader());
    ASSERT_EQ(list.Count(), 1000);
    EXPECT_TRUE(reader.Pages.empty());

    const TItem* item = list.Item(450); // third page: 400 .. 599
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID, 1450);
    EXPECT_EQ(item->Value, 14500);
    ASSERT_EQ(reader.Pages.size(), 1u);
    EXPECT_EQ(reader.Pages[0], KeysFrom(1400, TItemList::PageSize));
    EXPECT_TRUE(list.IsRead(400));
    EXPECT_FALSE(list.IsRead(399));
    EXPECT_FALSE(list.IsRead(600));

    list.Item(599); // same page: nothing read again
    EXPECT_EQ(reader.Pages.size(), 1u);
}

TEST(RecordListByKeys, WalkingTheListReadsEveryMissingRecordOnce) {
    TItemList list;
    TFakeReader reader;
    list.FillByKeys(KeysFrom(1, 5000), reader.Reader());
    list.Item(0);
    int count = 0;
    for (const auto& item : list) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Value, item->ID * 10);
        ++count;
    }
    EXPECT_EQ(count, 5000);
    size_t keysRead = 0;
    for (const auto& page : reader.Pages)
        keysRead += page.size();
    EXPECT_EQ(keysRead, 5000u);                                  // the first page is not read twice
    EXPECT_LT(reader.Pages.size(), 5000u / TItemList::PageSize); // in large pages
}

TEST(RecordListByKeys, ChangesBeforeReadingKeepEachPositionOnItsKey) {
    struct TCase {
        const char* Name;
        std::function<void(TItemList&)> Change;
        int Position;
        int ExpectedID;
    };
    const std::vector<TCase> cases = {
        {"delete an unread record", [](TItemList& l) { l.Delete(5); }, 5, 106},
        {"delete a read record",
         [](TItemList& l) {
             l.Item(5);
             l.Delete(5);
         },
         250, 351},
        {"extract an unread record", [](TItemList& l) { EXPECT_EQ(l.Extract(3)->ID, 103); }, 3, 104},
        {"add after the keys", [](TItemList& l) { l.Add(std::make_unique<TItem>(7)); }, 500, 7},
        {"add, then delete before it",
         [](TItemList& l) {
             l.Add(std::make_unique<TItem>(7));
             l.Delete(0);
         },
         499, 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemList list;
        TFakeReader reader;
        list.FillByKeys(KeysFrom(100, 500), reader.Reader());
        c.Change(list);
        ASSERT_NE(list.Item(c.Position), nullptr);
        EXPECT_EQ(list.Item(c.Position)->ID, c.ExpectedID);
        for (const auto& item : list)
            EXPECT_TRUE(item->ID == 7 || item->Value == item->ID * 10);
    }
}

TEST(RecordListByKeys, AGoneRowKeepsItsKeyAndAClearForgetsTheKeys) {
    TItemList list;
    TFakeReader reader;
    reader.Missing = {12};
    list.FillByKeys(KeysFrom(10, 5), reader.Reader());
    ASSERT_NE(list.Item(2), nullptr);
    EXPECT_EQ(list.Item(2)->ID, 12);
    EXPECT_EQ(list.Item(2)->Value, 0);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(std::make_unique<TItem>(1));
    EXPECT_EQ(list.Item(0)->ID, 1);
    EXPECT_EQ(reader.Pages.size(), 1u); // a plain list again: nothing is read

    list.FillByKeys({}, reader.Reader());
    EXPECT_TRUE(list.IsEmpty());
}

// The order a store gives for a property becomes positions in the list;
// anything that does not match the list record for record is no order, and
// the grid sorts by itself. Nothing is read for it.
TEST(RecordListByKeys, AnOrderOfTheKeysBecomesPositionsOnlyWhenItMatchesTheList) {
    const struct {
        const char* Case;
        std::vector<int> Keys;
        std::optional<std::vector<int>> Order;
        std::optional<std::vector<int>> Positions;
    } cases[] = {
        {"dense keys", {3, 4, 5, 6}, std::vector<int>{5, 3, 6, 4}, std::vector<int>{2, 0, 3, 1}},
        {"sparse keys", {7, 900000, 12}, std::vector<int>{900000, 12, 7}, std::vector<int>{1, 2, 0}},
        {"a key twice", {3, 4, 5}, std::vector<int>{3, 3, 5}, std::nullopt},
        {"a key the list lacks", {3, 4, 5}, std::vector<int>{3, 4, 9}, std::nullopt},
        {"fewer keys", {3, 4, 5}, std::vector<int>{3, 4}, std::nullopt},
        {"no order for the property", {3, 4, 5}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TFakeReader reader;
        TItemList list;
        list.FillByKeys(c.Keys, reader.Reader());
        EXPECT_EQ(list.PositionsOrderedBy(QStringLiteral("Name"), false), std::nullopt)
            << "before an order is set";
        QString asked;
        list.SetKeyOrder([&](const QString& property, bool) {
            asked = property;
            return c.Order;
        });
        EXPECT_EQ(list.PositionsOrderedBy(QStringLiteral("Name"), false), c.Positions);
        EXPECT_EQ(asked, QStringLiteral("Name"));
        EXPECT_TRUE(reader.Pages.empty());
    }

    // A record added since, or a new fill, and the order no longer holds.
    TFakeReader reader;
    TItemList list;
    list.FillByKeys({1, 2}, reader.Reader());
    list.SetKeyOrder([](const QString&, bool) { return std::optional<std::vector<int>>({2, 1}); });
    ASSERT_TRUE(list.PositionsOrderedBy(QStringLiteral("Name"), true));
    list.Add(std::make_unique<TItem>(3));
    EXPECT_EQ(list.PositionsOrderedBy(QStringLiteral("Name"), true), std::nullopt);
    list.FillByKeys({1, 2}, reader.Reader());
    EXPECT_EQ(list.PositionsOrderedBy(QStringLiteral("Name"), true), std::nullopt);
}

} // namespace
