// Opening the store: the users and rate types it loads, the "database error"
// that ends start-up, the query primitives and the text catalogue.

#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/store/database_schema.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "support/temp_hotel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the data folder at `folder`, builds a TFrameManager over a fresh module and returns the
// text of the THotelError its constructor throws. If construction succeeds it returns an empty
// string. The override is cleared on both return paths, so the next test opens the default folder
// again.
QString DatabaseErrorFor(const QString& folder) {
    SetDataFolderOverride(folder);
    TMainDataModule module;
    try {
        // The manager is built only for what its constructor does: opening the store and loading
        // the users. It is destroyed as soon as the try block ends.
        TFrameManager manager(module);
    } catch (const THotelError& e) {
        SetDataFolderOverride(QString());
        return e.Text();
    }
    SetDataFolderOverride(QString());
    return QString();
}

// A fresh temp hotel holds exactly one user, Admin, and the current user starts with ID 0.
// RateTypeID and RateTypeName are checked as a round trip on the first rate type. The upper-cased
// name returning 0 shows two things: the name lookup compares exact text, and 0 is its not-found
// value.
TEST(FrameManager, LoadsTheUsersAndTheRateTypes) {
    TTempHotel hotel;
    ASSERT_EQ(hotel.Store().UserList().Count(), 1);
    EXPECT_EQ(hotel.Store().UserList().Item(0)->Name, QStringLiteral("Admin"));
    EXPECT_EQ(hotel.Store().UserList().Item(0)->Status, 1);
    EXPECT_EQ(hotel.Store().CurrentUser().ID, 0);
    EXPECT_GT(hotel.Store().RateTypes().Count(), 0);
    const TLookup* first = hotel.Store().RateTypes().Item(0);
    EXPECT_EQ(hotel.Store().RateTypeID(first->Name), first->ID);
    EXPECT_EQ(hotel.Store().RateTypeName(first->ID), first->Name);
    EXPECT_EQ(hotel.Store().RateTypeID(first->Name.toUpper()), 0); // exact names only
}

// The empty temporary folder has no database. The check on the file afterwards shows that the
// constructor gives up without creating one.
TEST(FrameManager, MissingDatabaseIsADatabaseError) {
    QTemporaryDir dir;
    EXPECT_EQ(DatabaseErrorFor(dir.path()), QStringLiteral("database error"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CDB.mdb")))); // nothing created
}

// Marking every SysUser row deleted leaves the store with no live user. Opening the same folder
// again must then end with the same error text as a missing database.
TEST(FrameManager, DatabaseWithOnlyDeletedUsersIsADatabaseError) {
    TTempHotel hotel;
    hotel.Connection().ExecuteNative(QStringLiteral("UPDATE SysUser SET IsDelete = 1"));
    const QString folder = hotel.Folder();
    EXPECT_EQ(DatabaseErrorFor(folder), QStringLiteral("database error"));
}

// The control query is a dataset of its own. After the main query has been moved with two Next
// calls, opening the control query must leave the main query's record number and current Name
// unchanged. The count above 10 relies on the SysType rows the temp hotel seeds.
TEST(FrameManager, ControlQueryCountsWithoutMovingTheMainQuery) {
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    store.OpenQuery(QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = 6 "));
    store.MainQuery().Next();
    store.MainQuery().Next();
    const QString name = store.MainQuery().FieldByName(QStringLiteral("Name")).AsString();
    store.OpenControlQuery(QStringLiteral("Select Count(ID) As CountID From SysType Where IsDelete = 0 "));
    EXPECT_GT(store.ControlQuery().FieldByName(QStringLiteral("CountID")).AsInteger(), 10);
    EXPECT_EQ(store.MainQuery().RecNo(), 2);
    EXPECT_EQ(store.MainQuery().FieldByName(QStringLiteral("Name")).AsString(), name);
}

// A table that does not exist surfaces as TSqlError from both the reading and the executing
// primitive. Neither of them swallows the error.
TEST(FrameManager, StatementErrorsPropagate) {
    TTempHotel hotel;
    EXPECT_THROW(hotel.Store().OpenQuery(QStringLiteral("Select * From Nowhere")), TSqlError);
    EXPECT_THROW(hotel.Store().ExecQuery(QStringLiteral("Update Nowhere Set A = 1")), TSqlError);
}

// With nothing loaded into the catalogue, GetText returns the default text unchanged, including
// the carriage return inside it.
TEST(TextCatalogue, EmptyCatalogueGivesTheDefaultExactly) {
    TTempHotel hotel;
    const QString text =
        QStringLiteral("Incorrect password. Please, try again.\rAll user have an empty default password.");
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("LoginForm"), QStringLiteral("PasswordError"), text),
              text);
}

// Catalogue entries are keyed by the section, an underscore and the key. For example,
// "TypeEditForm" with "Exist" finds "TypeEditForm_Exist". Two sections sharing a key therefore
// stay apart. A lower-case section misses its entry and falls back to the default "d".
TEST(TextCatalogue, SectionAndKeyMakeOneKey) {
    TTempHotel hotel;
    hotel.Store().Catalogue().insert(QStringLiteral("TypeEditForm_Exist"), QStringLiteral("type"));
    hotel.Store().Catalogue().insert(QStringLiteral("SysUserEditForm_Exist"), QStringLiteral("user"));
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("TypeEditForm"), QStringLiteral("Exist"), QString()),
              QStringLiteral("type"));
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("SysUserEditForm"), QStringLiteral("Exist"), QString()),
              QStringLiteral("user"));
    // Keys are case-sensitive.
    EXPECT_EQ(
        hotel.Store().GetText(QStringLiteral("typeeditform"), QStringLiteral("Exist"), QStringLiteral("d")),
        QStringLiteral("d"));
}

} // namespace
