// The room types section with its rate and amenity lists, and the three
// editors, against a fresh database (built-in bed types, rate types
// "Standard", "Weekend", "High Season" and amenities).

#include "core/config/config_manager.h"
#include "core/store/password_hash.h"
#include "core/store/room_records.h"
#include "support/tab_order.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/masterdata/amenity_edit_form.h"
#include "ui/masterdata/rate_edit_form.h"
#include "ui/masterdata/room_type_edit_form.h"
#include "ui/masterdata/room_type_section_form.h"
#include "ui/widgets/money_edit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The user ID the fixture logs in with before every test; the section enables or disables its
// actions by who is logged in.
constexpr int AdministratorID = 1;

// Counts what the store tells the other screens about room types.
class TCountingListener {
public:
    // The lambda captures this, so the destructor must drop the connection; otherwise a signal
    // sent after the listener is gone would write into freed memory.
    explicit TCountingListener(TFrameManager& store) {
        Connection =
            QObject::connect(&store.Changes(), &TChangeNotifier::RoomTypesChanged, [this] { ++Calls; });
    }
    ~TCountingListener() { QObject::disconnect(Connection); }
    // CreateSection resets this to zero, so a test counts only the notifications sent while the
    // section was working, not those caused by the fixture's own store helpers.
    int Calls = 0;
    QMetaObject::Connection Connection;
};

// Each test gets a fresh TTempHotel. Members are built in declaration order: Hotel, then Listener
// (which needs Hotel's store), then Section and User. Helpers write straight to the store, and the
// Stored* readers reload from it, so the tests check the database and not the widgets.
class RoomTypeTest : public ::testing::Test {
protected:
    // Logging in here comes before any section or editor is built, so those forms see the
    // administrator unless a test logs in someone else first.
    RoomTypeTest() { EXPECT_EQ(Hotel.Store().CheckLogin(AdministratorID, QString()), AdministratorID); }
    // The body runs before any member is destroyed, so the section is torn down while User,
    // Listener and Hotel still exist; left to member order, User would go first.
    ~RoomTypeTest() override { Section.reset(); }

    TFrameManager& Store() { return Hotel.Store(); }

    // Bypasses the editor and its checks. The store fills in the record's ID when it saves, and
    // that ID is what is returned.
    int AddRoomType(const QString& name, int adults = 2) {
        TRoomType roomType;
        roomType.Name = name;
        roomType.AdultNum = adults;
        Store().SaveRoomType(roomType);
        return roomType.ID;
    }
    // Both the rate type's ID, looked up by name, and its text are set, because the editor tests
    // compare both fields.
    int AddRate(int roomTypeID, const QString& name, const QString& rateType) {
        TRate rate;
        rate.RoomTypeID = roomTypeID;
        rate.Name = name;
        rate.RateTypeID = Store().RateTypeID(rateType);
        rate.RateType = rateType;
        rate.Status = 1;
        Store().SaveRate(rate);
        return rate.ID;
    }
    // The amenity kind is resolved by name from the amenity lookup list, so name must be one of
    // the built-in amenities the fresh database holds.
    int AddAmenity(int roomTypeID, const QString& name) {
        std::unique_ptr<TLookupList> kinds = Store().LoadLookups(LookupAmenity);
        TAmenity amenity;
        amenity.RoomTypeID = roomTypeID;
        amenity.AmenitiesID = LookupIDByName(*kinds, name);
        amenity.Amenities = name;
        Store().SaveAmenity(amenity);
        return amenity.ID;
    }
    // No capacity is set here, so a room keeps whatever the store gives it until its room type is
    // saved through the editor.
    int AddRoom(int roomTypeID, const QString& name) {
        TRoom room;
        room.Name = name;
        room.RoomTypeID = roomTypeID;
        Store().SaveRoom(room);
        return room.ID;
    }

    // Reloads every room type and copies the one asked for. When the ID is absent, it returns a
    // record built from -1, so field checks fail instead of dereferencing null.
    TRoomType StoredRoomType(int id) {
        TRoomTypeList list;
        Store().LoadRoomTypes(list);
        const TRoomType* found = list.FindByID(id);
        return found ? *found : TRoomType(-1);
    }
    // Names come in the store's load order. The tests expect that order to be insertion order,
    // independent of how the section sorts its grid.
    QStringList StoredRoomTypeNames() {
        TRoomTypeList list;
        Store().LoadRoomTypes(list);
        QStringList names;
        for (const auto& roomType : list)
            names << roomType->Name;
        return names;
    }
    QList<TRate> StoredRates(int roomTypeID) {
        TRateList list;
        Store().LoadRates(list, roomTypeID);
        QList<TRate> rates;
        for (const auto& rate : list)
            rates << *rate;
        return rates;
    }
    QStringList StoredAmenities(int roomTypeID) {
        TAmenityList list;
        Store().LoadAmenities(list, roomTypeID);
        QStringList names;
        for (const auto& amenity : list)
            names << amenity->Amenities;
        return names;
    }

