// The Backup Database and Restore Database commands: what the file choosers
// are asked, the one message each run shows, that a cancel shows nothing,
// and that the commands are wired to the main window's ribbon items.

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/platform/ini_file.h"
#include "core/store/database_backup.h"
#include "core/store/frame_manager.h"
#include "support/file_faults.h"
#include "support/temp_hotel.h"
#include "support/test_files.h"
#include "support/test_user.h"
#include "ui/admin/backup_dialogs.h"
#include "ui/framework/message_boxes.h"
#include "ui/shell/main_form.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed time passed to the commands, so the names they make from it are predictable: the
// suggested backup name ends in 20240515140709, and a restored database becomes
// CDB20240515140709.mdb.
const TDateTime Stamp = TDateTime::FromDateTime(QDate(2024, 5, 15), QTime(14, 7, 9));

class BackupDialogsTest : public ::testing::Test {
protected:
    // The save chooser answers `answer` and writes down what it was asked.
    void AnswerSave(const QString& answer) {
        // Replaces any earlier OnFile, so each AnswerSave or AnswerOpen sets the answer for every
        // chooser until the next such call; Asked keeps growing across them.
        User.OnFile = [this, answer](const TFileRequest& request) {
            EXPECT_EQ(request.Mode, TFileRequest::TMode::Save);
            EXPECT_FALSE(request.ConfirmOverwrite); // the copy never replaces a file anyway
            // Three entries per save chooser (suggested name, filter, default suffix); the open
            // chooser adds only the last two.
            Asked << request.SuggestedName << request.Filter << request.DefaultSuffix;
            return answer;
        };
    }
    void AnswerOpen(const QString& answer) {
        User.OnFile = [this, answer](const TFileRequest& request) {
            EXPECT_EQ(request.Mode, TFileRequest::TMode::Open);
            Asked << request.Filter << request.DefaultSuffix;
            return answer;
        };
    }

    // Reads the database name the configuration file now holds, falling back to DefaultDBName when
    // the key is absent, so a restore's switch can be seen.
    QString ConfiguredName() const {
        return TIniFile(GetConfigFileName()).ReadString(ConfigSection, DBNameKey, DefaultDBName);
    }

    // Hidden files are listed too, so a leftover of a failed run shows up in the comparison.
    QStringList DataFolderEntries() const {
        return QDir(Hotel.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Declared before User, so the hotel is made first and destroyed last, after the user hooks
    // are gone.
    TTempHotel Hotel;
    QTemporaryDir Target;
    TTestUser User;
    // An alias of the user's message texts: every box shown, in order.
    QStringList& Boxes = User.Messages;
    QStringList Asked;
};

TEST_F(BackupDialogsTest, BackupWritesTheChosenFileWithTheBackupExtension) {
    // A name typed without extension gets ".bak".
    AnswerSave(Target.filePath(QStringLiteral("monday")));
    EXPECT_TRUE(RunBackupCommand(nullptr, Hotel.Store(), Stamp));
    EXPECT_EQ(Asked,
              (QStringList{QStringLiteral("Mervale20240515140709"),
                           QStringLiteral("Corvane Database Backup Files(*.bak)"), QStringLiteral("bak")}));
    EXPECT_TRUE(QFile::exists(Target.filePath(QStringLiteral("monday.bak"))));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("The backup operation has been completed successfully.")});
    EXPECT_EQ(User.MessageKinds.value(0), TMessageKind::Info);
}

TEST_F(BackupDialogsTest, BackupRefusesAnExistingTarget) {
    const QString existing = Target.filePath(QStringLiteral("Mervale20240515140709.bak"));
    // Content a replaced file would lose, read back below to show the existing file was left
    // alone.
    WriteBytes(existing, "keep me");
    AnswerSave(existing);
    EXPECT_FALSE(RunBackupCommand(nullptr, Hotel.Store(), Stamp));
    EXPECT_EQ(ReadBytes(existing), QByteArray("keep me"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("Failed to backup, Please try again.\n\n")))
        << Boxes[0].toStdString();
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("already exists"))) << Boxes[0].toStdString();
    EXPECT_EQ(User.MessageKinds.value(0), TMessageKind::Error);
}

