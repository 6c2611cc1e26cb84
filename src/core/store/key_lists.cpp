#include "core/store/key_lists.h"

#include <algorithm>
#include <array>

namespace {
// The sizes of a run: a room's one key, a handful (the rooms' types),
// dozens, the 200 guests of a pick list or the rooms of a hotel. Few sizes
// keep few statements prepared, and little of a run is filling.
constexpr std::array<size_t, 4> RunSizes = {1, 8, 64, 256};

QString Places(size_t count) {
    QString places = QStringLiteral("?");
    for (size_t i = 1; i < count; ++i)
        places += QStringLiteral(", ?");
    return places;
}
} // namespace

std::vector<TBoundSql> KeyListConditions(const QString& column, const std::vector<int>& keys) {
    std::vector<TBoundSql> runs;
    for (size_t first = 0; first < keys.size();) {
        const size_t left = keys.size() - first;
        const size_t size = *std::find_if(RunSizes.begin(), RunSizes.end() - 1,
                                          [left](size_t candidate) { return candidate >= left; });
        TBoundSql run;
        run.Text = column + QStringLiteral(" In (") + Places(size) + QLatin1Char(')');
        run.Params.reserve(size);
        for (size_t i = first; i < first + size; ++i)
            run.Params.emplace_back(keys[i < keys.size() ? i : first]);
        runs.push_back(std::move(run));
        first += size;
    }
    return runs;
}
