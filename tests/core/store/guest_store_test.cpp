// The guest file: searches and their patterns, the selection dialog's capped
// pick list, name uniqueness, saving with its audit values, the guest's note,
// reservations and service history, all on a small hotel.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/guest_records.h"
#include "core/store/report_records.h"
#include "core/store/report_store.h"
#include "core/store/reservation_records.h"
#include "support/stored_rows.h"
#include "support/temp_hotel.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Collects the names of the list, sorts them and joins them with " | ". The comparison therefore
// ignores the order in which the store returned the guests.
std::string SortedNames(const TGuestList& list) {
    QStringList names;
    for (const auto& guest : list)
        names << guest->Name;
    names.sort();
    return names.join(QStringLiteral(" | ")).toStdString();
}

// Compared as one text so a failure shows the names.
std::string SortedList(const std::vector<const char*>& names) {
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    list.sort();
    return list.join(QStringLiteral(" | ")).toStdString();
}

// Opens the statement and reads the first column of the current row as an integer. It is meant for
// single-value queries such as SELECT COUNT(*).
int CountRows(TSqlConnection& connection, const QString& statement) {
    TSqlDataset query(connection);
    query.Open(statement);
    return query.Field(0).AsInteger();
}

// Johnson, Major Jones, O'Brien and Anna 12 Smith are live; "Jo Deleted" was deleted.
class GuestStoreTest : public ::testing::Test {
protected:
    // The codes and e-mails are chosen so that each search case tells the rules apart. "12"
    // appears in the codes 12A, M120, X12 and 12D and inside Anna's name. "example" begins only
    // Anna's and the deleted guest's e-mails but appears inside Johnson's and O'Brien's. The fifth
    // guest is saved first and deleted afterwards, so its row is written as the program writes it.
    void SetUp() override {
        JohnsonID = AddGuest("Johnson", "M120", "johnson@example.com", "555-0101", "", "");
        JonesID = AddGuest("Major Jones", "12A", "major@mail.org", "", "020 7946 0123", "");
        OBrienID = AddGuest("O'Brien", "M200", "obrien@example.com", "", "", "0171-555");
        AnnaID = AddGuest("Anna 12 Smith", "X12", "example.anna@site.net", "", "", "");
        DeletedID = AddGuest("Jo Deleted", "12D", "example.deleted@site.net", "555-9999", "", "");
        store.DeleteGuest(DeletedID);
    }

    // Every guest gets the same address and company. This lets the pick-list test see that Address
    // is read and Company is not. The function returns the ID that SaveGuest assigned.
    int AddGuest(const char* name, const char* code, const char* email, const char* phone1,
                 const char* phone2, const char* phone3) {
        TGuest guest;
        guest.Name = QString::fromUtf8(name);
        guest.Code = QString::fromUtf8(code);
        guest.EMail = QString::fromUtf8(email);
        guest.Phone1 = QString::fromUtf8(phone1);
        guest.Phone2 = QString::fromUtf8(phone2);
        guest.Phone3 = QString::fromUtf8(phone3);
        guest.Address = QStringLiteral("1 Main Street\nSpringfield");
        guest.Company = QStringLiteral("Acme");
        store.SaveGuest(guest);
        return guest.ID;
    }

    // Reservations and their service lines are seeded directly: only the
    // columns these reads look at are filled.
    void AddReservation(int id, int guestID, int status, int isDelete = 0) {
        // The ID is used both as the key and in the code, so 101 becomes "R101". The check-in date
        // is fixed at 5 March 2012, inside the March 2012 report filter that the anonymising test
        // uses. The row is written with native SQL, so no store rule runs on it.
        hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO Reservation (ID, GuestID, GuestName, Code, Status, CheckInDate, IsDelete) "
                "VALUES (%1, %2, 'Seeded', 'R%1', %3, '2012-03-05 00:00:00', %4)")
                .arg(id)
                .arg(guestID)
                .arg(status)
                .arg(isDelete));
    }
    // The amount is written with 17 significant digits, so the stored double equals the argument
    // exactly. For example, 10.15 is stored as the same double the caller passed. Each charge row
    // belongs to the reservation ID and the service ID given.
    void AddCharge(int reservationID, int serviceID, int quantity, double amount, int isDelete = 0) {
        hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO ReservationService (ReservationID, ServiceID, Quantity, Amount, IsDelete) "
                "VALUES (%1, %2, %3, %4, %5)")
                .arg(reservationID)
                .arg(serviceID)
                .arg(quantity)
                .arg(QString::number(amount, 'g', 17))
                .arg(isDelete));
    }
    // A guest group whose stored condition is `condition`, as the guests section loads it.
    TGroup StoredGroup(const QString& condition) {
        // Writes the condition into the Groups row with ID 2 and then reloads the guest groups the
        // way the section does. It returns a copy of group 2, or a default TGroup if that row is
        // not found.
        TSqlDataset query(hotel.Connection());
        query.ExecSql(QStringLiteral("Update Groups Set Filter = ? Where ID = 2"), {condition});
        const auto groups = store.LoadGuestGroups();
        const TGroup* group = groups->FindByID(2);
        return group ? *group : TGroup();
    }
    // Saves the service through the store and returns the ID that SaveService assigned. Tests then
    // use that ID for the charge rows.
    int AddService(const char* name, const char* code, const char* type) {
        TService service;
        service.Name = QString::fromUtf8(name);
        service.Code = QString::fromUtf8(code);
        service.ServiceType = QString::fromUtf8(type);
        store.SaveService(service);
        return service.ID;
    }

    // The hotel must be declared before the store reference, because members are initialised in
    // declaration order. The store is taken from the hotel.
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    // These IDs are filled in by SetUp and stay 0 until then.
    int JohnsonID = 0;
    int JonesID = 0;
    int OBrienID = 0;
    int AnnaID = 0;
    int DeletedID = 0;
};

// One case of a parameterised search. An empty text means the criterion is not given. Expected
// lists names in any order, because both sides are sorted before they are compared.
struct TGuestSearchCase {
    const char* Label;
    const char* Name;
    const char* Email;
    const char* Phone;
    std::vector<const char*> Expected;
};

// Google Test uses this overload to show the label in failure messages instead of the raw bytes of
// the struct.
void PrintTo(const TGuestSearchCase& c, std::ostream* os) {
    *os << c.Label;
}

// Shares the five fixture guests with the plain fixture and takes one search case per
// instantiation.
class GuestSearchTest : public GuestStoreTest, public ::testing::WithParamInterface<TGuestSearchCase> {};

