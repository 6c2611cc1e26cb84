// The services section with its groups, the guests charged a service, the
// service editor and the service-type dialogs, against a fresh database
// with the types Food and Laundry and three services.

#include "core/platform/sql_connection.h"
#include "core/store/password_hash.h"
#include "core/store/user_records.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/group_tree.h"
#include "ui/masterdata/service_edit_form.h"
#include "ui/masterdata/service_section_form.h"
#include "ui/masterdata/service_type_forms.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/money_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixture logs in as this user with an empty password, and CheckLogin is expected to return
// the same ID.
constexpr int AdministratorID = 1;
// These IDs match the rows the constructor inserts into ServiceType, so tests can name types
// without querying for them.
constexpr int FoodID = 1, LaundryID = 2;
// These are the service IDs the constructor inserts: Breakfast and Dinner are of type Food, and
// Ironing is of type Laundry.
constexpr int BreakfastID = 1, DinnerID = 2, IroningID = 3;

// Each test gets its own TTempHotel database, a TTestUser that answers dialogs and messages, and
// at most one section form. Modal dialogs are answered by scripts registered through OnDialog,
// keyed by the dialog's object name.
class ServiceSectionTest : public ::testing::Test {
protected:
    // The fixture logs in before seeding. Every service row stores both the type ID and a copy of
    // the type name, and the rename test updates both columns for that reason.
    ServiceSectionTest() {
        EXPECT_EQ(Store().CheckLogin(AdministratorID, QString()), AdministratorID);
        Hotel.Connection().ExecuteNative(
            QStringLiteral("INSERT INTO ServiceType (ID, Name) VALUES (1, 'Food'), (2, 'Laundry');"
                           "INSERT INTO Service (ID, Name, Code, Rate, ServiceTypeID, ServiceType) VALUES"
                           " (1, 'Breakfast', 'BF', 12.5, 1, 'Food'), (2, 'Dinner', 'DN', 30, 1, 'Food'),"
                           " (3, 'Ironing', 'IR', 4, 2, 'Laundry');"
                           "INSERT INTO Guest (ID, Name, EMail) VALUES (1, 'Anna Berg', 'anna@example.com'),"
                           " (2, 'Ben Cole', 'ben@example.com');"));
    }
    // The form is released in the destructor body, so it is gone before Hotel, User and Scripts
    // are destroyed.
    ~ServiceSectionTest() override { Section.reset(); }

    TFrameManager& Store() { return Hotel.Store(); }

    // A stay of the guest with the service charged on it.
    void Charge(int guestID, int serviceID) {
        TReservation r;
        // Codes counts up within one fixture, so each reservation gets a distinct code. The first
        // call pads 1 to seven digits after "30", giving "300000001".
        r.Code = QStringLiteral("30%1").arg(++Codes, 7, 10, QLatin1Char('0'));
        r.Status = StatusNew;
        r.GuestID = guestID;
        // Only guests 1 and 2 are seeded. Any ID other than 1 gets Ben Cole's name.
        r.GuestName = guestID == 1 ? QStringLiteral("Anna Berg") : QStringLiteral("Ben Cole");
        r.CheckInDate = QStringLiteral("2030-03-10");
        r.CheckOutDate = QStringLiteral("2030-03-12");
        r.BuildTime = QStringLiteral("2030-01-15 09:30:00");
        // The loop below and the service row reuse r and read r.ID, so they rely on this first
        // save setting it.
        Store().SaveReservation(r);
        // A stay that is over: checked in, then out.
        for (int status : {StatusCheckIn, StatusCheckOut}) {
            r.Status = status;
            Store().SaveReservation(r);
        }
        TReservationService s;
        s.ReservationID = r.ID;
        s.ServiceID = serviceID;
        // This is a generated label, not the service's real name. The guest grid is checked by
        // guest name only.
        s.Name = QStringLiteral("Service %1").arg(serviceID);
        s.Quantity = 1;
        s.CreateTime = TDateTime::FromDate(QDate(2030, 3, 10));
        Store().SaveReservationService(s);
    }

