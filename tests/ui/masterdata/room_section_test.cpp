// The rooms section over the small booking hotel (Double: 101, 102; Family:
// 201): who may do what, the group tree with its counts and hints and its
// rebuild when room types change, adding, editing and deleting rooms with
// the refusals, the free-room search panel, the tabs with the reservation
// footers, booking from a room's tab, and the room editor.

#include "core/config/data_folder.h"
#include "core/platform/value_conversions.h"
#include "core/store/first_start.h"
#include "demo/demo_hotel.h"
#include "support/stored_rows.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/group_tree.h"
#include "ui/framework/period_chooser.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/masterdata/room_edit_form.h"
#include "ui/masterdata/room_section_form.h"
#include "ui/reservations/booking_hotel.h"
#include "ui/reservations/rate_select_form.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/room_select_form.h"
#include "ui/shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace booking;

// The fixture adds the booking hotel's helpers to a gtest fixture; the hotel's store, Book, Day,
// the room IDs, User, Script and FocusWhere all come from TBookingHotel.
class RoomSectionTest : public ::testing::Test, public TBookingHotel {
protected:
    // Destroys the section in the destructor body, before the TBookingHotel base is torn down.
    ~RoomSectionTest() override { Section.reset(); }

    // Replaces any section opened before. The lambda is how the section's reservation tab opens
    // the reservation editor. Initialize runs before Activate, so the section is built before it
    // is shown as active.
    TRoomSectionForm& Open() {
        Section = std::make_unique<TRoomSectionForm>(
            [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
        Section->resize(1100, 700);
        Section->Initialize();
        Section->Activate();
        return *Section;
    }
    // Only the in-memory role of the current user changes, and the role test calls this before
    // Open.
    void LogInAsOrdinaryUser() { Store().CurrentUser().RoleID = UserRoleID; }

    // Looked up by object name each time; it is null when no section is open.
    QTreeWidget* Tree() const { return Section->findChild<QTreeWidget*>(QStringLiteral("lstMain")); }
    // The plain captions: the top node, then its children.
    QStringList TreeCaptions() const {
        QStringList captions;
        QTreeWidgetItem* top = Tree()->topLevelItem(0);
        if (!top)
            return captions;
        captions << top->text(GroupCaptionColumn);
        for (int i = 0; i < top->childCount(); ++i)
            captions << top->child(i)->text(GroupCaptionColumn);
        return captions;
    }
    // Matches the name column, which holds the name without the count: "Family", not "Family(1)".
    // Returns null when no group has that name.
    QTreeWidgetItem* Node(const QString& name) const {
        QTreeWidgetItem* top = Tree()->topLevelItem(0);
        if (top && top->text(GroupNameColumn) == name)
            return top;
        for (int i = 0; top && i < top->childCount(); ++i)
            if (top->child(i)->text(GroupNameColumn) == name)
                return top->child(i);
        return nullptr;
    }
    void SelectGroup(const QString& name) {
        QTreeWidgetItem* node = Node(name);
        ASSERT_NE(node, nullptr) << name.toStdString();
        // Making the node current is what makes the section show that group's rooms.
        Tree()->setCurrentItem(node);
    }
    QString SelectedGroup() const {
        const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(GroupNameColumn);
    }

    // The default column 0 gives the room names in the room table and the reservation codes in the
    // reservation grid.
    static QStringList Column(const TDataGrid& grid, int column = 0) {
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, column);
        return texts;
    }
    QStringList ShownRooms() const { return Column(*Section->RoomTable()); }
    QStringList ShownReservations() const { return Column(*Section->Reservations()->Grid()); }
    QString FocusedRoomName() const {
        const TRoom* room = Section->FocusedRoom();
        return room ? room->Name : QString();
    }
    // Fails when the room is not among the section's shown rooms, for example when it belongs to
    // another group.
    bool FocusRoom(const QString& name) {
        return FocusWhere(*Section->RoomTable(), Section->Rooms(),
                          [&](const TRoom& r) { return r.Name == name; });
    }
    int StoredRoomID(const QString& name) {
        TRoom room;
        // Returns 0 when no stored room has the name; the delete tests use this to see whether a
        // room is still stored.
        return Store().FindRoomByName(name, room) ? room.ID : 0;
    }

    // The room editor as the user fills it in: `fill` sets the fields; OK is pressed when it is enabled.
    void ScriptRoomEditor(std::function<void(TRoomEditForm&)> fill) {
        // fill is captured by value, so the script can run after this call returns. If fill leaves
        // OK disabled, the form is never confirmed and the editor counts as cancelled.
        Script<TRoomEditForm>(QStringLiteral("RoomEditForm"), [fill](TRoomEditForm& form) {
            fill(form);
            if (form.OKButton()->isEnabled())
                form.ConfirmOK();
        });
    }
    void ScriptGuestAndRate(const QString& guest) {
        // Finds the guest by name, focuses that guest's row and confirms. The rate dialog is
        // confirmed with whatever rate it starts on.
        Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"), [guest](TGuestSelectForm& form) {
            form.NameEdit()->setText(guest);
            form.Search();
            ASSERT_TRUE(
                FocusWhere(*form.Grid(), form.Guests(), [&](const TGuest& g) { return g.Name == guest; }));
            form.ConfirmOK();
        });
        Script<TRateSelectForm>(QStringLiteral("RateSelectForm"),
                                [](TRateSelectForm& form) { form.ConfirmOK(); });
    }

    std::unique_ptr<TRoomSectionForm> Section;
};

