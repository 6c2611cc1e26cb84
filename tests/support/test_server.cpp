/*
 * Makes one empty database per object on the test server, whose socket folder comes from the state
 * file the build names, and drops it again in the destructor. Name is set only after the CREATE
 * succeeds, so Available() and the destructor's drop both depend on it; every failure leaves a
 * reason instead.
 */
#include "support/test_server.h"

#include "core/platform/errors.h"
#include "core/platform/postgres_engine.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>

namespace {
QAtomicInt NextDatabase;
} // namespace

TTestServerDatabase::TTestServerDatabase() {
#ifdef HOTEL_TEST_SERVER_STATE
    QFile state(QStringLiteral(HOTEL_TEST_SERVER_STATE));
    if (!state.open(QIODevice::ReadOnly)) {
        Reason = QStringLiteral("no test server: run the server tests through ctest, which starts one");
        return;
    }
    SocketFolder = QString::fromUtf8(state.readAll()).trimmed();
#else
    Reason = QStringLiteral("this test program is built without a test server");
    return;
#endif
    // The process ID and a per-process counter keep names apart across test programs running at
    // once and across objects in one program, e.g. hotel_test_4242_0 then hotel_test_4242_1.
    const QString name = QStringLiteral("hotel_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(NextDatabase.fetchAndAddRelaxed(1));
    try {
        TPostgresEngine server(MaintenanceConnectionString());
        server.Execute("CREATE DATABASE " + name.toUtf8() + " TEMPLATE template0 ENCODING 'UTF8'");
        Name = name;
    } catch (const THotelError& e) {
        Reason = QStringLiteral("the test server cannot make a database: ") + e.Text();
    }
}

TTestServerDatabase::~TTestServerDatabase() {
    if (Name.isEmpty())
        return;
    try {
        TPostgresEngine server(MaintenanceConnectionString());
        // WITH (FORCE) ends connections still open on the database, so the drop does not fail on
        // them.
        server.Execute("DROP DATABASE IF EXISTS " + Name.toUtf8() + " WITH (FORCE)");
    } catch (const THotelError&) {
        // The whole server and its folder go when the test run ends.
    }
}

QString TTestServerDatabase::ConnectionString() const {
    return QStringLiteral("host=%1 user=hotel dbname=%2").arg(SocketFolder, Name);
}

QString TTestServerDatabase::MaintenanceConnectionString() const {
    return QStringLiteral("host=%1 user=hotel dbname=postgres").arg(SocketFolder);
}