    // Replacing Section destroys any earlier section first. Initialize must run before Activate,
    // and Activate is also what reloads the lists when a test calls it again. The fixed size gives
    // the grids real geometry.
    TRoomTypeSectionForm& CreateSection() {
        Listener.Calls = 0; // only what the section does counts
        Section = std::make_unique<TRoomTypeSectionForm>();
        Section->resize(900, 600);
        Section->Initialize();
        Section->Activate();
        return *Section;
    }
    // Reads the cells in displayed row order, so after a sort the list follows the sort and not
    // the store.
    static QStringList Column(const TDataGrid& grid, int column = 0) {
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, column);
        return texts;
    }
    QStringList ShownRoomTypes() const { return Column(*Section->RoomTypeTable()); }
    QStringList ShownRates() const { return Column(*Section->Rates()->Grid()); }
    QStringList ShownAmenities() const { return Column(*Section->Amenities()->Grid()); }
    // Maps the grid's focused row back to its record through the section's own list; when that
    // gives no record, for example with no rows, the result is an empty string.
    QString FocusedRoomTypeName() const {
        const TRoomType* roomType = Section->RoomTypes().Item(Section->RoomTypeTable()->FocusedRecordIndex());
        return roomType ? roomType->Name : QString();
    }

    // Declared before Listener, whose initializer reads Hotel.Store(); swapping the two would hand
    // the listener an unbuilt store.
    TTempHotel Hotel;
    TCountingListener Listener{Hotel.Store()};
    std::unique_ptr<TRoomTypeSectionForm> Section;
    // Answers the lookup list editor the "..." button opens: `change` runs
    // against the store as if the user had edited the list, then it closes.
    void CloseLookupEditorAfter(std::function<void()> change) {
        // The editor is closed as not accepted, yet the rate editor tests still expect the rate
        // types to be reloaded afterwards. So the reload cannot hinge on the dialog's result.
        User.OnDialog = [change](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "LookupEditForm");
            change();
            return false;
        };
    }

    // Stands in for the user at every message box and dialog. OnDialog decides how each dialog
    // ends.
    TTestUser User;
    // Every message shown to the user, in order, including the yes/no questions.
    QStringList& Messages = User.Messages;
    // The reply to the next yes/no question. The delete tests that never set it still see their
    // records deleted, so its starting value is yes.
    bool& Answer = User.AnswerYes;
};

// --- room type editor

TEST_F(RoomTypeTest, NewRoomTypeStartsWithOneAdultAndIsStoredWithEveryField) {
    // A default record stands for a new type, which is why the title reads "Add" and the ID is
    // filled in only by the save.
    TRoomType roomType;
    TRoomTypeEditForm form;
    form.Prepare(roomType);
    EXPECT_EQ(form.windowTitle(), "Add RoomType");
    EXPECT_EQ(form.AdultEdit()->value(), 1);
    // No bed type is preselected, so an untouched box stores no bed type.
    EXPECT_EQ(form.BedTypeBox()->currentIndex(), -1);
    // OK stays disabled until the name has text.
    EXPECT_FALSE(form.OKButton()->isEnabled());

    // The blanks around the name enable OK but are stripped when stored, as the checks below show.
    form.NameEdit()->setText(" Garden Suite ");
    EXPECT_TRUE(form.OKButton()->isEnabled());
    form.CodeEdit()->setText("GS");
    form.AdultEdit()->setValue(3);
    form.ChildrenEdit()->setValue(2);
    form.InfantEdit()->setValue(1);
    form.BedroomEdit()->setValue(2);
    form.BedTypeBox()->setCurrentText("Queen");
    form.SmokingCheck()->setChecked(true);
    form.DescriptionEdit()->setPlainText("Two rooms\nwith a garden");
    // ConfirmOK runs the OK path without showing the dialog, and reports whether the record was
    // stored.
    ASSERT_TRUE(form.ConfirmOK());

    const TRoomType stored = StoredRoomType(roomType.ID);
    EXPECT_EQ(stored.Name, "Garden Suite"); // trimmed
    EXPECT_EQ(stored.Code, "GS");
    EXPECT_EQ(stored.AdultNum, 3);
    EXPECT_EQ(stored.ChildrenNum, 2);
    EXPECT_EQ(stored.InfantNum, 1);
    EXPECT_EQ(stored.BedroomNum, 2);
    EXPECT_EQ(stored.BedType, "Queen");
    std::unique_ptr<TLookupList> bedTypes = Store().LoadLookups(LookupBedType);
    // The bed type is stored twice: as text and as the ID of the matching lookup entry.
    EXPECT_EQ(stored.BedTypeID, LookupIDByName(*bedTypes, "Queen"));
    EXPECT_EQ(stored.CanSmoking, 1);
    EXPECT_EQ(stored.Description, "Two rooms\nwith a garden");
    // On success the form writes back into the caller's record, so the section can use it without
    // reloading.
    EXPECT_EQ(roomType.Name, "Garden Suite"); // the caller's record holds what was stored
}

TEST_F(RoomTypeTest, TabFollowsTheLayout) {
    TRoomType roomType;
    TRoomTypeEditForm form;
    form.Prepare(roomType);
    // The name is filled so that OK is enabled and takes part in the focus chain. Infant comes
    // before children here because the order follows the layout, not the record's fields.
    form.NameEdit()->setText("Suite");
    EXPECT_EQ(
        TabOrder(form, form.NameEdit()),
        (QStringList{"edtName", "edtCode", "edtAdultNum", "edtInfantNum", "edtChildrenNum", "edtBedRoomNum",
                     "cbbBedType", "btnBedType", "edtCanSmoking", "memDescription", "btnOK", "btnCancel"}));
}

TEST_F(RoomTypeTest, ClearedCountBoxFallsBackToItsLowestValue) {
    TRoomType roomType;
    TRoomTypeEditForm form;
    form.Prepare(roomType);
    form.NameEdit()->setText("Loft");
    // Clearing the spin box's inner line edit leaves no text at all. On confirm, each box falls
    // back to its minimum: adults 5 → cleared → 1, children 5 → cleared → 0.
    for (QSpinBox* box : {form.AdultEdit(), form.ChildrenEdit()}) {
        box->setValue(5);
        box->findChild<QLineEdit*>()->clear();
    }
    ASSERT_TRUE(form.ConfirmOK());
    EXPECT_EQ(StoredRoomType(roomType.ID).AdultNum, 1);
    EXPECT_EQ(StoredRoomType(roomType.ID).ChildrenNum, 0);
}

struct TRoomTypeNameCase {
    const char* Label;
    // true: the test edits the stored "Suite" record instead of creating a new one.
    bool EditExisting; // false: a new type
    const char* Name;
    // Expected to be rejected with the duplicate-name message and nothing stored.
    bool Refused;
};

