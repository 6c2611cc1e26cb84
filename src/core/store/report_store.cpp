#include "core/store/report_store.h"

#include "core/platform/date_time.h"
#include "core/platform/number_format.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/sql_statement.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/reservation_records.h"

#include <QHash>
#include <QLocale>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
QString DayText(const QDate& date) {
    return DateToText(TDateTime::FromDate(date));
}

// True when the filter has a condition on the reservation's guest.
bool FiltersOnGuest(const TReportFilter& filter) {
    return filter.LookupColumn.startsWith(QLatin1String("Guest.")) || !filter.MemberCondition.isEmpty() ||
           filter.FieldCondition.contains(QLatin1String("Guest."));
}

QString Ratio(int part, int total) {
    return total == 0 ? QStringLiteral("0")
                      : FormatNumber(QStringLiteral("0.00"), double(part) / total * 100);
}
} // namespace

QString TReportStore::AnalysisStatement(const QString& head, const TReportFilter& f,
                                        const QStringList& tail) {
    QString sql =
        Format(head, {f.DateColumn,
                      FormatDateTime(QStringLiteral("yyyy-mm-dd 00.00.00"), TDateTime::FromDate(f.From)),
                      FormatDateTime(QStringLiteral("yyyy-mm-dd 23.59.59"), TDateTime::FromDate(f.To))});
    // A yes/no column filters on 0 too.
    if (!f.LookupColumn.isEmpty() &&
        (f.LookupValue > 0 || f.LookupColumn == QLatin1String("Room.CanSmoking")))
        sql += Format(QStringLiteral("And %s = %d "), {f.LookupColumn, f.LookupValue});
    if (!f.MemberCondition.isEmpty())
        sql += Format(QStringLiteral("And %s "), {f.MemberCondition});
    if (!f.FieldCondition.isEmpty())
        sql += Format(QStringLiteral("And %s "), {f.FieldCondition});
    sql += Format(QStringLiteral("And Reservation.Status <> %d "), {int(StatusCancel)});
    for (const QString& piece : tail)
        sql += piece;
    return sql;
}

void TReportStore::LoadAnalysisReport(TReportList& list, const QString& statement,
                                      const QStringList& fields) {
    OpenQuery(statement);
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
            mix(code < 0x80 ? (code >= 'A' && code <= 'Z' ? code + 32 : code) : QChar::toCaseFolded(code));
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
    OpenQuery(report.Statement);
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
    const QString perRoom = AnalysisStatement(
        QStringLiteral(
            "Select Reservation.RoomID, Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As "
            "Nights, Sum(Reservation.RoomTotal) As RoomTotal, Sum(Reservation.Tax) As Tax, "
            "Sum(Reservation.Total) As Total From Room, Reservation, Guest Where Room.ID = "
            "Reservation.RoomID And Guest.ID = Reservation.GuestID And %s Between #%s# And #%s# "),
        filter,
        {QStringLiteral("And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "),
         QStringLiteral("Group By Reservation.RoomID ")});
    TMergedReport report;
    report.Statement =
        QStringLiteral("Select Room.Name, Room.Code, Room.RoomType, R.Nights, R.RoomTotal, R.Tax, "
                       "R.Total From (") +
        perRoom + QStringLiteral(") As R, Room Where Room.ID = R.RoomID ");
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
                           "Reservation.GuestID And %s Between #%s# And #%s# "),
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
                "Reservation.GuestID And %s Between #%s# And #%s# "),
            filter,
            {QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 "),
             QStringLiteral("Group By DateDiff('d', Reservation.BuildTime, Reservation.CheckInDate) "),
             QStringLiteral("Order By Count(Reservation.ID) Desc ")}),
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
    const QString stays = AnalysisStatement(
        guestFilter ? QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - "
                                     "Reservation.CheckInDate As Nights, Reservation.Total From Reservation, "
                                     "Guest Where Guest.ID = Reservation.GuestID And %s Between #%s# And #%s# ")
                    : QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - "
                                     "Reservation.CheckInDate As Nights, Reservation.Total From Reservation "
                                     "Where %s Between #%s# And #%s# "),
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
        TSqlStatement rows = Connection().Prepare(Connection().Translate(stays), stays);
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
        // The live guests in the span of IDs summed, in ID order, walked
        // beside the sums: reading the span through is far cheaper than
        // asking for each of tens of thousands of guests.
        const QString names = QStringLiteral("Select ID, Name, Code, Company From Guest Where IsDelete = 0 And "
                                             "ID Between %1 And %2 Order By ID")
                                  .arg(perGuest.front().GuestID)
                                  .arg(perGuest.back().GuestID);
        TSqlStatement rows = Connection().Prepare(Connection().Translate(names), names);
        auto next = perGuest.cbegin();
        while (next != perGuest.cend() && rows.Step()) {
            const qint64 id = rows.ColumnInteger(0);
            while (next != perGuest.cend() && next->GuestID < id)
                ++next; // a guest deleted since, or not one of the live ones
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
    // The total, then the reservations, largest first.
    ListMergedRows(list, merged, {true, true, false}, {Total, Reservations});
}

