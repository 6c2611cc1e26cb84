#include "core/store/report_store.h"

#include "core/store/key_lists.h"

#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/platform/text_folding.h"
#include "core/store/report_conditions.h"
#include "core/store/reservation_records.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

TBoundSql TReportStore::AnalysisStatement(const QString& head, const TReportFilter& filter,
                                          const QStringList& tail) {
    // The period takes whole days: from the first day's midnight to the
    // last day's last second.
    TBoundSql sql;
    sql.Add(head + ReportDateColumn(filter.DateField) + QStringLiteral(" Between ? And ? "),
            {TSqlParam::Date(filter.From), TSqlParam::EndOfDay(filter.To)});
    sql.Add(ReportFilterConditions(filter));
    sql.Add(QStringLiteral("And Reservation.Status <> ? "), {int(StatusCancel)});
    for (const QString& piece : tail)
        sql.Add(piece);
    return sql;
}

void TReportStore::LoadAnalysisReport(TReportList& list, const TBoundSql& statement,
                                      const QStringList& fields) {
    OpenQuery(statement.Text, statement.Params);
    list.Clear();
    QList<TSqlField> columns;
    QList<bool> whole;
    for (const QString& field : fields) {
        columns << Main->FieldByName(field);
        whole << (field == QLatin1String("Nights"));
    }
    for (Main->First(); !Main->Eof(); Main->Next()) {
        QStringList values;
        values.reserve(columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // A sum of date differences is a whole number of nights, but the
            // engine gives it as a real (3.0, or 2.9999... for stays with a
            // time of day): it is written as the whole number it stands for.
            values << (whole[i] ? QString::number(std::llround(columns[i].AsFloat()))
                                : columns[i].AsString());
        }
        list.AddRow(values);
    }
}

namespace {
// The text a summed number reads as, as the engine's own sums read: the
// shortest form with the regional decimal separator ("2", "2.5").
QString SumText(double value) {
    QString text = QString::number(value, 'g', 15);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

struct TMergedRow {
    QStringList Names;
    quint32 Missing = 0; // bit n: name n is NULL rather than text
    std::array<double, 4> Sums{};
    size_t Hash = 0;
    bool MergedAway = false;
};

// A hash of the names as the engine's grouping compares them: letter case
// ignored (each code point case-folded), a missing name apart from an empty one.
size_t FoldedHash(const QStringList& names, quint32 missing) {
    size_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](char32_t code) {
        hash ^= code;
        hash *= 1099511628211ULL;
    };
    for (qsizetype n = 0; n < names.size(); ++n) {
        if (missing & (1u << n)) {
            mix(0x110000);
            continue;
        }
        const QString& text = names[n];
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t code = text[i].unicode();
            if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
                ++i;
            }
            mix(FoldedCodePoint(code));
        }
        mix(0x110001); // the end of one name
    }
    return hash;
}

bool SameNames(const TMergedRow& a, const TMergedRow& b) {
    if (a.Missing != b.Missing)
        return false;
    for (qsizetype n = 0; n < a.Names.size(); ++n)
        if (a.Names[n].compare(b.Names[n], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Rows whose names match as the engine's grouping compares them become one,
// at the place of the first; then the rows are ordered by the sums named in
// `order`, largest first, and listed with their sums as text.
void ListMergedRows(TReportList& list, std::vector<TMergedRow>& rows, const QList<bool>& wholeSums,
                    const QList<int>& order) {
    // Nearly always every row is its own, so the rows are only sorted by
    // their hashes to find the few that are not.
    for (TMergedRow& row : rows)
        row.Hash = FoldedHash(row.Names, row.Missing);
    std::vector<size_t> byHash(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        byHash[i] = i;
    std::sort(byHash.begin(), byHash.end(), [&rows](size_t a, size_t b) {
        return rows[a].Hash != rows[b].Hash ? rows[a].Hash < rows[b].Hash : a < b;
    });
    for (size_t i = 0; i < byHash.size(); ++i) {
        TMergedRow& first = rows[byHash[i]];
        if (first.MergedAway)
            continue;
        for (size_t j = i + 1; j < byHash.size() && rows[byHash[j]].Hash == first.Hash; ++j) {
            TMergedRow& other = rows[byHash[j]];
            if (other.MergedAway || !SameNames(first, other))
                continue;
            for (size_t k = 0; k < first.Sums.size(); ++k)
                first.Sums[k] += other.Sums[k];
            other.MergedAway = true;
        }
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const TMergedRow& row) { return row.MergedAway; }),
               rows.end());
    std::stable_sort(rows.begin(), rows.end(), [&order](const TMergedRow& a, const TMergedRow& b) {
        for (int sum : order)
            if (a.Sums[size_t(sum)] != b.Sums[size_t(sum)])
                return a.Sums[size_t(sum)] > b.Sums[size_t(sum)];
        return false;
    });
    list.Clear();
    for (TMergedRow& row : rows) {
        QStringList values = std::move(row.Names);
        values.reserve(values.size() + wholeSums.size());
        for (qsizetype i = 0; i < wholeSums.size(); ++i) {
            double& sum = row.Sums[size_t(i)];
            if (wholeSums[i])
                sum = double(std::llround(sum)); // the number its text shows
            values << (wholeSums[i] ? QString::number(qint64(sum)) : SumText(sum));
        }
        list.AddRow(std::move(values), std::span<const double>(row.Sums.data(), size_t(wholeSums.size())));
    }
}
} // namespace

void TReportStore::LoadMergedReport(TReportList& list, const TMergedReport& report) {
    Q_ASSERT(report.Sums.size() <= 4 && report.Names.size() <= 32);
    OpenQuery(report.Statement.Text, report.Statement.Params);
    QList<TSqlField> names, sums;
    for (const QString& name : report.Names)
        names << Main->FieldByName(name);
    for (const QString& sum : report.Sums)
        sums << Main->FieldByName(sum);
    std::vector<TMergedRow> rows;
    rows.reserve(size_t(Main->RecordCount()));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        TMergedRow row;
        row.Names.reserve(names.size() + sums.size());
        for (qsizetype n = 0; n < names.size(); ++n) {
            row.Names << names[n].AsString();
            if (names[n].IsNull())
                row.Missing |= 1u << n;
        }
        for (qsizetype i = 0; i < sums.size(); ++i)
            row.Sums[size_t(i)] = sums[i].AsFloat();
        rows.push_back(std::move(row));
    }
    ListMergedRows(list, rows, report.WholeSums, report.Order);
}

