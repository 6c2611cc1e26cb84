/*
 * Checks a settings-file class that reads and rewrites sectioned key=value text in place. Each
 * test writes raw bytes into a fresh temporary folder through the fixture, drives TIniFile through
 * reads and writes, and compares the results and the exact bytes left on disk. Parameterized
 * suites cover value round trips, leading-integer parsing and refused writes. Plain tests cover
 * parsing rules, case-insensitive names, duplicates, keeping line ends and encodings, refusing
 * links and pipes, and parsing again only after the file changes. Many tests build a new TIniFile
 * per call, so they also show that separate objects on one path see each other's writes.
 */
#include "core/platform/ini_file.h"

#include "core/platform/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

namespace {

// Each test gets its own temporary folder, so no file carries over from one test to the next.
// Every helper defaults to Config.ini inside that folder.
class IniFileTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed,
    // including links and pipes made by the tests.
    QTemporaryDir Dir;

    QString Path(const QString& name = QStringLiteral("Config.ini")) const { return Dir.filePath(name); }

    // Replaces the whole file with exactly these bytes and no line-end conversion, because
    // WriteOnly is opened without Text mode. An ASSERT here ends only this helper, not the calling
    // test.
    void WriteBytes(const QByteArray& bytes, const QString& name = QStringLiteral("Config.ini")) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. If the
    // open fails, readAll gives an empty array and the caller's comparison fails as well.
    QByteArray ReadBytes(const QString& name = QStringLiteral("Config.ini")) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // Without a valid temporary folder every path would be meaningless, so the test stops before
    // its body runs.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
};

// ---------------------------------------------------------------------------
// Values are stored verbatim: written through one object, read through another.

struct TRoundTripCase {
    // Becomes the suffix of the generated test name, so it must be a unique C identifier.
    const char* Name;
    QString Written;
    // What must come back and appear on disk; it differs from Written only where blanks and tabs
    // at the ends are trimmed.
    QString Read;
};

class IniFileRoundTripTest : public IniFileTest, public ::testing::WithParamInterface<TRoundTripCase> {};

// Writes through one temporary object and reads through a second one, so the value must come from
// the file and not from memory kept by the writer.
TEST_P(IniFileRoundTripTest, ValueComesBackAsWritten) {
    const TRoundTripCase& c = GetParam();
    TIniFile(Path()).WriteString(QStringLiteral("Config"), QStringLiteral("Value"), c.Written);

    EXPECT_EQ(TIniFile(Path()).ReadString(QStringLiteral("Config"), QStringLiteral("Value"),
                                          QStringLiteral("<default>")),
              c.Read);
    // No quoting or escaping on disk either: other programs read the same text.
    EXPECT_EQ(ReadBytes(), "[Config]\nValue=" + c.Read.toUtf8() + "\n");
}