void TReportStore::LoadOccupancyRatio(TReportList& list, const QDate& day) {
    list.Clear();
    const QString d = DayText(day);
    const QString next = DayText(day.addDays(1));
    // One count of the live rooms and one of those with a stay on the day
    // (the overlap test of the free-room search, cancelled stays left out),
    // in place of one query per room.
    OpenQuery(QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 "));
    const int total = Main->IntegerOf("CountID");
    // A room is taken when a stay covers the day or arrives on it. The two
    // halves are asked apart so each can use an index: stays in the house,
    // per room by departure date; arrivals of the day, one short range.
    OpenQuery(Format(
        QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 And (Exists (Select R.ID "
                       "From Reservation R Where R.RoomID = Room.ID And R.IsDelete = 0 And R.Status <> "
                       "%d And R.CheckInDate <= #%s# And R.CheckOutDate > #%s#) Or Room.ID In (Select "
                       "R.RoomID From Reservation R Where R.RoomID Is Not Null And R.IsDelete = 0 And "
                       "R.Status <> %d And R.CheckInDate >= #%s# And R.CheckInDate < #%s#)) "),
        {int(StatusCancel), d, d, int(StatusCancel), d, next}));
    const int occupied = Main->IntegerOf("CountID");
    const int vacant = total - occupied;
    list.AddRow({QStringLiteral("Occupancy"), QString::number(occupied), Ratio(occupied, total)});
    list.AddRow({QStringLiteral("Vacancy"), QString::number(vacant), Ratio(vacant, total)});
}

void TReportStore::LoadDailyOccupancy(TReportList& list, const QDate& day) {
    const TDateTime when = TDateTime::FromDate(day);
    if (when.Serial() < 10000)
        return; // an unset date picker: nothing to show, nothing cleared
    const QString d = DayText(day);
    OpenQuery(Format(
        QStringLiteral("Select R.*, T.RoomType, G.Country, G.Company From Reservation R, Room T, Guest G "
                       "Where R.CheckInDate <= #%s# And R.CheckOutDate >= #%s# And R.IsDelete = 0 And "
                       "T.ID = R.RoomID And G.ID = R.GuestID And T.IsDelete = 0 And R.Status <> %d "),
        {d, d, int(StatusCancel)}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next()) {
        const QString checkIn = Main->TextOf("CheckInDate").left(10);
        const QString checkOut = Main->TextOf("CheckOutDate").left(10);
        QString status;
        if (checkIn == d)
            status = QStringLiteral("Check In");
        else if (checkOut == d)
            status = QStringLiteral("Check Out");
        list.AddRow({Main->TextOf("Room"), Main->TextOf("RoomType"), Main->TextOf("GuestName"),
                     Main->TextOf("Country"), Main->TextOf("Company"), status});
    }
}

void TReportStore::LoadServiceReport(TReportList& list, const QDate& from, const QDate& to) {
    // Only what was sold on live bookings counts: the services of a deleted
    // or cancelled reservation, and those of one still being entered (not
    // saved yet, ReservationID 0), were never sold.
    OpenQuery(Format(
        QStringLiteral("Select S.Name, S.ServiceType, RS.SumQty, RS.SumTotal From (Select L.ServiceID, "
                       "Sum(L.Quantity) As SumQty, Sum(L.Amount) As SumTotal From ReservationService L, "
                       "Reservation R Where L.IsDelete = 0 And L.CreateTime Between #%s# And #%s# And R.ID "
                       "= L.ReservationID And R.IsDelete = 0 And R.Status <> %d Group By L.ServiceID) As "
                       "RS, Service As S Where RS.ServiceID = S.ID Order By SumQty "),
        {DayText(from), FormatDateTime(QStringLiteral("yyyy-mm-dd 23.59.59"), TDateTime::FromDate(to)),
         int(StatusCancel)}));
    list.Clear();
    for (Main->First(); !Main->Eof(); Main->Next())
        list.AddRow({Main->TextOf("Name"), Main->TextOf("ServiceType"), Main->TextOf("SumQty"),
                     FloatToText(Main->FloatOf("SumTotal"))});
}

namespace {
// The day of a stored date-time ("yyyy-mm-dd" and maybe a time), read
// straight from its digits; an invalid date for any other text.
QDate DayOf(const QString& text) {
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    return QDate(parts[0], parts[1], parts[2]);
}

TNightState StateOfNight(int night, int nights, int status) {
    if (status == StatusNoShow)
        return TNightState::NoShow;
    if (night == 0)
        return TNightState::Arriving;
    return night == nights - 1 ? TNightState::Departing : TNightState::InHouse;
}
} // namespace

void TReportStore::LoadRoomSearchGrid(TRoomSearchList& list, const QString& guestText, const QDate& from,
                                      const QDate& to, const QString& roomText) {
    if (!from.isValid() || !to.isValid() || to < from) {
        list.Clear();
        return;
    }
    const QString roomFilter = roomText.isEmpty() ? QString()
                                                  : Format(QStringLiteral("And Name Like %s "),
                                                           {QuotedStr(roomText + QLatin1Char('%'))});
    OpenQuery(QStringLiteral("Select ID, Name From Room Where IsDelete = 0 ") + roomFilter +
              QStringLiteral("Order By Name "));
    const int days = int(from.daysTo(to)) + 1;
    QHash<int, int> rowOfRoom; // room ID -> index in rows
    std::vector<std::unique_ptr<TRoomSearch>> rows;
    for (Main->First(); !Main->Eof(); Main->Next()) {
        auto row = std::make_unique<TRoomSearch>();
        row->RoomID = Main->IntegerOf("ID");
        row->RoomName = Main->TextOf("Name");
        row->Days = QStringList(days, QString());
        row->Nights = QVector<TRoomNight>(days);
        rowOfRoom.insert(row->RoomID, int(rows.size()));
        rows.push_back(std::move(row));
    }
    std::vector<bool> guestFound(rows.size(), false);
    // One statement for the whole period over the listed rooms (the room
    // filter again, as a sub-select rather than a list of IDs), spread over
    // the cells here.
    if (!rows.empty()) {
        // A stay reaching into the period departs after its first day and at
        // most the longest stay on record after its last one. With that upper
        // bound each room's stays are read from the index by departure date
        // over the period and a little beyond, not to the end of the
        // bookings, which costs most for a period years back. The longest
        // stay comes from the index on a stay's length.
        OpenQuery(QStringLiteral("Select Max(CheckOutDate - CheckInDate) As Nights From Reservation "));
        const double longest = qMax(0.0, Main->FloatOf("Nights"));
        const QDate lastDeparture =
            longest < 365.0 * 1000 ? to.addDays(qint64(std::ceil(longest)) + 1) : QDate();
        const QString departureBound =
            lastDeparture.isValid() && lastDeparture.year() <= 9999
                ? Format(QStringLiteral("And CheckOutDate < #%s# "), {DayText(lastDeparture)})
                : QString();
        // Neither a sub-select of the listed rooms nor an order: the rooms
        // not listed are skipped here, and the stays are put in booking
        // order (by ID) here, which decides whose name a shared night shows
        // first and whose state its cell takes. Read once, front to back:
        // no copy of the tens of thousands of rows is kept.
        Main->OpenForwardOnly(Format(
            QStringLiteral("Select ID, GuestName, RoomID, Status, CheckInDate, CheckOutDate From Reservation "
                           "Where IsDelete = 0 And Status <> %d And CheckInDate <= #%s# And CheckOutDate > "
                           "#%s# %s"),
            {int(StatusCancel), DayText(to), DayText(from), departureBound}));
        // A year of a large hotel is tens of thousands of stays: the fields
        // are found once, not by name on every row.
        const TSqlField idField = Main->FieldByName(QStringLiteral("ID"));
        const TSqlField guestField = Main->FieldByName(QStringLiteral("GuestName"));
        const TSqlField roomField = Main->FieldByName(QStringLiteral("RoomID"));
        const TSqlField statusField = Main->FieldByName(QStringLiteral("Status"));
        const TSqlField checkInField = Main->FieldByName(QStringLiteral("CheckInDate"));
        const TSqlField checkOutField = Main->FieldByName(QStringLiteral("CheckOutDate"));
        struct TStay {
            int ID;
            int Row;
            int Status;
            QDate CheckIn;
            QDate CheckOut;
            QString Guest;
        };
        std::vector<TStay> stays;
        for (; !Main->Eof(); Main->Next()) {
            const auto found = rowOfRoom.constFind(roomField.AsInteger());
            if (found == rowOfRoom.constEnd())
                continue;
            const QDate checkIn = DayOf(checkInField.AsString());
            const QDate checkOut = DayOf(checkOutField.AsString());
            if (!checkIn.isValid() || !checkOut.isValid())
                continue;
            stays.push_back({idField.AsInteger(), *found, statusField.AsInteger(), checkIn, checkOut,
                             guestField.AsString()});
        }
        std::sort(stays.begin(), stays.end(), [](const TStay& a, const TStay& b) { return a.ID < b.ID; });
        for (const TStay& stay : stays) {
            TRoomSearch& row = *rows[size_t(stay.Row)];
            if (!guestText.isEmpty() && stay.Guest.contains(guestText, Qt::CaseInsensitive))
                guestFound[size_t(stay.Row)] = true;
            const int nights = int(stay.CheckIn.daysTo(stay.CheckOut));
            const int offset = int(from.daysTo(stay.CheckIn)); // the stay's first night as a cell index
            const int first = qMax(0, offset);
            const int last = qMin(days - 1, offset + nights - 1); // the departure day is free
            for (int k = first; k <= last; ++k) {
                TRoomNight& night = row.Nights[k];
                if (night.Stays++ == 0) {
                    row.Days[k] = stay.Guest;
                    night.ReservationID = stay.ID;
                    night.State = StateOfNight(k - offset, nights, stay.Status);
                } else {
                    row.Days[k] += QStringLiteral(" / ") + stay.Guest;
                }
            }
        }
    }
    list.Clear();
    for (size_t i = 0; i < rows.size(); ++i)
        if (guestText.isEmpty() || guestFound[i])
            list.Add(std::move(rows[i]));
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
                                         "Guest.ID = Reservation.GuestID And %s Between #%s# And #%s# ")
                        : QStringLiteral("Select Reservation.PayType, Count(Reservation.ID) As CountID, "
                                         "Sum(Reservation.Total) As Total From Reservation Where %s Between "
                                         "#%s# And #%s# "),
            filter,
            {guestFilter ? QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ")
                         : QStringLiteral("And Reservation.IsDelete = 0 And Reservation.GuestID Not In (Select "
                                          "ID From Guest Where IsDelete <> 0) "),
             QStringLiteral("Group By Reservation.PayType Order By Sum(Reservation.Total) Desc ")}),
        {QStringLiteral("PayType"), QStringLiteral("CountID"), QStringLiteral("Total")});
}

