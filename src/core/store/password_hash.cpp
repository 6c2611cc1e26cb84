/*
 * Stores and checks passwords in two schemes: new ones as libsodium Argon2id strings, older ones
 * as 32-digit uppercase MD5 digests. StartLibrary initializes libsodium once per process before
 * any Argon2id call. VerifyPassword chooses the scheme from the stored text's prefix or shape.
 * After a successful check, NeedsNewHash lets the caller replace an old digest or a hash made with
 * weaker settings.
 */
#include "core/store/password_hash.h"

#include "core/platform/cp1252.h"
#include "core/platform/errors.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <sodium.h>

namespace {

// Argon2id with 19 MiB and two passes: the settings recommended for logins,
// about 50 ms on a desk computer. Stronger settings later make NeedsNewHash
// true for older hashes, which are then renewed at login.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = 19u * 1024u * 1024u;

void StartLibrary() {
    // The static is set once, so a failed start is remembered and every later call throws again
    // without retrying; sodium_init returns 1 when already started, which also counts as success.
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw THotelError(QStringLiteral("The password library could not be started."));
}

bool IsArgon2id(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool IsLegacyDigest(const QString& stored) {
    // Anchored at both ends: exactly 32 hex digits of either case, nothing more or less.
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return shape.match(stored).hasMatch();
}

// Argon2id always hashes UTF-8 bytes, while LegacyPasswordDigest tries Windows-1252 first.
QByteArray PasswordBytes(const QString& password) {
    return password.toUtf8();
}

} // namespace

QString LegacyPasswordDigest(const QString& password) {
    QByteArray bytes;
    // When EncodeCp1252 reports failure, the whole text falls back to UTF-8 bytes, not just the
    // characters it could not encode.
    if (!EncodeCp1252(password, bytes))
        bytes = password.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString HashPassword(const QString& password) {
    StartLibrary();
    const QByteArray bytes = PasswordBytes(password);
    // The buffer receives a NUL-terminated ASCII string, which fromLatin1 reads up to the
    // terminator.
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_argon2id_str(hashed, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                                   OpsLimit, MemLimit) != 0)
        throw THotelError(QStringLiteral("The password could not be hashed (not enough memory)."));
    return QString::fromLatin1(hashed);
}

bool VerifyPassword(const QString& stored, const QString& password) {
    if (IsArgon2id(stored)) {
        StartLibrary();
        const QByteArray hashed = stored.toLatin1();
        const QByteArray bytes = PasswordBytes(password);
        return crypto_pwhash_argon2id_str_verify(hashed.constData(), bytes.constData(),
                                                 static_cast<unsigned long long>(bytes.size())) == 0;
    }
    if (IsLegacyDigest(stored))
        return stored.compare(LegacyPasswordDigest(password), Qt::CaseInsensitive) == 0;
    return false;
}

bool NeedsNewHash(const QString& stored) {
    // Legacy digests and texts of neither scheme both count as needing a new hash.
    if (!IsArgon2id(stored))
        return true;
    StartLibrary();
    const QByteArray hashed = stored.toLatin1();
    // A nonzero result covers both an unreadable hash string and one whose settings differ from
    // OpsLimit and MemLimit.
    return crypto_pwhash_argon2id_str_needs_rehash(hashed.constData(), OpsLimit, MemLimit) != 0;
}
