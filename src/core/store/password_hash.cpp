#include "core/store/password_hash.h"

#include "core/platform/cp1252.h"

#include <QCryptographicHash>

QString HashPassword(const QString& password) {
    QByteArray bytes;
    if (!EncodeCp1252(password, bytes))
        bytes = password.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}
