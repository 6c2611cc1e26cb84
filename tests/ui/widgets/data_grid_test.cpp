// The data grid over a small record list: formatting, sorting and grouping
// without losing the record behind a row, summaries, widths, focus signals,
// export and the row colours on screen.

#include "core/config/config_manager.h"
#include "core/platform/column_width_store.h"
#include "core/platform/ini_file.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/grid_delegate.h"
#include "ui/widgets/grid_model.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One guest record; the tests fill it only through Add. ID is never a grid column, and the other
// six fields are what the data source hands out as source columns 0 to 5.
struct TGuestRow {
    int ID = 0;
    QString Name;
    double Balance = 0;
    int Member = 0;
    QString GuestType;
    int Nights = 0;
    QString Arrival;
};

class TGuestRowList : public TRecordList<TGuestRow> {};

// Exposes the guest list to the grid. Each source column is given a value kind, and the kind
// decides how a cell is formatted, compared and aligned. The order of the kinds must match the
// cases in ValueOf, or a column would be formatted by the wrong kind.
class TGuestRowDataSource : public TListDataSource<TGuestRowList> {
public:
    explicit TGuestRowDataSource(TGuestRowList& list)
        : TListDataSource(list, {{"Name", TValueKind::Text},
                                 {"Balance", TValueKind::Money},
                                 {"Member", TValueKind::Flag},
                                 {"GuestType", TValueKind::Text},
                                 {"Nights", TValueKind::Integer},
                                 {"Arrival", TValueKind::Date}}) {}

protected:
    // Gives raw values and leaves formatting to the grid. Member stays an int and shows as Yes or
    // No because its kind is Flag. An unknown column gives an invalid QVariant.
    QVariant ValueOf(const TGuestRow& row, int column) const override {
        switch (column) {
        case 0: return row.Name;
        case 1: return row.Balance;
        case 2: return row.Member;
        case 3: return row.GuestType;
        case 4: return row.Nights;
        case 5: return row.Arrival;
        default: return QVariant();
        }
    }
};

// Two sections split by a semicolon: the first for zero and positive amounts, the second for
// negative ones. For example, 1234.5 gives "$1,234.50", -1234.5 gives "$-1,234.50", and 0 gives
// "$0.00".
const QString Money = QStringLiteral("$,0.00;$-,0.00");
// The same two sections with a prefix, for sums. For example, 1000 + 234.5 - 2000 = -765.5 takes
// the second section and reads "Total $-765.50".
const QString TotalMoney = QStringLiteral("Total $,0.00;Total $-,0.00");

// Grid column numbers, in the order the fixture adds its columns. Here they also equal the source
// column numbers.
enum { colName, colBalance, colMember, colGuestType, colNights, colArrival };

class DataGridTest : public ::testing::Test {
protected:
    // The machine's default locale is saved and then set to US English, so grouping commas and
    // decimal points in the expected texts hold on any machine. The destructor puts the saved
    // locale back.
    DataGridTest() : SavedLocale(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Source = std::make_unique<TGuestRowDataSource>(List);
        Grid = std::make_unique<TDataGrid>();
        Grid->resize(600, 300);
        Grid->AddColumn("colName", "Name", 0);
        Grid->AddColumn("colBalance", "Balance", 1, Money);
        Grid->AddColumn("colMember", "Member", 2);
        Grid->AddColumn("colGuestType", "Guest\nType", 3);
        Grid->AddColumn("colNights", "Nights", 4);
        Grid->AddColumn("colArrival", "Arrival", 5);
        // The data source is attached after all six columns exist.
        Grid->SetDataSource(Source.get());
    }
    // The grid and source are destroyed here, before the locale is restored. Left to member
    // destruction, they would go only after the destructor body, and so after the locale change.
    ~DataGridTest() override {
        Grid.reset();
        Source.reset();
        QLocale::setDefault(SavedLocale);
    }

    // Appends one record and returns its index in List, which is the record index that the grid's
    // focus, selection and signal methods take. IDs count up from 1 in each test. The last
    // character of Arrival is LastID % 10, so arrivals differ from record to record.
    int Add(const QString& name, double balance = 0, const QString& type = QString(), int nights = 0,
            int member = 0) {
        auto row = std::make_unique<TGuestRow>();
        row->ID = ++LastID;
        row->Name = name;
        row->Balance = balance;
        row->GuestType = type;
        row->Nights = nights;
        row->Member = member;
        row->Arrival = QStringLiteral("2024-05-0%1").arg(LastID % 10);
        List.Add(std::move(row));
        return List.Count() - 1;
    }

    // Reads the formatted Name cell of each data row in shown order. It follows sorting, and
    // because RowCount counts data rows only, group header rows never appear.
    QStringList ShownNames() const {
        QStringList names;
        for (int row = 0; row < Grid->RowCount(); ++row)
            names << Grid->CellText(row, colName);
        return names;
    }

    // Holds the default locale from before the fixture, so the destructor can restore it.
    QLocale SavedLocale;
    TGuestRowList List;
    std::unique_ptr<TGuestRowDataSource> Source;
    std::unique_ptr<TDataGrid> Grid;
    int LastID = 0;
};