    // Each call replaces any earlier section. Initialize runs before Activate, and the fixed size
    // gives width-dependent checks a known layout.
    TServiceSectionForm& CreateSection() {
        Section = std::make_unique<TServiceSectionForm>();
        Section->resize(900, 600);
        Section->Initialize();
        Section->Activate();
        return *Section;
    }
    // The group tree is found by its object name "lstMain".
    QTreeWidget* Tree() const { return Section->findChild<QTreeWidget*>(QStringLiteral("lstMain")); }
    // The node of the group with the name; the top node for "All Services".
    QTreeWidgetItem* Node(const QString& name) const {
        // Only two levels are searched: the top node and its direct children, one per service
        // type.
        QTreeWidgetItem* top = Tree()->topLevelItem(0);
        // An empty tree gives null. The top node is matched before its children, so a type whose
        // caption equals the top node's can't be reached through Node. The rename test uses child
        // indexes for that reason.
        if (!top || top->text(GroupNameColumn) == name)
            return top;
        for (int i = 0; i < top->childCount(); ++i)
            if (top->child(i)->text(GroupNameColumn) == name)
                return top->child(i);
        return nullptr;
    }
    // This returns the captions of the top node's children in tree order, or an empty list when
    // there is no top node.
    QStringList GroupNames() const {
        QStringList names;
        if (QTreeWidgetItem* top = Tree()->topLevelItem(0))
            for (int i = 0; i < top->childCount(); ++i)
                names << top->child(i)->text(GroupNameColumn);
        return names;
    }
    // The count comes from the section's group model by name, not from the tree captions. A
    // missing group gives -1, so a failed lookup can't pass as 0.
    int CountOf(const QString& group) const {
        const TGroup* found = Section->Groups().FindByName(group);
        return found ? found->Count : -1;
    }
    // The ASSERT returns only from Select. A test calling it goes on after a missing node, with
    // the failure recorded.
    void Select(const QString& group) {
        QTreeWidgetItem* node = Node(group);
        ASSERT_NE(node, nullptr) << group.toStdString();
        Tree()->setCurrentItem(node);
    }
    // This reads one grid column, found by its column name, for every row in display order.
    static QStringList Column(const TDataGrid& grid, const QString& column) {
        QStringList texts;
        const int index = grid.ColumnIndex(column);
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, index);
        return texts;
    }
    QStringList ShownServices() const { return Column(*Section->ServiceTable(), QStringLiteral("colName")); }
    QString FocusedService() const {
        // The grid's focused record index is mapped back into the section's Services list. A null
        // item gives an empty name.
        const TService* s = Section->Services().Item(Section->ServiceTable()->FocusedRecordIndex());
        return s ? s->Name : QString();
    }
    // This focuses the first service with that exact name. It returns false when no service
    // matches or when FocusRecord refuses.
    bool FocusService(const QString& name) {
        for (int i = 0; i < Section->Services().Count(); ++i)
            if (Section->Services().Item(i)->Name == name)
                return Section->ServiceTable()->FocusRecord(i);
        return false;
    }
    void LogInAsClerk() {
        // The new user has the ordinary role, status 1 and a hashed empty password. Logging in as
        // this user builds any later section with clerk rights.
        TSysUser clerk;
        clerk.Name = QStringLiteral("Clerk");
        clerk.RoleID = UserRoleID;
        clerk.Status = 1;
        clerk.Password = HashPassword(QString());
        Store().SaveSysUser(clerk);
        // clerk.ID is read after SaveSysUser, and the login must return it for the rest of the
        // test to run as the clerk.
        ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);
    }
    // The next modal dialog of that name is filled in by `fill`.
    template <class TForm> void OnDialog(const QString& name, std::function<void(TForm&)> fill) {
        // Registering replaces any script with the same name. Scripts stay registered after use,
        // so a dialog opened again runs the same script.
        Scripts[name] = [fill](QDialog& dialog) {
            auto* form = qobject_cast<TForm*>(&dialog);
            ASSERT_NE(form, nullptr);
            fill(*form);
        };
        // Each call installs the same dispatcher, keyed on objectName. An unregistered dialog is
        // reported as a failure and counts as not accepted.
        User.OnDialog = [this](QDialog& dialog) {
            const auto script = Scripts.constFind(dialog.objectName());
            if (script == Scripts.constEnd()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
                return false;
            }
            (*script)(dialog);
            // A dialog counts as accepted only if its script left the result at Accepted, for
            // example through ConfirmOK. A script that calls reject yields false.
            return dialog.result() == QDialog::Accepted;
        };
    }

    TTempHotel Hotel;
    TTestUser User;
    // Dialog scripts are stored by dialog object name and filled by OnDialog.
    QHash<QString, std::function<void(QDialog&)>> Scripts;
    std::unique_ptr<TServiceSectionForm> Section;
    // This counter feeds Charge's reservation codes and is reset with each fixture.
    int Codes = 0;
};