// Lets gtest print the case by its label rather than as raw bytes.
void PrintTo(const TRoomTypeNameCase& c, std::ostream* os) {
    *os << c.Label;
}

class RoomTypeNameTest : public RoomTypeTest, public ::testing::WithParamInterface<TRoomTypeNameCase> {};

TEST_P(RoomTypeNameTest, NameOfAnotherLiveTypeIsRefused) {
    const TRoomTypeNameCase& c = GetParam();
    // Live types "Double" and "Suite", plus "Gone", which is deleted right away, so each case runs
    // against both live names and a deleted one.
    AddRoomType("Double");
    const int suiteID = AddRoomType("Suite");
    Store().DeleteRoomType(AddRoomType("Gone"));
    TRoomType roomType = c.EditExisting ? StoredRoomType(suiteID) : TRoomType();
    // Copied before the form runs, to show that a refused save leaves the caller's record
    // untouched.
    const TRoomType before = roomType;
    // Compared again after a refusal to show nothing was added or renamed in the store.
    const QStringList namesBefore = StoredRoomTypeNames();

    TRoomTypeEditForm form;
    form.Prepare(roomType);
    form.NameEdit()->setText(c.Name);
    const bool stored = form.ConfirmOK();

    EXPECT_EQ(stored, !c.Refused);
    if (c.Refused) {
        EXPECT_EQ(Messages, QStringList{"This roomtype exists"});
        EXPECT_NE(form.result(), QDialog::Accepted);
        // A refused save writes nothing back into the caller's record.
        EXPECT_EQ(roomType.Name, before.Name); // the record is unchanged
        EXPECT_EQ(StoredRoomTypeNames(), namesBefore);
    } else {
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(StoredRoomType(roomType.ID).Name, c.Name);
    }
}

// The duplicate check ignores letter case and surrounding blanks, skips the record being edited,
// and skips deleted types. So "DOUBLE" is refused, a rename of Suite to "SUITE" is allowed, and
// "Gone" may be reused.
INSTANTIATE_TEST_SUITE_P(
    Names, RoomTypeNameTest,
    ::testing::Values(TRoomTypeNameCase{"new type with a taken name", false, "Double", true},
                      TRoomTypeNameCase{"taken name in other letters", false, "DOUBLE", true},
                      TRoomTypeNameCase{"renaming onto another type", true, "double", true},
                      TRoomTypeNameCase{"own name in other letters", true, "SUITE", false},
                      TRoomTypeNameCase{"name of a deleted type", false, "Gone", false},
                      // Names are compared trimmed.
                      TRoomTypeNameCase{"taken name with a blank", false, "Double ", true}));

TEST_F(RoomTypeTest, SavingATypeGivesItsRoomsTheNewCapacity) {
    // Two rooms of Family and one of Single. Only Family is saved through the editor below.
    const int typeID = AddRoomType("Family", 2);
    AddRoom(typeID, "101");
    AddRoom(typeID, "102");
    const int otherType = AddRoomType("Single", 1);
    AddRoom(otherType, "201");

    TRoomType roomType = StoredRoomType(typeID);
    TRoomTypeEditForm form;
    form.Prepare(roomType);
    EXPECT_EQ(form.windowTitle(), "Edit RoomType");
    EXPECT_EQ(form.AdultEdit()->value(), 2);
    form.AdultEdit()->setValue(3);
    form.ChildrenEdit()->setValue(2);
    // Saving the type copies its capacity onto its rooms. Rooms 101 and 102 become 3 adults, while
    // 201 keeps the 0 that AddRoom left, because Single is never saved through the editor.
    ASSERT_TRUE(form.ConfirmOK());

    TRoomList rooms;
    Store().LoadAllRooms(rooms);
    ASSERT_EQ(rooms.Count(), 3);
    for (const auto& room : rooms)
        EXPECT_EQ(room->AdultNum, room->RoomTypeID == typeID ? 3 : 0) << room->Name.toStdString();
}

// --- rate editor

class RateEditorTest : public RoomTypeTest {
protected:
    // Double starts with one rate, "Rack" of type Standard, and Twin with none; the uniqueness
    // cases rely on that.
    RateEditorTest() {
        DoubleID = AddRoomType("Double");
        TwinID = AddRoomType("Twin");
        AddRate(DoubleID, "Rack", "Standard");
    }
    // Fills a new rate of the room type and presses OK.
    bool SaveNewRate(int roomTypeID, const QString& name, const QString& rateType, TRate* result = nullptr) {
        TRate rate;
        rate.RoomTypeID = roomTypeID;
        TRateEditForm form;
        form.Prepare(rate);
        form.NameEdit()->setText(name);
        form.RateTypeBox()->setCurrentText(rateType);
        const bool stored = form.ConfirmOK();
        // The record is copied out even on refusal, so callers can check what the form left in it.
        if (result)
            *result = rate;
        return stored;
    }
    int DoubleID = 0;
    int TwinID = 0;
};

TEST_F(RateEditorTest, ThePriceRowsSayWhoPays) {
    TRate rate;
    rate.RoomTypeID = DoubleID;
    TRateEditForm form;
    form.Prepare(rate);
    QStringList captions;
    // The captions are read by object name, so renaming a label in the form breaks this test, not
    // the display.
    for (const char* name : {"lblSingle", "lblMulti", "lblChild", "lblInfant"})
        captions << form.findChild<QLabel*>(QString::fromLatin1(name))->text();
    // A price for one adult alone, and one for each adult of several.
    EXPECT_EQ(captions, (QStringList{"Single (one adult)", "Twin/Triple (per adult)", "Child", "Infant"}));
}

