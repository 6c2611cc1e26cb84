// The guests section over the small booking hotel: the guest groups with
// their counts, the search panel, grouping and footers of the guest grid,
// the guest's reservations (booked from the tab for that guest), services and
// note, the delete that the reports' bookings refuse, anonymising, and what
// an ordinary user may do.

#include "core/store/password_hash.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/group_tree.h"
#include "ui/masterdata/description_edit_form.h"
#include "ui/masterdata/guest_edit_form.h"
#include "ui/masterdata/guest_section_form.h"
#include "ui/masterdata/guest_select_form.h"
#include "ui/reservations/booking_hotel.h"
#include "ui/reservations/reservation_edit_form.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

using namespace booking;

// Fixture that adds three guests to the hotel the TBookingHotel base provides and gives each test
// helpers to read the guest grid, group tree and tabs. Section stays null until Open() or a test
// builds the form itself, so every helper that reads Section must run after that.
class GuestSectionTest : public ::testing::Test, public TBookingHotel {
protected:
    GuestSectionTest() {
        // Anna and Ben are in the hotel already; three VIPs, two of them members.
        Carl = AddGuest("Carl Dunn", "VIP", "M-1", "carl@example.com", "555-0303");
        Dora = AddGuest("Dora Eck", "VIP", "M-2", "dora@mail.org", "", "0171 4400");
        Emil = AddGuest("Emil Falk", "VIP", "", "", "");
    }
    // Releases the form in the body, so it is gone before the TBookingHotel base it was built over
    // is torn down.
    ~GuestSectionTest() override { Section.reset(); }

    // Empty strings leave the field empty, and phone3 defaults to empty, so only Dora gets a third
    // phone. The returned ID is read from the guest after SaveGuest, so it is the ID the store
    // gave it.
    int AddGuest(const char* name, const char* type, const char* code, const char* email, const char* phone1,
                 const char* phone3 = "") {
        TGuest guest;
        guest.Name = QString::fromUtf8(name);
        guest.GuestType = QString::fromUtf8(type);
        guest.Code = QString::fromUtf8(code);
        guest.EMail = QString::fromUtf8(email);
        guest.Phone1 = QString::fromUtf8(phone1);
        guest.Phone3 = QString::fromUtf8(phone3);
        Store().SaveGuest(guest);
        return guest.ID;
    }

