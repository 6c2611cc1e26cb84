#include "core/platform/cp1252.h"

#include <array>

namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is the character of
// the same number. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same number, as Windows
// itself does, so every byte decodes to a character and encodes back to the
// same byte.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// The byte for the character; false when Windows-1252 cannot hold it.
bool Cp1252Byte(QChar c, char& byte) {
    const char16_t unicode = c.unicode();
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) {
        byte = static_cast<char>(unicode);
        return true;
    }
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        if (Cp1252High[i] == unicode) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

bool EncodeCp1252(const QString& text, QByteArray& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (QChar c : text) {
        char byte = 0;
        if (!Cp1252Byte(c, byte)) {
            bytes.clear();
            return false;
        }
        bytes += byte;
    }
    return true;
}

QString DecodeCp1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(Cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}
