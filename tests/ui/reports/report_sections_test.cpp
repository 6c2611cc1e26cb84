// The analysis report sections on a small hotel: the filters (field and
// operator, option and value, membership, period presets, Enter), the grid
// with its summaries and grouping, the filters shown and exported, the
// charts that follow the search and save as pictures, and a failed search.
// The reports over days are in report_occupancy_sections_test.cpp.

#include "ui/reports/report_section_fixture.h"

#include "core/store/room_type_records.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// --- the filters of the analysis reports

TEST_F(ReportSectionTest, ChoosingAFieldResetsTheOperatorAndTheValueToItsKind) {
    auto& form = Create<TReservationSourceReportSectionForm>();
    // The operator list for text fields; numbers lists the numeric one, in the order the cases'
    // indexes rely on.
    const QStringList text{"equals", "not equal", "contains", "not contain"};
    const QStringList numbers{"equals",        "less or equal", "less than",
                              "more or equal", "more than",     "not equal"};
    // Before any field is chosen, the box shows [Select] with the text operators and an empty
    // value.
    EXPECT_EQ(form.FieldBox()->currentText(), QStringLiteral("[Select]"));
    EXPECT_EQ(Items(form.RelationBox()), text);
    EXPECT_EQ(form.ValueEdit()->text(), QString());

    // Start is the value a field resets to: "0" for a whole number, "0.0" for an amount and empty
    // for text.
    struct TCase {
        const char* Field;
        QStringList Operators;
        const char* Start;
        const char* Typed;  // keys typed into the value
        const char* Result; // what the field keeps of them
    } cases[] = {
        {"Adult No.", numbers, "0", "12a,5", "125"},
        {"Amount", numbers, "0.0", "12,50x", "12,50"},
        {"Total", numbers, "0.0", "7.25", "7.25"},
        {"Guest Name", text, "", "O'Brien 5%", "O'Brien 5%"},
    };
    // The cases run on one form, so each starts from what the previous case left in the boxes.
    for (const TCase& c : cases) {
        // Something else chosen and typed first: the field's choice resets both.
        form.RelationBox()->setCurrentIndex(form.RelationBox()->count() - 1);
        form.ValueEdit()->setText(QStringLiteral("99"));
        Choose(form.FieldBox(), QString::fromLatin1(c.Field));
        EXPECT_EQ(Items(form.RelationBox()), c.Operators) << c.Field;
        EXPECT_EQ(form.RelationBox()->currentIndex(), 0) << c.Field;
        EXPECT_EQ(form.ValueEdit()->text(), QString::fromLatin1(c.Start)) << c.Field;
        form.ValueEdit()->clear();
        // Keys go in one at a time, so the value edit drops each rejected key: for Adult No.
        // "12a,5" loses the "a" and the comma and keeps "125", for Amount "12,50x" loses only the
        // "x".
        QTest::keyClicks(form.ValueEdit(), QString::fromLatin1(c.Typed));
        EXPECT_EQ(form.ValueEdit()->text(), QString::fromLatin1(c.Result)) << c.Field;
    }
}

TEST_F(ReportSectionTest, ChoosingAnOptionRefillsItsValues) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    // Before an option is chosen its value box is empty.
    EXPECT_EQ(Items(form.LookupTypeBox()), (QStringList{"[Select]", "RoomType", "BedType", "Can Smoke"}));
    EXPECT_EQ(form.LookupBox()->count(), 0);
    Choose(form.LookupTypeBox(), QStringLiteral("RoomType"));
    EXPECT_EQ(Items(form.LookupBox()), (QStringList{"[Select]", "Double", "Suite"}));
    EXPECT_EQ(form.LookupBox()->currentIndex(), 0);
    Choose(form.LookupTypeBox(), QStringLiteral("Can Smoke"));
    // Can Smoke has no [Select] item and starts on Yes.
    EXPECT_EQ(Items(form.LookupBox()), (QStringList{"Yes", "No"}));
    EXPECT_EQ(form.LookupBox()->currentText(), QStringLiteral("Yes"));
    Choose(form.LookupTypeBox(), QStringLiteral("BedType"));
    EXPECT_EQ(form.LookupBox()->itemText(0), QStringLiteral("[Select]"));
    EXPECT_GT(form.LookupBox()->count(), 1); // the built-in bed types
}

