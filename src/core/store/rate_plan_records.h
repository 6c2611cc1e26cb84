#pragma once
// Priced rate options for a stay. The plan offers one option, "Quillon
// RatePlan", whose nights are priced by the yearly plan.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

inline const QString PlanOptionName = QStringLiteral("Quillon RatePlan");
// What a night column shows for a night that no stored plan covers.
inline const QString NoPlanText = QStringLiteral("no plan");
inline constexpr int PlanOptionID = 1;

// One night of a stay as the plan prices it.
struct TPlanNight {
    enum TState {
        Priced, // the plan names a rate type and the room type has an active rate of it
        NoRate, // the plan names a rate type the room type has no active rate of: costs 0
        NoPlan, // no stored plan covers the night: it is not priced at all
    };
    QDate Date;
    TState State = NoPlan;
    double Amount = 0;  // unrounded; 0 unless Priced
    int RateTypeID = 0; // the plan's rate type of the night; 0 without a plan
};

class TRateSelect {
public:
    explicit TRateSelect(int id = 0) : ID(id) {}
    int ID = 0;
    QString Name;
    QString Description;
    double Total = 0;           // sum of the unrounded night amounts
    QStringList DailyAmounts;   // the amount of each night in a stored plan as "0.00" text
    QList<double> NightAmounts; // the same amounts unrounded, for the daily-rate text
    QList<TPlanNight> Nights;   // every night of the stay in date order, with or without a plan

    // The per-night breakdown a reservation stores (DailyRate): each night a
    // stored plan covers, on its own date, with its amount.
    QString DailyRateText() const;
};

class TRateSelectList : public TRecordList<TRateSelect> {};

// Rate options in a grid: the fixed columns, then one money column per
// night of the stay (FirstNight + n shows the n-th night's amount, or the
// text NoPlanText for a night no stored plan covers).
class TRateSelectDataSource : public TListDataSource<TRateSelectList> {
public:
    enum TColumn { Name, Description, Total, FirstNight };

    TRateSelectDataSource(TRateSelectList& list, int nightColumns, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRateSelect& option, int column) const override;
};