    // Replaces any earlier form. Initialize and then Activate must both run before the helpers are
    // used: a later test shows Initialize alone leaves the group tree empty. The callback forwards
    // the section's reservation editing to EditReservation, which the booking test scripts.
    TGuestSectionForm& Open() {
        Section = std::make_unique<TGuestSectionForm>(
            [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
        Section->resize(1100, 750);
        Section->Initialize();
        Section->Activate();
        return *Section;
    }
    // Saves an enabled user of the ordinary role with a hashed empty password, then logs in with
    // that empty password. The ASSERT only returns from this helper, so the caller continues even
    // if the login failed. It must run before Open, so the section sets its actions for this user.
    void LogInClerk() {
        TSysUser clerk;
        clerk.Name = QStringLiteral("Clerk");
        clerk.Password = HashPassword(QString());
        clerk.RoleID = UserRoleID;
        clerk.Status = 1;
        Store().SaveSysUser(clerk);
        ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);
    }

    // The names in the guest grid, in the order shown.
    QStringList Shown() const {
        const TDataGrid& grid = *Section->GuestTable();
        QStringList names;
        for (int row = 0; row < grid.RowCount(); ++row)
            names << grid.CellText(row, grid.ColumnIndex(QStringLiteral("colName")));
        return names;
    }
    // A sorted copy lets tests compare sets of names whatever order the grid uses.
    QStringList ShownSorted() const {
        QStringList names = Shown();
        names.sort();
        return names;
    }
    // Returns an empty string when no guest is focused, such as after a search that finds nobody.
    QString FocusedName() const {
        const TGuest* guest = Section->FocusedGuest();
        return guest ? guest->Name : QString();
    }
    // Returns false when the ID is not among the section's current guests, for example when the
    // selected group or search left that guest out. Callers ASSERT on it.
    bool FocusGuest(int id) {
        return FocusWhere(*Section->GuestTable(), Section->Guests(),
                          [id](const TGuest& g) { return g.ID == id; });
    }
    // Codes of the reservations on the focused guest's tab, sorted so a single expected list
    // works.
    QStringList TabCodes() const {
        QStringList codes;
        for (const auto& r : Section->ReservationRecords())
            codes << r->Code;
        codes.sort();
        return codes;
    }
    // Selects the tree node of the group with the name.
    void SelectGroup(const QString& name) {
        // The search covers every level of the tree, but the name must match exactly and only
        // once, otherwise the ASSERT stops the test. Making the item current is what loads that
        // group's guests.
        QTreeWidget* tree = Section->findChild<QTreeWidget*>(QStringLiteral("lstMain"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found =
            tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, GroupNameColumn);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree->setCurrentItem(found.first());
    }
    int GroupCount(const QString& name) const {
        // Returns -1 both for an unknown name and for a group shown without a count, so a -1 alone
        // does not tell the two apart.
        const TGroup* group = Section->Groups().FindByName(name);
        return group ? group->Count : -1;
    }
    // The caption's words as shown: the name and the count in parentheses.
    QString GroupCaption(const QString& name) const {
        // Unlike SelectGroup this does not assert: a missing group yields an empty caption.
        QTreeWidget* tree = Section->findChild<QTreeWidget*>(QStringLiteral("lstMain"));
        const QList<QTreeWidgetItem*> found =
            tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, GroupNameColumn);
        return found.isEmpty() ? QString() : found.first()->text(GroupCaptionColumn);
    }

    std::unique_ptr<TGuestSectionForm> Section;
    int Carl = 0, Dora = 0, Emil = 0;
};

// All five guests show at first, and the first row shown is the focused one. Members holds only
// Carl and Dora, the two guests with a code. The caption joins name and count with no space:
// "Members(2)".
TEST_F(GuestSectionTest, GroupsWithCountsLoadTheirGuestsAndTheFooterCountsThem) {
    Open();
    EXPECT_EQ(ShownSorted(), QStringList({"Anna Berg", "Ben Cole", "Carl Dunn", "Dora Eck", "Emil Falk"}));
    EXPECT_EQ(FocusedName(), Shown().first());
    const TDataGrid& grid = *Section->GuestTable();
    EXPECT_EQ(grid.FooterText(grid.ColumnIndex(QStringLiteral("colName"))), "5 Guests");
    EXPECT_EQ(GroupCount("Members"), 2);
    EXPECT_EQ(GroupCaption("Members"), QStringLiteral("Members(2)"));

    SelectGroup(QStringLiteral("Members"));
    EXPECT_EQ(ShownSorted(), QStringList({"Carl Dunn", "Dora Eck"}));
    EXPECT_EQ(grid.FooterText(grid.ColumnIndex(QStringLiteral("colName"))), "2 Guests");
    // Emil is the only guest saved with no phone. Dora stays out because her third phone counts.
    SelectGroup(QStringLiteral("Without Phone"));
    EXPECT_EQ(Shown(), QStringList{"Emil Falk"});
}

// A group row whose stored condition the store does not accept (here a
// sub-select, and a function) is listed without a count; choosing it shows
// no guests and says why, instead of failing with a statement error.
TEST_F(GuestSectionTest, AGroupWhoseConditionIsRefusedShowsNoCountAndSaysWhyWhenChosen) {
    // The rows are written with native SQL, so the store's own checks on filters are skipped. One
    // filter is a sub-select and the other calls Upper. The first name holds < and &, and the
    // captions must show them as typed.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO Groups (ID, SectionID, Name, IsRoot, IsSystem, Description, "
                       "DefaultImage, SelectedImage, "
                       "Filter) VALUES (50, 1, 'Booked <5> & more', 0, 0, '', 0, 1, "
                       "'ID In (Select GuestID From Reservation)'), (51, 1, 'Shouting', 0, 0, '', 0, 1, "
                       "'Upper(Name) = Name');"));
    Open();
    // The refused group is listed with its bare name and no count. Opening the section reports
    // nothing; the error only comes when the group is chosen.
    EXPECT_EQ(GroupCount("Booked <5> & more"), -1);
    EXPECT_EQ(GroupCaption("Booked <5> & more"), QStringLiteral("Booked <5> & more"));
    EXPECT_EQ(GroupCaption("Members"), QStringLiteral("Members(2)"));
    EXPECT_TRUE(User.Messages.isEmpty());

    SelectGroup(QStringLiteral("Booked <5> & more"));
    EXPECT_TRUE(Shown().isEmpty());
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_EQ(User.MessageKinds.first(), TMessageKind::Error);
    EXPECT_TRUE(User.Messages.first().startsWith(
        QStringLiteral("The guests of the group \"Booked <5> & more\" cannot be shown")))
        << User.Messages.first().toStdString();
    EXPECT_TRUE(User.Messages.first().contains(QStringLiteral("sub-select")))
        << User.Messages.first().toStdString();

    // The messages are cleared so the next size check sees only what choosing "Shouting" adds.
    User.Messages.clear();
    SelectGroup(QStringLiteral("Shouting"));
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_TRUE(User.Messages.first().contains(QStringLiteral("function (Upper)")))
        << User.Messages.first().toStdString();

    // The other groups work as before.
    User.Messages.clear();
    SelectGroup(QStringLiteral("Members"));
    EXPECT_EQ(ShownSorted(), QStringList({"Carl Dunn", "Dora Eck"}));
    EXPECT_TRUE(User.Messages.isEmpty());
}

