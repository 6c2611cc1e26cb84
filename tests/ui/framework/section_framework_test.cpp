// What every list section shares: the standard actions and their flows over
// a sorted grid, enabled states under the user's role, column widths kept at
// destruction, the export picture, and the group list with its rich-text
// captions.

#include "core/config/config_manager.h"
#include "core/platform/errors.h"
#include "core/platform/ini_file.h"
#include "support/name_list_section.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/export_form.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/section_base_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct TStaffRow {
    int ID = 0;
    QString Name;
};

class TStaffRowList : public TRecordList<TStaffRow> {};

class TStaffRowDataSource : public TListDataSource<TStaffRowList> {
public:
    explicit TStaffRowDataSource(TStaffRowList& list) : TListDataSource(list, {{"Name", TValueKind::Text}}) {}

protected:
    QVariant ValueOf(const TStaffRow& row, int) const override { return row.Name; }
};

// A list section as the real ones are built: a sorted grid over its list,
// the flows filled in with a stand-in editor and store.
class TTestSectionForm : public TSectionBaseForm {
public:
    TTestSectionForm() { setObjectName("TestSectionForm"); }

    TStaffRowList List;
    std::unique_ptr<TStaffRowDataSource> Source;
    TDataGrid* Grid = nullptr;
    QLineEdit* edtName = nullptr;

    // The stand-in editor: OK gives the record NextName (and a new ID), Cancel changes nothing.
    bool EditorAccepts = true;
    QString NextName;
    int NextID = 100;
    int EditorRuns = 0;
    QList<int> Deleted;
    int Searches = 0;

    void Load(const QStringList& names) {
        LoadGrid(*Grid, [&] {
            List.Clear();
            for (const QString& name : names) {
                auto row = std::make_unique<TStaffRow>();
                row->ID = NextID++;
                row->Name = name;
                List.Add(std::move(row));
            }
        });
    }
    int IndexOf(const QString& name) const {
        for (int i = 0; i < List.Count(); ++i)
            if (List.Item(i)->Name == name)
                return i;
        return -1;
    }
    QStringList Shown() const {
        QStringList names;
        for (int row = 0; row < Grid->RowCount(); ++row)
            names << Grid->CellText(row, 0);
        return names;
    }
    QString FocusedName() const {
        const TStaffRow* row = List.Item(Grid->FocusedRecordIndex());
        return row ? row->Name : QString();
    }

protected:
    void InitializeSection() override {
        auto* layout = new QVBoxLayout(this);
        edtName = new QLineEdit(this);
        edtName->setObjectName("edtName");
        layout->addWidget(edtName);
        Grid = new TDataGrid(this);
        Grid->setObjectName("StaffTable");
        layout->addWidget(Grid);
        layout->addWidget(ButtonBar());
        Source = std::make_unique<TStaffRowDataSource>(List);
        Grid->AddColumn("colName", Text("colName", "Name"), 0);
        Grid->SetDataSource(Source.get());
        Grid->SortByColumn(0);
        KeepColumnWidths(*Grid, "Staff");
        RunActionOnEnter(edtName, SearchAction());

        auto& flows = SetMainList(*Grid, List);
        flows.RunEditor = [this](TStaffRow& row) {
            ++EditorRuns;
            if (!EditorAccepts)
                return false;
            if (row.ID == 0)
                row.ID = NextID++;
            row.Name = NextName;
            return true;
        };
        flows.Refusal = [](const TStaffRow& row) {
            return row.ID == 1 ? QStringLiteral("This user can not be deleted!") : QString();
        };
        flows.SetConfirmation("Are you sure you want to delete this user?");
        flows.StoreDelete = [this](const TStaffRow& row) { Deleted << row.ID; };
    }
    void SearchRecords() override { ++Searches; }
};

class SectionFrameworkTest : public ::testing::Test {
protected:
    SectionFrameworkTest() { Hotel.Store().CurrentUser().RoleID = 1; }
    ~SectionFrameworkTest() override { Form.reset(); }

    TTestSectionForm& Create(const QStringList& names = {}) {
        Form = std::make_unique<TTestSectionForm>();
        Form->resize(400, 300);
        Form->Initialize();
        if (!names.isEmpty())
            Form->Load(names);
        return *Form;
    }