// The guests section: name starts with, e-mail contains, any phone contains.
TEST_P(GuestSearchTest, SearchGuests) {
    // The same rows are searched under the rules of the guests section.
    const TGuestSearchCase& c = GetParam();
    TGuestList list;
    // SearchGuests replaces the contents of the list with the guests found.
    store.SearchGuests(list, QString::fromUtf8(c.Name), QString::fromUtf8(c.Email),
                       QString::fromUtf8(c.Phone));
    EXPECT_EQ(SortedNames(list), SortedList(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    GuestStore, GuestSearchTest,
    ::testing::Values(TGuestSearchCase{"NameStartsWith", "Jo", "", "", {"Johnson"}},
                      TGuestSearchCase{"NameIgnoresCase", "jOHN", "", "", {"Johnson"}},
                      TGuestSearchCase{"NameInsideIsNoMatch", "brien", "", "", {}},
                      TGuestSearchCase{"NameWithQuote", "O'B", "", "", {"O'Brien"}},
                      TGuestSearchCase{
                          "EmailContains", "", "example", "", {"Johnson", "O'Brien", "Anna 12 Smith"}},
                      TGuestSearchCase{"PhoneInFirstAndThird", "", "", "555", {"Johnson", "O'Brien"}},
                      TGuestSearchCase{"PhoneInSecond", "", "", "7946", {"Major Jones"}},
                      TGuestSearchCase{"CriteriaCombine", "Jo", "example", "", {"Johnson"}},
                      TGuestSearchCase{"CriteriaCombineToNothing", "Major", "example", "", {}},
                      TGuestSearchCase{"NoCriteriaListsEveryLiveGuest",
                                       "",
                                       "",
                                       "",
                                       {"Johnson", "Major Jones", "O'Brien", "Anna 12 Smith"}}),
    [](const auto& info) { return std::string(info.param.Label); });

// Same fixture data, run through the selection dialog's FindGuests instead of the section's
// search.
class GuestFindTest : public GuestStoreTest, public ::testing::WithParamInterface<TGuestSearchCase> {};

// The selection dialog: name contains or code starts with; e-mail starts
// with; any phone contains.
TEST_P(GuestFindTest, FindGuests) {
    // Each case checks one rule of the dialog's search.
    const TGuestSearchCase& c = GetParam();
    TGuestList list;
    // FindGuests takes the same three criteria as SearchGuests but matches them differently.
    store.FindGuests(list, QString::fromUtf8(c.Name), QString::fromUtf8(c.Email), QString::fromUtf8(c.Phone));
    EXPECT_EQ(SortedNames(list), SortedList(c.Expected));
}

// "example" begins only Anna's e-mail among the live guests, so the other "example" addresses do
// not count. "mail.org" sits inside Jones's address, and starts-with misses it. "12" together with
// "7946" leaves only Jones, whose Phone2 holds it. The deleted guest, whose code 12D starts with
// 12, never appears.
INSTANTIATE_TEST_SUITE_P(
    GuestStore, GuestFindTest,
    ::testing::Values(
        // Anna by her name, Jones by his code 12A; Johnson's code M120 only contains 12.
        TGuestSearchCase{"NameContainsOrCodeStartsWith", "12", "", "", {"Anna 12 Smith", "Major Jones"}},
        TGuestSearchCase{"NameInside", "brien", "", "", {"O'Brien"}},
        TGuestSearchCase{"NameWithQuote", "o'brien", "", "", {"O'Brien"}},
        TGuestSearchCase{"EmailStartsWith", "", "example", "", {"Anna 12 Smith"}},
        TGuestSearchCase{"EmailInsideIsNoMatch", "", "mail.org", "", {}},
        TGuestSearchCase{"PhoneContains", "", "", "555", {"Johnson", "O'Brien"}},
        TGuestSearchCase{"CriteriaCombine", "12", "", "7946", {"Major Jones"}},
        TGuestSearchCase{"NoCriteria", "", "", "", {"Johnson", "Major Jones", "O'Brien", "Anna 12 Smith"}}),
    [](const auto& info) { return std::string(info.param.Label); });

// Dear and Gender are stored on O'Brien first. The pick list then shows which columns FindGuests
// reads: ID, Code, Dear, Phone3, EMail and Address are filled. Company, Gender and CreateDate stay
// empty even though they are stored. Adding a column to the pick list changes these expectations.
TEST_F(GuestStoreTest, FindGuestsFillsOnlyThePickListColumns) {
    TGuest full;
    store.LoadGuest(OBrienID, full);
    full.Dear = QStringLiteral("Mr");
    full.Gender = QStringLiteral("Male");
    store.SaveGuest(full);

    TGuestList list;
    store.FindGuests(list, QStringLiteral("O'Brien"), QString(), QString());
    ASSERT_EQ(list.Count(), 1);
    const TGuest& found = *list.Item(0);
    EXPECT_EQ(found.ID, OBrienID);
    EXPECT_EQ(found.Code, QStringLiteral("M200"));
    EXPECT_EQ(found.Dear, QStringLiteral("Mr"));
    EXPECT_EQ(found.Phone3, QStringLiteral("0171-555"));
    EXPECT_EQ(found.EMail, QStringLiteral("obrien@example.com"));
    EXPECT_EQ(found.Address, QStringLiteral("1 Main Street\nSpringfield"));
    EXPECT_EQ(found.Company, QString());
    EXPECT_EQ(found.Gender, QString());
    EXPECT_EQ(found.CreateDate, QString());
}

// The 250 names are zero-padded to three digits, so their text order matches their save order.
// FindGuests must return exactly Tour Guest 000 to 199, while SearchGuests must return all 250.
// Reusing one list shows that each call replaces its contents: the failed find leaves it empty,
// not holding the earlier 250.
TEST_F(GuestStoreTest, FindGuestsStopsAtTwoHundredButTheSearchDoesNot) {
    {
        // All 250 saves run inside one transaction, which is committed before any search runs.
        TTransaction transaction(hotel.Connection());
        for (int i = 0; i < 250; ++i) {
            TGuest guest;
            guest.Name = QStringLiteral("Tour Guest %1").arg(i, 3, 10, QLatin1Char('0'));
            store.SaveGuest(guest);
        }
        transaction.Commit();
    }
    TGuestList list;
    store.FindGuests(list, QStringLiteral("Tour Guest"), QString(), QString());
    // The four fixture guests do not contain "Tour Guest", so every row counted here is one of the
    // 250.
    ASSERT_EQ(list.Count(), 200);
    // The first two hundred as stored, in that order.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Item(i)->Name, QStringLiteral("Tour Guest %1").arg(i, 3, 10, QLatin1Char('0')));
    store.SearchGuests(list, QStringLiteral("Tour Guest"), QString(), QString());
    EXPECT_EQ(list.Count(), 250);
    store.FindGuests(list, QStringLiteral("no such guest"), QString(), QString());
    EXPECT_EQ(list.Count(), 0);
}

// The group's stored condition alone decides the rows. "IsDelete = 1" returns the deleted guest,
// so no live-only filter is added. A doubled quote, a double-quoted string and a column qualified
// by its table are all read correctly. A condition naming an unknown column throws TSqlError and
// leaves the list empty, not holding the earlier results.
TEST_F(GuestStoreTest, LoadGuestsRunsTheGroupsStoredConditionWithItsValuesBound) {
    TGuestList list;
    store.LoadGuests(list, StoredGroup(QStringLiteral("IsDelete = 0 And Code Like 'M%'")));
    EXPECT_EQ(SortedNames(list), SortedList({"Johnson", "O'Brien"}));
    store.LoadGuests(list, StoredGroup(QStringLiteral("IsDelete = 1")));
    EXPECT_EQ(SortedNames(list), SortedList({"Jo Deleted"}));
    store.LoadGuests(list,
                     StoredGroup(QStringLiteral("Name = 'O''Brien' Or Guest.Code In ('12A', \"X12\")")));
    EXPECT_EQ(SortedNames(list), SortedList({"Anna 12 Smith", "Major Jones", "O'Brien"}));
    EXPECT_THROW(store.LoadGuests(list, StoredGroup(QStringLiteral("NoSuchColumn = 1"))), TSqlError);
    EXPECT_TRUE(list.IsEmpty());
}

// Rebuilt with its constants bound, a stored condition selects the guests
// it selected when it was run as written.
TEST_F(GuestStoreTest, AStoredConditionSelectsWhatItSelectedRunAsWritten) {
    // The conditions use the stored syntax: # date literals (one with dots in the time),
    // double-quoted strings, doubled quotes, Not Between, Not In, a negative constant and a
    // decimal. Each one is run twice: as written, directly against the table, and through
    // LoadGuests with its constants bound. The sorted names must agree.
    const char* const conditions[] = {
        "IsDelete = 0 And Code Like 'M%'",
        "Name Like '%o%' And Not Code Like '1%'",
        "EMail Like '%example%' Or Phone1 Is Not Null And Phone1 <> ''",
        "CreateDate Between #2000-01-01# And #2100-12-31 23:59:59#",
        "CreateDate < #2000-01-01 00.00.00#",
        "ID In (1, 3, 5) Or ID > 4",
        "GuestTypeID = '0' And ID >= 2.5",
        "Code >= 'M' And Code < 'N'",
        "Name = 'o''brien' Or Name = \"MAJOR JONES\"",
        "Company Is Null Or Company = '' Or Phone2 Is Null",
        "Not (IsDelete = 1) And -1 < ID",
        "ID Not Between 2 And 3",
        "Code Not In ('12A', 'X12')",
    };
    // All guest rows, deleted ones included, are read here to know the total count.
    TGuestList everyone;
    ReadStoredRecords(hotel.Connection(), everyone, QStringLiteral("Select * From Guest"));
    int picking = 0; // conditions that pick some guests and leave others
    for (const char* condition : conditions) {
        SCOPED_TRACE(condition);
        TGuestList asWritten;
        ReadStoredRecords(hotel.Connection(), asWritten,
                          QStringLiteral("Select * From Guest Where ") + QString::fromUtf8(condition));
        TGuestList list;
        store.LoadGuests(list, StoredGroup(QString::fromUtf8(condition)));
        EXPECT_EQ(SortedNames(list), SortedNames(asWritten));
        // A condition counts as picking when it finds at least one guest but not all of them.
        // Requiring 10 of the 13 stops the comparison from passing only on all-or-nothing results.
        if (!asWritten.IsEmpty() && asWritten.Count() < everyone.Count())
            ++picking;
    }
    EXPECT_GE(picking, 10);
}

// Anna's note is saved empty, and the deleted guest has a note that is not empty. Only Jones, who
// is live and has text, must be listed.
TEST_F(GuestStoreTest, GuestsWithNotesAreTheLiveOnesWhoseNoteIsNotEmpty) {
    store.SaveGuestDescription(JonesID, QStringLiteral("Prefers the quiet side"));
    store.SaveGuestDescription(AnnaID, QString());
    store.SaveGuestDescription(DeletedID, QStringLiteral("Gone"));
    TGuestList list;
    store.LoadGuestsWithNotes(list);
    EXPECT_EQ(SortedNames(list), SortedList({"Major Jones"}));
}

struct TNameCase {
    const char* Label;
    const char* OwnGuest; // whose ID is passed; empty = a new guest
    const char* Name;
    bool Exists;
};

void PrintTo(const TNameCase& c, std::ostream* os) {
    *os << c.Label;
}

// Resolves a guest's name to an ID. An empty name gives 0, meaning a new guest. Otherwise it runs
// the section's starts-with search and takes the first guest found, or -1 if there is none. Each
// fixture name used here begins only one live guest's name.
class GuestNameTest : public GuestStoreTest, public ::testing::WithParamInterface<TNameCase> {
protected:
    int IDOf(const QString& name) {
        if (name.isEmpty())
            return 0;
        TGuestList list;
        store.SearchGuests(list, name, QString(), QString());
        return list.IsEmpty() ? -1 : list.Item(0)->ID;
    }
};

// Asks GuestNameExists on behalf of the guest resolved from OwnGuest, or of a new guest when
// OwnGuest is empty.
TEST_P(GuestNameTest, GuestNameExists) {
    const TNameCase& c = GetParam();
    EXPECT_EQ(store.GuestNameExists(IDOf(QString::fromUtf8(c.OwnGuest)), QString::fromUtf8(c.Name)),
              c.Exists);
}

// The whole name is compared regardless of letter case. A guest's own name does not count against
// it, a prefix is not the name, and a deleted guest's name is free.
INSTANTIATE_TEST_SUITE_P(GuestStore, GuestNameTest,
                         ::testing::Values(TNameCase{"NewGuestWithTakenName", "", "O'Brien", true},
                                           TNameCase{"LetterCaseIgnored", "", "o'BRIEN", true},
                                           TNameCase{"OwnNameIsFree", "O'Brien", "O'Brien", false},
                                           TNameCase{"AnotherGuestsName", "Johnson", "O'BRIEN", true},
                                           TNameCase{"PrefixIsNotTheName", "", "O'Brie", false},
                                           TNameCase{"DeletedGuestsNameIsFree", "", "Jo Deleted", false}),
                         [](const auto& info) { return std::string(info.param.Label); });

// The new guest with the deleted guest's name gets its own ID. The name is then taken for everyone
// except that new guest.
TEST_F(GuestStoreTest, DeletedGuestsNameCanBeReused) {
    const int reusedID = AddGuest("Jo Deleted", "", "", "", "", "");
    EXPECT_NE(reusedID, DeletedID);
    EXPECT_TRUE(store.GuestNameExists(0, QStringLiteral("Jo Deleted")));
    EXPECT_FALSE(store.GuestNameExists(reusedID, QStringLiteral("Jo Deleted")));
}

// Compares every field. The stringised name is printed on failure, so a swapped column is named.
// CreateDate is compared as a date-time, so two texts for the same instant still match.
void ExpectSameGuest(const TGuest& a, const TGuest& b) {
#define SAME(property) EXPECT_EQ(a.property, b.property) << #property
    SAME(ID);
    SAME(Name);
    SAME(Code);
    SAME(GenderID);
    SAME(Gender);
    SAME(Dear);
    SAME(PositionID);
    SAME(Position);
    SAME(FullPositionName);
    SAME(CityID);
    SAME(City);
    SAME(CountryID);
    SAME(Country);
    SAME(RegionID);
    SAME(Region);
    SAME(GuestTypeID);
    SAME(GuestType);
    SAME(Company);
    SAME(DepartmentID);
    SAME(Department);
    SAME(Phone1);
    SAME(Phone2);
    SAME(Phone3);
    SAME(IM1);
    SAME(IM2);
    SAME(Address);
    SAME(PostCode);
    SAME(EMail);
    SAME(CreatorID);
    SAME(Creator);
    SAME(PhoneType1);
    SAME(PhoneType2);
    SAME(PhoneType3);
    SAME(IMType1);
    SAME(IMType2);
    SAME(IsDelete);
#undef SAME
    EXPECT_EQ(TextToDateTime(a.CreateDate), TextToDateTime(b.CreateDate));
}

// The guest is also read back through the section's search, so both read paths must map every
// column the same way. "Zoë" additionally checks that the starts-with search handles a name that
// is not ASCII.
TEST_F(GuestStoreTest, EveryPropertySurvivesSaveAndLoad) {
    // Distinct values everywhere, so two swapped columns cannot go unnoticed.
    TGuest guest;
    guest.Name = QStringLiteral("Zoë O'Hara");
    guest.Code = QStringLiteral("C1");
    guest.GenderID = 2;
    guest.Gender = QStringLiteral("Female");
    guest.Dear = QStringLiteral("Ms");
    guest.PositionID = 3;
    guest.Position = QStringLiteral("Director");
    guest.FullPositionName = QStringLiteral("Managing Director");
    guest.CityID = 4;
    guest.City = QStringLiteral("Dublin");
    guest.CountryID = 5;
    guest.Country = QStringLiteral("Ireland");
    guest.RegionID = 6;
    guest.Region = QStringLiteral("Europe");
    guest.GuestTypeID = 7;
    guest.GuestType = QStringLiteral("VIP");
    guest.Company = QStringLiteral("Hara & Sons");
    guest.DepartmentID = 8;
    guest.Department = QStringLiteral("Sales");
    guest.Phone1 = QStringLiteral("+353 1 111");
    guest.Phone2 = QStringLiteral("+353 1 222");
    guest.Phone3 = QStringLiteral("+353 1 333");
    guest.IM1 = QStringLiteral("zoe.im");
    guest.IM2 = QStringLiteral("zoe.video");
    guest.Address = QStringLiteral("2 Quay Street\nGalway");
    guest.PostCode = QStringLiteral("H91");
    guest.EMail = QStringLiteral("zoe@example.ie");
    guest.PhoneType1 = 9;
    guest.PhoneType2 = 10;
    guest.PhoneType3 = 11;
    guest.IMType1 = 12;
    guest.IMType2 = 13;
    store.SaveGuest(guest);
    ASSERT_GT(guest.ID, 0);

    TGuest loaded;
    store.LoadGuest(guest.ID, loaded);
    ExpectSameGuest(loaded, guest);

    TGuestList list;
    store.SearchGuests(list, QStringLiteral("Zoë"), QString(), QString());
    ASSERT_EQ(list.Count(), 1);
    ExpectSameGuest(*list.Item(0), guest);
}

// The current user is set before the save. The typed-in Creator is overwritten by that user's
// name, and the creation time must fall between the two clock readings. After a later edit by user
// 8, the creator and time stay those of user 7, and a single row with the name shows that the edit
// updated the row rather than appending one.
TEST_F(GuestStoreTest, CreatorAndCreationTimeAreSetOnceOnAppend) {
    store.CurrentUser().ID = 7;
    store.CurrentUser().Name = QStringLiteral("Clerk");
    const TDateTime before = TDateTime::Now();
    TGuest guest;
    guest.Name = QStringLiteral("New Guest");
    guest.Creator = QStringLiteral("typed in");
    store.SaveGuest(guest);
    const TDateTime after = TDateTime::Now();
    EXPECT_EQ(guest.CreatorID, 7);
    EXPECT_EQ(guest.Creator, QStringLiteral("Clerk"));
    const TDateTime created = TextToDateTime(guest.CreateDate);
    EXPECT_GE(created, before);
    EXPECT_LE(created, after);

    // Another user edits the guest later: the creation stays as it was.
    store.CurrentUser().ID = 8;
    store.CurrentUser().Name = QStringLiteral("Manager");
    TGuest edited;
    store.LoadGuest(guest.ID, edited);
    edited.Phone1 = QStringLiteral("123");
    store.SaveGuest(edited);
    EXPECT_EQ(edited.ID, guest.ID);

    TGuest loaded;
    store.LoadGuest(guest.ID, loaded);
    EXPECT_EQ(loaded.Phone1, QStringLiteral("123"));
    EXPECT_EQ(loaded.CreatorID, 7);
    EXPECT_EQ(loaded.Creator, QStringLiteral("Clerk"));
    EXPECT_EQ(TextToDateTime(loaded.CreateDate), created);
    EXPECT_EQ(
        CountRows(hotel.Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Name = 'New Guest'")),
        1);
}

// The record is loaded, then its row is deleted behind it. Saving the stale record appends a new
// row with a new ID and the current user as creator. Two Johnson rows exist afterwards: the
// deleted original and the new live one.
TEST_F(GuestStoreTest, SavingAGuestDeletedMeanwhileAppendsANewRow) {
    TGuest guest;
    store.LoadGuest(JohnsonID, guest);
    store.DeleteGuest(JohnsonID);
    store.CurrentUser().ID = 9;
    store.CurrentUser().Name = QStringLiteral("Night Clerk");
    store.SaveGuest(guest);
    EXPECT_NE(guest.ID, JohnsonID);
    EXPECT_EQ(guest.Creator, QStringLiteral("Night Clerk"));

    TGuest loaded;
    store.LoadGuest(guest.ID, loaded);
    EXPECT_EQ(loaded.ID, guest.ID);
    EXPECT_EQ(loaded.Name, QStringLiteral("Johnson"));
    EXPECT_EQ(loaded.IsDelete, 0);
    EXPECT_EQ(
        CountRows(hotel.Connection(), QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Name = 'Johnson'")),
        2);
}

// For a deleted guest and for an ID with no row, LoadGuest only sets the ID to 0. The fields from
// the earlier Johnson load stay in the record, so callers must test the ID, not the name.
TEST_F(GuestStoreTest, LoadGuestOfAMissingOrDeletedGuestOnlyClearsTheID) {
    for (int id : {DeletedID, 999999}) {
        TGuest guest;
        store.LoadGuest(JohnsonID, guest);
        store.LoadGuest(id, guest);
        EXPECT_EQ(guest.ID, 0) << id;
        EXPECT_EQ(guest.Name, QStringLiteral("Johnson")) << id; // the rest is left as it was
    }
}

// The row is written with native SQL and no CreateDate, so it loads as an empty text and stays
// empty through an edit. Setting the date to "yesterday" makes the save throw TConversionError
// before any write, so the stored name is still "Renamed".
TEST_F(GuestStoreTest, ARowWithoutCreationTimeCanBeEditedAndKeepsItEmpty) {
    // A row written by another tool may lack the creation time.
    hotel.Connection().ExecuteNative(
        QStringLiteral("INSERT INTO Guest (ID, Name, IsDelete) VALUES (500, 'Imported', 0)"));
    TGuest guest;
    store.LoadGuest(500, guest);
    ASSERT_EQ(guest.ID, 500);
    EXPECT_EQ(guest.CreateDate, QString());
    guest.Name = QStringLiteral("Renamed");
    store.SaveGuest(guest);
    TGuest loaded;
    store.LoadGuest(500, loaded);
    EXPECT_EQ(loaded.Name, QStringLiteral("Renamed"));
    EXPECT_EQ(loaded.CreateDate, QString());

    // An unreadable creation time still ends the save before anything is written.
    guest.Name = QStringLiteral("Again");
    guest.CreateDate = QStringLiteral("yesterday");
    EXPECT_THROW(store.SaveGuest(guest), TConversionError);
    store.LoadGuest(500, loaded);
    EXPECT_EQ(loaded.Name, QStringLiteral("Renamed"));
}

// The trigger makes every insert into GuestDescription fail. The save then throws TSqlError, the
// guest's name is not stored, and the caller's record keeps ID 0 and an empty Creator. Once the
// trigger is dropped, the same record saves together with its note.
TEST_F(GuestStoreTest, AGuestAndItsNoteAreSavedTogetherOrNotAtAll) {
    TGuest guest;
    guest.Name = QStringLiteral("Nora Quist");
    hotel.Connection().ExecuteNative(
        QStringLiteral("CREATE TRIGGER RefuseNote BEFORE INSERT ON GuestDescription BEGIN SELECT "
                       "RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(store.SaveGuestWithDescription(guest, QStringLiteral("Vegetarian")), TSqlError);
    EXPECT_EQ(guest.ID, 0);
    EXPECT_TRUE(guest.Creator.isEmpty()); // the record is as it was
    EXPECT_FALSE(store.GuestNameExists(0, QStringLiteral("Nora Quist")));

    hotel.Connection().ExecuteNative(QStringLiteral("DROP TRIGGER RefuseNote;"));
    store.SaveGuestWithDescription(guest, QStringLiteral("Vegetarian"));
    EXPECT_GT(guest.ID, 0);
    EXPECT_TRUE(store.GuestNameExists(0, QStringLiteral("Nora Quist")));
    EXPECT_EQ(store.GetGuestDescription(guest.ID), QStringLiteral("Vegetarian"));
}

// Saving a second note replaces the first, so one GuestDescription row remains per guest. The
// apostrophe in the note is stored intact.
TEST_F(GuestStoreTest, GuestNoteRoundTrip) {
    EXPECT_EQ(store.GetGuestDescription(JohnsonID), QString());
    store.SaveGuestDescription(JohnsonID, QStringLiteral("Prefers a quiet room.\nAllergic to feathers."));
    store.SaveGuestDescription(JohnsonID, QStringLiteral("Prefers O'Brien's old room."));
    store.SaveGuestDescription(JonesID, QStringLiteral("Late arrival"));
    // Jones's note is checked too, so saving one guest's note must not touch another's.
    EXPECT_EQ(store.GetGuestDescription(JohnsonID), QStringLiteral("Prefers O'Brien's old room."));
    EXPECT_EQ(store.GetGuestDescription(JonesID), QStringLiteral("Late arrival"));
    EXPECT_EQ(
        CountRows(hotel.Connection(),
                  QStringLiteral("SELECT COUNT(*) FROM GuestDescription WHERE GuestID = %1").arg(JohnsonID)),
        1);

    // Deleting the guest leaves the note.
    store.DeleteGuest(JohnsonID);
    // The note stays readable after DeleteGuest, because deleting the guest leaves its
    // GuestDescription row in place.
    EXPECT_EQ(store.GetGuestDescription(JohnsonID), QStringLiteral("Prefers O'Brien's old room."));
}

// Cancelled reservation 102 is listed. Deleted reservation 103 and Jones's 104 are not. The
// check-in date stored with a midnight time comes back as the date text alone. The codes are
// sorted because the list order is not fixed.
TEST_F(GuestStoreTest, GuestReservationsAreItsLiveOnes) {
    AddReservation(101, JohnsonID, StatusNew);
    AddReservation(102, JohnsonID, StatusCancel);
    AddReservation(103, JohnsonID, StatusNew, 1);
    AddReservation(104, JonesID, StatusNew);
    TReservationList list;
    store.LoadGuestReservations(list, JohnsonID);
    ASSERT_EQ(list.Count(), 2);
    QStringList codes{list.Item(0)->Code, list.Item(1)->Code};
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("R101"), QStringLiteral("R102")}));
    EXPECT_EQ(list.Item(0)->CheckInDate, QStringLiteral("2012-03-05"));
    store.LoadGuestReservations(list, AnnaID);
    EXPECT_TRUE(list.IsEmpty());
}

// UpdateReservationGuest copies O'Brien's name, e-mail and Phone1 into Jones's reservation. The
// reservation keeps its GuestID, and the row is written as well, as the reload shows.
TEST_F(GuestStoreTest, UpdateReservationGuestCopiesNameEmailAndFirstPhone) {
    AddReservation(101, JonesID, StatusNew);
    TReservationList list;
    store.LoadGuestReservations(list, JonesID);
    ASSERT_EQ(list.Count(), 1);
    TReservation& reservation = *list.Item(0);

    TGuest guest;
    store.LoadGuest(OBrienID, guest);
    guest.Phone1 = QStringLiteral("0171-1");
    store.UpdateReservationGuest(reservation, guest);
    EXPECT_EQ(reservation.GuestName, QStringLiteral("O'Brien"));
    EXPECT_EQ(reservation.GuestEmail, QStringLiteral("obrien@example.com"));
    EXPECT_EQ(reservation.GuestPhone, QStringLiteral("0171-1"));
    EXPECT_EQ(reservation.GuestID, JonesID);

    store.LoadGuestReservations(list, JonesID); // the row too, and still the same guest's
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->GuestName, QStringLiteral("O'Brien"));
    EXPECT_EQ(list.Item(0)->GuestEmail, QStringLiteral("obrien@example.com"));
    EXPECT_EQ(list.Item(0)->GuestPhone, QStringLiteral("0171-1"));
}

TEST_F(GuestStoreTest, ServiceHistorySumsEachServiceOverLiveLinesOfLiveStays) {
    const int laundry = AddService("Laundry", "L1", "Cleaning");
    const int breakfast = AddService("Breakfast", "B1", "Food");
    AddReservation(101, JohnsonID, StatusCheckOut);
    AddReservation(102, JohnsonID, StatusCancel); // cancelled stays count too
    AddReservation(103, JohnsonID, StatusNew, 1); // a deleted one does not
    AddReservation(104, JonesID, StatusNew);
    AddCharge(101, laundry, 3, 10.15);
    AddCharge(102, laundry, 3, 20.30);
    AddCharge(102, breakfast, 2, 30.00);
    AddCharge(102, laundry, 100, 1000, 1);
    AddCharge(103, laundry, 50, 500);
    AddCharge(104, laundry, 7, 70);
    store.DeleteService(breakfast); // still counted: the charge happened

    TGuestServiceList list;
    store.LoadGuestServices(list, JohnsonID);
    ASSERT_EQ(list.Count(), 2);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Item(i)->No, i + 1);
    // Finds a line by name, because the order of the services is not asserted. It returns nullptr
    // when the name is missing.
    auto line = [&list](const QString& name) -> const TGuestService* {
        for (const auto& item : list)
            if (item->Name == name)
                return item.get();
        return nullptr;
    };
    const TGuestService* washing = line(QStringLiteral("Laundry"));
    ASSERT_NE(washing, nullptr);
    EXPECT_EQ(washing->Code, QStringLiteral("L1"));
    EXPECT_EQ(washing->ServiceType, QStringLiteral("Cleaning"));
    EXPECT_EQ(washing->Quantity, 6);
    EXPECT_NEAR(washing->Amount, 30.45, 1e-9);
    const TGuestService* food = line(QStringLiteral("Breakfast"));
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->Quantity, 2);
    EXPECT_NEAR(food->Amount, 30.0, 1e-9);

    // A guest with no reservations gets an empty list, not the earlier contents.
    store.LoadGuestServices(list, AnnaID);
    EXPECT_TRUE(list.IsEmpty());
}

