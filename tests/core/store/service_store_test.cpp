// Services and their types on a small hotel: type renames reaching the
// services, the services section's groups and counts, the selection
// dialog's search, and the guests who were charged a service.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/text_format.h"
#include "core/store/reservation_records.h"
#include "core/store/rule_error.h"
#include "core/store/service_records.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Sorts the names before joining them with " | ", so the result does not depend on the order the
// store returns rows in. It pairs with SortedList below, and an empty list gives an empty string.
std::string SortedNames(const TServiceList& list) {
    QStringList names;
    for (const auto& service : list)
        names << service->Name;
    names.sort();
    return names.join(QStringLiteral(" | ")).toStdString();
}

// Compared as one text so a failure shows the names.
std::string SortedList(const std::vector<const char*>& names) {
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    // Both sides are sorted the same way, so a case may list its expected names in any order. For
    // example, {"Breakfast", "Brunch", "Bread Basket"} becomes "Bread Basket | Breakfast |
    // Brunch".
    list.sort();
    return list.join(QStringLiteral(" | ")).toStdString();
}

// What the services section does when the store tells it that service types
// changed: rebuild its groups.
class TGroupRebuilder {
public:
    // Each ServiceTypesChanged signal bumps Calls and reloads Groups from the store. A test can
    // then count how many notifications a store call sent and inspect what the section would show.
    explicit TGroupRebuilder(TFrameManager& store) : Store(store) {
        Connection = QObject::connect(&store.Changes(), &TChangeNotifier::ServiceTypesChanged, [this] {
            ++Calls;
            Store.LoadServiceGroups(Groups);
        });
    }
    // The connection has no context object, so it stays until the sender goes. Disconnecting here
    // keeps a later signal from running the lambda on a destroyed rebuilder.
    ~TGroupRebuilder() { QObject::disconnect(Connection); }
    // Held by reference, so the rebuilder must not outlive the store it listens to.
    TFrameManager& Store;
    TGroupList Groups;
    int Calls = 0;
    QMetaObject::Connection Connection;
};

// Types Laundry and Food; live services Shirt Wash, Dry Cleaning (Laundry),
// Breakfast, Brunch (Food), Bread Basket and O'Neill Pub Tour (no type);
// Brownie (Food) was deleted.
class ServiceStoreTest : public ::testing::Test {
protected:
    // Types are added first because AddService compares each typeID with LaundryID and FoodID to
    // copy the type name. Live services come to six, two of them without a type.
    void SetUp() override {
        LaundryID = AddType("Laundry", "Washing and pressing");
        FoodID = AddType("Food", "From the kitchen");
        ShirtID = AddService("Shirt Wash", "L01", LaundryID, 2.5);
        DryID = AddService("Dry Cleaning", "L02", LaundryID, 8);
        BreakfastID = AddService("Breakfast", "F01", FoodID, 12.35);
        BrunchID = AddService("Brunch", "F02", FoodID, 18);
        // A typeID of 0 means no type, so the service gets an empty ServiceType.
        AddService("Bread Basket", "BR1", 0, 3);
        AddService("O'Neill Pub Tour", "T1", 0, 25);
        BrownieID = AddService("Brownie", "BR9", FoodID, 4);
        // The deleted row stays in the table, since the rename test reads deleted services back by
        // type. It is left out of live counts, groups, searches and name checks.
        store.DeleteService(BrownieID);
    }

