#include "core/store/store_core.h"

#include "core/platform/sql_dataset.h"
#include "core/store/main_data_module.h"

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
