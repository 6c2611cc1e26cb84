// The reports over days: the occupancy ratio of a day, the guests in house
// on a day with the rooms taken by room type, the services sold and the
// period occupancy over a period, and a period whose dates are reversed.

#include "ui/reports/report_section_fixture.h"

#include "core/store/frame_manager.h"

#include <QAction>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using OccupancyReportSectionTest = ReportSectionTest;

TEST_F(OccupancyReportSectionTest, TheOccupancyRatioIsShownAsThePercentItIs) {
    auto& form = Create<TOccupancyRatioReportSectionForm>();
    form.DateEdit()->SetDate(QDate(2012, 3, 6));
    form.SearchAction()->trigger();
    // 101 is occupied; 202's stay was cancelled.
    EXPECT_EQ(Cells(*form.ResultGrid(), "colStatus"), (QStringList{"Occupancy", "Vacancy"}));
    EXPECT_EQ(Cells(*form.ResultGrid(), "colRatio"), (QStringList{"25.00%", "75.00%"}));
    EXPECT_EQ(Cells(*form.ResultGrid(), "colRoomNum"), (QStringList{"1", "3"}));
    EXPECT_EQ(form.Chart()->DrawnValues(), (QList<double>{1, 3}));
}

TEST_F(OccupancyReportSectionTest, DailyOccupancyWithoutADayKeepsWhatItShowed) {
    auto& form = Create<TDailyOccupancyReportSectionForm>();
    form.DateEdit()->SetDate(QDate(2012, 3, 5));
    form.SearchAction()->trigger();
    QMap<QString, QString> status; // by guest, whatever the engine's order
    const QStringList guests = Cells(*form.ResultGrid(), "colGuest");
    for (int i = 0; i < guests.size(); ++i)
        status[guests[i]] = Cells(*form.ResultGrid(), "colStatus")[i];
    EXPECT_EQ(status, (QMap<QString, QString>{{"Anna", "Check In"}, {"Cara", "Check Out"}}));
    EXPECT_EQ(Footer(*form.ResultGrid(), "colRoom"), QStringLiteral("2 Stay(s)"));
    form.DateEdit()->clear();
    form.SearchAction()->trigger();
    EXPECT_EQ(form.ResultGrid()->RowCount(), 2);
    EXPECT_EQ(form.AppliedFilters(), QStringList{"Date 2012-03-05"});
}

// On a turnover day a room shows the stay that leaves and the one that
// arrives: the list has both, the chart counts the room once, as the
// occupancy ratio does, and a room whose guest only leaves not at all.
TEST_F(OccupancyReportSectionTest, DailyOccupancyChartCountsEachRoomTakenOnce) {
    Add(5, 2, 1, 1, "2012-03-08", "2012-03-10", "2012-03-01 09:00:00", 200, "Website"); // 101 after Anna
    Add(6, 3, 3, 3, "2012-03-06", "2012-03-08", "2012-03-01 09:00:00", 200, "Website"); // 201 left empty
    auto& form = Create<TDailyOccupancyReportSectionForm>();
    form.DateEdit()->SetDate(QDate(2012, 3, 8));
    form.SearchAction()->trigger();
    QStringList rows = Cells(*form.ResultGrid(), "colRoom");
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"101", "101", "201"}));
    EXPECT_EQ(Footer(*form.ResultGrid(), "colRoom"), QStringLiteral("3 Stay(s)"));
    EXPECT_EQ(form.Chart()->DrawnCategories(), QStringList{"Double"});
    EXPECT_EQ(form.Chart()->DrawnValues(), QList<double>{1});
    TReportList ratio;
    Hotel.Store().LoadOccupancyRatio(ratio, QDate(2012, 3, 8));
    EXPECT_EQ(ratio.Item(0)->Values[1], QStringLiteral("1"));
}