// Only blanks and tabs at the ends are trimmed: " \t padded value\t " comes back as "padded
// value", while U+00A0 on both sides is kept. A null QString is written as "Value=" and read back
// as an empty string, not as the default.
INSTANTIATE_TEST_SUITE_P(
    OddValues, IniFileRoundTripTest,
    ::testing::Values(
        TRoundTripCase{"CurrencyFormat", QStringLiteral("$,0.00;$-,0.00"), QStringLiteral("$,0.00;$-,0.00")},
        TRoundTripCase{"FormatWithText", QStringLiteral("Total $,0.00;Total $-,0.00"),
                       QStringLiteral("Total $,0.00;Total $-,0.00")},
        TRoundTripCase{"Semicolon", QStringLiteral("a;b"), QStringLiteral("a;b")},
        TRoundTripCase{"TrailingBackslash", QStringLiteral("C:\\Hotel\\"), QStringLiteral("C:\\Hotel\\")},
        TRoundTripCase{"Quotes", QStringLiteral("\"quoted\""), QStringLiteral("\"quoted\"")},
        TRoundTripCase{"HashAndEquals", QStringLiteral("#1 = a=b"), QStringLiteral("#1 = a=b")},
        TRoundTripCase{"Accent", QStringLiteral("é"), QStringLiteral("é")},
        TRoundTripCase{"Euro", QStringLiteral("€"), QStringLiteral("€")},
        TRoundTripCase{"BlanksAndTabsTrimmed", QStringLiteral(" \t padded value\t "),
                       QStringLiteral("padded value")},
        TRoundTripCase{"NoBreakSpaceKept", QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0")},
        TRoundTripCase{"Empty", QString(), QString()}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Reading

TEST_F(IniFileTest, ReadsLinesTheWayWindowsProfileFilesDo) {
    // Covers a key before any section, ; and # comments, a spaced header, a line without =, a
    // value containing = and ;, and a header with a trailing note.
    WriteBytes("Orphan=before any section\n"
               "; Key=commented out\n"
               "  [ Config ]  \n"
               "  Spaced \t=\t  value with ; inside \t\n"
               "Empty=\n"
               "NoEquals\n"
               "# Hash=comment too\n"
               "Twice = a = b\n"
               "[Other] ; trailing note\n"
               "Key=other\n");
    // All reads work on a const object.
    const TIniFile ini(Path());
    const QString def = QStringLiteral("<default>");

    // Blanks and tabs around key and value are trimmed, but a ; inside a value stays; only a ; at
    // the start of a line makes a comment.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Spaced"), def),
              QStringLiteral("value with ; inside"));
    // An empty value is not a missing one: it returns the empty string instead of the default, and
    // ValueExists is true.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Empty"), def), QString());
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Config"), QStringLiteral("Empty")));
    // Only the first = separates key from value: "Twice = a = b" gives "a = b".
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Twice"), def),
              QStringLiteral("a = b"));
    // A line without = defines no key, even if its text matches the key asked for.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("NoEquals"), def), def);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Hash"), def), def);
    // Key is defined under [Other], so it is not visible in Config.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), def), def);
    // A key before the first header belongs to no section at all.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Orphan"), def), def);
    // Names given to the lookup are trimmed too, and "[Other] ; trailing note" still opens the
    // section Other.
    EXPECT_EQ(ini.ReadString(QStringLiteral(" Other\t"), QStringLiteral(" Key "), def),
              QStringLiteral("other"));
    // Keys come in file order; comments, the line without = and the orphan key are left out.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Config")),
              (QStringList{QStringLiteral("Spaced"), QStringLiteral("Empty"), QStringLiteral("Twice")}));
}

// Case folding covers accented letters, and STRASSE matches Straße.
TEST_F(IniFileTest, SectionAndKeyNamesIgnoreCase) {
    WriteBytes("[Config]\nDateFormat=dd.MM.yyyy\n[Préférences]\nÉtage=2\n[Straße]\nKey=s\n");
    const TIniFile ini(Path());
    const QString def = QStringLiteral("<default>");

    EXPECT_EQ(ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("dateformat"), def),
              QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("config"), QStringLiteral("DATEFORMAT"), def),
              QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PRÉFÉRENCES"), QStringLiteral("étage"), def),
              QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("STRASSE"), QStringLiteral("key"), def), QStringLiteral("s"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("cOnFiG")));
    // Names must match as a whole; a longer name does not match by prefix.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Configs")));
}

// The file keeps its own spelling of section and key; only the value text after = is replaced.
TEST_F(IniFileTest, WriteWithOtherCaseChangesTheExistingLine) {
    WriteBytes("[Config]\nDateFormat=dd.MM.yyyy\n");
    TIniFile(Path()).WriteString(QStringLiteral("CONFIG"), QStringLiteral("dateformat"),
                                 QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(ReadBytes(), "[Config]\nDateFormat=yyyy-MM-dd\n");
}

// The object read the file before, yet each later read must show the newest content. This holds
// whether the file changed through raw bytes or through another TIniFile.
TEST_F(IniFileTest, SeesChangesMadeOnDiskAfterAnEarlierRead) {
    WriteBytes("[Config]\nKey=1\n");
    const TIniFile ini(Path());
    ASSERT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), QString()),
              QStringLiteral("1"));

    WriteBytes("[Config]\nKey=2\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), QString()),
              QStringLiteral("2"));
    TIniFile(Path()).WriteString(QStringLiteral("Config"), QStringLiteral("Key"), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), QString()),
              QStringLiteral("3"));
}