TEST_F(GuestSectionTest, GroupingByGuestTypeCountsEachGroupsGuests) {
    Open();
    TDataGrid& grid = *Section->GuestTable();
    // The country column starts hidden and the guest type column visible.
    EXPECT_FALSE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colCountry"))));
    EXPECT_TRUE(grid.IsColumnVisible(grid.ColumnIndex(QStringLiteral("colGuestType"))));
    // Export rows with a GroupLevel of 0 or more are group headers. Anna and Ben have an empty
    // guest type, so their header reads "Guest Type:" followed by two spaces and "(Total 2
    // Guests)". The three guests added here make up the VIP group of 3.
    grid.SetGroupColumn(grid.ColumnIndex(QStringLiteral("colGuestType")));
    QStringList groups;
    for (const TExportRow& row : grid.ExportTable().Rows)
        if (row.GroupLevel >= 0)
            groups << row.GroupText;
    groups.sort();
    EXPECT_EQ(groups, QStringList({"Guest Type:  (Total 2 Guests)", "Guest Type: VIP (Total 3 Guests)"}));
}

// One search case. An empty field leaves that search field blank, and Found holds the expected
// names already sorted.
struct TSearchCase {
    const char* Label;
    const char* Name;
    const char* Email;
    const char* Phone;
    QStringList Found;
};

