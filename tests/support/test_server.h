#pragma once
// A database of its own on the private PostgreSQL server that CTest starts
// for the server tests (scripts/test-postgres): made empty for a test group
// and dropped again. Without that server (the tests run by hand, not through
// CTest) Available() is false and the tests skip, saying why.

#include <QString>

class TTestServerDatabase {
public:
    TTestServerDatabase();
    ~TTestServerDatabase();
    TTestServerDatabase(const TTestServerDatabase&) = delete;
    TTestServerDatabase& operator=(const TTestServerDatabase&) = delete;

    bool Available() const { return !Name.isEmpty(); }
    // Why the server cannot be used, for the skip message.
    QString Unavailable() const { return Reason; }
    // A libpq connection string for the database.
    QString ConnectionString() const;
    // The server's own database, to make and drop others.
    QString MaintenanceConnectionString() const;

private:
    QString SocketFolder;
    QString Name;
    QString Reason;
};
