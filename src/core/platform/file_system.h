#pragma once
// Facts about the file system a path lies on.

#include <QString>

// "NFS", "SMB/CIFS", ... when `path` lies on a network file system (whose
// locks several computers cannot rely on); empty for a local one or when the
// system cannot tell.
QString NetworkFileSystemOf(const QString& path);
// The same for a file system type number as statfs(2) gives it.
QString NetworkFileSystemName(long long type);
