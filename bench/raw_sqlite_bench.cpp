// What the store's reads would cost without our layers: the statement the
// store ran last (its Jet text translated as the store translates it) run on
// a connection of its own through SQLite's C interface, every column of every
// row read into the value our records keep (texts as QString). Set beside the
// store's own benchmark of the same name, the difference is what the dataset,
// the records and the translation cost.

#include "bench_hotel.h"

#include "core/platform/sql_functions.h"
#include "core/platform/sql_value.h"
#include "core/store/frame_manager.h"

#include <QStringList>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

class TRawConnection {
public:
    explicit TRawConnection(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &Db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            RegisterSqlFunctions(Db);
    }
    ~TRawConnection() { sqlite3_close(Db); }
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    // Prepares, binds the values of the placeholders as the store binds them,
    // steps and reads every column; the number of rows, or -1 when the
    // statement fails.
    int Run(const QByteArray& sql, const TSqlParams& params, std::vector<QVariant>& values) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(Db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            return -1;
        for (size_t i = 0; i < params.size(); ++i) {
            const int position = int(i) + 1;
            const TSqlValue& value = params[i].Get();
            if (const auto* number = std::get_if<qint64>(&value))
                sqlite3_bind_int64(statement, position, *number);
            else if (const auto* real = std::get_if<double>(&value))
                sqlite3_bind_double(statement, position, *real);
            else if (const auto* text = std::get_if<QString>(&value)) {
                const QByteArray utf8 = text->toUtf8();
                sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_null(statement, position);
        }
        values.clear();
        int rows = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER: values.emplace_back(qint64(sqlite3_column_int64(statement, i))); break;
                case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(statement, i)); break;
                case SQLITE_NULL: values.emplace_back(); break;
                default:
                    values.emplace_back(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                          sqlite3_column_bytes(statement, i)));
                }
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* Db = nullptr;
};

// Runs the store's operation once to learn its last statement, then times
// that statement raw (with the values the operation binds to it, which
// `params` gives for the hotel), after the statements the operation runs
// before it (Jet text, as the store writes them) when they are given.
using TParamsOf = std::function<TSqlParams(TBenchHotel&)>;
void RawForm(benchmark::State& state, const std::function<void(TBenchHotel&)>& storeOperation,
             const QStringList& statementsBefore = {}, const TParamsOf& params = {}) {
    TBenchHotel& hotel = Hotel();
    storeOperation(hotel);
    const TSqlParams values = params ? params(hotel) : TSqlParams{};
    QList<QByteArray> statements;
    for (const QString& jet : statementsBefore)
        statements << hotel.Manager().Connection().Translate(jet).toUtf8();
    statements << hotel.Manager().Connection().Translate(hotel.Manager().MainQuery().SqlText()).toUtf8();
    TRawConnection raw(hotel.DatabaseFile());
    std::vector<QVariant> read;
    int rows = 0;
    for (auto _ : state)
        for (qsizetype i = 0; i < statements.size(); ++i)
            rows = raw.Run(statements[i], i + 1 == statements.size() ? values : TSqlParams{}, read);
    if (rows < 0)
        state.SkipWithError("the statement failed");
    state.counters["rows"] = rows;
}

void LoadReservationsOneMonth(TBenchHotel& hotel) {
    TReservationList list;
    hotel.Manager().LoadReservations(list, hotel.Today.addDays(-30), hotel.Today, QString(), QString());
}
void LoadArrivalsOneDay(TBenchHotel& hotel) {
    TReservationList list;
    hotel.Manager().LoadArrivals(list, hotel.Today);
}
// The section's search holds the IDs of the guests found: its statement is the IDs' one.
void SearchGuestsNamePrefix(TBenchHotel& hotel) {
    TGuestList list;
    hotel.Manager().SearchGuests(list, QStringLiteral("Sm"), QString(), QString());
}
void SearchGuestsNamePrefixFound(TBenchHotel& hotel) {
    TGuestList list;
    hotel.Manager().SearchGuests(list, QStringLiteral("Lucas M"), QString(), QString());
}
// Two statements: the first 200 IDs, then those guests' columns (timed raw: the second).
void FindGuestsNameContains(TBenchHotel& hotel) {
    TGuestList list;
    hotel.Manager().FindGuests(list, QStringLiteral("son"), QString(), QString());
}

TSqlParams LoadReservationsOneMonthParams(TBenchHotel& hotel) {
    return {TSqlParam::Date(hotel.Today.addDays(-30)), TSqlParam::EndOfDay(hotel.Today)};
}
TSqlParams LoadArrivalsOneDayParams(TBenchHotel& hotel) {
    return {TSqlParam::Date(hotel.Today)};
}

BENCHMARK_CAPTURE(RawForm, LoadReservationsOneMonth, LoadReservationsOneMonth, {},
                  LoadReservationsOneMonthParams)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawForm, LoadArrivalsOneDay, LoadArrivalsOneDay, {}, LoadArrivalsOneDayParams)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawForm, SearchGuestsNamePrefix, SearchGuestsNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawForm, SearchGuestsNamePrefixFound, SearchGuestsNamePrefixFound)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawForm, FindGuestsNameContainsSecondStatement, FindGuestsNameContains)
    ->Unit(benchmark::kMillisecond);
// Both statements: the first 200 IDs (the store's text for "son"), then their columns.
BENCHMARK_CAPTURE(RawForm, FindGuestsNameContainsBothStatements, FindGuestsNameContains,
                  {QStringLiteral("Select Top 200 ID From Guest Where IsDelete = 0 And (Name Like '%son%' Or "
                                  "Code Like 'son%') ")})
    ->Unit(benchmark::kMillisecond);

} // namespace