    // SaveServiceType writes the new ID back into the object, which is what gets returned.
    int AddType(const char* name, const char* description) {
        TServiceType type;
        type.Name = QString::fromUtf8(name);
        type.Description = QString::fromUtf8(description);
        store.SaveServiceType(type);
        return type.ID;
    }
    // The type's name is copied in as the service editor does.
    int AddService(const char* name, const char* code, int typeID, double rate) {
        TService service;
        service.Name = QString::fromUtf8(name);
        service.Code = QString::fromUtf8(code);
        service.ServiceTypeID = typeID;
        // This only works once both IDs are set. Before that, LaundryID is 0, and an untyped
        // service (typeID 0) would be given the name Laundry.
        service.ServiceType = typeID == LaundryID ? QStringLiteral("Laundry")
                              : typeID == FoodID  ? QStringLiteral("Food")
                                                  : QString();
        service.Rate = rate;
        store.SaveService(service);
        return service.ID;
    }
    int AddGuest(const char* name) {
        TGuest guest;
        guest.Name = QString::fromUtf8(name);
        store.SaveGuest(guest);
        return guest.ID;
    }
    // Reservations and charges are seeded directly with the columns read here.
    void AddReservation(int id, int guestID, int status, int isDelete = 0) {
        // Rows are written around the store, so the test picks reservation IDs such as 101 or 501
        // and AddCharge refers to them.
        hotel.Connection().ExecuteNative(
            QStringLiteral("INSERT INTO Reservation (ID, GuestID, Status, IsDelete) VALUES (%1, %2, %3, %4)")
                .arg(id)
                .arg(guestID)
                .arg(status)
                .arg(isDelete));
    }
    void AddCharge(int reservationID, int serviceID, int isDelete = 0) {
        // Every charge has quantity 1 and amount 10. The same reservation and service may be
        // charged more than once, and isDelete marks a deleted charge line.
        hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO ReservationService (ReservationID, ServiceID, Quantity, Amount, IsDelete) "
                "VALUES (%1, %2, 1, 10, %3)")
                .arg(reservationID)
                .arg(serviceID)
                .arg(isDelete));
    }
    // The services of every type, as the section's "All Services" holds them.
    static TGroup AllServices() {
        // Only Filter is set, which is all LoadServices reads from a group in these tests.
        TGroup all;
        all.Filter = TGroupFilter::AllLiveServices();
        return all;
    }

    // Declared before store, because store is bound to hotel.Store() and members are initialized
    // in declaration order.
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    // These IDs stay 0 until SetUp fills them.
    int LaundryID = 0;
    int FoodID = 0;
    int ShirtID = 0;
    int DryID = 0;
    int BreakfastID = 0;
    int BrunchID = 0;
    int BrownieID = 0;
};

TEST_F(ServiceStoreTest, TypesLoadWithTheirProperties) {
    TServiceTypeList types;
    store.LoadServiceTypes(types);
    // Two types: Laundry and Food.
    ASSERT_EQ(types.Count(), 2);
    const TServiceType* laundry = types.FindByID(LaundryID);
    ASSERT_NE(laundry, nullptr);
    EXPECT_EQ(laundry->Name, QStringLiteral("Laundry"));
    EXPECT_EQ(laundry->Description, QStringLiteral("Washing and pressing"));
    EXPECT_EQ(laundry->IsDelete, 0);
    EXPECT_EQ(types.FindByName(QStringLiteral("Food")), types.FindByID(FoodID));
    // FindByName compares exactly, while the store's name checks below ignore case.
    EXPECT_EQ(types.FindByName(QStringLiteral("food")), nullptr); // exact names only
    EXPECT_EQ(types.FindByID(-1), nullptr);

    // Saving again edits the same row.
    TServiceType edited = *types.FindByID(FoodID);
    edited.Description = QStringLiteral("Kitchen and bar");
    // A nonzero ID makes the save an edit: the ID stays FoodID and the type count stays 2.
    store.SaveServiceType(edited);
    EXPECT_EQ(edited.ID, FoodID);
    store.LoadServiceTypes(types);
    ASSERT_EQ(types.Count(), 2);
    EXPECT_EQ(types.FindByID(FoodID)->Description, QStringLiteral("Kitchen and bar"));
}

