// Staff users, login and password change, guest groups, lookup entries, the
// rate-type cache and the grid data sources of users and lookups.

#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/password_hash.h"
#include "support/temp_hotel.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// Password hashes: the old MD5 digests, still accepted, and the salted
// Argon2id hashes that replace them.

struct THashCase {
    const char* Label;
    QString Password;
    const char* Digest;
};

class UserStorePasswordHash : public ::testing::TestWithParam<THashCase> {};

// Four checks on each legacy digest: LegacyPasswordDigest reproduces it, VerifyPassword accepts it
// in either letter case, one appended character makes the match fail, and NeedsNewHash flags it so
// a successful login rewrites the row.
TEST_P(UserStorePasswordHash, OldDigestsAreTheUppercaseMd5OfTheBytesAndStillMatch) {
    const QString digest = QLatin1String(GetParam().Digest);
    EXPECT_EQ(LegacyPasswordDigest(GetParam().Password), digest);
    EXPECT_TRUE(VerifyPassword(digest, GetParam().Password));
    EXPECT_TRUE(VerifyPassword(digest.toLower(), GetParam().Password));
    EXPECT_FALSE(VerifyPassword(digest, GetParam().Password + QLatin1Char('x')));
    EXPECT_TRUE(NeedsNewHash(digest));
}

// The three passwords cover the empty case, plain ASCII, and letters outside Latin-1 together with
// a euro sign, so hashing and verifying are exercised on multibyte text as well as on nothing at
// all.
TEST(PasswordHash, IsSaltedArgon2idThatOnlyItsPasswordMatches) {
    for (const QString& password : {QString(), QStringLiteral("sun"), QStringLiteral("Łukasz €")}) {
        SCOPED_TRACE(password.toStdString());
        const QString first = HashPassword(password);
        const QString second = HashPassword(password);
        // Stored hashes use the PHC string form, which begins with the algorithm name between
        // dollar signs; the login and password tests below test for the same prefix.
        EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$"))) << first.toStdString();
        EXPECT_NE(first, second); // each with its own salt
        EXPECT_TRUE(VerifyPassword(first, password));
        EXPECT_TRUE(VerifyPassword(second, password));
        EXPECT_FALSE(VerifyPassword(first, password + QLatin1Char(' ')));
        // For the empty password this compares against "X"; for "sun" it compares against "SUNX".
        // A hash must reject both.
        EXPECT_FALSE(VerifyPassword(first, password.toUpper() + QLatin1Char('X')));
        // A current hash reports no need for renewal, which is why CheckLogin leaves such a row
        // untouched (see the login-renewal test).
        EXPECT_FALSE(NeedsNewHash(first));
    }
    // Anything of neither scheme matches nothing, not even an empty password.
    for (const QString& stored : {QString(), QStringLiteral("sun"), QStringLiteral("$argon2id$broken")})
        EXPECT_FALSE(VerifyPassword(stored, QString())) << stored.toStdString();
}

// The name generator appends each case's Label to the test name, so every Label must be letters
// and digits only, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    UserStore, UserStorePasswordHash,
    ::testing::Values(THashCase{"Empty", QString(), "D41D8CD98F00B204E9800998ECF8427E"},
                      THashCase{"Ascii", QStringLiteral("password"), "5F9706BFAF87B74CDA08AE7B830DC6D0"},
                      // Bytes 43 61 66 E9, as the Windows installations stored it.
                      THashCase{"Cp1252Letter", QStringLiteral("Café"), "35D23B275D783B5D33A373E073D80C65"},
                      // Bytes 35 20 80.
                      THashCase{"EuroSign", QStringLiteral("5 €"), "EF3C6C1BE686FA94D79F6B5AE6B5A503"},
                      // Not in the code page: the UTF-8 bytes C5 81 75 6B 61 73 7A.
                      THashCase{"OutsideCp1252", QStringLiteral("Łukasz"),
                                "CAA5667FDB305A11EC785312E26F7CDD"}),
    [](const ::testing::TestParamInfo<THashCase>& info) { return std::string(info.param.Label); });

// ---------------------------------------------------------------------------
// A hotel with a few staff users besides the built-in administrator (ID 1,
// empty password).

class UserStoreTest : public ::testing::Test {
protected:
    // gtest builds a fresh fixture for every test, so each test works on its own temporary hotel
    // and starts with only the built-in data plus what SetUp adds.
    TFrameManager& Store() { return Hotel.Store(); }

    // Stores the password as HashPassword gives it, so every user made here carries a salted hash.
    // The code is the first two letters in upper case: "John" and "joanna" both get "JO", and
    // nothing here requires codes to differ. Returns the ID that SaveSysUser wrote back into the
    // record.
    int AddUser(const QString& name, const QString& password, int roleID = 2, int status = 1) {
        TSysUser user;
        user.Name = name;
        user.Code = name.left(2).toUpper();
        user.Password = HashPassword(password);
        user.Phone = QStringLiteral("555-") + name;
        user.Status = status;
        user.RoleID = roleID;
        Store().SaveSysUser(user);
        return user.ID;
    }

    // The code is the first three letters, for example "Suite" gives "Sui". IsSystem is 0, so the
    // entry counts as one a user made.
    int AddLookup(int kind, const QString& name) {
        TLookup lookup;
        lookup.Name = name;
        lookup.Code = name.left(3);
        lookup.Description = QStringLiteral("about ") + name;
        lookup.LookupID = kind;
        lookup.IsSystem = 0;
        Store().SaveLookup(lookup);
        return lookup.ID;
    }

    // One column of a stored row, read directly.
    QString StoredValue(const QString& table, int id, const QString& column) {
        // Format fills %s with the table name unquoted, so the name must be a plain identifier.
        // The ID goes in as a number.
        TSqlDataset query(Hotel.Connection());
        query.Open(Format(QStringLiteral("Select * From %s Where ID = %d"), {table, id}));
        // A missing row reads as "<no row>", so a failed comparison shows that the row is gone
        // instead of an empty value.
        return query.IsEmpty() ? QStringLiteral("<no row>") : query.FieldByName(column).AsString();
    }

    // Keeps the list's order; callers sort before comparing because no order of LoadSysUsers
    // results is asserted.
    static QStringList Names(const TSysUserList& users) {
        QStringList names;
        for (const auto& user : users)
            names << user->Name;
        return names;
    }

    // Built without an engine argument. Unlike the parameterised fixtures, tests on this fixture
    // never check Available() before using it.
    TTempHotel Hotel;
};