// With the shown columns given, only those and the ID are read, so Code and Company stay empty.
// The same search without them fills everything. A column name that is not a guest property, such
// as one that holds SQL text, throws THotelError instead of being run.
TEST_F(GuestStoreTest, ListsForAGridReadOnlyTheNamedProperties) {
    const QStringList shown{QStringLiteral("Name"), QStringLiteral("EMail"), QStringLiteral("Phone3")};
    TGuestList list;
    store.SearchGuests(list, QString(), QString(), QString(), shown); // every live guest
    EXPECT_EQ(SortedNames(list), SortedList({"Anna 12 Smith", "Johnson", "Major Jones", "O'Brien"}));
    store.SearchGuests(list, QStringLiteral("o'"), QString(), QString(), shown);
    ASSERT_EQ(list.Count(), 1);
    const TGuest& obrien = *list.Item(0);
    EXPECT_EQ(obrien.ID, OBrienID);
    EXPECT_EQ(obrien.EMail, QStringLiteral("obrien@example.com"));
    EXPECT_EQ(obrien.Phone3, QStringLiteral("0171-555"));
    EXPECT_TRUE(obrien.Code.isEmpty()); // not asked for
    EXPECT_TRUE(obrien.Company.isEmpty());
    // The same search in full finds the same guest with everything.
    store.SearchGuests(list, QStringLiteral("o'"), QString(), QString());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Code, QStringLiteral("M200"));
    // Only guest properties are columns one may ask for.
    EXPECT_THROW(store.SearchGuests(list, QString(), QString(), QString(), {QStringLiteral("ID) Or (1")}),
                 THotelError);
}

