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

#include <ostream>

namespace {

// A minimal record for the test section: an ID and the one shown value.
struct TStaffRow {
    int ID = 0;
    QString Name;
};

// A named list type for TListDataSource to be instantiated with.
class TStaffRowList : public TRecordList<TStaffRow> {};

class TStaffRowDataSource : public TListDataSource<TStaffRowList> {
public:
    // One Text column called "Name". ValueOf ignores the column index because that column is the
    // only one.
    explicit TStaffRowDataSource(TStaffRowList& list) : TListDataSource(list, {{"Name", TValueKind::Text}}) {}

protected:
    QVariant ValueOf(const TStaffRow& row, int) const override { return row.Name; }
};

// A list section as the real ones are built: a sorted grid over its list,
// the flows filled in with a stand-in editor and store.
class TTestSectionForm : public TSectionBaseForm {
public:
    // The object name prefixes this section's catalogue keys, as in "TestSectionForm_AddAction".
    TTestSectionForm() { setObjectName("TestSectionForm"); }

    TStaffRowList List;
    // The form owns the data source; the grid is given only its raw pointer.
    std::unique_ptr<TStaffRowDataSource> Source;
    TDataGrid* Grid = nullptr;
    QLineEdit* edtName = nullptr;

    // The stand-in editor: OK gives the record NextName (and a new ID), Cancel changes nothing.
    bool EditorAccepts = true;
    QString NextName;
    // Loaded rows take IDs from 100 up, so none is 1 and refused unless a test sets it.
    int NextID = 100;
    int EditorRuns = 0;
    QList<int> Deleted;
    int Searches = 0;

    // The reload goes through LoadGrid, so it gets the busy cursor and first-row focus checked in
    // a later test. The lambda captures by reference, which works because it runs inside the
    // LoadGrid call.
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
    // Position in the list's storage order, which is not the sorted display order; -1 when the
    // name is absent.
    int IndexOf(const QString& name) const {
        for (int i = 0; i < List.Count(); ++i)
            if (List.Item(i)->Name == name)
                return i;
        return -1;
    }
    // Names in display order, read from the grid cells after sorting.
    QStringList Shown() const {
        QStringList names;
        for (int row = 0; row < Grid->RowCount(); ++row)
            names << Grid->CellText(row, 0);
        return names;
    }
    // Maps the focused grid row to its record. The null check gives an empty name when no record
    // is focused.
    QString FocusedName() const {
        const TStaffRow* row = List.Item(Grid->FocusedRecordIndex());
        return row ? row->Name : QString();
    }

protected:
    // The data source is set before sorting by column 0. KeepColumnWidths stores widths under the
    // "Staff" key read back in the width test. RunActionOnEnter makes Enter in edtName run the
    // search action.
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
        // Returning false on cancel happens before the row is touched, so a cancelled edit changes
        // nothing. ID 0 marks a new row, which takes the next ID.
        flows.RunEditor = [this](TStaffRow& row) {
            ++EditorRuns;
            if (!EditorAccepts)
                return false;
            if (row.ID == 0)
                row.ID = NextID++;
            row.Name = NextName;
            return true;
        };
        // A non-empty text refuses the delete and is shown instead of the question; only ID 1 is
        // refused.
        flows.Refusal = [](const TStaffRow& row) {
            return row.ID == 1 ? QStringLiteral("This user can not be deleted!") : QString();
        };
        flows.SetConfirmation("Are you sure you want to delete this user?");
        // Records the deleted ID in place of a store.
        flows.StoreDelete = [this](const TStaffRow& row) { Deleted << row.ID; };
    }
    void SearchRecords() override { ++Searches; }
};

class SectionFrameworkTest : public ::testing::Test {
protected:
    // The tests treat role 1 as the administrator; some switch to role 2 for an ordinary user.
    SectionFrameworkTest() { Hotel.Store().CurrentUser().RoleID = 1; }
    // Destroys the form while User and Hotel still exist. Otherwise User, declared after Form,
    // would be destroyed first.
    ~SectionFrameworkTest() override { Form.reset(); }

    // Replacing Form destroys any earlier form, which saves its column widths, before the new one
    // is initialized and optionally loaded.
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
    // Aliases for the test user's shown messages and for the answer given to yes/no questions.
    QStringList& Messages = User.Messages;
    bool& Answer = User.AnswerYes;
};