// A full disk: the box says so, with the warning icon, instead of asking for
// another try that would fail the same way.
TEST_F(BackupDialogsTest, BackupOnAFullDiskShowsTheCause) {
    const QString target = Target.filePath(QStringLiteral("full.bak"));
    AnswerSave(target);
    // The checks run inside the lambda and come back as a text, empty when each one held, so the
    // failure message below says which check went wrong.
    const QString verdict = RunWithFileSizeLimit(4096, [&]() -> QString {
        if (RunBackupCommand(nullptr, Hotel.Store(), Stamp))
            return QStringLiteral("the backup succeeded");
        if (Boxes.size() != 1 || User.MessageKinds.value(0) != TMessageKind::Error)
            return QStringLiteral("not one warning: ") + Boxes.join(QLatin1Char('|'));
        // Either wording of the cause is accepted: "full", or "too large" in any case.
        if (!Boxes[0].startsWith(BackupFailedText + QStringLiteral("\n\n")) ||
            !(Boxes[0].contains(QStringLiteral("full")) ||
              Boxes[0].contains(QStringLiteral("too large"), Qt::CaseInsensitive)))
            return QStringLiteral("no cause: ") + Boxes[0];
        return QString();
    });
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
    // The failed copy leaves no partial file in the target folder.
    EXPECT_TRUE(QDir(Target.path()).isEmpty());
}

TEST_F(BackupDialogsTest, CancelledChooserShowsNothing) {
    // The user cancels both choosers.
    const QStringList before = DataFolderEntries();
    // No OnFile is set, so the test user gives an empty name, which each command takes as a
    // cancel.
    EXPECT_FALSE(RunBackupCommand(nullptr, Hotel.Store(), Stamp));
    EXPECT_FALSE(RunRestoreCommand(nullptr, Stamp));
    EXPECT_EQ(User.FileRequests.size(), 2);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_TRUE(QDir(Target.path()).isEmpty());
    EXPECT_EQ(DataFolderEntries(), before);
}

TEST_F(BackupDialogsTest, RestoreOfANonDatabaseChangesNothing) {
    const QString notADatabase = Target.filePath(QStringLiteral("notes.bak"));
    WriteBytes(notADatabase, "this is not a database");
    // Writes a setting so the configuration file exists and its bytes can be compared after the
    // failed restore.
    TIniFile(GetConfigFileName()).WriteString(ConfigSection, CurrencyKey, QStringLiteral("$"));
    const QByteArray config = ReadBytes(GetConfigFileName());
    const QStringList before = DataFolderEntries();

    AnswerOpen(notADatabase);
    EXPECT_FALSE(RunRestoreCommand(nullptr, Stamp));
    EXPECT_EQ(Asked,
              (QStringList{QStringLiteral("Corvane Database Backup Files(*.bak)"), QStringLiteral("bak")}));
    ASSERT_EQ(Boxes.size(), 2);
    // The first box is the confirmation question; AnswerYes is true by default, so the restore
    // goes on to read the file.
    EXPECT_EQ(Boxes[0], RestoreQuestion(notADatabase));
    // Trying again cannot help with a damaged file: the box says what is wrong with it.
    EXPECT_TRUE(Boxes[1].startsWith(QStringLiteral("Failed to restore, Please try again.\n\n")))
        << Boxes[1].toStdString();
    // The failure text must carry at least ten characters of cause beyond the fixed opening.
    EXPECT_GT(Boxes[1].size(), RestoreFailedText.size() + 10);
    EXPECT_EQ(User.MessageKinds.value(1), TMessageKind::Error);
    EXPECT_EQ(ReadBytes(GetConfigFileName()), config);
    EXPECT_EQ(DataFolderEntries(), before);
}