    TTempHotel Hotel;
    std::unique_ptr<TTestSectionForm> Form;
    TTestUser User;
    QStringList& Messages = User.Messages;
    bool& Answer = User.AnswerYes;
};

TEST_F(SectionFrameworkTest, StandardActionsTakeTheirCaptionsFromTheSectionsCatalogue) {
    Hotel.Store().Catalogue().Insert("TestSectionForm_AddAction", std::make_unique<THashStr>("&New..."));
    Hotel.Store().Catalogue().Insert("Global_ExportHint", std::make_unique<THashStr>("Export the list"));
    TTestSectionForm& form = Create();
    EXPECT_EQ(form.AddAction()->text(), "&New...");
    EXPECT_EQ(form.EditAction()->text(), "&Edit...");
    EXPECT_EQ(form.DeleteAction()->text(), "&Delete");
    EXPECT_EQ(form.SearchAction()->text(), "Search(F5)");
    EXPECT_EQ(form.SearchAction()->shortcut(), QKeySequence(Qt::Key_F5));
    for (const auto& [button, action] :
         {std::pair{"btnAdd", form.AddAction()}, std::pair{"btnEdit", form.EditAction()},
          std::pair{"btnDelete", form.DeleteAction()}}) {
        auto* found = form.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_EQ(found->text(), action->text());
    }
    TClickableImage* image = form.ExportImage();
    EXPECT_EQ(image->objectName(), "ExportImage");
    EXPECT_EQ(image->size(), QSize(32, 32));
    EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(image->toolTip(), "Export the list");
}

TEST_F(SectionFrameworkTest, AddFocusesTheNewRowWhereTheSortPutsIt) {
    TTestSectionForm& form = Create({"Anna", "Carl", "Emil"});
    form.NextName = "Bert";
    form.AddAction()->trigger();
    ASSERT_EQ(form.List.Count(), 4);
    EXPECT_EQ(form.Shown(), QStringList({"Anna", "Bert", "Carl", "Emil"}));
    EXPECT_EQ(form.FocusedName(), "Bert");
    EXPECT_EQ(form.Grid->FocusedRow(), 1);
    EXPECT_TRUE(form.EditAction()->isEnabled());

    form.NextName = "Aaron";
    form.AddAction()->trigger();
    EXPECT_EQ(form.FocusedName(), "Aaron");
    EXPECT_EQ(form.Grid->FocusedRow(), 0);
}

TEST_F(SectionFrameworkTest, CancelledAddLeavesTheListAsItWas) {
    TTestSectionForm& form = Create({"Anna", "Bert"});
    form.Grid->FocusRow(1);
    form.EditorAccepts = false;
    form.AddAction()->trigger();
    EXPECT_EQ(form.EditorRuns, 1);
    EXPECT_EQ(form.List.Count(), 2);
    EXPECT_EQ(form.FocusedName(), "Bert");
}

TEST_F(SectionFrameworkTest, DeletingTheOnlyRowDisablesEditAndDelete) {
    TTestSectionForm& form = Create({"Anna"});
    const int id = form.List.Item(0)->ID;
    EXPECT_TRUE(form.DeleteAction()->isEnabled());
    form.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_EQ(form.Deleted, QList<int>({id}));
    EXPECT_EQ(form.List.Count(), 0);
    EXPECT_EQ(form.Grid->FocusedRecordIndex(), -1);
    EXPECT_FALSE(form.EditAction()->isEnabled());
    EXPECT_FALSE(form.DeleteAction()->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("btnDelete")->isEnabled());
    EXPECT_TRUE(form.AddAction()->isEnabled());
}

TEST_F(SectionFrameworkTest, DeleteMovesTheFocusOneRowUp) {
    struct TCase {
        const char* Deleted;
        const char* Focused;
    };
    // Shown sorted: Anna, Bert, Carl, Dora (the list holds them in another order).
    const TCase cases[] = {{"Anna", "Bert"}, {"Bert", "Anna"}, {"Dora", "Carl"}, {"Carl", "Bert"}};
    for (const TCase& c : cases) {
        TTestSectionForm& form = Create({"Dora", "Bert", "Anna", "Carl"});
        ASSERT_TRUE(form.Grid->FocusRecord(form.IndexOf(c.Deleted)));
        form.DeleteAction()->trigger();
        EXPECT_EQ(form.IndexOf(c.Deleted), -1) << c.Deleted;
        EXPECT_EQ(form.FocusedName(), c.Focused) << c.Deleted;
        EXPECT_EQ(form.Grid->SelectedRecordIndexes().size(), 1);
    }
}