// Each case makes one name check. Own is turned into the ID passed, and the record with that ID is
// left out of the check.
struct TNameCase {
    const char* Label;
    bool Type;       // ServiceTypeNameExists, else ServiceNameExists
    const char* Own; // whose ID is passed ("" = a new record)
    const char* Name;
    bool Exists;
};

// gtest prints a parameter with this in failure messages, so only the label appears instead of the
// struct's bytes.
void PrintTo(const TNameCase& c, std::ostream* os) {
    *os << c.Label;
}

class ServiceNameTest : public ServiceStoreTest, public ::testing::WithParamInterface<TNameCase> {
protected:
    // Any other text, "" included, gives 0, which stands for a record not yet saved.
    int IDOf(const QString& own) {
        if (own == QLatin1String("Laundry"))
            return LaundryID;
        if (own == QLatin1String("Food"))
            return FoodID;
        if (own == QLatin1String("Breakfast"))
            return BreakfastID;
        if (own == QLatin1String("Brunch"))
            return BrunchID;
        return 0;
    }
};

TEST_P(ServiceNameTest, NameExists) {
    const TNameCase& c = GetParam();
    const int id = IDOf(QString::fromUtf8(c.Own));
    const QString name = QString::fromUtf8(c.Name);
    // The check ignores case and skips the record with the passed ID. For example, Food's ID with
    // "LAUNDRY" is taken, but Laundry's own ID with "Laundry" is not.
    EXPECT_EQ(c.Type ? store.ServiceTypeNameExists(id, name) : store.ServiceNameExists(id, name), c.Exists);
}

// Each instance is named by its Label, so labels must be unique and made only of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(ServiceStore, ServiceNameTest,
                         ::testing::Values(TNameCase{"TypeTaken", true, "", "laundry", true},
                                           TNameCase{"TypeOwnName", true, "Laundry", "Laundry", false},
                                           TNameCase{"TypeOfAnother", true, "Food", "LAUNDRY", true},
                                           TNameCase{"TypeUnknown", true, "", "Spa", false},
                                           TNameCase{"ServiceTaken", false, "", "breakfast", true},
                                           TNameCase{"ServiceOwnName", false, "Breakfast", "Breakfast",
                                                     false},
                                           TNameCase{"ServiceOfAnother", false, "Brunch", "BREAKFAST", true},
                                           TNameCase{"ServiceWithQuote", false, "", "o'neill pub tour", true},
                                           TNameCase{"DeletedServiceIsFree", false, "", "Brownie", false}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ServiceStoreTest, ATypeGoesOnlyWithoutLiveServicesAndItsNameIsFreeThen) {
    // If the delete does not throw, ADD_FAILURE records it; a throw of another type ends the test.
    try {
        store.DeleteServiceType(FoodID);
        ADD_FAILURE() << "deleted with live services";
    } catch (const TRuleError& e) {
        EXPECT_EQ(e.Record, TRuleError::TRecord::ServiceType);
        // Only live services are counted: Breakfast and Brunch, not the deleted Brownie.
        EXPECT_EQ(e.Usage.Services, 2); // Brownie is deleted
    }
    // A refused delete leaves the type and its name in place.
    EXPECT_TRUE(store.ServiceTypeNameExists(0, QStringLiteral("Food")));
    store.DeleteService(BreakfastID);
    store.DeleteService(BrunchID);
    // Once both live services are gone the delete goes through, even though the deleted Brownie
    // still points at Food.
    store.DeleteServiceType(FoodID);
    EXPECT_FALSE(store.ServiceTypeNameExists(0, QStringLiteral("Food")));
}

