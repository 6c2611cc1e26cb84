// The server engine on a real PostgreSQL server (the private one CTest starts):
// values travel bound and come back as given, a prepared statement runs again
// with new values, transactions and savepoints keep or undo what they wrote,
// the server's refusals carry its SQLSTATE, the tables are read with their
// types and keys, and a server that cannot be reached is named with the cause.

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"
#include "support/test_server.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PostgresEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP inside SetUp skips the test body too, so a run without a PostgreSQL server
        // reports every test here as skipped with the server's stated reason rather than failed.
        if (!Server.Available())
            GTEST_SKIP() << Server.Unavailable().toStdString();
        Engine = std::make_unique<TPostgresEngine>(Server.ConnectionString());
        // SERIAL makes id come from a server sequence, which the key test relies on for
        // consecutive keys; the unique index on name is what makes a second "Anna" a refusal in
        // the error test.
        Engine->ExecuteScript(QStringLiteral(
            "CREATE TABLE guest (id SERIAL PRIMARY KEY, name TEXT NOT NULL, rate DOUBLE PRECISION, "
            "visits INTEGER, created TIMESTAMP, note TEXT);"
            "CREATE UNIQUE INDEX guest_name ON guest (name);"));
    }

    // Uses EXPECT, not ASSERT, because an ASSERT macro can only return from a void function and
    // this helper returns the count.
    int Count() {
        auto count = Engine->Prepare("SELECT count(*) FROM guest");
        EXPECT_TRUE(count->Step());
        return int(count->ColumnInteger(0));
    }

    // Placeholders are written ? and numbered from 1; Step returning false means the INSERT
    // produced no row, and the key is then read from the engine, not from the statement.
    qint64 Insert(const QByteArray& name) {
        auto insert = Engine->Prepare("INSERT INTO guest (name) VALUES (?)");
        insert->BindText(1, name);
        EXPECT_FALSE(insert->Step());
        return Engine->LastInsertId();
    }

    // Members are destroyed in reverse order, so Engine closes its connection before Server is
    // destroyed.
    TTestServerDatabase Server;
    std::unique_ptr<TPostgresEngine> Engine;
};

// Each name holds something that would break a statement if spliced into its text: a quote ending
// a literal and then a DROP, a ? and a $1 that look like placeholders, non-ASCII letters and a
// backslash.
TEST_F(PostgresEngineTest, BoundValuesComeBackAsGivenWhateverTheyHold) {
    struct TCase {
        const char* Label;
        QByteArray Name;
    };
    const TCase cases[] = {
        {"a quote that would end a literal", "O'Brien'); DROP TABLE guest; --"},
        {"a question mark and a dollar sign", "Who? $1"},
        {"accents and a wide character", "Zoë Šimůnková 東京"},
        {"a backslash", "C:\\hotel\\"},
    };
    // One prepared statement serves all four rows; Reset after each Step is what lets it run again
    // with the next bindings.
    auto insert =
        Engine->Prepare("INSERT INTO guest (name, rate, visits, created, note) VALUES (?, ?, ?, ?, ?)");
    ASSERT_EQ(insert->ParameterCount(), 5);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        insert->BindText(1, c.Name);
        insert->BindFloat(2, 93.125);
        insert->BindInteger(3, 7);
        // The timestamp is bound as text and must come back as the same text, while its declared
        // type is reported as DATETIME, not the server's TIMESTAMP.
        insert->BindText(4, "2026-12-13 18:30:00");
        insert->BindNull(5);
        EXPECT_FALSE(insert->Step());
        insert->Reset();
    }
    auto read = Engine->Prepare("SELECT name, rate, visits, created, note FROM guest WHERE name = ?");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        read->BindText(1, c.Name);
        // The name is unique, so each lookup finds exactly one row, and the Step after it must
        // return false.
        ASSERT_TRUE(read->Step());
        EXPECT_EQ(read->ColumnUtf8(0).toByteArray(), c.Name);
        EXPECT_EQ(read->ColumnType(1), TSqlColumnType::Float);
        EXPECT_DOUBLE_EQ(read->ColumnFloat(1), 93.125);
        EXPECT_EQ(read->ColumnType(2), TSqlColumnType::Integer);
        EXPECT_EQ(read->ColumnInteger(2), 7);
        EXPECT_EQ(read->ColumnUtf8(3).toByteArray(), QByteArray("2026-12-13 18:30:00"));
        EXPECT_STREQ(read->ColumnDeclaredTypeUtf8(3), "DATETIME");
        EXPECT_EQ(read->ColumnType(4), TSqlColumnType::Null);
        EXPECT_FALSE(read->Step());
        read->Reset();
    }
    // Four rows means the DROP TABLE inside the first name was stored as text and never run.
    EXPECT_EQ(Count(), 4) << "the table is still there";
    // Column names stay readable from the statement after Reset.
    EXPECT_STREQ(read->ColumnNameUtf8(0), "name");
}