// Expected is what ReadInteger returns with -99 as the default.
struct TIntegerCase {
    const char* Name;
    QString Value;
    int Expected;
};

class IniFileIntegerTest : public IniFileTest, public ::testing::WithParamInterface<TIntegerCase> {};

// The value is written as raw bytes, so only the parsing of ReadInteger is tested here, not
// WriteInteger.
TEST_P(IniFileIntegerTest, ReadsTheLeadingInteger) {
    const TIntegerCase& c = GetParam();
    WriteBytes("[Config]\nNumber=" + c.Value.toUtf8() + "\n");
    EXPECT_EQ(TIniFile(Path()).ReadInteger(QStringLiteral("Config"), QStringLiteral("Number"), -99),
              c.Expected);
}

// Digits are read up to the first non-digit after trimming. "0x1F" gives 0 because the leading 0
// is read and x ends it. Without a digit, or with a sign not directly followed by one, the default
// -99 comes back. Values beyond the int range also give -99, with no wrapping or clamping:
// 2147483648 is INT_MAX + 1.
INSTANTIATE_TEST_SUITE_P(
    Values, IniFileIntegerTest,
    ::testing::Values(TIntegerCase{"Plain", QStringLiteral("12"), 12},
                      TIntegerCase{"TrailingText", QStringLiteral("12abc"), 12},
                      TIntegerCase{"Blanks", QStringLiteral("  42\t"), 42},
                      TIntegerCase{"Negative", QStringLiteral("-7"), -7},
                      TIntegerCase{"Plus", QStringLiteral("+5"), 5},
                      TIntegerCase{"HexIsReadAsDecimal", QStringLiteral("0x1F"), 0},
                      TIntegerCase{"Text", QStringLiteral("abc"), -99}, TIntegerCase{"Empty", QString(), -99},
                      TIntegerCase{"SignOnly", QStringLiteral("-"), -99},
                      TIntegerCase{"SignThenBlank", QStringLiteral("- 5"), -99},
                      TIntegerCase{"Max", QStringLiteral("2147483647"), INT_MAX},
                      TIntegerCase{"Min", QStringLiteral("-2147483648"), INT_MIN},
                      TIntegerCase{"TooLarge", QStringLiteral("2147483648"), -99},
                      TIntegerCase{"FarTooLarge", QStringLiteral("99999999999999999999"), -99},
                      TIntegerCase{"TooSmall", QStringLiteral("-2147483649"), -99}),
    [](const auto& info) { return std::string(info.param.Name); });

// WriteInteger stores plain decimal text, so a string read sees "-15", sign included.
TEST_F(IniFileTest, WriteIntegerReadsBack) {
    TIniFile ini(Path());
    ini.WriteInteger(QStringLiteral("Config"), QStringLiteral("Rooms"), -15);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Rooms"), QString()),
              QStringLiteral("-15"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("Rooms"), 0), -15);
}