TEST_F(SectionFrameworkTest, StandardActionsTakeTheirCaptionsFromTheSectionsCatalogue) {
    // Only the Add caption has an entry, so Edit, Delete and Search keep their defaults. The
    // export hint becomes the export picture's tooltip.
    Hotel.Store().Catalogue().insert("TestSectionForm_AddAction", "&New...");
    Hotel.Store().Catalogue().insert("Global_ExportHint", "Export the list");
    TTestSectionForm& form = Create();
    EXPECT_EQ(form.AddAction()->text(), "&New...");
    EXPECT_EQ(form.EditAction()->text(), "&Edit...");
    EXPECT_EQ(form.DeleteAction()->text(), "&Delete");
    EXPECT_EQ(form.SearchAction()->text(), "Search(F5)");
    EXPECT_EQ(form.SearchAction()->shortcut(), QKeySequence(Qt::Key_F5));
    // The buttons are found by name and must show their action's caption.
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
    // Sorting puts Bert at row 1 between Anna and Carl, and the focus follows the new record
    // there. Aaron then sorts to row 0.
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
    // The editor ran once but returned false, so the count stays 2 and the focus stays on Bert at
    // row 1.
    TTestSectionForm& form = Create({"Anna", "Bert"});
    form.Grid->FocusRow(1);
    form.EditorAccepts = false;
    form.AddAction()->trigger();
    EXPECT_EQ(form.EditorRuns, 1);
    EXPECT_EQ(form.List.Count(), 2);
    EXPECT_EQ(form.FocusedName(), "Bert");
}

TEST_F(SectionFrameworkTest, DeletingTheOnlyRowDisablesEditAndDelete) {
    // Answer is yes by default, so the one question is followed by the delete. With no rows,
    // nothing is focused, so Edit, Delete and the Delete button are disabled while Add stays
    // enabled.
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
        // Each case gets a fresh form, because Create discards the previous one.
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
    // With ID 1 the refusal text is shown and no confirmation is asked.
    form.List.Item(form.IndexOf("Admin"))->ID = 1; // the built-in user
    form.Grid->FocusRecord(form.IndexOf("Admin"));
    form.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"This user can not be deleted!"})); // no question asked
    EXPECT_EQ(form.List.Count(), 2);

    Messages.clear();
    // A "no" answer leaves Deleted empty and the focus on Bert.
    Answer = false;
    form.Grid->FocusRecord(form.IndexOf("Bert"));
    form.DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_TRUE(form.Deleted.isEmpty());
    EXPECT_EQ(form.FocusedName(), "Bert");
}

TEST_F(SectionFrameworkTest, EditKeepsTheFocusOnTheEditedRecord) {
    // Renaming Anna to Zoe moves her to the last display row, 2. The record keeps its list index,
    // which the focus follows.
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
    // A Focused value of -1 means no record. AdministratorOnly disables everything for others even
    // with a focus. AdministratorDeletes withholds only Delete from them. Any non-negative index,
    // such as 3, counts as focused.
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
    // Role 2 under AdministratorOnly disables Add and Edit, and a double click does not run the
    // editor.
    Hotel.Store().CurrentUser().RoleID = 2;
    TTestSectionForm& form = Create({"Anna"});
    form.SetRoleRule(TRoleRule::AdministratorOnly);
    EXPECT_FALSE(form.AddAction()->isEnabled());
    EXPECT_FALSE(form.EditAction()->isEnabled());
    // A double click does not open the editor either.
    emit form.Grid->RecordDoubleClicked(0);
    EXPECT_EQ(form.EditorRuns, 0);

    Hotel.Store().CurrentUser().RoleID = 1;
    // Changing the role does not refresh the actions, so UpdateActions is called before the double
    // click can open the editor.
    form.UpdateActions();
    EXPECT_TRUE(form.AddAction()->isEnabled());
    form.NextName = "Anna";
    emit form.Grid->RecordDoubleClicked(0);
    EXPECT_EQ(form.EditorRuns, 1);
}

