#include "core/store/report_store.h"

#include "core/platform/number_format.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/reservation_records.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

// "And (...) ": the room of a stay is one of the live rooms (their IDs in
// order). A few runs of consecutive IDs become ranges of the room's number,
// which the engine checks in the index row it reads; more runs, a look-up.
TBoundSql LiveRoomCondition(const std::vector<int>& liveRooms) {
    constexpr size_t MostRanges = 8;
    std::vector<std::pair<int, int>> runs;
    for (const int id : liveRooms) {
        if (!runs.empty() && runs.back().second + 1 == id)
            runs.back().second = id;
        else
            runs.emplace_back(id, id);
    }
    TBoundSql condition;
    if (runs.empty())
        return condition.Add(QStringLiteral("And 0 = 1 ")); // no room, no stay counted
    if (runs.size() > MostRanges)
        return condition.Add(QStringLiteral("And RoomID In (Select ID From Room Where IsDelete = 0) "));
    condition.Add(QStringLiteral("And ("));
    for (size_t i = 0; i < runs.size(); ++i)
        // The plus keeps the engine from reading the stays by room instead of by date.
        condition.Add(i == 0 ? QStringLiteral("+RoomID Between ? And ? ")
                             : QStringLiteral("Or +RoomID Between ? And ? "),
                      {runs[i].first, runs[i].second});
    return condition.Add(QStringLiteral(") "));
}

QString Ratio(int part, int total) {
    return total == 0 ? QStringLiteral("0")
                      : FormatNumber(QStringLiteral("0.00"), double(part) / total * 100);
}

// A live room is taken on a day when a stay that is not cancelled covers
// the day's night or arrives that day (one that arrives and leaves the same
// day holds the room that day too); a stay departing that day frees it. The
// two halves are asked apart so each can use an index: stays in the house,
// per room by departure date; arrivals of the day, one short range. The
// occupancy ratio and the rooms taken by room type both count these rooms.
const QString TakenRoomCondition =
    QStringLiteral("Room.IsDelete = 0 And (Exists (Select R.ID From Reservation R Where R.RoomID = Room.ID "
                   "And R.IsDelete = 0 And R.Status <> ? And R.CheckInDate <= ? And R.CheckOutDate > ?) Or "
                   "Room.ID In (Select R.RoomID From Reservation R Where R.RoomID Is Not Null And R.IsDelete "
                   "= 0 And R.Status <> ? And R.CheckInDate >= ? And R.CheckInDate < ?)) ");

TSqlParams TakenRoomParams(const QDate& day) {
    const TSqlParam midnight = TSqlParam::Date(day);
    const TSqlParam nextDay = TSqlParam::Date(day.addDays(1));
    return {int(StatusCancel), midnight, midnight, int(StatusCancel), midnight, nextDay};
}
} // namespace