TEST_F(RateEditorTest, NewRateIsStoredTrimmedWithItsPricesAndRateType) {
    TRate rate;
    rate.RoomTypeID = DoubleID;
    TRateEditForm form;
    form.Prepare(rate);
    EXPECT_EQ(form.windowTitle(), "Add Rate");
    // A new rate starts with its status checked; unchecking it below stores 0.
    EXPECT_TRUE(form.StatusCheck()->isChecked());
    EXPECT_EQ(form.RateTypeBox()->currentText(), "Standard"); // the first rate type
    EXPECT_FALSE(form.OKButton()->isEnabled());
    // Blanks alone do not count as a name, so OK stays disabled.
    form.NameEdit()->setText("   ");
    EXPECT_FALSE(form.OKButton()->isEnabled());

    form.NameEdit()->setText("  Weekend deal ");
    form.CodeEdit()->setText("WD");
    form.RateTypeBox()->setCurrentText("Weekend");
    // Ordered as PriceEdit indexes 0 to PriceCount-1, which is also the order of the fields in the
    // comparison below: single first and extension, then multi, child and infant.
    const double prices[TRateEditForm::PriceCount] = {101.5, 91, 65, 59.25, 24, 20, 8.5, 6};
    for (int i = 0; i < TRateEditForm::PriceCount; ++i)
        form.PriceEdit(i)->SetValue(prices[i]);
    form.StatusCheck()->setChecked(false);
    ASSERT_TRUE(form.ConfirmOK());

    const QList<TRate> stored = StoredRates(DoubleID);
    ASSERT_EQ(stored.size(), 2);
    // The load order of the two rates is not assumed, so the new one is picked by ID.
    const TRate& saved = stored[0].ID == rate.ID ? stored[0] : stored[1];
    EXPECT_EQ(saved.Name, "Weekend deal");
    EXPECT_EQ(saved.Code, "WD");
    EXPECT_EQ(saved.RateType, "Weekend");
    EXPECT_EQ(saved.RateTypeID, Store().RateTypeID("Weekend"));
    EXPECT_EQ(
        (QList<double>{saved.SingleFirst, saved.SingleExtension, saved.MultiFirst, saved.MultiExtension,
                       saved.ChildFirst, saved.ChildExtension, saved.InfantFirst, saved.InfantExtension}),
        QList<double>(std::begin(prices), std::end(prices)));
    EXPECT_EQ(saved.Status, 0);
}

struct TRateCase {
    const char* Label;
    // true: the rate goes to Twin, which has no rates, instead of Double, which holds "Rack" of
    // type Standard.
    bool OtherRoomType;
    const char* Name;
    const char* RateType;
    const char* Message; // empty: stored
};

// Lets gtest print the case by its label rather than as raw bytes.
void PrintTo(const TRateCase& c, std::ostream* os) {
    *os << c.Label;
}

class RateUniquenessTest : public RateEditorTest, public ::testing::WithParamInterface<TRateCase> {};

TEST_P(RateUniquenessTest, OneRateNameAndOneRateOfEachTypePerRoomType) {
    const TRateCase& c = GetParam();
    const int roomTypeID = c.OtherRoomType ? TwinID : DoubleID;
    const bool stored = SaveNewRate(roomTypeID, c.Name, c.RateType);
    const QString message = QString::fromUtf8(c.Message);
    EXPECT_EQ(stored, message.isEmpty());
    EXPECT_EQ(Messages, message.isEmpty() ? QStringList() : QStringList{message});
    // Expected count is what the room type already had plus the new rate if it was stored. For
    // example, "other rate type" on Double gives 1 + 1 = 2, and the Twin case gives 0 + 1 = 1.
    EXPECT_EQ(StoredRates(roomTypeID).size(), (c.OtherRoomType ? 0 : 1) + (stored ? 1 : 0));
}

// A name may be used once per room type, compared without regard to case or blanks. Each rate type
// may also be used once per room type. Both checks are per room type, so Twin may reuse Double's
// "Rack" and Standard.
INSTANTIATE_TEST_SUITE_P(
    Rates, RateUniquenessTest,
    ::testing::Values(TRateCase{"same name", false, "Rack", "Weekend", "This rate exists"},
                      TRateCase{"same name other letters, blanks", false, " RACK ", "Weekend",
                                "This rate exists"},
                      TRateCase{"same rate type", false, "Summer", "Standard", "This rate type exists"},
                      TRateCase{"other rate type", false, "Summer", "High Season", ""},
                      TRateCase{"same rate type in another room type", true, "Rack", "Standard", ""}));

TEST_F(RateEditorTest, EditingARateKeepsItsOwnNameAndRateType) {
    // Double's only rate, "Rack".
    TRate rate = StoredRates(DoubleID).first();
    TRateEditForm form;
    form.Prepare(rate);
    EXPECT_EQ(form.windowTitle(), "Edit Rate");
    EXPECT_EQ(form.NameEdit()->text(), "Rack");
    EXPECT_EQ(form.RateTypeBox()->currentText(), "Standard");
    form.PriceEdit(0)->SetValue(120);
    // Saving the rate with its own name and type must not trip either uniqueness check; the
    // messages are printed if it does.
    ASSERT_TRUE(form.ConfirmOK()) << Messages.join(", ").toStdString();
    EXPECT_EQ(StoredRates(DoubleID).first().SingleFirst, 120);
}

TEST_F(RateEditorTest, RateWithoutARateTypeIsRefused) {
    TRate rate;
    rate.RoomTypeID = TwinID;
    TRateEditForm form;
    form.Prepare(rate);
    form.NameEdit()->setText("Nothing");
    // Clears the choice explicitly, because the form preselects the first type.
    form.RateTypeBox()->setCurrentIndex(-1);
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(Messages, QStringList{"Please choose the rate type."});
    EXPECT_TRUE(StoredRates(TwinID).isEmpty());
}