// --- roles and actions

struct TRoleCase {
    const char* Label;
    bool Administrator;
    bool RoomFocused;
    bool ReservationFocused;
    // Expected: Add, Edit, Delete of rooms; Add, Edit, Delete of the room's reservations.
    bool Add, Edit, Delete, ReservationAdd, ReservationEdit, ReservationDelete;
};

void PrintTo(const TRoleCase& c, std::ostream* os) {
    *os << c.Label;
}

class RoomSectionRoleTest : public RoomSectionTest, public ::testing::WithParamInterface<TRoleCase> {};

TEST_P(RoomSectionRoleTest, ActionsFollowTheRoleAndTheFocus) {
    const TRoleCase& c = GetParam();
    if (!c.Administrator)
        LogInAsOrdinaryUser();
    if (c.ReservationFocused)
        Book(QStringLiteral("ANNA"), Room102, Day(3, 10), Day(3, 12));
    TRoomSectionForm& section = Open();
    if (c.RoomFocused) {
        ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    } else {
        // A room type without rooms.
        TRoomType empty;
        // A type with no rooms: choosing its group leaves no room focused.
        empty.Name = QStringLiteral("Attic");
        empty.AdultNum = 1;
        Store().SaveRoomType(empty);
        SelectGroup(QStringLiteral("Attic"));
        ASSERT_TRUE(ShownRooms().isEmpty());
    }
    EXPECT_EQ(section.Reservations()->Grid()->FocusedRecordIndex() >= 0, c.ReservationFocused);
    // Called directly so the enabled states are checked after the focus changes above.
    section.UpdateActions();
    EXPECT_EQ(section.AddAction()->isEnabled(), c.Add);
    EXPECT_EQ(section.EditAction()->isEnabled(), c.Edit);
    EXPECT_EQ(section.DeleteAction()->isEnabled(), c.Delete);
    EXPECT_EQ(section.Reservations()->AddAction()->isEnabled(), c.ReservationAdd);
    EXPECT_EQ(section.Reservations()->EditAction()->isEnabled(), c.ReservationEdit);
    EXPECT_EQ(section.Reservations()->DeleteAction()->isEnabled(), c.ReservationDelete);
    EXPECT_TRUE(section.SearchAction()->isEnabled());
    EXPECT_EQ(section.Reservations()->AddAction()->objectName(), "ReservationAddAction");

    // A disabled action does nothing, even when triggered.
    int dialogs = 0;
    // Each dialog is counted and cancelled, so Add opens the room editor at most once and stores
    // nothing.
    User.OnDialog = [&dialogs](QDialog&) {
        ++dialogs;
        return false;
    };
    section.AddAction()->trigger();
    section.DeleteAction()->trigger();
    EXPECT_EQ(dialogs, c.Add ? 1 : 0);
    // Only an enabled Delete gets as far as the refusal, and it comes as exactly one message.
    EXPECT_EQ(User.Messages.size(), c.Delete ? 1 : 0); // the refusal: room 102 is booked ahead
}

// Worked rows: an ordinary user with a booked room may add and edit reservations but may not
// delete them and may not change rooms. An administrator without a focused room may only add a
// room. Without a focused room, no reservation action is enabled for either role.
INSTANTIATE_TEST_SUITE_P(Roles, RoomSectionRoleTest,
                         ::testing::Values(TRoleCase{"administrator with a booked room", true, true, true,
                                                     true, true, true, true, true, true},
                                           TRoleCase{"administrator without a room", true, false, false, true,
                                                     false, false, false, false, false},
                                           TRoleCase{"ordinary user with a booked room", false, true, true,
                                                     false, false, false, true, true, false},
                                           TRoleCase{"ordinary user with a room without bookings", false,
                                                     true, false, false, false, false, true, false, false},
                                           TRoleCase{"ordinary user without a room", false, false, false,
                                                     false, false, false, false, false, false}));

// --- groups

TEST_F(RoomSectionTest, TreeShowsAllRoomsAndOneGroupPerTypeWithItsCount) {
    TRoomSectionForm& section = Open();
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(2)", "Family(1)"}));
    EXPECT_EQ(SelectedGroup(), "All Rooms");
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "201"}));
    EXPECT_EQ(FocusedRoomName(), "101");
    // The rooms' own type is a hidden column.
    const TDataGrid& grid = *section.RoomTable();
    // The room type column is hidden while a capacity column such as the smoking flag is shown.
    EXPECT_FALSE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colRoomType"))));
    EXPECT_TRUE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colCanSmoking"))));

    SelectGroup(QStringLiteral("Family"));
    EXPECT_EQ(ShownRooms(), QStringList{"201"});
    // Choosing a group also moves the rate tab to the rates of its first room.
    EXPECT_EQ(Column(*section.RateTable()), (QStringList{"Family standard", "Family weekend"}));
    // Captions are rich text: a type's name, then its count in blue.
    EXPECT_EQ(Node(QStringLiteral("Family"))->text(GroupCaptionColumn), QStringLiteral("Family(1)"));
    EXPECT_TRUE(Node(QStringLiteral("Family"))
                    ->data(GroupCaptionColumn, GroupCaptionHtmlRole)
                    .toString()
                    .contains(QStringLiteral("<span style=\"color:#0000ff\">(1)</span>")));
}

