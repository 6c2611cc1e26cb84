// The main window: its ribbon, switching sections, shortcuts, the exit
// question and the order of shutdown; the role rights; the about box; and
// the program's screenshot option run as a process.

#include "core/config/config_keys.h"
#include "core/config/config_manager.h"
#include "core/config/data_folder.h"
#include "core/config/installed_files.h"
#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/ini_file.h"
#include "core/platform/sql_connection.h"
#include "core/store/first_start.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "support/name_list_section.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_base_form.h"
#include "ui/masterdata/room_section_form.h"
#include "ui/masterdata/room_type_section_form.h"
#include "ui/shell/about_form.h"
#include "ui/shell/main_form.h"
#include "ui/shell/main_status_bar.h"
#include "ui/widgets/ribbon.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A section that counts its hooks and writes down, when it is destroyed,
// which shared objects were still there.
class TProbeSection : public TSectionBaseForm {
public:
    // The log is optional; without one the section only counts its hooks.
    explicit TProbeSection(QStringList* log = nullptr) : Log(log) {}
    // On destruction it records whether the store and the configuration still exist, which lets
    // the shutdown test check the order in which they are freed.
    ~TProbeSection() override {
        if (Log)
            *Log << QStringLiteral("destroyed: store %1, config %2")
                        .arg(HasFrameManager() ? "yes" : "no", ConfigManager() ? "yes" : "no");
    }
    // Counts of calls to each hook, which tests read to tell a section's first build from a later
    // activation.
    int Initialized = 0;
    int Activated = 0;

protected:
    // Called once when the main form builds the section; each log entry marks one creation.
    void InitializeSection() override {
        ++Initialized;
        if (Log)
            *Log << QStringLiteral("created");
    }
    // Called each time the main form shows the section, except when that section is already the
    // one shown.
    void ActivateSection() override { ++Activated; }

private:
    QStringList* Log;
};

// Throws from activation so that the main form's handling of section errors can be checked. The
// message is the text the test expects in the message box.
class TFailingSection : public TProbeSection {
protected:
    void ActivateSection() override { throw THotelError(QStringLiteral("disk on fire")); }
};

// The cast assumes the section registered for the action is a probe. For an action without a
// section, Section gives null and the cast passes that on.
TProbeSection* Probe(TMainForm& form, const QString& action) {
    return static_cast<TProbeSection*>(form.Section(action));
}

class MainFormTest : public ::testing::Test {
protected:
    // Each test starts logged in as role 1, with No as the answer to any question, before the form
    // is built.
    void SetUp() override {
        Answer = false;
        LogInAs(1);
        Form = std::make_unique<TMainForm>();
    }
    // Resetting here destroys the form while the test user still exists. Member destruction alone
    // would remove User first, because it is declared after Form.
    void TearDown() override { Form.reset(); }

    // Writes into the store's current user the first listed user's ID under the name Admin; only
    // the role differs between callers.
    void LogInAs(int roleID) {
        TSysUser& user = Hotel.Store().CurrentUser();
        user.ID = Hotel.Store().UserList()[0]->ID;
        user.Name = QStringLiteral("Admin");
        user.RoleID = roleID;
    }

    // Registers a plain probe for each action, taking the place of the section the form would
    // otherwise build for it.
    void Register(const QStringList& actions) {
        for (const QString& action : actions)
            Form->RegisterSection(action, [] { return new TProbeSection(); });
    }

    // Shortcut tests need an active window, so the assertion waits until the window is really
    // active.
    void ShowActive() {
        Form->resize(1000, 700);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Lists the checked section actions in SectionActionNames order; tests expect exactly one to
    // be pressed at a time.
    QStringList PressedActions() const {
        QStringList pressed;
        for (const QString& name : TMainForm::SectionActionNames())
            if (Form->Action(name)->isChecked())
                pressed << name;
        return pressed;
    }

    TTempHotel Hotel;
    std::unique_ptr<TMainForm> Form;
    TTestUser User;
    // References into the test user, so tests read the messages shown as Boxes and set the answer
    // to questions as Answer.
    QStringList& Boxes = User.Messages;
    bool& Answer = User.AnswerYes;
};

// --- the ribbon

TEST_F(MainFormTest, RibbonHasFourTabsWithTheirGroups) {
    TRibbon* ribbon = Form->Ribbon();
    // Asserting the count keeps the loop below from asking for a tab beyond the fourth.
    ASSERT_EQ(ribbon->TabCount(), 4);
    const QStringList tabs{QStringLiteral("Home"), QStringLiteral("Reports"),
                           QStringLiteral("Administration"), QStringLiteral("Help")};
    const QList<QStringList> groups{{QStringLiteral("My Alerts"), QStringLiteral("Reservation Management"),
                                     QStringLiteral("Hotel Management")},
                                    {QStringLiteral("Reports And Statistics")},
                                    {QStringLiteral("Administration"), QStringLiteral("Database")},
                                    {QStringLiteral("Help")}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ribbon->TabCaption(i), tabs[i]);
        QStringList captions;
        for (TRibbonGroup* group : ribbon->Tab(i)->Groups())
            captions << group->Caption();
        EXPECT_EQ(captions, groups[i]) << i;
    }
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Hotel Management System - Quillon Version"));
    EXPECT_EQ(Form->minimumSize(), QSize(800, 580));
    EXPECT_TRUE(Form->StatusPanel()->text().isEmpty());
}

// One ribbon item: its action name, tab index, caption, screen-tip header and text, and whether it
// is a checkable section item.
struct TItemCase {
    const char* Action;
    int Tab;
    const char* Caption;
    const char* TipHeader;
    const char* TipText;
    bool Section;
};

void PrintTo(const TItemCase& c, std::ostream* os) {
    *os << c.Action;
}