TEST_F(SectionFrameworkTest, RefusedOrDeclinedDeleteKeepsTheRecord) {
    TTestSectionForm& form = Create({"Admin", "Bert"});
    form.List.Item(form.IndexOf("Admin"))->ID = 1; // the built-in user
    form.Grid->FocusRecord(form.IndexOf("Admin"));
    form.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"This user can not be deleted!"})); // no question asked
    EXPECT_EQ(form.List.Count(), 2);

    Messages.clear();
    Answer = false;
    form.Grid->FocusRecord(form.IndexOf("Bert"));
    form.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_TRUE(form.Deleted.isEmpty());
    EXPECT_EQ(form.FocusedName(), "Bert");
}

TEST_F(SectionFrameworkTest, EditKeepsTheFocusOnTheEditedRecord) {
    TTestSectionForm& form = Create({"Anna", "Bert", "Carl"});
    const int anna = form.IndexOf("Anna");
    form.Grid->FocusRecord(anna);
    form.NextName = "Zoe";
    form.EditAction()->trigger();
    EXPECT_EQ(form.Shown(), QStringList({"Bert", "Carl", "Zoe"}));
    EXPECT_EQ(form.Grid->FocusedRecordIndex(), anna);
    EXPECT_EQ(form.Grid->FocusedRow(), 2);
}

TEST(RecordActionStates, FollowFocusAndRole) {
    struct TCase {
        TRoleRule Rule;
        bool Administrator;
        int Focused;
        bool Add, Edit, Delete;
    };
    const TCase cases[] = {
        {TRoleRule::Everyone, false, 0, true, true, true},
        {TRoleRule::Everyone, false, -1, true, false, false},
        {TRoleRule::AdministratorOnly, false, 0, false, false, false},
        {TRoleRule::AdministratorOnly, true, 0, true, true, true},
        {TRoleRule::AdministratorOnly, true, -1, true, false, false},
        {TRoleRule::AdministratorDeletes, false, 3, true, true, false},
        {TRoleRule::AdministratorDeletes, true, 3, true, true, true},
    };
    for (const TCase& c : cases) {
        const TRecordActionStates states = RecordActionStates(c.Focused, c.Rule, c.Administrator);
        EXPECT_EQ(states.Add, c.Add) << int(c.Rule) << c.Administrator << c.Focused;
        EXPECT_EQ(states.Edit, c.Edit) << int(c.Rule) << c.Administrator << c.Focused;
        EXPECT_EQ(states.Delete, c.Delete) << int(c.Rule) << c.Administrator << c.Focused;
    }
}

TEST_F(SectionFrameworkTest, OrdinaryUsersOnlyLookAtAnAdministratorsList) {
    Hotel.Store().CurrentUser().RoleID = 2;
    TTestSectionForm& form = Create({"Anna"});
    form.SetRoleRule(TRoleRule::AdministratorOnly);
    EXPECT_FALSE(form.AddAction()->isEnabled());
    EXPECT_FALSE(form.EditAction()->isEnabled());
    // A double click does not open the editor either.
    emit form.Grid->RecordDoubleClicked(0);
    EXPECT_EQ(form.EditorRuns, 0);

    Hotel.Store().CurrentUser().RoleID = 1;
    form.UpdateActions();
    EXPECT_TRUE(form.AddAction()->isEnabled());
    form.NextName = "Anna";
    emit form.Grid->RecordDoubleClicked(0);
    EXPECT_EQ(form.EditorRuns, 1);
}

// The Delete key on the grid deletes the focused row, asking first as the
// button does, and only while Delete is allowed.
TEST_F(SectionFrameworkTest, TheDeleteKeyDeletesOnlyWhereDeleteIsAllowed) {
    Hotel.Store().CurrentUser().RoleID = 2;
    TTestSectionForm& form = Create({"Anna"});
    form.SetRoleRule(TRoleRule::AdministratorDeletes);
    ASSERT_TRUE(form.Grid->FocusRow(0));
    QTest::keyClick(form.Grid->View(), Qt::Key_Delete);
    EXPECT_TRUE(form.Deleted.isEmpty());
    EXPECT_TRUE(Messages.isEmpty());

    Hotel.Store().CurrentUser().RoleID = 1;
    form.UpdateActions();
    const int id = form.List.Item(0)->ID;
    QTest::keyClick(form.Grid->View(), Qt::Key_Delete);
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_EQ(form.Deleted, QList<int>({id}));
}