// A missing file gives defaults, DeleteKey and EraseSection do nothing, and none of these calls
// creates the file.
TEST_F(IniFileTest, MissingFileSectionOrKeyGivesDefaultsAndCreatesNothing) {
    TIniFile missing(Path(QStringLiteral("Install.ini")));
    EXPECT_EQ(missing.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(missing.ReadInteger(QStringLiteral("Config"), QStringLiteral("Key"), 7), 7);
    EXPECT_FALSE(missing.SectionExists(QStringLiteral("Config")));
    EXPECT_FALSE(missing.ValueExists(QStringLiteral("Config"), QStringLiteral("Key")));
    EXPECT_TRUE(missing.ReadSection(QStringLiteral("Config")).isEmpty());
    missing.DeleteKey(QStringLiteral("Config"), QStringLiteral("Key"));
    missing.EraseSection(QStringLiteral("Config"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Install.ini"))));

    // Second half: the file exists, but the section or key asked for does not.
    WriteBytes("[Config]\nKey=1\n");
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Other"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("Other"), 7), 7);
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Other")).isEmpty());
}

// The first [A] wins and the later [a] is hidden completely, so L is not found. Within the first
// section the first K wins over k.
TEST_F(IniFileTest, DuplicatesFirstOneWins) {
    WriteBytes("[A]\nK=1\nk=2\n[a]\nK=3\nL=4\n[B]\nM=5\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("L")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")), QStringList{QStringLiteral("K")});

    // Only the first matching line changes; k=2 and the hidden [a] stay as they were.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("9"));
    EXPECT_EQ(ReadBytes(), "[A]\nK=9\nk=2\n[a]\nK=3\nL=4\n[B]\nM=5\n");

    // Deleting must not bring the hidden duplicate to light.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
    // Both K=9 and k=2 went, as the expected bytes show; [a] still holds K=3 but stays hidden.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_EQ(ReadBytes(), "[A]\n[a]\nK=3\nL=4\n[B]\nM=5\n");

    // EraseSection removes both [A] and [a] with their lines.
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
    EXPECT_EQ(ReadBytes(), "[B]\nM=5\n");
}

TEST_F(IniFileTest, UnreadableFileIsAnErrorNotDefaults) {
    // A folder where the file should be: it exists but cannot be read. Going on
    // with defaults would let the next write replace the real file.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Config.ini")));
    // Both reading and writing must throw rather than fall back to defaults.
    TIniFile ini(Path());
    EXPECT_THROW(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Key"), QString()), THotelError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Config"), QStringLiteral("Key"), QStringLiteral("1")),
                 THotelError);
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(IniFileTest, FirstWriteCreatesTheFile) {
    // With no file to copy line ends from, LF is used. No blank line is put before the first
    // section.
    TIniFile ini(Path(QStringLiteral("Install.ini")));
    ini.WriteString(QStringLiteral("Install"), QStringLiteral("Path"), QStringLiteral("C:\\Hotel\\"));
    EXPECT_EQ(ReadBytes(QStringLiteral("Install.ini")), "[Install]\nPath=C:\\Hotel\\\n");
    // FileName returns the path exactly as it was given to the constructor.
    EXPECT_EQ(ini.FileName(), Path(QStringLiteral("Install.ini")));
}