TEST_F(OccupancyReportSectionTest, ServiceReportSumsQuantitiesAndTotals) {
    Hotel.Connection().ExecuteNative(QStringLiteral(
        "INSERT INTO Service (ID, Name, ServiceType, Rate) VALUES (1, 'Breakfast', 'Food', "
        "12.5), (2, 'Parking', 'Car', 8);"
        "INSERT INTO ReservationService (ReservationID, ServiceID, Quantity, Amount, CreateTime) "
        "VALUES (1, 1, 4, 50, '2012-03-06 08:00:00'), (2, 2, 1, 8, '2012-03-10 09:00:00'),"
        " (4, 2, 3, 24, '2012-03-06 09:00:00');")); // the cancelled stay's parking
    auto& form = Create<TServiceReportSectionForm>();
    form.FromEdit()->SetDate(QDate(2012, 3, 1));
    form.ToEdit()->SetDate(QDate(2012, 3, 31));
    form.SearchAction()->trigger();
    EXPECT_EQ(Cells(*form.ResultGrid(), "colServiceName"), (QStringList{"Parking", "Breakfast"}));
    EXPECT_EQ(Footer(*form.ResultGrid(), "colQuantity"), QStringLiteral("5"));
    EXPECT_EQ(Footer(*form.ResultGrid(), "colTotal"), QStringLiteral("$58.00"));
    EXPECT_EQ(form.Chart()->DrawnCategories(), (QStringList{"Breakfast", "Parking"})); // by revenue
    // A period without services: empty, sums 0.
    form.FromEdit()->SetDate(QDate(2013, 1, 1));
    form.ToEdit()->SetDate(QDate(2013, 1, 31));
    form.SearchAction()->trigger();
    EXPECT_EQ(form.ResultGrid()->RowCount(), 0);
    EXPECT_EQ(Footer(*form.ResultGrid(), "colTotal"), QStringLiteral("$0.00"));
}

TEST_F(OccupancyReportSectionTest, PeriodOccupancyShowsTheDaysAndThePeriodFigures) {
    auto& form = Create<TPeriodOccupancyReportSectionForm>();
    EXPECT_EQ(form.PeriodBox()->currentText(), QStringLiteral("This month"));
    form.FromEdit()->SetDate(QDate(2012, 3, 4));
    form.ToEdit()->SetDate(QDate(2012, 3, 5));
    form.SearchAction()->trigger();
    // The 4th: Cara's last night (800 / 4); the 5th: Anna's first (300 / 3); four rooms.
    TDataGrid& grid = *form.ResultGrid();
    EXPECT_EQ(Cells(grid, "colSold"), (QStringList{"1", "1"}));
    EXPECT_EQ(Cells(grid, "colOccupancy"), (QStringList{"25.00%", "25.00%"}));
    EXPECT_EQ(Cells(grid, "colADR"), (QStringList{"$200.00", "$100.00"}));
    EXPECT_EQ(Cells(grid, "colRevPAR"), (QStringList{"$50.00", "$25.00"}));
    EXPECT_EQ(Footer(grid, "colRevenue"), QStringLiteral("Total $300.00"));
    EXPECT_EQ(
        form.AppliedFiltersLabel()->text(),
        QStringLiteral("Period 2012-03-04 - 2012-03-05\nOccupancy 25.00% (2 of 8 room-nights sold), ADR "
                       "$150.00, RevPAR $37.50, room revenue $300.00"));
    EXPECT_EQ(form.Chart()->Data().Kind, TChartData::TKind::Line);
    EXPECT_EQ(form.Chart()->DrawnValues(), (QList<double>{25, 25}));
}

// A period whose From lies after its To is said to be reversed; the rows,
// the filters shown and the status bar stay as the last search left them.
TEST_F(OccupancyReportSectionTest, AReversedPeriodIsRefusedWithAMessage) {
    const std::vector<std::function<TReportSectionForm&()>> sections = {
        [this]() -> TReportSectionForm& { return Create<TPeriodOccupancyReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TServiceReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TRoomReservationReportSectionForm>(); },
    };
    for (const auto& create : sections) {
        TReportSectionForm& form = create();
        SCOPED_TRACE(form.objectName().toStdString());
        auto* from = form.findChild<TDateField*>(QStringLiteral("edtFrom"));
        auto* to = form.findChild<TDateField*>(QStringLiteral("edtTo"));
        ASSERT_TRUE(from && to);
        from->SetDate(QDate(2012, 3, 1));
        to->SetDate(QDate(2012, 3, 31));
        form.SearchAction()->trigger();
        const int rows = form.ResultGrid()->RowCount();
        const QStringList applied = form.AppliedFilters();
        const bool nothingFound = form.ListStatus().NothingFound;
        User.Messages.clear();
        from->SetDate(QDate(2012, 3, 5));
        to->SetDate(QDate(2012, 3, 4));
        form.SearchAction()->trigger();
        ASSERT_EQ(User.Messages.size(), 1);
        EXPECT_EQ(User.MessageKinds.last(), TMessageKind::Error);
        EXPECT_EQ(User.Messages.last(),
                  QStringLiteral("The period is reversed: From (2012-03-05) lies after To "
                                 "(2012-03-04). Swap the two dates and search again."));
        EXPECT_EQ(form.ResultGrid()->RowCount(), rows);
        EXPECT_EQ(form.AppliedFilters(), applied);
        EXPECT_EQ(form.ListStatus().NothingFound, nothingFound);
        // One day is a period.
        to->SetDate(QDate(2012, 3, 5));
        form.SearchAction()->trigger();
        EXPECT_EQ(User.Messages.size(), 1);
    }
}

} // namespace
