// A long guest list sorted by name takes its order from the store (the
// index of live guests' names) instead of reading every guest to sort them:
// the rows come out exactly as the grid's own sort would put them, for names
// of every kind, in both directions, and no guest is read for it.

#include "core/platform/sql_statement.h"
#include "core/store/guest_records.h"
#include "support/temp_hotel.h"
#include "ui/widgets/grid_model.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace {

// Names as guests bring them: letter case, accents, letters whose case
// folding is special (ß, final sigma, dotted I), characters beyond the basic
// plane beside the highest of it, blanks, empty names and namesakes.
QString RandomName(std::mt19937& random) {
    static const QStringList pieces = {
        QStringLiteral("anna"),    QStringLiteral("Anna"),    QStringLiteral("ANNA"),
        QStringLiteral("Ánna"),    QStringLiteral("äbel"),    QStringLiteral("Zoë"),
        QStringLiteral("zoe"),     QStringLiteral("Straße"),  QStringLiteral("STRASSE"),
        QStringLiteral("ẞ"),       QStringLiteral("Σίσυφος"), QStringLiteral("σς"),
        QStringLiteral("İpek"),    QStringLiteral("ipek"),    QStringLiteral("ı"),
        QStringLiteral("Ａ"),      QStringLiteral("😀"),       QStringLiteral("𝔄"),
        QStringLiteral("o'Brien"), QStringLiteral("O'BRIEN"), QStringLiteral(" "),
        QStringLiteral("-"),       QStringLiteral("1"),       QStringLiteral("_"),
        QStringLiteral("ǅ"),       QStringLiteral("ǆ"),       QStringLiteral("Ǆ"),
        QStringLiteral("ﬁ"),
    };
    std::uniform_int_distribution<int> count(0, 3);
    std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1);
    QString name;
    for (int i = count(random); i > 0; --i)
        name += pieces[piece(random)];
    return name;
}

// The records in the order the model shows them.
std::vector<int> ShownRecords(TGuestList& list, Qt::SortOrder order) {
    TGuestDataSource source(list);
    TGridModel model;
    model.SetSource(&source);
    TGridColumn name;
    name.Name = QStringLiteral("colName");
    name.SourceColumn = source.ColumnIndex(QStringLiteral("Name"));
    model.Columns() << name;
    model.SetSort(0, order);
    model.Rebuild();
    std::vector<int> records;
    for (int position = 0; position < model.DataRowCount(); ++position)
        records.push_back(model.RecordAtPosition(position));
    return records;
}

QList<int> IDsOf(const TGuestList& list, const std::vector<int>& records) {
    QList<int> ids;
    for (const int record : records)
        ids << list.Item(record)->ID;
    return ids;
}

TEST(GridStoreOrder, GuestsSortedByNameInTheStoreAsTheGridSortsThemWithoutReadingThem) {
    TTempHotel hotel;
    std::mt19937 random(20261214);
    TSqlStatement insert =
        hotel.Connection().Prepare(QStringLiteral("INSERT INTO Guest (Name, IsDelete) VALUES (?, ?)"));
    std::bernoulli_distribution deleted(0.1);
    for (int i = 0; i < 600; ++i)
        insert.Text(RandomName(random)).Integer(deleted(random) ? 1 : 0).Execute();
    const auto groups = hotel.Store().LoadGuestGroups();
    const TGroup& allGuests = *groups->Item(0);

    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(order == Qt::AscendingOrder ? "ascending" : "descending");
        // The list the guests section shows (read a page at a time), and the
        // same guests read whole, which the grid sorts itself.
        TGuestList paged, whole;
        hotel.Store().LoadGuests(paged, allGuests, {QStringLiteral("Name")});
        hotel.Store().LoadGuests(whole, allGuests);
        ASSERT_GT(whole.Count(), 500);
        ASSERT_EQ(paged.Count(), whole.Count());

        const std::vector<int> fromStore = ShownRecords(paged, order);
        int read = 0;
        for (int i = 0; i < paged.Count(); ++i)
            read += paged.IsRead(i) ? 1 : 0;
        EXPECT_EQ(read, 0) << "guests read to sort the list";
        EXPECT_EQ(IDsOf(paged, fromStore), IDsOf(whole, ShownRecords(whole, order)));
    }
}

} // namespace