// The Delete key on the grid deletes the focused row, asking first as the
// button does, and only while Delete is allowed.
TEST_F(SectionFrameworkTest, TheDeleteKeyDeletesOnlyWhereDeleteIsAllowed) {
    // Under AdministratorDeletes, role 2 may not delete, so the Delete key does nothing and asks
    // nothing.
    Hotel.Store().CurrentUser().RoleID = 2;
    TTestSectionForm& form = Create({"Anna"});
    form.SetRoleRule(TRoleRule::AdministratorDeletes);
    ASSERT_TRUE(form.Grid->FocusRow(0));
    QTest::keyClick(form.Grid->View(), Qt::Key_Delete);
    EXPECT_TRUE(form.Deleted.isEmpty());
    EXPECT_TRUE(Messages.isEmpty());

    Hotel.Store().CurrentUser().RoleID = 1;
    // After becoming administrator and refreshing, the key asks the same question as the button
    // and deletes.
    form.UpdateActions();
    const int id = form.List.Item(0)->ID;
    QTest::keyClick(form.Grid->View(), Qt::Key_Delete);
    EXPECT_EQ(Messages, QStringList({"Are you sure you want to delete this user?"}));
    EXPECT_EQ(form.Deleted, QList<int>({id}));
}

TEST_F(SectionFrameworkTest, SearchRunsFromEnterInTheSearchField) {
    TTestSectionForm& form = Create();
    // Enter in the search field and the action both run SearchRecords, which is counted once each.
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
    // Formats the row count and the nothing-found flag, so a whole state fits in one comparison.
    const auto status = [&] {
        const TListStatus s = section.ListStatus();
        return QStringLiteral("%1 %2").arg(s.Rows).arg(s.NothingFound ? "nothing found" : "");
    };
    EXPECT_EQ(status(), "2 ");

    section.Append("Carl");
    EXPECT_EQ(status(), "3 ");
    EXPECT_GE(changes.count(), 1);

    // An empty search result gives "0 nothing found". Appending Dora clears the flag and gives "1
    // ". Activate reloads zero rows without the flag because the reload is not a search.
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
    // The failing search shows exactly one message and keeps the list's one row without the flag.
    section.SearchFails = true;
    changes.clear();
    section.SearchAction()->trigger();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(status(), "1 ");

    // A section without a main list reports -1 rows.
    TSectionBaseForm noList;
    noList.Initialize();
    EXPECT_EQ(noList.ListStatus().Rows, -1);
}

TEST_F(SectionFrameworkTest, ColumnWidthsAreSavedWhenTheSectionCloses) {
    TTestSectionForm& form = Create({"Anna"});
    // 64 is the width before anything is saved. Resetting Form saves 150 to Config.ini in the
    // hotel folder under [Staff] colName, and a new form reads it back.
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
    // Each modal dialog goes to this handler, which records its class name and returns false.
    User.OnDialog = [&](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        return false;
    };
    QTest::mouseClick(form.ExportImage(), Qt::LeftButton);
    EXPECT_EQ(shown, "TExportForm");

    // The file offered is named after the screen.
    form.SetScreenTitle("Staff Management");
    QString suggested;
    // Clicking btnExport makes the dialog ask for a file. OnFile records the suggested name and
    // returns an empty path.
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
        // Records the override cursor while the callback runs inside LoadGrid.
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        for (const char* name : {"Carl", "Anna"}) {
            auto row = std::make_unique<TStaffRow>();
            row->Name = name;
            form.List.Add(std::move(row));
        }
    });
    // The wait cursor is removed afterwards, and the focus goes to Anna, first in sort order
    // though added second.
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
    // Only the line edit directly on the panel gets 255. The nested field and the editable combo's
    // editor keep Qt's default 32767, and the plain text editor holds 300 characters.
    LimitTextLengths(&panel);
    EXPECT_EQ(direct->maxLength(), 255);
    EXPECT_EQ(nested->maxLength(), 32767);
    EXPECT_EQ(combo->lineEdit()->maxLength(), 32767);
    memo->setPlainText(QString(300, 'x'));
    EXPECT_EQ(memo->toPlainText().size(), 300);
    direct->setText(QString(300, 'x'));
    EXPECT_EQ(direct->text().size(), 255);
}

// The root and system flags are ints as TGroup stores them. The id defaults to 0.
TGroup MakeGroup(const QString& name, int isRoot, int isSystem, int count, int id = 0) {
    TGroup group;
    group.ID = id;
    group.Name = name;
    group.IsRoot = isRoot;
    group.IsSystem = isSystem;
    group.Count = count;
    return group;
}

// The shown pieces of a caption: text, bold, colour, size and font of each run.
struct TShownRun {
    QString Text;
    bool Bold;
    // An invalid colour means the run sets no foreground, so it uses the default.
    QColor Color;
    qreal Points;
    QString Family;
    bool operator==(const TShownRun&) const = default;
};