TEST_F(PostgresEngineTest, KeysOfInsertsAndRowsChangedAreTheServers) {
    const qint64 first = Insert("Anna");
    const qint64 second = Insert("Berg");
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    auto update = Engine->Prepare("UPDATE guest SET visits = ? WHERE id >= ?");
    update->BindInteger(1, 3);
    update->BindInteger(2, first);
    EXPECT_FALSE(update->Step());
    // Both rows have id >= first, so the UPDATE touches 2 rows, and ChangedRows reports the
    // server's count for the last statement.
    EXPECT_EQ(Engine->ChangedRows(), 2);
}

// Anna is kept, Berg is undone by the rollback to the savepoint, and Carl is written after the
// release inside the same transaction, so the commit leaves 2; Dora's transaction is rolled back
// and the count stays 2.
TEST_F(PostgresEngineTest, TransactionsAndSavepointsKeepOrUndoTheirWrites) {
    Engine->Begin();
    Insert("Anna");
    Engine->Savepoint("inner");
    Insert("Berg");
    Engine->RollbackToSavepoint("inner");
    // In PostgreSQL a savepoint still exists after rolling back to it, so it can be released
    // afterwards.
    Engine->ReleaseSavepoint("inner");
    EXPECT_GT(Insert("Carl"), 0) << "the key of an insert inside a transaction";
    Engine->Commit();
    EXPECT_EQ(Count(), 2);

    Engine->Begin();
    Insert("Dora");
    Engine->Rollback();
    EXPECT_EQ(Count(), 2);
}

TEST_F(PostgresEngineTest, TheServersRefusalCarriesItsStateAndTheStatement) {
    Insert("Anna");
    try {
        Insert("Anna");
        FAIL() << "a second Anna was stored";
    } catch (const TSqlError& e) {
        EXPECT_EQ(e.EngineCode, SqlStateCode("23505")) << e.Text().toStdString(); // unique_violation
        // Statement carries the SQL text that was refused, so the message can name what failed.
        EXPECT_TRUE(e.Statement.contains(QStringLiteral("INSERT INTO guest"))) << e.Statement.toStdString();
    }
    // An unknown table is already refused at Prepare, before any Step.
    EXPECT_THROW(Engine->Prepare("SELECT nothing FROM nowhere"), TSqlError);
    // Both refusals happened outside a transaction, and a later statement on the same engine still
    // runs.
    EXPECT_EQ(Count(), 1) << "the connection goes on after a refusal";
}

TEST_F(PostgresEngineTest, TablesAreReadWithTheirTypesAndKeys) {
    const QList<TSqlTableInfo> tables = Engine->ReadTables();
    ASSERT_EQ(tables.size(), 1);
    const TSqlTableInfo& guest = tables.first();
    EXPECT_EQ(guest.Name, QStringLiteral("guest"));
    EXPECT_EQ(guest.PrimaryKey, QStringLiteral("id"));
    QStringList shape;
    for (const TSqlColumnInfo& column : guest.Columns)
        shape << column.Name + QLatin1Char(' ') + column.DeclaredType;
    // The declared types are the engine's names, not the server's: SERIAL reads as INTEGER, DOUBLE
    // PRECISION as REAL, TIMESTAMP as DATETIME.
    EXPECT_EQ(shape, (QStringList{"id INTEGER", "name TEXT", "rate REAL", "visits INTEGER",
                                  "created DATETIME", "note TEXT"}));
}