TEST_F(RoomSectionTest, HintFollowsTheMouseOverTheGroups) {
    TRoomSectionForm& section = Open();
    // The section is shown so the tree has laid-out items whose rectangles can be hovered.
    section.show();
    EXPECT_EQ(section.TreeHint(), "All RoomTypes");
    EXPECT_EQ(Tree()->toolTip(), "All RoomTypes");
    // Sends a mouse move straight to the tree's viewport and handles it at once, with no event
    // loop.
    auto moveTo = [this](const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, Tree()->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Tree()->viewport(), &move);
    };
    moveTo(Tree()->visualItemRect(Node(QStringLiteral("Family"))).center());
    // The hint's lines are split on carriage returns. The labels are padded to one width, and a
    // number is followed by a space.
    const QStringList lines = section.TreeHint().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 7) << section.TreeHint().toStdString();
    EXPECT_EQ(lines[0], "Family");
    EXPECT_EQ(lines[1], "Adult No.     : 4 ");
    EXPECT_EQ(lines[2], "Children No.  : 2 ");
    EXPECT_EQ(lines[6], "Can Smoking   : No");

    moveTo(Tree()->visualItemRect(Node(QStringLiteral("All Rooms"))).center());
    // The top node has no description, so its hint is the name alone.
    EXPECT_EQ(section.TreeHint(), "All Rooms"); // no description, no second line
    // Below the last node the hint stays.
    moveTo(QPoint(5, Tree()->viewport()->height() - 2));
    EXPECT_EQ(section.TreeHint(), "All Rooms");
}

TEST_F(RoomSectionTest, StoredRoomTypeChangesRebuildTheGroupsKeepingTheChosenOne) {
    TRoomSectionForm& section = Open();
    // Double is chosen first, so the test can see that the choice survives the rebuilds below.
    SelectGroup(QStringLiteral("Double"));

    // Added in the room types section: a new group without rooms, also in the search panel's box.
    TRoomType attic;
    attic.Name = QStringLiteral("Attic");
    attic.AdultNum = 1;
    // The section is not called between this save and the checks, so it must follow the store's
    // change by itself.
    Store().SaveRoomType(attic);
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(2)", "Family(1)", "Attic(0)"}));
    EXPECT_EQ(SelectedGroup(), "Double");
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102"}));
    // Page 1 holds the search panel; the empty first entry of its type box stands for any type.
    section.NavigationBar()->setCurrentIndex(1);
    QStringList types;
    for (int i = 0; i < section.RoomTypeBox()->count(); ++i)
        types << section.RoomTypeBox()->itemText(i);
    EXPECT_EQ(types, (QStringList{"", "Double", "Family", "Attic"}));

    // Renamed: the same group under its new name, still chosen; its capacity
    // reaches the rooms, whose hidden type name stays until they are saved.
    TRoomTypeList list;
    Store().LoadRoomTypes(list);
    TRoomType doubleType = *list.FindByName(QStringLiteral("Double"));
    doubleType.Name = QStringLiteral("Twin");
    doubleType.AdultNum = 3;
    Store().SaveRoomType(doubleType);
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Twin(2)", "Family(1)", "Attic(0)"}));
    EXPECT_EQ(SelectedGroup(), "Twin");
    const TDataGrid& grid = *section.RoomTable();
    // The new capacity of 3 reaches both rooms at once, while their stored type name is still
    // "Double".
    EXPECT_EQ(Column(grid, grid.ColumnIndex(QStringLiteral("colAdultNum"))), (QStringList{"3", "3"}));
    EXPECT_EQ(Column(grid, grid.ColumnIndex(QStringLiteral("colRoomType"))),
              (QStringList{"Double", "Double"}));

    // Deleted while chosen (a type without rooms and rates, which the store
    // lets go): the groups without it, all rooms shown.
    SelectGroup(QStringLiteral("Attic"));
    EXPECT_EQ(ShownRooms(), QStringList{});
    // The chosen group disappears, so the choice falls back to the top node.
    Store().DeleteRoomType(attic.ID);
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Twin(2)", "Family(1)"}));
    EXPECT_EQ(SelectedGroup(), "All Rooms");
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "201"}));
}

// --- rooms

TEST_F(RoomSectionTest, AddedRoomIsFocusedInItsGroupAndTheCountsFollow) {
    TRoomSectionForm& section = Open();
    SelectGroup(QStringLiteral("Double"));
    ScriptRoomEditor([](TRoomEditForm& form) {
        form.NameEdit()->setText(QStringLiteral("100"));
        form.TypeBox()->setCurrentText(QStringLiteral("Double"));
    });
    section.AddAction()->trigger();
    // The new room is added after the rows already shown, not sorted in by name.
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "100"}));
    EXPECT_EQ(FocusedRoomName(), "100");
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(3)", "Family(1)"}));
    // The tabs follow the new room.
    EXPECT_EQ(Column(*section.RateTable()), (QStringList{"Double standard", "Double weekend"}));
    EXPECT_TRUE(ShownReservations().isEmpty());

    // A room of another type is stored but not shown in this group.
    ScriptRoomEditor([](TRoomEditForm& form) {
        form.NameEdit()->setText(QStringLiteral("202"));
        form.TypeBox()->setCurrentText(QStringLiteral("Family"));
    });
    section.AddAction()->trigger();
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "100"}));
    // Room 202 is stored but not shown in the Double group, so the focus falls back to the first
    // row.
    EXPECT_EQ(FocusedRoomName(), "101");
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(3)", "Family(2)"}));

    // Cancelled: nothing changes.
    Scripts.remove(QStringLiteral("RoomEditForm"));
    Script<TRoomEditForm>(QStringLiteral("RoomEditForm"), [](TRoomEditForm&) {});
    section.AddAction()->trigger();
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "100"}));
}

