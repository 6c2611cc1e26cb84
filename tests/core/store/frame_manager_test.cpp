// Opening the store: the users and rate types it loads, the "database error"
// that ends start-up, the query primitives and the text catalogue.

#include "core/config/data_folder.h"
#include "core/platform/errors.h"
#include "core/platform/hash_table.h"
#include "core/platform/sql_dataset.h"
#include "core/store/database_schema.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"
#include "support/temp_hotel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString DatabaseErrorFor(const QString& folder) {
    SetDataFolderOverride(folder);
    TMainDataModule module;
    try {
        TFrameManager manager(module);
    } catch (const THotelError& e) {
        SetDataFolderOverride(QString());
        return e.Text();
    }
    SetDataFolderOverride(QString());
    return QString();
}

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

TEST(FrameManager, MissingDatabaseIsADatabaseError) {
    QTemporaryDir dir;
    EXPECT_EQ(DatabaseErrorFor(dir.path()), QStringLiteral("database error"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CDB.mdb")))); // nothing created
}

TEST(FrameManager, DatabaseWithOnlyDeletedUsersIsADatabaseError) {
    TTempHotel hotel;
    hotel.Connection().ExecuteNative(QStringLiteral("UPDATE SysUser SET IsDelete = 1"));
    const QString folder = hotel.Folder();
    EXPECT_EQ(DatabaseErrorFor(folder), QStringLiteral("database error"));
}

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

TEST(FrameManager, StatementErrorsPropagate) {
    TTempHotel hotel;
    EXPECT_THROW(hotel.Store().OpenQuery(QStringLiteral("Select * From Nowhere")), TSqlError);
    EXPECT_THROW(hotel.Store().ExecQuery(QStringLiteral("Update Nowhere Set A = 1")), TSqlError);
}

TEST(TextCatalogue, EmptyCatalogueGivesTheDefaultExactly) {
    TTempHotel hotel;
    const QString text =
        QStringLiteral("Incorrect password. Please, try again.\rAll user have an empty default password.");
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("LoginForm"), QStringLiteral("PasswordError"), text),
              text);
}

TEST(TextCatalogue, SectionAndKeyMakeOneKey) {
    TTempHotel hotel;
    hotel.Store().Catalogue().Insert(QStringLiteral("TypeEditForm_Exist"),
                                     std::make_unique<THashStr>(QStringLiteral("type")));
    hotel.Store().Catalogue().Insert(QStringLiteral("SysUserEditForm_Exist"),
                                     std::make_unique<THashStr>(QStringLiteral("user")));
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("TypeEditForm"), QStringLiteral("Exist"), QString()),
              QStringLiteral("type"));
    EXPECT_EQ(hotel.Store().GetText(QStringLiteral("SysUserEditForm"), QStringLiteral("Exist"), QString()),
              QStringLiteral("user"));
    // Keys are case-sensitive.
    EXPECT_EQ(
        hotel.Store().GetText(QStringLiteral("typeeditform"), QStringLiteral("Exist"), QStringLiteral("d")),
        QStringLiteral("d"));
}

TEST(HashTable, HashAndBucketFollowTheFormula) {
    EXPECT_EQ(THashTable::Hash(QByteArray()), 0u);
    EXPECT_EQ(THashTable::Hash(QByteArray("A")), 2405u);
    EXPECT_EQ(THashTable::BucketOf(QStringLiteral("A")), 5);
    EXPECT_EQ(THashTable::Hash(QByteArray("AB")), 2405u * 5u + 66u * 37u);
    // Wraps around at 32 bits instead of overflowing.
    const QByteArray longKey(64, 'z');
    std::uint32_t expected = 0;
    for (char c : longKey)
        expected = expected * 5u + std::uint32_t(static_cast<unsigned char>(c)) * 37u;
    EXPECT_EQ(THashTable::Hash(longKey), expected);
}

TEST(HashTable, ChainsHoldEveryKeyAndClearEmptiesThem) {
    THashTable table;
    for (int i = 0; i < 200; ++i)
        table.Insert(QStringLiteral("Key%1").arg(i), std::make_unique<THashStr>(QString::number(i)));
    EXPECT_EQ(table.Count(), 200);
    for (int i = 0; i < 200; ++i) {
        auto* value = dynamic_cast<THashStr*>(table.Lookup(QStringLiteral("Key%1").arg(i)));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Text, QString::number(i));
    }
    table.Insert(QStringLiteral("Key7"), std::make_unique<THashStr>(QStringLiteral("seven")));
    EXPECT_EQ(table.Count(), 200);
    EXPECT_EQ(dynamic_cast<THashStr*>(table.Lookup(QStringLiteral("Key7")))->Text, QStringLiteral("seven"));
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Lookup(QStringLiteral("Key7")), nullptr);
}

} // namespace
