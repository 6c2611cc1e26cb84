/*
 * Reads a SysUser row into a TSysUser, names a role, and feeds a grid: the data source declares
 * five columns and ValueOf turns each user into one value per column.
 */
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

// Only AdministratorRoleID gives "Admin Role"; any other ID, 0 included, gives "User Role".
QString RoleTextOf(int roleID) {
    return roleID == AdministratorRoleID ? QStringLiteral("Admin Role") : QStringLiteral("User Role");
}

TSysUserDataSource::TSysUserDataSource(TSysUserList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Name, "Name", TValueKind::Text},
                                      {Code, "Code", TValueKind::Text},
                                      {Phone, "Phone", TValueKind::Text},
                                      {Status, "Status", TValueKind::Flag},
                                      {RoleID, "RoleID", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

QVariant TSysUserDataSource::ValueOf(const TSysUser& u, int column) const {
    switch (TColumn(column)) {
    case Name: return u.Name;
    case Code: return u.Code;
    case Phone: return u.Phone;
    case Status: return u.Status;
    // The grid shows the role text, not the number, which is why this column was declared Text.
    case RoleID: return RoleTextOf(u.RoleID);
    case ColumnCount: break;
    }
    // Reached for ColumnCount or any column number outside the enum: the cell stays empty.
    return QVariant();
}
