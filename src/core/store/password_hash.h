#pragma once
// What SysUser.Password holds: a salted, slow hash of the password (Argon2id,
// "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>", the scheme named at the
// start), or, in databases written before it, an MD5 digest of 32
// hexadecimal digits. Old digests are still accepted, and replaced by the
// new form at the next successful login (NeedsNewHash).

#include <QString>

// A new hash of the password with a fresh random salt: two hashes of the same
// password differ. Throws THotelError when the system cannot hash (out of memory).
QString HashPassword(const QString& password);

// Whether `password` is the one `stored` was made from, in either scheme. A
// stored text of neither scheme matches nothing.
bool VerifyPassword(const QString& stored, const QString& password);

// True for an old MD5 digest, or a hash made with weaker settings than today's.
bool NeedsNewHash(const QString& stored);

// The MD5 digest the earlier versions stored: 32 uppercase hexadecimal digits
// of the Windows-1252 bytes (UTF-8 for texts without them), kept to check
// those digests.
QString LegacyPasswordDigest(const QString& password);