// Each type node carries its service count. While the top node is current, all three services are
// listed and the first one is focused.
TEST_F(ServiceSectionTest, GroupsWithCountsListTheServicesOfTheSelectedGroup) {
    CreateSection();
    EXPECT_EQ(Node(QStringLiteral("All Services")), Tree()->topLevelItem(0));
    EXPECT_EQ(GroupNames(), (QStringList{"Food", "Laundry"}));
    EXPECT_EQ(CountOf(QStringLiteral("Food")), 2);
    EXPECT_EQ(CountOf(QStringLiteral("Laundry")), 1);
    EXPECT_EQ(ShownServices(), (QStringList{"Breakfast", "Dinner", "Ironing"}));
    EXPECT_EQ(FocusedService(), "Breakfast");

    // Selecting a type node filters the service grid down to that type's services.
    Select(QStringLiteral("Laundry"));
    EXPECT_EQ(ShownServices(), QStringList{"Ironing"});
    EXPECT_EQ(Column(*Section->ServiceTable(), QStringLiteral("colServiceType")), QStringList{"Laundry"});
}

TEST_F(ServiceSectionTest, TheGroupPanelShowsEveryGroupsNameAndCountWhole) {
    // The long type name, with its one service, is there to test the caption width.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO ServiceType (ID, Name) VALUES (3, 'Food & Beverage and Room Service');"
                       "INSERT INTO Service (Name, Code, Rate, ServiceTypeID, ServiceType) VALUES"
                       " ('Lunch', 'LU', 20, 3, 'Food & Beverage and Room Service');"));
    CreateSection();
    Section->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Section.get()));
    QTreeWidget* tree = Tree();
    ASSERT_NE(Node(QStringLiteral("Food & Beverage and Room Service")), nullptr);
    // QTreeView makes sizeHintForColumn protected, so the call goes through the public
    // QAbstractItemView method, which still dispatches to the tree's override.
    EXPECT_GE(tree->viewport()->width(), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0))
        << "no caption cut short";
}

TEST_F(ServiceSectionTest, TheGuestsChargedTheFocusedServiceFollowTheFocus) {
    // Anna is charged Breakfast twice, and Ben is charged Breakfast and Dinner. With Breakfast
    // focused first, each guest must appear once and the footer counts distinct guests.
    Charge(1, BreakfastID);
    Charge(1, BreakfastID); // Anna twice: listed once
    Charge(2, BreakfastID);
    Charge(2, DinnerID);
    CreateSection();
    TDataGrid& guests = *Section->GuestTable();
    const int name = guests.ColumnIndex(QStringLiteral("colGuestName"));
    QStringList shown = Column(guests, QStringLiteral("colGuestName"));
    // The list is sorted because the test does not check the grid's guest order.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Anna Berg", "Ben Cole"}));
    EXPECT_EQ(guests.FooterText(name), "2 Guests");
    EXPECT_TRUE(guests.IsFooterShown());
    // The city column exists but is hidden.
    EXPECT_FALSE(guests.IsColumnVisible(guests.ColumnIndex(QStringLiteral("colGuestCity"))));

    // Moving the focus refills the guest grid. Dinner has only Ben, and Ironing has no guests, so
    // its footer reads "0 Guests".
    ASSERT_TRUE(FocusService(QStringLiteral("Dinner")));
    EXPECT_EQ(Column(guests, QStringLiteral("colGuestName")), QStringList{"Ben Cole"});
    ASSERT_TRUE(FocusService(QStringLiteral("Ironing"))); // never charged
    EXPECT_EQ(guests.RowCount(), 0);
    EXPECT_EQ(guests.FooterText(name), "0 Guests");
}