class RibbonItemTest : public MainFormTest, public ::testing::WithParamInterface<TItemCase> {};

TEST_P(RibbonItemTest, ItemHasItsCaptionTipAndPlace) {
    const TItemCase& c = GetParam();
    QAction* action = Form->Action(QString::fromLatin1(c.Action));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromLatin1(c.Caption));
    EXPECT_EQ(ScreenTipHeader(action), QString::fromLatin1(c.TipHeader));
    EXPECT_EQ(ScreenTipText(action), QString::fromLatin1(c.TipText));
    // The plain tooltip must begin with the bold screen-tip header, which ties the two together.
    EXPECT_TRUE(action->toolTip().startsWith(QStringLiteral("<b>") + QString::fromLatin1(c.TipHeader)));
    // Only section items are checkable, so one pressed button marks the section shown.
    EXPECT_EQ(action->isCheckable(), c.Section);
    // The button is found through the ribbon and must sit on the expected tab, with the action's
    // caption and a non-null icon.
    TRibbonButton* button = Form->Ribbon()->ButtonFor(action);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Form->Ribbon()->TabFor(action), Form->Ribbon()->Tab(c.Tab));
    EXPECT_EQ(button->text(), QString::fromLatin1(c.Caption));
    EXPECT_FALSE(button->icon().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Items, RibbonItemTest,
    ::testing::Values(
        TItemCase{"CheckInAction", 0, "Arrival List", "Arrival List", "", true},
        TItemCase{"ReservationAction", 0, "Reservation Center", "Reservation Center", "", true},
        TItemCase{"RoomTypeAction", 0, "RoomType Management", "RoomType Management", "", true},
        TItemCase{"LeadTimeReportAction", 1, "Lead Time", "Lead Time Report", "", true},
        TItemCase{"OccupancyRatioReportAction", 1, "Occupancy Ratio", "Occupancy Ratio Report",
                  "You can get the vacancy ratio and occupancy ratio of your hotel through this report.",
                  true},
        TItemCase{"ServiceReportAction", 1, "Service Report", "Service Report",
                  "This report shows top services", true},
        TItemCase{"StaffAction", 2, "Staff Management", "Staff Management", "You can manage your staff",
                  true},
        TItemCase{"OptionAction", 2, "Settings", "Settings",
                  "Setup your currency symbol and hotel information", false},
        TItemCase{"RestoreDBAction", 2, "Restore Database", "Restore Database", "", false},
        TItemCase{"HelpAction", 3, "Online Help", "Online Help", "", false},
        TItemCase{"AboutAction", 3, "About", "About", "", false}));

// "Room Search Center" splits into two lines that join back into the caption, while a one-word
// caption stays on one line.
TEST(RibbonButtonTest, LongCaptionsBreakIntoTwoBalancedLines) {
    TRibbon ribbon;
    QAction long1(QStringLiteral("Room Search Center"));
    QAction single(QStringLiteral("RatePlan"));
    TRibbonGroup* group = ribbon.AddTab(QStringLiteral("Tab"), QStringLiteral("Tab"))
                              ->AddGroup(QStringLiteral("Group"), QStringLiteral("Group"));
    TRibbonButton* twoLines = group->AddButton(&long1);
    TRibbonButton* oneLine = group->AddButton(&single);
    EXPECT_EQ(twoLines->CaptionLines().size(), 2);
    EXPECT_EQ(twoLines->CaptionLines().join(QLatin1Char(' ')), QStringLiteral("Room Search Center"));
    EXPECT_EQ(oneLine->CaptionLines(), QStringList{QStringLiteral("RatePlan")});
    // Every button has room for two lines, so they all line up.
    EXPECT_EQ(twoLines->sizeHint().height(), oneLine->sizeHint().height());
}

// A fresh form is built because the fixture's form was made before the catalogue entries existed.
// An entry changes a caption but not the screen-tip header, and the service report keeps its own
// caption even when an entry is present.
TEST_F(MainFormTest, ItemCaptionsComeFromTheCatalogueExceptTheServiceReport) {
    Hotel.Store().Catalogue().insert(QStringLiteral("MainForm_GuestAction"), QStringLiteral("Guests"));
    Hotel.Store().Catalogue().insert(QStringLiteral("MainForm_ServiceReportAction"),
                                     QStringLiteral("Top Services"));
    TMainForm form;
    EXPECT_EQ(form.Action(QStringLiteral("GuestAction"))->text(), QStringLiteral("Guests"));
    EXPECT_EQ(ScreenTipHeader(form.Action(QStringLiteral("GuestAction"))),
              QStringLiteral("Guest Management"));
    EXPECT_EQ(form.Action(QStringLiteral("ServiceReportAction"))->text(), QStringLiteral("Service Report"));
}

// Icons are drawn from SVG, so a large scale factor gets a sharp picture of
// the size asked for (a bitmap would stop at its own size).
TEST_F(MainFormTest, EveryRibbonButtonHasAScalableIcon) {
    // Counts every action whose name ends in "Action"; the expected 24 fails if an item is added
    // or removed without this number being changed.
    int buttons = 0;
    for (const QAction* action : Form->findChildren<QAction*>()) {
        if (!action->objectName().endsWith(QLatin1String("Action")))
            continue;
        ++buttons;
        const QString name = action->objectName();
        for (const int size : {16, 32, 96}) {
            // Asking for the pixmap at device ratio 1.0 makes the image exactly the size
            // requested.
            const QImage picture = action->icon().pixmap(QSize(size, size), 1.0).toImage();
            ASSERT_EQ(picture.size(), QSize(size, size)) << name.toStdString();
            int drawn = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    drawn += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
            // More than a fifth of the pixels must be non-transparent. At 16 pixels that means
            // more than 51 of 256, since 16*16/5 is 51 in integer division.
            EXPECT_GT(drawn, size * size / 5) << name.toStdString() << " is nearly blank at " << size;
        }
    }
    EXPECT_EQ(buttons, 24);
}

