// Where the program finds its files, what a first start creates, and the
// configuration values read from "Config.ini".

#include "core/config/config_keys.h"
#include "core/config/config_manager.h"
#include "core/config/data_folder.h"
#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/ini_file.h"
#include "core/platform/number_format.h"
#include "core/store/database_schema.h"
#include "core/store/first_start.h"
#include "core/store/frame_manager.h"
#include "core/store/main_data_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Each test starts without overrides and leaves none behind.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolderOverride(QString());
        SetProgramFolderOverride(ProgramDir.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        SetDataFolderOverride(QString());
        SetProgramFolderOverride(QString());
        QLocale::setDefault(QLocale::system());
    }
    void WriteInstallIni(const QString& folder) {
        TIniFile(ProgramDir.filePath(QStringLiteral("Install.ini")))
            .WriteString(InstallSection, InstallDBFolderKey, folder);
    }
    QTemporaryDir ProgramDir;
};

TEST_F(DataFolderTest, DefaultIsTheSharedDataFolderOfTheUser) {
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Corvane/Ostrel/");
    EXPECT_EQ(GetDataFolder(), expected);
    EXPECT_EQ(GetConfigFileName(), expected + QStringLiteral("Config.ini"));
}

TEST_F(DataFolderTest, InstallIniMovesTheDataFolderAndIsReadAtEveryCall) {
    QTemporaryDir other;
    WriteInstallIni(other.path() + QLatin1Char('/'));
    EXPECT_EQ(GetDataFolder(), other.path() + QLatin1Char('/'));
    WriteInstallIni(other.path()); // without the separator it is still a folder
    EXPECT_EQ(GetDataFolder(), other.path() + QLatin1Char('/'));
}

TEST_F(DataFolderTest, CommandLineFolderWinsOverInstallIni) {
    QTemporaryDir installed, chosen;
    WriteInstallIni(installed.path() + QLatin1Char('/'));
    SetDataFolderOverride(chosen.path());
    EXPECT_EQ(GetDataFolder(), chosen.path() + QLatin1Char('/'));
}

TEST_F(DataFolderTest, FirstStartCreatesFolderDatabaseAndLogo) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("hotel/data"));
    SetDataFolderOverride(folder);
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    EXPECT_TRUE(CheckProgramDatabase(folder + QStringLiteral("/CDB.mdb")));
    EXPECT_GT(QFile(folder + QStringLiteral("/Logo.jpg")).size(), 1000);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Config.ini"))); // written by the first change only
    // The second start uses what is there.
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Ready);
    TMainDataModule module;
    TFrameManager manager(module);
    EXPECT_EQ(manager.UserList().Count(), 1);
}

TEST_F(DataFolderTest, EmptyExistingFolderCountsAsFirstStart) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("CDB.mdb"))));
}

TEST_F(DataFolderTest, ConfiguredButMissingDatabaseIsNeverReplaced) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, DBNameKey, QStringLiteral("Hotel2024.mdb"));
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Ready);
    TMainDataModule module;
    EXPECT_EQ(TMainDataModule::GetDatabaseFileName(), QStringLiteral("Hotel2024.mdb"));
    try {
        TFrameManager manager(module);
        FAIL() << "expected the database error";
    } catch (const THotelError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("database error"));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Hotel2024.mdb"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("CDB.mdb"))));
}

// Settings files that start-up used to misread into a new, empty hotel.
TEST_F(DataFolderTest, InstallIniFolderIsReadWhateverTheLineEndsAndRelativeToTheProgram) {
    const struct {
        const char* Case;
        QByteArray Content;
        QString Expected;
    } cases[] = {
        {"CR CR LF", "[Install]\r\r\nDBFolder=data\r\r\n", ProgramDir.filePath(QStringLiteral("data/"))},
        {"CR LF", "[Install]\r\nDBFolder=data\r\n", ProgramDir.filePath(QStringLiteral("data/"))},
        {"relative with dots", "[Install]\nDBFolder=../hotel/./data\n",
         QDir::cleanPath(ProgramDir.filePath(QStringLiteral("../hotel/data"))) + QLatin1Char('/')},
        {"absolute", "[Install]\nDBFolder=/srv/hotel\n", QStringLiteral("/srv/hotel/")},
    };
    // Started from another folder: the relative folder still lies beside "Install.ini".
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QFile file(ProgramDir.filePath(QStringLiteral("Install.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Content);
        file.close();
        EXPECT_EQ(GetDataFolder(), c.Expected);
    }
    QDir::setCurrent(before);
}

TEST_F(DataFolderTest, DanglingDatabaseLinkIsADatabaseErrorNeverANewDatabase) {
    QTemporaryDir folder, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("gone.mdb"));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("CDB.mdb"))));
    SetDataFolderOverride(folder.path());

    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Ready);
    TMainDataModule module;
    try {
        TFrameManager manager(module);
        FAIL() << "expected the database error";
    } catch (const THotelError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("database error"));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