TEST_F(ServiceSectionTest, AddedServiceIsFocusedWhereItsGroupIsShownAndTheCountsFollow) {
    CreateSection();
    // The Add action opens ServiceEditForm with the title "Add Service". The name with spaces is
    // stored trimmed and then focused, and Food's count goes from 2 to 3.
    OnDialog<TServiceEditForm>(QStringLiteral("ServiceEditForm"), [](TServiceEditForm& form) {
        EXPECT_EQ(form.windowTitle(), "Add Service");
        form.NameEdit()->setText(QStringLiteral("  Lunch  "));
        form.TypeBox()->setCurrentText(QStringLiteral("Food"));
        form.RateEdit()->SetValue(18);
        form.ConfirmOK();
    });
    Section->AddAction()->trigger();
    EXPECT_EQ(FocusedService(), "Lunch") << "trimmed and focused";
    EXPECT_EQ(CountOf(QStringLiteral("Food")), 3);

    // Added while Laundry is shown, a Food service is stored but not listed there.
    Select(QStringLiteral("Laundry"));
    OnDialog<TServiceEditForm>(QStringLiteral("ServiceEditForm"), [](TServiceEditForm& form) {
        form.NameEdit()->setText(QStringLiteral("Supper"));
        form.TypeBox()->setCurrentText(QStringLiteral("Food"));
        form.ConfirmOK();
    });
    Section->AddAction()->trigger();
    // The filtered grid still lists only Ironing, while Food's count reaches 4.
    EXPECT_EQ(ShownServices(), QStringList{"Ironing"});
    EXPECT_EQ(CountOf(QStringLiteral("Food")), 4);
}

TEST_F(ServiceSectionTest, ServiceEditorRefusesBlankAndDuplicateNames) {
    // The editor is used on its own, without the section. OK stays disabled while the name is
    // empty or only blanks.
    TService service;
    TServiceEditForm form;
    form.Prepare(service);
    EXPECT_FALSE(form.OKButton()->isEnabled());
    form.NameEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(form.OKButton()->isEnabled()) << "a name of blanks";
    // " breakfast " differs from the stored "Breakfast" in case and spaces. The test expects
    // ConfirmOK to refuse it as an existing service and to leave the record unsaved, with ID 0.
    form.NameEdit()->setText(QStringLiteral(" breakfast "));
    ASSERT_TRUE(form.OKButton()->isEnabled());
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(User.Messages.last(), "This service exists");
    EXPECT_EQ(service.ID, 0);

    // A stored service shows its type; the empty item is no type.
    TService ironing(IroningID);
    ironing.Name = QStringLiteral("Ironing");
    ironing.ServiceTypeID = LaundryID;
    TServiceEditForm edit;
    edit.Prepare(ironing);
    EXPECT_EQ(edit.windowTitle(), "Edit Service");
    EXPECT_EQ(edit.TypeBox()->currentText(), "Laundry");
    // Index 0 is the empty item. Confirming it clears both the type ID and the copied type name.
    edit.TypeBox()->setCurrentIndex(0);
    ASSERT_TRUE(edit.ConfirmOK());
    EXPECT_EQ(ironing.ServiceTypeID, 0);
    EXPECT_TRUE(ironing.ServiceType.isEmpty());
}

TEST_F(ServiceSectionTest, RateTypedWithACommaIsTakenAndTypingThatIsNoAmountIsRefusedAtOK) {
    // The C locale groups with "," and has "." as its point: "12,5" was read
    // as nothing and stored as 0.00 without a word.
    const QLocale saved;
    // The C locale stays the default for the whole loop and is put back after it.
    QLocale::setDefault(QLocale::c());
    struct TCase {
        const char* Typed;
        bool Refused;
        double Stored;
    } cases[] = {
        {"12,5", false, 12.5}, {"0,75", false, 0.75}, {"1,234", false, 1234},
        {"12.5", false, 12.5}, {"12,5 EUR", true, 0}, {"twelve", true, 0},
    };
    // The counter gives each case a new name ("Lunch 1", "Lunch 2", and so on), so the
    // duplicate-name check never refuses a case.
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        User.Messages.clear();
        TService service;
        TServiceEditForm form;
        form.Prepare(service);
        // The form is shown and made active so the key events reach the rate edit with real focus.
        form.show();
        QApplication::setActiveWindow(&form);
        form.NameEdit()->setText(QStringLiteral("Lunch %1").arg(++n));
        form.RateEdit()->setFocus();
        QTest::keyClicks(form.RateEdit(), QString::fromLatin1(c.Typed));
        QTest::keyClick(form.RateEdit(), Qt::Key_Return); // Enter presses OK
        // A refused case must leave the dialog open and nothing stored. It must show exactly one
        // message quoting the typed text, keep that text and return focus to the rate edit.
        if (c.Refused) {
            EXPECT_NE(form.result(), QDialog::Accepted);
            EXPECT_EQ(service.ID, 0) << "nothing stored";
            ASSERT_EQ(User.Messages.size(), 1);
            EXPECT_TRUE(User.Messages[0].contains(QString::fromLatin1(c.Typed)))
                << User.Messages[0].toStdString();
            EXPECT_EQ(form.RateEdit()->text(), QString::fromLatin1(c.Typed))
                << "the typing stays to be corrected";
            EXPECT_TRUE(form.RateEdit()->hasFocus());
        } else {
            // An accepted case must show no message, store the service with a new ID and keep the
            // expected rate.
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_TRUE(User.Messages.isEmpty());
            ASSERT_GT(service.ID, 0);
            EXPECT_DOUBLE_EQ(service.Rate, c.Stored);
        }
    }
    QLocale::setDefault(saved);
}

