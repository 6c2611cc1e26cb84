#include "store/frame_manager.h"

#include "app/core/main_data_module.h"
#include "platform/errors.h"
#include "platform/sql_dataset.h"
#include "platform/text_format.h"

TFrameManager* FrameManager = nullptr;

TFrameManager::TFrameManager(TMainDataModule& dataModule)
    : User(std::make_unique<TSysUser>(0)), DataModule(dataModule) {
    // A failed connection shows up below as an empty user list.
    DataModule.ConnectDatabase();
    Main = &DataModule.MainQuery;
    Control = &DataModule.ControlQuery;
    try {
        FillLookups(RateTypeCache, LookupRateType);
    } catch (...) {
        RateTypeCache.Clear();
    }
    LoadUserList();
    if (Users.IsEmpty()) {
        DataModule.DisconnectDatabase();
        throw THotelError(QStringLiteral("database error"));
    }
}

TFrameManager::~TFrameManager() {
    RateTypeCache.Clear();
    CatalogueTable.Clear();
    Users.Clear();
    DataModule.DisconnectDatabase();
}

TSqlConnection& TFrameManager::Connection() const { return DataModule.MainConnection; }

void TFrameManager::OpenQuery(const QString& statement) { Main->Open(statement); }

void TFrameManager::ExecQuery(const QString& statement) { Main->ExecSql(statement); }

void TFrameManager::OpenControlQuery(const QString& statement) { Control->Open(statement); }

QString TFrameManager::GetText(const QString& section, const QString& key, const QString& defaultText) const {
    if (auto* entry = dynamic_cast<THashStr*>(CatalogueTable.Lookup(section + QLatin1Char('_') + key)))
        return entry->Text;
    return defaultText;
}

void TFrameManager::LoadUserList() {
    Users.Clear();
    try {
        OpenQuery(QStringLiteral("Select * From SysUser Where IsDelete = 0 "));
        for (Main->First(); !Main->Eof(); Main->Next()) {
            auto user = std::make_unique<TSysUser>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
            user->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
            user->Status = Main->FieldByName(QStringLiteral("Status")).AsInteger();
            Users.Add(std::move(user));
        }
    } catch (const std::exception&) {
        // Users read so far are kept; none at all ends start-up with "database error".
    }
}

void TFrameManager::FillLookups(TLookupList& list, int lookupID) {
    list.Clear();
    OpenQuery(Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = %d "), {lookupID}));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto lookup = std::make_unique<TLookup>(Main->FieldByName(QStringLiteral("ID")).AsInteger());
        lookup->Name = Main->FieldByName(QStringLiteral("Name")).AsString();
        lookup->Code = Main->FieldByName(QStringLiteral("Code")).AsString();
        lookup->Description = Main->FieldByName(QStringLiteral("Description")).AsString();
        lookup->IsSystem = Main->FieldByName(QStringLiteral("IsSystem")).AsInteger();
        lookup->LookupID = lookupID;
        list.Add(std::move(lookup));
    }
}

std::unique_ptr<TLookupList> TFrameManager::LoadLookups(int lookupID) {
    auto list = std::make_unique<TLookupList>();
    try {
        FillLookups(*list, lookupID);
    } catch (const std::exception&) {
        // A failed load gives the entries read so far.
    }
    return list;
}

TLookupList& TFrameManager::ReloadRateTypes() {
    try {
        FillLookups(RateTypeCache, LookupRateType);
    } catch (const std::exception&) {
    }
    return RateTypeCache;
}

QString TFrameManager::RateTypeName(int id) const {
    const TLookup* entry = RateTypeCache.FindByID(id);
    return entry ? entry->Name : QString();
}

int TFrameManager::RateTypeID(const QString& name) const {
    const TLookup* entry = RateTypeCache.FindByName(name);
    return entry ? entry->ID : 0;
}
