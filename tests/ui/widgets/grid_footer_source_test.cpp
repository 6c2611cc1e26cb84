// A long list read a page at a time may have its footer's sums added up by
// the store: the footer then shows the store's sums and no record is read
// for them. When the store cannot answer (its records changed since the
// list was read, or a property it does not sum) or the list holds a record
// made since, the grid adds up the records itself, as for any list.

#include "core/store/reservation_records.h"
#include "ui/widgets/grid_model.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct TFooterCase {
    const char* Label;
    bool StoreAnswers; // the store's sums, or nothing
    bool AddedSince;   // a record added to the list after it was filled
    const char* Total; // footer texts expected
    const char* Paid;
    bool RecordsRead;
};

class GridFooterSource : public ::testing::TestWithParam<TFooterCase> {};

TEST_P(GridFooterSource, SumsComeFromTheStoreOnlyWhileItHoldsTheListsRecords) {
    const TFooterCase& c = GetParam();
    // Five reservations of 10 and 2 each when read; the store says 1000 and 200.
    int pagesRead = 0;
    TReservationList list;
    list.FillByKeys({1, 2, 3, 4, 5}, [&pagesRead](const std::vector<int>& keys) {
        ++pagesRead;
        std::vector<std::unique_ptr<TReservation>> records;
        for (const int key : keys) {
            auto reservation = std::make_unique<TReservation>();
            reservation->ID = key;
            reservation->Total = 10;
            reservation->Paid = 2;
            records.push_back(std::move(reservation));
        }
        return records;
    });
    std::vector<QString> asked;
    list.SetKeySums(
        [&](const std::vector<QString>& properties, int count) -> std::optional<std::vector<double>> {
            asked = properties;
            EXPECT_EQ(count, list.Count());
            if (!c.StoreAnswers)
                return std::nullopt;
            std::vector<double> sums;
            for (const QString& property : properties)
                sums.push_back(property == QLatin1String("Total") ? 1000 : 200);
            return sums;
        });
    if (c.AddedSince) {
        auto added = std::make_unique<TReservation>();
        added->Total = 10;
        added->Paid = 2;
        list.Add(std::move(added));
    }

    TReservationDataSource source(list);
    TGridModel model;
    model.SetSource(&source);
    for (const char* name : {"Total", "Paid"}) {
        TGridColumn column;
        column.Name = QString::fromLatin1(name);
        column.SourceColumn = source.ColumnIndex(column.Name);
        model.Columns() << column;
    }
    model.FooterSummaries() << TGridSummary{TSummaryKind::Sum, QStringLiteral("0"), 0}
                            << TGridSummary{TSummaryKind::Sum, QStringLiteral("0"), 1};
    model.Rebuild();

    EXPECT_EQ(model.FooterText(0), QString::fromLatin1(c.Total));
    EXPECT_EQ(model.FooterText(1), QString::fromLatin1(c.Paid));
    EXPECT_EQ(pagesRead > 0, c.RecordsRead);
    if (!c.AddedSince) {
        EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Total"), QStringLiteral("Paid")}))
            << "both sums asked for at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Footer, GridFooterSource,
                         ::testing::Values(TFooterCase{"FromTheStore", true, false, "1000", "200", false},
                                           TFooterCase{"StoreCannotSay", false, false, "50", "10", true},
                                           TFooterCase{"RecordAddedSince", true, true, "60", "12", true}),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