TEST_F(RoomSectionTest, EditedRoomMovesToItsNewGroupAndTheListShowsWhatIsStored) {
    TRoomSectionForm& section = Open();
    SelectGroup(QStringLiteral("Double"));
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    ScriptRoomEditor([](TRoomEditForm& form) {
        EXPECT_EQ(form.windowTitle(), "Edit Room");
        EXPECT_EQ(form.NameEdit()->text(), "102");
        EXPECT_EQ(form.TypeBox()->currentText(), "Double");
        form.TypeBox()->setCurrentText(QStringLiteral("Family"));
        form.PhoneEdit()->setText(QStringLiteral("7102"));
    });
    section.EditAction()->trigger();
    // Room 102 now has the Family type, so it leaves the Double group at once.
    EXPECT_EQ(ShownRooms(), QStringList{"101"});
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(1)", "Family(2)"}));
    SelectGroup(QStringLiteral("Family"));
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    EXPECT_EQ(section.FocusedRoom()->Phone, "7102");
    EXPECT_EQ(section.FocusedRoom()->AdultNum, 4); // the new type's capacity
    EXPECT_EQ(section.FocusedRoom()->RoomType, "Family");

    // A name another room has is refused and the editor stays open.
    ScriptRoomEditor([](TRoomEditForm& form) { form.NameEdit()->setText(QStringLiteral("201")); });
    section.EditAction()->trigger();
    EXPECT_EQ(User.Messages, QStringList{"This room exists"});
    EXPECT_EQ(StoredRoomID(QStringLiteral("102")), Room102);
}

TEST_F(RoomSectionTest, RoomWithABookingThatHasNotEndedIsNotDeleted) {
    // Days from today on, whatever day the test runs.
    const QDate today = TDateField::Today();
    // INHOUSE ends today and still counts as not ended, so room 101 has 2 such bookings: COMING
    // and INHOUSE. The cancelled booking is on 102.
    Book(QStringLiteral("COMING"), Room101, today.addDays(20), today.addDays(22));
    Book(QStringLiteral("INHOUSE"), Room101, today.addDays(-2), today);
    Book(QStringLiteral("CANCELLED"), Room102, today.addDays(20), today.addDays(22), StatusCancel);
    TRoomSectionForm& section = Open();

    ASSERT_TRUE(FocusRoom(QStringLiteral("101")));
    section.DeleteAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_TRUE(User.Messages[0].startsWith(
        QStringLiteral("This room still has 2 reservation(s) that have not ended.")))
        << User.Messages[0].toStdString();
    // The refusal is only information; the user is not asked anything.
    EXPECT_EQ(User.MessageKinds[0], TMessageKind::Info);
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "201"}));
    EXPECT_EQ(StoredRoomID(QStringLiteral("101")), Room101);

    // Only a cancelled booking: the question tells what leaves the reports; No keeps the room.
    User.Messages.clear();
    // The test user answers No to the delete question.
    User.AnswerYes = false;
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    section.DeleteAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_EQ(User.Messages[0],
              "This room has 1 past or cancelled reservation(s). Once the room is deleted they "
              "no longer appear in the room reports.\nAre you sure you want to delete this room?");
    EXPECT_EQ(StoredRoomID(QStringLiteral("102")), Room102);

    // Yes: gone from the list, the focus one row up, the counts follow; its bookings stay.
    User.AnswerYes = true;
    section.DeleteAction()->trigger();
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "201"}));
    // Room 102 was the second row; after its delete the focus goes one row up, to 101.
    EXPECT_EQ(FocusedRoomName(), "101");
    EXPECT_EQ(TreeCaptions(), (QStringList{"All Rooms", "Double(1)", "Family(1)"}));
    EXPECT_EQ(StoredRoomID(QStringLiteral("102")), 0);
    // The delete removes the room only; this count shows that a booking row is still stored and
    // not marked deleted.
    EXPECT_EQ(Count(QStringLiteral("Select ID From Reservation Where RoomID = 2 And IsDelete = 0")), 1);

    // A room never booked: the plain question.
    User.Messages.clear();
    ASSERT_TRUE(FocusRoom(QStringLiteral("201")));
    // The test user still answers Yes, so room 201 is deleted after the plain question.
    section.DeleteAction()->trigger();
    EXPECT_EQ(User.Messages, QStringList{"Are you sure you want to delete this room?"});
    EXPECT_EQ(ShownRooms(), QStringList{"101"});
}

