#include "core/store/store_core.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/store/main_data_module.h"

#include <algorithm>

TStoreCore::TStoreCore()
    : User(std::make_unique<TSysUser>(0)), Notifier(std::make_unique<TChangeNotifier>()) {}

void TStoreCore::ConnectStore(TMainDataModule& dataModule) {
    DataModule = &dataModule;
    // A failed connection shows up as an empty user list, which the
    // frame manager turns into "database error".
    DataModule->ConnectDatabase();
    Main = &DataModule->MainQuery;
    Control = &DataModule->ControlQuery;
}

TStoreCore::~TStoreCore() {
    ReleaseCore();
}

void TStoreCore::ReleaseCore() {
    OtherDesks.reset();
    CatalogueTable.clear();
    if (DataModule)
        DataModule->DisconnectDatabase();
}

void TStoreCore::HearOtherDesks() {
    if (!OtherDesks && EngineHas(TEngineCapability::Announcements))
        OtherDesks = std::make_unique<TOtherDesksListener>(Connection(), *Notifier);
}

void TStoreCore::NotifyAfterCommit(TChangeTopic topic, int detail) {
    const QByteArray topicText = TChangeNotifier::TopicText(topic, detail);
    if (Connection().InTransaction()) {
        // A failure here fails the change: the desks never miss a stored change.
        Connection().Announce(topicText);
    } else {
        // The change is stored already; it must not be reported as failed.
        try {
            Connection().Announce(topicText);
        } catch (const THotelError& e) {
            qCWarning(lcStore).noquote()
                << "a stored change could not be announced to the other desks:" << e.Text();
        }
    }
    TChangeNotifier* notifier = Notifier.get();
    Connection().AfterCommit(
        [notifier, topic, detail] { notifier->Emit(topic, detail, TChangeOrigin::ThisDesk); });
}

TSqlConnection& TStoreCore::Connection() const {
    return DataModule->MainConnection;
}

bool TStoreCore::EngineHas(TEngineCapability capability) const {
    return DataModule && DataModule->MainConnection.Has(capability);
}

void TStoreCore::OpenQuery(const QString& statement, const TSqlParams& params) {
    Main->Open(statement, params);
}

void TStoreCore::ExecQuery(const QString& statement, const TSqlParams& params) {
    Main->ExecSql(statement, params);
}

void TStoreCore::OpenControlQuery(const QString& statement, const TSqlParams& params) {
    Control->Open(statement, params);
}

QString TStoreCore::GetText(const QString& section, const QString& key, const QString& defaultText) const {
    const auto entry = CatalogueTable.constFind(section + QLatin1Char('_') + key);
    return entry != CatalogueTable.constEnd() ? *entry : defaultText;
}

std::vector<int> TStoreCore::ReadKeys(const QString& statement, const TSqlParams& params) {
    // Stepped straight from the engine: 100,000 keys, no row of fields each.
    TSqlStatement rows = Connection().PrepareJet(statement, params);
    std::vector<int> keys;
    while (rows.Step())
        keys.push_back(int(rows.ColumnInteger(0)));
    return keys;
}

namespace {
// Keys named one by one in one run of a page statement: a constant text
// with this many placeholders, a short last run filled up with its first key.
constexpr size_t KeysPerRun = 200;

const QString& KeyListCondition() {
    static const QString condition = [] {
        QString text = QStringLiteral("ID In (?");
        for (size_t i = 1; i < KeysPerRun; ++i)
            text += QStringLiteral(", ?");
        return text + QLatin1Char(')');
    }();
    return condition;
}
} // namespace

void TStoreCore::ReadPage(const QString& pageStatement, const std::vector<int>& keys,
                          const std::function<void(TSqlDataset& rows)>& read) const {
    if (keys.empty())
        return;
    try {
        if (!DataModule)
            throw THotelError(QStringLiteral("the database is closed"));
        TSqlDataset rows(Connection());
        // Keys close together (a whole group of guests) are read as one range
        // of the table, the rows between them that are not asked for left to
        // the caller; scattered keys are named one by one.
        const auto [lowest, highest] = std::minmax_element(keys.begin(), keys.end());
        if (qint64(*highest) - *lowest < 2 * qint64(keys.size())) {
            rows.Open(
                QString(pageStatement).replace(QLatin1String("%s"), QLatin1String("ID Between ? And ?")),
                {*lowest, *highest});
            read(rows);
            return;
        }
        const QString statement = QString(pageStatement).replace(QLatin1String("%s"), KeyListCondition());
        for (size_t first = 0; first < keys.size(); first += KeysPerRun) {
            TSqlParams params;
            params.reserve(KeysPerRun);
            for (size_t i = first; i < first + KeysPerRun; ++i)
                params.emplace_back(keys[i < keys.size() ? i : first]);
            rows.Open(statement, params);
            read(rows);
        }
    } catch (const THotelError& error) {
        qCWarning(lcStore) << "A page of" << keys.size() << "records could not be read:" << error.Text();
    }
}

bool TStoreCore::HasRows(const QString& statement, const TSqlParams& params) {
    TSqlStatement rows = Connection().PrepareJet(statement, params);
    return rows.Step();
}

int TStoreCore::SaveRow(const QString& selectByIdStatement, const TSqlParams& params,
                        const std::function<void(TSqlDataset& row, bool appending)>& assign) {
    OpenQuery(selectByIdStatement, params);
    const bool appending = Main->RecordCount() == 0;
    if (appending)
        Main->Append();
    else
        Main->Edit();
    try {
        assign(*Main, appending);
        Main->Post();
    } catch (...) {
        Main->Cancel();
        throw;
    }
    // A table keyed otherwise (a guest's note, by guest) has no ID to give.
    return Main->FieldIndex(QStringLiteral("ID")) >= 0 ? Main->IntegerOf("ID") : 0;
}