// The missing folder is not created, and the error text names the file in native separators.
TEST_F(IniFileTest, WriteIntoMissingFolderThrowsNamingTheFile) {
    const QString path = Dir.filePath(QStringLiteral("NoSuchFolder/Config.ini"));
    TIniFile ini(path);
    try {
        ini.WriteString(QStringLiteral("Config"), QStringLiteral("Key"), QStringLiteral("1"));
        // Reaching this line means WriteString returned normally.
        FAIL() << "no error";
    } catch (const THotelError& error) {
        EXPECT_TRUE(error.Text().contains(QDir::toNativeSeparators(path))) << error.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Each refused combination of section, key and value.
struct TBadWriteCase {
    const char* Name;
    QString Section;
    QString Key;
    QString Value;
};

class IniFileBadWriteTest : public IniFileTest, public ::testing::WithParamInterface<TBadWriteCase> {};

// Such names and values would come back as something else (or as extra lines),
// so they are refused and the file stays as it was.
TEST_P(IniFileBadWriteTest, IsRefusedAndLeavesTheFile) {
    // The file is written beforehand, so after the throw it can be compared byte for byte.
    const TBadWriteCase& c = GetParam();
    WriteBytes("[Config]\nKey=1\n");
    EXPECT_THROW(TIniFile(Path()).WriteString(c.Section, c.Key, c.Value), THotelError);
    EXPECT_EQ(ReadBytes(), "[Config]\nKey=1\n");
}

// A section of " " trims to empty. = in a key would split at the next read. A key starting with ;
// would read back as a comment. A line feed or carriage return in a section or value would start a
// new line, since a carriage return alone also ends a line.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniFileBadWriteTest,
    ::testing::Values(
        TBadWriteCase{"EmptySection", QStringLiteral(" "), QStringLiteral("Key"), QStringLiteral("2")},
        TBadWriteCase{"EmptyKey", QStringLiteral("Config"), QString(), QStringLiteral("2")},
        TBadWriteCase{"EqualsInKey", QStringLiteral("Config"), QStringLiteral("a=b"), QStringLiteral("2")},
        TBadWriteCase{"CommentKey", QStringLiteral("Config"), QStringLiteral(";Key"), QStringLiteral("2")},
        TBadWriteCase{"LineBreakInSection", QStringLiteral("Con\nfig"), QStringLiteral("Key"),
                      QStringLiteral("2")},
        TBadWriteCase{"LineBreakInValue", QStringLiteral("Config"), QStringLiteral("Key"),
                      QStringLiteral("2\n[Other]")},
        TBadWriteCase{"CarriageReturnInValue", QStringLiteral("Config"), QStringLiteral("Key"),
                      QStringLiteral("2\r3")}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file as it comes from Windows: CRLF, comments, odd lines, spacing, a last
// line without line end.
const QByteArray HandWritten = "; Hotel settings\r\n"
                               "\r\n"
                               "[Config]\r\n"
                               "  DateFormat = dd.MM.yyyy \r\n"
                               "this line means nothing\r\n"
                               "; Currency=old\r\n"
                               "Currency=$,0.00;$-,0.00\r\n"
                               "\r\n"
                               "\r\n"
                               "; printer set-up\r\n"
                               "[Printer]\r\n"
                               "Name=Laser";

// Only the value part of the line is replaced: the leading spaces and " = " stay, the old trailing
// blank goes, and the CRLF stays.
TEST_F(IniFileTest, ChangingAKeyRewritesOnlyThatLine) {
    WriteBytes(HandWritten);
    TIniFile(Path()).WriteString(QStringLiteral("config"), QStringLiteral("DATEFORMAT"),
                                 QStringLiteral("d/M/yy"));

    // Builds the expected bytes from the original, so any other changed byte fails the test.
    QByteArray expected = HandWritten;
    expected.replace("  DateFormat = dd.MM.yyyy \r\n", "  DateFormat = d/M/yy\r\n");
    EXPECT_EQ(ReadBytes(), expected);

    TIniFile(Path()).WriteString(QStringLiteral("Printer"), QStringLiteral("Name"), QStringLiteral("Ink"));
    expected.replace("Name=Laser", "Name=Ink"); // still no line end after the last line
    EXPECT_EQ(ReadBytes(), expected);
}

// A new key goes right after the last key line of its section, before the blank lines and the
// comment above the next header, and takes the file's CRLF. In the last section, which has no
// final line end, Name=Laser gets a CRLF first and the new line gets one too.
TEST_F(IniFileTest, NewKeyGoesAfterTheSectionsLastLine) {
    WriteBytes(HandWritten);
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("Config"), QStringLiteral("Language"), QStringLiteral("de"));
    ini.WriteString(QStringLiteral("Printer"), QStringLiteral("Copies"), QStringLiteral("2"));

    QByteArray expected = HandWritten;
    expected.replace("Currency=$,0.00;$-,0.00\r\n", "Currency=$,0.00;$-,0.00\r\nLanguage=de\r\n");
    expected.replace("Name=Laser", "Name=Laser\r\nCopies=2\r\n");
    EXPECT_EQ(ReadBytes(), expected);
}

// HandWritten has no final line end, so one CRLF ends Name=Laser and a second one makes the blank
// line.
TEST_F(IniFileTest, NewSectionIsAppendedAfterABlankLine) {
    WriteBytes(HandWritten);
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("Guests"), QStringLiteral("Title"), QStringLiteral("Mr"));
    EXPECT_EQ(ReadBytes(), HandWritten + "\r\n\r\n[Guests]\r\nTitle=Mr\r\n");

    // No second blank line when the file already ends with one.
    WriteBytes("[A]\nK=1\n\n");
    // The same object is used after the file was replaced underneath it, so it must pick up the
    // new content before appending.
    ini.WriteString(QStringLiteral("B"), QStringLiteral("L"), QStringLiteral("2"));
    EXPECT_EQ(ReadBytes(), "[A]\nK=1\n\n[B]\nL=2\n");
}

// In an empty section the key follows the header directly, and the blank line before [B] stays.
TEST_F(IniFileTest, NewKeyInEmptySectionFollowsTheHeader) {
    WriteBytes("[A]\n\n[B]\nK=1\n");
    TIniFile(Path()).WriteString(QStringLiteral("A"), QStringLiteral("New"), QStringLiteral("x"));
    EXPECT_EQ(ReadBytes(), "[A]\nNew=x\n\n[B]\nK=1\n");
}

// Deleting an absent key leaves the file unchanged.
TEST_F(IniFileTest, DeleteKeyRemovesOnlyItsLine) {
    WriteBytes(HandWritten);
    TIniFile ini(Path());
    ini.DeleteKey(QStringLiteral("Config"), QStringLiteral("Currency"));
    ini.DeleteKey(QStringLiteral("Config"), QStringLiteral("NotThere"));

    QByteArray expected = HandWritten;
    expected.replace("Currency=$,0.00;$-,0.00\r\n", "");
    EXPECT_EQ(ReadBytes(), expected);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Config")), QStringList{QStringLiteral("DateFormat")});
}

// The section goes with its odd line, its comment, its keys and the blank lines after it. The
// blank line before it stays, and so does the comment directly above [Printer].
TEST_F(IniFileTest, EraseSectionKeepsTheCommentAboveTheNextSection) {
    WriteBytes(HandWritten);
    TIniFile ini(Path());
    ini.EraseSection(QStringLiteral("CONFIG"));
    EXPECT_EQ(ReadBytes(), "; Hotel settings\r\n"
                           "\r\n"
                           "; printer set-up\r\n"
                           "[Printer]\r\n"
                           "Name=Laser");
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Config")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Printer"), QStringLiteral("Name"), QString()),
              QStringLiteral("Laser"));
}