TEST_F(ReportSectionTest, FiltersNarrowTheRowsAndAreShownAboveTheGrid) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    March(form);
    // Operator is an index into the relation box: 3 in the numbers list is "more or equal", 2 in
    // the text list is "contains".
    struct TCase {
        const char* Option;
        const char* Value;
        const char* Field;
        int Operator;
        const char* Typed;
        int Guest; // [Select], Members, Non Members
        QStringList Rooms;
        QStringList Filters;
    } cases[] = {
        {"[Select]",
         "",
         "[Select]",
         0,
         "",
         0,
         {"201", "101", "102"},
         {"CheckIn Date 2012-03-01 - 2012-03-31"}},
        {"RoomType",
         "Double",
         "[Select]",
         0,
         "",
         0,
         {"101", "102"},
         {"CheckIn Date 2012-03-01 - 2012-03-31", "RoomType: Double"}},
        // "No" filters on 0 too: the non-smoking rooms.
        {"Can Smoke",
         "No",
         "[Select]",
         0,
         "",
         0,
         {"201", "101"},
         {"CheckIn Date 2012-03-01 - 2012-03-31", "Can Smoke: No"}},
        // "[Select]" as value adds nothing.
        {"RoomType",
         "[Select]",
         "[Select]",
         0,
         "",
         0,
         {"201", "101", "102"},
         {"CheckIn Date 2012-03-01 - 2012-03-31"}},
        {"[Select]",
         "",
         "Adult No.",
         3,
         "3",
         0,
         {"201"},
         {"CheckIn Date 2012-03-01 - 2012-03-31", "Adult No. more or equal 3"}},
        {"[Select]",
         "",
         "Room Name",
         2,
         "0",
         2,
         {"201", "102"},
         {"CheckIn Date 2012-03-01 - 2012-03-31", "Room Name contains \"0\"", "Guest: Non Members"}},
    };
    // Every case sets all the boxes, so no choice of an earlier case carries into the next.
    for (const TCase& c : cases) {
        Choose(form.LookupTypeBox(), QString::fromLatin1(c.Option));
        // With [Select] as option the value box stays empty, and Choose would fail to find the
        // value.
        if (form.LookupBox()->count() > 0)
            Choose(form.LookupBox(), QString::fromLatin1(c.Value));
        Choose(form.FieldBox(), QString::fromLatin1(c.Field));
        form.RelationBox()->setCurrentIndex(c.Operator);
        form.ValueEdit()->setText(QString::fromLatin1(c.Typed));
        form.GuestBox()->setCurrentIndex(c.Guest);
        form.SearchAction()->trigger();
        // Room 202 never appears, since its only stay is the cancelled one; Can Smoke No keeps 201
        // and 101 as 102 allows smoking, Adult No. at least 3 keeps 201, and Non Members keeps
        // Bert's 102 and Cara's 201, dropping Anna, the only guest with a non-empty Code.
        EXPECT_EQ(Cells(*form.ResultGrid(), "colRoom"), c.Rooms) << c.Option << " " << c.Field;
        EXPECT_EQ(form.AppliedFilters(), c.Filters) << c.Option << " " << c.Field;
        // The label shows the same filters joined by "; ".
        EXPECT_EQ(form.AppliedFiltersLabel()->text(), c.Filters.join(QStringLiteral("; ")));
        EXPECT_EQ(form.ListStatus().Rows, c.Rooms.size());
        EXPECT_FALSE(form.ListStatus().NothingFound);
    }
    // None of these searches may raise a message.
    EXPECT_TRUE(User.Messages.isEmpty()) << User.Messages.join(QLatin1Char('\n')).toStdString();

    // A condition no room meets: the status bar says the search found nothing.
    Choose(form.FieldBox(), QStringLiteral("Room Name"));
    form.RelationBox()->setCurrentIndex(2);
    form.ValueEdit()->setText(QStringLiteral("no such room"));
    form.SearchAction()->trigger();
    EXPECT_EQ(form.ResultGrid()->RowCount(), 0);
    EXPECT_TRUE(form.ListStatus().NothingFound);
}