// A list of every guest of a large hotel holds their IDs and reads the
// shown columns of a page of guests when the grid first reaches one.
TEST_F(GuestStoreTest, ALongListReadsItsGuestsAPageAtATimeInTheirIdOrder) {
    // The four fixture guests come first, then 2 * PageSize + 50 numbered guests. "Guest 449" is
    // the last name only if that count is 450. The names are zero-padded to three digits, so their
    // text order follows their IDs.
    std::vector<int> ids{JohnsonID, JonesID, OBrienID, AnnaID};
    for (int i = 0; i < 2 * TGuestList::PageSize + 50; ++i)
        ids.push_back(AddGuest(qPrintable(QStringLiteral("Guest %1").arg(i, 3, 10, QLatin1Char('0'))),
                               qPrintable(QStringLiteral("G%1").arg(i)), "", "", "", ""));
    const QStringList shown{QStringLiteral("Name"), QStringLiteral("Code")};
    TGuestList list;
    store.SearchGuests(list, QString(), QString(), QString(), shown); // every live guest
    // Every live guest is counted, so the list length equals the number of IDs collected.
    ASSERT_EQ(list.Count(), int(ids.size()));
    // The list holds IDs only until a row is reached. Reading Item(last) fetches just the last
    // page, so page 0 stays unread.
    EXPECT_FALSE(list.IsRead(0));

    const int last = list.Count() - 1;
    ASSERT_NE(list.Item(last), nullptr);
    EXPECT_EQ(list.Item(last)->ID, ids.back());
    EXPECT_EQ(list.Item(last)->Name, QStringLiteral("Guest 449"));
    EXPECT_EQ(list.Item(last)->Code, QStringLiteral("G449"));
    EXPECT_FALSE(list.IsRead(0)); // only the last page was read

    // Deleting one the grid never reached keeps every later row on its guest.
    list.Delete(10);
    ids.erase(ids.begin() + 10);
    int position = 0;
    for (const auto& guest : list) {
        ASSERT_EQ(guest->ID, ids[size_t(position)]) << "at " << position;
        ++position;
    }
    EXPECT_EQ(list.Item(10)->Name, QStringLiteral("Guest 007"));

    // The search of the section pages the same way.
    store.SearchGuests(list, QStringLiteral("guest 1"), QString(), QString(), shown);
    EXPECT_EQ(list.Count(), 100);
    EXPECT_EQ(list.Item(99)->Name, QStringLiteral("Guest 199"));

    // Keys close together are read as a range of the table, scattered ones by
    // name: either way a page holds its own guests only, each at its place.
    for (const int step : {2, 3, 7}) {
        SCOPED_TRACE(step);
        std::vector<int> expected;
        QStringList named;
        for (int id : ids)
            if (id % step == 0) {
                expected.push_back(id);
                named << QString::number(id);
            }
        std::sort(expected.begin(), expected.end());
        store.LoadGuests(list, StoredGroup(QStringLiteral("ID In (%1)").arg(named.join(QLatin1Char(',')))),
                         shown);
        ASSERT_EQ(list.Count(), int(expected.size()));
        for (int i = list.Count() - 1; i >= 0; --i) // last page first
            ASSERT_EQ(list.Item(i)->ID, expected[size_t(i)]) << "at " << i;
    }
}