// --- actions and sections

TEST_F(MainFormTest, ActionsWaitForTheFirstShowAndNeedTheirScreen) {
    // Before the first show every action is disabled, even the ones with a registered section.
    Register({QStringLiteral("ReservationAction"), QStringLiteral("GuestAction")});
    for (const char* name : {"ReservationAction", "GuestAction", "HelpAction", "AboutAction"})
        EXPECT_FALSE(Form->Action(QString::fromLatin1(name))->isEnabled()) << name;

    Form->show();
    EXPECT_TRUE(Form->ActionsResumed());
    // The rate plan is registered by its area, the others above by the test.
    for (const char* name :
         {"ReservationAction", "GuestAction", "RatePlanAction", "HelpAction", "AboutAction"})
        EXPECT_TRUE(Form->Action(QString::fromLatin1(name))->isEnabled()) << name;
    // No screen behind the button: it stays off.
    TMainForm bare(nullptr, TMainForm::TScreenSet::None);
    bare.show();
    for (const char* name : {"ServiceReportAction", "StaffAction", "PasswordAction"})
        EXPECT_FALSE(bare.Action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(bare.Action(QStringLiteral("AboutAction"))->isEnabled());

    // A command registered later replaces the one there.
    int runs = 0;
    // RegisterCommand on an item that already has a command takes its place, enables it, and a
    // trigger runs the new function once.
    Form->RegisterCommand(QStringLiteral("BackupDBAction"), [&runs] { ++runs; });
    ASSERT_TRUE(Form->Action(QStringLiteral("BackupDBAction"))->isEnabled());
    Form->Action(QStringLiteral("BackupDBAction"))->trigger();
    EXPECT_EQ(runs, 1);
}

// Sections are registered out of ribbon order. The factory log shows they are built in ribbon
// order on the first show, not when registered.
TEST_F(MainFormTest, FirstShowCreatesTheSectionsInRibbonOrderAndShowsTheReservationCenter) {
    QStringList order;
    for (const QString& action : {QStringLiteral("StaffAction"), QStringLiteral("GuestAction"),
                                  QStringLiteral("ReservationAction"), QStringLiteral("CheckInAction")})
        Form->RegisterSection(action, [&order, action] {
            order << action;
            return new TProbeSection();
        });
    // Before the first show no section exists and the host panel holds nothing.
    EXPECT_EQ(Form->Section(QStringLiteral("GuestAction")), nullptr);
    EXPECT_TRUE(Form->HostPanel()->findChildren<TSectionBaseForm*>().isEmpty());

    Form->show();
    EXPECT_EQ(order, (QStringList{QStringLiteral("CheckInAction"), QStringLiteral("ReservationAction"),
                                  QStringLiteral("GuestAction"), QStringLiteral("StaffAction")}));
    TProbeSection* center = Probe(*Form, QStringLiteral("ReservationAction"));
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(Form->CurrentSection(), center);
    EXPECT_EQ(center->parentWidget(), Form->HostPanel());
    EXPECT_TRUE(center->isVisible());
    EXPECT_EQ(center->Activated, 1);
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("ReservationAction")});
    for (const char* name : {"CheckInAction", "GuestAction", "StaffAction"}) {
        TProbeSection* other = Probe(*Form, QString::fromLatin1(name));
        EXPECT_EQ(other->Initialized, 1) << name;
        EXPECT_EQ(other->Activated, 0) << name;
        // Sections not shown have no parent, so only the current one lives inside the host panel.
        EXPECT_EQ(other->parentWidget(), nullptr) << name;
        EXPECT_FALSE(other->isVisible()) << name;
    }
    // Each section knows its caption on the ribbon (exports are named after it).
    EXPECT_EQ(Probe(*Form, QStringLiteral("GuestAction"))->ScreenTitle(), "Guest Management");

    // A second show changes nothing.
    Form->hide();
    // A second show runs no factory again, so the count stays at four and the current section is
    // not activated again.
    Form->show();
    EXPECT_EQ(order.size(), 4);
    EXPECT_EQ(center->Activated, 1);
}

// Without registrations, the built-in reservation section is the first one shown.
TEST_F(MainFormTest, TheReservationCenterIsTheFirstScreen) {
    Form->show();
    ASSERT_NE(Form->CurrentSection(), nullptr);
    EXPECT_EQ(Form->CurrentSection()->objectName(), "ReservationSectionForm");
    EXPECT_EQ(Form->CurrentSection()->parentWidget(), Form->HostPanel());
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("ReservationAction")});
}

// Clicking a button hosts its section and unparents the one before it. Clicking the same button
// again neither reactivates nor unpresses it. ShowSection on a section that is not current
// activates it again, so the count reaches 2.
TEST_F(MainFormTest, ShowSectionSwapsTheHostedSectionAndPressesItsButton) {
    Register({QStringLiteral("ReservationAction"), QStringLiteral("GuestAction")});
    Form->show();
    TProbeSection* center = Probe(*Form, QStringLiteral("ReservationAction"));
    TProbeSection* guests = Probe(*Form, QStringLiteral("GuestAction"));

    Form->Ribbon()->ButtonFor(Form->Action(QStringLiteral("GuestAction")))->click();
    EXPECT_EQ(Form->CurrentSection(), guests);
    EXPECT_EQ(guests->parentWidget(), Form->HostPanel());
    EXPECT_TRUE(guests->isVisible());
    EXPECT_EQ(guests->Activated, 1);
    EXPECT_EQ(center->parentWidget(), nullptr);
    EXPECT_FALSE(center->isVisible());
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("GuestAction")});

    // The button of the section shown: no reload, and it stays pressed.
    Form->Ribbon()->ButtonFor(Form->Action(QStringLiteral("GuestAction")))->click();
    EXPECT_EQ(guests->Activated, 1);
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("GuestAction")});

    Form->ShowSection(center);
    EXPECT_EQ(center->Activated, 2);
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("ReservationAction")});
}