// Prints only the label, so a failing case is named by it.
void PrintTo(const TSearchCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestSectionSearchTest : public GuestSectionTest, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(GuestSectionSearchTest, SearchPanelFindsByNameStartEmailAndAnyPhone) {
    const TSearchCase& c = GetParam();
    Open();
    // Members is chosen first, yet the EmailAnywhere and Nothing cases expect guests outside it,
    // so the search covers all guests, not just the selected group.
    SelectGroup(QStringLiteral("Members"));
    Section->NameEdit()->setText(QString::fromUtf8(c.Name));
    Section->EmailEdit()->setText(QString::fromUtf8(c.Email));
    Section->PhoneEdit()->setText(QString::fromUtf8(c.Phone));
    // Enter in a search field runs the search.
    QTest::keyClick(Section->PhoneEdit(), Qt::Key_Return);
    EXPECT_EQ(ShownSorted(), c.Found);
    // The status bar learns how many were found, or that none were.
    EXPECT_EQ(Section->ListStatus().Rows, c.Found.size());
    EXPECT_EQ(Section->ListStatus().NothingFound, c.Found.isEmpty());
    // The group stays selected; its guests come back with the next showing.
    EXPECT_EQ(SelectedGroup(Section->findChild<QTreeWidget*>(QStringLiteral("lstMain")), Section->Groups()),
              Section->Groups().FindByName(QStringLiteral("Members")));
}

// "d" matches Dora at the start of her name, while "unn" inside Dunn matches nothing. "example"
// may sit anywhere in the e-mail. AllThree needs every filled field to match, which leaves only
// Carl. With all fields empty, all five guests show. The labels become the test names.
INSTANTIATE_TEST_SUITE_P(
    Search, GuestSectionSearchTest,
    ::testing::Values(
        TSearchCase{"NameStart", "d", "", "", {"Dora Eck"}},
        TSearchCase{"NameInsideIsNoMatch", "unn", "", "", {}},
        TSearchCase{"EmailAnywhere", "", "example", "", {"Anna Berg", "Ben Cole", "Carl Dunn"}},
        TSearchCase{"ThirdPhone", "", "", "4400", {"Dora Eck"}},
        TSearchCase{"AllThree", "c", "example", "0303", {"Carl Dunn"}},
        TSearchCase{"Nothing", "", "", "", {"Anna Berg", "Ben Cole", "Carl Dunn", "Dora Eck", "Emil Falk"}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(GuestSectionTest, TabsFollowTheFocusedGuest) {
    // Two additions of the same service come back as one service row whose quantity footer adds up
    // to 3.
    const TReservation stay = Book(QStringLiteral("A1"), Room101, Day(3, 1), Day(3, 3));
    AddService(stay.ID, BreakfastID, 2);
    AddService(stay.ID, BreakfastID, 1);
    Store().SaveGuestDescription(AnnaID, QStringLiteral("Late arrival, quiet room."));
    Open();
    ASSERT_TRUE(FocusGuest(AnnaID));
    EXPECT_EQ(TabCodes(), QStringList{"A1"});
    ASSERT_EQ(Section->ServiceRecords().Count(), 1);
    const TDataGrid& services = *Section->ServiceTable();
    EXPECT_EQ(services.FooterText(services.ColumnIndex(QStringLiteral("colServiceQuantity"))), "3");
    EXPECT_EQ(services.FooterText(services.ColumnIndex(QStringLiteral("colServiceAmount"))), "Total $37.50");
    const TDataGrid& reservations = *Section->Reservations()->Grid();
    // The expected footer formats the stored total in English with two decimals, so it does not
    // depend on the machine's locale.
    EXPECT_EQ(reservations.FooterText(reservations.ColumnIndex(QStringLiteral("colReservationTotal"))),
              QStringLiteral("Total $%1").arg(QLocale(QLocale::English).toString(stay.Total, 'f', 2)));
    EXPECT_EQ(Section->DescriptionMemo()->toPlainText(), "Late arrival, quiet room.");

    // A guest without anything: empty tabs.
    ASSERT_TRUE(FocusGuest(Emil));
    EXPECT_TRUE(Section->ReservationRecords().IsEmpty());
    EXPECT_TRUE(Section->ServiceRecords().IsEmpty());
    EXPECT_TRUE(Section->DescriptionMemo()->toPlainText().isEmpty());
}

TEST_F(GuestSectionTest, NoteIsEditedInItsDialogAndStoredAsOneRow) {
    Open();
    ASSERT_TRUE(FocusGuest(Emil));
    // Registers the dialog script before triggering the action. When ok is false the text is typed
    // but never confirmed, so the dialog closes without saving.
    auto writeNote = [this](const QString& text, bool ok) {
        Script<TDescriptionEditForm>(QStringLiteral("DescriptionEditForm"),
                                     [text, ok](TDescriptionEditForm& form) {
                                         form.DescriptionEdit()->setPlainText(text);
                                         if (ok)
                                             form.ConfirmOK();
                                     });
        Section->DescriptionEditAction()->trigger();
    };
    writeNote(QStringLiteral("Vegetarian"), true);
    EXPECT_EQ(Section->DescriptionMemo()->toPlainText(), "Vegetarian");
    writeNote(QStringLiteral("Vegetarian; brings a dog"), true);
    // This text is not confirmed, so the memo and the store keep the previous note.
    writeNote(QStringLiteral("not kept"), false);
    EXPECT_EQ(Section->DescriptionMemo()->toPlainText(), "Vegetarian; brings a dog");
    EXPECT_EQ(Store().GetGuestDescription(Emil), "Vegetarian; brings a dog");
    // After two saves there is still a single row for Emil, so a later note replaces the earlier
    // one.
    EXPECT_EQ(Count(QStringLiteral("Select GuestID From GuestDescription Where GuestID = %1").arg(Emil)), 1);
}

TEST_F(GuestSectionTest, AddedGuestIsFocusedAndTheGroupsRecounted) {
    Open();
    // The list is sorted by name and Anna is focused first, so any change of focus must come from
    // the add.
    SelectGroup(QStringLiteral("All Guests"));
    TDataGrid& grid = *Section->GuestTable();
    grid.SortByColumn(grid.ColumnIndex(QStringLiteral("colName")));
    ASSERT_TRUE(FocusGuest(AnnaID));
    Script<TGuestEditForm>(QStringLiteral("GuestEditForm"), [](TGuestEditForm& form) {
        form.NameEdit()->setText(QStringLiteral("Chris Hale"));
        form.CodeEdit()->setText(QStringLiteral("M-9"));
        form.ConfirmOK();
    });
    Section->AddAction()->trigger();
    EXPECT_EQ(FocusedName(), "Chris Hale");
    // Sorted, the names run Anna, Ben, Carl, Chris, Dora, Emil, which puts Chris at index 3. His
    // code makes him the third member.
    EXPECT_EQ(Shown().indexOf(QStringLiteral("Chris Hale")), 3); // sorted among the others
    EXPECT_EQ(GroupCount("Members"), 3);
    EXPECT_EQ(GroupCaption("Members"), QStringLiteral("Members(3)"));
    EXPECT_EQ(grid.FooterText(grid.ColumnIndex(QStringLiteral("colName"))), "6 Guests");
}

TEST_F(GuestSectionTest, GuestsAddedElsewhereAreCountedWhenTheSectionIsShownAgain) {
    Open();
    EXPECT_EQ(GroupCount("Members"), 2);
    // Saved straight to the store, bypassing the section, so the count stays at 2 until Activate
    // reads the groups again.
    AddGuest("Gina Holt", "", "M-3", "", "555-0404"); // as the arrivals list's editor would
    EXPECT_EQ(GroupCount("Members"), 2);
    Section->Activate();
    EXPECT_EQ(GroupCount("Members"), 3);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Gina Holt")));
}

// The main window makes every section at start; counting the groups reads
// the whole guest file, so it waits until the section is first shown.
TEST_F(GuestSectionTest, TheGroupsAreReadAndCountedWhenTheSectionIsFirstShown) {
    // Built by hand instead of with Open(), so Activate can be held back until after a guest is
    // added.
    Section = std::make_unique<TGuestSectionForm>(
        [](QWidget* owner, TReservation& reservation) { return EditReservation(owner, reservation); });
    Section->Initialize();
    EXPECT_EQ(Section->GroupTree()->topLevelItemCount(), 0);
    AddGuest("Gina Holt", "", "M-3", "", "555-0404");
    Section->Activate();
    // One top-level item after the first Activate, and the count already includes the guest saved
    // before it.
    ASSERT_EQ(Section->GroupTree()->topLevelItemCount(), 1);
    EXPECT_EQ(GroupCount("Members"), 3);
}

TEST_F(GuestSectionTest, GuestWithBookingsTheReportsCountIsNotDeleted) {
    // Anna gets A1 with the default status and A2 checked out, and both block the delete. B1 is
    // cancelled and moved to Ben, so Ben only has a booking that does not.
    Book(QStringLiteral("A1"), Room101, Day(3, 1), Day(3, 3));
    Book(QStringLiteral("A2"), Room102, Day(4, 1), Day(4, 3), StatusCheckOut);
    TReservation cancelled = Book(QStringLiteral("B1"), Room101, Day(5, 1), Day(5, 3), StatusCancel);
    cancelled.GuestID = BenID;
    Store().SaveReservation(cancelled);
    Open();

    ASSERT_TRUE(FocusGuest(AnnaID));
    Section->DeleteAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 1);
    // The refusal is an Info message and no question is asked. The guest stays, and all five rows
    // still have IsDelete = 0.
    EXPECT_EQ(User.Messages.first(), "This guest has 2 reservation(s) that are not cancelled and cannot be "
                                     "deleted. Cancel or delete those reservations first.");
    EXPECT_EQ(User.MessageKinds.first(), TMessageKind::Info);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Anna Berg")));
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where IsDelete = 0")), 5);

    // Only a cancelled booking: asked, then deleted, and the focus moves on.
    User.Messages.clear();
    ASSERT_TRUE(FocusGuest(BenID));
    Section->DeleteAction()->trigger();
    // The confirmation question is the only message. After the delete the focus moves to another
    // row instead of being left empty, and All Guests drops to 4.
    EXPECT_EQ(User.Messages, QStringList{"Are you sure you want to delete this customer?"});
    EXPECT_FALSE(Shown().contains(QStringLiteral("Ben Cole")));
    EXPECT_NE(Section->FocusedGuest(), nullptr);
    EXPECT_EQ(GroupCount("All Guests"), 4);
}

TEST_F(GuestSectionTest, BookingFromTheGuestsTabPresetsTheGuestAndShowsOnlyTheirBookings) {
    Open();
    ASSERT_TRUE(FocusGuest(Carl));
    QStringList shownInEditor;
    // Records what the editor shows for the guest, then fills in the fields it needs and confirms.
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [&](TReservationEditForm& form) {
        shownInEditor << form.GuestNameEdit()->text() << form.GuestEmailEdit()->text()
                      << form.GuestPhoneEdit()->text();
        form.CodeEdit()->setText(QStringLiteral("C1"));
        form.RoomEdit()->setText(QStringLiteral("102"));
        form.RateEdit()->setText(PlanOptionName);
        form.ConfirmOK();
    });
    Section->Reservations()->AddAction()->trigger();
    EXPECT_EQ(shownInEditor, QStringList({"Carl Dunn", "carl@example.com", "555-0303"}));
    EXPECT_EQ(TabCodes(), QStringList{"C1"});
    const TReservation& booked = *Section->ReservationRecords().Item(0);
    EXPECT_EQ(Stored(booked.ID).GuestID, Carl);
    EXPECT_EQ(Stored(booked.ID).GuestEmail, "carl@example.com");

    // A booking the user moves to another guest in the editor is that guest's.
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [this](TReservationEditForm& form) {
        Script<TGuestSelectForm>(QStringLiteral("GuestSelectForm"), [](TGuestSelectForm& select) {
            select.NameEdit()->setText(QStringLiteral("Ben"));
            select.Search();
            ASSERT_TRUE(select.Grid()->FocusRecord(0));
            select.ConfirmOK();
        });
        ASSERT_TRUE(form.ChooseGuest());
        form.CodeEdit()->setText(QStringLiteral("C2"));
        form.RoomEdit()->setText(QStringLiteral("101"));
        form.RateEdit()->setText(PlanOptionName);
        form.ConfirmOK();
    });
    Section->Reservations()->AddAction()->trigger();
    // Both bookings exist, but C2 now belongs to Ben, so Carl's tab still lists only C1 and Carl
    // keeps the focus.
    EXPECT_EQ(LiveReservations(), 2);
    EXPECT_EQ(TabCodes(), QStringList{"C1"});
    EXPECT_EQ(FocusedName(), "Carl Dunn");

    // Cancelled: nothing booked, nothing shown.
    Scripts.remove(QStringLiteral("ReservationEditForm"));
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [](TReservationEditForm&) {});
    Section->Reservations()->AddAction()->trigger();
    EXPECT_EQ(LiveReservations(), 2);
    EXPECT_EQ(TabCodes(), QStringList{"C1"});
}

