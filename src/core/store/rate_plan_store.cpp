#include "core/store/rate_plan_store.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/key_lists.h"
#include "core/store/lookup_records.h"

#include <QDate>
#include <algorithm>

QString TRatePlanStore::LoadRatePlanYear(int year) {
    if (year == 0)
        year = QDate::currentDate().year();
    OpenQuery(QStringLiteral("Select * From RatePlan Where [Year] = ? "), {year});
    return Main->RecordCount() == 1 ? Main->TextOf("RateTypeIDStr") : QString();
}

void TRatePlanStore::SaveRatePlanYear(int year, const QString& text) {
    // Delete and insert belong together: a failed insert must not lose the year.
    TTransaction transaction(Connection());
    ExecQuery(QStringLiteral("Delete From RatePlan Where [Year] = ? "), {year});
    ExecQuery(QStringLiteral("Insert Into RatePlan ([Year], RateTypeIDStr) Values(?, ?)"), {year, text});
    transaction.Commit();
}

QList<int> TRatePlanStore::LoadRatePlanDays(int year) {
    const QString text = LoadRatePlanYear(year);
    if (!text.isEmpty() && !IsCompleteRatePlanText(year, text))
        qCWarning(lcStore).noquote() << "the rate plan of" << year << "has"
                                     << text.count(QLatin1Char('|')) + 1 << "entries for"
                                     << QDate(year, 1, 1).daysInYear()
                                     << "days; used padded with 0 or cut to the year";
    return RatePlanDays(year, text);
}

QList<int> TRatePlanStore::UpdateRatePlan(const TRatePlanUpdate& update) {
    const QList<int> years = YearsOfRange(update.Begin, update.End);
    // All the years of the range or none: a failure in a later year must not
    // leave the earlier ones changed.
    TTransaction transaction(Connection());
    for (int year : years) {
        QList<int> days = LoadRatePlanDays(year);
        AssignRateType(days, year, update);
        SaveRatePlanYear(year, RatePlanText(days));
    }
    transaction.Commit();
    return years;
}

QList<TRatePlanStore::TStayNight> TRatePlanStore::StayNights(TDateTime checkIn, TDateTime checkOut) {
    QList<TStayNight> nights;
    const QDate firstDate = checkIn.Date();
    const QDate lastDate = checkOut.Date();
    const int firstYear = firstDate.year();
    const int lastYear = lastDate.year();
    for (int year = firstYear; year <= lastYear; ++year) {
        // The year's entries as views of its text, as SplitText cuts them
        // (an empty text has none, a lone "|" one empty entry): only the
        // stay's few nights become texts of their own.
        const QString planText = LoadRatePlanYear(year);
        QList<QStringView> plan;
        if (planText == QLatin1String("|"))
            plan << QStringView();
        else if (!planText.isEmpty())
            plan = QStringView(planText).split(u'|');
        const QDate january1(year, 1, 1);
        const int days = january1.daysInYear();
        // Only the days from the check-in date to the check-out date can be
        // nights of the stay: the rest of the year is not looked at.
        const int from = year == firstYear ? std::max(0, int(january1.daysTo(firstDate))) : 0;
        const int to = year == lastYear ? std::min(days - 1, int(january1.daysTo(lastDate))) : days - 1;
        for (int index = from; index <= to; ++index) {
            // Whole days compared with the given values: a check-in with a
            // time of day leaves its own date out.
            const TDateTime day = TDateTime::FromDate(january1.addDays(index));
            if (checkIn <= day && day < checkOut) {
                // Days of a year without a plan, and beyond the end of a short plan text, have no entry.
                const bool planned = index < plan.size();
                nights << TStayNight{january1.addDays(index), planned,
                                     planned ? plan[index].toString() : QString()};
            }
        }
    }
    return nights;
}

QStringList TRatePlanStore::PlanEntriesForStay(TDateTime checkIn, TDateTime checkOut) {
    QStringList entries;
    for (const TStayNight& night : StayNights(checkIn, checkOut))
        if (night.Planned)
            entries << night.Entry;
    return entries;
}

namespace {
// The prices of a rate row, its columns named as the pricing statements read them.
TRatePrices PricesOfRow(TSqlDataset& row) {
    TRatePrices prices;
    prices.SingleFirst = row.FloatOf("SingleFirst");
    prices.SingleExtension = row.FloatOf("SingleExtension");
    prices.MultiFirst = row.FloatOf("MultiFirst");
    prices.MultiExtension = row.FloatOf("MultiExtension");
    prices.ChildFirst = row.FloatOf("ChildFirst");
    prices.ChildExtension = row.FloatOf("ChildExtension");
    prices.InfantFirst = row.FloatOf("InfantFirst");
    prices.InfantExtension = row.FloatOf("InfantExtension");
    return prices;
}
} // namespace