// After the first show, a registration builds its section at once and enables the item. About is
// not a section item, so a section given to it is ignored.
TEST_F(MainFormTest, SectionRegisteredAfterTheFirstShowIsCreatedAtOnce) {
    Form = std::make_unique<TMainForm>(nullptr, TMainForm::TScreenSet::None);
    Form->show();
    EXPECT_FALSE(Form->Action(QStringLiteral("ServiceReportAction"))->isEnabled());
    Register({QStringLiteral("ServiceReportAction")});
    ASSERT_NE(Probe(*Form, QStringLiteral("ServiceReportAction")), nullptr);
    EXPECT_EQ(Probe(*Form, QStringLiteral("ServiceReportAction"))->Initialized, 1);
    EXPECT_TRUE(Form->Action(QStringLiteral("ServiceReportAction"))->isEnabled());
    // Only section items take sections.
    Form->RegisterSection(QStringLiteral("AboutAction"), [] { return new TProbeSection(); });
    EXPECT_EQ(Form->Section(QStringLiteral("AboutAction")), nullptr);
}

// The exception thrown on activation appears as a message box. The failing section still counts as
// current and pressed, and the window stays open.
TEST_F(MainFormTest, FailureInASectionIsShownAndTheWindowCarriesOn) {
    Form->RegisterSection(QStringLiteral("ReservationAction"), [] { return new TFailingSection(); });
    Form->show();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("disk on fire")});
    EXPECT_EQ(Form->CurrentSection(), Form->Section(QStringLiteral("ReservationAction")));
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("ReservationAction")});
    EXPECT_TRUE(Form->isVisible());
}

// The digit pressed with Ctrl, whether it comes from the keypad, and the action whose section it
// should show.
struct TShortcutCase {
    int Digit;
    bool Keypad;
    const char* Action;
};

void PrintTo(const TShortcutCase& c, std::ostream* os) {
    *os << "Ctrl+" << (c.Keypad ? "Numpad " : "") << c.Digit;
}

class MainFormShortcutTest : public MainFormTest, public ::testing::WithParamInterface<TShortcutCase> {};