// The section's own check found the room free, but while its question was
// open another desk booked it: the store refuses the delete, and the room
// stays on the list.
TEST_F(RoomSectionTest, ARoomBookedWhileTheQuestionWasOpenIsNotDeleted) {
    const QDate today = TDateField::Today();
    TRoomSectionForm& section = Open();
    ASSERT_TRUE(FocusRoom(QStringLiteral("201")));
    // Runs when a message is shown. At the question it books room 201 for a few days ahead, then
    // answers Yes, so the store sees the new booking when the delete is carried out.
    User.OnMessage = [&](TMessageKind kind, const QString&) {
        if (kind == TMessageKind::Question)
            Book(QStringLiteral("MEANWHILE"), Room201, today.addDays(3), today.addDays(5));
        return true;
    };
    section.DeleteAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 2);
    EXPECT_EQ(User.Messages[0], "Are you sure you want to delete this room?");
    EXPECT_TRUE(User.Messages[1].startsWith(
        QStringLiteral("This room still has 1 reservation(s) that have not ended.")))
        << User.Messages[1].toStdString();
    EXPECT_EQ(User.MessageKinds[1], TMessageKind::Info);
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102", "201"}));
    EXPECT_EQ(StoredRoomID(QStringLiteral("201")), Room201);
}

// --- search panel

