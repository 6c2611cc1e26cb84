// The warning for a data folder on a network file system: which file
// systems count, the question asked once per folder until the user says not
// to warn again, and no question for a local folder.

#include "core/platform/file_system.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/shell/network_folder_warning.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(NetworkFileSystem, TheSharesWhoseLocksCannotBeTrustedAreNamed) {
    const struct {
        long long Type;
        const char* Name;
    } cases[] = {{0x6969, "NFS"},         {0xFF534D42, "SMB/CIFS"},     {0xFE534D42, "SMB2"}, {0x517B, "SMB"},
                 {0xEF53, ""} /* ext4 */, {0x01021994, ""} /* tmpfs */, {0x58465342, ""} /* xfs */};
    for (const auto& c : cases)
        EXPECT_EQ(NetworkFileSystemName(c.Type), QString::fromLatin1(c.Name)) << c.Type;
    // The test's own temporary folder is local.
    EXPECT_EQ(NetworkFileSystemOf(QDir::tempPath()), QString());
}

TEST(NetworkFolderWarning, IsAskedUntilTheUserSaysNotToWarnAgain) {
    TTempHotel hotel;
    TTestUser user;
    WarnIfNetworkFolder(nullptr, hotel.Folder(), QString());
    EXPECT_TRUE(user.Messages.isEmpty());

    user.AnswerYes = true; // warn again
    WarnIfNetworkFolder(nullptr, hotel.Folder(), QStringLiteral("NFS"));
    WarnIfNetworkFolder(nullptr, hotel.Folder(), QStringLiteral("NFS"));
    ASSERT_EQ(user.Messages.size(), 2);
    EXPECT_EQ(user.Messages[0], NetworkFolderWarningText(hotel.Folder(), QStringLiteral("NFS")));
    EXPECT_TRUE(user.Messages[0].contains(QStringLiteral("one computer")));

    user.AnswerYes = false; // not again for this folder
    WarnIfNetworkFolder(nullptr, hotel.Folder(), QStringLiteral("NFS"));
    WarnIfNetworkFolder(nullptr, hotel.Folder(), QStringLiteral("NFS"));
    EXPECT_EQ(user.Messages.size(), 3);
}

} // namespace