// GoogleTest calls this to print runs in failure messages.
void PrintTo(const TShownRun& run, std::ostream* out) {
    *out << '"' << run.Text.toStdString() << "\" " << (run.Bold ? "bold " : "") << run.Points << "pt "
         << (run.Color.isValid() ? run.Color.name().toStdString() : "default") << ' '
         << run.Family.toStdString();
}

// Renders the caption HTML and lists each fragment with its visible format, so tests check what is
// displayed rather than the exact markup.
QList<TShownRun> ShownRuns(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QList<TShownRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A run counts as bold at QFont::Bold or heavier. Only its first font family is kept.
            runs << TShownRun{fragment.text(), format.fontWeight() >= QFont::Bold,
                              format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                               : QColor(),
                              format.fontPointSize(), format.fontFamilies().toStringList().value(0)};
        }
    return runs;
}

TEST(GroupCaption, FollowsTheCaptionRules) {
    const QColor blue(0, 0, 255);
    const QColor darkBlue(0, 0, 128);
    const QString verdana = QStringLiteral("Verdana");
    struct TCase {
        const char* Why;
        TGroup Group;
        bool WithCounts;
        QList<TShownRun> Runs;
    };
    // The root is bold dark blue at 7 points and never shows a count. Without counts, a caption is
    // bold blue at 7 points. With counts it is 8 points: the name is plain for system groups, and
    // the count is shown as "(n)" in blue, or omitted at -1. Markup characters appear literally.
    const TCase cases[] = {
        {"the root group: bold dark blue at 7 points, never a count",
         MakeGroup("All Guests", 1, 1, 40),
         true,
         {{"All Guests", true, darkBlue, 7, verdana}}},
        {"without counts: bold blue at 7 points",
         MakeGroup("VIP", 0, 0, 12),
         false,
         {{"VIP", true, blue, 7, verdana}}},
        {"a user's own group: the name bold, the count in blue",
         MakeGroup("Café Club", 0, 0, 12),
         true,
         {{"Café Club", true, QColor(), 8, verdana}, {"(12)", false, blue, 8, verdana}}},
        {"a built-in group: the name plain",
         MakeGroup("Members", 0, 1, 0),
         true,
         {{"Members", false, QColor(), 8, verdana}, {"(0)", false, blue, 8, verdana}}},
        {"a group that could not be counted: no count",
         MakeGroup("Broken", 0, 0, -1),
         true,
         {{"Broken", true, QColor(), 8, verdana}}},
        {"a name is shown as written, never read as markup",
         MakeGroup("R&D <b>Team</b> \"x\" 'y'", 0, 1, 3),
         true,
         {{"R&D <b>Team</b> \"x\" 'y'", false, QColor(), 8, verdana}, {"(3)", false, blue, 8, verdana}}},
        {"right-to-left names keep their characters",
         MakeGroup(QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), 0, 1, 1),
         false,
         {{QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), true, blue, 7, verdana}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(ShownRuns(GroupCaption(c.Group, c.WithCounts)), c.Runs);
    }
}