void TReportStore::LoadRoomReservationReport(TReportList& list, const TReportFilter& filter) {
    // Summed per room ID in the engine and merged by name here (see
    // LoadMergedReport): the same rows as grouping by the room's name, code
    // and type, without the engine sorting a year of reservations by three texts.
    // The unary "+" keeps the room ID from choosing the index: a room's
    // stays by departure date (ReservationRoomStay) would otherwise win for
    // the grouping's order, and a report by departure date would visit a
    // year of table rows instead of reading its covering index.
    const TBoundSql perRoom = AnalysisStatement(
        QStringLiteral("Select +Reservation.RoomID As RoomID, Sum(Reservation.CheckOutDate - "
                       "Reservation.CheckInDate) As "
                       "Nights, Sum(Reservation.RoomTotal) As RoomTotal, Sum(Reservation.Tax) As Tax, "
                       "Sum(Reservation.Total) As Total From Room, Reservation, Guest Where Room.ID = "
                       "+Reservation.RoomID And Guest.ID = Reservation.GuestID And "),
        filter,
        {QStringLiteral("And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "),
         QStringLiteral("Group By +Reservation.RoomID ")});
    TMergedReport report;
    report.Statement
        .Add(QStringLiteral("Select Room.Name, Room.Code, Room.RoomType, R.Nights, R.RoomTotal, R.Tax, "
                            "R.Total From ("))
        .Add(perRoom)
        .Add(QStringLiteral(") As R, Room Where Room.ID = R.RoomID "));
    report.Names = {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("RoomType")};
    report.Sums = {QStringLiteral("Nights"), QStringLiteral("RoomTotal"), QStringLiteral("Tax"),
                   QStringLiteral("Total")};
    report.WholeSums = {true, false, false, false};
    report.Order = {3}; // the total, largest first
    LoadMergedReport(list, report);
}

void TReportStore::LoadReservationSourceReport(TReportList& list, const TReportFilter& filter) {
    LoadAnalysisReport(
        list,
        AnalysisStatement(
            QStringLiteral("Select Reservation.Source, Count(Reservation.ID) As CountID, "
                           "Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As Nights, "
                           "Sum(Reservation.RoomTotal) As RoomTotal, Sum(Reservation.Tax) As Tax, "
                           "Sum(Reservation.Total) As Total From Reservation, Guest Where Guest.ID = "
                           "Reservation.GuestID And "),
            filter,
            {QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "),
             QStringLiteral("Group By Reservation.Source Order By Count(Reservation.ID) Desc, "
                            "Sum(Reservation.Total) Desc ")}),
        {QStringLiteral("Source"), QStringLiteral("CountID"), QStringLiteral("Nights"),
         QStringLiteral("RoomTotal"), QStringLiteral("Tax"), QStringLiteral("Total")});
}

void TReportStore::LoadLeadTimeReport(TReportList& list, const TReportFilter& filter) {
    LoadAnalysisReport(
        list,
        AnalysisStatement(
            QStringLiteral(
                "Select DateDiff('d', Reservation.BuildTime, Reservation.CheckInDate) As LeadTime, "
                "Count(Reservation.ID) As CountID From Reservation, Guest Where Guest.ID = "
                "Reservation.GuestID And "),
            filter,
            {QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "),
             QStringLiteral("Group By DateDiff('d', Reservation.BuildTime, Reservation.CheckInDate) "),
             QStringLiteral("Order By Count(Reservation.ID) Desc, LeadTime ")}),
        {QStringLiteral("LeadTime"), QStringLiteral("CountID")});
}