TEST_F(RoomSectionTest, SearchListsTheRoomsFreeForTheStay) {
    Book(QStringLiteral("ANNA"), Room101, Day(5, 1), Day(5, 3));
    Book(QStringLiteral("GONE"), Room102, Day(5, 1), Day(5, 3), StatusCancel);
    TRoomSectionForm& section = Open();
    SelectGroup(QStringLiteral("Family"));
    section.NavigationBar()->setCurrentIndex(1);
    // Check-out is cleared before check-in is set, so the check-in rule cannot move it, and the
    // given Out is what stays.
    auto search = [&](int adults, int children, const QDate& in, const QDate& out, const QString& type) {
        section.AdultEdit()->setValue(adults);
        section.ChildrenEdit()->setValue(children);
        section.CheckOutEdit()->SetDate(QDate());
        section.CheckInEdit()->SetDate(in);
        section.CheckOutEdit()->SetDate(out);
        section.RoomTypeBox()->setCurrentText(type);
        section.SearchAction()->trigger();
        return ShownRooms();
    };
    struct TCase {
        const char* Why;
        int Adults, Children;
        QDate In, Out;
        const char* Type;
        QStringList Expected;
    };
    // Worked cases: ANNA holds 101 from Day(5, 1) to Day(5, 3), so a stay from Day(5, 2) to Day(5,
    // 4) overlaps it and leaves 102 and 201; 102's own booking is cancelled and does not block it.
    // Arriving on Day(5, 3), the day ANNA leaves, does not overlap, so all three rooms are free.
    // Two children are more than a Double room takes.
    const TCase cases[] = {
        {"two adults, one child, every type", 2, 1, Day(5, 2), Day(5, 4), "", {"102", "201"}},
        {"arriving as 101 leaves", 1, 0, Day(5, 3), Day(5, 5), "", {"101", "102", "201"}},
        {"one type", 1, 0, Day(5, 2), Day(5, 4), "Double", {"102"}},
        {"too many children", 1, 2, Day(5, 2), Day(5, 4), "Double", {}},
        {"leaving before arriving", 1, 0, Day(5, 10), Day(5, 8), "", {}},
        {"arriving and leaving the same day", 1, 0, Day(5, 10), Day(5, 10), "", {"101", "102", "201"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(search(c.Adults, c.Children, c.In, c.Out, QString::fromLatin1(c.Type)), c.Expected);
    }
    // The tree keeps its choice; choosing a group shows its rooms again.
    EXPECT_EQ(SelectedGroup(), "Family");
    SelectGroup(QStringLiteral("Double"));
    EXPECT_EQ(ShownRooms(), (QStringList{"101", "102"}));

    // A room taken out of service is never offered.
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    ScriptRoomEditor([](TRoomEditForm& form) { form.StatusCheck()->setChecked(false); });
    section.EditAction()->trigger();
    EXPECT_EQ(search(1, 0, Day(5, 2), Day(5, 4), QString()), QStringList{"201"});
}

TEST_F(RoomSectionTest, SearchPanelStartsTonightAndCheckInPushesCheckOut) {
    TRoomSectionForm& section = Open();
    const QDate today = TDateField::Today();
    // The adults box starts at 1, which is also its least value, and the children box starts at 0.
    EXPECT_EQ(section.AdultEdit()->value(), 1);
    EXPECT_EQ(section.AdultEdit()->minimum(), 1);
    EXPECT_EQ(section.ChildrenEdit()->value(), 0);
    EXPECT_EQ(section.CheckInEdit()->Date(), today);
    EXPECT_EQ(section.CheckOutEdit()->Date(), today.addDays(1));

    section.CheckOutEdit()->SetDate(Day(5, 4));
    // Check-out is moved only when check-in falls after it: Day(5, 9) pushes it to Day(5, 10),
    // while the same day or an earlier one leaves it alone.
    section.CheckInEdit()->SetDate(Day(5, 4)); // the same day: left alone
    EXPECT_EQ(section.CheckOutEdit()->Date(), Day(5, 4));
    section.CheckInEdit()->SetDate(Day(5, 9));
    EXPECT_EQ(section.CheckOutEdit()->Date(), Day(5, 10));
    section.CheckInEdit()->SetDate(Day(5, 1)); // earlier: left alone
    EXPECT_EQ(section.CheckOutEdit()->Date(), Day(5, 10));
}

// --- tabs

TEST_F(RoomSectionTest, TabsShowTheFocusedRoomsRatesAmenitiesAndBookingsWithTheirSums) {
    TReservation anna = Book(QStringLiteral("ANNA"), Room102, Day(3, 10), Day(3, 12));
    TReservation ben = Book(QStringLiteral("BEN"), Room102, Day(4, 1), Day(4, 4));
    Book(QStringLiteral("OTHER"), Room101, Day(3, 10), Day(3, 12));
    // BEN is stored as paid 50 before the section opens, so the footers sum stored values. OTHER
    // is on 101 and must not be counted.
    ben.Paid = 50;
    ben.Balance = ben.Total - 50;
    Store().SaveReservation(ben);
    TRoomSectionForm& section = Open();
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    // The latest departure first.
    EXPECT_EQ(ShownReservations(), (QStringList{"BEN", "ANNA"}));
    EXPECT_EQ(Column(*section.RateTable()), (QStringList{"Double standard", "Double weekend"}));

    const TDataGrid& grid = *section.Reservations()->Grid();
    auto footer = [&grid](const char* column) {
        return grid.FooterText(grid.ColumnIndex(QString::fromLatin1(column)));
    };
    // Two and three weekday nights at 100.
    ASSERT_EQ(anna.Total + ben.Total, 500);
    // 500 in total, less the 50 paid, gives the balance of 450; the code column has no footer.
    EXPECT_EQ(footer("colReservationTotal"), "Total $500.00");
    EXPECT_EQ(footer("colReservationPaid"), "Total $50.00");
    EXPECT_EQ(footer("colReservationBalance"), "Total $450.00");
    EXPECT_TRUE(footer("colReservationCode").isEmpty());
    EXPECT_FALSE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colReservationGuestEmail"))));
    EXPECT_TRUE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colReservationCheckInDate"))));

    // Another room: its own bookings only.
    ASSERT_TRUE(FocusRoom(QStringLiteral("201")));
    // With no bookings, the total footer still shows a zero sum rather than staying empty.
    EXPECT_TRUE(ShownReservations().isEmpty());
    EXPECT_EQ(footer("colReservationTotal"), "Total $0.00");
    EXPECT_EQ(Column(*section.RateTable()), (QStringList{"Family standard", "Family weekend"}));
}

TEST_F(RoomSectionTest, BookingFromARoomsTabIsForThatRoomAndTheTabShowsOnlyItsBookings) {
    // A new booking starts tonight: the plan prices this year and the next too.
    for (int year : {TDateField::Today().year(), TDateField::Today().year() + 1}) {
        QStringList plan;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            plan << QStringLiteral("1");
        Store().SaveRatePlanYear(year, plan.join(QLatin1Char('|')));
    }
    TRoomSectionForm& section = Open();
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    QString roomShown;
    ScriptGuestAndRate(QStringLiteral("Ben Cole"));
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"),
                                 [&roomShown](TReservationEditForm& form) {
                                     roomShown = form.RoomEdit()->text();
                                     ASSERT_TRUE(form.ChooseGuest());
                                     ASSERT_TRUE(form.ChooseRate());
                                     form.ConfirmOK();
                                 });
    section.Reservations()->AddAction()->trigger();
    EXPECT_EQ(roomShown, "102");
    // The tab lists only room 102's bookings, and the new one is focused.
    ASSERT_EQ(section.ReservationRecords().Count(), 1);
    const TReservation booked = *section.ReservationRecords().Item(0);
    EXPECT_EQ(booked.RoomID, Room102);
    EXPECT_EQ(booked.GuestName, "Ben Cole");
    EXPECT_EQ(section.Reservations()->Grid()->FocusedRecordIndex(), 0);
    EXPECT_EQ(Stored(booked.ID).RoomID, Room102);

    // Booked into another room in the editor: stored there, not shown here.
    QString otherRoom = QStringLiteral("201");
    // otherRoom is captured by reference, so changing it below makes this same script pick room
    // 101.
    Script<TRoomSelectForm>(QStringLiteral("RoomSelectForm"), [&otherRoom](TRoomSelectForm& form) {
        form.Search();
        ASSERT_TRUE(
            FocusWhere(*form.Grid(), form.Rooms(), [&](const TRoom& r) { return r.Name == otherRoom; }));
        form.ConfirmOK();
    });
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseGuest());
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_EQ(form.RoomEdit()->text(), "201");
        ASSERT_TRUE(form.ChooseRate());
        form.ConfirmOK();
    });
    section.Reservations()->AddAction()->trigger();
    // Both bookings are stored, but only the one for room 102 stays on its tab.
    EXPECT_EQ(LiveReservations(), 2);
    EXPECT_EQ(ShownReservations().size(), 1);
    for (const auto& reservation : section.ReservationRecords())
        EXPECT_EQ(reservation->RoomID, Room102);

    // Moved to another room while editing: it leaves the tab.
    otherRoom = QStringLiteral("101");
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [](TReservationEditForm& form) {
        ASSERT_TRUE(form.ChooseRoom());
        ASSERT_TRUE(form.ChooseRate());
        form.ConfirmOK();
    });
    // Edits the focused booking, the first one made here, and moves it to room 101.
    section.Reservations()->EditAction()->trigger();
    EXPECT_TRUE(ShownReservations().isEmpty());
    EXPECT_EQ(Stored(booked.ID).RoomID, Room101);
}