TEST_F(ReportSectionTest, EnterSearchesFromTheDateFieldAndTheValue) {
    auto& form = Create<TGuestReservationReportSectionForm>();
    March(form);
    EXPECT_EQ(form.ResultGrid()->RowCount(), 0); // showing a report does not search
    Choose(form.FieldBox(), QStringLiteral("Guest Name"));
    form.ValueEdit()->setFocus();
    QTest::keyClicks(form.ValueEdit(), QStringLiteral("Anna"));
    // Return in the value edit runs the search with the typed name.
    QTest::keyClick(form.ValueEdit(), Qt::Key_Return);
    EXPECT_EQ(Cells(*form.ResultGrid(), "colGuestName"), QStringList{"Anna"});
    Choose(form.FieldBox(), QStringLiteral("[Select]"));
    // With the field back at [Select], Return on the date field box searches the whole period: all
    // three guests with a stay.
    QTest::keyClick(form.DateFieldBox(), Qt::Key_Return);
    EXPECT_EQ(Cells(*form.ResultGrid(), "colGuestName"), (QStringList{"Cara", "Anna", "Bert"}));
    // F5 anywhere in the section.
    Choose(form.FieldBox(), QStringLiteral("Guest Name"));
    form.ValueEdit()->setText(QStringLiteral("Bert"));
    // F5 is a window shortcut, so the window has to be active first or the key is lost.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.ResultGrid()->View(), Qt::Key_F5);
    EXPECT_EQ(Cells(*form.ResultGrid(), "colGuestName"), QStringList{"Bert"});
}

TEST_F(ReportSectionTest, EditingADateSwitchesThePresetToCustom) {
    auto& form = Create<TLeadTimeReportSectionForm>();
    // The lead time report starts on the Today preset with Book Date as its field.
    EXPECT_EQ(form.PeriodBox()->currentText(), QStringLiteral("Today"));
    EXPECT_EQ(form.DateFieldBox()->currentText(), QStringLiteral("Book Date"));
    EXPECT_EQ(form.FromEdit()->Date(), QDate::currentDate());
    form.FromEdit()->setFocus();
    form.FromEdit()->selectAll();
    // Typing a date into From turns the preset to Custom and leaves To on today.
    QTest::keyClicks(form.FromEdit(), QStringLiteral("2012-03-01"));
    EXPECT_EQ(form.PeriodBox()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(form.ToEdit()->Date(), QDate::currentDate());
    // Choosing Today again sets From back to today.
    Choose(form.PeriodBox(), QStringLiteral("Today"));
    EXPECT_EQ(form.FromEdit()->Date(), QDate::currentDate());
    EXPECT_EQ(form.PeriodBox()->currentText(), QStringLiteral("Today"));
}

// --- the grid

TEST_F(ReportSectionTest, GroupingByRoomTypeShowsTheTotalOfEachType) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    March(form);
    form.SearchAction()->trigger();
    TDataGrid& grid = *form.ResultGrid();
    // Nights 9 is 3 for Anna (5th to 8th), 2 for Bert (10th to 12th) and 4 for Cara (1st to 5th);
    // the total is 300 + 200 + 800, without the cancelled 999.
    EXPECT_EQ(Footer(grid, "colNights"), QStringLiteral("9 Nights"));
    EXPECT_EQ(Footer(grid, "colTotal"), QStringLiteral("Total $1,300.00"));
    EXPECT_EQ(Cells(grid, "colAmount"), (QStringList{"$800.00", "$300.00", "$200.00"}));
    grid.SetGroupColumn(grid.ColumnIndex(QStringLiteral("colRoomType")));
    QStringList groups;
    // Level 0 rows carry the group text of each room type once grouped.
    for (const TExportRow& row : grid.ExportTable().Rows)
        if (row.GroupLevel == 0)
            groups << row.GroupText;
    // Double is Anna's 300 in 101 plus Bert's 200 in 102; Suite is Cara's 800 in 201.
    EXPECT_EQ(groups, (QStringList{"RoomType: Double (Total $500.00)", "RoomType: Suite (Total $800.00)"}));
}