TEST_F(ServiceStoreTest, RenamingATypeReachesAllItsServicesAndTheSectionRebuilds) {
    store.DeleteService(DryID); // deleted services are renamed too

    // Built after SetUp, so only signals sent from here on are counted.
    TGroupRebuilder section(store);
    TServiceType laundry(LaundryID);
    laundry.Name = QStringLiteral("Laundry & Ironing");
    store.SaveServiceType(laundry);
    EXPECT_EQ(laundry.ID, LaundryID);

    TServiceList list;
    // Read straight from the table, so deleted rows are included. Laundry yields Shirt Wash and
    // the deleted Dry Cleaning, two rows.
    const QString ofType = QStringLiteral("Select * From Service Where ServiceTypeID = ?");
    ReadStoredRecords(hotel.Connection(), list, ofType, {LaundryID});
    ASSERT_EQ(list.Count(), 2);
    for (const auto& service : list)
        EXPECT_EQ(service->ServiceType, QStringLiteral("Laundry & Ironing")) << service->Name.toStdString();
    // Food's rows, Brownie among them, keep their type name.
    ReadStoredRecords(hotel.Connection(), list, ofType, {FoodID});
    for (const auto& service : list)
        EXPECT_EQ(service->ServiceType, QStringLiteral("Food"));

    // One SaveServiceType sent one signal. The renamed group counts 1, since only Shirt Wash is
    // still live.
    EXPECT_EQ(section.Calls, 1);
    ASSERT_NE(section.Groups.FindByName(QStringLiteral("Laundry & Ironing")), nullptr);
    EXPECT_EQ(section.Groups.FindByName(QStringLiteral("Laundry")), nullptr);
    EXPECT_EQ(section.Groups.FindByName(QStringLiteral("Laundry & Ironing"))->Count, 1);

    // A deleted type (without services left) is told too; its group goes.
    store.DeleteService(BreakfastID);
    store.DeleteService(BrunchID);
    store.DeleteServiceType(FoodID);
    // The two DeleteService calls sent no signal; only DeleteServiceType did, taking Calls from 1
    // to 2.
    EXPECT_EQ(section.Calls, 2);
    EXPECT_EQ(section.Groups.FindByName(QStringLiteral("Food")), nullptr);
}

TEST_F(ServiceStoreTest, GroupsAreAllServicesThenOneCountedGroupPerLiveType) {
    TGroupList groups;
    store.LoadServiceGroups(groups);
    // Three groups: "All Services" first, then one for each of the two live types.
    ASSERT_EQ(groups.Count(), 3);

    const TGroup& all = *groups.Item(0);
    EXPECT_EQ(all.ID, 0);
    EXPECT_EQ(all.Name, QStringLiteral("All Services"));
    EXPECT_EQ(all.IsRoot, 1);
    EXPECT_EQ(all.Filter, TGroupFilter::AllLiveServices());
    EXPECT_EQ(all.Count, 0); // counted only by a recount
    EXPECT_EQ(all.Description, QString());
    EXPECT_EQ(all.IsSystem, 1);
    EXPECT_EQ(all.DefaultImage, 0);
    EXPECT_EQ(all.SelectedImage, 1);

    const TGroup* laundry = groups.FindByName(QStringLiteral("Laundry"));
    const TGroup* food = groups.FindByName(QStringLiteral("Food"));
    ASSERT_NE(laundry, nullptr);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(laundry->ID, LaundryID);
    EXPECT_EQ(laundry->IsRoot, 0);
    EXPECT_EQ(laundry->Filter, TGroupFilter::LiveServicesOfType(LaundryID));
    EXPECT_EQ(laundry->Description, QStringLiteral("Washing and pressing"));
    EXPECT_EQ(laundry->Count, 2);
    EXPECT_EQ(food->Count, 2); // Brownie is deleted

    // A recount gives 6 live minus Shirt Wash, 5 for "All Services", and takes Laundry from 2 to
    // 1.
    store.DeleteService(ShirtID);
    store.RecountServiceGroups(groups);
    EXPECT_EQ(groups.Item(0)->Count, 5);
    // The laundry pointer, taken before the recount, still shows the new count, so the recount
    // updates the same group objects.
    EXPECT_EQ(laundry->Count, 1);
    EXPECT_EQ(food->Count, 2);

    // Each group loads exactly the services it counts.
    TServiceList list;
    // LoadServices applies the group's filter, so the list matches the count just made.
    store.LoadServices(list, *food);
    EXPECT_EQ(SortedNames(list), SortedList({"Breakfast", "Brunch"}));
    store.LoadServices(list, *groups.Item(0));
    EXPECT_EQ(list.Count(), 5);

    // A group of another section is no group of services.
    TGroup rooms;
    // A room filter is refused. The list, which held five services, is left empty by the failed
    // load.
    rooms.Filter = TGroupFilter::AllLiveRooms();
    EXPECT_THROW(store.LoadServices(list, rooms), THotelError);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_THROW(store.CountServices(rooms), THotelError);
}