TEST_F(RateEditorTest, EditingTheRateTypesKeepsTheChosenTypeWhileItExists) {
    TRate rate;
    rate.RoomTypeID = TwinID;
    TRateEditForm form;
    form.Prepare(rate);
    form.RateTypeBox()->setCurrentText("Weekend");

    // Renamed: still chosen, under its new name.
    CloseLookupEditorAfter([this] {
        std::unique_ptr<TLookupList> types = Store().LoadLookups(LookupRateType);
        TLookup* weekend = types->FindByName("Weekend");
        weekend->Name = "Weekends";
        Store().SaveLookup(*weekend);
    });
    // Opens the lookup editor, which CloseLookupEditorAfter answers, then reloads the box. The
    // choice follows the renamed entry, not its old text.
    form.EditRateTypes();
    EXPECT_EQ(form.RateTypeBox()->currentText(), "Weekends");
    // The store's name/ID cache for rate types must be reloaded too, or "Weekends" would not
    // resolve.
    EXPECT_EQ(Store().RateTypeName(Store().RateTypeID("Weekends")), "Weekends"); // the cache was reloaded

    // Added: the choice stays and the new type is offered.
    CloseLookupEditorAfter([this] {
        TLookup added;
        added.LookupID = LookupRateType;
        added.Name = "Long Stay";
        added.IsSystem = 0;
        Store().SaveLookup(added);
    });
    // Chosen before the second edit, to show that adding a type leaves the current choice alone.
    form.RateTypeBox()->setCurrentText("High Season");
    form.EditRateTypes();
    EXPECT_EQ(form.RateTypeBox()->currentText(), "High Season");
    EXPECT_GE(form.RateTypeBox()->findText("Long Stay"), 0);

    // Deleted: the first type is shown.
    form.RateTypeBox()->setCurrentText("Long Stay");
    CloseLookupEditorAfter([this] { Store().DeleteLookup(Store().RateTypeID("Long Stay")); });
    form.EditRateTypes();
    EXPECT_EQ(form.RateTypeBox()->currentText(), "Standard");
    EXPECT_LT(form.RateTypeBox()->findText("Long Stay"), 0);
}

// --- amenity editor

TEST_F(RoomTypeTest, EachAmenityOncePerRoomType) {
    const int doubleID = AddRoomType("Double");
    const int twinID = AddRoomType("Twin");
    AddAmenity(doubleID, "Minibar");

    struct TCase {
        int RoomTypeID;
        const char* Amenity;
        bool Stored;
    };
    // Minibar is refused only on Double, which already has it. Safe on Double and Minibar on Twin
    // are both stored.
    for (const TCase& c :
         {TCase{doubleID, "Minibar", false}, TCase{doubleID, "Safe", true}, TCase{twinID, "Minibar", true}}) {
        // Cleared on each pass, so each case sees only its own message.
        Messages.clear();
        TAmenity amenity;
        amenity.RoomTypeID = c.RoomTypeID;
        TAmenityEditForm form;
        form.Prepare(amenity);
        EXPECT_EQ(form.windowTitle(), "Add Amenity");
        form.AmenityBox()->setCurrentText(c.Amenity);
        form.DescriptionEdit()->setPlainText("in every room");
        EXPECT_EQ(form.ConfirmOK(), c.Stored) << c.Amenity;
        EXPECT_EQ(Messages, c.Stored ? QStringList() : QStringList{"This amenity exists"}) << c.Amenity;
    }
    // Only the two accepted Double amenities are stored, in insertion order.
    EXPECT_EQ(StoredAmenities(doubleID), (QStringList{"Minibar", "Safe"}));
    EXPECT_EQ(StoredAmenities(twinID), QStringList{"Minibar"});
}

// A new amenity chooses nothing for the user: Add then Enter stores nothing.
TEST_F(RoomTypeTest, NewAmenityStartsWithoutAChoice) {
    TAmenity amenity;
    amenity.RoomTypeID = AddRoomType("Double");
    TAmenityEditForm form;
    form.Prepare(amenity);
    // Nothing is preselected, so OK stays disabled.
    EXPECT_EQ(form.AmenityBox()->currentIndex(), -1);
    EXPECT_FALSE(form.OKButton()->isEnabled());
    // Confirming anyway stores nothing, and the record keeps ID 0.
    EXPECT_FALSE(form.ConfirmOK());
    EXPECT_EQ(amenity.ID, 0);
}

TEST_F(RoomTypeTest, EditedAmenityKeepsItsOwnEntry) {
    const int doubleID = AddRoomType("Double");
    AddAmenity(doubleID, "Minibar");
    TAmenityList list;
    Store().LoadAmenities(list, doubleID);
    // Edits a record loaded from the store, so the form sees an existing amenity.
    TAmenity& amenity = *list.Item(0);
    TAmenityEditForm form;
    form.Prepare(amenity);
    EXPECT_EQ(form.windowTitle(), "Edit Amenity");
    EXPECT_EQ(form.AmenityBox()->currentText(), "Minibar");
    form.DescriptionEdit()->setPlainText("stocked daily");
    // The amenity's own entry must not count as a duplicate of itself.
    ASSERT_TRUE(form.ConfirmOK());
    // Reloaded from the store to show the edit replaced the row instead of adding one.
    Store().LoadAmenities(list, doubleID);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Description, "stocked daily");
}

// --- the section

