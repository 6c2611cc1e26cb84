// The guest selection dialog's search by a part of the name answers from the
// full-text index of names. It must find exactly the guests that reading
// every live guest finds: the same letter-case rule (also for letters whose
// folding is not the lower case, such as the Greek final sigma), the same
// first 200 in ID order, the member codes that start with the text, and the
// index kept right through renames, deletions and rows written by SQL.
// The check for another guest with the same e-mail or phone, run at every
// guest save, reads the indexes of the guests' contacts, not every guest.

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "support/temp_hotel.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Characters whose folding tells the collation from the engine's own: ASCII
// of both cases, accents (kept), the sigmas, the Kelvin sign and the long s
// (folded to ASCII letters), the sharp s and its capital, Cyrillic, a
// character beyond the basic plane, and the search's own special characters.
const QStringList& CharacterPool() {
    static const QStringList pool = [] {
        QStringList chars;
        for (const char* c :
             {"a",      "A",      "b", "B",      "k", "K", "s",          "S", "e", "E", "n", "N", " ",
              "'",      "-",      "%", "_",      "[", "]", "\"",         "*", "é", "É", "ς", "σ", "Σ",
              "\u212A", "\u017F", "ß", "\u1E9E", "д", "Д", "\U0001F600", "İ", "ı", "i", "I"})
            chars << QString::fromUtf8(c);
        return chars;
    }();
    return pool;
}

QString RandomText(QRandomGenerator& random, int shortest, int longest) {
    const QStringList& pool = CharacterPool();
    QString text;
    const int length = random.bounded(shortest, longest + 1);
    for (int i = 0; i < length; ++i)
        text += pool[random.bounded(int(pool.size()))];
    return text;
}

// A part of a stored name with some letters in the other case, or any text.
QString RandomSearch(QRandomGenerator& random, const QStringList& names) {
    if (random.bounded(4) == 0)
        return RandomText(random, 1, 5);
    const QString& name = names[random.bounded(int(names.size()))];
    const int from = random.bounded(int(name.size()));
    QString part = name.mid(from, random.bounded(1, 7));
    for (QChar& c : part)
        if (random.bounded(2) == 0)
            c = c.isUpper() ? c.toLower() : c.toUpper();
    return part;
}

std::vector<int> FoundIDs(TFrameManager& store, const QString& name, const QString& phone = QString()) {
    TGuestList list;
    store.FindGuests(list, name, QString(), phone);
    std::vector<int> ids;
    for (const auto& guest : list)
        ids.push_back(guest->ID);
    return ids;
}