// Ann, Bob and Cid cover positive, negative and zero balances. Cid takes Add's defaults, so every
// field but Name is zero or empty.
TEST_F(DataGridTest, FormatsCellsByKindAndDisplayFormat) {
    Add("Ann", 1234.5, "VIP", 12, 1);
    Add("Bob", -1234.5, "", 0, 0);
    Add("Cid", 0);
    struct TCase {
        int Row;
        int Column;
        const char* Text;
    };
    // Each case is a shown row, a grid column and the exact text that CellText must give.
    const TCase cases[] = {
        {0, colBalance, "$1,234.50"}, {1, colBalance, "$-1,234.50"}, {2, colBalance, "$0.00"},
        {0, colNights, "12"},         {1, colNights, "0"},           {0, colMember, "Yes"},
        {1, colMember, "No"},         {0, colArrival, "2024-05-01"}, {0, colName, "Ann"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Grid->CellText(c.Row, c.Column).toStdString(), c.Text)
            << "row " << c.Row << " column " << c.Column;
    // On screen a flag is a check box, not a word; numbers sit on the right.
    const QModelIndex member = Grid->View()->model()->index(0, colMember);
    // A flag's display text is empty on screen; its value reaches the view only through the check
    // state.
    EXPECT_EQ(member.data(Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(member.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const QModelIndex balance = Grid->View()->model()->index(0, colBalance);
    EXPECT_TRUE(Qt::Alignment(balance.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    // ... and so do the captions of number and money columns; texts and flags keep theirs on the left.
    const QAbstractItemModel* model = Grid->View()->model();
    // Only the horizontal bits are compared, because the header alignment may also carry a
    // vertical flag.
    const auto headerAlignment = [model](int column) {
        return Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(headerAlignment(colBalance), Qt::AlignRight);
    EXPECT_EQ(headerAlignment(colNights), Qt::AlignRight);
    EXPECT_EQ(headerAlignment(colName), Qt::AlignLeft);
    EXPECT_EQ(headerAlignment(colMember), Qt::AlignLeft);
}

// Record 0 is lowercase "carl", so a case-sensitive sort would put it first. Through every sort
// the focus must stay on carl's record index while that record changes rows.
TEST_F(DataGridTest, SortingKeepsTheFocusedRecord) {
    const int carl = Add("carl", 20);
    const int anna = Add("Anna", 100);
    const int bert = Add("Bert", 3);
    ASSERT_TRUE(Grid->FocusRecord(carl));

    struct TCase {
        int Column;
        Qt::SortOrder Order;
        QStringList Names;
    };
    const TCase cases[] = {
        {colName, Qt::AscendingOrder, {"Anna", "Bert", "carl"}}, // letter case does not count
        {colName, Qt::DescendingOrder, {"carl", "Bert", "Anna"}},
        {colBalance, Qt::AscendingOrder, {"Bert", "carl", "Anna"}}, // numbers, not texts
        {-1, Qt::AscendingOrder, {"carl", "Anna", "Bert"}},         // back to list order
    };
    // For example, sorting by Balance ascending compares 3, 20 and 100 as numbers, which gives
    // Bert, carl, Anna. Column -1 drops the sort and brings back the list's order.
    for (const TCase& c : cases) {
        Grid->SortByColumn(c.Column, c.Order);
        EXPECT_EQ(ShownNames(), c.Names) << "column " << c.Column;
        EXPECT_EQ(Grid->FocusedRecordIndex(), carl);
        EXPECT_EQ(Grid->RecordAtRow(Grid->FocusedRow()), carl);
    }
    // SortByColumn without an order sorts ascending, so Anna is on row 0. Asking for the record of
    // a row past the last one gives -1.
    Grid->SortByColumn(colName);
    EXPECT_EQ(Grid->RowOfRecord(anna), 0);
    EXPECT_EQ(Grid->RowOfRecord(bert), 1);
    EXPECT_EQ(Grid->RecordAtRow(2), carl);
    EXPECT_EQ(Grid->RecordAtRow(3), -1);
}

TEST_F(DataGridTest, HeaderClicksSortUpThenDown) {
    Add("Bert");
    Add("Anna");
    Add("Carl");
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QHeaderView* header = Grid->Header();
    // A point a few pixels inside the Name section's left edge, at half the header's height.
    const QPoint nameHeader(header->sectionViewportPosition(colName) + 5, header->height() / 2);
    // The first click on a caption sorts ascending and the second sorts descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(ShownNames(), QStringList({"Anna", "Bert", "Carl"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(ShownNames(), QStringList({"Carl", "Bert", "Anna"}));
    EXPECT_EQ(Grid->SortOrder(), Qt::DescendingOrder);

    // With sorting off, a header click leaves the current order as it is.
    Grid->SetSortingEnabled(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(ShownNames(), QStringList({"Carl", "Bert", "Anna"}));
}

// Adding rows does not focus any of them. After Bert is deleted, his old index is out of range and
// only one row remains, so FocusRecord and FocusRow(1) both fail.
TEST_F(DataGridTest, FocusedRecordIsMinusOneWithoutSelectionOrWhenItsRecordIsGone) {
    EXPECT_EQ(Grid->FocusedRecordIndex(), -1);
    Add("Anna");
    const int bert = Add("Bert");
    EXPECT_EQ(Grid->FocusedRecordIndex(), -1);
    ASSERT_TRUE(Grid->FocusRecord(bert));
    {
        // Inside the update, the deleted record already reads as unfocused, before the update
        // ends.
        TGridUpdate update(*Grid);
        List.Delete(bert);
        EXPECT_EQ(Grid->FocusedRecordIndex(), -1);
    }
    EXPECT_FALSE(Grid->FocusRecord(bert));
    EXPECT_FALSE(Grid->FocusRow(1));
}

// Rows are selected through the view's own selection model, as a user's clicks would select them.
// The grid must still report them as record indexes.
TEST_F(DataGridTest, SelectionFollowsRecordsWhenTheListChanges) {
    Grid->SetMultiSelect(true);
    Add("Anna");
    const int bert = Add("Bert");
    const int carl = Add("Carl");
    Grid->SortByColumn(colName, Qt::DescendingOrder);
    auto* view = Grid->View();
    for (int record : {bert, carl}) {
        const QModelIndex index = view->model()->index(Grid->RowOfRecord(record), 0);
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    EXPECT_EQ(Grid->SelectedRecordIndexes(), QList<int>({carl, bert})); // in the order shown
    // Deleting record 0 moves Bert from 1 to 0 and Carl from 2 to 1. The selection and the focus
    // must move with the records, not stay on the old numbers.
    List.Delete(0);                                                     // Anna: the others move up by one
    EXPECT_EQ(Grid->SelectedRecordIndexes(), QList<int>({carl - 1, bert - 1}));
    EXPECT_EQ(Grid->FocusedRecordIndex(), carl - 1);
}

// Inside BeginUpdate and EndUpdate, focus changes are held back. Two FocusRow calls make no
// signal, and EndUpdate sends one signal carrying the last focused record: row 1 of the unsorted
// list, which is record 1.
TEST_F(DataGridTest, FocusChangesAreReportedOncePerUpdate) {
    QSignalSpy focused(Grid.get(), &TDataGrid::FocusedRecordChanged);
    Grid->BeginUpdate();
    for (const char* name : {"Anna", "Bert", "Carl"})
        Add(name);
    Grid->FocusRow(2);
    Grid->FocusRow(1);
    EXPECT_EQ(focused.count(), 0);
    Grid->EndUpdate();
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused.takeFirst().at(0).toInt(), 1);

    // A reload that happens to focus the same record index still tells the screen.
    {
        // After Clear, the new Emil is again record 1, the same number as before. The reload must
        // still send the signal once, because the record behind that number has changed.
        TGridUpdate update(*Grid);
        List.Clear();
        Add("Dora");
        Add("Emil");
        Grid->FocusRow(1);
    }
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused.takeFirst().at(0).toInt(), 1);

    // Changes made without an update are picked up when the event loop runs.
    Add("Fred");
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(focused.count(), 0);
}

TEST_F(DataGridTest, FooterSummariesFollowTheData) {
    Add("Anna", 1000);
    Add("Bert", 234.5);
    Grid->AddFooterCountSummary(",0 Guests", colName);
    Grid->AddFooterSumSummary(TotalMoney, colBalance);
    EXPECT_TRUE(Grid->IsFooterShown());
    EXPECT_EQ(Grid->FooterText(colName).toStdString(), "2 Guests");
    EXPECT_EQ(Grid->FooterText(colBalance).toStdString(), "Total $1,234.50");
    EXPECT_EQ(Grid->FooterText(colNights), QString());

    Add("Carl", -2000);
    EXPECT_EQ(Grid->FooterText(colName).toStdString(), "3 Guests");
    EXPECT_EQ(Grid->FooterText(colBalance).toStdString(), "Total $-765.50");
    for (int i = 0; i < 997; ++i)
        Add("Many");
    EXPECT_EQ(Grid->FooterText(colName).toStdString(), "1,000 Guests");
}

// The footer keeps its room under the rows when a scroll bar comes or goes
// as rows are added to a grid on screen (the tree view resets its margins
// for the header alone on every relayout).
TEST_F(DataGridTest, FooterKeepsItsPlaceWhenScrollBarsComeAndGo) {
    // roomUnderRows is the number of pixels below the viewport inside the tree. bottom() is
    // inclusive, hence the minus one. More than ten pixels means a footer row is reserved.
    Grid->AddFooterCountSummary(",0 Guests", colName);
    Grid->resize(400, 200);
    Grid->show();
    QApplication::processEvents();
    auto* tree = Grid->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    auto roomUnderRows = [tree] { return tree->height() - 1 - tree->viewport()->geometry().bottom(); };
    const int shortList = roomUnderRows();
    EXPECT_GT(shortList, 10) << "a footer row under the rows";
    // Sixty rows overflow the 200-pixel grid, so a vertical scroll bar appears.
    for (int i = 0; i < 60; ++i)
        Add("Many");
    QApplication::processEvents();
    ASSERT_TRUE(tree->verticalScrollBar()->isVisible());
    EXPECT_GE(roomUnderRows(), shortList);
    // Emptying the list removes the scroll bar again, and the room must come back to exactly the
    // short-list value.
    List.Clear();
    QApplication::processEvents();
    EXPECT_EQ(roomUnderRows(), shortList);
}

// Bert's "VIP" and Dora's "vip" fall into one group. The group header takes its caption from the
// column with the line break turned into a space. The groups come in ascending order, while the
// rows inside each group follow the descending name sort.
TEST_F(DataGridTest, GroupsShowTheirSummariesAndKeepRecordsAddressable) {
    Add("Anna", 100, "Walk-in", 2);
    const int bert = Add("Bert", 50.25, "VIP", 3);
    Add("Carl", 10, "Walk-in", 4);
    const int dora = Add("Dora", 1, "vip", 1); // same group: values are grouped ignoring case
    Grid->AddGroupCountSummary("Total ,0 Guests");
    Grid->AddGroupSumSummary(TotalMoney, colBalance);
    Grid->SortByColumn(colName, Qt::DescendingOrder);
    Grid->SetGroupColumn(colGuestType);

    // Group rows have GroupLevel 0 or more and carry GroupText; data rows have -1, and their first
    // text is the Name. The VIP sum is 50.25 + 1 = 51.25 and the Walk-in sum is 100 + 10 = 110.
    const TExportTable table = Grid->ExportTable();
    QStringList shown;
    for (const TExportRow& row : table.Rows)
        shown << (row.GroupLevel >= 0 ? QStringLiteral("[%1] ").arg(row.GroupLevel) + row.GroupText
                                      : row.Texts[0]);
    EXPECT_EQ(shown,
              QStringList({"[0] Guest Type: VIP (Total 2 Guests, Total $51.25)", "Dora", "Bert",
                           "[0] Guest Type: Walk-in (Total 2 Guests, Total $110.00)", "Carl", "Anna"}));
    // Rows count data rows only, in the order shown.
    EXPECT_EQ(Grid->RowCount(), 4);
    // Row numbers skip group headers: Dora is data row 0 and Bert is data row 1.
    EXPECT_EQ(Grid->RecordAtRow(0), dora);
    ASSERT_TRUE(Grid->FocusRecord(bert));
    EXPECT_EQ(Grid->FocusedRow(), 1);
    EXPECT_EQ(Grid->FocusedRecordIndex(), bert);
    // Groups are expanded.
    const QModelIndex firstGroup = Grid->View()->model()->index(0, 0);
    EXPECT_TRUE(Grid->View()->isExpanded(firstGroup));

    // Ungrouping keeps the descending sort and the focused record.
    Grid->SetGroupColumn(-1);
    EXPECT_EQ(ShownNames(), QStringList({"Dora", "Carl", "Bert", "Anna"}));
    EXPECT_EQ(Grid->FocusedRecordIndex(), bert);
}

// A column caption dropped on the box starts grouping by that column. The drop only happens if the
// drag-enter is accepted.
TEST_F(DataGridTest, GroupByBoxGroupsByADroppedHeaderAndUngroupsOnItsButton) {
    Add("Anna", 1, "VIP");
    Add("Bert", 2, "Walk-in");
    Grid->SetGroupByBoxVisible(true);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QWidget* box = Grid->findChild<QWidget*>("GroupByBox");
    ASSERT_NE(box, nullptr);
    QMimeData mime;
    // The dragged column travels as its number in text form, under the grid's own MIME type.
    mime.setData("application/x-hotel-grid-column", QByteArray::number(colGuestType));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_EQ(Grid->GroupColumns(), QList<int>({colGuestType}));
    // Two group rows and two data rows make four exported rows; after ungrouping, only the two
    // data rows remain.
    EXPECT_EQ(Grid->ExportTable().Rows.size(), 4);

    // Each grouped column gets a button named GroupBy followed by its column number; clicking it
    // removes that grouping.
    auto* button = box->findChild<QToolButton*>(QStringLiteral("GroupBy%1").arg(colGuestType));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(Grid->GroupColumns().isEmpty());
    EXPECT_EQ(Grid->ExportTable().Rows.size(), 2);
}

// Sort and group settings point at columns by number. After ReplaceColumns, only the numbers that
// still exist survive.
TEST_F(DataGridTest, ReplacedColumnsShowAtOnceAndDropTheSortAndGroupsOfColumnsGone) {
    Add("Bert", 3, "VIP");
    Add("Anna", 100, "Walk-in");
    Grid->SortByColumn(colBalance, Qt::DescendingOrder);
    Grid->SetGroupColumns({colName, colGuestType});
    // Builds a column with only a name, caption and source column set; everything else keeps
    // TGridColumn's defaults.
    const auto column = [](const char* name, const char* caption, int source) {
        TGridColumn c;
        c.Name = QString::fromLatin1(name);
        c.Caption = QString::fromLatin1(caption);
        c.SourceColumn = source;
        return c;
    };
    // Two columns: the sort by the second stays, the group by the fourth goes.
    Grid->ReplaceColumns({column("colName", "Name", 0), column("colBalance", "Balance", 1)});
    EXPECT_EQ(Grid->ColumnCount(), 2);
    EXPECT_EQ(Grid->View()->model()->columnCount(), 2);
    EXPECT_EQ(Grid->ColumnIndex(QStringLiteral("colArrival")), -1);
    EXPECT_EQ(Grid->SortColumn(), colBalance);
    EXPECT_EQ(Grid->GroupColumns(), QList<int>{colName});
    // One column: the sort goes too; the rows keep the list's order.
    Grid->SetGroupColumns({});
    // Column 1 is gone, so the Balance sort ends. Row 0 is then record 0, Bert, whose Nights value
    // of 0 shows as "0".
    Grid->ReplaceColumns({column("colNights", "Nights", 4)});
    EXPECT_EQ(Grid->SortColumn(), -1);
    EXPECT_EQ(Grid->CellText(0, 0), "0");
    EXPECT_EQ(Grid->RecordAtRow(0), 0);
    EXPECT_EQ(Grid->Header()->model()->headerData(0, Qt::Horizontal).toString(), "Nights");
}

TEST_F(DataGridTest, RowAndHeaderHeightsAsAsked) {
    Add("Anna");
    Grid->SetRowHeight(50);
    Grid->SetHeaderHeight(36);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    EXPECT_EQ(Grid->View()->visualRect(Grid->View()->model()->index(0, 0)).height(), 50);
    EXPECT_EQ(Grid->Header()->height(), 36);
}

// The long name cannot fit in its column, while "Al" fits. The tooltip must appear only for a cell
// whose text is cut off, and it shows the whole text.
TEST_F(DataGridTest, HintShowsTheFullTextOfANarrowCell) {
    Add("Bartholomew Fitzgerald-Montgomery the Third");
    Add("Al");
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QTreeView* view = Grid->View();
    const auto hintAt = [&](int row) {
        const QPoint pos = view->visualRect(view->model()->index(row, colName)).center();
        QHelpEvent help(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view->viewport(), &help);
        // When no tooltip appears, the lambda returns an empty string, so a missing hint reads as
        // empty.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(1), QString());
    EXPECT_EQ(hintAt(0), "Bartholomew Fitzgerald-Montgomery the Third");
}

// Widths are loaded and saved in the "Guest" section, keyed by column name. With nothing saved
// yet, every column keeps 64.
TEST_F(DataGridTest, ColumnWidthsAreSavedAndRestored) {
    QTemporaryDir dir;
    const QString fileName = dir.filePath("Config.ini");
    TConfigManager config(fileName);
    Grid->LoadColumnWidths("Guest", config);
    for (int column = 0; column < Grid->ColumnCount(); ++column)
        EXPECT_EQ(Grid->ColumnWidth(column), 64);

    Grid->SetColumnWidth(colBalance, 120);
    Grid->SaveColumnWidths("Guest", config);
    EXPECT_EQ(TIniFile(fileName).ReadInteger("Guest", "colBalance", 0), 120);
    EXPECT_EQ(TIniFile(fileName).ReadInteger("Guest", "colName", 0), 64);

    // The new grid matches saved widths by column name. colNew has no key in the file, so it keeps
    // 64.
    TDataGrid restored;
    restored.AddColumn("colName", "Name", 0);
    restored.AddColumn("colBalance", "Balance", 1);
    restored.AddColumn("colNew", "Never saved", 2);
    restored.LoadColumnWidths("Guest", config);
    EXPECT_EQ(restored.ColumnWidth(0), 64);
    EXPECT_EQ(restored.ColumnWidth(1), 120);
    EXPECT_EQ(restored.ColumnWidth(2), 64);
}

// Four columns stay visible, with stored widths of 192, 64, 64 and 64, for a total of 384. Name's
// share is 192 / 384, half the viewport, and the shown widths add up to the viewport width
// exactly. Hidden columns show 0 wide.
TEST_F(DataGridTest, ColumnsShareTheWidthInProportion) {
    Grid->SetColumnVisible(colMember, false);
    Grid->SetColumnVisible(colArrival, false);
    Grid->SetColumnWidth(colName, 192); // three times the others
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    const int available = Grid->View()->viewport()->width();
    int total = 0;
    for (int column : {colName, colBalance, colGuestType, colNights})
        total += Grid->ShownColumnWidth(column);
    EXPECT_EQ(total, available);
    EXPECT_NEAR(Grid->ShownColumnWidth(colName), available / 2, 2);
    EXPECT_EQ(Grid->ShownColumnWidth(colMember), 0);

    // Dragging a column wider takes the room from its right-hand neighbour.
    const int neighbour = Grid->ShownColumnWidth(colGuestType);
    // Widening Balance by 20 takes those 20 pixels from Guest Type, its visible right-hand
    // neighbour. The stored width becomes the shown one.
    Grid->Header()->resizeSection(colBalance, Grid->ShownColumnWidth(colBalance) + 20);
    EXPECT_EQ(Grid->ShownColumnWidth(colGuestType), neighbour - 20);
    EXPECT_EQ(Grid->ColumnWidth(colBalance), Grid->ShownColumnWidth(colBalance));
}

// FittedColumnWidths scales stored widths to the room available. For example, three 64s in 300
// become 100 each. Three 64s in 100 would be 33.33 each; they are rounded to 33 and 33, and the
// last takes the remaining 34.
TEST(FittedColumnWidths, FillTheRoomButNeverBelowTheReadableWidth) {
    const int readable = ReadableColumnWidth;
    const struct {
        const char* Label;
        QList<int> Widths;
        int Available;
        QList<int> Shown;
    } cases[] = {
        {"stretched to fill", {64, 64, 64}, 300, {100, 100, 100}},
        {"rounding ends at the edge", {64, 64, 64}, 100, {33, 33, 34}},
        {"exactly the room", {192, 64, 64, 64}, 384, {192, 64, 64, 64}},
        {"narrow ones held readable", {300, 40, 40}, 200, {200 - 2 * readable, readable, readable}},
        {"too little room: all readable, the grid scrolls", {64, 64, 64}, 60, {readable, readable, readable}},
        {"no room yet", {100, 50}, 0, {100, 50}},
    };
    // {300, 40, 40} in 200 would shrink the narrow columns below readable, so they are held at
    // readable and the wide one gets what is left. With no room yet (0), the stored widths come
    // back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(FittedColumnWidths(c.Widths, c.Available), c.Shown) << c.Label;
}

// Widening a column takes room from its neighbour only down to a readable
// width; beyond that the column grows past the edge and the grid scrolls
// sideways, and the widths stay so through a reload. The widths kept (and
// saved) are the ones shown, none narrower than readable.
TEST_F(DataGridTest, WideningAColumnNeverSqueezesItsNeighbourButScrollsSideways) {
    // Balance is widened by Member's whole width plus 200, more than Member can give. Member stops
    // at ReadableColumnWidth, and the total spills past the viewport.
    for (const char* name : {"Anna", "Bert"})
        Add(name);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QTreeView* view = Grid->View();
    const int available = view->viewport()->width();
    const int neighbour = Grid->ShownColumnWidth(colMember);

    Grid->Header()->resizeSection(colBalance, Grid->ShownColumnWidth(colBalance) + neighbour + 200);
    EXPECT_EQ(Grid->ShownColumnWidth(colMember), ReadableColumnWidth);
    int total = 0;
    for (int column = 0; column < Grid->ColumnCount(); ++column) {
        EXPECT_GE(Grid->ShownColumnWidth(column), ReadableColumnWidth) << column;
        EXPECT_EQ(Grid->ColumnWidth(column), Grid->ShownColumnWidth(column)) << column;
        total += Grid->ShownColumnWidth(column);
    }
    EXPECT_GT(total, available);
    QApplication::processEvents();
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());

    const int widened = Grid->ShownColumnWidth(colBalance);
    Add("Carl");
    // A reload after adding a row must not squeeze the widened column back into the viewport.
    Grid->Refresh();
    EXPECT_EQ(Grid->ShownColumnWidth(colBalance), widened);

    QTemporaryDir dir;
    TConfigManager config(dir.filePath("Config.ini"));
    // The saved widths are the shown ones: Member at readable and Balance at its widened width.
    Grid->SaveColumnWidths("Guest", config);
    EXPECT_EQ(TIniFile(dir.filePath("Config.ini")).ReadInteger("Guest", "colMember", 0), ReadableColumnWidth);
    EXPECT_EQ(TIniFile(dir.filePath("Config.ini")).ReadInteger("Guest", "colBalance", 0), widened);
}

TEST_F(DataGridTest, ANarrowGridKeepsEveryColumnReadableAndScrolls) {
    Add("Anna");
    // At 120 pixels the six columns cannot all be readable, so they keep that minimum and the grid
    // scrolls sideways.
    Grid->resize(120, 200);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QApplication::processEvents();
    for (int column = 0; column < Grid->ColumnCount(); ++column)
        EXPECT_GE(Grid->ShownColumnWidth(column), ReadableColumnWidth) << column;
    EXPECT_TRUE(Grid->View()->horizontalScrollBar()->isVisible());

    // Back in a wide window the columns fill it again, without a scroll bar.
    Grid->resize(900, 200);
    QApplication::processEvents();
    int total = 0;
    for (int column = 0; column < Grid->ColumnCount(); ++column)
        total += Grid->ShownColumnWidth(column);
    EXPECT_EQ(total, Grid->View()->viewport()->width());
    EXPECT_FALSE(Grid->View()->horizontalScrollBar()->isVisible());
}

// A grid spoiled by an older version (a column saved as a sliver) recovers:
// the sliver is not applied, and the next save writes a readable width.
TEST_F(DataGridTest, AColumnSavedTooNarrowGetsItsOwnWidthBack) {
    // The file holds a sliver of 16 for Name and 120 for Balance. Loading skips the sliver, so
    // Name keeps the 150 set before the load, while Balance takes its 120.
    QTemporaryDir dir;
    const QString fileName = dir.filePath("Config.ini");
    TIniFile(fileName).WriteStrings("Guest", {{"colName", "16"}, {"colBalance", "120"}});
    Grid->SetColumnWidth(colName, 150);
    TConfigManager config(fileName);
    Grid->LoadColumnWidths("Guest", config);
    EXPECT_EQ(Grid->ColumnWidth(colName), 150);
    EXPECT_EQ(Grid->ColumnWidth(colBalance), 120);
    Grid->SaveColumnWidths("Guest", config);
    EXPECT_EQ(TIniFile(fileName).ReadInteger("Guest", "colName", 0), 150);
}

// The focused row has a frame while the grid has the keyboard focus; the
// row keeps the selection colour inside it, and the frame goes with the focus.
TEST_F(DataGridTest, TheFocusedRowHasAFrameWhileTheGridHasTheFocus) {
    // The grid sits next to a line edit in one window, so the keyboard focus can be moved away
    // from the grid. Grid lines are turned off, so the pixels tested show only the frame and the
    // row colours.
    for (const char* name : {"Anna", "Bert", "Carl"})
        Add(name);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    auto* grid = new TDataGrid(&window);
    grid->AddColumn("colName", "Name", 0);
    grid->AddColumn("colNights", "Nights", 4);
    grid->SetDataSource(Source.get());
    grid->SetGridLinesVisible(false);
    layout->addWidget(grid);
    window.resize(600, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->FocusRow(1);
    QTreeView* view = grid->View();
    const QRect row = view->visualRect(view->model()->index(1, 1));
    const QRect above = view->visualRect(view->model()->index(0, 1));
    // Grabs the viewport again on each call, so every check sees the latest painting.
    const auto pixel = [&](int x, int y) { return QColor(view->viewport()->grab().toImage().pixel(x, y)); };

    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // The frame's top edge starts at the viewport's left edge on the focused row's top line, and
    // its bottom edge is on the row's bottom line. Row 0 above it, an even row, has no frame.
    EXPECT_EQ(pixel(0, row.top()), TGridLook::FocusFrameColor);
    EXPECT_EQ(pixel(row.center().x(), row.bottom()), TGridLook::FocusFrameColor);
    for (const int y : {row.top() + 1, row.center().y(), row.bottom() - 1})
        EXPECT_EQ(pixel(row.left() + 1, y), TGridLook::SelectionColor) << "untinted inside the frame, " << y;
    EXPECT_EQ(pixel(row.center().x(), above.top()), TGridLook::EvenRowColor) << "other rows have none";

    // Once the line edit has the focus, the frame's pixel shows the plain selection colour.
    other->setFocus();
    EXPECT_EQ(pixel(0, row.top()), TGridLook::SelectionColor);
}

// The hidden Arrival column is left out of the export. The caption's line break becomes a space,
// and each column carries its kind and display format. Texts hold the formatted cells, while
// Values keep the raw numbers, such as 1234.5 and 2.
TEST_F(DataGridTest, ExportGivesTheTableAsShown) {
    Add("Anna", 1234.5, "VIP", 2, 1);
    Add("Bert", -5, "", 1, 0);
    Grid->SetColumnVisible(colArrival, false);
    Grid->AddFooterCountSummary(",0 Guests", colName);
    Grid->SetExportTitle("Guests");

    const TExportTable table = Grid->ExportTable();
    EXPECT_EQ(table.Title, "Guests");
    QStringList captions;
    for (const TExportColumn& column : table.Columns)
        captions << column.Caption;
    EXPECT_EQ(captions, QStringList({"Name", "Balance", "Member", "Guest Type", "Nights"}));
    EXPECT_EQ(table.Columns[1].Kind, TValueKind::Money);
    EXPECT_EQ(table.Columns[1].DisplayFormat, Money);
    ASSERT_EQ(table.Rows.size(), 2);
    EXPECT_EQ(table.Rows[0].GroupLevel, -1);
    EXPECT_EQ(table.Rows[0].Texts, QStringList({"Anna", "$1,234.50", "Yes", "VIP", "2"}));
    EXPECT_EQ(table.Rows[1].Texts, QStringList({"Bert", "$-5.00", "No", "", "1"}));
    EXPECT_EQ(table.Rows[0].Values[1].toDouble(), 1234.5);
    EXPECT_EQ(table.Rows[0].Values[4].toInt(), 2);
    EXPECT_EQ(table.FooterTexts, QStringList({"2 Guests", "", "", "", ""}));
    // The footer's numbers travel with it, for a spreadsheet.
    EXPECT_EQ(table.FooterValues.value(0).toDouble(), 2);
    EXPECT_EQ(table.FooterFormats.value(0), ",0 Guests");
    EXPECT_FALSE(table.FooterValues.value(1).isValid());

    // A sum, and a second summary in one column, which leaves that footer a text.
    Grid->AddFooterSumSummary("Total $,0.00;Total $-,0.00", colBalance);
    Grid->AddFooterSumSummary(",0", colName);
    const TExportTable summed = Grid->ExportTable();
    EXPECT_EQ(summed.FooterTexts.value(1), "Total $1,229.50");
    EXPECT_DOUBLE_EQ(summed.FooterValues.value(1).toDouble(), 1229.5);
    EXPECT_EQ(summed.FooterFormats.value(1), "Total $,0.00;Total $-,0.00");
    EXPECT_EQ(summed.FooterTexts.value(0), "2 Guests 0");
    EXPECT_FALSE(summed.FooterValues.value(0).isValid());

    // Without footer summaries there is no footer to export.
    TDataGrid plain;
    plain.AddColumn("colName", "Name", 0);
    plain.SetDataSource(Source.get());
    EXPECT_TRUE(plain.ExportTable().FooterTexts.isEmpty());
    EXPECT_EQ(plain.ExportTable().Rows.size(), 2);
    plain.SetDataSource(nullptr);
}

// Sorting by name puts Anna, record 1, on row 0. The signal must carry her record index, not the
// row number.
TEST_F(DataGridTest, DoubleClickReportsTheRecord) {
    Add("Bert");
    const int anna = Add("Anna");
    Grid->SortByColumn(colName);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    QSignalSpy clicked(Grid.get(), &TDataGrid::RecordDoubleClicked);
    const QRect first = Grid->View()->visualRect(Grid->View()->model()->index(0, colName));
    // A double click arrives after the first click's press and release.
    QTest::mouseClick(Grid->View()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(Grid->View()->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), anna);
}

// Enter on the focused row opens it as a double click does; Delete asks to
// delete it; a key with a modifier does neither.
TEST_F(DataGridTest, EnterAndDeleteReportTheFocusedRecord) {
    // After the sort, row 0 is Anna. Return and the keypad's Enter open the record, and plain
    // Delete asks to delete it. Shift or Control turns the key into neither.
    Add("Bert");
    const int anna = Add("Anna");
    Grid->SortByColumn(colName);
    Grid->FocusRow(0);
    QSignalSpy opened(Grid.get(), &TDataGrid::RecordDoubleClicked);
    QSignalSpy deleted(Grid.get(), &TDataGrid::RecordDeleteRequested);
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Opened;
        int Deleted;
    };
    const TCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 1, 0}, // the keypad's Enter
        {Qt::Key_Delete, Qt::NoModifier, 0, 1},
        {Qt::Key_Delete, Qt::ShiftModifier, 0, 0},
        {Qt::Key_Return, Qt::ControlModifier, 0, 0},
    };
    for (const TCase& c : cases) {
        opened.clear();
        deleted.clear();
        // The spies are cleared before each key, so every case counts only its own signals.
        QTest::keyClick(Grid->View(), c.Key, c.Modifiers);
        EXPECT_EQ(opened.count(), c.Opened) << c.Key << " " << int(c.Modifiers);
        EXPECT_EQ(deleted.count(), c.Deleted) << c.Key << " " << int(c.Modifiers);
    }
    opened.clear();
    QTest::keyClick(Grid->View(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), anna);
}

// The styler is called with a record index and a grid column and fills in a TCellStyle. A colour
// it leaves unset is not reported at all. A horizontal alignment it sets is combined with vertical
// centring.
TEST_F(DataGridTest, CellStylerDecidesBoldColourAndAlignment) {
    Add("Anna");
    Add("Bert");
    Grid->SetCellStyler([](int record, int column, TCellStyle& style) {
        style.Bold = column == colName;
        if (record == 1)
            style.TextColor = Qt::red;
        if (column == colNights)
            style.Alignment = Qt::AlignHCenter;
    });
    const QAbstractItemModel* model = Grid->View()->model();
    EXPECT_TRUE(model->index(0, colName).data(TGridModel::BoldRole).toBool());
    EXPECT_FALSE(model->index(0, colBalance).data(TGridModel::BoldRole).toBool());
    EXPECT_EQ(model->index(1, colName).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->index(0, colName).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(Qt::Alignment(model->index(0, colNights).data(Qt::TextAlignmentRole).toInt()),
              Qt::AlignHCenter | Qt::AlignVCenter);
}

// Row 0 is white, row 1 light grey and the focused row 2 light blue, even after the view loses the
// focus. Each colour is read one pixel inside the Nights cell's corner.
TEST_F(DataGridTest, RowsAlternateAndTheSelectionIsLightBlue) {
    for (const char* name : {"Anna", "Bert", "Carl"})
        Add(name);
    Grid->SetGridLinesVisible(false);
    Grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get()));
    Grid->FocusRow(2);
    Grid->View()->clearFocus(); // the selection keeps its colour without the focus
    QTreeView* view = Grid->View();
    const QImage image = view->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, colNights));
        return QColor(image.pixel(cell.left() + 1, cell.top() + 1));
    };
    EXPECT_EQ(background(0), QColor(255, 255, 255));
    EXPECT_EQ(background(1), QColor(242, 242, 242));
    EXPECT_EQ(background(2), QColor(215, 215, 255));
}

// The grid must notice its source being destroyed and then show no rows, no focus and an empty
// export.
TEST_F(DataGridTest, ADestroyedDataSourceLeavesAnEmptyGrid) {
    Add("Anna");
    Grid->FocusFirstRow();
    Source.reset();
    EXPECT_EQ(Grid->RowCount(), 0);
    EXPECT_EQ(Grid->FocusedRecordIndex(), -1);
    EXPECT_EQ(Grid->ExportTable().Rows.size(), 0);
}

// Null sorts before any text, and texts compare without regard to case. Integers compare as
// numbers, so 9 comes before 10. Date values compare as their text and Money values as numbers.
TEST(GridValues, CompareByKind) {
    EXPECT_LT(CompareGridValues(QVariant(), QString("a"), TValueKind::Text), 0);
    EXPECT_EQ(CompareGridValues(QString("abc"), QString("ABC"), TValueKind::Text), 0);
    EXPECT_LT(CompareGridValues(9, 10, TValueKind::Integer), 0);
    EXPECT_GT(CompareGridValues(QString("2024-01-10"), QString("2023-12-31"), TValueKind::Date), 0);
    EXPECT_LT(CompareGridValues(2.5, 10.0, TValueKind::Money), 0);
}

} // namespace