TEST_F(PostgresEngineTest, AServerOffersNoneOfTheFileCapabilities) {
    for (TEngineCapability capability :
         {TEngineCapability::OnlineCopy, TEngineCapability::IntegrityCheck, TEngineCapability::ReadOnlyOpen,
          TEngineCapability::FilePermissions, TEngineCapability::NetworkFolderRisk})
        EXPECT_FALSE(Engine->Has(capability));
    EXPECT_TRUE(Engine->Has(TEngineCapability::Announcements));
    EXPECT_EQ(Engine->Dialect(), TSqlDialect::PostgreSQL);
    EXPECT_GE(Engine->ServerMajorVersion(), 15);
    EXPECT_TRUE(Engine->Location().contains(QStringLiteral("hotel_test_")))
        << Engine->Location().toStdString();
}

// The server ends the connection (a restart, the network): the next
// statement connects again with the session's settings; a read runs once
// more by itself, a write that was under way is reported as not confirmed
// and is not run twice.
TEST_F(PostgresEngineTest, ALostConnectionIsMadeAgainAndAWriteUnderWayIsNotGuessed) {
    // This session setting is lost with the connection; reading it back after the cut shows that
    // the engine set it again on the new one.
    Engine->Execute("SET application_name = 'desk one'");
    // Ends this connection from another one; this connection does not know until its next statement.
    const auto cutOff = [this] {
        QByteArray id;
        {
            // The scope ends the pid statement before the connection it ran on is ended.
            auto pid = Engine->Prepare("SELECT pg_backend_pid()");
            EXPECT_TRUE(pid->Step());
            id = QByteArray::number(pid->ColumnInteger(0));
        }
        // A second engine on the same database ends this engine's backend by its process id.
        TPostgresEngine other(Server.ConnectionString());
        other.Execute("SELECT pg_terminate_backend(" + id + ")");
    };
    Insert("Anna");
    auto read = Engine->Prepare("SELECT name, current_setting('application_name') FROM guest");
    // read was prepared before the cut, yet its Step succeeds, because a read is run once more on
    // the new connection.
    cutOff();
    ASSERT_TRUE(read->Step()) << "the read ran again on a new connection";
    EXPECT_EQ(read->ColumnUtf8(0).toByteArray(), QByteArray("Anna"));
    EXPECT_EQ(read->ColumnUtf8(1).toByteArray(), QByteArray("desk one"))
        << "the session's settings came back";
    read->Reset();

    auto insert = Engine->Prepare("INSERT INTO guest (name) VALUES (?)");
    cutOff();
    insert->BindText(1, "Berg");
    try {
        // The INSERT may or may not have reached the server before the loss, so the engine throws
        // instead of running it again.
        insert->Step();
        FAIL() << "a write on a lost connection was taken as done";
    } catch (const TSqlError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("was lost"))) << e.Text().toStdString();
    }
    insert->Reset();
    // One row means Berg was neither written nor retried behind the caller's back.
    EXPECT_EQ(Count(), 1) << "nothing was written twice or guessed";
    cutOff();
    EXPECT_EQ(Count(), 1) << "a statement first prepared after the loss connects again too";
    // The same statement, after Reset, runs on the connection that was made again and writes Berg
    // once.
    insert->BindText(1, "Berg");
    EXPECT_FALSE(insert->Step());
    EXPECT_EQ(Count(), 2);
}