TEST(GuestNameSearch, FindsWhatReadingEveryGuestFinds) {
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    TSqlConnection& connection = hotel.Connection();
    ASSERT_TRUE(connection.HasSearchIndex(QStringLiteral("GuestNameSearch")));

    QRandomGenerator random(20261214);
    QStringList names;
    std::vector<int> ids;
    {
        TTransaction transaction(connection);
        for (int i = 0; i < 600; ++i) {
            TGuest guest;
            // Many share a part ("Tour"), so that more than 200 are found.
            guest.Name = (i % 2 == 0 ? QStringLiteral("Tour ") : QString()) + RandomText(random, 2, 12);
            guest.Code = RandomText(random, 0, 4);
            guest.Phone1 = i % 2 ? QStringLiteral("555-01%1").arg(i % 10) : QString();
            store.SaveGuest(guest);
            names << guest.Name;
            ids.push_back(guest.ID);
        }
        // What the index must follow: renames, deletions by the program,
        // rows changed, added and removed by SQL as another tool would.
        for (int i = 0; i < 600; i += 7) {
            TGuest guest;
            store.LoadGuest(ids[size_t(i)], guest);
            guest.Name = RandomText(random, 3, 10);
            store.SaveGuest(guest);
            names << guest.Name;
        }
        for (int i = 3; i < 600; i += 11)
            store.DeleteGuest(ids[size_t(i)]);
        TSqlDataset sql(connection);
        sql.ExecSql(QStringLiteral("Update Guest Set IsDelete = 0 Where ID = ?"), {ids[14]}); // deleted, back
        sql.ExecSql(QStringLiteral("Update Guest Set Name = ? Where ID = ?"),
                    {QStringLiteral("Σίσυφος"), ids[5]});
        sql.ExecSql(QStringLiteral("Delete From Guest Where ID = ?"), {ids[8]});
        sql.ExecSql(QStringLiteral("Insert Into Guest (Name, Code, IsDelete) Values (?, ?, 0)"),
                    {QStringLiteral("ΣΊΣΥΦΟΣ Tour"), QStringLiteral("x")});
        names << QStringLiteral("Σίσυφος");
        transaction.Commit();
    }

    QStringList searches{QStringLiteral("ΣΊΣΥΦΟς"),  QStringLiteral("tour"),         QStringLiteral("TOUR "),
                         QStringLiteral("\u212Aes"), QStringLiteral("ss\u017F"),     QStringLiteral("[%]"),
                         QStringLiteral("\"\"\""),   QStringLiteral("no such guest")};
    for (int i = 0; i < 300; ++i)
        searches << RandomSearch(random, names);
    std::vector<std::vector<int>> byIndex;
    for (const QString& search : searches)
        byIndex.push_back(
            FoundIDs(store, search, search.size() % 5 == 0 ? QStringLiteral("555") : QString()));
    EXPECT_EQ(byIndex[1].size(), 200u) << "the common part finds more than 200";

    // The same searches reading every live guest: the file without its index.
    connection.ExecuteNative(QStringLiteral("DROP TABLE GuestNameSearch;"));
    connection.ReloadSchema();
    ASSERT_FALSE(connection.HasSearchIndex(QStringLiteral("GuestNameSearch")));
    for (qsizetype i = 0; i < searches.size(); ++i)
        EXPECT_EQ(
            byIndex[size_t(i)],
            FoundIDs(store, searches[i], searches[i].size() % 5 == 0 ? QStringLiteral("555") : QString()))
            << "search \"" << searches[i].toStdString() << "\"";
}

TEST(GuestContactCheck, ReadsTheContactIndexesNotEveryGuest) {
    TTempHotel hotel;
    TFrameManager& store = hotel.Store();
    TGuest anna;
    anna.Name = QStringLiteral("Anna");
    anna.EMail = QStringLiteral("anna@example.org");
    anna.Phone2 = QStringLiteral("555-0102");
    store.SaveGuest(anna);

    QStringList statements;
    TSqlParams lastParams;
    hotel.Connection().WatchStatements([&](const QString& jet, const TSqlParams& params) {
        statements << jet;
        lastParams = params;
    });
    TGuest found;
    EXPECT_TRUE(store.FindGuestWithContact(0, QStringLiteral(" ANNA@example.org "), {}, found));
    EXPECT_TRUE(store.FindGuestWithContact(0, QString(), {QStringLiteral("555-0102")}, found));
    EXPECT_EQ(found.ID, anna.ID);
    EXPECT_FALSE(store.FindGuestWithContact(anna.ID, QStringLiteral("anna@example.org"),
                                            {QStringLiteral("555-0102"), QStringLiteral("555-0199")}, found));
    hotel.Connection().WatchStatements({});
    ASSERT_FALSE(statements.isEmpty());

    // The last statement, with every kind of contact, as the engine plans it.
    TSqlStatement plan = hotel.Connection().Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                                    hotel.Connection().Translate(statements.last()));
    QStringList steps;
    while (plan.Step())
        steps << plan.ColumnText(3);
    const QString shown = steps.join(QLatin1String(" | "));
    for (const char* index : {"GuestEMail", "GuestPhone1", "GuestPhone2", "GuestPhone3"})
        EXPECT_TRUE(shown.contains(QLatin1String(index))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("SCAN Guest"))) << shown.toStdString();
}

} // namespace
