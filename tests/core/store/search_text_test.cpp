// Texts typed into search boxes and editors reach the database as meant:
// wildcards typed by the user are found as characters, a control character
// pasted into a name is left out (it used to break every later search), and
// an absurdly long search text finds nothing instead of failing.

#include "core/platform/errors.h"
#include "core/platform/value_conversions.h"
#include "support/temp_hotel.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class SearchTextTest : public ::testing::Test {
protected:
    TTempHotel Hotel;
    TFrameManager& Store = Hotel.Store();

    void AddGuest(const QString& name) {
        TGuest guest;
        guest.Name = name;
        Store.SaveGuest(guest);
    }
    QStringList FoundGuests(const QString& name) {
        TGuestList list;
        Store.FindGuests(list, name, QString(), QString());
        QStringList names;
        for (const auto& guest : list)
            names << guest->Name;
        names.sort();
        return names;
    }
    void AddRoom(const QString& name) {
        TRoom room;
        room.Name = name;
        room.AdultNum = 2;
        room.Status = 1;
        Store.SaveRoom(room);
    }
    QStringList FreeRooms(const QString& prefix) {
        TRoomList list;
        Store.FindFreeRooms(list, 1, 0, TDateTime::FromDate(QDate(2024, 5, 1)),
                            TDateTime::FromDate(QDate(2024, 5, 2)), 0, prefix);
        QStringList names;
        for (const auto& room : list)
            names << room->Name;
        names.sort();
        return names;
    }
};

TEST_F(SearchTextTest, WildcardsTypedByTheUserAreFoundAsTyped) {
    for (const char* name : {"101", "111", "1_1", "10%", "1[2]"})
        AddRoom(QString::fromLatin1(name));
    const struct {
        const char* Typed;
        QStringList Found;
    } cases[] = {
        {"1_", {QStringLiteral("1_1")}},
        {"1_1", {QStringLiteral("1_1")}},
        {"10%", {QStringLiteral("10%")}},
        {"%", {}},
        {"1[", {QStringLiteral("1[2]")}},
        {"1",
         {QStringLiteral("101"), QStringLiteral("10%"), QStringLiteral("111"), QStringLiteral("1[2]"),
          QStringLiteral("1_1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        QStringList expected = c.Found;
        expected.sort();
        EXPECT_EQ(FreeRooms(QString::fromLatin1(c.Typed)), expected);
    }
}

TEST_F(SearchTextTest, ControlCharactersAreLeftOutOfWhatIsStored) {
    AddGuest(QStringLiteral("Nul") + QChar(0) + QStringLiteral("Guest"));
    AddGuest(QStringLiteral("Bell\aGuest"));
    AddGuest(QStringLiteral("Multi\nLine\tName"));

    EXPECT_EQ(FoundGuests(QStringLiteral("Nul")), QStringList{QStringLiteral("NulGuest")});
    EXPECT_EQ(FoundGuests(QStringLiteral("Bell")), QStringList{QStringLiteral("BellGuest")});
    // Line breaks and tabs are text a memo may hold: kept.
    EXPECT_EQ(FoundGuests(QStringLiteral("Multi")), QStringList{QStringLiteral("Multi\nLine\tName")});
    // A NUL typed into the search box is left out too.
    EXPECT_EQ(FoundGuests(QStringLiteral("Nul") + QChar(0)), QStringList{QStringLiteral("NulGuest")});
}

TEST_F(SearchTextTest, AVeryLongSearchTextFindsNothingAndFailsNot) {
    AddGuest(QStringLiteral("Anna"));
    const QString longText = QStringLiteral("A") + QString(50000, QLatin1Char('x'));
    EXPECT_NO_THROW(EXPECT_TRUE(FoundGuests(longText).isEmpty()));
    EXPECT_NO_THROW(EXPECT_TRUE(FreeRooms(longText).isEmpty()));
}

TEST(LikeLiteral, PutsTheWildcardsInBrackets) {
    EXPECT_EQ(LikeLiteral(QStringLiteral("50%_[x]")), QStringLiteral("50[%][_][[]x]"));
    EXPECT_EQ(LikeLiteral(QString(300, QLatin1Char('a'))).size(), MaxSearchTextLength);
}

} // namespace