TEST_F(SectionFrameworkTest, SearchRunsFromEnterInTheSearchField) {
    TTestSectionForm& form = Create();
    QTest::keyClick(form.edtName, Qt::Key_Return);
    EXPECT_EQ(form.Searches, 1);
    form.SearchAction()->trigger();
    EXPECT_EQ(form.Searches, 2);
}

// The status bar's view of a section: the main list's rows, and a search of
// the user's that found nothing until the list has rows again, the section
// is shown anew or the search fails.
TEST_F(SectionFrameworkTest, ListStatusCountsRowsAndTellsASearchThatFoundNothing) {
    TNameListSection section({"Anna", "Ben"});
    section.Initialize();
    QSignalSpy changes(&section, &TSectionBaseForm::ListStatusChanged);
    const auto status = [&] {
        const TListStatus s = section.ListStatus();
        return QStringLiteral("%1 %2").arg(s.Rows).arg(s.NothingFound ? "nothing found" : "");
    };
    EXPECT_EQ(status(), "2 ");

    section.Append("Carl");
    EXPECT_EQ(status(), "3 ");
    EXPECT_GE(changes.count(), 1);

    section.SearchGives = {};
    section.SearchAction()->trigger();
    EXPECT_EQ(status(), "0 nothing found");
    section.Append("Dora");
    EXPECT_EQ(status(), "1 ");

    section.SearchAction()->trigger();
    ASSERT_EQ(status(), "0 nothing found");
    section.Activate(); // shown again: its reload is no search
    EXPECT_EQ(status(), "0 ");

    section.SearchGives = {"Emil"};
    section.SearchAction()->trigger();
    EXPECT_EQ(status(), "1 ");

    // A failed search is shown as an error, and the list says what it holds.
    section.SearchGives = {};
    section.SearchFails = true;
    changes.clear();
    section.SearchAction()->trigger();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(status(), "1 ");

    TSectionBaseForm noList;
    noList.Initialize();
    EXPECT_EQ(noList.ListStatus().Rows, -1);
}

TEST_F(SectionFrameworkTest, ColumnWidthsAreSavedWhenTheSectionCloses) {
    TTestSectionForm& form = Create({"Anna"});
    EXPECT_EQ(form.Grid->ColumnWidth(0), 64);
    form.Grid->SetColumnWidth(0, 150);
    Form.reset();
    EXPECT_EQ(TIniFile(Hotel.Folder() + "Config.ini").ReadInteger("Staff", "colName", 0), 150);
    EXPECT_EQ(Create().Grid->ColumnWidth(0), 150);
}

TEST_F(SectionFrameworkTest, ExportPictureOpensTheExportDialogForTheMainGrid) {
    TTestSectionForm& form = Create({"Anna"});
    form.show();
    QString shown;
    User.OnDialog = [&](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        return false;
    };
    QTest::mouseClick(form.ExportImage(), Qt::LeftButton);
    EXPECT_EQ(shown, "TExportForm");

    // The file offered is named after the screen.
    form.SetScreenTitle("Staff Management");
    QString suggested;
    User.OnDialog = [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        return false;
    };
    User.OnFile = [&](const TFileRequest& request) {
        suggested = request.SuggestedName;
        return QString();
    };
    QTest::mouseClick(form.ExportImage(), Qt::LeftButton);
    EXPECT_TRUE(suggested.startsWith("Staff Management 20")) << suggested.toStdString();
}

TEST_F(SectionFrameworkTest, LoadingShowsTheBusyCursorAndFocusesTheFirstRow) {
    TTestSectionForm& form = Create();
    Qt::CursorShape during = Qt::ArrowCursor;
    LoadGrid(*form.Grid, [&] {
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        for (const char* name : {"Carl", "Anna"}) {
            auto row = std::make_unique<TStaffRow>();
            row->Name = name;
            form.List.Add(std::move(row));
        }
    });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.FocusedName(), "Anna");
}