// 101 (new), 104 (checked out) and 105 (no-show) count, which gives 3. Cancelled 102 and deleted
// 103 do not. Jones has only a cancelled stay, so he gets 0.
TEST_F(GuestStoreTest, BookingsThatCountAreTheLiveOnesNotCancelled) {
    AddReservation(101, JohnsonID, StatusNew);
    AddReservation(102, JohnsonID, StatusCancel);
    AddReservation(103, JohnsonID, StatusCheckIn, 1);
    AddReservation(104, JohnsonID, StatusCheckOut);
    AddReservation(105, JohnsonID, StatusNoShow);
    AddReservation(106, JonesID, StatusCancel);
    EXPECT_EQ(store.CountGuestBookings(JohnsonID), 3);
    EXPECT_EQ(store.CountGuestBookings(JonesID), 0);
    EXPECT_EQ(store.CountGuestBookings(AnnaID), 0);
}

// One duplicate-contact case. Phones is the list of numbers entered, and Found is the name
// expected.
struct TContactCase {
    const char* Label;
    const char* Email;
    std::vector<const char*> Phones;
    bool ExceptJohnson; // the guest being edited is Johnson himself
    const char* Found;  // empty: nobody
};

void PrintTo(const TContactCase& c, std::ostream* os) {
    *os << c.Label;
}