// --- exports, charts and failures

TEST_F(ReportSectionTest, ExportFromThePopupCarriesTheFilters) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    March(form);
    Choose(form.LookupTypeBox(), QStringLiteral("RoomType"));
    Choose(form.LookupBox(), QStringLiteral("Double"));
    form.SearchAction()->trigger();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rooms.txt"));
    // The export dialog is answered by picking plain text and pressing Export; the callback
    // reports whether it was accepted.
    User.OnDialog = [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("edtPlainText"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        return dialog.result() == QDialog::Accepted;
    };
    // The file dialog returns the path in the temporary directory.
    User.OnFile = [&file](const TFileRequest&) { return file; };
    User.AnswerYes = false; // do not open the file
    ASSERT_TRUE(form.GridPopupMenu()->actions().contains(form.ExportExcelAction()));
    EXPECT_EQ(form.ExportExcelAction()->text(), QStringLiteral("&Export..."));
    // The first action of the popup is triggered; the assertions above check that the export
    // action is among them and what its text is.
    form.GridPopupMenu()->actions().first()->trigger();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    // The file starts with the report's title and the applied filters, one per line, before the
    // tab-separated header and the first data row, room 101.
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{"Room Reservation", "CheckIn Date 2012-03-01 - 2012-03-31", "RoomType: Double"}));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("No.\tRoom\tCode")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("1\t101\t")));
}

TEST_F(ReportSectionTest, TheChartFollowsTheFiltersAndIsSwitchable) {
    auto& form = Create<TReservationSourceReportSectionForm>();
    March(form);
    form.SearchAction()->trigger();
    // Website is Anna's 300 plus Cara's 800; the cancelled stay's 999 is left out; Telephone is
    // Bert's 200.
    EXPECT_EQ(form.Chart()->DrawnCategories(), (QStringList{"Website", "Telephone"}));
    EXPECT_EQ(form.Chart()->DrawnValues(), (QList<double>{1100, 200}));
    // The pay types of the same reservations.
    Choose(form.ChartChoice(), QStringLiteral("Revenue by pay type"));
    // The same three stays, all paid in cash, make 1300.
    EXPECT_EQ(form.Chart()->DrawnCategories(), QStringList{"Cash"});
    EXPECT_EQ(form.Chart()->DrawnValues(), QList<double>{1300});
    Choose(form.ChartChoice(), QStringLiteral("Revenue by source"));

    // Hidden, the chart waits; shown again, it draws the last search.
    form.ChartAction()->trigger();
    EXPECT_FALSE(form.Chart()->isVisible());
    Choose(form.FieldBox(), QStringLiteral("Guest Name"));
    form.ValueEdit()->setText(QStringLiteral("Bert"));
    form.SearchAction()->trigger();
    EXPECT_EQ(form.Chart()->DrawnCategories(), (QStringList{"Website", "Telephone"}));
    form.ChartAction()->trigger();
    EXPECT_TRUE(form.Chart()->isVisible());
    // Shown again, the chart draws Bert's stay only.
    EXPECT_EQ(form.Chart()->DrawnCategories(), QStringList{"Telephone"});
}

