#pragma once
// The digest stored in SysUser.Password.

#include <QString>

// MD5 of the password as 32 uppercase hexadecimal digits. The digest is taken
// over the Windows-1252 bytes when every character has one, so digests written
// by the Windows installations still match; other texts use their UTF-8 bytes.
QString HashPassword(const QString& password);