// The test starts from the staff section with the last ribbon tab showing, so the shortcut must
// switch section whatever tab is in front.
TEST_P(MainFormShortcutTest, CtrlDigitShowsItsSection) {
    const TShortcutCase& c = GetParam();
    Register({QStringLiteral("ReservationAction"), QStringLiteral("GuestAction"),
              QStringLiteral("RoomTypeAction"), QStringLiteral("RoomAction"), QStringLiteral("ServiceAction"),
              QStringLiteral("StaffAction")});
    ShowActive();
    // From another section, with another ribbon tab showing.
    Form->ShowSection(Form->Section(QStringLiteral("StaffAction")));
    Form->Ribbon()->SetCurrentTab(Form->Ribbon()->Tab(3));
    const Qt::KeyboardModifiers modifiers =
        Qt::ControlModifier | (c.Keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // Qt::Key_0 plus the digit gives that digit's key, for example 3 gives Key_3. The keypad
    // modifier marks the numeric pad.
    QTest::keyClick(Form.get(), Qt::Key(Qt::Key_0 + c.Digit), modifiers);
    EXPECT_EQ(Form->CurrentSection(), Form->Section(QString::fromLatin1(c.Action)));
    EXPECT_EQ(PressedActions(), QStringList{QString::fromLatin1(c.Action)});
}

INSTANTIATE_TEST_SUITE_P(
    Digits, MainFormShortcutTest,
    ::testing::Values(TShortcutCase{1, false, "ReservationAction"},
                      TShortcutCase{1, true, "ReservationAction"}, TShortcutCase{2, false, "GuestAction"},
                      TShortcutCase{2, true, "GuestAction"}, TShortcutCase{3, false, "RoomTypeAction"},
                      TShortcutCase{3, true, "RoomTypeAction"}, TShortcutCase{4, false, "RoomAction"},
                      TShortcutCase{4, true, "RoomAction"}, TShortcutCase{5, false, "ServiceAction"},
                      TShortcutCase{5, true, "ServiceAction"}));

// Ctrl+6 and Ctrl+0 leave the reservation section current, because no section answers them.
TEST_F(MainFormTest, CtrlDigitWithoutASectionDoesNothing) {
    Register({QStringLiteral("ReservationAction")});
    ShowActive();
    // Every section of Ctrl+1 to Ctrl+5 is built; Ctrl+6 and Ctrl+0 have none.
    for (Qt::Key key : {Qt::Key_6, Qt::Key_0}) {
        QTest::keyClick(Form.get(), key, Qt::ControlModifier);
        EXPECT_EQ(Form->CurrentSection(), Form->Section(QStringLiteral("ReservationAction")));
    }
}

// The guide made by the build lies where an installation puts it relative to
// the program, which from the tests' folder is build/share/...
TEST_F(MainFormTest, F1OpensTheUserGuideBesideTheProgram) {
    ShowActive();
    QTest::keyClick(Form.get(), Qt::Key_F1);
    // The expected path comes from the same helper applied to the program folder. The test user
    // records opened files instead of launching them.
    const QString guide = UserGuideFile(GetProgramFolder());
    EXPECT_TRUE(QFileInfo(guide).isFile()) << guide.toStdString();
    EXPECT_EQ(User.OpenedFiles, QStringList{guide});
    EXPECT_TRUE(User.Messages.isEmpty());
}

TEST_F(MainFormTest, F1WithoutTheGuideSaysItIsMissing) {
    // The program folder is pointed at an empty temporary folder, so no guide is found there.
    QTemporaryDir program;
    SetProgramFolderOverride(program.path());
    ShowActive();
    QTest::keyClick(Form.get(), Qt::Key_F1);
    // The override is cleared right after the key press, so later tests see the real program
    // folder.
    SetProgramFolderOverride(QString());
    EXPECT_TRUE(User.OpenedFiles.isEmpty());
    EXPECT_EQ(User.Messages, QStringList{MissingGuideText(UserGuideFile(program.path()))});
    EXPECT_EQ(User.MessageKinds, QList<TMessageKind>{TMessageKind::Error});
}

// With a large scale factor the available area shrinks; the window's
// minimum never exceeds it, so no button is pushed off the screen.
TEST_F(MainFormTest, MinimumSizeNeverExceedsTheScreen) {
    // Each side is the smaller of 800x580 and the available size: 960x516 gives 800x516, and
    // 640x480 gives 640x480.
    EXPECT_EQ(TMainForm::MinimumSizeFor(QSize(1920, 1040)), QSize(800, 580));
    EXPECT_EQ(TMainForm::MinimumSizeFor(QSize(960, 516)), QSize(800, 516));
    EXPECT_EQ(TMainForm::MinimumSizeFor(QSize(640, 480)), QSize(640, 480));
    Form->show();
    const QSize available = Form->screen()->availableGeometry().size();
    EXPECT_LE(Form->minimumWidth(), available.width());
    EXPECT_LE(Form->minimumHeight(), available.height());
}

TEST_F(MainFormTest, ANewHotelShowsWhatIsMissingEachLineOpeningItsScreenUntilNothingIs) {
    Form->show();
    auto* checklist = Form->findChild<QWidget*>(QStringLiteral("SetupChecklist"));
    ASSERT_NE(checklist, nullptr);
    EXPECT_TRUE(checklist->isVisible());
    // A line counts only if it exists and is visible relative to the checklist, so the checklist
    // itself being hidden does not affect the result.
    const auto lines = [&] {
        QStringList shown;
        for (const char* action : {"RoomTypeAction", "RoomAction", "RatePlanAction", "PasswordAction"})
            if (auto* line = checklist->findChild<QWidget*>(QString::fromLatin1(action) + "Line");
                line && line->isVisibleTo(checklist))
                shown << QString::fromLatin1(action);
        return shown;
    };
    EXPECT_EQ(lines(), (QStringList{"RoomTypeAction", "RoomAction", "RatePlanAction", "PasswordAction"}));

    // A line's button opens its screen.
    auto* rooms = checklist->findChild<QPushButton*>(QStringLiteral("btnRoomAction"));
    ASSERT_NE(rooms, nullptr);
    rooms->click();
    ASSERT_NE(Form->CurrentSection(), nullptr);
    EXPECT_EQ(Form->CurrentSection(), Form->Section(QStringLiteral("RoomAction")));

    // What is done leaves the list, the next screen shown looks again.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO RoomType (ID, Name, AdultNum) VALUES (1, 'Double', 2);"
                       "INSERT INTO Room (ID, Name, RoomTypeID, RoomType, AdultNum, Status) VALUES (1, "
                       "'101', 1, 'Double', 2, 1);"));
    Form->ShowSection(Form->Section(QStringLiteral("GuestAction")));
    // Processing events lets updates queued by the section change reach the checklist.
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(), (QStringList{"RatePlanAction", "PasswordAction"}));
    // A rate-plan year for the current year with the first rate type, plus a changed password,
    // complete the last two lines.
    ASSERT_TRUE(
        Hotel.Store().CreateRatePlanYear(QDate::currentDate().year(), Hotel.Store().RateTypes().Item(0)->ID));
    Hotel.Store().ChangePassword(QString(), QStringLiteral("s3cret"));
    Form->ShowSection(Form->Section(QStringLiteral("ReservationAction")));
    EXPECT_FALSE(checklist->isVisible()) << "nothing is missing: it goes away by itself";
    Form->ShowSection(Form->Section(QStringLiteral("GuestAction")));
    EXPECT_FALSE(checklist->isVisible());
}

TEST_F(MainFormTest, AHotelInUseShowsNoChecklist) {
    // Bookings were taken already (a hotel set up by an earlier version).
    Hotel.Connection().ExecuteNative(QStringLiteral("INSERT INTO Reservation (Code) VALUES ('261213015');"));
    Form->show();
    auto* checklist = Form->findChild<QWidget*>(QStringLiteral("SetupChecklist"));
    ASSERT_NE(checklist, nullptr);
    EXPECT_FALSE(checklist->isVisible());
}

// Without any registration the room type item gets its built-in section, and triggering the action
// shows it.
TEST_F(MainFormTest, RoomTypesSectionIsBuiltIn) {
    Form->show();
    auto* roomTypes = dynamic_cast<TRoomTypeSectionForm*>(Form->Section(QStringLiteral("RoomTypeAction")));
    ASSERT_NE(roomTypes, nullptr);
    EXPECT_TRUE(Form->Action(QStringLiteral("RoomTypeAction"))->isEnabled());
    Form->Action(QStringLiteral("RoomTypeAction"))->trigger();
    EXPECT_EQ(Form->CurrentSection(), roomTypes);
}