class GuestContactTest : public GuestStoreTest, public ::testing::WithParamInterface<TContactCase> {};

// A new guest whose e-mail or phone another live guest has.
TEST_P(GuestContactTest, FindGuestWithContact) {
    const TContactCase& c = GetParam();
    QStringList phones;
    for (const char* phone : c.Phones)
        phones << QString::fromUtf8(phone);
    TGuest found;
    // Passing Johnson's ID makes his own contacts not count. 0 stands for a guest not yet saved.
    const bool any = store.FindGuestWithContact(c.ExceptJohnson ? JohnsonID : 0, QString::fromUtf8(c.Email),
                                                phones, found);
    EXPECT_EQ(any ? found.Name.toStdString() : std::string(), std::string(c.Found));
    if (any) {
        // Every live fixture guest has an e-mail, so a non-empty one shows the whole row was read,
        // not just the ID.
        EXPECT_FALSE(found.EMail.isEmpty()); // the whole guest, to show it
    }
}

// E-mails are trimmed and compared regardless of case but must match whole, so "johnson@example"
// finds nothing. A phone must equal one of the three fields, and part of one is not enough. Empty
// entries are skipped, and deleted guests are ignored.
INSTANTIATE_TEST_SUITE_P(
    GuestStore, GuestContactTest,
    ::testing::Values(TContactCase{"SameEmailOtherCase", "JOHNSON@Example.com", {}, false, "Johnson"},
                      TContactCase{"EmailWithBlanksAround", "  obrien@example.com ", {}, false, "O'Brien"},
                      TContactCase{"PhoneInSecondField", "", {"", "020 7946 0123"}, false, "Major Jones"},
                      TContactCase{"PhoneInThirdField", "new@mail.org", {"0171-555"}, false, "O'Brien"},
                      TContactCase{"OnlyPartOfAPhone", "", {"555"}, false, ""},
                      TContactCase{"OnlyPartOfAnEmail", "johnson@example", {}, false, ""},
                      TContactCase{"TheGuestHimself", "johnson@example.com", {"555-0101"}, true, ""},
                      TContactCase{"DeletedGuestsPhone", "", {"555-9999"}, false, ""},
                      // Anna has no phone at all: empty fields never match empty fields.
                      TContactCase{"NothingGiven", "  ", {"", " ", ""}, false, ""}),
    [](const auto& info) { return std::string(info.param.Label); });