void TRatePlanStore::ReadPricingTables(TPricingTables& tables, const QList<int>& roomIDs) {
    tables.Rates.clear();
    tables.RoomTypeOfRoom.clear();
    // One room (the reservation editor's price): its type's active rates
    // joined to the room in one statement. A room whose type has no active
    // rate is then not in the tables, which prices its nights at 0 as a
    // type without rates would.
    if (roomIDs.size() == 1) {
        OpenQuery(
            QStringLiteral("Select Room.ID As RoomID, Rate.RoomTypeID, Rate.RateTypeID, Rate.SingleFirst, "
                           "Rate.SingleExtension, Rate.MultiFirst, Rate.MultiExtension, Rate.ChildFirst, "
                           "Rate.ChildExtension, Rate.InfantFirst, Rate.InfantExtension From Room, Rate "
                           "Where Room.ID = ? And Rate.RoomTypeID = Room.RoomTypeID And Rate.IsDelete = 0 "
                           "And Rate.Status = 1 Order By Rate.ID "),
            {roomIDs.first()});
        for (Main->First(); !Main->Eof(); Main->Next()) {
            const int roomType = Main->IntegerOf("RoomTypeID");
            tables.RoomTypeOfRoom.insert(Main->IntegerOf("RoomID"), roomType);
            const QPair<int, int> key(roomType, Main->IntegerOf("RateTypeID"));
            if (!tables.Rates.contains(key))
                tables.Rates.insert(key, PricesOfRow(*Main));
        }
        return;
    }
    // A room's type is read whatever the room's state, like the pricing join.
    const std::vector<int> rooms(roomIDs.begin(), roomIDs.end());
    std::vector<int> roomTypes;
    for (const TBoundSql& run : KeyListConditions(QStringLiteral("ID"), rooms)) {
        OpenQuery(QStringLiteral("Select ID, RoomTypeID From Room Where ") + run.Text, run.Params);
        for (Main->First(); !Main->Eof(); Main->Next()) {
            const int roomType = Main->IntegerOf("RoomTypeID");
            tables.RoomTypeOfRoom.insert(Main->IntegerOf("ID"), roomType);
            if (std::find(roomTypes.begin(), roomTypes.end(), roomType) == roomTypes.end())
                roomTypes.push_back(roomType);
        }
    }
    // The active rates of those rooms' types only. A run holds every rate of
    // its types, so the first rate of a type and rate type by ID is found
    // within one run.
    for (const TBoundSql& run : KeyListConditions(QStringLiteral("RoomTypeID"), roomTypes)) {
        OpenQuery(QStringLiteral("Select RoomTypeID, RateTypeID, SingleFirst, SingleExtension, MultiFirst, "
                                 "MultiExtension, ChildFirst, ChildExtension, InfantFirst, InfantExtension "
                                 "From Rate Where IsDelete = 0 And Status = 1 And ") +
                      run.Text + QStringLiteral(" Order By ID "),
                  run.Params);
        for (Main->First(); !Main->Eof(); Main->Next()) {
            const QPair<int, int> key(Main->IntegerOf("RoomTypeID"), Main->IntegerOf("RateTypeID"));
            if (tables.Rates.contains(key))
                continue;
            tables.Rates.insert(key, PricesOfRow(*Main));
        }
    }
}

const TRatePrices* TRatePlanStore::RatesOfNight(const TPricingTables& tables, int roomID,
                                                const QString& entry) {
    const auto roomType = tables.RoomTypeOfRoom.constFind(roomID);
    if (roomType == tables.RoomTypeOfRoom.constEnd())
        return nullptr;
    const auto rate = tables.Rates.constFind(qMakePair(roomType.value(), TextToInt(entry)));
    return rate == tables.Rates.constEnd() ? nullptr : &rate.value();
}

double TRatePlanStore::PriceTotal(const TPricingTables& tables, int roomID, const QList<TStayNight>& nights,
                                  int adults, int children, int infants) {
    double total = 0;
    bool first = true; // the first night in a stored plan takes the "First" prices
    for (const TStayNight& night : nights) {
        if (!night.Planned)
            continue;
        const TRatePrices* rates = RatesOfNight(tables, roomID, night.Entry);
        total += NightAmount(rates ? *rates : TRatePrices(), first, adults, children, infants);
        first = false;
    }
    return total;
}

