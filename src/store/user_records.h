#pragma once
// Staff users (table SysUser).

#include "store/record_list.h"

#include <QString>

class TSysUser {
public:
    explicit TSysUser(int id = 0) : ID(id) {}
    int ID = 0;
    QString Name;
    QString Code;
    QString Password; // MD5 digest, 32 uppercase hexadecimal digits
    QString Phone;
    int Status = 0;   // 1 = active (offered at login)
    int RoleID = 0;   // 1 = administrator
    int IsDelete = 0;

    bool IsAdministrator() const { return RoleID == 1; }
};

class TSysUserList : public TRecordList<TSysUser> {};