TEST(LimitTextLengths, OnlySingleLineFieldsDirectlyOnThePanel) {
    QWidget panel;
    auto* direct = new QLineEdit(&panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QLineEdit(inner);
    auto* memo = new QPlainTextEdit(&panel);
    auto* combo = new QComboBox(&panel);
    combo->setEditable(true);
    LimitTextLengths(&panel);
    EXPECT_EQ(direct->maxLength(), 255);
    EXPECT_EQ(nested->maxLength(), 32767);
    EXPECT_EQ(combo->lineEdit()->maxLength(), 32767);
    memo->setPlainText(QString(300, 'x'));
    EXPECT_EQ(memo->toPlainText().size(), 300);
    direct->setText(QString(300, 'x'));
    EXPECT_EQ(direct->text().size(), 255);
}

TEST(RtfEscape, EscapesTheUpperHalfOfTheCharacterSet) {
    const std::pair<QString, QString> cases[] = {
        {"Café", "Caf\\'E9"},
        {"Plain {x} \\ y", "Plain {x} \\ y"},             // copied unchanged
        {QString(QChar(0x20AC)), QString(QChar(0x20AC))}, // the euro sign is code 128
        {QString(QChar(0x0160)), "\\'8A"},                // Š
        {QString(QChar(0x00FF)), "\\'FF"},
        {QString(QChar(0x00A0)), "\\'A0"},
        {QString(QChar(0x4E2D)), "\\u20013?"}, // beyond the 8-bit set
        {QString(QChar(0xFF21)), "\\u-223?"},  // written as a signed 16-bit number
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(RtfEscape(text).toStdString(), escaped.toStdString());
}

TGroup MakeGroup(const QString& name, int isRoot, int isSystem, int count,
                 const QString& filter = QString()) {
    TGroup group;
    group.Name = name;
    group.IsRoot = isRoot;
    group.IsSystem = isSystem;
    group.Count = count;
    group.Filter = filter;
    return group;
}

const QString Head =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}{\\colortbl ;\\red0\\green0\\blue";

TEST(GroupCaption, FollowsTheCaptionRules) {
    struct TCase {
        TGroup Group;
        bool WithCounts;
        QString Caption;
    };
    const TCase cases[] = {
        {MakeGroup("All Guests", 1, 1, 40), true,
         Head + "128;}\\viewkind4\\uc1\\cf1\\b\\f0\\fs14 All Guests}"},
        {MakeGroup("VIP", 0, 0, 12), false, Head + "255;}\\viewkind4\\uc1\\cf1\\b\\f0\\fs14 VIP}"},
        {MakeGroup("VIP", 0, 0, -1), true, Head + "255;}\\viewkind4\\uc1\\f0\\fs16 VIP}"},
        {MakeGroup("VIP", 0, 0, 12), true, Head + "255;}\\viewkind4\\uc1\\b\\f0\\fs16 VIP\\b0\\cf1 (12)}"},
        {MakeGroup("Café", 0, 1, 0), true, Head + "255;}\\viewkind4\\uc1\\f0\\fs16 Caf\\'E9\\cf1 (0)}"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GroupCaption(c.Group, c.WithCounts).toStdString(), c.Caption.toStdString());
}

// The shown pieces of a caption: text, bold, colour and size of each run.
struct TShownRun {
    QString Text;
    bool Bold;
    QColor Color;
    qreal Points;
};

QList<TShownRun> ShownRuns(const QString& rtf) {
    QTextDocument document;
    document.setHtml(RtfToHtml(rtf));
    QList<TShownRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            runs << TShownRun{fragment.text(), format.fontWeight() >= QFont::Bold,
                              format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                               : QColor(),
                              format.fontPointSize()};
        }
    return runs;
}

TEST(GroupCaption, ShowsAnOwnGroupBoldWithItsCountInBlue) {
    const QList<TShownRun> runs = ShownRuns(GroupCaption(MakeGroup("Café Club", 0, 0, 12), true));
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].Text, "Café Club");
    EXPECT_TRUE(runs[0].Bold);
    EXPECT_FALSE(runs[0].Color.isValid()); // the default text colour
    EXPECT_EQ(runs[0].Points, 8);
    EXPECT_EQ(runs[1].Text, "(12)");
    EXPECT_FALSE(runs[1].Bold);
    EXPECT_EQ(runs[1].Color, QColor(0, 0, 255));
}

