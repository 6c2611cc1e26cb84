#pragma once
// The yearly rate plan and plan pricing: each day of a year names a rate
// type; the room type's active rate of that type prices the night.

#include "core/domain/pricing.h"
#include "core/domain/rate_plan_year.h"
#include "core/platform/date_time.h"
#include "core/store/rate_plan_records.h"
#include "core/store/room_records.h"
#include "core/store/store_core.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

class TRatePlanStore : public virtual TStoreCore {
public:
    // The plan text of a year ("id|id|..." one per day), empty without a row;
    // year 0 means the current year.
    QString LoadRatePlanYear(int year);
    // Replaces the year's row; a failure keeps the old plan.
    void SaveRatePlanYear(int year, const QString& text);

    // The rate type ID of each day of the year, one per day: a stored text
    // of another length is padded with 0 or cut to the year's days (and
    // logged, as it was not written by this program); 0 for every day of a
    // year without a plan.
    QList<int> LoadRatePlanDays(int year);
    // Gives the update's rate type to every ticked weekday of its range and
    // stores each year the range touches, whole (one entry per day), in one
    // transaction: either every year is written or none. Returns the years
    // written; none for a range that ends before it begins.
    QList<int> UpdateRatePlan(const TRatePlanUpdate& update);

    // Fills the list with the plan option for the stay, or leaves it empty
    // when no night of the stay lies in a stored plan.
    void PricePlanOption(TRateSelectList& list, int roomID, TDateTime checkIn, TDateTime checkOut, int adults,
                         int children, int infants);
    double PlanPriceForRoom(int roomID, TDateTime checkIn, TDateTime checkOut, int adults, int children,
                            int infants);
    double PlanPriceForRooms(const TRoomList& rooms, TDateTime checkIn, TDateTime checkOut, int adults,
                             int children, int infants);
    double PlanPriceForRooms(const QList<int>& roomIDs, TDateTime checkIn, TDateTime checkOut, int adults,
                             int children, int infants);
    // The plan price of the stay in each room, keyed by room ID, with one read
    // of the plan and the rates for all of them; empty when no night of the
    // stay lies in a stored plan.
    QHash<int, double> PlanPricesOfRooms(const QList<int>& roomIDs, TDateTime checkIn, TDateTime checkOut,
                                         int adults, int children, int infants);

    // The plan entry (a rate type ID as text) of every night of the stay that
    // lies in a stored plan, in night order.
    QStringList PlanEntriesForStay(TDateTime checkIn, TDateTime checkOut);

    // The years, in order, with a night of the stay and no stored plan: the
    // nights the plan cannot price.
    QList<int> YearsWithoutRatePlan(TDateTime checkIn, TDateTime checkOut);
    // A first plan for a year that has none: every day the rate type. False
    // (nothing written) when the year has a plan already; a year outside the
    // plan's years or a rate type not in the rate-type list is refused
    // (THotelError).
    bool CreateRatePlanYear(int year, int rateTypeID);

private:
    // One night of a stay and the plan's entry for it (a rate type ID as text).
    struct TStayNight {
        QDate Date;
        bool Planned = false;
        QString Entry;
    };
    // Every night of the stay, in a stored plan or not.
    QList<TStayNight> StayNights(TDateTime checkIn, TDateTime checkOut);
    static bool AnyPlanned(const QList<TStayNight>& nights);

    // Active rates of the rooms' types keyed by room type and rate type (the first stored one
    // wins, as a read of the first matching row would), and each room's type.
    // Two reads in place of one statement per night and room.
    struct TPricingTables {
        QHash<QPair<int, int>, TRatePrices> Rates;
        QHash<int, int> RoomTypeOfRoom;
    };
    void ReadPricingTables(TPricingTables& tables, const QList<int>& roomIDs);
    // The plan option: nights in a stored plan are priced (the first of them
    // with the "First" prices), the others listed as not planned.
    // The active prices of the room's type under a night's plan entry; null
    // without the room or such a rate.
    static const TRatePrices* RatesOfNight(const TPricingTables& tables, int roomID, const QString& entry);
    // The plan option's total alone, as PriceNights sums it.
    static double PriceTotal(const TPricingTables& tables, int roomID, const QList<TStayNight>& nights,
                             int adults, int children, int infants);
    static std::unique_ptr<TRateSelect> PriceNights(const TPricingTables& tables, int roomID,
                                                    const QList<TStayNight>& nights, int adults, int children,
                                                    int infants);
};