// Expected enabled states of the guest delete, reservation delete and anonymise actions for one
// role. Every other action is checked as enabled for both roles.
struct TRoleCase {
    const char* Label;
    bool Administrator;
    bool Delete, ReservationDelete, Anonymise;
};

void PrintTo(const TRoleCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestSectionRoleTest : public GuestSectionTest, public ::testing::WithParamInterface<TRoleCase> {};

TEST_P(GuestSectionRoleTest, EveryoneAddsAndEditsOnlyAdministratorsDelete) {
    const TRoleCase& c = GetParam();
    // Anna's single booking lets the reservation delete be tried and, while it is live, would
    // block the guest delete.
    Book(QStringLiteral("A1"), Room101, Day(3, 1), Day(3, 3));
    if (!c.Administrator)
        LogInClerk();
    Open();
    ASSERT_TRUE(FocusGuest(AnnaID));
    ASSERT_EQ(Section->ReservationRecords().Count(), 1);
    TDetailList& reservations = *Section->Reservations();
    EXPECT_TRUE(Section->AddAction()->isEnabled());
    EXPECT_TRUE(Section->EditAction()->isEnabled());
    EXPECT_EQ(Section->DeleteAction()->isEnabled(), c.Delete);
    EXPECT_TRUE(reservations.AddAction()->isEnabled());
    EXPECT_TRUE(reservations.EditAction()->isEnabled());
    EXPECT_EQ(reservations.DeleteAction()->isEnabled(), c.ReservationDelete);
    EXPECT_TRUE(Section->DescriptionEditAction()->isEnabled());
    EXPECT_EQ(Section->AnonymiseAction()->isEnabled(), c.Anonymise);

    // Triggered anyway (a shortcut), a disabled delete does nothing.
    reservations.DeleteAction()->trigger();
    EXPECT_EQ(LiveReservations(), c.ReservationDelete ? 0 : 1);
    Section->DeleteAction()->trigger();
    EXPECT_EQ(Count(QStringLiteral("Select ID From Guest Where IsDelete = 0")), c.Delete ? 4 : 5);

    // Nobody selected: only Add.
    SelectGroup(QStringLiteral("Without Phone"));
    Section->NameEdit()->setText(QStringLiteral("nobody"));
    Section->SearchAction()->trigger();
    ASSERT_EQ(Section->FocusedGuest(), nullptr);
    EXPECT_TRUE(Section->AddAction()->isEnabled());
    // With no guest focused, all of these must be disabled, reservation add included. Only the
    // guest Add stays enabled.
    for (QAction* action :
         {Section->EditAction(), Section->DeleteAction(), reservations.AddAction(), reservations.EditAction(),
          Section->DescriptionEditAction(), Section->AnonymiseAction()})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

// Only two roles are covered: the default administrator and the clerk from LogInClerk.
INSTANTIATE_TEST_SUITE_P(Roles, GuestSectionRoleTest,
                         ::testing::Values(TRoleCase{"Administrator", true, true, true, true},
                                           TRoleCase{"OrdinaryUser", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(GuestSectionTest, AnonymisingAsksFirstAndKeepsTheBookings) {
    const TReservation stay = Book(QStringLiteral("A1"), Room101, Day(3, 1), Day(3, 3));
    Store().SaveGuestDescription(AnnaID, QStringLiteral("Birthday on 3 March"));
    Open();
    ASSERT_TRUE(FocusGuest(AnnaID));
    // Answering no still shows the question once, but the guest keeps her name.
    User.AnswerYes = false;
    Section->AnonymiseAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_TRUE(
        User.Messages.first().startsWith(QStringLiteral("Remove the personal data of Anna Berg for good?")));
    EXPECT_EQ(FocusedName(), "Anna Berg");

    User.AnswerYes = true;
    Section->AnonymiseAction()->trigger();
    // The new name is built from the guest's ID. The bookings stay, with the guest name on them
    // replaced and their totals unchanged.
    const QString label = QStringLiteral("Anonymised guest %1").arg(AnnaID);
    EXPECT_EQ(FocusedName(), label);
    EXPECT_TRUE(Shown().contains(label));
    EXPECT_TRUE(Section->FocusedGuest()->EMail.isEmpty());
    EXPECT_EQ(TabCodes(), QStringList{"A1"});
    EXPECT_EQ(Section->ReservationRecords().Item(0)->GuestName, label);
    EXPECT_EQ(Stored(stay.ID).Total, stay.Total);
    const QString note = Section->DescriptionMemo()->toPlainText();
    // The note is replaced by one that carries today's date in yyyy-MM-dd form, and the old text
    // is gone.
    EXPECT_TRUE(note.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("Birthday")));
    // Anna lost her e-mail, so With E-mail falls from four guests to three.
    EXPECT_EQ(GroupCount("With E-mail"), 3); // Ben, Carl and Dora
}

} // namespace