std::unique_ptr<TRateSelect> TRatePlanStore::PriceNights(const TPricingTables& tables, int roomID,
                                                         const QList<TStayNight>& nights, int adults,
                                                         int children, int infants) {
    auto option = std::make_unique<TRateSelect>(PlanOptionID);
    option->Name = PlanOptionName;
    int priced = 0; // nights in a stored plan so far: the first of them takes the "First" prices
    for (const TStayNight& night : nights) {
        TPlanNight planNight;
        planNight.Date = night.Date;
        if (night.Planned) {
            // No room or no active rate: every price is 0.
            const TRatePrices* rates = RatesOfNight(tables, roomID, night.Entry);
            const double amount =
                NightAmount(rates ? *rates : TRatePrices(), priced == 0, adults, children, infants);
            ++priced;
            option->DailyAmounts << NightAmountText(amount);
            option->NightAmounts << amount;
            option->Total += amount;
            planNight.State = rates ? TPlanNight::Priced : TPlanNight::NoRate;
            planNight.Amount = amount;
            planNight.RateTypeID = TextToInt(night.Entry);
        }
        option->Nights << planNight;
    }
    return option;
}

bool TRatePlanStore::AnyPlanned(const QList<TStayNight>& nights) {
    for (const TStayNight& night : nights)
        if (night.Planned)
            return true;
    return false;
}

void TRatePlanStore::PricePlanOption(TRateSelectList& list, int roomID, TDateTime checkIn, TDateTime checkOut,
                                     int adults, int children, int infants) {
    list.Clear();
    const QList<TStayNight> nights = StayNights(checkIn, checkOut);
    if (!AnyPlanned(nights))
        return;
    TPricingTables tables;
    ReadPricingTables(tables, {roomID});
    list.Add(PriceNights(tables, roomID, nights, adults, children, infants));
}

double TRatePlanStore::PlanPriceForRoom(int roomID, TDateTime checkIn, TDateTime checkOut, int adults,
                                        int children, int infants) {
    TRateSelectList list;
    PricePlanOption(list, roomID, checkIn, checkOut, adults, children, infants);
    return list.Count() == 1 ? list.Item(0)->Total : 0.0;
}

double TRatePlanStore::PlanPriceForRooms(const QList<int>& roomIDs, TDateTime checkIn, TDateTime checkOut,
                                         int adults, int children, int infants) {
    // A room listed twice counts twice, as a sum of PlanPriceForRoom would.
    const QHash<int, double> prices =
        PlanPricesOfRooms(roomIDs, checkIn, checkOut, adults, children, infants);
    double total = 0;
    for (int roomID : roomIDs)
        total += prices.value(roomID);
    return total;
}

QHash<int, double> TRatePlanStore::PlanPricesOfRooms(const QList<int>& roomIDs, TDateTime checkIn,
                                                     TDateTime checkOut, int adults, int children,
                                                     int infants) {
    QHash<int, double> prices;
    const QList<TStayNight> nights = StayNights(checkIn, checkOut);
    if (!AnyPlanned(nights))
        return prices;
    TPricingTables tables;
    ReadPricingTables(tables, roomIDs);
    // Totals only: the nightly texts of an option are made where one is shown.
    for (int roomID : roomIDs)
        prices.insert(roomID, PriceTotal(tables, roomID, nights, adults, children, infants));
    return prices;
}

double TRatePlanStore::PlanPriceForRooms(const TRoomList& rooms, TDateTime checkIn, TDateTime checkOut,
                                         int adults, int children, int infants) {
    QList<int> ids;
    for (const auto& room : rooms)
        ids << room->ID;
    return PlanPriceForRooms(ids, checkIn, checkOut, adults, children, infants);
}

QList<int> TRatePlanStore::YearsWithoutRatePlan(TDateTime checkIn, TDateTime checkOut) {
    QList<int> years;
    for (const TStayNight& night : StayNights(checkIn, checkOut))
        if (!night.Planned && !years.contains(night.Date.year()))
            years << night.Date.year();
    return years;
}

bool TRatePlanStore::CreateRatePlanYear(int year, int rateTypeID) {
    if (year < EarliestPlanYear || year > LatestPlanYear)
        throw THotelError(QStringLiteral("The rate plan is kept for the years %1 to %2, not for %3.")
                              .arg(EarliestPlanYear)
                              .arg(LatestPlanYear)
                              .arg(year));
    // Looked at and written in one transaction: a plan another desk made
    // meanwhile is never replaced, nor is a deleted rate type planned.
    TTransaction transaction(Connection());
    if (!HasRows(QStringLiteral("Select ID From SysType Where IsDelete = 0 And LookupID = ? And ID = ? "),
                 {int(LookupRateType), rateTypeID}))
        throw THotelError(QStringLiteral("The rate type chosen for the plan no longer exists."));
    if (!LoadRatePlanYear(year).isEmpty())
        return false;
    const QList<int> days(QDate(year, 1, 1).daysInYear(), rateTypeID);
    SaveRatePlanYear(year, RatePlanText(days));
    transaction.Commit();
    return true;
}