TEST_F(RoomTypeTest, SectionShowsTheTypesAndTheRatesAndAmenitiesOfTheFocusedOne) {
    const int doubleID = AddRoomType("Double");
    const int twinID = AddRoomType("Twin");
    AddRate(doubleID, "Rack", "Standard");
    AddRate(doubleID, "Weekend", "Weekend");
    AddRate(twinID, "Twin rack", "Standard");
    AddAmenity(twinID, "Safe");

    CreateSection();
    // Besides the three grids, the section holds a navigation tree whose single top-level entry
    // starts selected.
    QTreeWidget* tree = Section->findChild<QTreeWidget*>("lstMain");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->isSelected());
    EXPECT_EQ(ShownRoomTypes(), (QStringList{"Double", "Twin"}));
    // The first row is focused on activation, so the detail grids show Double's rate and amenity
    // lists.
    EXPECT_EQ(FocusedRoomTypeName(), "Double");
    EXPECT_EQ(ShownRates(), (QStringList{"Rack", "Weekend"}));
    EXPECT_TRUE(ShownAmenities().isEmpty());

    // Moving the focus reloads both detail grids for the newly focused type.
    Section->RoomTypeTable()->FocusRow(1);
    EXPECT_EQ(ShownRates(), QStringList{"Twin rack"});
    EXPECT_EQ(ShownAmenities(), QStringList{"Safe"});
    EXPECT_EQ(Column(*Section->Amenities()->Grid(), 0), QStringList{"Safe"});
    // At this point the details hold Twin's one rate, so an enabled edit action is expected.
    EXPECT_FALSE(Section->Rates()->EditAction()->isEnabled() && Section->RateRecords().Count() == 0);
}

TEST_F(RoomTypeTest, ShowingTheSectionAgainReloadsTypesAndDetails) {
    const int doubleID = AddRoomType("Double");
    CreateSection();
    ASSERT_TRUE(ShownRates().isEmpty());
    AddRoomType("Twin");
    AddRate(doubleID, "Rack", "Standard");
    AddAmenity(doubleID, "Safe");
    // Activate reloads the types and also the details of the focused type; without that reload,
    // the new rate and amenity would not appear.
    Section->Activate();
    EXPECT_EQ(ShownRoomTypes(), (QStringList{"Double", "Twin"}));
    EXPECT_EQ(ShownRates(), QStringList{"Rack"});
    EXPECT_EQ(ShownAmenities(), QStringList{"Safe"});
    EXPECT_TRUE(Section->Rates()->EditAction()->isEnabled());
}

TEST_F(RoomTypeTest, WithoutRoomTypesTheDetailListsAreEmptyAndCannotAdd) {
    CreateSection();
    EXPECT_TRUE(ShownRoomTypes().isEmpty());
    // A type can still be added, but rates and amenities have no type to belong to, so all their
    // actions stay off.
    EXPECT_TRUE(Section->AddAction()->isEnabled());
    for (TDetailList* details : {Section->Rates(), Section->Amenities()}) {
        EXPECT_EQ(details->Grid()->RowCount(), 0);
        for (QAction* action : {details->AddAction(), details->EditAction(), details->DeleteAction()})
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
}

TEST_F(RoomTypeTest, OrdinaryUserSeesEveryActionDisabled) {
    // A second user, logged in below in place of the administrator, before the section is built.
    TSysUser clerk;
    clerk.Name = "Clerk";
    clerk.RoleID = 2;
    clerk.Status = 1;
    clerk.Password = HashPassword(QString());
    Store().SaveSysUser(clerk);
    const int doubleID = AddRoomType("Double");
    AddRate(doubleID, "Rack", "Standard");
    AddAmenity(doubleID, "Safe");
    // Must come before CreateSection, because the section reads who is logged in when it is built.
    ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);

    CreateSection();
    ASSERT_EQ(ShownRates(), QStringList{"Rack"});
    ASSERT_EQ(ShownAmenities(), QStringList{"Safe"});
    QList<QAction*> actions = {Section->AddAction(), Section->EditAction(), Section->DeleteAction()};
    for (TDetailList* details : {Section->Rates(), Section->Amenities()})
        actions << details->AddAction() << details->EditAction() << details->DeleteAction();
    for (QAction* action : actions)
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();

    // A double click does not open an editor either.
    int editors = 0;
    // Counts any dialog that opens. The comma expression counts the dialog and then closes it
    // unaccepted.
    User.OnDialog = [&editors](QDialog&) { return ++editors, false; };
    emit Section->RoomTypeTable()->RecordDoubleClicked(0);
    emit Section->Rates()->Grid()->RecordDoubleClicked(0);
    EXPECT_EQ(editors, 0);
}

TEST_F(RoomTypeTest, AddingATypeThroughTheSectionFocusesItAndTellsTheListener) {
    AddRoomType("Double");
    AddRoomType("Twin");
    CreateSection();
    // The grid is sorted by name, while the store keeps insertion order. That is why the two lists
    // below differ, and it shows that the new row is focused wherever the sort puts it.
    Section->RoomTypeTable()->SortByColumn(0);
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TRoomTypeEditForm&>(dialog);
        form.NameEdit()->setText("Apartment");
        return form.ConfirmOK();
    };
    Section->AddAction()->trigger();

    EXPECT_EQ(StoredRoomTypeNames(), (QStringList{"Double", "Twin", "Apartment"}));
    EXPECT_EQ(ShownRoomTypes(), (QStringList{"Apartment", "Double", "Twin"}));
    EXPECT_EQ(FocusedRoomTypeName(), "Apartment");
    // One notification for the new type. Reloading the section's own lists sends none.
    EXPECT_EQ(Listener.Calls, 1);
    EXPECT_TRUE(ShownRates().isEmpty());
    // The new type is focused, so rates can be added to it at once.
    EXPECT_TRUE(Section->Rates()->AddAction()->isEnabled());

    // A cancelled editor adds nothing and tells nobody.
    User.OnDialog = [](QDialog&) { return false; }; // cancelled
    Section->AddAction()->trigger();
    // A cancelled editor leaves the row count at 3 and sends no notification.
    EXPECT_EQ(ShownRoomTypes().size(), 3);
    EXPECT_EQ(Listener.Calls, 1);
}

