// What the store's reads would cost without our layers: the statements a
// store operation ran (their Jet texts translated as the store translates
// them, with the same values) run on a connection of their own through
// SQLite's C interface, each prepared once as the store keeps it, its values
// bound on every run, every column of every row read into the value our
// records keep (texts as QString). Set beside the store's own benchmark of
// the same name, the difference is what the dataset, the records, the
// binding and the translation cost.
//
// Each raw form has an engine floor beside it (`EngineFloor/...`): the same
// statements stepped with every column of every row touched where the
// engine holds it (a text's bytes, a number) and nothing copied. What the raw
// form costs above the floor is making the values (texts as QString); what
// the store costs above it is our whole layer.

#include "bench_hotel.h"

#include "core/platform/sql_functions.h"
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
        // Opened as the store opens its connections (no engine mutexes, the
        // same page cache), so the difference is our layer, not the settings.
        if (sqlite3_open_v2(file.toUtf8().constData(), &Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_exec(Db, "PRAGMA cache_size=-262144;", nullptr, nullptr, nullptr);
            RegisterSqlFunctions(Db);
        }
    }
    ~TRawConnection() {
        for (sqlite3_stmt* statement : Statements)
            sqlite3_finalize(statement);
        sqlite3_close(Db);
    }
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    // Prepares a statement for Run; its index, or -1 when it cannot be prepared.
    int Prepare(const QByteArray& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(Db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK)
            return -1;
        Statements.push_back(statement);
        return int(Statements.size()) - 1;
    }

    // The values bound in order, as the store binds them.
    static void Bind(sqlite3_stmt* statement, const TSqlParams& params) {
        int position = 0;
        for (const TSqlParam& param : params) {
            const TSqlValue& value = param.Get();
            ++position;
            if (std::holds_alternative<qint64>(value)) {
                sqlite3_bind_int64(statement, position, std::get<qint64>(value));
            } else if (std::holds_alternative<double>(value)) {
                sqlite3_bind_double(statement, position, std::get<double>(value));
            } else if (std::holds_alternative<QString>(value)) {
                const QByteArray text = std::get<QString>(value).toUtf8();
                sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(statement, position);
            }
        }
    }

    // Binds, steps and hands every column of every row to `column`, then
    // resets; the number of rows, or -1 when the statement fails.
    template <class TColumn> int Step(int index, const TSqlParams& params, TColumn column) const {
        sqlite3_stmt* statement = Statements[size_t(index)];
        Bind(statement, params);
        int rows = 0;
        const int columns = sqlite3_column_count(statement);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                column(statement, i);
            ++rows;
        }
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? rows : -1;
    }

    // Every value made as our records keep it (texts as QString).
    int Run(int index, const TSqlParams& params, std::vector<QVariant>& values) const {
        values.clear();
        return Step(index, params, [&values](sqlite3_stmt* statement, int i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: values.emplace_back(qint64(sqlite3_column_int64(statement, i))); break;
            case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(statement, i)); break;
            case SQLITE_NULL: values.emplace_back(); break;
            default:
                values.emplace_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                      sqlite3_column_bytes(statement, i)));
            }
        });
    }

    // The engine floor: every column touched where the engine holds it, nothing copied.
    int Touch(int index, const TSqlParams& params, qint64& checksum) const {
        return Step(index, params, [&checksum](sqlite3_stmt* statement, int i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: checksum += sqlite3_column_int64(statement, i); break;
            case SQLITE_FLOAT: checksum += qint64(sqlite3_column_double(statement, i)); break;
            case SQLITE_NULL: ++checksum; break;
            default:
                checksum += reinterpret_cast<quintptr>(sqlite3_column_text(statement, i)) & 1;
                checksum += sqlite3_column_bytes(statement, i);
            }
        });
    }

private:
    sqlite3* Db = nullptr;
    std::vector<sqlite3_stmt*> Statements;
};