TEST_F(ServiceSectionTest, PopupOffersTheTypeActionsThatFitTheNode) {
    CreateSection();
    struct TCase {
        const char* Node;
        bool Add, Edit, Delete;
    };
    // On the top node only Add is visible, and on a type node only Edit and Delete are visible.
    // PrepareGroupPopup also makes the given node current.
    for (const TCase& c : {TCase{"All Services", true, false, false}, TCase{"Food", false, true, true}}) {
        SCOPED_TRACE(c.Node);
        Section->PrepareGroupPopup(Node(QString::fromLatin1(c.Node)));
        EXPECT_EQ(Section->TypeAddAction()->isVisible(), c.Add);
        EXPECT_EQ(Section->TypeEditAction()->isVisible(), c.Edit);
        EXPECT_EQ(Section->TypeDeleteAction()->isVisible(), c.Delete);
        EXPECT_EQ(Tree()->currentItem(), Node(QString::fromLatin1(c.Node)));
    }
}

TEST_F(ServiceSectionTest, RenamingATypeRebuildsTheGroupsAndItsServicesShowTheNewName) {
    // A type may even be called "All Services": it is found by its ID.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("UPDATE ServiceType SET Name = 'All Services' WHERE ID = 2;"
                       "UPDATE Service SET ServiceType = 'All Services' WHERE ID = 3;"));
    CreateSection();
    QTreeWidgetItem* top = Tree()->topLevelItem(0);
    // The types are Food and the one now named "All Services". Node would return the top node for
    // that name, so child(1) is used instead.
    ASSERT_EQ(top->childCount(), 2);
    Tree()->setCurrentItem(top->child(1)); // the type named "All Services"
    Section->PrepareGroupPopup(top->child(1));
    ASSERT_TRUE(Section->TypeEditAction()->isEnabled());
    OnDialog<TServiceTypeEditForm>(QStringLiteral("ServiceTypeEditForm"), [](TServiceTypeEditForm& form) {
        EXPECT_EQ(form.windowTitle(), "Edit Type");
        EXPECT_EQ(form.NameEdit()->text(), "All Services");
        form.NameEdit()->setText(QStringLiteral(" Housekeeping "));
        form.ConfirmOK();
    });
    // The rename is trimmed and the groups are rebuilt, yet the renamed group stays current. Its
    // service shows the new type name.
    ASSERT_TRUE(Section->EditType());
    EXPECT_EQ(GroupNames(), (QStringList{"Food", "Housekeeping"}));
    EXPECT_EQ(Tree()->currentItem()->text(GroupNameColumn), "Housekeeping")
        << "the same group stays selected";
    EXPECT_EQ(ShownServices(), QStringList{"Ironing"});
    EXPECT_EQ(Column(*Section->ServiceTable(), QStringLiteral("colServiceType")),
              QStringList{"Housekeeping"});
}

