#include "core/platform/file_writing.h"

#include "core/platform/errors.h"
#include "core/platform/ini_file.h"
#include "support/file_faults.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileWritingTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path(const QString& name) const { return Dir.filePath(name); }
    // Names in the folder, hidden ones too: a failed write leaves no temporary file.
    QStringList Entries() const {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A write the disk cannot take: the old file stays byte for byte, the caller
// hears of it, and nothing else is left in the folder.
struct TFullDiskCase {
    const char* Name;
    rlim_t Limit;      // bytes the child may write per file
    qsizetype NewSize; // bytes the write tries to put
};

class FullDiskTest : public FileWritingTest, public ::testing::WithParamInterface<TFullDiskCase> {};

TEST_P(FullDiskTest, KeepsTheOldFileAndReportsTheFailure) {
    const TFullDiskCase& c = GetParam();
    const QString target = Path(QStringLiteral("Config.ini"));
    const QByteArray old = "[Config]\nDBName=CDB.mdb\n";
    WriteBytes(target, old);

    const QString verdict = RunWithFileSizeLimit(c.Limit, [&] {
        try {
            WriteWholeFile(target, QByteArray(c.NewSize, 'x'));
        } catch (const THotelError& e) {
            return e.Text().contains(QStringLiteral("Config.ini"))
                       ? QString()
                       : QStringLiteral("no file name: ") + e.Text();
        }
        return QStringLiteral("reported as written");
    });
    EXPECT_EQ(verdict, QString());
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Config.ini")});
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskTest,
                         ::testing::Values(TFullDiskCase{"NothingFits", 0, 100},
                                           TFullDiskCase{"SmallFileCut", 100, 4000},
                                           TFullDiskCase{"LargeFileCut", 64 * 1024, 1024 * 1024}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FileWritingTest, SettingsWriteOnAFullDiskKeepsEverySetting) {
    const QString config = Path(QStringLiteral("Config.ini"));
    QByteArray old = "[Config]\nDBName=CDB2020.mdb\n[Company]\nName=Seaview\n";
    WriteBytes(config, old);

    const QString verdict = RunWithFileSizeLimit(0, [&] {
        try {
            TIniFile(config).WriteInteger(QStringLiteral("GuestSectionForm"), QStringLiteral("colName"), 120);
        } catch (const THotelError&) {
            return QString();
        }
        return QStringLiteral("reported as written");
    });
    EXPECT_EQ(verdict, QString());
    EXPECT_EQ(ReadBytes(config), old);
    EXPECT_EQ(TIniFile(config).ReadString(QStringLiteral("Config"), QStringLiteral("DBName"), QString()),
              QStringLiteral("CDB2020.mdb"));
}

// A guest list replaced in a personal folder is for our account only,
// whatever the file allowed before (file_access.h).
TEST_F(FileWritingTest, ReplacesTheFileForOurAccountOnly) {
    const QString target = Path(QStringLiteral("guests.txt"));
    WriteBytes(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);

    WriteWholeFile(target, "new content");

    EXPECT_EQ(ReadBytes(target), "new content");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("guests.txt")});
}

// A write killed halfway leaves its hidden temporary file; the next write in
// that folder removes it, but never one a running process is writing.
TEST_F(FileWritingTest, TheNextWriteRemovesWhatAKilledWriteLeft) {
    const QString killed = QStringLiteral(".Config.ini.write-4194304-AbCdEf");
    const QString running = QStringLiteral(".guests.txt.write-%1-GhIjKl").arg(::getpid());
    WriteBytes(Path(killed), "half");
    WriteBytes(Path(running), "half");
    WriteWholeFile(Path(QStringLiteral("Config.ini")), "[Config]\n");
    EXPECT_EQ(Entries(), (QStringList{running, QStringLiteral("Config.ini")}));
}

// A link at the target (put there by another member of a shared folder's
// group, say) is replaced by the new file: the file it pointed at, outside
// the folder, keeps its content.
TEST_F(FileWritingTest, ALinkIsReplacedAndWhatItPointedAtIsUntouched) {
    const QString real = Path(QStringLiteral("someone-elses.txt"));
    for (const QString& name : {QStringLiteral("Config.ini"), QStringLiteral("Logo.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        const QString link = Path(name);
        WriteBytes(real, "theirs");
        ASSERT_TRUE(QFile::link(real, link));

        WriteWholeFile(link, "ours");

        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(ReadBytes(link), "ours");
        EXPECT_EQ(ReadBytes(real), "theirs");
    }
    // A link to nowhere is no different.
    const QString dangling = Path(QStringLiteral("Export.txt"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("missing/target")), dangling));
    WriteWholeFile(dangling, "rows");
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(ReadBytes(dangling), "rows");
}

TEST_F(FileWritingTest, AMissingFolderIsNamedInTheError) {
    try {
        WriteWholeFile(Path(QStringLiteral("missing/Config.ini")), "x");
        FAIL() << "no error";
    } catch (const THotelError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("does not exist"))) << e.Text().toStdString();
    }
}

} // namespace
