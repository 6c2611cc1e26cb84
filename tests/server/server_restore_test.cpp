// Restoring a backup file on a server: the server's hotel is replaced by the
// file's in one go (keys continue after the restored ones), and a file that
// is no backup of ours leaves the server's hotel as it was.

#include "core/platform/errors.h"
#include "core/store/database_backup.h"
#include "core/store/frame_manager.h"
#include "support/server_hotel.h"
#include "support/test_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test opens a desk application on the server's hotel; a non-empty OpenError aborts the test.
// Rooms are written through the store and read back with plain SQL.
class ServerRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        Desk = std::make_unique<TServerHotel>(Server.ConnectionString());
        ASSERT_TRUE(Desk->Application().OpenError().isEmpty())
            << Desk->Application().OpenError().toStdString();
    }
    TFrameManager& Store() { return Desk->Application().FrameManager(); }
    // Ordered by id, so the list shows the order in which keys were given.
    QStringList RoomNames() {
        TSqlStatement rooms =
            Store().Connection().Prepare(QStringLiteral("SELECT name FROM room ORDER BY id"));
        QStringList names;
        while (rooms.Step())
            names << rooms.ColumnText(0);
        return names;
    }
    void AddRoom(const QString& name) {
        TRoom room;
        room.Name = name;
        room.Status = 1;
        Store().SaveRoom(room);
    }

    TTestServerDatabase Server;
    QTemporaryDir Folder;
    std::unique_ptr<TServerHotel> Desk;
};

TEST_F(ServerRestoreTest, TheServersHotelIsReplacedWholeOrNotAtAll) {
    AddRoom(QStringLiteral("101"));
    AddRoom(QStringLiteral("102"));
    const QString backup = Folder.filePath(QStringLiteral("two-rooms.bak"));
    // The backup taken here holds the two rooms 101 and 102.
    const TBackupOutcome saved = BackupDatabase(Store().Connection(), backup);
    ASSERT_TRUE(saved.Succeeded) << saved.Reason.toStdString();

    // Room 103 exists only on the server, so a restore can be told apart by whether 103 is gone.
    AddRoom(QStringLiteral("103"));
    ASSERT_EQ(RoomNames(), (QStringList{"101", "102", "103"}));

    QFile notABackup(Folder.filePath(QStringLiteral("notes.bak")));
    ASSERT_TRUE(notABackup.open(QIODevice::WriteOnly));
    notABackup.write("these are notes, not a hotel");
    notABackup.close();
    // A file of plain text must be rejected with RestoreFailedText and leave all three rooms in
    // place.
    const TBackupOutcome refused = RestoreServerDatabase(Store().Connection(), notABackup.fileName());
    EXPECT_FALSE(refused.Succeeded);
    EXPECT_EQ(refused.Message, RestoreFailedText);
    EXPECT_EQ(RoomNames(), (QStringList{"101", "102", "103"})) << "nothing changed";

    // A real restore must drop 103 and leave exactly the backup's two rooms.
    const TBackupOutcome restored = RestoreServerDatabase(Store().Connection(), backup);
    ASSERT_TRUE(restored.Succeeded) << restored.Reason.toStdString();
    EXPECT_EQ(restored.Message, RestoreSucceededText);
    EXPECT_EQ(RoomNames(), (QStringList{"101", "102"}));
    // Saving 104 after the restore must succeed and sort after the restored rooms by id, so new
    // keys are given above the restored ones.
    AddRoom(QStringLiteral("104"));
    EXPECT_EQ(RoomNames(), (QStringList{"101", "102", "104"})) << "the keys go on after the restored ones";
}

} // namespace
