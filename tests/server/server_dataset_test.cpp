// The program's own data layer on the server: a Jet statement translated for
// it, its values bound, rows read and written through the dataset, a typed
// search found as typed whatever its letter case, the days between two dates.

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "support/test_server.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each test skips, rather than fails, when no test server can be used; otherwise it connects
// through the Postgres engine and creates the guest table with native SQL, so the Jet statements
// below run against a real server table.
class ServerDatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        Db.Open(std::make_unique<TPostgresEngine>(Server.ConnectionString()));
        Db.ExecuteNative(QStringLiteral(
            "CREATE TABLE guest (id SERIAL PRIMARY KEY, name TEXT, code TEXT, checkindate TIMESTAMP(0), "
            "checkoutdate TIMESTAMP(0), rate DOUBLE PRECISION DEFAULT 0, isdelete INTEGER NOT NULL DEFAULT "
            "0)"));
        // The table was made by native SQL behind the dataset layer, so the connection's schema is
        // reloaded before any Jet statement names Guest or its mixed-case columns.
        Db.ReloadSchema();
    }

    // Adds one guest and returns the key the server gave it. Dates are set only when in is valid,
    // and out is written together with in, so a caller passing in must pass a valid out too. Rate
    // is always 12.5.
    int Add(const QString& name, const QDate& in = {}, const QDate& out = {}) {
        TSqlDataset q(Db);
        // ID = 0 matches no row, because SERIAL keys start at 1, so the dataset opens empty and
        // only supplies the column layout for Append.
        q.Open(QStringLiteral("Select * From Guest Where ID = ?"), {0});
        q.Append();
        q.SetText("Name", name);
        if (in.isValid()) {
            q.SetDateTime("CheckInDate", TDateTime::FromDate(in));
            q.SetDateTime("CheckOutDate", TDateTime::FromDate(out));
        }
        q.SetFloat("Rate", 12.5);
        q.Post();
        // The key is read after Post, once the server has filled in the SERIAL value; the first
        // test relies on two calls returning consecutive keys.
        return q.IntegerOf("ID");
    }

    // Collects Name from every row in the order the statement returns them, or an empty list when
    // nothing matches; the callers add Order By ID where the order matters.
    QStringList Names(const QString& jet, const TSqlParams& params) {
        TSqlDataset q(Db);
        q.Open(jet, params);
        QStringList names;
        for (q.First(); !q.Eof(); q.Next())
            names << q.TextOf("Name");
        return names;
    }

    TTestServerDatabase Server;
    TSqlConnection Db;
};

TEST_F(ServerDatasetTest, RowsWrittenThroughTheDatasetComeBackWithTheirKeysAndValues) {
    const int anna = Add(QStringLiteral("Anna"), QDate(2026, 12, 13), QDate(2026, 12, 16));
    // The quote in O'Brien must not stop the insert, since its key is checked right below.
    const int obrien = Add(QStringLiteral("O'Brien"));
    EXPECT_GT(anna, 0);
    EXPECT_EQ(obrien, anna + 1);

    TSqlDataset q(Db);
    q.Open(QStringLiteral("Select * From Guest Where ID = ?"), {anna});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.TextOf("Name"), QStringLiteral("Anna"));
    EXPECT_DOUBLE_EQ(q.FloatOf("Rate"), 12.5);
    // Only the date part is compared, because CheckInDate was written as a whole day through
    // TDateTime::FromDate.
    EXPECT_EQ(q.DateTimeOf("CheckInDate").Date(), QDate(2026, 12, 13));
    // The edit goes through the same dataset row. The search by Code afterwards proves it reached
    // the server.
    q.Edit();
    q.SetText("Code", QStringLiteral("M1"));
    q.Post();
    EXPECT_EQ(Names(QStringLiteral("Select * From Guest Where Code = ?"), {QStringLiteral("M1")}),
              QStringList{QStringLiteral("Anna")});
}

// Worked cases: "ANN" must match both "Anna Berg" and "anneliese"; "50%" must not match "500 Off
// Tours", which a wildcard percent would; "b_s" must not match "BobXSmith", which a one-letter
// wildcard would.
TEST_F(ServerDatasetTest, TypedSearchesFindWhatWasTypedInAnyLetterCase) {
    for (const char* name :
         {"Anna Berg", "anneliese", "50% Off Tours", "500 Off Tours", "Bob_Smith", "BobXSmith"})
        Add(QString::fromUtf8(name));
    struct TCase {
        const char* Label;
        TSqlParam Pattern;
        QStringList Found;
    };
    const TCase cases[] = {
        {"starts with, other case", TSqlParam::StartsWith(QStringLiteral("ANN")), {"Anna Berg", "anneliese"}},
        {"a percent sign is a percent sign", TSqlParam::Contains(QStringLiteral("50%")), {"50% Off Tours"}},
        {"an underscore is an underscore", TSqlParam::Contains(QStringLiteral("b_s")), {"Bob_Smith"}},
    };
    // Order By ID makes each expected list follow the insertion order above.
    for (const TCase& c : cases)
        EXPECT_EQ(Names(QStringLiteral("Select * From Guest Where Name Like ? Order By ID"), {c.Pattern}),
                  c.Found)
            << c.Label;
}

// Short stays 1 day and Long 14, so only Long passes > 7. Both check in on or after Dec 1, and Top
// 1 with ID Desc picks Long because it was added last. Only Short checks in on Dec 13, inside Date
// to EndOfDay.
TEST_F(ServerDatasetTest, TheDaysBetweenTwoDatesAndTopAreTheServers) {
    Add(QStringLiteral("Short"), QDate(2026, 12, 13), QDate(2026, 12, 14));
    Add(QStringLiteral("Long"), QDate(2026, 12, 1), QDate(2026, 12, 15));
    EXPECT_EQ(Names(QStringLiteral("Select * From Guest Where CheckOutDate - CheckInDate > ?"), {7}),
              QStringList{QStringLiteral("Long")});
    EXPECT_EQ(Names(QStringLiteral("Select Top 1 * From Guest Where CheckInDate >= ? Order By ID Desc"),
                    {TSqlParam::Date(QDate(2026, 12, 1))}),
              QStringList{QStringLiteral("Long")});
    EXPECT_EQ(Names(QStringLiteral("Select * From Guest Where CheckInDate Between ? And ? Order By ID"),
                    {TSqlParam::Date(QDate(2026, 12, 13)), TSqlParam::EndOfDay(QDate(2026, 12, 13))}),
              QStringList{QStringLiteral("Short")});
}

// The native insert into a missing table throws TSqlError before Commit is reached. The empty
// guest list then shows the Add inside the transaction was undone, and the later Add shows the
// connection still works.
TEST_F(ServerDatasetTest, ATransactionThatFailsLeavesNothingAndTheConnectionGoesOn) {
    try {
        TTransaction transaction(Db);
        Add(QStringLiteral("Kept?"));
        Db.ExecuteNative(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
        transaction.Commit();
        FAIL() << "the insert into a missing table was taken";
    } catch (const TSqlError&) {
    }
    EXPECT_TRUE(Names(QStringLiteral("Select * From Guest"), {}).isEmpty());
    EXPECT_GT(Add(QStringLiteral("After")), 0);
}

} // namespace