class UserStoreStaffTest : public UserStoreTest {
protected:
    void SetUp() override {
        // John and Gone share the password "sun", and Joanna alone gets role 1. This lets a case
        // tell a deleted user or a wrong user apart from a wrong password.
        John = AddUser(QStringLiteral("John"), QStringLiteral("sun"));
        Joanna = AddUser(QStringLiteral("joanna"), QStringLiteral("moon"), 1);
        MaryJo = AddUser(QStringLiteral("Mary Jo"), QStringLiteral("star"));
        // Saved with an empty password and then given the legacy digest below. The apostrophe in
        // the name exercises quoting in LoadSysUsers and SysUserNameExists.
        OBrien = AddUser(QStringLiteral("O'Brien"), QString());
        Gone = AddUser(QStringLiteral("Gone"), QStringLiteral("sun"));
        // Gone stays in the table as a deleted user. The login, list and name-check cases expect
        // such a user to be invisible.
        Store().DeleteSysUser(Gone);

        // A digest written by a Windows installation for "Café" (bytes 43 61 66 E9).
        Hotel.Connection().ExecuteNative(Format(
            QStringLiteral("Update SysUser Set Password = '35D23B275D783B5D33A373E073D80C65' Where ID = %d"),
            {OBrien}));
    }

    // Zero until SetUp stores the users and records the IDs the store gave them.
    int John = 0, Joanna = 0, MaryJo = 0, OBrien = 0, Gone = 0;
};

// ---------------------------------------------------------------------------
// Login and password change

TEST_F(UserStoreStaffTest, CheckLoginAcceptsOnlyTheUsersOwnPassword) {
    struct TCase {
        const char* Label;
        int UserID;
        QString Password;
        bool Accepted;
    };
    // CheckLogin returns the user's ID when the password matches and 0 otherwise. ID 1 is the
    // built-in administrator with an empty password, and 999 names no row.
    const TCase cases[] = {
        {"own password", John, QStringLiteral("sun"), true},
        {"another user's password", John, QStringLiteral("moon"), false},
        {"the other way round", Joanna, QStringLiteral("sun"), false},
        {"letter case of the password counts", John, QStringLiteral("SUN"), false},
        {"empty password", John, QString(), false},
        {"digest of a Windows installation", OBrien, QStringLiteral("Café"), true},
        {"deleted user", Gone, QStringLiteral("sun"), false},
        {"built-in administrator, empty password", 1, QString(), true},
        {"no such user", 999, QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // An accepted case expects its own ID back, for example John's ID for "sun"; a refused one
        // expects 0.
        EXPECT_EQ(Store().CheckLogin(c.UserID, c.Password), c.Accepted ? c.UserID : 0);
    }
}

// An old digest logs in once more and is replaced by a salted hash at that
// login; a wrong password changes nothing.
TEST_F(UserStoreStaffTest, OldDigestsAreReplacedAtTheirFirstSuccessfulLogin) {
    // Reads the column again on each call, so every comparison sees the row as the preceding
    // CheckLogin left it.
    const auto stored = [&] {
        return StoredValue(QStringLiteral("SysUser"), OBrien, QStringLiteral("Password"));
    };
    EXPECT_EQ(stored(), QStringLiteral("35D23B275D783B5D33A373E073D80C65"));
    // "cafe" without the accent is a different password. The failed login must leave the legacy
    // digest in place.
    EXPECT_EQ(Store().CheckLogin(OBrien, QStringLiteral("cafe")), 0);
    EXPECT_EQ(stored(), QStringLiteral("35D23B275D783B5D33A373E073D80C65"));

    // A successful login with the legacy digest writes a new Argon2id hash for the same password.
    EXPECT_EQ(Store().CheckLogin(OBrien, QStringLiteral("Café")), OBrien);
    const QString renewed = stored();
    EXPECT_TRUE(renewed.startsWith(QLatin1String("$argon2id$"))) << renewed.toStdString();
    EXPECT_TRUE(VerifyPassword(renewed, QStringLiteral("Café")));
    EXPECT_EQ(Store().CheckLogin(OBrien, QStringLiteral("Café")), OBrien);
    // Any rehash would carry a fresh salt and so differ. Equality therefore shows that the second
    // login wrote nothing.
    EXPECT_EQ(stored(), renewed); // a current hash stays as it is
    EXPECT_EQ(Store().CheckLogin(OBrien, QStringLiteral("cafe")), 0);
}

TEST_F(UserStoreStaffTest, ChangedPasswordsAreStoredSalted) {
    // ChangePassword acts on the current user, and this login is what makes John current; compare
    // the refusal before any login further down.
    ASSERT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    Store().ChangePassword(QStringLiteral("sun"), QStringLiteral("rain"));
    const QString stored = StoredValue(QStringLiteral("SysUser"), John, QStringLiteral("Password"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored.toStdString();
    // Only the hash is stored, never the new password as text.
    EXPECT_FALSE(stored.contains(QLatin1String("rain")));
}

TEST_F(UserStoreStaffTest, LoginFillsTheCurrentUserAndAFailedOneLeavesHim) {
    ASSERT_EQ(Store().CheckLogin(Joanna, QStringLiteral("moon")), Joanna);
    EXPECT_EQ(Store().CurrentUser().ID, Joanna);
    EXPECT_EQ(Store().CurrentUser().Name, QStringLiteral("joanna"));
    EXPECT_EQ(Store().CurrentUser().RoleID, 1);

    // The failed attempt names John but gives Joanna's password; the current user must still be
    // Joanna, with all her fields.
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("moon")), 0);
    EXPECT_EQ(Store().CurrentUser().ID, Joanna);
    EXPECT_EQ(Store().CurrentUser().Name, QStringLiteral("joanna"));
}

TEST_F(UserStoreStaffTest, LoginOnABrokenDatabaseGivesZero) {
    ASSERT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    // Renaming the table makes the next lookup fail in the engine. CheckLogin reports that as 0
    // instead of throwing, and keeps John as the current user.
    Hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE SysUser RENAME TO SysUserGone"));
    EXPECT_EQ(Store().CheckLogin(Joanna, QStringLiteral("moon")), 0);
    EXPECT_EQ(Store().CurrentUser().ID, John);
}

TEST_F(UserStoreStaffTest, WrongOldPasswordThrowsAnEmptyMessageAndChangesNothing) {
    ASSERT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    const QString before = StoredValue(QStringLiteral("SysUser"), John, QStringLiteral("Password"));
    try {
        // Old password "moon" is Joanna's, not John's, so the check against the current user's
        // stored hash fails.
        Store().ChangePassword(QStringLiteral("moon"), QStringLiteral("rain"));
        ADD_FAILURE() << "no error for a wrong old password";
    } catch (const THotelError& e) {
        // The error carries no text. The check only asserts that the message is empty, whatever
        // the caller then shows.
        EXPECT_TRUE(e.Text().isEmpty()) << e.Text().toStdString();
    }
    EXPECT_EQ(StoredValue(QStringLiteral("SysUser"), John, QStringLiteral("Password")), before);
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("rain")), 0);
}

