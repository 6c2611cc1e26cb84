#include "core/store/user_records.h"

#include "core/platform/sql_dataset.h"

void TSysUser::LoadFromQuery(TSqlDataset& q) {
    ID = q.IntegerOf("ID");
    Name = q.TextOf("Name");
    Code = q.TextOf("Code");
    Password = q.TextOf("Password");
    Phone = q.TextOf("Phone");
    Status = q.IntegerOf("Status");
    RoleID = q.IntegerOf("RoleID");
    IsDelete = q.IntegerOf("IsDelete");
}

QString RoleTextOf(int roleID) {
    return roleID == AdministratorRoleID ? QStringLiteral("Admin Role") : QStringLiteral("User Role");
}

namespace {
QList<TDataColumn> SysUserColumns() {
    using K = TValueKind;
    return {{QStringLiteral("Name"), K::Text},
            {QStringLiteral("Code"), K::Text},
            {QStringLiteral("Phone"), K::Text},
            {QStringLiteral("Status"), K::Flag},
            {QStringLiteral("RoleID"), K::Text}};
}
} // namespace

TSysUserDataSource::TSysUserDataSource(TSysUserList& list, QObject* parent)
    : TListDataSource(list, SysUserColumns(), parent) {}

QVariant TSysUserDataSource::ValueOf(const TSysUser& user, int column) const {
    switch (column) {
    case 0: return user.Name;
    case 1: return user.Code;
    case 2: return user.Phone;
    case 3: return user.Status;
    case 4: return RoleTextOf(user.RoleID);
    default: return QVariant();
    }
}
