#pragma once
// Priced rate options for a stay. The plan offers one option, "Quillon
// RatePlan", whose nights are priced by the yearly plan.

#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"

#include <QString>
#include <QStringList>

inline const QString PlanOptionName = QStringLiteral("Quillon RatePlan");
inline constexpr int PlanOptionID = 1;

class TRateSelect {
public:
    explicit TRateSelect(int id = 0) : ID(id) {}
    int ID = 0;
    QString Name;
    QString Description;
    double Total = 0;           // sum of the unrounded night amounts
    QStringList DailyAmounts;   // each night's amount as "0.00" text
    QList<double> NightAmounts; // the same amounts unrounded, for the daily-rate text
};

class TRateSelectList : public TRecordList<TRateSelect> {};

// Rate options in a grid: the fixed columns, then one money column per
// night (FirstNight + n shows night n's amount).
class TRateSelectDataSource : public TListDataSource<TRateSelectList> {
public:
    enum TColumn { Name, Description, Total, FirstNight };

    TRateSelectDataSource(TRateSelectList& list, int nightColumns, QObject* parent = nullptr);

protected:
    QVariant ValueOf(const TRateSelect& option, int column) const override;
};