TEST_F(ReportSectionTest, ThePayTypeChartBeforeAnySearchIsEmptyAndNoError) {
    // Chosen before the first search, the chart has no period to read: it
    // stays empty, as the first chart does, until the search.
    const auto check = [this](TAnalysisReportSectionForm& form) {
        // The period is set but no search has run when the pay type chart is chosen.
        March(form);
        Choose(form.ChartChoice(), QStringLiteral("Revenue by pay type"));
        EXPECT_TRUE(User.Messages.isEmpty()) << User.Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(form.Chart()->DrawnValues().isEmpty());
        form.SearchAction()->trigger();
        EXPECT_EQ(form.Chart()->DrawnCategories(), QStringList{"Cash"});
        EXPECT_EQ(form.Chart()->DrawnValues(), QList<double>{1300});
    };
    {
        // Each form is made by Create, which destroys the one checked before.
        SCOPED_TRACE("reservation source report");
        check(Create<TReservationSourceReportSectionForm>());
    }
    {
        SCOPED_TRACE("guest reservation report");
        check(Create<TGuestReservationReportSectionForm>());
    }
}

TEST_F(ReportSectionTest, EveryChoiceBeforeTheFirstSearchIsQuiet) {
    // A user may try every box and the chart before searching: nothing is
    // read that needs a search's period, so no message comes up.
    const auto tryEverything = [this](TReportSectionForm& form) {
        // Messages from creating earlier sections are cleared so each form is judged alone.
        User.Messages.clear();
        // Two rounds toggle the chart hidden and shown again, each time choosing every item of
        // every combo box in the section.
        for (int round = 0; round < 2; ++round) {
            form.ChartAction()->trigger(); // hidden, then shown again
            for (QComboBox* box : form.findChildren<QComboBox*>())
                for (int i = 0; i < box->count(); ++i)
                    box->setCurrentIndex(i);
        }
        EXPECT_TRUE(User.Messages.isEmpty()) << User.Messages.join(QLatin1Char('|')).toStdString();
    };
    const std::vector<std::function<TReportSectionForm&()>> sections = {
        [this]() -> TReportSectionForm& { return Create<TRoomReservationReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TReservationSourceReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TLeadTimeReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TGuestReservationReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TOccupancyRatioReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TDailyOccupancyReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TServiceReportSectionForm>(); },
        [this]() -> TReportSectionForm& { return Create<TPeriodOccupancyReportSectionForm>(); },
    };
    // Each section is created and tried in turn; SCOPED_TRACE names the form in a failure.
    for (const auto& create : sections) {
        TReportSectionForm& form = create();
        SCOPED_TRACE(form.objectName().toStdString());
        tryEverything(form);
    }
}

TEST_F(ReportSectionTest, TheLeadTimeChartIsAHistogram) {
    auto& form = Create<TLeadTimeReportSectionForm>();
    March(form);
    form.SearchAction()->trigger();
    // Booked 10, 0 and 10 days ahead (the cancelled one left out).
    EXPECT_EQ(form.Chart()->DrawnCategories(),
              (QStringList{"0", "1-3", "4-7", "8-14", "15-30", "31-60", "61-90", "91-180", "181+"}));
    // Anna booked 10 days ahead (24 February to 5 March in 2012), Bert 0, Cara 10 (20 February to
    // 1 March): one in "0" and two in "8-14".
    EXPECT_EQ(form.Chart()->DrawnValues(), (QList<double>{1, 0, 0, 2, 0, 0, 0, 0, 0}));
}