TEST_F(MainFormTest, RoomsSectionIsBuiltInAndCtrl4ShowsIt) {
    ShowActive();
    auto* rooms = dynamic_cast<TRoomSectionForm*>(Form->Section(QStringLiteral("RoomAction")));
    ASSERT_NE(rooms, nullptr);
    EXPECT_TRUE(Form->Action(QStringLiteral("RoomAction"))->isEnabled());
    QTest::keyClick(Form.get(), Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(Form->CurrentSection(), rooms);
    EXPECT_EQ(PressedActions(), QStringList{QStringLiteral("RoomAction")});
}

// --- closing

TEST_F(MainFormTest, AnsweringNoToTheExitQuestionKeepsEverything) {
    Register({QStringLiteral("ReservationAction")});
    Form->show();
    // A QPointer becomes null if the section is deleted, which shows whether closing freed it.
    QPointer<TSectionBaseForm> center = Form->CurrentSection();
    Answer = false;
    // With the answer No, close returns false and the store, the section and the enabled actions
    // all remain.
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Are you sure you want to exit?")});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(center.isNull());
    EXPECT_TRUE(HasFrameManager());
    EXPECT_TRUE(Form->Action(QStringLiteral("ReservationAction"))->isEnabled());
}

// The exit question's text comes from the catalogue. Yes deletes every section, closes the store
// and disables the actions, while the configuration stays.
TEST_F(MainFormTest, AnsweringYesClosesAndFreesTheSections) {
    Hotel.Store().Catalogue().insert(QStringLiteral("MainForm_ExitError"), QStringLiteral("Leave?"));
    Register({QStringLiteral("ReservationAction"), QStringLiteral("GuestAction")});
    Form->show();
    QPointer<TSectionBaseForm> center = Form->Section(QStringLiteral("ReservationAction"));
    QPointer<TSectionBaseForm> guests = Form->Section(QStringLiteral("GuestAction"));
    Answer = true;
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Leave?")});
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(center.isNull());
    EXPECT_TRUE(guests.isNull());
    // The database is closed; the configuration stays with the application object.
    EXPECT_FALSE(HasFrameManager());
    EXPECT_NE(ConfigManager(), nullptr);
    EXPECT_FALSE(Form->Action(QStringLiteral("ReservationAction"))->isEnabled());
}

// Builds a real application over a prepared temporary data folder, so the order in which the
// store, the sections and the configuration are freed can be logged.
TEST(MainFormShutdownTest, ClosesTheStoreFirstAndTheApplicationFreesTheConfigurationLast) {
    QTemporaryDir dir;
    SetDataFolderOverride(dir.path());
    PrepareDataFolder();
    QStringList log;
    {
        THotelApplication hotel;
        hotel.OpenStore();
        TMainForm form;
        form.RegisterSection(QStringLiteral("ReservationAction"), [&log] { return new TProbeSection(&log); });
        form.RegisterSection(QStringLiteral("RoomAction"), [&log] { return new TProbeSection(&log); });
        form.show();
        {
            // The test user lives only for the close, so the exit question is answered while it
            // exists.
            TTestUser user; // answers Yes to the exit question
            EXPECT_TRUE(form.close());
        }
        EXPECT_FALSE(HasFrameManager());
        EXPECT_NE(ConfigManager(), nullptr);
        EXPECT_NE(ResourceManager(), nullptr);
    }
    // Leaving the block destroys the form and then the application; afterwards neither the
    // application instance nor the configuration remains.
    EXPECT_EQ(THotelApplication::Instance(), nullptr);
    EXPECT_EQ(ConfigManager(), nullptr);
    // Sections go after the store and before the configuration they save into.
    EXPECT_EQ(log, (QStringList{QStringLiteral("created"), QStringLiteral("created"),
                                QStringLiteral("destroyed: store no, config yes"),
                                QStringLiteral("destroyed: store no, config yes")}));
    // Clears the override so later tests use the normal data folder.
    SetDataFolderOverride(QString());
}

// --- role rules

struct TRightsCase {
    TRoleArea Area;
    bool Administrator;
    // Whether Add, Edit and Delete are enabled while a record is focused.
    bool Add, Edit, Delete; // with a record focused
};

void PrintTo(const TRightsCase& c, std::ostream* os) {
    *os << "area " << int(c.Area) << (c.Administrator ? " administrator" : " ordinary user");
}

class RoleRuleTest : public ::testing::TestWithParam<TRightsCase> {};

// Ordinary users lose all three rights on master data and reservation services. On guests,
// reservations and reservation sub-lists they keep add and edit but lose delete. In other areas
// they keep all three. Administrators keep all three in every area tested.
TEST_P(RoleRuleTest, OrdinaryUsersMayChangeLess) {
    const TRightsCase& c = GetParam();
    const TRecordActionStates states = RecordActionStates(0, RoleRuleOf(c.Area), c.Administrator);
    EXPECT_EQ(states.Add, c.Add);
    EXPECT_EQ(states.Edit, c.Edit);
    EXPECT_EQ(states.Delete, c.Delete);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, RoleRuleTest,
    ::testing::Values(TRightsCase{TRoleArea::MasterData, true, true, true, true},
                      TRightsCase{TRoleArea::MasterData, false, false, false, false},
                      TRightsCase{TRoleArea::GuestsAndReservations, true, true, true, true},
                      TRightsCase{TRoleArea::GuestsAndReservations, false, true, true, false},
                      TRightsCase{TRoleArea::ReservationSubLists, false, true, true, false},
                      TRightsCase{TRoleArea::ReservationServices, true, true, true, true},
                      TRightsCase{TRoleArea::ReservationServices, false, false, false, false},
                      TRightsCase{TRoleArea::Other, false, true, true, true}));

// Role 2 gets the same enabled items as role 1, so rights restrict record actions rather than the
// ribbon.
TEST_F(MainFormTest, OrdinaryUserGetsTheSameRibbon) {
    LogInAs(2);
    Register(
        {QStringLiteral("ReservationAction"), QStringLiteral("RoomAction"), QStringLiteral("StaffAction")});
    Form->show();
    for (const char* name : {"ReservationAction", "RoomAction", "StaffAction", "AboutAction"})
        EXPECT_TRUE(Form->Action(QString::fromLatin1(name))->isEnabled()) << name;
}

// --- the status bar

// At the right the hotel's name from the settings and who is logged in; at
// the left the rows of the list shown, following that section only, and what
// its search found.
TEST_F(MainFormTest, StatusBarShowsTheHotelTheUserAndTheShownListsRows) {
    // The hotel name is written to the configuration file before the show. The OptionAction
    // command rewrites it, and the bar shows the new name after the command runs.
    TIniFile(GetConfigFileName()).WriteString(CompanySection, CompanyNameKey, "Seaside Inn");
    Form->RegisterSection("GuestAction", [] { return new TNameListSection({"Anna", "Ben", "Carl"}); });
    Form->RegisterSection("RoomAction", [] { return new TNameListSection(); });
    Form->RegisterCommand("OptionAction", [] {
        TIniFile(GetConfigFileName()).WriteString(CompanySection, CompanyNameKey, "Harbour House");
    });
    ShowActive();
    TMainStatusBar* bar = Form->StatusLine();
    EXPECT_EQ(bar->HotelPanel()->text(), "Seaside Inn");
    EXPECT_EQ(bar->UserPanel()->text(), "User: Admin (Admin Role)");
    EXPECT_EQ(Form->StatusPanel()->text(), "No rows") << "the reservation center of an empty hotel";

    auto* guests = static_cast<TNameListSection*>(Form->Section("GuestAction"));
    auto* rooms = static_cast<TNameListSection*>(Form->Section("RoomAction"));
    Form->ShowSection(guests);
    EXPECT_EQ(Form->StatusPanel()->text(), "3 rows");
    // After events are processed the count follows rows added to the shown list.
    guests->Append("Dora");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->StatusPanel()->text(), "4 rows");

    Form->ShowSection(rooms);
    EXPECT_EQ(Form->StatusPanel()->text(), "No rows");
    // Changing a hidden section's list leaves the panel alone; the guests' one row shows once that
    // section is shown again.
    guests->Load({"Emil"});
    EXPECT_EQ(Form->StatusPanel()->text(), "No rows") << "a hidden section's list changed";
    rooms->SearchGives = {};
    // F5 runs the shown section's search, and an empty result gives the nothing-found text instead
    // of "No rows".
    QTest::keyClick(Form.get(), Qt::Key_F5);
    EXPECT_EQ(Form->StatusPanel()->text(), "The search found nothing.");
    rooms->SearchGives = {"Room 101"};
    rooms->SearchAction()->trigger();
    EXPECT_EQ(Form->StatusPanel()->text(), "1 row");

    Form->ShowSection(guests);
    EXPECT_EQ(Form->StatusPanel()->text(), "1 row");

    Form->Action("OptionAction")->trigger();
    EXPECT_EQ(bar->HotelPanel()->text(), "Harbour House");
}

