#pragma once
// Facts about the file system a path lies on.

#include <QString>

// "NFS", "SMB/CIFS", ... when `path` lies on a network file system (whose
// locks several computers cannot rely on); empty for a local one or when the
// system cannot tell.
QString NetworkFileSystemOf(const QString& path);
// The same for a file system type number as statfs(2) gives it.
QString NetworkFileSystemName(long long type);

// Why `path` cannot be reached when it is not missing but lies behind a
// folder this account may not open (a private folder of another account,
// say): "the folder "/home/anna" (of the account "anna", mode 0700) may not be
// opened by the account "ben"". Empty when the path can be reached or is
// simply missing.
QString WhyUnreachable(const QString& path);