// A start killed while it built the database leaves only the hidden file
// it was building (of a process that no longer runs): the folder is new.
TEST_F(DataFolderTest, FirstStartKilledWhileBuildingStartsAfresh) {
    QTemporaryDir folder;
    for (const char* leftover : {".CDB.mdb.new-4194304-a1B2c3", ".CDB.mdb.new-4194304-a1B2c3-journal"}) {
        QFile file(folder.filePath(QString::fromLatin1(leftover)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }
    SetDataFolderOverride(folder.path());

    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    EXPECT_TRUE(CheckProgramDatabase(folder.filePath(QStringLiteral("CDB.mdb"))));
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{QStringLiteral("CDB.mdb"), QStringLiteral("Logo.jpg")}));
}

// Two starts on one new folder: the second waits for the database the first
// is building instead of reporting it missing or building another.
TEST_F(DataFolderTest, AStartWaitsForTheDatabaseAnotherIsBuilding) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    const QString building =
        folder.filePath(QStringLiteral(".CDB.mdb.new-%1-q1W2e3").arg(QCoreApplication::applicationPid()));
    {
        QFile file(building);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CreateNewDatabase(folder.filePath(QStringLiteral("CDB.mdb")));
        QFile::remove(building);
    });
    const TDataFolderState state = PrepareDataFolder();
    other.join();
    EXPECT_EQ(state, TDataFolderState::Ready);
    EXPECT_TRUE(CheckProgramDatabase(folder.filePath(QStringLiteral("CDB.mdb"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Logo.jpg")))); // the other start writes it
}

TEST_F(DataFolderTest, DatabaseNameComesFromConfigIni) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    CreateNewDatabase(folder.filePath(QStringLiteral("Restored.mdb")));
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, DBNameKey, QStringLiteral("Restored.mdb"));
    TMainDataModule module;
    EXPECT_TRUE(module.ConnectDatabase()) << module.LastError().toStdString();
    EXPECT_EQ(module.MainConnection.FileName(), folder.filePath(QStringLiteral("Restored.mdb")));
}

// Odd values of the database name in "Config.ini": the default for an
// empty one (not an I/O error), an absolute path as it stands (not inside
// the folder), the name of a file saved with carriage returns alone, and a
// character no file name can have named as such.
TEST_F(DataFolderTest, DatabaseNameOddValues) {
    QTemporaryDir folder, elsewhere;
    SetDataFolderOverride(folder.path());
    const QString absolute = elsewhere.filePath(QStringLiteral("Hotel.mdb"));
    const struct {
        const char* Case;
        QByteArray Config;
        QString Expected;
    } cases[] = {
        {"empty", "[Config]\nDBName=\n", folder.filePath(QStringLiteral("CDB.mdb"))},
        {"blanks", "[Config]\nDBName=   \n", folder.filePath(QStringLiteral("CDB.mdb"))},
        {"CR line ends", "[Config]\rCurrency=EUR\rDBName=Old.mdb\r",
         folder.filePath(QStringLiteral("Old.mdb"))},
        {"absolute", "[Config]\nDBName=" + absolute.toUtf8() + "\n", absolute},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QFile file(GetConfigFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Config);
        file.close();
        EXPECT_EQ(TMainDataModule::GetDatabasePath(), c.Expected);
    }
    // (The last case stays in the file.)
    CreateNewDatabase(absolute);
    TMainDataModule module;
    EXPECT_TRUE(module.ConnectDatabase()) << module.LastError().toStdString();
    EXPECT_EQ(module.MainConnection.FileName(), absolute);
    module.DisconnectDatabase();

    QFile file(GetConfigFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("[Config]\nDBName=CDB", 19) + QByteArray(1, '\0') + ".mdb\n");
    file.close();
    EXPECT_FALSE(module.ConnectDatabase());
    EXPECT_TRUE(module.LastError().contains(QStringLiteral("no file name can have")))
        << module.LastError().toStdString();
}

// The logo is written before the database takes its name: a first start
// cut short in between left the program's own logo alone, and the next start
// finishes the folder. A logo of the hotel's own is never taken for that.
TEST_F(DataFolderTest, AFolderWithOnlyTheDefaultLogoIsStillNew) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    WriteDefaultLogo(folder.path());
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Created);
    EXPECT_TRUE(CheckProgramDatabase(folder.filePath(QStringLiteral("CDB.mdb"))));

    QTemporaryDir own;
    SetDataFolderOverride(own.path());
    QFile logo(own.filePath(QStringLiteral("Logo.jpg")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("the hotel's own picture");
    logo.close();
    EXPECT_EQ(PrepareDataFolder(), TDataFolderState::Ready);
    EXPECT_FALSE(QFile::exists(own.filePath(QStringLiteral("CDB.mdb"))));
}

TEST_F(DataFolderTest, MoneyFormatsFollowTheCurrency) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    TResourceManager resources;
    EXPECT_EQ(resources.GetCurrency(), QStringLiteral("$"));
    EXPECT_EQ(resources.GetMoneyFormat(), QStringLiteral("$,0.00;$-,0.00"));
    EXPECT_EQ(resources.GetTotalMoneyFormat(), QStringLiteral("Total $,0.00;Total $-,0.00"));
    EXPECT_EQ(FormatNumber(resources.GetMoneyFormat(), -1234.5), QStringLiteral("$-1,234.50"));
    EXPECT_EQ(FormatNumber(resources.GetMoneyFormat(), 1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(FormatNumber(resources.GetMoneyFormat(), 0), QStringLiteral("$0.00"));

    resources.SetCurrency(QStringLiteral("€"));
    EXPECT_EQ(resources.GetCurrency(), QStringLiteral("€"));
    // Formats keep the symbol they were first made with until the next start,
    // so no screen shows two symbols side by side.
    EXPECT_EQ(resources.GetMoneyFormat(), QStringLiteral("$,0.00;$-,0.00"));
    EXPECT_EQ(TResourceManager().GetMoneyFormat(), QStringLiteral("€,0.00;€-,0.00"));

    // Symbols made of format characters are protected, not misread.
    struct TCase {
        const char* Symbol;
        const char* Shown;
    } cases[] = {{"E", "E1,234.50"}, {"1$", "1$1,234.50"}, {"Kč", "Kč1,234.50"}, {"Fr.", "Fr.1,234.50"}};
    for (const auto& c : cases) {
        resources.SetCurrency(QString::fromUtf8(c.Symbol));
        EXPECT_EQ(FormatNumber(TResourceManager().GetMoneyFormat(), 1234.5), QString::fromUtf8(c.Shown))
            << c.Symbol;
    }
}

TEST_F(DataFolderTest, ColumnWidthsDefaultTo64AndAreKeptPerScreen) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    TConfigManager config;
    EXPECT_EQ(config.LoadColumnWidths(QStringLiteral("Guest"),
                                      {QStringLiteral("colName"), QStringLiteral("colCode")}),
              (QList<int>{64, 64}));
    config.SaveColumnWidths(QStringLiteral("Guest"), {{QStringLiteral("colName"), 180}});
    EXPECT_EQ(config.LoadColumnWidth(QStringLiteral("Guest"), QStringLiteral("colName")), 180);
    EXPECT_EQ(config.LoadColumnWidth(QStringLiteral("Room"), QStringLiteral("colName")), 64);
    EXPECT_EQ(TConfigManager().LoadColumnWidth(QStringLiteral("GUEST"), QStringLiteral("COLNAME")), 180);
}

// A column squeezed to a sliver (by an older version's grid) is not written,
// and one written that way is not applied: the grid keeps its own width.
TEST_F(DataFolderTest, ColumnWidthsBelowTheReadableWidthAreNeitherSavedNorApplied) {
    QTemporaryDir folder;
    SetDataFolderOverride(folder.path());
    TIniFile ini(GetConfigFileName());
    ini.WriteStrings(QStringLiteral("Room"), {{QStringLiteral("colName"), QStringLiteral("16")},
                                              {QStringLiteral("colCode"), QStringLiteral("0")},
                                              {QStringLiteral("colPhone"), QStringLiteral("-5")},
                                              {QStringLiteral("colType"), QStringLiteral("32")},
                                              {QStringLiteral("colBed"), QStringLiteral("90")}});
    TConfigManager config;
    EXPECT_EQ(config.LoadColumnWidths(QStringLiteral("Room"),
                                      {QStringLiteral("colName"), QStringLiteral("colCode"),
                                       QStringLiteral("colPhone"), QStringLiteral("colType"),
                                       QStringLiteral("colBed")}),
              (QList<int>{0, 0, 0, 32, 90}));

    config.SaveColumnWidths(QStringLiteral("Room"), {{QStringLiteral("colName"), 120},
                                                     {QStringLiteral("colBed"), 20},
                                                     {QStringLiteral("colType"), ReadableColumnWidth - 1}});
    EXPECT_EQ(ini.ReadString(QStringLiteral("Room"), QStringLiteral("colName"), QString()), "120");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Room"), QStringLiteral("colBed"), QString()), "90");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Room"), QStringLiteral("colType"), QString()), "32");
    config.SaveColumnWidths(QStringLiteral("Staff"), {{QStringLiteral("colName"), 8}});
    EXPECT_FALSE(config.HasColumnWidths(QStringLiteral("Staff")));
}

} // namespace