void TReportStore::LoadOccupancyRatio(TReportList& list, const QDate& day) {
    list.Clear();
    // One count of the live rooms and one of those with a stay on the day
    // (the overlap test of the free-room search, cancelled stays left out),
    // in place of one query per room.
    OpenQuery(QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 "));
    const int total = Main->IntegerOf("CountID");
    OpenQuery(QStringLiteral("Select Count(ID) As CountID From Room Where ") + TakenRoomCondition,
              TakenRoomParams(day));
    const int occupied = Main->IntegerOf("CountID");
    const int vacant = total - occupied;
    list.AddRow({QStringLiteral("Occupancy"), QString::number(occupied), Ratio(occupied, total)});
    list.AddRow({QStringLiteral("Vacancy"), QString::number(vacant), Ratio(vacant, total)});
}

void TReportStore::LoadDailyOccupancy(TReportList& list, const QDate& day) {
    const TDateTime when = TDateTime::FromDate(day);
    if (when.Serial() < 10000)
        return; // an unset date picker: nothing to show, nothing cleared
    // Stays in the house over the day, its arrivals and its departures.
    const TSqlParam midnight = TSqlParam::Date(day);
    OpenQuery(
        QStringLiteral("Select R.*, T.RoomType, G.Country, G.Company From Reservation R, Room T, Guest G "
                       "Where R.CheckInDate <= ? And R.CheckOutDate >= ? And R.IsDelete = 0 And T.ID = "
                       "R.RoomID And G.ID = R.GuestID And T.IsDelete = 0 And R.Status <> ? "
                       "Order By R.RoomID, R.CheckInDate, R.ID "),
        {midnight, midnight, int(StatusCancel)});
    const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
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

void TReportStore::LoadRoomsTakenByType(TReportList& list, const QDate& day) {
    if (!day.isValid()) {
        list.Clear();
        return;
    }
    OpenQuery(QStringLiteral("Select Room.RoomType, Count(Room.ID) As Rooms From Room Where ") +
                  TakenRoomCondition +
                  QStringLiteral("Group By Room.RoomType Order By Count(Room.ID) Desc, Room.RoomType "),
              TakenRoomParams(day));
    list.Clear();
    const TSqlField type = Main->FieldByName(QStringLiteral("RoomType"));
    const TSqlField rooms = Main->FieldByName(QStringLiteral("Rooms"));
    for (Main->First(); !Main->Eof(); Main->Next()) {
        const double taken = double(rooms.AsInteger());
        list.AddRow(QStringList{type.AsString(), QString::number(rooms.AsInteger())},
                    std::span<const double>(&taken, 1));
    }
}

void TReportStore::LoadServiceReport(TReportList& list, const QDate& from, const QDate& to) {
    // Only what was sold on live bookings counts: the services of a deleted
    // or cancelled reservation, and those of one still being entered (not
    // saved yet, ReservationID 0), were never sold.
    OpenQuery(
        QStringLiteral("Select S.Name, S.ServiceType, RS.SumQty, RS.SumTotal From (Select L.ServiceID, "
                       "Sum(L.Quantity) As SumQty, Sum(L.Amount) As SumTotal From ReservationService L, "
                       "Reservation R Where L.IsDelete = 0 And L.CreateTime Between ? And ? And R.ID = "
                       "L.ReservationID And R.IsDelete = 0 And R.Status <> ? Group By L.ServiceID) As RS, "
                       "Service As S Where RS.ServiceID = S.ID Order By SumQty, S.Name, S.ID "),
        {TSqlParam::Date(from), TSqlParam::EndOfDay(to), int(StatusCancel)});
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

void TReportStore::LoadRoomSearchGrid(TRoomSearchList& list, const QString& typedGuest, const QDate& from,
                                      const QDate& to, const QString& roomText) {
    if (!from.isValid() || !to.isValid() || to < from) {
        list.Clear();
        return;
    }
    // A guest's name holds no control characters (they are never stored),
    // so a typed one is left out of the search, as the room text's is.
    const QString guestText = WithoutControlCharacters(typedGuest);
    // The room text is a prefix found as typed: its "%", "_" and "[" are
    // letters of a room's name, not wildcards.
    if (roomText.isEmpty())
        OpenQuery(QStringLiteral("Select ID, Name From Room Where IsDelete = 0 Order By Name "));
    else
        OpenQuery(
            QStringLiteral("Select ID, Name From Room Where IsDelete = 0 And Name Like ? Order By Name "),
            {TSqlParam::StartsWith(roomText)});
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
        const bool bounded = lastDeparture.isValid() && lastDeparture.year() <= 9999;
        // Neither a sub-select of the listed rooms nor an order: the rooms
        // not listed are skipped here, and the stays are put in booking
        // order (by ID) here, which decides whose name a shared night shows
        // first and whose state its cell takes. Read once, front to back:
        // no copy of the tens of thousands of rows is kept.
        const QString inPeriod =
            QStringLiteral("Select ID, GuestName, RoomID, Status, CheckInDate, CheckOutDate From Reservation "
                           "Where IsDelete = 0 And Status <> ? And CheckInDate <= ? And CheckOutDate > ? ");
        TSqlParams params{int(StatusCancel), TSqlParam::Date(to), TSqlParam::Date(from)};
        if (bounded)
            params.push_back(TSqlParam::Date(lastDeparture));
        Main->OpenForwardOnly(bounded ? inPeriod + QStringLiteral("And CheckOutDate < ? ") : inPeriod,
                              params);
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

void TReportStore::LoadPeriodOccupancy(TPeriodOccupancyList& list, const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid() || to < from) {
        list.Clear();
        return;
    }
    // The live rooms, read once: their count is the nights available each
    // day, and only their stays are counted. Checked for each of a decade's
    // 350,000 stays, a look-up of the room costs a third of the statement;
    // rooms numbered without gaps (a hotel that never deleted one, or a few)
    // are checked by comparing the room's number with the ends of each run.
    const std::vector<int> liveRooms =
        ReadKeys(QStringLiteral("Select ID From Room Where IsDelete = 0 Order By ID "), {});
    const int rooms = int(liveRooms.size());
    TBoundSql stays;
    stays.Add(
        QStringLiteral("Select CheckInDate, CheckOutDate, Count(ID) As Stays, Sum(RoomTotal) As Revenue "
                       "From Reservation Where IsDelete = 0 And Status <> ? And CheckOutDate > ? And "
                       "CheckInDate < ? "),
        {int(StatusCancel), TSqlParam::Date(from), TSqlParam::Date(to.addDays(1))});
    stays.Add(LiveRoomCondition(liveRooms));
    // Stays that have a night in the period, taken together by their dates:
    // a year of a large hotel has tens of thousands of stays but far fewer
    // pairs of dates, which are then spread over the days here (read once,
    // front to back).
    stays.Add(QStringLiteral("Group By CheckInDate, CheckOutDate "));
    Main->OpenForwardOnly(stays.Text, stays.Params);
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
