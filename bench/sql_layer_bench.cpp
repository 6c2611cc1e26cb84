// Cost of the layers every statement passes through: translating the Jet
// text and materialising a result.

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The Jet-dialect text that gets translated. It contains #-delimited date literals, a doubled
// quote inside a Like pattern, date subtraction, and an ordering by an aggregate.
const QString ReportStatement = QStringLiteral(
    "Select Room.Name, Room.Code, Room.RoomType, Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As "
    "Nights, "
    "Sum(Reservation.RoomTotal) As RoomTotal, Sum(Reservation.Tax) As Tax, Sum(Reservation.Total) As Total "
    "From Room, Reservation, Guest Where Room.ID = Reservation.RoomID And Guest.ID = Reservation.GuestID And "
    "Reservation.CheckInDate Between #2012-03-05 00.00.00# And #2012-03-07 23.59.59# And Guest.Name Like "
    "'%O''B%' "
    "And Reservation.Status <> 5 And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "
    "Group By Room.Name, Room.Code, Room.RoomType Order By Sum(Reservation.Total) Desc ");

void TranslateReportStatement(benchmark::State& state) {
    // The translator is built once, outside the timed loop, so only Translate is measured.
    TJetTranslator translator({QStringLiteral("checkindate"), QStringLiteral("checkoutdate")});
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.Translate(ReportStatement));
}
BENCHMARK(TranslateReportStatement);

void OpenAndReadRows(benchmark::State& state) {
    QTemporaryDir dir;
    TSqlConnection db;
    // The database starts empty in a fresh temporary folder. The native script then creates Guest
    // and fills it with range(0) rows; with an argument of 1000, for example, the names run from
    // "Guest 1" to "Guest 1000".
    db.Open(dir.filePath(QStringLiteral("bench.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    db.ExecuteNative(
        QStringLiteral("CREATE TABLE Guest (ID INTEGER PRIMARY KEY, Name TEXT COLLATE UNOCASE, Phone1 TEXT, "
                       "CreateDate DATETIME);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO Guest (Name, Phone1, CreateDate) SELECT 'Guest ' || i, '555-' || i, "
                       "'2012-03-05 00:00:00' FROM n;")
            .arg(state.range(0)));
    // This runs after the table is created natively and before the first dataset opens on it.
    db.ReloadSchema();
    TSqlDataset query(db);
    for (auto _ : state) {
        // Each iteration opens the query again, so the timing covers running the statement and
        // reading every row. Every row matches '%Guest%'.
        query.Open(QStringLiteral("Select * From Guest Where Name Like '%Guest%' "));
        int total = 0;
        for (query.First(); !query.Eof(); query.Next())
            total += query.FieldByName(QStringLiteral("Name")).AsString().size();
        benchmark::DoNotOptimize(total);
    }
    // Each iteration reads range(0) rows, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenAndReadRows)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