TEST_F(ReportSectionTest, TheChartSavesAsAPictureFromItsPopup) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    March(form);
    form.SearchAction()->trigger();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.png"));
    TFileRequest asked;
    // The request is kept to check what the save dialog was asked for.
    User.OnFile = [&](const TFileRequest& request) {
        asked = request;
        return file;
    };
    User.AnswerYes = true; // open it
    QMenu* popup = form.Chart()->PopupMenu();
    ASSERT_TRUE(popup->actions().contains(form.Chart()->ExportPictureAction()));
    form.Chart()->ExportPictureAction()->trigger();
    // The picture is offered as png, named after the chart's title.
    EXPECT_EQ(asked.DefaultSuffix, QStringLiteral("png"));
    EXPECT_EQ(asked.SuggestedName, QStringLiteral("Revenue by room type"));
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    // The picture has the chart view's size, and with AnswerYes the file is opened.
    EXPECT_EQ(picture.size(), form.Chart()->View()->size());
    EXPECT_EQ(User.OpenedFiles, QStringList{file});

    // A file that cannot be written is said so.
    User.OnFile = [&dir](const TFileRequest&) { return dir.filePath(QStringLiteral("missing/chart.png")); };
    // The path lies in a directory that does not exist.
    form.Chart()->ExportPictureAction()->trigger();
    ASSERT_FALSE(User.Messages.isEmpty());
    EXPECT_TRUE(User.Messages.last().contains(QStringLiteral("could not be written")))
        << User.Messages.last().toStdString();
    // With the cause.
    EXPECT_TRUE(User.Messages.last().contains(QStringLiteral("does not exist")))
        << User.Messages.last().toStdString();

    // A link at the chosen name is replaced, never written through.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("keep");
    }
    const QString link = dir.filePath(QStringLiteral("linked.png"));
    // A link at the chosen name points to a file that must keep its content.
    ASSERT_TRUE(QFile::link(elsewhere, link));
    User.OnFile = [&](const TFileRequest&) { return link; };
    form.Chart()->ExportPictureAction()->trigger();
    // After the save the name holds a picture and is no longer a link, and the file it pointed to
    // still reads "keep".
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QImage(link).isNull());
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("keep"));
}

TEST_F(ReportSectionTest, AFailedSearchLeavesTheGridAsItWas) {
    auto& form = Create<TGuestReservationReportSectionForm>();
    March(form);
    form.SearchAction()->trigger();
    ASSERT_EQ(form.ResultGrid()->RowCount(), 3);
    const QStringList filters = form.AppliedFilters();
    // With the Guest table renamed, the next search fails in the database.
    Hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE Guest RENAME TO GuestAway"));
    // Members is chosen, so the failed search carries other filters than the shown rows.
    form.GuestBox()->setCurrentIndex(1);
    form.SearchAction()->trigger();
    // The failure raises exactly one error message.
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_EQ(User.MessageKinds.first(), TMessageKind::Error);
    // The grid is not left in its updating state after the failure.
    EXPECT_FALSE(form.ResultGrid()->IsUpdating());
    EXPECT_EQ(form.ResultGrid()->RowCount(), 3);
    EXPECT_EQ(form.AppliedFilters(), filters); // still what the rows were searched with
    // With the table back, the same filters search again and keep only Anna, the member.
    Hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE GuestAway RENAME TO Guest"));
    form.SearchAction()->trigger();
    EXPECT_EQ(Cells(*form.ResultGrid(), "colGuestName"), QStringList{"Anna"});
}

TEST_F(ReportSectionTest, ShowingAReportReloadsItsOptionLists) {
    auto& form = Create<TRoomReservationReportSectionForm>();
    Choose(form.LookupTypeBox(), QStringLiteral("RoomType"));
    Choose(form.LookupBox(), QStringLiteral("Suite"));
    TRoomType penthouse;
    penthouse.Name = QStringLiteral("Penthouse");
    // The new room type is saved after the option list was filled, so the box does not show it
    // yet.
    Hotel.Store().SaveRoomType(penthouse);
    EXPECT_EQ(form.LookupBox()->findText(QStringLiteral("Penthouse")), -1);
    // Activating the section again reloads the option lists from the store.
    form.Activate();
    EXPECT_EQ(Items(form.LookupBox()), (QStringList{"[Select]", "Double", "Suite", "Penthouse"}));
    EXPECT_EQ(form.LookupBox()->currentText(), QStringLiteral("Suite")); // the choice kept
    EXPECT_EQ(form.ResultGrid()->RowCount(), 0);                         // and nothing searched
}

} // namespace