// The store refuses a type that live services still have; the section's
// action shows its words and the type stays. Without services it goes.
TEST_F(ServiceSectionTest, ATypeWithServicesStaysAndWithoutThemIsDeleted) {
    CreateSection();
    // First the confirmation is declined, and DeleteType returns false after asking.
    Select(QStringLiteral("Laundry"));
    User.AnswerYes = false;
    EXPECT_FALSE(Section->DeleteType());
    EXPECT_EQ(User.Messages.last(), "Are you sure you want to delete this service type?");
    // When the deletion is confirmed, the store refuses because Ironing still uses Laundry. The
    // reason appears as an Info message and the groups are unchanged.
    User.AnswerYes = true;
    Section->TypeDeleteAction()->trigger();
    EXPECT_EQ(User.Messages.last(), "This service type is still used by 1 service(s).");
    EXPECT_EQ(User.MessageKinds.last(), TMessageKind::Info);
    EXPECT_EQ(GroupNames(), (QStringList{"Food", "Laundry"}));
    EXPECT_EQ(ShownServices(), QStringList{"Ironing"});

    // Once Laundry's only service is gone, the type is deleted and the selection falls back to the
    // top node.
    Store().DeleteService(IroningID);
    Section->TypeDeleteAction()->trigger();
    EXPECT_EQ(GroupNames(), QStringList{"Food"});
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
}

TEST_F(ServiceSectionTest, TypeListFromTheServiceEditorReachesItsBoxAndTheSection) {
    CreateSection();
    ASSERT_TRUE(FocusService(QStringLiteral("Ironing")));
    // Each script registers the next dialog's script before running the code that opens it. The
    // chain goes from the service editor to the type list to a new type "Spa".
    OnDialog<TServiceEditForm>(QStringLiteral("ServiceEditForm"), [this](TServiceEditForm& form) {
        OnDialog<TServiceTypeForm>(QStringLiteral("ServiceTypeForm"), [this](TServiceTypeForm& list) {
            EXPECT_EQ(list.windowTitle(), "Service Types");
            OnDialog<TServiceTypeEditForm>(QStringLiteral("ServiceTypeEditForm"),
                                           [](TServiceTypeEditForm& type) {
                                               type.NameEdit()->setText(QStringLiteral("Spa"));
                                               type.ConfirmOK();
                                           });
            EXPECT_TRUE(list.AddEntry());
            EXPECT_EQ(list.Types().Item(list.Grid()->FocusedRecordIndex())->Name, "Spa");
        });
        // After the type list closes, the editor's box offers Spa but keeps Laundry selected, and
        // the section has already rebuilt its groups.
        form.EditTypes();
        EXPECT_NE(form.TypeBox()->findText(QStringLiteral("Spa")), -1);
        EXPECT_EQ(form.TypeBox()->currentText(), "Laundry") << "the choice is kept";
        EXPECT_TRUE(GroupNames().contains(QStringLiteral("Spa"))) << "the section rebuilt at once";
        // The editor is rejected, so Ironing is not saved again. The dispatcher returns false for
        // it.
        form.reject();
    });
    Section->EditAction()->trigger();
    EXPECT_EQ(GroupNames(), (QStringList{"Food", "Laundry", "Spa"}));
}

TEST_F(ServiceSectionTest, OrdinaryUserOnlyLooks) {
    // A clerk can browse, but every service and type action is disabled. EditType refuses, and no
    // dialog is ever opened.
    LogInAsClerk();
    CreateSection();
    ASSERT_EQ(FocusedService(), "Breakfast");
    for (QAction* action : {Section->AddAction(), Section->EditAction(), Section->DeleteAction()})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    Section->PrepareGroupPopup(Node(QStringLiteral("Food")));
    EXPECT_FALSE(Section->TypeEditAction()->isEnabled());
    EXPECT_FALSE(Section->TypeDeleteAction()->isEnabled());
    EXPECT_FALSE(Section->EditType());
    Section->PrepareGroupPopup(Node(QStringLiteral("All Services")));
    EXPECT_FALSE(Section->TypeAddAction()->isEnabled());
    EXPECT_TRUE(User.Dialogs.isEmpty());

    // The type list opened on its own also disables its actions, yet it still loads both types.
    TServiceTypeForm list;
    EXPECT_FALSE(list.AddAction()->isEnabled());
    EXPECT_FALSE(list.EditAction()->isEnabled());
    EXPECT_FALSE(list.DeleteAction()->isEnabled());
    EXPECT_EQ(list.Types().Count(), 2) << "the list is shown";
}

} // namespace