// Counts use the locale's group separator, and -1 rows gives empty text. Role 1 reads as Admin and
// role 2 as User, and an empty name gives no user text.
TEST(MainStatusBarTest, TextsOfTheListAndTheUser) {
    const QString thousands = QLocale().groupSeparator();
    const struct {
        TListStatus Status;
        QString Text;
    } cases[] = {
        {{-1, false}, ""},     {{0, false}, "No rows"}, {{0, true}, "The search found nothing."},
        {{1, false}, "1 row"}, {{2, false}, "2 rows"},  {{12345, false}, "12" + thousands + "345 rows"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMainStatusBar::ListStatusText(c.Status), c.Text) << c.Status.Rows;
    EXPECT_EQ(TMainStatusBar::UserText("Ben", 2), "User: Ben (User Role)");
    EXPECT_EQ(TMainStatusBar::UserText("", 1), "");
}

// --- about box

TEST_F(MainFormTest, AboutButtonOpensTheAboutBox) {
    Form->show();
    QString caption;
    // Records the window title when the dialog shown through the test user is the about box.
    User.OnDialog = [&caption](QDialog& dialog) {
        if (auto* about = dynamic_cast<TAboutForm*>(&dialog))
            caption = about->windowTitle();
        return true;
    };
    Form->Action(QStringLiteral("AboutAction"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("About Corvane Hotel Management System - Quillon Version"));
}

// Alpha starts at 0 and rises by 25 per step, so nine steps reach 225. The tenth step would give
// 250, and instead the fade ends at 255 with full opacity.
TEST(AboutFormTest, ShowsNameVersionAndFadesIn) {
    TTempHotel hotel;
    TAboutForm about;
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblName"))->text(),
              QStringLiteral("Hotel Management System - Quillon Version"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Quillon Version 3.22 (Build 3.22.46.82)"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblCompany"))->text(),
              QStringLiteral("Corvane Software Company, Inc."));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblSupport"))->text(),
              QStringLiteral("Support Email"));

    about.show();
    EXPECT_EQ(about.Alpha(), 0);
    EXPECT_TRUE(about.Fading());
    for (int step = 1; step <= 9; ++step) {
        about.StepFade();
        EXPECT_EQ(about.Alpha(), 25 * step);
        EXPECT_TRUE(about.Fading());
    }
    about.StepFade(); // 250 reached: fully opaque, done
    EXPECT_EQ(about.Alpha(), 255);
    EXPECT_FALSE(about.Fading());
    EXPECT_DOUBLE_EQ(about.windowOpacity(), 1.0);
}

// Without any StepFade call the fade finishes while events are processed, within a 20-second
// limit, so a timer drives it.
TEST(AboutFormTest, FadeInRunsOnItsOwn) {
    TAboutForm about;
    about.show();
    QElapsedTimer clock;
    clock.start();
    while (about.Fading() && clock.elapsed() < 20000)
        QTest::qWait(20);
    EXPECT_EQ(about.Alpha(), 255);
}