TEST_F(UserStoreStaffTest, SavingAStoredUserKeepsHisPassword) {
    TSysUserList users;
    Store().LoadSysUsers(users, QStringLiteral("John"));
    ASSERT_EQ(users.Count(), 1);
    TSysUser john = *users.Item(0); // read before the change below
    ASSERT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    Store().ChangePassword(QStringLiteral("sun"), QStringLiteral("rain"));

    john.Phone = QStringLiteral("555-0000");
    // The record still holds the hash of "sun" read before the change. Saving a stored user leaves
    // the stored password alone, so "rain" still logs in below.
    Store().SaveSysUser(john);
    EXPECT_EQ(StoredValue(QStringLiteral("SysUser"), John, QStringLiteral("Phone")), "555-0000");
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("rain")), John);
    EXPECT_TRUE(VerifyPassword(john.Password, QStringLiteral("rain"))); // the record holds the stored hash
}

TEST_F(UserStoreStaffTest, RightOldPasswordChangesOnlyTheCurrentUsersPassword) {
    ASSERT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), John);
    Store().ChangePassword(QStringLiteral("sun"), QStringLiteral("rain"));
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("rain")), John);
    EXPECT_EQ(Store().CheckLogin(John, QStringLiteral("sun")), 0);
    // This login also makes Joanna the current user, so the next change of password applies to her
    // and not to John.
    EXPECT_EQ(Store().CheckLogin(Joanna, QStringLiteral("moon")), Joanna);

    // Back to an empty password, as the password dialog allows.
    Store().ChangePassword(QStringLiteral("moon"), QString());
    // An empty new password is stored as a hash like any other, and an empty password then logs
    // her in.
    EXPECT_EQ(Store().CheckLogin(Joanna, QString()), Joanna);
}

TEST_F(UserStoreStaffTest, ChangingThePasswordBeforeAnyLoginIsRefused) {
    // With no login yet there is no current user whose old password could be checked, so the
    // change throws. The administrator's empty password still works afterwards.
    EXPECT_THROW(Store().ChangePassword(QString(), QStringLiteral("rain")), THotelError);
    EXPECT_EQ(Store().CheckLogin(1, QString()), 1);
}

// ---------------------------------------------------------------------------
// Staff list

TEST_F(UserStoreStaffTest, LoadSysUsersFindsNamesStartingWithThePrefixInAnyCase) {
    struct TCase {
        QString Prefix;
        QStringList Names;
    };
    // Matching is by prefix and ignores letter case: "Jo" finds John and joanna but not "Mary Jo",
    // and "Go" finds nothing because Gone is deleted. An empty prefix lists every live user, the
    // built-in Admin included.
    const TCase cases[] = {
        {QStringLiteral("Jo"), {QStringLiteral("John"), QStringLiteral("joanna")}},
        {QStringLiteral("jO"), {QStringLiteral("John"), QStringLiteral("joanna")}},
        {QStringLiteral("O'B"), {QStringLiteral("O'Brien")}},
        {QStringLiteral("Go"), {}},
        {QString(),
         {QStringLiteral("Admin"), QStringLiteral("John"), QStringLiteral("joanna"),
          QStringLiteral("Mary Jo"), QStringLiteral("O'Brien")}},
    };
    TSysUserList users;
    // A stale entry is placed in the list first, so each load must clear the list before filling
    // it; otherwise that name would show up in the results.
    users.Add()->Name = QStringLiteral("left from the last search");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Prefix.toStdString());
        Store().LoadSysUsers(users, c.Prefix);
        QStringList names = Names(users);
        QStringList expected = c.Names;
        // Both lists are sorted, because only the set of names is part of the rule.
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

TEST_F(UserStoreStaffTest, LoadSysUsersReadsEveryColumn) {
    TSysUserList users;
    Store().LoadSysUsers(users, QStringLiteral("joanna"));
    ASSERT_EQ(users.Count(), 1);
    const TSysUser& joanna = *users.Item(0);
    EXPECT_EQ(joanna.ID, Joanna);
    EXPECT_EQ(joanna.Code, QStringLiteral("JO"));
    // The password comes back as the stored hash; it is checked by verifying it, since each salted
    // hash is unique.
    EXPECT_TRUE(VerifyPassword(joanna.Password, QStringLiteral("moon")));
    EXPECT_EQ(joanna.Phone, QStringLiteral("555-joanna"));
    EXPECT_EQ(joanna.Status, 1);
    EXPECT_EQ(joanna.RoleID, 1);
    EXPECT_EQ(joanna.IsDelete, 0);
}