// Johnson gets four reservations, one of them deleted, with personal text written into them by
// SQL. Jones's reservation is the control that must stay untouched.
TEST_F(GuestStoreTest, AnonymisingForgetsThePersonButKeepsTheBookingsCounted) {
    const int laundry = AddService("Laundry", "L1", "Cleaning");
    AddReservation(101, JohnsonID, StatusCheckOut);
    AddReservation(102, JohnsonID, StatusNew);
    AddReservation(103, JohnsonID, StatusCancel);
    AddReservation(104, JohnsonID, StatusNew, 1);
    AddReservation(105, JonesID, StatusNew);
    hotel.Connection().ExecuteNative(
        QStringLiteral(
            "UPDATE Reservation SET Total = ID * 10.5, GuestEmail = 'johnson@example.com', GuestPhone = "
            "'555-0101', PayInfo = 'Visa 4111 1111 1111 1111', SpecialDemand = 'Gluten-free breakfast', "
            "Description = 'Anniversary, flowers in the room', "
            "Source = 'Web' WHERE GuestID = %1; UPDATE Reservation SET Total = 99.25, Source = 'Web', "
            "GuestName = 'Major Jones', PayInfo = 'Cash', SpecialDemand = 'Late arrival', "
            "Description = 'Regular' WHERE GuestID = %2;")
            .arg(JohnsonID)
            .arg(JonesID));
    AddCharge(101, laundry, 3, 10.15);
    store.SaveGuestDescription(JohnsonID, QStringLiteral("Room 12 always; wife's birthday in May."));
    TGuest before;
    store.LoadGuest(JohnsonID, before);

    // The filter covers March 2012, the month of the seeded check-in date.
    TReportFilter march;
    march.From = QDate(2012, 3, 1);
    march.To = QDate(2012, 3, 31);
    auto sourceReport = [this, &march] {
        TReportList list;
        store.LoadReservationSourceReport(list, march);
        QStringList rows;
        for (const auto& row : list)
            rows << row->Values.join(QLatin1Char('|'));
        return rows;
    };
    auto guestReport = [this, &march] {
        TReportList list;
        store.LoadGuestReservationReport(list, march);
        QStringList rows;
        for (const auto& row : list)
            rows << row->Values.join(QLatin1Char('|'));
        return rows;
    };
    // Both reports are taken before anonymising, so they can be compared afterwards.
    const QStringList sourcesBefore = sourceReport();
    ASSERT_FALSE(sourcesBefore.isEmpty());
    // The anchored pattern keeps the one guest-report row whose first field is "Johnson".
    const QStringList johnsonBefore = guestReport().filter(QRegularExpression(QStringLiteral("^Johnson\\|")));
    ASSERT_EQ(johnsonBefore.size(), 1);

    const QString label = QStringLiteral("Anonymised guest %1").arg(JohnsonID);
    const QString note = QStringLiteral("Personal data removed on 2030-05-01.");
    // The name becomes the label, and the contact and address fields are blanked. Code and
    // CreateDate stay, and the note is replaced by the given text, leaving one row. Searches by
    // the old e-mail or phone find nothing.
    ASSERT_TRUE(store.AnonymiseGuest(JohnsonID, label, note));

    TGuest after;
    store.LoadGuest(JohnsonID, after);
    EXPECT_EQ(after.ID, JohnsonID); // the row stays, live
    EXPECT_EQ(after.Name, label);
    for (const QString& blank : {after.EMail, after.Phone1, after.Phone2, after.Phone3, after.Address,
                                 after.Company, after.Dear, after.IM1, after.IM2, after.PostCode, after.City})
        EXPECT_TRUE(blank.isEmpty()) << blank.toStdString();
    EXPECT_EQ(after.Code, before.Code);
    EXPECT_EQ(after.CreateDate, before.CreateDate);
    EXPECT_EQ(store.GetGuestDescription(JohnsonID), note);
    EXPECT_EQ(
        CountRows(hotel.Connection(),
                  QStringLiteral("SELECT COUNT(*) FROM GuestDescription WHERE GuestID = %1").arg(JohnsonID)),
        1);
    // Nobody finds him by what he was.
    TGuestList found;
    store.SearchGuests(found, QString(), QStringLiteral("johnson"), QString());
    EXPECT_TRUE(found.IsEmpty());
    store.SearchGuests(found, QString(), QString(), QStringLiteral("555-0101"));
    EXPECT_TRUE(found.IsEmpty());

    // Every reservation stays, its copy of the guest forgotten, deleted ones too.
    EXPECT_EQ(CountRows(hotel.Connection(),
                        QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE GuestID = %1").arg(JohnsonID)),
              4);
    EXPECT_EQ(CountRows(hotel.Connection(),
                        QStringLiteral(
                            "SELECT COUNT(*) FROM Reservation WHERE GuestID = %1 AND GuestName = '%2' "
                            "AND GuestEmail = '' AND GuestPhone = '' AND PayInfo = '' AND SpecialDemand = '' "
                            "AND Description = ''")
                            .arg(JohnsonID)
                            .arg(label)),
              4);
    // Another guest's bookings are untouched.
    EXPECT_EQ(CountRows(hotel.Connection(),
                        QStringLiteral("SELECT COUNT(*) FROM Reservation WHERE GuestName = 'Major Jones' AND "
                                       "PayInfo = 'Cash' AND SpecialDemand = 'Late arrival' AND "
                                       "Description = 'Regular'")),
              1);
    // Only 101 (checked out) and 102 (new) count: 103 is cancelled and 104 is deleted.
    EXPECT_EQ(store.CountGuestBookings(JohnsonID), 2);

    // The reports count the same money; the guest report shows it under the new name.
    EXPECT_EQ(sourceReport(), sourcesBefore);
    const QStringList guests = guestReport();
    const QStringList anonymised =
        guests.filter(QRegularExpression(QLatin1Char('^') + label + QStringLiteral("\\|")));
    ASSERT_EQ(anonymised.size(), 1) << guests.join(QLatin1Char(';')).toStdString();
    // Count, nights and total as before.
    EXPECT_EQ(anonymised.first().section(QLatin1Char('|'), 3),
              johnsonBefore.first().section(QLatin1Char('|'), 3));
    // The old name must not appear anywhere in the guest report.
    EXPECT_TRUE(guests.filter(QStringLiteral("Johnson")).isEmpty());
    TGuestServiceList services;
    store.LoadGuestServices(services, JohnsonID);
    ASSERT_EQ(services.Count(), 1);
    EXPECT_EQ(services.Item(0)->Quantity, 3);

    // A deleted guest is not a live one: nothing changes.
    EXPECT_FALSE(store.AnonymiseGuest(DeletedID, QStringLiteral("Anonymised guest"), note));
    EXPECT_EQ(CountRows(hotel.Connection(),
                        QStringLiteral("SELECT COUNT(*) FROM Guest WHERE ID = %1 AND Phone1 = '555-9999'")
                            .arg(DeletedID)),
              1);
}

// Each string property holds its own column's name. Column i must therefore show expected[i] both
// as its header and as its value, as a QString. The source is built before the Add, yet it counts
// the row, and it counts none after Clear, so it reads the list as it stands.
TEST(GuestDataSource, ColumnsShowTheirPropertyInOrder) {
    TGuest guest;
    guest.Name = QStringLiteral("Name");
    guest.Code = QStringLiteral("Code");
    guest.Dear = QStringLiteral("Dear");
    guest.Gender = QStringLiteral("Gender");
    guest.Company = QStringLiteral("Company");
    guest.Department = QStringLiteral("Department");
    guest.Position = QStringLiteral("Position");
    guest.FullPositionName = QStringLiteral("FullPositionName");
    guest.Phone1 = QStringLiteral("Phone1");
    guest.Phone2 = QStringLiteral("Phone2");
    guest.Phone3 = QStringLiteral("Phone3");
    guest.IM1 = QStringLiteral("IM1");
    guest.IM2 = QStringLiteral("IM2");
    guest.EMail = QStringLiteral("EMail");
    guest.City = QStringLiteral("City");
    guest.Country = QStringLiteral("Country");
    guest.Region = QStringLiteral("Region");
    guest.Address = QStringLiteral("Address");
    guest.PostCode = QStringLiteral("PostCode");
    guest.GuestType = QStringLiteral("GuestType");
    guest.Creator = QStringLiteral("Creator");
    guest.CreateDate = QStringLiteral("CreateDate");

    TGuestList list;
    TGuestDataSource source(list);
    list.Add(std::make_unique<TGuest>(guest));
    const QStringList expected = {
        "Name",   "Code",    "Dear",     "Gender",    "Company", "Department", "Position", "FullPositionName",
        "Phone1", "Phone2",  "Phone3",   "IM1",       "IM2",     "EMail",      "City",     "Country",
        "Region", "Address", "PostCode", "GuestType", "Creator", "CreateDate"};
    ASSERT_EQ(source.columnCount(), expected.size());
    for (int column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(source.headerData(column, Qt::Horizontal).toString(), expected[column]);
        const QVariant value = source.data(source.index(0, column));
        EXPECT_EQ(value.typeId(), QMetaType::QString) << column;
        EXPECT_EQ(value.toString(), expected[column]);
    }
    EXPECT_EQ(source.rowCount(), 1);
    list.Clear();
    EXPECT_EQ(source.rowCount(), 0);
}

// Quantity comes out as an int and Amount as a double, not as text. The amount column reports the
// money kind through KindRole.
TEST(GuestDataSource, ServiceLinesKeepTheirKinds) {
    TGuestServiceList list;
    TGuestServiceDataSource source(list);
    auto line = std::make_unique<TGuestService>();
    line->Name = QStringLiteral("Laundry");
    line->Code = QStringLiteral("L1");
    line->ServiceType = QStringLiteral("Cleaning");
    line->Quantity = 6;
    line->Amount = 30.45;
    list.Add(std::move(line));
    ASSERT_EQ(source.columnCount(), 5);
    EXPECT_EQ(source.data(source.index(0, 0)).toString(), QStringLiteral("Laundry"));
    EXPECT_EQ(source.data(source.index(0, 1)).toString(), QStringLiteral("L1"));
    EXPECT_EQ(source.data(source.index(0, 2)).toString(), QStringLiteral("Cleaning"));
    EXPECT_EQ(source.data(source.index(0, 3)).typeId(), QMetaType::Int);
    EXPECT_EQ(source.data(source.index(0, 3)).toInt(), 6);
    EXPECT_EQ(source.data(source.index(0, 4)).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(source.data(source.index(0, 4)).toDouble(), 30.45);
    EXPECT_EQ(source.headerData(4, Qt::Horizontal, TDataSource::KindRole).toInt(), int(TValueKind::Money));
}

} // namespace