void TReportStore::LoadGuestReservationReport(TReportList& list, const TReportFilter& filter) {
    // The selected reservations are summed per guest here: grouping a year
    // of them in the engine sorts them all by guest, and sorting numbers
    // here is several times cheaper. The live guests' names are then read in
    // ID order beside the sums and merged by name, code and company: the
    // rows of grouping by those three texts. Without a condition on the
    // guest, the reservations need no guest at all.
    const bool guestFilter = FiltersOnGuest(filter);
    const TBoundSql stays = AnalysisStatement(
        guestFilter ? QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - "
                                     "Reservation.CheckInDate As Nights, Reservation.Total From Reservation, "
                                     "Guest Where Guest.ID = Reservation.GuestID And ")
                    : QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - "
                                     "Reservation.CheckInDate As Nights, Reservation.Total From Reservation "
                                     "Where "),
        filter,
        {guestFilter ? QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ")
                     : QStringLiteral("And Reservation.IsDelete = 0 ")});
    enum { Reservations, Nights, Total };
    struct TGuestSums {
        qint64 GuestID = 0;
        std::array<double, 3> Sums{};
    };
    std::vector<TGuestSums> perGuest;
    {
        TSqlStatement rows = Connection().PrepareJet(stays.Text, stays.Params);
        while (rows.Step())
            perGuest.push_back({rows.ColumnInteger(0), {1, rows.ColumnFloat(1), rows.ColumnFloat(2)}});
    }
    // Each guest's reservations in a run, summed into its first; stable, so
    // each sum adds in the order the engine read the rows.
    std::stable_sort(perGuest.begin(), perGuest.end(),
                     [](const TGuestSums& a, const TGuestSums& b) { return a.GuestID < b.GuestID; });
    size_t guests = 0;
    for (size_t i = 0; i < perGuest.size(); ++guests) {
        TGuestSums sum = perGuest[i];
        for (++i; i < perGuest.size() && perGuest[i].GuestID == sum.GuestID; ++i)
            for (size_t k = 0; k < sum.Sums.size(); ++k)
                sum.Sums[k] += perGuest[i].Sums[k];
        perGuest[guests] = sum;
    }
    perGuest.resize(guests);

    std::vector<TMergedRow> merged;
    merged.reserve(perGuest.size());
    if (!perGuest.empty()) {
        // The guests summed, read by their keys in ID order (runs of them),
        // walked beside the sums: a year's guests, not every guest of the
        // hotel's history. A guest deleted since is not among the rows read.
        std::vector<int> keys;
        keys.reserve(perGuest.size());
        for (const TGuestSums& sums : perGuest)
            keys.push_back(int(sums.GuestID));
        auto next = perGuest.cbegin();
        for (const TBoundSql& run : KeyListConditions(QStringLiteral("ID"), keys)) {
            TSqlStatement rows =
                Connection().PrepareJet(QStringLiteral("Select ID, Name, Code, Company From Guest Where ") +
                                            run.Text + QStringLiteral(" And IsDelete = 0 Order By ID"),
                                        run.Params);
            while (next != perGuest.cend() && rows.Step()) {
                const qint64 id = rows.ColumnInteger(0);
                while (next != perGuest.cend() && next->GuestID < id)
                    ++next; // a guest deleted since
                if (next == perGuest.cend() || next->GuestID != id)
                    continue;
                TMergedRow row;
                row.Names.reserve(6);
                for (int n = 0; n < 3; ++n) {
                    if (rows.ColumnType(n + 1) == TSqlStatement::TColumnType::Null)
                        row.Missing |= 1u << n;
                    row.Names << rows.ColumnText(n + 1);
                }
                std::copy(next->Sums.begin(), next->Sums.end(), row.Sums.begin());
                merged.push_back(std::move(row));
            }
        }
    }
    // The total, then the reservations, largest first.
    ListMergedRows(list, merged, {true, true, false}, {Total, Reservations});
}

void TReportStore::LoadRevenueByPayType(TReportList& list, const TReportFilter& filter) {
    // Without a condition on the guest, the few deleted guests are left out
    // as one set instead of looking up the guest of every reservation.
    const bool guestFilter = FiltersOnGuest(filter);
    LoadAnalysisReport(
        list,
        AnalysisStatement(
            guestFilter ? QStringLiteral("Select Reservation.PayType, Count(Reservation.ID) As CountID, "
                                         "Sum(Reservation.Total) As Total From Reservation, Guest Where "
                                         "Guest.ID = Reservation.GuestID And ")
                        : QStringLiteral("Select Reservation.PayType, Count(Reservation.ID) As CountID, "
                                         "Sum(Reservation.Total) As Total From Reservation Where "),
            filter,
            {guestFilter
                 ? QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ")
                 : QStringLiteral("And Reservation.IsDelete = 0 And Reservation.GuestID Not In (Select "
                                  "ID From Guest Where IsDelete <> 0) "),
             QStringLiteral(
                 "Group By Reservation.PayType Order By Sum(Reservation.Total) Desc, Reservation.PayType ")}),
        {QStringLiteral("PayType"), QStringLiteral("CountID"), QStringLiteral("Total")});
}
