// Windows-1252: the characters of bytes 0x80-0x9F, what the code page cannot
// hold, and every byte surviving a decode and encode.

#include "core/platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

// Fits is the expected return of EncodeCp1252 and Bytes its expected output, which is empty
// whenever Fits is false.
struct TEncodeCase {
    const char* Label;
    QString Text;
    bool Fits;
    QByteArray Bytes;
};

class Cp1252EncodeTest : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(Cp1252EncodeTest, GivesTheCodePageBytesOrRefuses) {
    const TEncodeCase& c = GetParam();
    // The output starts non-empty so the test shows EncodeCp1252 replaces it rather than
    // appending, and clears it when it refuses.
    QByteArray bytes("left over");
    EXPECT_EQ(EncodeCp1252(c.Text, bytes), c.Fits);
    EXPECT_EQ(bytes, c.Bytes);
}

// Code point 0x81 has no other character at its byte, so it travels as a C1 control both ways;
// 0x80 is refused because that byte belongs to the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Cp1252, Cp1252EncodeTest,
    ::testing::Values(TEncodeCase{"Empty", QString(), true, QByteArray()},
                      TEncodeCase{"Ascii", QStringLiteral("Room 12"), true, QByteArray("Room 12")},
                      TEncodeCase{"Latin1Letter", QStringLiteral("Café"), true, QByteArray("Caf\xE9")},
                      TEncodeCase{"EuroSign", QStringLiteral("5 €"), true, QByteArray("5 \x80")},
                      TEncodeCase{"CurlyQuotesAndDash", QStringLiteral("“a”–b"), true,
                                  QByteArray("\x93"
                                             "a\x94\x96"
                                             "b")},
                      TEncodeCase{"YWithDiaeresis", QStringLiteral("Ÿ"), true, QByteArray("\x9F")},
                      TEncodeCase{"UndefinedByteAsC1Control", QString(QChar(0x81)), true, QByteArray("\x81")},
                      // A C1 control the code page gives another character to has no byte.
                      TEncodeCase{"C1ControlOfTheEuroByte", QString(QChar(0x80)), false, QByteArray()},
                      TEncodeCase{"PolishLetter", QStringLiteral("Łukasz"), false, QByteArray()},
                      TEncodeCase{"OutsideTheBasicPlane", QStringLiteral("ok \U0001F600"), false,
                                  QByteArray()}),
    [](const ::testing::TestParamInfo<TEncodeCase>& info) { return std::string(info.param.Label); });

TEST(Cp1252, EveryByteDecodesToOneCharacterAndEncodesBack) {
    QByteArray all;
    // Each byte value from 0x00 to 0xFF appears once, in order, so an index into the decoded text
    // equals the byte value.
    for (int byte = 0; byte <= 0xFF; ++byte)
        all += static_cast<char>(byte);
    const QString text = DecodeCp1252(all);
    // Every byte gives exactly one character, none dropped or merged.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));

    QByteArray back;
    // Encoding the decoded text must succeed and give back all 256 bytes, including those that
    // decode to C1 controls.
    ASSERT_TRUE(EncodeCp1252(text, back));
    EXPECT_EQ(back, all);
}

} // namespace