// Types deleted by an older program, which let a type with services go.
TEST_F(ServiceStoreTest, DeletedTypesServicesStayUnderAllServicesOnly) {
    // Setting IsDelete directly skips DeleteServiceType's refusal, so Food goes while Breakfast
    // and Brunch are still live.
    const auto deleteType = [this](int id) {
        store.ExecQuery(QStringLiteral("Update ServiceType Set IsDelete = 1 Where ID = ?"), {id});
    };
    deleteType(FoodID);
    TGroupList groups;
    store.LoadServiceGroups(groups);
    // "All Services" plus Laundry.
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.FindByName(QStringLiteral("Food")), nullptr);

    TServiceList list;
    store.LoadServices(list, *groups.Item(0));
    // All six live services, Food's included, still load under "All Services".
    EXPECT_EQ(list.Count(), 6);
    store.SearchServices(list, QStringLiteral("Breakfast"), QString(), 0);
    ASSERT_EQ(list.Count(), 1);
    // Search still reports the stored name and ID of the deleted type.
    EXPECT_EQ(list.Item(0)->ServiceType, QStringLiteral("Food"));
    EXPECT_EQ(list.Item(0)->ServiceTypeID, FoodID);

    deleteType(LaundryID); // no types left: only "All Services"
    store.LoadServiceGroups(groups);
    ASSERT_EQ(groups.Count(), 1);
    store.RecountServiceGroups(groups);
    // Recounting a lone "All Services" still finds all six.
    EXPECT_EQ(groups.Item(0)->Count, 6);
}

TEST_F(ServiceStoreTest, GroupBuildingSwallowsErrorsButRecountingDoesNot) {
    // Renaming the table makes every query on Service fail. ReloadSchema makes the connection see
    // the change.
    hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE Service RENAME TO ServiceGone"));
    hotel.Connection().ReloadSchema();
    TGroupList groups;
    EXPECT_NO_THROW(store.LoadServiceGroups(groups));
    ASSERT_EQ(groups.Count(), 1); // stopped at the first count
    EXPECT_EQ(groups.Item(0)->Name, QStringLiteral("All Services"));
    // A recount passes the SQL error on to the caller.
    EXPECT_THROW(store.RecountServiceGroups(groups), TSqlError);
}

// FoodOnly picks FoodID as the type filter; otherwise 0 is passed, meaning any type.
struct TSearchCase {
    const char* Label;
    const char* Name;
    const char* Code;
    bool FoodOnly;
    std::vector<const char*> Expected;
};

void PrintTo(const TSearchCase& c, std::ostream* os) {
    *os << c.Label;
}

class ServiceSearchTest : public ServiceStoreTest, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(ServiceSearchTest, SearchServices) {
    const TSearchCase& c = GetParam();
    TServiceList list;
    // Name and code are prefixes matched without regard to case after trimming; both must match.
    // For example, name "br" with code "BR" leaves only Bread Basket (BR1), since Brownie (BR9) is
    // deleted.
    store.SearchServices(list, QString::fromUtf8(c.Name), QString::fromUtf8(c.Code), c.FoodOnly ? FoodID : 0);
    EXPECT_EQ(SortedNames(list), SortedList(c.Expected));
}