TEST_F(RoomSectionTest, DeletingAReservationAsksAndLeavesTheRoomsOtherBookings) {
    Book(QStringLiteral("ANNA"), Room102, Day(3, 10), Day(3, 12));
    Book(QStringLiteral("BEN"), Room102, Day(4, 1), Day(4, 4));
    TRoomSectionForm& section = Open();
    ASSERT_TRUE(FocusRoom(QStringLiteral("102")));
    section.Reservations()->DeleteAction()->trigger();
    // The latest departure is listed first, so the delete is asked about BEN, the first row.
    EXPECT_EQ(User.Messages, QStringList{"Delete reservation BEN of Anna Berg?"}); // the first row
    EXPECT_EQ(ShownReservations(), QStringList{"ANNA"});
    EXPECT_EQ(LiveReservations(), 1);
}

// --- room editor

TEST_F(RoomSectionTest, NewRoomStartsAvailableAndTakesItsTypesCapacity) {
    TRoom room;
    TRoomEditForm form;
    form.Prepare(room);
    EXPECT_EQ(form.windowTitle(), "Add Room");
    EXPECT_EQ(form.AdultEdit()->value(), 1);
    EXPECT_TRUE(form.StatusCheck()->isChecked());
    // The capacity and equipment fields are disabled; only the type fills them.
    EXPECT_FALSE(form.AdultEdit()->isEnabled());
    EXPECT_FALSE(form.BedTypeBox()->isEnabled());
    EXPECT_FALSE(form.SmokingCheck()->isEnabled());
    // The type box lists the hotel's two room types.
    EXPECT_EQ(form.TypeBox()->count(), 2);
    EXPECT_FALSE(form.OKButton()->isEnabled());

    // OK needs a name and a type.
    form.NameEdit()->setText(QStringLiteral("301"));
    EXPECT_FALSE(form.OKButton()->isEnabled());
    form.TypeBox()->setCurrentText(QStringLiteral("Family"));
    EXPECT_TRUE(form.OKButton()->isEnabled());
    // Choosing Family copies its capacity into the form: 4 adults and 2 children.
    EXPECT_EQ(form.AdultEdit()->value(), 4);
    EXPECT_EQ(form.ChildrenEdit()->value(), 2);
    form.NameEdit()->clear();
    EXPECT_FALSE(form.OKButton()->isEnabled());

    form.NameEdit()->setText(QStringLiteral("301"));
    form.CodeEdit()->setText(QStringLiteral("F-301"));
    form.DescriptionEdit()->setPlainText(QStringLiteral("Top floor"));
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_GT(room.ID, 0);
    TRoomList stored;
    // Read straight from the database, so the check does not depend on the store's cached rooms.
    ReadStoredRecords(Hotel.Connection(), stored, QStringLiteral("Select * From Room Where ID = ?"),
                      {room.ID});
    ASSERT_EQ(stored.Count(), 1);
    const TRoom& s = *stored.Item(0);
    EXPECT_EQ(s.Name, "301");
    EXPECT_EQ(s.Code, "F-301");
    EXPECT_EQ(s.RoomType, "Family");
    EXPECT_EQ(s.RoomTypeID, 2);
    EXPECT_EQ(s.AdultNum, 4);
    EXPECT_EQ(s.ChildrenNum, 2);
    EXPECT_EQ(s.Status, 1);
    EXPECT_EQ(s.Description, "Top floor");
}

