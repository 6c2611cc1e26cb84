// Texts come out in the same order on both engines: by their letters with
// letter case ignored and accents kept, as the file's collation orders them
// (an accented letter after the plain alphabet, by its code point), and
// empty values first, whatever the server's own collation would do.

#include "core/platform/sql_connection.h"
#include "core/store/database_schema.h"
#include "core/store/frame_manager.h"
#include "support/server_hotel.h"
#include "support/test_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Column(TSqlConnection& connection, const QString& jet) {
    TSqlStatement rows = connection.PrepareJet(jet);
    QStringList values;
    while (rows.Step())
        values << (rows.ColumnType(0) == TSqlColumnType::Null ? QStringLiteral("<none>")
                                                              : rows.ColumnText(0));
    return values;
}

TEST(ServerOrder, TextsOrderAsInTheFileOnBothEngines) {
    TTestServerDatabase server;
    if (!server.Available())
        GTEST_SKIP() << server.Unavailable().toStdString();
    TServerHotel desk(server.ConnectionString());
    ASSERT_TRUE(desk.Application().OpenError().isEmpty()) << desk.Application().OpenError().toStdString();
    TSqlConnection& onServer = desk.Application().FrameManager().Connection();
    QTemporaryDir folder;
    TSqlConnection inFile;
    inFile.Open(folder.filePath(QStringLiteral("order.mdb")), TSqlConnection::TOpenMode::CreateIfMissing);
    CreateDatabaseSchema(inFile);

    const QStringList names = {"zeta",  "Émile", "alpha", "Beta", "éclair", "_x",
                               "Zebra", "eve",   "ÉVA",   "Öl",   "10"};
    for (TSqlConnection* connection : {&inFile, &onServer}) {
        int code = 0;
        for (const QString& name : names) {
            // Every third room without a code: empty values have their place too.
            const TSqlParam codeValue =
                ++code % 3 == 0 ? TSqlParam::Null() : TSqlParam(QStringLiteral("c%1").arg(code % 4));
            connection->ExecuteJet(QStringLiteral("Insert Into Room (Name, Code, Status) Values (?, ?, 1)"),
                                   {name, codeValue});
        }
    }
    for (const char* statement :
         {"Select Name From Room Order By Name, ID", "Select Name From Room Order By Name Desc, ID",
          "Select Code From Room Order By Code, ID", "Select Code From Room Order By Code Desc, ID"}) {
        SCOPED_TRACE(statement);
        const QStringList file = Column(inFile, QString::fromLatin1(statement));
        ASSERT_EQ(file.size(), names.size());
        EXPECT_EQ(Column(onServer, QString::fromLatin1(statement)), file);
    }
    // The file's order, spelled out: case ignored, accents after the plain letters.
    EXPECT_EQ(
        Column(inFile, QStringLiteral("Select Name From Room Order By Name, ID")),
        (QStringList{"10", "_x", "alpha", "Beta", "eve", "Zebra", "zeta", "éclair", "Émile", "ÉVA", "Öl"}));
}

} // namespace
