// Hostile values through every save and search of the guests, users,
// lookups, notes, the rate plan and the guest groups' stored conditions: a
// table of values (quotes, backslashes, wildcards, brackets, a NUL, a text
// of 10,000 characters, right-to-left scripts, "--", ";", a text that reads
// as a statement) against the operations. Each is stored and found exactly
// as typed ("%" and "_" are no wildcards), never a statement error. A NUL
// is the one exception: it is left out of what is stored and searched for.

#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/password_hash.h"
#include "support/temp_hotel.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table: Label only names the case in SCOPED_TRACE output, and Text is the value
// exactly as typed, before anything is stripped from it.
struct THostileValue {
    const char* Label;
    QString Text;
};

// Built once as a function-local static, so the fixture and every test walk the same fourteen
// values in the same order; the load test's HostileValues()[7] depends on the Nul entry staying at
// index 7.
const QList<THostileValue>& HostileValues() {
    static const QList<THostileValue> values = {
        {"SingleQuote", QStringLiteral("O'Brien's")},
        {"DoubleQuote", QStringLiteral("Say \"hi\"")},
        {"Backslash", QStringLiteral("C:\\Temp\\new")},
        {"Percent", QStringLiteral("100%")},
        {"Underscore", QStringLiteral("a_b")},
        {"Brackets", QStringLiteral("[x]")},
        {"OpenBracket", QStringLiteral("1[2")},
        {"Nul", QStringLiteral("Nul") + QChar(0) + QStringLiteral("Guest")},
        {"TenThousandCharacters", QString(9990, QLatin1Char('L')) + QStringLiteral("0123456789")},
        {"Arabic", QString::fromUtf8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83\xD9\x85")},
        {"Hebrew", QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D")},
        {"DoubleDash", QStringLiteral("x -- y")},
        {"Semicolon", QStringLiteral("a; Drop Table Guest")},
        {"Statement", QStringLiteral("'; Delete From Guest Where '1' = '1")},
    };
    return values;
}

// Texts a wildcard or a lost escape would wrongly find.
const QStringList Decoys = {QStringLiteral("1000 Rooms"), QStringLiteral("axb"),
                            QStringLiteral("x"),          QStringLiteral("12"),
                            QStringLiteral("O Brien"),    QStringLiteral("Say hi")};

// What is stored of a typed text.
QString Stored(const QString& text) {
    // Every expectation in the file compares against this form, never the typed text, so the Nul
    // case "Nul", NUL, "Guest" is expected back as "NulGuest".
    return WithoutControlCharacters(text);
}
// What a search looks for of a typed text.
QString Searched(const QString& text) {
    // A search term is stripped like a stored value and then cut to MaxSearchTextLength, so the
    // 10,000-character text is expected to match on its leading MaxSearchTextLength characters,
    // not on the whole text.
    return Stored(text).left(MaxSearchTextLength);
}

// Each test gets its own TTempHotel; the constructor seeds one guest per hostile value and then
// one per decoy, and search results are checked against Expected computed over exactly these
// seeded guests.
class HostileValuesTest : public ::testing::Test {
protected:
    struct TSeeded {
        int ID;
        // Kept as typed; Stored is applied only at comparison time, so the typed text can also be
        // passed back into searches and existence checks.
        QString Text; // as typed
    };

    HostileValuesTest() {
        for (const THostileValue& value : HostileValues())
            Guests.append({AddGuest(value.Text), value.Text});
        // The decoys make a wildcard visible: "100%" read as a pattern would also find "1000
        // Rooms", "a_b" would find "axb" and "[x]" as a character class would find "x", and
        // Expected never includes those, so such a match changes the ID list.
        for (const QString& decoy : Decoys)
            Guests.append({AddGuest(decoy), decoy});
    }

    // Every text field a search looks at holds the text.
    int AddGuest(const QString& text) {
        TGuest guest;
        guest.Name = text;
        guest.Code = text;
        guest.EMail = text;
        guest.Phone2 = text;
        guest.Address = text;
        guest.Company = text;
        // The returned ID is read from guest after the save, so this relies on SaveGuest writing
        // the new ID back into the object it was given.
        Store.SaveGuest(guest);
        return guest.ID;
    }

    // The seeded guests the rule picks, by ID, in ID order.
    QList<int> Expected(const std::function<bool(const QString& stored)>& rule) const {
        QList<int> ids;
        for (const TSeeded& guest : Guests)
            if (rule(Stored(guest.Text)))
                ids << guest.ID;
        // Sorted so the comparison with IDs() does not depend on the order a search returns rows
        // in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static QList<int> IDs(const TGuestList& list) {
        QList<int> ids;
        for (const auto& guest : list)
            ids << guest->ID;
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    TTempHotel Hotel;
    // Initialised from Hotel, so Hotel must stay declared above it; members are built in
    // declaration order.
    TFrameManager& Store = Hotel.Store();
    QList<TSeeded> Guests;
};

TEST_F(HostileValuesTest, GuestsAreStoredAndLoadedExactly) {
    for (const TSeeded& seeded : Guests) {
        // Capped at 40 characters so the 10,000-character value does not flood the failure output.
        SCOPED_TRACE(seeded.Text.left(40).toStdString());
        TGuest guest;
        Store.LoadGuest(seeded.ID, guest);
        ASSERT_EQ(guest.ID, seeded.ID);
        for (const QString& field :
             {guest.Name, guest.Code, guest.EMail, guest.Phone2, guest.Address, guest.Company})
            EXPECT_EQ(field, Stored(seeded.Text));
    }
    // Pins the single exception: the NUL is dropped and the text on either side of it is joined.
    EXPECT_EQ(Stored(HostileValues()[7].Text), QStringLiteral("NulGuest"));
}

TEST_F(HostileValuesTest, GuestSearchesFindTheTextAsTyped) {
    // These builders turn a typed term into a predicate over stored text, going through Searched
    // so the same stripping and truncation as the store's search are mirrored.
    const auto startsWith = [](const QString& typed) {
        return [typed](const QString& stored) {
            return stored.startsWith(Searched(typed), Qt::CaseInsensitive);
        };
    };
    const auto contains = [](const QString& typed) {
        return
            [typed](const QString& stored) { return stored.contains(Searched(typed), Qt::CaseInsensitive); };
    };
    const QStringList shown{QStringLiteral("Name")};
    for (const THostileValue& value : HostileValues()) {
        SCOPED_TRACE(value.Label);
        const QString& typed = value.Text;
        TGuestList list;
        // The guests section: name starts with, e-mail and phones contain.
        Store.SearchGuests(list, typed, QString(), QString());
        EXPECT_EQ(IDs(list), Expected(startsWith(typed)));
        // The same name search with a column list must still pick exactly the same guests.
        Store.SearchGuests(list, typed, QString(), QString(), shown);
        EXPECT_EQ(IDs(list), Expected(startsWith(typed)));
        Store.SearchGuests(list, QString(), typed, QString());
        EXPECT_EQ(IDs(list), Expected(contains(typed)));
        Store.SearchGuests(list, QString(), QString(), typed, shown);
        EXPECT_EQ(IDs(list), Expected(contains(typed)));
        // The selection dialog: name contains or code starts with, e-mail
        // starts with, a phone contains.
        Store.FindGuests(list, typed, QString(), QString());
        // Name and code hold the same text, so this search's expectation is the union of contains
        // on the name and starts-with on the code.
        EXPECT_EQ(IDs(list), Expected([&](const QString& stored) {
                      return contains(typed)(stored) || startsWith(typed)(stored);
                  }));
        Store.FindGuests(list, QString(), typed, QString());
        EXPECT_EQ(IDs(list), Expected(startsWith(typed)));
        Store.FindGuests(list, QString(), QString(), typed);
        EXPECT_EQ(IDs(list), Expected(contains(typed)));
    }
    // The wildcards did find nothing more than themselves.
    TGuestList list;
    Store.SearchGuests(list, QStringLiteral("100%"), QString(), QString());
    // Asserted before Item(0) is read so an empty or larger result stops here; "1000 Rooms" must
    // not be among the results.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Name, QStringLiteral("100%"));
    Store.FindGuests(list, QStringLiteral("a_b"), QString(), QString());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Name, QStringLiteral("a_b"));
}

TEST_F(HostileValuesTest, ContactMatchAndNameExistsCompareTheWholeText) {
    for (const TSeeded& seeded : Guests) {
        SCOPED_TRACE(seeded.Text.left(40).toStdString());
        TGuest found;
        // The first argument is an ID to leave out; with 0 none is excluded and the whole-text
        // match must return this very guest.
        ASSERT_TRUE(Store.FindGuestWithContact(0, seeded.Text, {}, found));
        EXPECT_EQ(found.ID, seeded.ID);
        // The text sits only in the list's second entry, after an empty one, and must still find
        // the guest.
        ASSERT_TRUE(Store.FindGuestWithContact(0, QString(), {QString(), seeded.Text}, found));
        EXPECT_EQ(found.ID, seeded.ID);
        // With the guest's own ID excluded nothing matches, which also shows that no other seeded
        // text counts as equal, for example "x" against "[x]" or "x -- y".
        EXPECT_FALSE(Store.FindGuestWithContact(seeded.ID, seeded.Text, {seeded.Text}, found));
        EXPECT_TRUE(Store.GuestNameExists(0, seeded.Text));
        EXPECT_FALSE(Store.GuestNameExists(seeded.ID, seeded.Text));
    }
    // A wildcard in a name is no wildcard here either.
    EXPECT_FALSE(Store.GuestNameExists(0, QStringLiteral("100_")));
    EXPECT_FALSE(Store.GuestNameExists(0, QStringLiteral("%")));
}

TEST_F(HostileValuesTest, NotesAndTheReservationsCopiesKeepTheText) {
    for (const TSeeded& seeded : Guests) {
        SCOPED_TRACE(seeded.Text.left(40).toStdString());
        Store.SaveGuestDescription(seeded.ID, seeded.Text);
        EXPECT_EQ(Store.GetGuestDescription(seeded.ID), Stored(seeded.Text));

        // A stay of the guest's, seeded directly (only the columns read here).
        TSqlDataset row(Hotel.Connection());
        row.ExecSql(
            QStringLiteral("Insert Into Reservation (GuestID, GuestName, Status, CheckInDate, CheckOutDate) "
                           "Values (?, ?, 1, #2030-05-01#, #2030-05-02#)"),
            {seeded.ID, QStringLiteral("before")});
        // The highest ID is taken to be the row just inserted.
        row.Open(QStringLiteral("Select Max(ID) As ID From Reservation"));
        TReservation reservation(row.IntegerOf("ID"));
        TGuest guest;
        Store.LoadGuest(seeded.ID, guest);
        Store.UpdateReservationGuest(reservation, guest);
        TReservationList stays;
        Store.LoadGuestReservations(stays, seeded.ID);
        // Exactly one, because each iteration inserts a single stay for a different guest.
        ASSERT_EQ(stays.Count(), 1);
        EXPECT_EQ(stays.Item(0)->GuestName, Stored(seeded.Text));
        EXPECT_EQ(stays.Item(0)->GuestEmail, Stored(seeded.Text));

        // Forgotten under a hostile name and note, as typed.
        ASSERT_TRUE(Store.AnonymiseGuest(seeded.ID, seeded.Text + QStringLiteral(" (gone)"), seeded.Text));
        Store.LoadGuest(seeded.ID, guest);
        EXPECT_EQ(guest.Name, Stored(seeded.Text) + QStringLiteral(" (gone)"));
        EXPECT_EQ(Store.GetGuestDescription(seeded.ID), Stored(seeded.Text));
        Store.LoadGuestReservations(stays, seeded.ID);
        EXPECT_EQ(stays.Item(0)->GuestName, guest.Name);
        EXPECT_TRUE(stays.Item(0)->GuestEmail.isEmpty());
    }
}

TEST_F(HostileValuesTest, UsersAreStoredFoundAndLogInWithTheText) {
    QList<std::pair<int, QString>> users;
    for (const THostileValue& value : HostileValues()) {
        TSysUser user;
        user.Name = value.Text;
        user.Code = value.Text;
        user.Phone = value.Text;
        // Hashed from the same hostile text so CheckLogin and ChangePassword below can verify with
        // it.
        user.Password = HashPassword(value.Text);
        user.Status = 1;
        Store.SaveSysUser(user);
        users.append({user.ID, value.Text});
    }
    for (const auto& [id, typed] : users) {
        SCOPED_TRACE(typed.left(40).toStdString());
        TSysUserList list;
        Store.LoadSysUsers(list, typed);
        QList<int> found;
        for (const auto& user : list) {
            found << user->ID;
            if (user->ID == id) {
                EXPECT_EQ(user->Name, Stored(typed));
                EXPECT_EQ(user->Code, Stored(typed));
                EXPECT_EQ(user->Phone, Stored(typed));
            }
        }
        QList<int> expected;
        // Expected holds only users from this test, so the search must return these and nothing
        // else, picked by case-insensitive starts-with on the stored text.
        for (const auto& [otherID, other] : users)
            if (Stored(other).startsWith(Searched(typed), Qt::CaseInsensitive))
                expected << otherID;
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
        EXPECT_TRUE(Store.SysUserNameExists(0, typed));
        EXPECT_FALSE(Store.SysUserNameExists(id, typed));
        // The user's own ID coming back means the hostile text verified against its hash.
        ASSERT_EQ(Store.CheckLogin(id, typed), id);
        EXPECT_NO_THROW(Store.ChangePassword(typed, typed + typed)); // the old one matched
    }
}

TEST_F(HostileValuesTest, LookupEntriesAreStoredAndFoundByTheirText) {
    QList<std::pair<int, QString>> entries;
    for (const THostileValue& value : HostileValues()) {
        TLookup lookup;
        lookup.LookupID = LookupCity;
        lookup.IsSystem = 0;
        lookup.Name = value.Text;
        lookup.Code = value.Text;
        lookup.Description = value.Text;
        Store.SaveLookup(lookup);
        entries.append({lookup.ID, value.Text});
    }
    // Loaded once after all saves, so each entry is looked up among every city saved in this test.
    const auto cities = Store.LoadLookups(LookupCity);
    for (const auto& [id, typed] : entries) {
        SCOPED_TRACE(typed.left(40).toStdString());
        const TLookup* entry = cities->FindByID(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name, Stored(typed));
        EXPECT_EQ(entry->Code, Stored(typed));
        EXPECT_EQ(entry->Description, Stored(typed));
        EXPECT_TRUE(Store.LookupNameExists(0, LookupCity, typed));
        EXPECT_FALSE(Store.LookupNameExists(id, LookupCity, typed));
        // The same text under another lookup kind is not found, so the existence check is limited
        // to the kind given.
        EXPECT_FALSE(Store.LookupNameExists(0, LookupCountry, typed));
    }
}

TEST_F(HostileValuesTest, ARatePlanTextIsStoredAsItIs) {
    // Each value is saved under its own year, starting at 2040, so no value overwrites an earlier
    // one.
    int year = 2040;
    for (const THostileValue& value : HostileValues()) {
        SCOPED_TRACE(value.Label);
        Store.SaveRatePlanYear(year, value.Text);
        EXPECT_EQ(Store.LoadRatePlanYear(year), Stored(value.Text));
        // Only the absence of an exception is checked here, not the days that result.
        EXPECT_NO_THROW(Store.LoadRatePlanDays(year));
        ++year;
    }
}

// A guest group's stored condition with a hostile constant finds that text
// as a value, never as a part of the statement.
TEST_F(HostileValuesTest, AStoredConditionsConstantsAreValues) {
    for (const TSeeded& seeded : Guests) {
        SCOPED_TRACE(seeded.Text.left(40).toStdString());
        QString constant = Stored(seeded.Text);
        // Single quotes are doubled so the stored text forms one valid string constant in the
        // condition; the condition itself goes in as a parameter.
        constant.replace(QLatin1Char('\''), QStringLiteral("''"));
        TSqlDataset query(Hotel.Connection());
        query.ExecSql(
            QStringLiteral("Update Groups Set Filter = ? Where ID = 2"),
            {QStringLiteral("Name = '%1' And Code In ('%1', 'none') And EMail Between '%1' And '%1'")
                 .arg(constant)});
        const auto groups = Store.LoadGuestGroups();
        const TGroup* group = groups->FindByID(2);
        ASSERT_NE(group, nullptr);
        TGuestList list;
        Store.LoadGuests(list, *group);
        // Exactly this guest: the decoy "x" must not find "[x]", and "100%" must not find "1000
        // Rooms".
        EXPECT_EQ(IDs(list), QList<int>{seeded.ID});
        EXPECT_EQ(group->Count, 1);
    }
    // The first group is expected to count every seeded guest, fourteen hostile values plus six
    // decoys, twenty in all.
    EXPECT_EQ(Store.CountGuests(*Store.LoadGuestGroups()->Item(0)), Guests.size());
}

} // namespace