TEST_F(RoomSectionTest, RoomNameOfAnotherRoomIsRefusedInAnyLetterCase) {
    // Renames room 201 in SQL, past the store, so the editor must look the name up in the
    // database.
    Hotel.Connection().ExecuteNative(QStringLiteral("UPDATE Room SET Name = 'Garden' WHERE ID = 3"));
    struct TCase {
        const char* Name;
        bool Refused;
    };
    // Names are compared trimmed: "Garden " is "Garden" again.
    const TCase cases[] = {{"garden", true}, {"GARDEN", true}, {"Garden ", true}, {" Gard", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        User.Messages.clear();
        TRoom room;
        TRoomEditForm form;
        form.Prepare(room);
        form.NameEdit()->setText(QString::fromLatin1(c.Name));
        form.TypeBox()->setCurrentText(QStringLiteral("Double"));
        EXPECT_EQ(form.ConfirmOK(), !c.Refused);
        EXPECT_EQ(User.Messages.size(), c.Refused ? 1 : 0);
        EXPECT_EQ(room.ID == 0, c.Refused); // a refused room is not stored and the record stays new
    }
}

// --- the whole way, in the program's main window on the demo hotel

TEST(RoomsOnTheDemoHotel, AdministratorAddsARoomFindsItFreeAndBooksItFromItsTab) {
    QTemporaryDir dir;
    TDemoHotelSize size;
    size.Rooms = 20;
    size.Guests = 40;
    // Generates a demo hotel with 20 rooms and 40 guests in a temporary folder, then points the
    // data folder at it.
    GenerateDemoHotel(dir.path(), size);
    SetDataFolderOverride(dir.path());
    PrepareDataFolder();
    {
        THotelApplication hotel;
        hotel.OpenStore();
        TFrameManager& store = FrameManager();
        // Logs in as the first user on file with an empty password; this user must be an
        // administrator.
        ASSERT_EQ(store.CheckLogin(store.UserList()[0]->ID, QString()), store.UserList()[0]->ID);
        ASSERT_EQ(store.CurrentUser().RoleID, AdministratorRoleID);

        TTestUser user;
        QHash<QString, std::function<void(QDialog&)>> scripts;
        // Dialogs are dispatched by object name; a dialog with no script fails the test and counts
        // as cancelled.
        user.OnDialog = [&scripts](QDialog& dialog) {
            const auto script = scripts.constFind(dialog.objectName());
            if (script == scripts.constEnd()) {
                ADD_FAILURE() << "no script for the dialog " << dialog.objectName().toStdString();
                return false;
            }
            (*script)(dialog);
            return dialog.result() == QDialog::Accepted;
        };
        TMainForm form;
        form.resize(1280, 800);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Ctrl+4 must bring up the rooms section as the current section.
        QTest::keyClick(&form, Qt::Key_4, Qt::ControlModifier);
        auto* rooms = dynamic_cast<TRoomSectionForm*>(form.CurrentSection());
        ASSERT_NE(rooms, nullptr);
        ASSERT_EQ(rooms->RoomTable()->RowCount(), 20);
        const TGroup* suites = rooms->RoomGroups()->FindByName(QStringLiteral("Suite"));
        ASSERT_NE(suites, nullptr);
        // The suite count is taken now, before the new room is added.
        const int suitesBefore = suites->Count;

        // A new suite, added with the room editor.
        scripts[QStringLiteral("RoomEditForm")] = [](QDialog& dialog) {
            auto& editor = static_cast<TRoomEditForm&>(dialog);
            editor.NameEdit()->setText(QStringLiteral("Penthouse"));
            editor.TypeBox()->setCurrentText(QStringLiteral("Suite"));
            editor.ConfirmOK();
        };
        rooms->AddAction()->trigger();
        ASSERT_NE(rooms->FocusedRoom(), nullptr);
        EXPECT_EQ(rooms->FocusedRoom()->Name, "Penthouse");
        EXPECT_EQ(rooms->RoomGroups()->FindByName(QStringLiteral("Suite"))->Count, suitesBefore + 1);

        // Free for a week in half a year, among the suites.
        const QDate in = QDate::currentDate().addDays(180);
        rooms->NavigationBar()->setCurrentIndex(1);
        rooms->AdultEdit()->setValue(2);
        // Check-out is set before the earlier check-in, so the check-in does not push it.
        rooms->CheckOutEdit()->SetDate(in.addDays(7));
        rooms->CheckInEdit()->SetDate(in);
        rooms->RoomTypeBox()->setCurrentText(QStringLiteral("Suite"));
        rooms->SearchAction()->trigger();
        QStringList found;
        // Every room found must be a suite, so the type filter held.
        for (const auto& room : rooms->Rooms()) {
            found << room->Name;
            EXPECT_EQ(room->RoomType, "Suite");
        }
        ASSERT_TRUE(found.contains(QStringLiteral("Penthouse")));

        // Booked from its tab for tonight, by the first guest on file.
        ASSERT_TRUE(booking::TBookingHotel::FocusWhere(*rooms->RoomTable(), rooms->Rooms(),
                                                       [](const TRoom& r) { return r.Name == "Penthouse"; }));
        QString roomShown;
        scripts[QStringLiteral("GuestSelectForm")] = [](QDialog& dialog) {
            auto& select = static_cast<TGuestSelectForm&>(dialog);
            select.Search();
            ASSERT_GT(select.Grid()->RowCount(), 0);
            // Takes the first guest in the unfiltered search result.
            select.Grid()->FocusFirstRow();
            select.ConfirmOK();
        };
        scripts[QStringLiteral("RateSelectForm")] = [](QDialog& dialog) {
            static_cast<TRateSelectForm&>(dialog).ConfirmOK();
        };
        scripts[QStringLiteral("ReservationEditForm")] = [&roomShown](QDialog& dialog) {
            auto& editor = static_cast<TReservationEditForm&>(dialog);
            roomShown = editor.RoomEdit()->text();
            ASSERT_TRUE(editor.ChooseGuest());
            ASSERT_TRUE(editor.ChooseRate());
            editor.ConfirmOK();
        };
        rooms->Reservations()->AddAction()->trigger();
        EXPECT_EQ(roomShown, "Penthouse");
        ASSERT_EQ(rooms->ReservationRecords().Count(), 1);
        // The new booking is for the Penthouse room and shows on its tab.
        EXPECT_EQ(rooms->ReservationRecords().Item(0)->Room, "Penthouse");
        EXPECT_TRUE(user.Messages.isEmpty()) << user.Messages.join(QLatin1Char('|')).toStdString();

        EXPECT_TRUE(form.close()); // the test user answers Yes
    }
    SetDataFolderOverride(QString());
}

} // namespace
