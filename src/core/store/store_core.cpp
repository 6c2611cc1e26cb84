#include "core/store/store_core.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_dataset.h"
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
    CatalogueTable.Clear();
    if (DataModule)
        DataModule->DisconnectDatabase();
}

TSqlConnection& TStoreCore::Connection() const {
    return DataModule->MainConnection;
}

void TStoreCore::OpenQuery(const QString& statement) {
    Main->Open(statement);
}

void TStoreCore::ExecQuery(const QString& statement) {
    Main->ExecSql(statement);
}

void TStoreCore::OpenControlQuery(const QString& statement) {
    Control->Open(statement);
}

QString TStoreCore::GetText(const QString& section, const QString& key, const QString& defaultText) const {
    if (auto* entry = dynamic_cast<THashStr*>(CatalogueTable.Lookup(section + QLatin1Char('_') + key)))
        return entry->Text;
    return defaultText;
}

std::vector<int> TStoreCore::ReadKeys(const QString& statement) {
    OpenQuery(statement);
    std::vector<int> keys;
    keys.reserve(size_t(Main->RecordCount()));
    for (Main->First(); !Main->Eof(); Main->Next())
        keys.push_back(Main->Field(0).AsInteger());
    Main->Close(); // the rows are copied: their memory is free again
    return keys;
}

void TStoreCore::ReadPage(const QString& pageStatement, const std::vector<int>& keys,
                          const std::function<void(TSqlDataset& rows)>& read) const {
    if (keys.empty())
        return;
    // Keys close together (a whole group of guests) are read as one range of
    // the table, the rows between them that are not asked for left to the
    // caller; scattered keys are named one by one.
    const auto [lowest, highest] = std::minmax_element(keys.begin(), keys.end());
    QString condition;
    if (qint64(*highest) - *lowest < 2 * qint64(keys.size())) {
        condition = QStringLiteral("ID Between %1 And %2").arg(*lowest).arg(*highest);
    } else {
        condition.reserve(int(keys.size()) * 7 + 8);
        condition += QStringLiteral("ID In (");
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                condition += QLatin1Char(',');
            condition += QString::number(keys[i]);
        }
        condition += QLatin1Char(')');
    }
    try {
        if (!DataModule)
            throw THotelError(QStringLiteral("the database is closed"));
        TSqlDataset rows(Connection());
        rows.Open(QString(pageStatement).replace(QLatin1String("%s"), condition));
        read(rows);
    } catch (const THotelError& error) {
        qCWarning(lcStore) << "A page of" << keys.size() << "records could not be read:" << error.Text();
    }
}

bool TStoreCore::HasRows(const QString& statement) {
    OpenQuery(statement);
    return !Main->IsEmpty();
}

int TStoreCore::SaveRow(const QString& selectByIdStatement,
                        const std::function<void(TSqlDataset& row, bool appending)>& assign) {
    OpenQuery(selectByIdStatement);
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