// Each instance is named by its Label, so labels must be unique.
INSTANTIATE_TEST_SUITE_P(
    ServiceStore, ServiceSearchTest,
    ::testing::Values(
        TSearchCase{"NamePrefixIsTrimmed", "  br ", "", false, {"Breakfast", "Brunch", "Bread Basket"}},
        TSearchCase{"BlankCodeIsIgnored", "br", "   ", false, {"Breakfast", "Brunch", "Bread Basket"}},
        TSearchCase{"NameInsideIsNoMatch", "rea", "", false, {}},
        TSearchCase{"CodePrefixIgnoresCase", "", "l0", false, {"Shirt Wash", "Dry Cleaning"}},
        TSearchCase{"NameAndCode", "br", "BR", false, {"Bread Basket"}},
        TSearchCase{"OfOneType", "br", "", true, {"Breakfast", "Brunch"}},
        TSearchCase{"NameWithQuote", "o'n", "", false, {"O'Neill Pub Tour"}},
        TSearchCase{
            "NothingGivenListsEveryLiveService",
            "",
            "",
            false,
            {"Shirt Wash", "Dry Cleaning", "Breakfast", "Brunch", "Bread Basket", "O'Neill Pub Tour"}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ServiceStoreTest, SavedServiceKeepsEveryProperty) {
    TServiceList list;
    store.SearchServices(list, QStringLiteral("Breakfast"), QString(), 0);
    ASSERT_EQ(list.Count(), 1);
    TService service;
    // Assign copies the listed row into a standalone service that can be edited and saved.
    service.Assign(*list.Item(0));
    EXPECT_EQ(service.ID, BreakfastID);
    EXPECT_EQ(service.Code, QStringLiteral("F01"));
    EXPECT_EQ(service.ServiceType, QStringLiteral("Food"));
    EXPECT_EQ(service.ServiceTypeID, FoodID);
    EXPECT_DOUBLE_EQ(service.Rate, 12.35);
    EXPECT_EQ(service.IsDelete, 0);

    // Edited without a type: the same row, listed only under "All Services".
    service.Name = QStringLiteral("Full Breakfast");
    service.Code = QStringLiteral("F11");
    service.ServiceType = QString();
    service.ServiceTypeID = 0;
    service.Rate = 14.05;
    service.Description = QStringLiteral("Served 7-10\nin the garden room");
    // The ID is BreakfastID, so this edits that row. Clearing the type moves it out of Food.
    store.SaveService(service);
    EXPECT_EQ(service.ID, BreakfastID);

    // Still six services, so the edit added no row.
    store.LoadServices(list, AllServices());
    ASSERT_EQ(list.Count(), 6);
    store.SearchServices(list, QStringLiteral("Full"), QString(), 0);
    ASSERT_EQ(list.Count(), 1);
    const TService& saved = *list.Item(0);
    EXPECT_EQ(saved.Code, QStringLiteral("F11"));
    EXPECT_EQ(saved.ServiceType, QString());
    EXPECT_EQ(saved.ServiceTypeID, 0);
    EXPECT_DOUBLE_EQ(saved.Rate, 14.05);
    EXPECT_EQ(saved.Description, QStringLiteral("Served 7-10\nin the garden room"));
    TGroupList groups;
    store.LoadServiceGroups(groups);
    // Food keeps only Brunch; Laundry is untouched with 2.
    EXPECT_EQ(groups.FindByName(QStringLiteral("Food"))->Count, 1);
    EXPECT_EQ(groups.FindByName(QStringLiteral("Laundry"))->Count, 2);
}

TEST_F(ServiceStoreTest, GuestsByServiceListsEachLiveGuestOnce) {
    const int ann = AddGuest("Ann");
    const int bob = AddGuest("Bob");
    const int cid = AddGuest("Cid");
    const int dee = AddGuest("Dee");
    const int eve = AddGuest("Eve");
    // Ann has four breakfast charges over three stays and must still be listed once.
    for (int id : {101, 102, 103}) { // Ann: three stays with breakfast
        AddReservation(id, ann, StatusCheckOut);
        AddCharge(id, BreakfastID);
    }
    AddCharge(101, BreakfastID);            // and twice in the first
    // Bob's deleted stay hides his breakfast, but his live stay 202 still lists him for brunch.
    AddReservation(201, bob, StatusNew, 1); // Bob's breakfast stay was deleted
    AddCharge(201, BreakfastID);
    AddReservation(202, bob, StatusNew);
    AddCharge(202, BrunchID);
    AddReservation(301, cid, StatusNew); // Cid's breakfast line was deleted
    AddCharge(301, BreakfastID, 1);
    AddReservation(401, dee, StatusNew); // Dee herself was deleted
    AddCharge(401, BreakfastID);
    // Dee is deleted after her stay and charge are seeded, so only her own deletion keeps her out.
    store.DeleteGuest(dee);
    AddReservation(501, eve, StatusCancel); // cancelled stays count
    AddCharge(501, BreakfastID);

    TGuestList guests;
    store.LoadGuestsByService(guests, BreakfastID);
    // Only Ann and Eve qualify: Bob's stay, Cid's charge line and Dee herself were deleted.
    ASSERT_EQ(guests.Count(), 2);
    QStringList names;
    for (const auto& guest : guests)
        names << guest->Name;
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Ann"), QStringLiteral("Eve")}));
    for (const auto& guest : guests)
        EXPECT_EQ(guest->ID, guest->Name == QLatin1String("Ann") ? ann : eve);
    // AddGuest sets only Name, so a filled CreateDate shows the query reads the whole stored guest
    // row.
    EXPECT_FALSE(guests.Item(0)->CreateDate.isEmpty()); // full guest rows

    store.LoadGuestsByService(guests, BrunchID);
    ASSERT_EQ(guests.Count(), 1);
    EXPECT_EQ(guests.Item(0)->ID, bob);
    store.LoadGuestsByService(guests, ShirtID);
    EXPECT_TRUE(guests.IsEmpty());
}

TEST(ServiceDataSource, ColumnsInOrderWithTheirKinds) {
    TServiceList services;
    TServiceDataSource source(services);
    // The source is built over the empty list and the service is added afterwards, so it reads the
    // list it was given, not a copy taken at construction.
    auto service = std::make_unique<TService>(4);
    service->Name = QStringLiteral("Breakfast");
    service->Code = QStringLiteral("F01");
    service->ServiceType = QStringLiteral("Food");
    service->Rate = 12.35;
    service->Description = QStringLiteral("Buffet");
    services.Add(std::move(service));
    ASSERT_EQ(source.columnCount(), 5);
    const QStringList headers = {"Name", "Code", "ServiceType", "Rate", "Description"};
    const QStringList values = {"Breakfast", "F01", "Food", "12.35", "Buffet"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(source.headerData(column, Qt::Horizontal).toString(), headers[column]);
        EXPECT_EQ(source.data(source.index(0, column)).toString(), values[column]);
    }
    // Rate is kept as a double, not text, though it shows as "12.35".
    EXPECT_EQ(source.data(source.index(0, 3)).typeId(), QMetaType::Double);

    TServiceTypeList types;
    TServiceTypeDataSource typeSource(types);
    auto type = std::make_unique<TServiceType>(1);
    type->Name = QStringLiteral("Food");
    type->Description = QStringLiteral("Kitchen");
    types.Add(std::move(type));
    // Service types show two columns: Name and Description.
    ASSERT_EQ(typeSource.columnCount(), 2);
    EXPECT_EQ(typeSource.data(typeSource.index(0, 0)).toString(), QStringLiteral("Food"));
    EXPECT_EQ(typeSource.data(typeSource.index(0, 1)).toString(), QStringLiteral("Kitchen"));
}

} // namespace