TEST_F(BackupDialogsTest, RestoreOfABackupSwitchesTheConfigurationToTheNewFile) {
    const QString backup = Target.filePath(QStringLiteral("saved.bak"));
    // A real backup of the open database, made with the store's function directly, gives the
    // restore a valid file.
    ASSERT_TRUE(BackupDatabase(Hotel.Connection(), backup).Succeeded);
    AnswerOpen(backup);
    EXPECT_TRUE(RunRestoreCommand(nullptr, Stamp));
    EXPECT_EQ(Boxes,
              (QStringList{RestoreQuestion(backup),
                           QStringLiteral("The restore operation has been completed successfully, please "
                                          "restart the application.")}));
    EXPECT_EQ(User.MessageKinds.value(0), TMessageKind::Question);
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("Replace all data with the backup of ")));
    // The restored copy is named from Stamp, CDB plus 20240515140709 plus .mdb, and the
    // configuration now names it.
    EXPECT_EQ(ConfiguredName(), QStringLiteral("CDB20240515140709.mdb"));
    EXPECT_EQ(ReadBytes(Hotel.Folder() + QStringLiteral("CDB20240515140709.mdb")), ReadBytes(backup));
    // The database in use stays where it was.
    EXPECT_TRUE(QFile::exists(Hotel.Folder() + DefaultDBName));
}

TEST_F(BackupDialogsTest, RestoreAnsweredNoChangesNothing) {
    const QString backup = Target.filePath(QStringLiteral("saved.bak"));
    ASSERT_TRUE(BackupDatabase(Hotel.Connection(), backup).Succeeded);
    const QStringList before = DataFolderEntries();
    AnswerOpen(backup);
    // Answers No to the confirmation question, the only box this run shows.
    User.AnswerYes = false;
    EXPECT_FALSE(RunRestoreCommand(nullptr, Stamp));
    EXPECT_EQ(Boxes, QStringList{RestoreQuestion(backup)});
    EXPECT_EQ(ConfiguredName(), DefaultDBName);
    EXPECT_EQ(DataFolderEntries(), before);
}

// The three ribbon items run the commands of this family.
class SettingsRegistrationTest : public BackupDialogsTest {
protected:
    void SetUp() override {
        BackupDialogsTest::SetUp();
        TSysUser& user = Hotel.Store().CurrentUser();
        // Indexes the first user, so the fresh database must hold at least one.
        user.ID = Hotel.Store().UserList()[0]->ID;
        user.RoleID = 1;
        Form = std::make_unique<TMainForm>();
        Form->PrepareFirstShow();
    }
    void TearDown() override {
        // Shutdown and reset come before the base TearDown, so the window goes while the hotel's
        // store still exists; the hotel itself goes later with the fixture.
        Form->Shutdown();
        Form.reset();
        BackupDialogsTest::TearDown();
    }
    std::unique_ptr<TMainForm> Form;
};

TEST_F(SettingsRegistrationTest, BackupAndRestoreItemsRunTheCommands) {
    for (const char* name : {"OptionAction", "BackupDBAction", "RestoreDBAction"})
        EXPECT_TRUE(Form->Action(QLatin1String(name))->isEnabled()) << name;

    const QString backup = Target.filePath(QStringLiteral("ribbon.bak"));
    AnswerSave(backup);
    Form->Action(QStringLiteral("BackupDBAction"))->trigger();
    EXPECT_TRUE(QFile::exists(backup));

    AnswerOpen(backup);
    Form->Action(QStringLiteral("RestoreDBAction"))->trigger();
    // No Stamp is passed through the ribbon, so only the CDB prefix and the change from the
    // default are checked.
    EXPECT_TRUE(ConfiguredName().startsWith(QStringLiteral("CDB")));
    EXPECT_NE(ConfiguredName(), DefaultDBName);
    EXPECT_EQ(Boxes.size(), 3); // backup done, restore asked, restore done
    // The program ends: the replaced database is closed before anything more
    // could be written to it, and the window goes without the exit question.
    EXPECT_FALSE(HasFrameManager());
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