// ---------------------------------------------------------------------------
// Encodings

TEST_F(IniFileTest, Cp1252FileIsReadAndStaysCp1252) {
    // These bytes are not valid UTF-8, so the file is decoded as cp1252. The new line is encoded
    // in cp1252 too, so ü becomes one byte.
    WriteBytes("[Hotel]\r\nName=Caf\xE9 Rouge\r\nPrice=5 \x80\r\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hotel"), QStringLiteral("Name"), QString()),
              QStringLiteral("Café Rouge"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hotel"), QStringLiteral("Price"), QString()),
              QStringLiteral("5 €"));

    ini.WriteString(QStringLiteral("Hotel"), QStringLiteral("City"), QStringLiteral("Zürich"));
    EXPECT_EQ(ReadBytes(), "[Hotel]\r\nName=Caf\xE9 Rouge\r\nPrice=5 \x80\r\nCity=Z\xFCrich\r\n");
}

// The last byte starts a UTF-8 sequence that never ends: the file is cp1252,
// not UTF-8 with a broken character at the end.
TEST_F(IniFileTest, Cp1252FileEndingInAnAccentWithoutLineEnd) {
    // With a line end after E9 the same text would read the same; this case pins down the end of
    // the file.
    WriteBytes("[Hotel]\r\nName=Caf\xE9");
    EXPECT_EQ(TIniFile(Path()).ReadString(QStringLiteral("Hotel"), QStringLiteral("Name"), QString()),
              QStringLiteral("Café"));
}

// Ł has no cp1252 byte, so the whole file, comment line included, is written again as UTF-8
// without a byte-order mark. Reads afterwards decode it as UTF-8.
TEST_F(IniFileTest, ValueOutsideCp1252SwitchesTheFileToUtf8) {
    WriteBytes("; Caf\xE9 settings\r\n[Hotel]\r\nName=Caf\xE9\r\n");
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("Hotel"), QStringLiteral("Owner"), QStringLiteral("Łukasz"));

    EXPECT_EQ(ReadBytes(),
              "; Caf\xC3\xA9 settings\r\n[Hotel]\r\nName=Caf\xC3\xA9\r\nOwner=\xC5\x81ukasz\r\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hotel"), QStringLiteral("Name"), QString()),
              QStringLiteral("Café"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hotel"), QStringLiteral("Owner"), QString()),
              QStringLiteral("Łukasz"));
}