TEST(GroupCaption, ShowsTheRootGroupBoldInDarkBlue) {
    const QList<TShownRun> runs = ShownRuns(GroupCaption(MakeGroup("All Rooms", 1, 1, 9), true));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].Text, "All Rooms");
    EXPECT_TRUE(runs[0].Bold);
    EXPECT_EQ(runs[0].Color, QColor(0, 0, 128));
    EXPECT_EQ(runs[0].Points, 7);
    // Text that is not a control word comes through, escapes decoded.
    EXPECT_EQ(ShownRuns("{\\rtf1 a\\'E9\\u20013?b \\{\\}}")[0].Text, QString("a\u00E9\u4E2Db {}"));
}

TEST(GroupTree, FillsTheRootWithItsGroupsAndRewritesCounts) {
    QTreeWidget tree;
    PrepareGroupTree(&tree);
    TGroupList groups;
    for (const TGroup& group :
         {MakeGroup("All Guests", 1, 1, 5, "IsDelete = 0 "), MakeGroup("VIP", 0, 0, 2, "GuestTypeID = 3 "),
          MakeGroup("Members", 0, 1, 3, "Code <> '' ")})
        groups.Add(std::make_unique<TGroup>(group));
    groups.Item(1)->ID = 7;
    groups.Item(1)->Description = "Our best guests";

    FillGroupTree(&tree, groups, false);
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_TRUE(top->isExpanded());
    QTreeWidgetItem* vip = top->child(0);
    EXPECT_EQ(vip->text(GroupIDColumn), "7");
    EXPECT_EQ(vip->text(GroupNameColumn), "VIP");
    EXPECT_EQ(vip->text(GroupIsSystemColumn), "0");
    EXPECT_EQ(vip->text(GroupDescriptionColumn), "Our best guests");
    EXPECT_EQ(vip->text(GroupFilterColumn), "GuestTypeID = 3 ");
    EXPECT_FALSE(vip->icon(GroupCaptionColumn).isNull());
    EXPECT_EQ(vip->data(GroupCaptionColumn, GroupCaptionRtfRole).toString(),
              GroupCaption(*groups.Item(1), false));
    EXPECT_TRUE(tree.isColumnHidden(GroupFilterColumn));

    groups.Item(1)->Count = 12;
    groups.Item(1)->Name = "Renamed"; // only the caption is rewritten
    ShowGroupCounts(&tree, groups);
    EXPECT_EQ(vip->data(GroupCaptionColumn, GroupCaptionRtfRole).toString(),
              GroupCaption(*groups.Item(1), true));
    EXPECT_EQ(vip->text(GroupNameColumn), "VIP");
    EXPECT_EQ(top->data(GroupCaptionColumn, GroupCaptionRtfRole).toString(),
              GroupCaption(*groups.Item(0), false));

    EXPECT_EQ(SelectedGroupFilter(&tree), QString());
    EXPECT_TRUE(SelectTopGroupIfNone(&tree));
    EXPECT_EQ(SelectedGroupFilter(&tree), "IsDelete = 0 ");
    EXPECT_FALSE(SelectTopGroupIfNone(&tree));

    FillGroupTree(&tree, TGroupList(), true);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(SelectTopGroupIfNone(&tree));
}

// A failed statement is shown by its reason only (the statement, which may
// quote 50,000 typed characters, goes to the log); no message runs on for pages.
TEST(ShortErrorText, ShowsTheReasonWithoutTheStatementAndStaysShort) {
    const QString statement = QStringLiteral("Select * From Guest Where Name Like '") +
                              QString(50000, QLatin1Char('x')) + QStringLiteral("%'");
    const TSqlError sql(QStringLiteral("LIKE pattern too long"), statement);
    EXPECT_EQ(ShortErrorText(sql), QStringLiteral("LIKE pattern too long"));

    const THotelError longOne(QString(5000, QLatin1Char('y')));
    EXPECT_LE(ShortErrorText(longOne).size(), 403);
    EXPECT_EQ(ShortErrorText(THotelError(QStringLiteral("disk full"))), QStringLiteral("disk full"));

    TTestUser user;
    ShowingErrors(nullptr, [&] { throw sql; })();
    EXPECT_EQ(user.Messages, QStringList{QStringLiteral("LIKE pattern too long")});
}

} // namespace