TEST(AboutFormTest, VersionTextFromTheCatalogue) {
    TTempHotel hotel;
    // The version format has two %s fields, filled in order with the version and the build.
    hotel.Store().Catalogue().insert(QStringLiteral("AboutForm_lblVersion"), QStringLiteral("v%s, build %s"));
    TAboutForm about;
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("v3.22, build 3.22.46.82"));
}

// A double click opens a mailto link to the support address through the test user, which records
// the link instead of opening a mail program.
TEST(AboutFormTest, DoubleClickOnTheAddressWritesAMail) {
    TTestUser user;
    TAboutForm about;
    about.show();
    QTest::mouseDClick(about.findChild<QLabel*>(QStringLiteral("lblEmail")), Qt::LeftButton);
    EXPECT_EQ(user.OpenedFiles, QStringList{QStringLiteral("mailto:") + SupportAddress});
}

// --- the screenshot option of the program

class ScreenshotProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Runtime.isValid());
        ASSERT_TRUE(Data.isValid());
        // The runtime folder is made readable only by its owner, as Qt expects of a runtime
        // folder, before the child process is given it.
        QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Removes the platform and display variables, so the screenshot option has to choose offscreen
    // itself. The runtime folder points at the temporary one, which is where the single-instance
    // socket appears.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the option must go offscreen by itself
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        return env;
    }

    // Runs hotel with the arguments after the data folder; gives the exit code.
    int Run(const QStringList& arguments, QByteArray* errors = nullptr) {
        QProcess hotel;
        hotel.setProcessEnvironment(Environment());
        hotel.start(QStringLiteral(HOTEL_EXECUTABLE),
                    QStringList{QStringLiteral("--data-folder"), Data.path()} + arguments);
        // Waits up to 60 seconds; if that runs out the expectation fails, but the exit code is
        // still read.
        EXPECT_TRUE(hotel.waitForFinished(60000));
        if (errors)
            *errors = hotel.readAllStandardError();
        return hotel.exitCode();
    }

    // The picture's path in the data folder: the given name plus .png.
    QString Shot(const QString& name) const { return Data.filePath(name + QStringLiteral(".png")); }

    QTemporaryDir Runtime;
    QTemporaryDir Data;
};

struct TShotCase {
    const char* Name;
    QSize Size;
};

void PrintTo(const TShotCase& c, std::ostream* os) {
    *os << c.Name;
}

class ScreenshotSizeTest : public ScreenshotProcessTest, public ::testing::WithParamInterface<TShotCase> {};

TEST_P(ScreenshotSizeTest, WritesThePicture) {
    const TShotCase& c = GetParam();
    const QString file = Shot(QString::fromLatin1(c.Name));
    QByteArray errors;
    EXPECT_EQ(Run({QStringLiteral("--screenshot"), QString::fromLatin1(c.Name), file}, &errors), 0)
        << errors.data();
    // The file is read back to check that the process wrote a picture of the expected size.
    QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), c.Size);
    // Something was drawn: not a single flat colour.
    EXPECT_NE(picture.pixel(2, 2), picture.pixel(picture.width() / 2, picture.height() / 2));
}

// The login shot has the login window's size; every other screen is taken at 1280x800.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotSizeTest,
                         ::testing::Values(TShotCase{"login", QSize(331, 214)},
                                           TShotCase{"main", QSize(1280, 800)},
                                           TShotCase{"RoomType", QSize(1280, 800)},
                                           TShotCase{"RatePlan", QSize(1280, 800)},
                                           TShotCase{"RoomReservationReport", QSize(1280, 800)},
                                           TShotCase{"PeriodOccupancyReport", QSize(1280, 800)}));

TEST_F(ScreenshotProcessTest, UnknownScreenIsRefused) {
    QByteArray errors;
    // An unknown screen name gives exit code 2 and writes no file.
    EXPECT_EQ(Run({QStringLiteral("--screenshot"), QStringLiteral("NoSuchScreen"), Shot(QStringLiteral("x"))},
                  &errors),
              2);
    EXPECT_TRUE(errors.contains("NoSuchScreen"));
    // After trimming, zero newlines means the error message is a single line.
    EXPECT_EQ(errors.trimmed().count('\n'), 0); // one line
    EXPECT_FALSE(QFile::exists(Shot(QStringLiteral("x"))));
}

TEST_F(ScreenshotProcessTest, ScreenshotWithoutAFileIsRefused) {
    // A screenshot request without a file argument is also refused with exit code 2.
    EXPECT_EQ(Run({QStringLiteral("--screenshot"), QStringLiteral("main")}), 2);
}

TEST_F(ScreenshotProcessTest, RunsBesideAnOpenCopy) {
    QProcess running;
    QProcessEnvironment env = Environment();
    // This copy is started in the usual way, offscreen, on the same data and runtime folders as
    // the screenshot run.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(env);
    running.start(QStringLiteral(HOTEL_EXECUTABLE), {QStringLiteral("--data-folder"), Data.path()});
    ASSERT_TRUE(running.waitForStarted(10000));
    // The open copy holds the single-instance lock once it listens for others.
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms, for up to 30 seconds, until the open copy's socket file appears.
    while (!QFile::exists(Runtime.filePath(QStringLiteral("Mervale.socket"))) && clock.elapsed() < 30000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(Runtime.filePath(QStringLiteral("Mervale.socket"))));

    // The screenshot run must succeed beside the open copy and leave that copy running.
    EXPECT_EQ(Run({QStringLiteral("--screenshot"), QStringLiteral("login"), Shot(QStringLiteral("beside"))}),
              0);
    EXPECT_FALSE(QImage(Shot(QStringLiteral("beside"))).isNull());
    EXPECT_EQ(running.state(), QProcess::Running);
    // Killing the copy and waiting for it keeps it from outliving the test and its temporary
    // folders.
    running.kill();
    running.waitForFinished(10000);
}

} // namespace