TEST_F(IniFileTest, EveryCp1252ByteDecodesAndEncodesBack) {
    // All 128 bytes from 0x80 to 0xFF, in order, with no line break among them.
    QByteArray high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    WriteBytes("[T]\nAll=" + high + "\n");
    TIniFile ini(Path());

    const QString all = ini.ReadString(QStringLiteral("T"), QStringLiteral("All"), QString());
    // Each byte must decode to exactly one UTF-16 unit, so the string has 128 characters.
    ASSERT_EQ(all.size(), 128);
    EXPECT_EQ(all[0x80 - 0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(all[0x81 - 0x80], QChar(0x0081)); // undefined in the code page: kept as C1 control
    EXPECT_EQ(all[0x85 - 0x80], QChar(0x2026)); // ellipsis
    EXPECT_EQ(all[0x8A - 0x80], QChar(0x0160)); // S with caron
    EXPECT_EQ(all[0x96 - 0x80], QChar(0x2013)); // en dash
    EXPECT_EQ(all[0x99 - 0x80], QChar(0x2122)); // trade mark sign
    EXPECT_EQ(all[0x9F - 0x80], QChar(0x0178)); // Y with diaeresis
    EXPECT_EQ(all[0xA0 - 0x80], QChar(0x00A0));
    EXPECT_EQ(all[0xE9 - 0x80], QChar(0x00E9));

    // Written back into the same (still cp1252) file, the text gives the same bytes.
    ini.WriteString(QStringLiteral("T"), QStringLiteral("Copy"), all);
    // Encoding the text back must give exactly the original byte for every one of the 128 values.
    EXPECT_EQ(ReadBytes(), "[T]\nAll=" + high + "\nCopy=" + high + "\n");
}

// The mark is not part of the first header, so [Hotel] is found. The file stays UTF-8, and ü is
// written as two bytes.
TEST_F(IniFileTest, Utf8ByteOrderMarkIsSkippedAndKept) {
    WriteBytes("\xEF\xBB\xBF[Hotel]\nName=Caf\xC3\xA9\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hotel"), QStringLiteral("Name"), QString()),
              QStringLiteral("Café"));

    ini.WriteString(QStringLiteral("Hotel"), QStringLiteral("City"), QStringLiteral("Zürich"));
    EXPECT_EQ(ReadBytes(), "\xEF\xBB\xBF[Hotel]\nName=Caf\xC3\xA9\nCity=Z\xC3\xBCrich\n");
}

// Windows editors save "Unicode" text as UTF-16 with a byte-order mark; such a
// file is read, and written back in its own encoding (8-bit lines appended to
// it would make it unreadable to every editor).
TEST_F(IniFileTest, Utf16FilesAreReadAndWrittenBackInUtf16) {
    const QString text = QStringLiteral("[Config]\r\nCurrency=€\r\nDBName=CDB2024.mdb\r\n");
    // Both byte orders run on the same path; WriteBytes replaces the file at the start of each
    // pass.
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "UTF-16LE" : "UTF-16BE");
        const auto encoding = littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE;
        // The encoder puts the byte-order mark first, as such editors do.
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        WriteBytes(encoder(text));
        TIniFile ini(Path());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("DBName"), QString()),
                  QStringLiteral("CDB2024.mdb"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Currency"), QString()),
                  QStringLiteral("€"));

        // A new section is appended after a blank line in the file's own encoding and byte order,
        // with its mark kept.
        ini.WriteString(QStringLiteral("Company"), QStringLiteral("Name"), QStringLiteral("Zoë's"));
        // A fresh encoder, so the expected bytes start with their own byte-order mark and match
        // from the first byte.
        QStringEncoder expected(encoding, QStringEncoder::Flag::WriteBom);
        EXPECT_EQ(ReadBytes(),
                  QByteArray(expected(text + QStringLiteral("\r\n[Company]\r\nName=Zoë's\r\n"))));
    }
}

// Lines that passed through a converter twice end in CR CR LF: the carriage
// returns are part of the line end, not of the value, and stay in the file.
TEST_F(IniFileTest, CarriageReturnsBeforeTheLineFeedEndTheLine) {
    // The new line gets the same CR CR LF ending as the lines before it.
    WriteBytes("[Install]\r\r\nDBFolder=data\r\r\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Install"), QStringLiteral("DBFolder"), QString()),
              QStringLiteral("data"));
    ini.WriteString(QStringLiteral("Install"), QStringLiteral("Other"), QStringLiteral("x"));
    EXPECT_EQ(ReadBytes(), "[Install]\r\r\nDBFolder=data\r\r\nOther=x\r\r\n");
}

