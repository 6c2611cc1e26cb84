// A "starts with" search asked as a range of the collation in front of the
// Like must find exactly what the Like alone finds, for every letter case and
// accent: a range one character too narrow drops guests from the search
// without a word. Random names and prefixes, compared with the real collation
// and like() on an indexed column.

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_range.h"
#include "core/platform/value_conversions.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartsWithRange, BoundsFoldTheLastCharacterUpwards) {
    struct TCase {
        const char* Prefix;
        const char* Lower;
        const char* Upper;
    };
    const TCase cases[] = {
        {"Sm", "sm", "sn"},
        {"SMITH", "smith", "smiti"},
        {"Émi", "émi", "émj"},
        {"O'", "o'", "o("},
        {"x~", "x~", "x\u00a0"}, // DEL and the C1 controls are skipped: quoting drops
                                 // them
        {"a@", "a@", "aa"},      // '@' + 1 is 'A', which folds to 'a': still above '@'
        {"", "", ""},
    };
    for (const TCase& c : cases) {
        const TTextRange range = StartsWithRange(QString::fromUtf8(c.Prefix));
        EXPECT_EQ(range.Lower, QString::fromUtf8(c.Lower)) << c.Prefix;
        EXPECT_EQ(range.Upper, QString::fromUtf8(c.Upper)) << c.Prefix;
    }
    // U+2129 is followed by the Kelvin sign, which folds to 'k', far below it:
    // no upper bound rather than a range that leaves matches out.
    EXPECT_TRUE(StartsWithRange(QString(QChar(0x2129))).Upper.isEmpty());
}

QString RandomText(QRandomGenerator& random, int maxLength) {
    // Letters in both cases, accented and other scripts, signs around the
    // folding edges ('@', '`', '{', U+2129 before the Kelvin sign), digits.
    static const QString alphabet =
        QString::fromUtf8("aAbBmMnNsSzZéÉèÈüÜßẞøØœŒσΣςπΠжЖяЯ@`{~0 9'-") + QChar(0x2129) + QChar(0x212A);
    QString text;
    const int length = 1 + int(random.bounded(maxLength));
    for (int i = 0; i < length; ++i)
        text += alphabet[int(random.bounded(int(alphabet.size())))];
    return text;
}

TEST(StartsWithRange, FindsWhatTheLikeAloneFinds) {
    QTemporaryDir dir;
    TSqlConnection db;
    db.Open(dir.filePath(QStringLiteral("names.db")), TSqlConnection::TOpenMode::CreateIfMissing);
    db.ExecuteNative(QStringLiteral("CREATE TABLE Guest (ID INTEGER PRIMARY KEY, Name TEXT COLLATE UNOCASE);"
                                    "CREATE INDEX GuestName ON Guest (Name);"));
    QRandomGenerator random(20261213);
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << RandomText(random, 6);
    db.ReloadSchema();
    {
        TTransaction transaction(db);
        for (const QString& name : names)
            db.ExecuteJet(QStringLiteral("Insert Into Guest (Name) Values (?)"), {name});
        transaction.Commit();
    }

    const auto idsOf = [&db](const QString& condition, const TSqlParams& params) {
        TSqlDataset query(db);
        query.Open(QStringLiteral("Select ID From Guest Where ") + condition + QStringLiteral(" Order By ID"),
                   params);
        QList<int> ids;
        for (query.First(); !query.Eof(); query.Next())
            ids << query.Field(0).AsInteger();
        return ids;
    };
    for (int round = 0; round < 400; ++round) {
        // Half the prefixes are the start of a stored name in another letter case.
        QString prefix = round % 2 == 0
                             ? RandomText(random, 3)
                             : names[int(random.bounded(int(names.size())))].left(1 + int(random.bounded(3)));
        if (round % 4 == 1)
            prefix = prefix.toUpper();
        const QString pattern = prefix + QLatin1Char('%');
        const TTextRange range = StartsWithRange(prefix);
        const QList<int> expected = idsOf(QStringLiteral("Name Like ?"), {pattern});
        const QList<int> bounded =
            range.Upper.isEmpty() ? idsOf(QStringLiteral("Name >= ? And Name Like ?"), {range.Lower, pattern})
                                  : idsOf(QStringLiteral("Name >= ? And Name < ? And Name Like ?"),
                                          {range.Lower, range.Upper, pattern});
        ASSERT_EQ(bounded, expected) << qPrintable(prefix);
    }
}

} // namespace