// What another desk hears: a change announced in a transaction arrives when
// it commits and never when it rolls back; a desk does not hear itself; a
// connection made again hears "anything" for what it missed meanwhile.
TEST_F(PostgresEngineTest, AnnouncementsReachTheOtherDesksAtCommitOnly) {
    // desk is a second connection to the same database, standing for another workstation that
    // listens to announcements.
    TPostgresEngine desk(Server.ConnectionString());
    desk.ListenToOthers();
    // Waits until the desk hears something (or a generous time has passed).
    const auto heard = [&desk] {
        QList<QByteArray> topics;
        // Returns the first non-empty batch it takes, or an empty list after 10 seconds, so a test
        // fails rather than hangs when nothing arrives.
        QDeadlineTimer deadline(10000);
        while (topics.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(10);
            topics = desk.TakeAnnouncements();
        }
        return topics;
    };

    Engine->Begin();
    Engine->Announce("guests");
    // The same topic announced twice in one transaction must reach the desk once.
    Engine->Announce("guests");
    // The pause gives an announcement that leaked before the commit time to arrive, so the empty
    // check below means something.
    QThread::msleep(100);
    EXPECT_TRUE(desk.TakeAnnouncements().isEmpty()) << "nothing is heard before the commit";
    Engine->Commit();
    EXPECT_EQ(heard(), QList<QByteArray>{"guests"}) << "heard once at commit";

    Engine->Begin();
    Engine->Announce("room-types");
    Engine->Rollback();
    desk.Announce("lookups:3"); // its own: not heard
    Engine->Announce("reservations");
    // heard() stops at the first non-empty batch, so finding only "reservations" shows that the
    // rolled back "room-types" and the desk's own "lookups:3" never came.
    EXPECT_EQ(heard(), QList<QByteArray>{"reservations"})
        << "neither the rolled back change nor the desk's own is heard";

    // The desk's connection ends; the next statement makes it again.
    {
        auto pid = desk.Prepare("SELECT pg_backend_pid()");
        ASSERT_TRUE(pid->Step());
        const QByteArray id = QByteArray::number(pid->ColumnInteger(0));
        // The pid statement is reset before its connection is ended.
        pid->Reset();
        Engine->Execute("SELECT pg_terminate_backend(" + id + ")");
    }
    QDeadlineTimer deadline(10000);
    // Taking announcements is what finds out that the connection has gone; until then each call
    // must return nothing.
    while (!desk.Lost() && !deadline.hasExpired()) {
        EXPECT_TRUE(desk.TakeAnnouncements().isEmpty()) << "a lost connection hears nothing";
        QThread::msleep(10);
    }
    ASSERT_TRUE(desk.Lost()) << "looking for announcements finds the connection gone";
    EXPECT_EQ(desk.AnnouncementSocket(), -1);
    desk.EnsureConnected();
    // After reconnecting, the desk cannot know what was announced while it was gone, so it reports
    // AnyTopic once.
    EXPECT_EQ(desk.TakeAnnouncements(), QList<QByteArray>{TSqlEngine::AnyTopic});
    Engine->Announce("guests");
    EXPECT_EQ(heard(), QList<QByteArray>{"guests"}) << "and it listens again";
}

// One case points at a socket folder that does not exist; the other at a host under .invalid,
// which never resolves, with connect_timeout bounding the wait.
TEST(PostgresEngineConnect, AServerThatCannotBeReachedIsNamedWithTheCause) {
    struct TCase {
        const char* Label;
        const char* ConnectionString;
        const char* Named;
    };
    const TCase cases[] = {
        {"no server on that socket", "host=/nonexistent-hotel-folder dbname=hotel user=hotel",
         "/nonexistent-hotel-folder"},
        {"no such host", "postgresql://hotel@no-such-host.invalid/hotel?connect_timeout=5",
         "no-such-host.invalid"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        try {
            TPostgresEngine engine(QString::fromLatin1(c.ConnectionString));
            FAIL() << "connected";
        } catch (const TSqlError& e) {
            EXPECT_TRUE(e.Text().startsWith(QStringLiteral("Cannot connect to the database server")))
                << e.Text().toStdString();
            EXPECT_TRUE(e.Text().contains(QString::fromLatin1(c.Named))) << e.Text().toStdString();
            // More than 60 characters means the cause from the connection library follows the
            // fixed opening and the name.
            EXPECT_GT(e.Text().size(), 60) << "the cause follows: " << e.Text().toStdString();
        }
    }
}

} // namespace
