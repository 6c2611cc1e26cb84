#pragma once
// Staff users (table SysUser): the record, its owning list and the grid data
// source of the staff section.

#include "core/domain/roles.h"
#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>

class TSqlDataset;

class TSysUser {
public:
    explicit TSysUser(int id = 0) : ID(id) {}
    void LoadFromQuery(TSqlDataset& query);
    int ID = 0;
    QString Name;
    QString Code;
    QString Password; // MD5 digest, 32 uppercase hexadecimal digits
    QString Phone;
    int Status = 0; // 1 = active (offered at login)
    int RoleID = 0; // 1 = administrator
    int IsDelete = 0;

    bool IsAdministrator() const { return RoleID == AdministratorRoleID; }
};

class TSysUserList : public TRecordList<TSysUser> {};

// "Admin Role" for RoleID 1, "User Role" for any other value.
QString RoleTextOf(int roleID);

// Staff in a grid; RoleID shows the role text.
class TSysUserDataSource : public TListDataSource<TSysUserList> {
public:
    enum TColumn { Name, Code, Phone, Status, RoleID, ColumnCount };

    explicit TSysUserDataSource(TSysUserList& list, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TSysUser& user, int column) const override;
};