TEST(GroupTree, FillsTheRootWithItsGroupsAndRewritesCounts) {
    QTreeWidget tree;
    PrepareGroupTree(&tree);
    TGroupList groups;
    for (const TGroup& group : {MakeGroup("All Guests", 1, 1, 5, 1), MakeGroup("VIP", 0, 0, 2, 7),
                                MakeGroup("Members", 0, 1, 3, 2)})
        groups.Add(std::make_unique<TGroup>(group));
    groups.Item(1)->Description = "Our best guests";

    // Only the root group becomes a top-level item, with the others as its children in list order.
    // The header is hidden, editing is off, and every column from GroupIDColumn on is hidden.
    FillGroupTree(&tree, groups, false);
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree.columnCount(), int(GroupTreeColumnCount));
    for (int column = GroupIDColumn; column < GroupTreeColumnCount; ++column)
        EXPECT_TRUE(tree.isColumnHidden(column)) << column;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_TRUE(top->isExpanded());
    QTreeWidgetItem* vip = top->child(0);
    EXPECT_EQ(vip->text(GroupIDColumn), "7");
    EXPECT_EQ(vip->text(GroupNameColumn), "VIP");
    EXPECT_EQ(vip->text(GroupIsSystemColumn), "0");
    EXPECT_EQ(vip->text(GroupDescriptionColumn), "Our best guests");
    EXPECT_FALSE(vip->icon(GroupCaptionColumn).isNull());
    EXPECT_EQ(vip->text(GroupCaptionColumn), "VIP");
    EXPECT_EQ(vip->data(GroupCaptionColumn, GroupCaptionHtmlRole).toString(),
              GroupCaption(*groups.Item(1), false));

    groups.Item(1)->Count = 12;
    groups.Item(1)->Name = "Renamed"; // only the caption is rewritten
    // Only the caption column, both its HTML and its plain text, is rebuilt from the list. The
    // name column still shows "VIP", and the root caption stays without a count.
    ShowGroupCounts(&tree, groups);
    EXPECT_EQ(vip->data(GroupCaptionColumn, GroupCaptionHtmlRole).toString(),
              GroupCaption(*groups.Item(1), true));
    EXPECT_EQ(vip->text(GroupCaptionColumn), "Renamed(12)");
    EXPECT_EQ(vip->text(GroupNameColumn), "VIP");
    EXPECT_EQ(top->data(GroupCaptionColumn, GroupCaptionHtmlRole).toString(),
              GroupCaption(*groups.Item(0), false));

    // With no current item nothing is selected. SelectTopGroupIfNone selects the top item and
    // returns true only when nothing was current.
    EXPECT_EQ(SelectedGroup(&tree, groups), nullptr);
    EXPECT_TRUE(SelectTopGroupIfNone(&tree));
    EXPECT_EQ(SelectedGroup(&tree, groups), groups.Item(0));
    EXPECT_FALSE(SelectTopGroupIfNone(&tree));
    tree.setCurrentItem(top->child(1));
    EXPECT_EQ(SelectedGroup(&tree, groups), groups.Item(2));

    // Filling with an empty list clears the tree, after which nothing can be selected.
    FillGroupTree(&tree, TGroupList(), true);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(SelectTopGroupIfNone(&tree));
    EXPECT_EQ(SelectedGroup(&tree, groups), nullptr);
}

TEST(GroupTree, TheSelectedGroupIsFoundByItsIDWhenTheListChanged) {
    QTreeWidget tree;
    PrepareGroupTree(&tree);
    TGroupList groups;
    for (const TGroup& group : {MakeGroup("All Rooms", 1, 1, 0, 0), MakeGroup("Single", 0, 1, 1, 4),
                                MakeGroup("Double", 0, 1, 2, 9)})
        groups.Add(std::make_unique<TGroup>(group));
    FillGroupTree(&tree, groups, true);
    tree.setCurrentItem(tree.topLevelItem(0)->child(1)); // Double

    // The list loaded anew: a type went, the others moved up.
    TGroupList reloaded;
    for (const TGroup& group : {MakeGroup("All Rooms", 1, 1, 0, 0), MakeGroup("Double", 0, 1, 2, 9)})
        reloaded.Add(std::make_unique<TGroup>(group));
    // Double keeps ID 9 but is now at position 1, so it is matched by ID, not position. Single's
    // ID 4 is no longer in the list, which gives null.
    ASSERT_NE(SelectedGroup(&tree, reloaded), nullptr);
    EXPECT_EQ(SelectedGroup(&tree, reloaded)->Name, "Double");
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)); // Single, gone
    EXPECT_EQ(SelectedGroup(&tree, reloaded), nullptr);
}

// A failed statement is shown by its reason only (the statement, which may
// quote 50,000 typed characters, goes to the log); no message runs on for pages.
TEST(ShortErrorText, ShowsTheReasonWithoutTheStatementAndStaysShort) {
    const QString statement = QStringLiteral("Select * From Guest Where Name Like '") +
                              QString(50000, QLatin1Char('x')) + QStringLiteral("%'");
    const TSqlError sql(QStringLiteral("LIKE pattern too long"), statement);
    // Only the reason is shown, not the 50,000-character statement.
    EXPECT_EQ(ShortErrorText(sql), QStringLiteral("LIKE pattern too long"));

    const THotelError longOne(QString(5000, QLatin1Char('y')));
    // A 5000-character message is cut to at most 403 characters, while a short one is kept whole.
    EXPECT_LE(ShortErrorText(longOne).size(), 403);
    EXPECT_EQ(ShortErrorText(THotelError(QStringLiteral("disk full"))), QStringLiteral("disk full"));

    TTestUser user;
    // ShowingErrors wraps the throwing lambda. The wrapper it returns catches the error and shows
    // its short text to the user once.
    ShowingErrors(nullptr, [&] { throw sql; })();
    EXPECT_EQ(user.Messages, QStringList{QStringLiteral("LIKE pattern too long")});
}

} // namespace