void TReportStore::LoadPeriodOccupancy(TPeriodOccupancyList& list, const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid() || to < from) {
        list.Clear();
        return;
    }
    OpenQuery(QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 "));
    const int rooms = Main->IntegerOf("CountID");
    // Stays that have a night in the period, taken together by their dates:
    // a year of a large hotel has tens of thousands of stays but far fewer
    // pairs of dates, which are then spread over the days here (read once,
    // front to back).
    Main->OpenForwardOnly(Format(
        QStringLiteral("Select CheckInDate, CheckOutDate, Count(ID) As Stays, Sum(RoomTotal) As Revenue From "
                       "Reservation Where IsDelete = 0 And Status <> %d And CheckOutDate > #%s# And "
                       "CheckInDate < #%s# And RoomID In (Select ID From Room Where IsDelete = 0) Group By "
                       "CheckInDate, CheckOutDate "),
        {int(StatusCancel), DayText(from), DayText(to.addDays(1))}));
    const int days = int(from.daysTo(to)) + 1;
    std::vector<qint64> sold(size_t(days), 0);
    std::vector<double> revenue(size_t(days), 0.0);
    const TSqlField checkInField = Main->FieldByName(QStringLiteral("CheckInDate"));
    const TSqlField checkOutField = Main->FieldByName(QStringLiteral("CheckOutDate"));
    const TSqlField staysField = Main->FieldByName(QStringLiteral("Stays"));
    const TSqlField revenueField = Main->FieldByName(QStringLiteral("Revenue"));
    for (; !Main->Eof(); Main->Next()) {
        const QDate checkIn = DayOf(checkInField.AsString());
        const QDate checkOut = DayOf(checkOutField.AsString());
        if (!checkIn.isValid() || !checkOut.isValid() || checkOut <= checkIn)
            continue; // no night to count (a stay left on its day of arrival)
        const qint64 stays = staysField.AsLargeInt();
        const double perNight = revenueField.AsFloat() / double(checkIn.daysTo(checkOut));
        const qint64 first = qMax<qint64>(0, from.daysTo(checkIn));
        const qint64 end = qMin<qint64>(days, from.daysTo(checkOut)); // the departure day is no night
        for (qint64 k = first; k < end; ++k) {
            sold[size_t(k)] += stays;
            revenue[size_t(k)] += perNight;
        }
    }
    std::vector<std::unique_ptr<TOccupancyFigures>> rows;
    rows.reserve(size_t(days));
    for (int k = 0; k < days; ++k) {
        auto row = std::make_unique<TOccupancyFigures>();
        row->Day = from.addDays(k);
        row->RoomNightsAvailable = rooms;
        row->RoomNightsSold = int(sold[size_t(k)]);
        row->RoomRevenue = revenue[size_t(k)];
        rows.push_back(std::move(row));
    }
    list.Clear();
    for (auto& row : rows)
        list.Add(std::move(row));
}