// Runs the store's operation once, hearing every statement it runs, then
// times those statements raw, in the same order with the same values: each
// value made (RawForm) or only touched (EngineFloor).
void Replay(benchmark::State& state, const std::function<void(TBenchHotel&)>& storeOperation, bool floor) {
    TBenchHotel& hotel = Hotel();
    struct TRan {
        QString Jet;
        TSqlParams Params;
    };
    std::vector<TRan> ran;
    TSqlConnection& connection = hotel.Manager().Connection();
    connection.WatchStatements([&ran](const QString& jet, const TSqlParams& params) {
        ran.push_back({jet, params});
    });
    storeOperation(hotel);
    connection.WatchStatements({});
    TRawConnection raw(hotel.DatabaseFile());
    std::vector<int> prepared;
    for (const TRan& statement : ran) {
        prepared.push_back(raw.Prepare(connection.Translate(statement.Jet).toUtf8()));
        if (prepared.back() < 0) {
            state.SkipWithError("a statement could not be prepared");
            return;
        }
    }
    std::vector<QVariant> values;
    qint64 checksum = 0;
    int rows = 0;
    for (auto _ : state)
        for (size_t i = 0; i < ran.size(); ++i)
            rows = floor ? raw.Touch(prepared[i], ran[i].Params, checksum)
                         : raw.Run(prepared[i], ran[i].Params, values);
    benchmark::DoNotOptimize(checksum);
    if (rows < 0)
        state.SkipWithError("the statement failed");
    state.counters["rows"] = rows;
    state.counters["statements"] = double(ran.size());
}

void RawForm(benchmark::State& state, const std::function<void(TBenchHotel&)>& storeOperation) {
    Replay(state, storeOperation, false);
}
void EngineFloor(benchmark::State& state, const std::function<void(TBenchHotel&)>& storeOperation) {
    Replay(state, storeOperation, true);
}

void LoadReservationsOneMonth(TBenchHotel& hotel) {
    TReservationList list;
    hotel.Manager().LoadReservations(list, hotel.Today.addDays(-30), hotel.Today, QString(), QString());
}
void LoadArrivalsOneDay(TBenchHotel& hotel) {
    TReservationList list;
    hotel.Manager().LoadArrivals(list, hotel.Today);
}
// The guests section's search as the screen runs it: the IDs of the guests
// found, then the first page of the columns the grid shows.
void SearchGuestsAsTheSectionDoes(TBenchHotel& hotel, const QString& name) {
    TGuestList list;
    hotel.Manager().SearchGuests(list, name, QString(), QString(), SectionGuestColumns());
    list.Item(0);
}
void SearchGuestsNamePrefix(TBenchHotel& hotel) {
    SearchGuestsAsTheSectionDoes(hotel, QStringLiteral("Sm"));
}
void SearchGuestsNamePrefixFound(TBenchHotel& hotel) {
    SearchGuestsAsTheSectionDoes(hotel, QStringLiteral("Lucas M"));
}
// Two statements: the first 200 IDs, then those guests' columns.
void FindGuestsNameContains(TBenchHotel& hotel) {
    TGuestList list;
    hotel.Manager().FindGuests(list, QStringLiteral("son"), QString(), QString());
}

// The free-room search of the editor's room dialog (one statement).
void FindFreeRooms7Nights2Adults(TBenchHotel& hotel) {
    TRoomList rooms;
    hotel.Manager().FindFreeRooms(rooms, 2, 0, hotel.Day(14), hotel.Day(21), 0, QString());
}
// The rate dialog's plan price: the plan year, then the room's type and its rates in one statement.
void PricePlanOption14Nights(TBenchHotel& hotel) {
    TRateSelectList options;
    hotel.Manager().PricePlanOption(options, hotel.RoomIDs.value(2), hotel.Day(30), hotel.Day(44), 2, 1, 0);
}

// Each operation's statements replayed both ways: RawForm/Name and EngineFloor/Name.
#define REPLAYED(Name, Operation)                                                                            \
    BENCHMARK_CAPTURE(RawForm, Name, Operation)->Unit(benchmark::kMillisecond);                              \
    BENCHMARK_CAPTURE(EngineFloor, Name, Operation)->Unit(benchmark::kMillisecond)

REPLAYED(FindFreeRooms7Nights2Adults, FindFreeRooms7Nights2Adults);
REPLAYED(LoadReservationsOneMonth, LoadReservationsOneMonth);
REPLAYED(LoadArrivalsOneDay, LoadArrivalsOneDay);
REPLAYED(SearchGuestsNamePrefix, SearchGuestsNamePrefix);
REPLAYED(SearchGuestsNamePrefixFound, SearchGuestsNamePrefixFound);
REPLAYED(PricePlanOption14Nights, PricePlanOption14Nights);
// Both statements: the first 200 IDs, then their columns.
REPLAYED(FindGuestsNameContainsBothStatements, FindGuestsNameContains);

} // namespace