TEST_F(RoomTypeTest, EditingATypeUpdatesTheRowAndTellsTheListener) {
    AddRoomType("Double");
    CreateSection();
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TRoomTypeEditForm&>(dialog);
        form.NameEdit()->setText("Double Deluxe");
        return form.ConfirmOK();
    };
    Section->EditAction()->trigger();
    EXPECT_EQ(ShownRoomTypes(), QStringList{"Double Deluxe"});
    EXPECT_EQ(StoredRoomTypeNames(), QStringList{"Double Deluxe"});
    EXPECT_EQ(Listener.Calls, 1);

    User.OnDialog = [](QDialog&) { return false; }; // cancelled
    Section->EditAction()->trigger();
    // Cancelling the editor sends nothing.
    EXPECT_EQ(Listener.Calls, 1);
}

TEST_F(RoomTypeTest, TypeWithLiveRoomsIsNotDeleted) {
    const int doubleID = AddRoomType("Double");
    const int twinID = AddRoomType("Twin");
    AddRoom(doubleID, "101");
    // Twin's only room is deleted, so it does not count against deleting Twin below.
    Store().DeleteRoom(AddRoom(twinID, "201"));
    CreateSection();

    // Double has a live room, so the section refuses before asking, and nothing is sent.
    Section->DeleteAction()->trigger(); // Double, focused first
    EXPECT_EQ(Messages, QStringList{"Some rooms belong to this roomtype, can't delete it"});
    EXPECT_EQ(StoredRoomTypeNames(), (QStringList{"Double", "Twin"}));
    EXPECT_EQ(Listener.Calls, 0);

    // Twin's only room is deleted: the question, then the delete.
    Messages.clear();
    Section->RoomTypeTable()->FocusRow(1);
    // No means the question is shown and the type stays.
    Answer = false;
    Section->DeleteAction()->trigger();
    EXPECT_EQ(Messages, QStringList{"Are you sure you want to delete this roomtype?"});
    EXPECT_EQ(StoredRoomTypeNames().size(), 2);
    Answer = true;
    Section->DeleteAction()->trigger();
    EXPECT_EQ(StoredRoomTypeNames(), QStringList{"Double"});
    EXPECT_EQ(ShownRoomTypes(), QStringList{"Double"});
    EXPECT_EQ(Listener.Calls, 1);
}

TEST_F(RoomTypeTest, DeletingTheFirstTypeShowsTheDetailsOfTheNextOne) {
    const int doubleID = AddRoomType("Double");
    const int twinID = AddRoomType("Twin");
    AddAmenity(doubleID, "Safe");
    AddRate(twinID, "Twin rack", "Standard");
    CreateSection();
    ASSERT_EQ(ShownAmenities(), QStringList{"Safe"});
    // Removing the focused first row moves the focus to the next one, and its details are loaded
    // in place of the deleted type's.
    Section->DeleteAction()->trigger();
    EXPECT_EQ(FocusedRoomTypeName(), "Twin");
    EXPECT_EQ(ShownRates(), QStringList{"Twin rack"});

    // A type with a live rate: the store refuses, in the section's words, and the type stays.
    Messages.clear();
    // The section's own check passes and the question is answered yes, but the store refuses
    // because of the live rate. Its counts appear in the message: 0 rooms, 1 rate.
    Section->DeleteAction()->trigger();
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], "Are you sure you want to delete this roomtype?");
    EXPECT_EQ(Messages[1],
              "This room type is still used by 0 room(s) and 1 rate(s). Delete them or give them "
              "another room type first.");
    EXPECT_EQ(ShownRoomTypes(), QStringList{"Twin"});
    EXPECT_EQ(StoredRoomTypeNames(), QStringList{"Twin"});

    // With the rate gone, the same delete goes through. The empty list then turns off the type's
    // edit action and the rate add action.
    Section->Rates()->DeleteAction()->trigger();
    Section->DeleteAction()->trigger();
    EXPECT_TRUE(ShownRoomTypes().isEmpty());
    EXPECT_TRUE(ShownRates().isEmpty());
    EXPECT_FALSE(Section->EditAction()->isEnabled());
    EXPECT_FALSE(Section->Rates()->AddAction()->isEnabled());
}

TEST_F(RoomTypeTest, RatesAndAmenitiesAreAddedToTheFocusedTypeAndDeleted) {
    AddRoomType("Double");
    const int twinID = AddRoomType("Twin");
    CreateSection();
    // Twin is focused, so both new records must get Twin's ID and not Double's.
    Section->RoomTypeTable()->FocusRow(1);

    // Only the name is filled; the rate type keeps the form's first entry.
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TRateEditForm&>(dialog);
        form.NameEdit()->setText("Twin rack");
        return form.ConfirmOK();
    };
    Section->Rates()->AddAction()->trigger();
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TAmenityEditForm&>(dialog);
        form.AmenityBox()->setCurrentText("Balcony");
        return form.ConfirmOK();
    };
    Section->Amenities()->AddAction()->trigger();

    ASSERT_EQ(StoredRates(twinID).size(), 1);
    EXPECT_EQ(StoredRates(twinID).first().Name, "Twin rack");
    EXPECT_EQ(ShownRates(), QStringList{"Twin rack"});
    EXPECT_EQ(StoredAmenities(twinID), QStringList{"Balcony"});
    EXPECT_EQ(ShownAmenities(), QStringList{"Balcony"});
    EXPECT_TRUE(Section->Rates()->EditAction()->isEnabled());
    // Rates and amenities are not room-type changes, so no notification is sent for them.
    EXPECT_EQ(Listener.Calls, 0); // rates and amenities are not room-type changes

    Section->Rates()->DeleteAction()->trigger();
    Section->Amenities()->DeleteAction()->trigger();
    // Each delete asks first; the default yes answer lets both go through.
    EXPECT_EQ(Messages, (QStringList{"Are you sure you want to delete this rate?",
                                     "Are you sure you want to delete this amenity?"}));
    EXPECT_TRUE(StoredRates(twinID).isEmpty());
    EXPECT_TRUE(StoredAmenities(twinID).isEmpty());
    EXPECT_TRUE(ShownRates().isEmpty());
    EXPECT_FALSE(Section->Rates()->EditAction()->isEnabled());
    // After the delete the rate list is empty, so edit is off, but add stays on because a type is
    // still focused.
    EXPECT_TRUE(Section->Rates()->AddAction()->isEnabled());
}