// Files saved by old Macintosh editors end their lines in a carriage return
// alone: every key is read, and a write keeps those line ends.
TEST_F(IniFileTest, CarriageReturnsAloneEndTheLineAndStay) {
    // The blank line between the sections is "\r\r". Name=Inn has no final line end, so it gets a
    // "\r" before City=Bern, which ends in "\r" as well.
    WriteBytes("[Config]\rCurrency=EUR\rDBName=Hotel.mdb\r\r[Company]\rName=Inn");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("DBName"), QString()),
              QStringLiteral("Hotel.mdb"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Company"), QStringLiteral("Name"), QString()),
              QStringLiteral("Inn"));
    ini.WriteString(QStringLiteral("Config"), QStringLiteral("Currency"), QStringLiteral("CHF"));
    ini.WriteString(QStringLiteral("Company"), QStringLiteral("City"), QStringLiteral("Bern"));
    EXPECT_EQ(ReadBytes(), "[Config]\rCurrency=CHF\rDBName=Hotel.mdb\r\r[Company]\rName=Inn\rCity=Bern\r");
}

// The data folder may be shared with a group: a member could replace the
// settings file with a link to a file of another member's. Such a file is
// neither read nor written through; a pipe is refused, not waited on.
TEST_F(IniFileTest, ALinkOrAPipeIsNeverReadAndALinkIsReplacedNotFollowed) {
    // Stands for a file of another group member, outside the settings name.
    const QString elsewhere = Path(QStringLiteral("home-of-another.txt"));
    WriteBytes("[Config]\nCurrency=EUR\n", QStringLiteral("home-of-another.txt"));
    // Config.ini becomes a symbolic link to that file.
    ASSERT_TRUE(QFile::link(elsewhere, Path()));
    try {
        TIniFile(Path()).ReadString(QStringLiteral("Config"), QStringLiteral("Currency"), QString());
        FAIL() << "a link was read";
    } catch (const THotelError& e) {
        // The message tells the user why the file was refused.
        EXPECT_TRUE(e.Text().contains(QStringLiteral("is a link"))) << e.Text().toStdString();
    }
    // Install.ini lies in the program folder, which is the installer's own.
    EXPECT_EQ(TIniFile(Path(), TIniFile::TLinks::Followed)
                  .ReadString(QStringLiteral("Config"), QStringLiteral("Currency"), QString()),
              QStringLiteral("EUR"));

    // Removes the link itself; the file it pointed to stays.
    QFile::remove(Path());
    // A named pipe with no writer: opening it for reading would block, so the test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    try {
        TIniFile(Path()).ReadString(QStringLiteral("Config"), QStringLiteral("Currency"), QString());
        FAIL() << "a pipe was read";
    } catch (const THotelError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("not a regular file"))) << e.Text().toStdString();
    }
}

// A file is parsed once and again only after it changed on disk, whoever
// changed it.
TEST_F(IniFileTest, FileIsParsedOnceUntilItChanges) {
    // The file was written just now, so its modification time is recent.
    WriteBytes("[Grid]\nA=1\nB=2\n");
    // Files changed in the last moments are read every time (their time may
    // not show a second change yet); this one was written a while ago.
    QFile file(Path());
    // setFileTime works only on an open file; the content is left as it is.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    TIniFile ini(Path());
    // DiskReads counts parses for all objects together, so only the difference over the loop is
    // checked.
    const int before = TIniFile::DiskReads();
    // One hundred reads with the file unchanged must cost exactly one parse.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ini.ReadInteger(QStringLiteral("Grid"), QStringLiteral("A"), 0), 1);
    EXPECT_EQ(TIniFile::DiskReads() - before, 1);

    // Changed in place by another program, to the same size: seen at once.
    WriteBytes("[Grid]\nA=7\nB=2\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Grid"), QStringLiteral("A"), 0), 7);
    // Written through another object: seen.
    TIniFile(Path()).WriteInteger(QStringLiteral("Grid"), QStringLiteral("B"), 5);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Grid"), QStringLiteral("B"), 0), 5);
    // Removed: defaults again.
    QFile::remove(Path());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Grid"), QStringLiteral("A"), 0), 0);
}

} // namespace