TEST_F(UserStoreStaffTest, SysUserNameExistsAmongOtherLiveUsersInAnyCase) {
    struct TCase {
        const char* Label;
        int OwnID;
        QString Name;
        bool Exists;
    };
    // SysUserNameExists(ownID, name) compares whole names in any letter case among live users
    // other than ownID. An own ID of 0 stands for a user not yet stored.
    const TCase cases[] = {
        {"new user, same name", 0, QStringLiteral("John"), true},
        {"new user, other letter case", 0, QStringLiteral("JOHN"), true},
        {"the user's own row", John, QStringLiteral("John"), false},
        {"another user's name", Joanna, QStringLiteral("john"), true},
        {"single quote in the name", 0, QStringLiteral("O'Brien"), true},
        {"a prefix is not the name", 0, QStringLiteral("Jo"), false},
        {"deleted user's name is free", 0, QStringLiteral("Gone"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(Store().SysUserNameExists(c.OwnID, c.Name), c.Exists);
    }
}

TEST_F(UserStoreTest, SaveSysUserAppendsWithALiveRowThenUpdatesTheSameRow) {
    TSysUser user;
    user.Name = QStringLiteral("Mary");
    user.Password = HashPassword(QString());
    user.Status = 1;
    user.RoleID = 2;
    Store().SaveSysUser(user);
    // The built-in administrator holds ID 1, so a newly appended user must get a higher one.
    ASSERT_GT(user.ID, 1);
    EXPECT_EQ(StoredValue(QStringLiteral("SysUser"), user.ID, QStringLiteral("IsDelete")),
              QStringLiteral("0"));
    // A hash of the empty password logs in with an empty password, just as the administrator does.
    EXPECT_EQ(Store().CheckLogin(user.ID, QString()), user.ID);

    const int id = user.ID;
    user.Name = QStringLiteral("Mary Ann");
    user.Phone = QStringLiteral("555-0101");
    user.Status = 0;
    user.RoleID = 1;
    Store().SaveSysUser(user);
    // An unchanged ID shows the second save updated the row instead of appending a new one.
    EXPECT_EQ(user.ID, id);

    TSysUserList users;
    // Exactly one row starting with "Mary" shows no second row was appended by the update.
    Store().LoadSysUsers(users, QStringLiteral("Mary"));
    ASSERT_EQ(users.Count(), 1);
    EXPECT_EQ(users.Item(0)->Name, QStringLiteral("Mary Ann"));
    EXPECT_EQ(users.Item(0)->Phone, QStringLiteral("555-0101"));
    EXPECT_EQ(users.Item(0)->Status, 0);
    EXPECT_EQ(users.Item(0)->RoleID, 1);
}

TEST_F(UserStoreStaffTest, DeletedUserLeavesTheListAndHisNameCanBeUsedAgain) {
    Store().DeleteSysUser(MaryJo);
    TSysUserList users;
    Store().LoadSysUsers(users, QStringLiteral("Mary"));
    EXPECT_TRUE(users.IsEmpty());
    EXPECT_FALSE(Store().SysUserNameExists(0, QStringLiteral("Mary Jo")));
    EXPECT_EQ(Store().CheckLogin(MaryJo, QStringLiteral("star")), 0);

    // Saving the same name again appends a new row with its own ID; the deleted row is not
    // revived.
    const int again = AddUser(QStringLiteral("Mary Jo"), QStringLiteral("star"));
    EXPECT_NE(again, MaryJo);
    EXPECT_EQ(Store().CheckLogin(again, QStringLiteral("star")), again);
}

// ---------------------------------------------------------------------------
// Guest groups

class UserStoreGroupsTest : public UserStoreTest {
protected:
    // The query is opened only for its columns and as a place to append. The new row is posted
    // with its name, code and delete flag, and every other column is left unset.
    void AddGuest(const QString& name, const QString& code, int isDelete = 0) {
        TSqlDataset query(Hotel.Connection());
        query.Open(QStringLiteral("Select * From Guest Where ID = 0"));
        query.Append();
        query.FieldByName(QStringLiteral("Name")).SetString(name);
        query.FieldByName(QStringLiteral("Code")).SetString(code);
        query.FieldByName(QStringLiteral("IsDelete")).SetInteger(isDelete);
        query.Post();
    }

    // Replaces the guests section's groups (the built-in ones move to another section).
    void UseGroups(const QList<QPair<QString, QString>>& groups) {
        // Clears any groups a previous call added above ID 100, since the refusal test calls this
        // in a loop. It then moves every other group to section 2, so only the groups added below
        // are in section 1, which the group loads in these tests return.
        Hotel.Connection().ExecuteNative(
            QStringLiteral("DELETE FROM Groups WHERE ID > 100; UPDATE Groups SET SectionID = 2"));
        TSqlDataset query(Hotel.Connection());
        query.Open(QStringLiteral("Select * From Groups Where ID = 0"));
        // IDs start at 101, and the first group added is the root. For example, four groups get
        // IDs 101 to 104, so "Members" in second place is 102.
        int id = 100;
        for (const auto& [name, filter] : groups) {
            query.Append();
            query.FieldByName(QStringLiteral("ID")).SetInteger(++id);
            query.FieldByName(QStringLiteral("SectionID")).SetInteger(1);
            query.FieldByName(QStringLiteral("Name")).SetString(name);
            query.FieldByName(QStringLiteral("IsRoot")).SetInteger(id == 101 ? 1 : 0);
            query.FieldByName(QStringLiteral("IsSystem")).SetInteger(0);
            query.FieldByName(QStringLiteral("Description")).SetString(QStringLiteral("about ") + name);
            query.FieldByName(QStringLiteral("DefaultImage")).SetInteger(3);
            query.FieldByName(QStringLiteral("SelectedImage")).SetInteger(4);
            query.FieldByName(QStringLiteral("Filter")).SetString(filter);
            query.Post();
        }
    }

    // Three live guests, two of them with a code, plus a deleted guest (Dora) that every count
    // must leave out.
    void SetUp() override {
        AddGuest(QStringLiteral("Anna"), QStringLiteral("M1"));
        AddGuest(QStringLiteral("Bert"), QStringLiteral("M2"));
        AddGuest(QStringLiteral("Carl"), QString());
        AddGuest(QStringLiteral("Dora"), QStringLiteral("M3"), 1);
    }

    int CountRows(const QString& statement) {
        TSqlDataset query(Hotel.Connection());
        query.Open(statement);
        // Reads the first column of the first row as an integer, so the statement must be a
        // single-value count.
        return query.Field(0).AsInteger();
    }

    // Keeps the list's order, so each expected list reads group by group as loaded.
    static QList<int> Counts(const TGroupList& groups) {
        QList<int> counts;
        for (const auto& group : groups)
            counts << group->Count;
        return counts;
    }
};

// The built-in guest groups as the temporary hotel provides them, counted over the four guests
// made in SetUp.
TEST_F(UserStoreGroupsTest, BuiltInGroupsLoadWithTheirCounts) {
    const auto groups = Store().LoadGuestGroups();
    ASSERT_EQ(groups->Count(), 6);
    EXPECT_EQ(groups->Item(0)->IsRoot, 1);
    EXPECT_EQ(groups->Item(0)->Count, 3); // every live guest
    EXPECT_EQ(groups->Item(1)->Count, 2); // with a guest code
    EXPECT_EQ(groups->Item(2)->Count, 1); // without one
}

// Every built-in group selects what its name says, with each of its
// constants bound: the statement holds no text, number or date.
TEST_F(UserStoreGroupsTest, EveryBuiltInGroupSelectsWhatItSaysWithItsValuesBound) {
    // The rows mix NULL and empty text on purpose. Bert's e-mail has no @, Bert has only a second
    // phone, and Carl has every phone empty or NULL. Dora is deleted although she would match
    // several groups.
    Hotel.Connection().ExecuteNative(
        QStringLiteral("DELETE FROM Guest;"
                       "INSERT INTO Guest (Name, Code, Company, EMail, Phone1, Phone2, Phone3) VALUES "
                       "('Anna', 'M1', 'Acme', 'anna@example.org', '555', NULL, NULL),"
                       "('Bert', '', NULL, 'no address', '', '020 7946', ''),"
                       "('Carl', NULL, '', NULL, NULL, '', NULL);"
                       "INSERT INTO Guest (Name, Code, Company, EMail, Phone1, IsDelete) VALUES "
                       "('Dora', 'M2', 'Acme', 'dora@example.org', '', 1);"));
    // Names per built-in group, sorted, as LoadGuests must return them from the guests inserted
    // above.
    const std::pair<const char*, QStringList> expected[] = {
        {"All Guests", {"Anna", "Bert", "Carl"}},
        {"Members", {"Anna"}},
        {"Non Members", {"Bert", "Carl"}},
        {"Company Guests", {"Anna"}},
        {"With E-mail", {"Anna"}},
        {"Without Phone", {"Carl"}},
    };
    const auto groups = Store().LoadGuestGroups();
    // std::size gives a size_t, converted here to match the int that Count() returns.
    ASSERT_EQ(groups->Count(), int(std::size(expected)));
    for (const auto& [name, guests] : expected) {
        SCOPED_TRACE(name);
        const TGroup* group = groups->FindByName(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Filter.Kind(), TGroupFilter::TKind::StoredGuestCondition);
        EXPECT_TRUE(Store().GuestGroupRefusal(*group).isEmpty())
            << Store().GuestGroupRefusal(*group).toStdString();
        EXPECT_EQ(group->Count, guests.size());
        EXPECT_EQ(Store().CountGuests(*group), guests.size());
        // ControlQuery holds the statement CountGuests has just run, so its text can be checked
        // for literal values.
        const QString counted = Store().ControlQuery().SqlText();
        // No quote, date mark or number; digits only in names (Phone1).
        EXPECT_FALSE(counted.contains(QRegularExpression(QStringLiteral("['\"#]|(?<!\\w)\\d"))))
            << counted.toStdString();
        TGuestList list;
        Store().LoadGuests(list, *group);
        QStringList names;
        for (const auto& guest : list)
            names << guest->Name;
        names.sort();
        EXPECT_EQ(names, guests);
        // Loading with only the Name field must return the same rows as the full load.
        Store().LoadGuests(list, *group, {QStringLiteral("Name")});
        EXPECT_EQ(list.Count(), guests.size());
    }
}

// Every group is counted, all of them in one read of the guests.
TEST_F(UserStoreGroupsTest, EachGroupIsCountedInOneReadOfTheGuests) {
    // Counts over the SetUp guests: All 3, Members 2 (Anna and Bert), Deleted 1 (Dora), and "Named
    // A" 1, because the Like matches "Anna" in spite of the lower-case pattern.
    UseGroups({{QStringLiteral("All"), QStringLiteral("IsDelete = 0")},
               {QStringLiteral("Members"), QStringLiteral("IsDelete = 0 And Code <> ''")},
               {QStringLiteral("Deleted"), QStringLiteral("IsDelete = 1")},
               {QStringLiteral("Named A"), QStringLiteral("Name Like 'a%'")}});
    QStringList guestReads;
    // Records every statement that reads from Guest. Exactly one such read proves the four counts
    // come from a single query and not from one query per group.
    Hotel.Connection().WatchStatements([&guestReads](const QString& jet, const TSqlParams&) {
        if (jet.contains(QLatin1String("From Guest")))
            guestReads << jet;
    });
    const auto groups = Store().LoadGuestGroups();
    // Stops the watcher before the checks, so later statements are not recorded.
    Hotel.Connection().WatchStatements({});
    ASSERT_EQ(groups->Count(), 4);
    EXPECT_EQ(Counts(*groups), (QList<int>{3, 2, 1, 1}));
    EXPECT_EQ(guestReads.size(), 1) << guestReads.join(QLatin1String(" | ")).toStdString();

    const TGroup& members = *groups->Item(1);
    EXPECT_EQ(members.ID, 102);
    EXPECT_EQ(members.Name, QStringLiteral("Members"));
    EXPECT_EQ(members.IsRoot, 0);
    EXPECT_EQ(members.IsSystem, 0);
    EXPECT_EQ(members.Description, QStringLiteral("about Members"));
    EXPECT_EQ(members.DefaultImage, 3);
    EXPECT_EQ(members.SelectedImage, 4);
    EXPECT_EQ(members.Filter.Kind(), TGroupFilter::TKind::StoredGuestCondition);
    EXPECT_EQ(groups->Item(0)->IsRoot, 1);
}

// A condition the store does not accept is no error of the list: its group
// is listed with the count -1 (none shown), the groups after it as usual;
// loading or counting its guests throws a TSqlError that names the group.
TEST_F(UserStoreGroupsTest, ARefusedConditionIsListedWithoutACountAndNamedWhenUsed) {
    // The refused conditions are an unknown column, a syntax error, an empty condition, a subquery
    // into another table and a second statement. Each must be refused without being run.
    for (const QString& bad : {QStringLiteral("NoSuchColumn = 1"), QStringLiteral("IsDelete = = 0"),
                               QString(), QStringLiteral("ID In (Select GuestID From Reservation)"),
                               QStringLiteral("IsDelete = 0; Delete From Guest")}) {
        SCOPED_TRACE(bad.toStdString());
        // Each iteration starts from the same four groups, because UseGroups first removes the
        // ones the previous iteration added.
        UseGroups({{QStringLiteral("All"), QStringLiteral("IsDelete = 0")},
                   {QStringLiteral("Members"), QStringLiteral("IsDelete = 0 And Code <> ''")},
                   {QStringLiteral("Broken"), bad},
                   {QStringLiteral("After"), QStringLiteral("IsDelete = 0")}});
        std::unique_ptr<TGroupList> groups;
        ASSERT_NO_THROW(groups = Store().LoadGuestGroups());
        // The refused group gets -1, while "After" still counts 3. A refused condition in the
        // shared read leaves the groups after it counted.
        EXPECT_EQ(Counts(*groups), (QList<int>{3, 2, -1, 3}));
        const TGroup& broken = *groups->Item(2);
        EXPECT_FALSE(Store().GuestGroupRefusal(broken).isEmpty());
        TGuestList list;
        try {
            Store().LoadGuests(list, broken, {QStringLiteral("Name")});
            ADD_FAILURE() << "loaded";
        } catch (const TSqlError& e) {
            // The message begins with the group's name in quotes, so the screen can say which
            // group is at fault.
            EXPECT_TRUE(e.EngineMessage.startsWith(QStringLiteral("The guest group \"Broken\"")))
                << e.EngineMessage.toStdString();
        }
        EXPECT_THROW(Store().CountGuests(broken), TSqlError);
        EXPECT_THROW(Store().LoadGuests(list, broken), TSqlError);
        // All four guests are still there, Dora included, so the "Delete From Guest" condition was
        // not run.
        EXPECT_EQ(CountRows(QStringLiteral("Select Count(*) From Guest")), 4); // nothing was run
        // A recount keeps -1 for the refused group and repeats the counts of the others.
        Store().RecountGuestGroups(*groups);
        EXPECT_EQ(Counts(*groups), (QList<int>{3, 2, -1, 3}));
    }
}

TEST_F(UserStoreGroupsTest, AnEngineErrorLeavesTheGroupsUncountedAndARecountThrowsIt) {
    UseGroups({{QStringLiteral("All"), QStringLiteral("IsDelete = 0")},
               {QStringLiteral("Members"), QStringLiteral("IsDelete = 0 And Code <> ''")}});
    const auto groups = Store().LoadGuestGroups();
    ASSERT_EQ(groups->Count(), 2);
    // The table goes while the connection still knows its columns.
    Hotel.Connection().ExecuteNative(QStringLiteral("ALTER TABLE Guest RENAME TO GuestGone"));
    // An explicit recount passes the engine's error on as a TSqlError.
    EXPECT_THROW(Store().RecountGuestGroups(*groups), TSqlError);
    std::unique_ptr<TGroupList> uncounted;
    ASSERT_NO_THROW(uncounted = Store().LoadGuestGroups());
    // Loading the groups does not throw; each group just gets -1.
    EXPECT_EQ(Counts(*uncounted), (QList<int>{-1, -1}));
}

TEST_F(UserStoreGroupsTest, CountingLeavesTheMainQueryWhereItWas) {
    const auto groups = Store().LoadGuestGroups();
    // Opens the main query and moves it two rows on, so there is a position and a field value to
    // compare after the count.
    Store().OpenQuery(QStringLiteral("Select * From Groups Where SectionID = 1 "));
    Store().MainQuery().Next();
    Store().MainQuery().Next();
    const QString name = Store().MainQuery().FieldByName(QStringLiteral("Name")).AsString();

    // CountGuests runs on its own query; the main query's statement, position and current field
    // must be exactly as they were before.
    EXPECT_EQ(Store().CountGuests(*groups->Item(0)), 3);
    EXPECT_EQ(Store().MainQuery().SqlText(), QStringLiteral("Select * From Groups Where SectionID = 1 "));
    EXPECT_EQ(Store().MainQuery().RecNo(), 2);
    EXPECT_EQ(Store().MainQuery().FieldByName(QStringLiteral("Name")).AsString(), name);
}

// After Emil (with a code) and Fred (without one) are added, All goes from 3 to 5 and Members from
// 2 to 3. The recount updates the groups already loaded.
TEST_F(UserStoreGroupsTest, RecountFollowsTheGuests) {
    UseGroups({{QStringLiteral("All"), QStringLiteral("IsDelete = 0")},
               {QStringLiteral("Members"), QStringLiteral("IsDelete = 0 And Code <> ''")}});
    const auto groups = Store().LoadGuestGroups();
    AddGuest(QStringLiteral("Emil"), QStringLiteral("M4"));
    AddGuest(QStringLiteral("Fred"), QString());
    Store().RecountGuestGroups(*groups);
    EXPECT_EQ(Counts(*groups), (QList<int>{5, 3}));
}

// The built-in groups counted in their one read agree with each group's own
// count, on the file and on a server (where the conditions are translated).
class GuestGroupCountsTest : public ::testing::TestWithParam<TTempHotel::TEngine> {
protected:
    // Built with the engine under test; each test checks Available() before using it.
    TTempHotel Hotel{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Engines, GuestGroupCountsTest, ::testing::ValuesIn(BothEngines), EngineName);

TEST_P(GuestGroupCountsTest, OneReadCountsAsEachGroupsOwnCount) {
    if (!Hotel.Available())
        GTEST_SKIP() << Hotel.Unavailable().toStdString();
    struct TSeed {
        const char* Name;
        const char* Code;
        const char* Company;
        const char* EMail;
        const char* Phone;
    } seeds[] = {{"Anna", "M1", "Acme", "anna@x.org", ""},
                 {"Bert", "", "", "bert(at)x.org", "555"},
                 {"Cara", "", "Inn Ltd", "", ""},
                 {"Dora", "M2", "", "d@x.org", "556"}};
    for (const TSeed& seed : seeds) {
        TGuest guest;
        guest.Name = QString::fromUtf8(seed.Name);
        guest.Code = QString::fromUtf8(seed.Code);
        guest.Company = QString::fromUtf8(seed.Company);
        guest.EMail = QString::fromUtf8(seed.EMail);
        guest.Phone1 = QString::fromUtf8(seed.Phone);
        Hotel.Store().SaveGuest(guest);
    }
    TGuest gone;
    gone.Name = QStringLiteral("Gone");
    // Saved and then deleted, so the count of 4 shows that deleted guests are left out on both
    // engines.
    Hotel.Store().SaveGuest(gone);
    Hotel.Store().DeleteGuest(gone.ID);

    const auto groups = Hotel.Store().LoadGuestGroups();
    ASSERT_EQ(groups->Count(), 6);
    QList<int> counted;
    QList<int> each;
    for (const auto& group : *groups) {
        counted << group->Count;
        each << Hotel.Store().CountGuests(*group);
    }
    // The counts from the single shared read must match each group's own CountGuests, whichever
    // engine translates the conditions.
    EXPECT_EQ(counted, each);
    EXPECT_EQ(counted,
              (QList<int>{4, 2, 2, 2, 2, 2})); // all, members, non-members, company, e-mail, no phone
}

// ---------------------------------------------------------------------------
// Lookup entries and the rate-type cache

TEST_F(UserStoreTest, LookupNameExistsPerKindAmongLiveEntriesInAnyCase) {
    // Two live bed types, one of them with an apostrophe, and a deleted one whose name must count
    // as free.
    const int suite = AddLookup(LookupBedType, QStringLiteral("Suite"));
    AddLookup(LookupBedType, QStringLiteral("O'Brien's"));
    const int gone = AddLookup(LookupBedType, QStringLiteral("Bunk"));
    Store().DeleteLookup(gone);

    struct TCase {
        const char* Label;
        int OwnID;
        int Kind;
        QString Name;
        bool Exists;
    };
    // The entry's own row is left out even when the letter case differs. Names of another kind
    // never clash.
    const TCase cases[] = {
        {"same name", 0, LookupBedType, QStringLiteral("Suite"), true},
        {"other letter case", 0, LookupBedType, QStringLiteral("suite"), true},
        {"the entry's own row", suite, LookupBedType, QStringLiteral("suite"), false},
        {"another kind", 0, LookupAmenity, QStringLiteral("Suite"), false},
        {"single quote in the name", 0, LookupBedType, QStringLiteral("O'Brien's"), true},
        {"deleted entry's name is free", 0, LookupBedType, QStringLiteral("Bunk"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(Store().LookupNameExists(c.OwnID, c.Kind, c.Name), c.Exists);
    }
}

TEST_F(UserStoreTest, SavedLookupIsLoadedWithItsKindAndDeletedOnesAreNot) {
    // The temporary hotel may already hold bed types, so counts are compared against this starting
    // number.
    const int before = Store().LoadLookups(LookupBedType)->Count();
    TLookup lookup;
    lookup.Name = QStringLiteral("Suite");
    lookup.Code = QStringLiteral("STE");
    lookup.Description = QStringLiteral("two rooms");
    lookup.LookupID = LookupBedType;
    lookup.IsSystem = 0;
    Store().SaveLookup(lookup);
    ASSERT_GT(lookup.ID, 0);
    EXPECT_EQ(StoredValue(QStringLiteral("SysType"), lookup.ID, QStringLiteral("IsDelete")),
              QStringLiteral("0"));

    auto list = Store().LoadLookups(LookupBedType);
    ASSERT_EQ(list->Count(), before + 1);
    const TLookup* loaded = list->FindByID(lookup.ID);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name, QStringLiteral("Suite"));
    EXPECT_EQ(loaded->Code, QStringLiteral("STE"));
    EXPECT_EQ(loaded->Description, QStringLiteral("two rooms"));
    EXPECT_EQ(loaded->IsSystem, 0);
    EXPECT_EQ(loaded->LookupID, LookupBedType);
    // An entry is listed only under its own kind.
    EXPECT_EQ(Store().LoadLookups(LookupAmenity)->FindByID(lookup.ID), nullptr);

    const int id = lookup.ID;
    lookup.Name = QStringLiteral("Junior Suite");
    Store().SaveLookup(lookup);
    EXPECT_EQ(lookup.ID, id);
    // The same ID with the new name shows the second save updated the stored row.
    EXPECT_EQ(LookupNameByID(*Store().LoadLookups(LookupBedType), id), QStringLiteral("Junior Suite"));

    Store().DeleteLookup(id);
    list = Store().LoadLookups(LookupBedType);
    EXPECT_EQ(list->Count(), before);
    EXPECT_EQ(list->FindByID(id), nullptr);
}

TEST_F(UserStoreTest, RateTypeCacheFindsExactNamesAndReloads) {
    // "Weekend" has to be a rate type the temporary hotel already holds; the lookup only passes if
    // it finds it.
    const int weekend = Store().RateTypeID(QStringLiteral("Weekend"));
    ASSERT_GT(weekend, 0);
    EXPECT_EQ(Store().RateTypeName(weekend), QStringLiteral("Weekend"));
    // Names must match exactly: a different letter case or a trailing space gives 0. An unknown ID
    // gives an empty name.
    EXPECT_EQ(Store().RateTypeID(QStringLiteral("weekend")), 0);
    EXPECT_EQ(Store().RateTypeID(QStringLiteral("Weekend ")), 0);
    EXPECT_EQ(Store().RateTypeName(999), QString());

    // The store keeps its cache up to date as rate types are saved and deleted.
    const int corporate = AddLookup(LookupRateType, QStringLiteral("Corporate"));
    EXPECT_EQ(Store().RateTypeID(QStringLiteral("Corporate")), corporate);
    Store().DeleteLookup(corporate);
    EXPECT_EQ(Store().RateTypeID(QStringLiteral("Corporate")), 0);
    // ReloadRateTypes returns a reference to the same list that RateTypes() gives.
    TLookupList& cache = Store().ReloadRateTypes();
    EXPECT_EQ(&cache, &Store().RateTypes());
}

TEST_F(UserStoreTest, LookupChangesAreToldWithTheirKindOnceTheCacheIsFresh) {
    QList<int> kinds;
    QList<bool> corporateKnown;
    // For each change the slot records the kind and whether the cache already knows Corporate.
    // True after the save and false after the delete show the cache is refreshed before the signal
    // goes out.
    QObject::connect(&Store().Changes(), &TChangeNotifier::LookupsChanged, [&](int kind) {
        kinds << kind;
        corporateKnown << (Store().RateTypeID(QStringLiteral("Corporate")) > 0);
    });
    const int corporate = AddLookup(LookupRateType, QStringLiteral("Corporate"));
    AddLookup(LookupCountry, QStringLiteral("Iceland"));
    Store().DeleteLookup(corporate);
    EXPECT_EQ(kinds, (QList<int>{LookupRateType, LookupCountry, LookupRateType}));
    EXPECT_EQ(corporateKnown, (QList<bool>{true, true, false}));
}

// ---------------------------------------------------------------------------
// Lookup list helpers

class UserStoreLookupListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // IDs 4, 9 and 6 are added out of order, so an entry's ID differs from its index; for
        // example, index 1 is Cheque with ID 9.
        for (const auto& [id, name] : {std::pair{4, "Cash"}, std::pair{9, "Cheque"}, std::pair{6, "Card"}}) {
            auto lookup = std::make_unique<TLookup>(id);
            lookup->Name = QString::fromLatin1(name);
            List.Add(std::move(lookup));
        }
    }
    TLookupList List;
};

TEST_F(UserStoreLookupListTest, IndexPastTheEndGivesTheLastEntry) {
    // Any index past the end gives the last entry, so 5 in a list of three gives Card. An empty
    // list gives nullptr.
    EXPECT_EQ(List.ItemClamped(5)->Name, QStringLiteral("Card"));
    EXPECT_EQ(List.ItemClamped(1)->Name, QStringLiteral("Cheque"));
    EXPECT_EQ(TLookupList().ItemClamped(0), nullptr);
}

TEST_F(UserStoreLookupListTest, FindsIDsByExactNameAndNamesByID) {
    EXPECT_EQ(LookupIDByName(List, QStringLiteral("Cheque")), 9);
    // Names match exactly: a different letter case or an empty name gives 0. An ID missing from
    // the list gives an empty name.
    EXPECT_EQ(LookupIDByName(List, QStringLiteral("cheque")), 0);
    EXPECT_EQ(LookupIDByName(List, QString()), 0);
    EXPECT_EQ(LookupNameByID(List, 6), QStringLiteral("Card"));
    EXPECT_EQ(LookupNameByID(List, 5), QString());
}

TEST_F(UserStoreLookupListTest, ComboItemsStartAsTheModeSays) {
    const QStringList names = {QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Card")};
    // Mode 0 puts "[All]" first and mode 1 puts an empty entry first; modes 2 and -1 list the
    // names only. An empty list in mode 1 still gives the empty entry.
    EXPECT_EQ(LookupComboItems(List, 0), QStringList{QStringLiteral("[All]")} + names);
    EXPECT_EQ(LookupComboItems(List, 1), QStringList{QString()} + names);
    EXPECT_EQ(LookupComboItems(List, 2), names);
    EXPECT_EQ(LookupComboItems(List, -1), names);
    EXPECT_EQ(LookupComboItems(TLookupList(), 1), QStringList{QString()});
}

// ---------------------------------------------------------------------------
// Grid data sources

// Counts what a grid would be told.
struct TModelSignals {
    // Counts each insert, removal and reset signal the model sends.
    explicit TModelSignals(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++Inserted; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this] { ++Removed; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++Reset; });
    }
    int Inserted = 0, Removed = 0, Reset = 0;
};

TEST(UserStoreDataSources, SysUserColumnsAndRoleText) {
    TSysUserList list;
    TSysUserDataSource source(list);
    // Roles 1, 2 and 0 give IDs 11, 12 and 10. Only the role-2 user gets Status 0.
    for (int role : {1, 2, 0}) {
        auto user = std::make_unique<TSysUser>(10 + role);
        user->Name = QStringLiteral("User%1").arg(role);
        user->Code = QStringLiteral("C%1").arg(role);
        user->Phone = QStringLiteral("555-%1").arg(role);
        user->Status = role == 2 ? 0 : 1;
        user->RoleID = role;
        list.Add(std::move(user));
    }
    ASSERT_EQ(source.rowCount(), 3);
    ASSERT_EQ(source.columnCount(), 5);
    // The Status column reports the Flag kind, so a grid can show it as a tick rather than a
    // number.
    EXPECT_EQ(source.headerData(3, Qt::Horizontal, TDataSource::KindRole).toInt(), int(TValueKind::Flag));

    // Columns are Name, Code, Phone, Status and the role's text; role 1 reads "Admin Role".
    const QVariantList admin = {QStringLiteral("User1"), QStringLiteral("C1"), QStringLiteral("555-1"), 1,
                                QStringLiteral("Admin Role")};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(source.data(source.index(0, column)), admin[column]) << "column " << column;
    EXPECT_EQ(source.data(source.index(1, 3)).toInt(), 0);
    // Roles 2 and 0 both show "User Role".
    EXPECT_EQ(source.data(source.index(1, 4)).toString(), QStringLiteral("User Role"));
    EXPECT_EQ(source.data(source.index(2, 4)).toString(), QStringLiteral("User Role"));
}

TEST(UserStoreDataSources, LookupColumns) {
    TLookupList list;
    TLookupDataSource source(list);
    auto lookup = std::make_unique<TLookup>(42);
    lookup->Name = QStringLiteral("Suite");
    lookup->Code = QStringLiteral("STE");
    lookup->Description = QStringLiteral("two rooms");
    list.Add(std::move(lookup));

    ASSERT_EQ(source.rowCount(), 1);
    ASSERT_EQ(source.columnCount(), 4);
    // Columns are Name, Code, Description and the ID, and the ID column reports the Integer kind.
    const QVariantList expected = {QStringLiteral("Suite"), QStringLiteral("STE"),
                                   QStringLiteral("two rooms"), 42};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(source.data(source.index(0, column)), expected[column]) << "column " << column;
    EXPECT_EQ(source.headerData(3, Qt::Horizontal, TDataSource::KindRole).toInt(), int(TValueKind::Integer));
}

TEST(UserStoreDataSources, GridIsToldAboutAddDeleteAndClear) {
    TLookupList lookups;
    TLookupDataSource lookupSource(lookups);
    TSysUserList users;
    TSysUserDataSource userSource(users);
    TModelSignals lookupSignals(lookupSource);
    TModelSignals userSignals(userSource);

    // Adding to a list the source wraps tells the grid through rowsInserted, once for each Add.
    lookups.Add()->Name = QStringLiteral("A");
    lookups.Add()->Name = QStringLiteral("B");
    users.Add()->Name = QStringLiteral("A");
    users.Add()->Name = QStringLiteral("B");
    EXPECT_EQ(lookupSignals.Inserted, 2);
    EXPECT_EQ(userSignals.Inserted, 2);

    lookups.Delete(0);
    users.Delete(0);
    EXPECT_EQ(lookupSignals.Removed, 1);
    EXPECT_EQ(userSignals.Removed, 1);
    EXPECT_EQ(lookupSource.rowCount(), 1);
    // After the entry at index 0 is deleted, "B" moves up to row 0.
    EXPECT_EQ(userSource.data(userSource.index(0, 0)).toString(), QStringLiteral("B"));

    // Clearing a list resets the model once instead of sending one removal for each row.
    lookups.Clear();
    users.Clear();
    EXPECT_EQ(lookupSignals.Reset, 1);
    EXPECT_EQ(userSignals.Reset, 1);
    EXPECT_EQ(lookupSource.rowCount(), 0);
    EXPECT_EQ(userSource.rowCount(), 0);
}

} // namespace