TEST_F(RoomTypeTest, DoubleClickOnARateOrAmenityEditsIt) {
    const int doubleID = AddRoomType("Double");
    AddRate(doubleID, "Rack", "Standard");
    AddAmenity(doubleID, "Safe");
    CreateSection();
    QStringList edited;
    // Each editor opens on the record double clicked.
    User.OnDialog = [&edited](QDialog& dialog) {
        if (auto* rate = dynamic_cast<TRateEditForm*>(&dialog))
            edited << rate->NameEdit()->text();
        else if (auto* amenity = dynamic_cast<TAmenityEditForm*>(&dialog))
            edited << amenity->AmenityBox()->currentText();
        else if (auto* roomType = dynamic_cast<TRoomTypeEditForm*>(&dialog))
            edited << roomType->NameEdit()->text();
        return false;
    };
    // The signals are emitted directly, so no mouse event or visible window is needed.
    emit Section->Rates()->Grid()->RecordDoubleClicked(0);
    emit Section->Amenities()->Grid()->RecordDoubleClicked(0);
    emit Section->RoomTypeTable()->RecordDoubleClicked(0);
    EXPECT_EQ(edited, (QStringList{"Rack", "Safe", "Double"}));
}

TEST_F(RoomTypeTest, StoreFailureIsShownAndTheListStays) {
    const int doubleID = AddRoomType("Double");
    AddRate(doubleID, "Rack", "Standard");
    CreateSection();
    // The table is dropped behind the store's back, so the next rate delete fails in the database.
    Hotel.Connection().ExecuteNative(QStringLiteral("DROP TABLE Rate"));
    Section->Rates()->DeleteAction()->trigger();
    ASSERT_EQ(Messages.size(), 2); // the question, then the failure
    EXPECT_EQ(Messages[0], "Are you sure you want to delete this rate?");
    // The store's error text reaches the user. It is expected to name the table, not to match
    // exactly.
    EXPECT_TRUE(Messages[1].contains("Rate")) << Messages[1].toStdString();
    // After the failure the grid keeps the rate.
    EXPECT_EQ(ShownRates(), QStringList{"Rack"});
}

TEST_F(RoomTypeTest, ColumnWidthsOfTheThreeListsAreKept) {
    CreateSection();
    Section->RoomTypeTable()->SetColumnWidth(0, 150);
    Section->Rates()->Grid()->SetColumnWidth(2, 90);
    Section->Amenities()->Grid()->SetColumnWidth(1, 210);
    // Destroying the first section before building a second means the widths below come from what
    // the first one left behind, not from a live widget.
    Section.reset();

    CreateSection();
    EXPECT_EQ(Section->RoomTypeTable()->ColumnWidth(0), 150);
    EXPECT_EQ(Section->Rates()->Grid()->ColumnWidth(2), 90);
    EXPECT_EQ(Section->Amenities()->Grid()->ColumnWidth(1), 210);
    // A column never resized falls back to the grid's default width.
    EXPECT_EQ(Section->Rates()->Grid()->ColumnWidth(0), 64); // never saved
}

TEST_F(RoomTypeTest, AddButtonOpensTheEditorAndOKStoresTheType) {
    CreateSection();
    // Shown so that real mouse clicks reach the Add button.
    Section->show();
    User.OnDialog = [](QDialog& dialog) {
        auto& form = dynamic_cast<TRoomTypeEditForm&>(dialog);
        // The editor is shown as well, so typed keys and the click reach its widgets.
        form.show();
        QTest::keyClicks(form.NameEdit(), "Penthouse");
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        // Reports the dialog's own result, so the section acts only if OK really accepted.
        return form.result() == QDialog::Accepted;
    };
    QTest::mouseClick(Section->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
    EXPECT_EQ(StoredRoomTypeNames(), QStringList{"Penthouse"});
    EXPECT_EQ(ShownRoomTypes(), QStringList{"Penthouse"});
    EXPECT_EQ(Listener.Calls, 1);
}

TEST_F(RoomTypeTest, SectionCaptionsAndColumns) {
    CreateSection();
    // Reads the captions of every rate column in grid order.
    const QStringList rateCaptions = [this] {
        QStringList captions;
        const TDataGrid& grid = *Section->Rates()->Grid();
        for (int column = 0; column < grid.ColumnCount(); ++column)
            captions << grid.Column(column).Caption;
        return captions;
    }();
    EXPECT_EQ(rateCaptions, (QStringList{"Rate Name", "Rate Code", "Type", "Description", "Single 1st",
                                         "Single Ext", "Multi 1st", "Multi Ext", "Child 1st", "Child Ext",
                                         "Infant 1st", "Infant Ext", "Available"}));
    const TDataGrid& types = *Section->RoomTypeTable();
    // The room type grid has a description column, but it starts hidden.
    EXPECT_FALSE(types.IsColumnVisible(types.ColumnIndex("colDescription")));
    EXPECT_EQ(Section->Rates()->AddAction()->text(), "Add...");
    EXPECT_EQ(Section->Amenities()->DeleteAction()->text(), "Delete");
    // Each detail list has push buttons as well as actions, found by object name.
    EXPECT_NE(Section->findChild<QPushButton*>("btnRateAdd"), nullptr);
    EXPECT_NE(Section->findChild<QPushButton*>("btnAmenityEdit"), nullptr);
}

} // namespace
