// Data sources declare each column once, by the name of its place; a
// declaration that leaves a place out or fills one twice is found when the
// source is made.

#include "core/platform/record_data_source.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

enum TColumn { Name, Rate, Status, ColumnCount };

TEST(DeclareColumns, PutsEveryColumnAtItsPlaceWhateverTheOrderWritten) {
    const QList<TDataColumn> columns = DeclareColumns({{Status, "Status", TValueKind::Flag},
                                                       {Name, "Name", TValueKind::Text},
                                                       {Rate, "Rate", TValueKind::Money}},
                                                      ColumnCount);
    ASSERT_EQ(columns.size(), ColumnCount);
    EXPECT_EQ(columns[Name].Name, "Name");
    EXPECT_EQ(columns[Rate].Kind, TValueKind::Money);
    EXPECT_EQ(columns[Status].Kind, TValueKind::Flag);
}

TEST(DeclareColumns, AMissingDuplicateOrStrayPlaceIsRefused) {
    EXPECT_THROW(
        DeclareColumns({{Name, "Name", TValueKind::Text}, {Rate, "Rate", TValueKind::Money}}, ColumnCount),
        std::logic_error);
    EXPECT_THROW(DeclareColumns({{Name, "Name", TValueKind::Text},
                                 {Name, "Rate", TValueKind::Money},
                                 {Status, "Status", TValueKind::Flag}},
                                ColumnCount),
                 std::logic_error);
    EXPECT_THROW(
        DeclareColumns({{Name, "Name", TValueKind::Text}, {ColumnCount, "Extra", TValueKind::Text}}, 1),
        std::logic_error);
}

} // namespace
