/*
 * Turns a year's list of rate type IDs into a grid of week rows and keeps that grid current.
 * BuildRatePlanCalendar places each day in its weekday column and closes a row at each Saturday
 * and at 31 December. ApplyRatePlanUpdate and RelabelRatePlanCalendar edit cells in place and
 * return the changed row indexes, so a grid can refresh only those rows. The data source shows
 * each cell through TRatePlanCell::Text.
 */
#include "core/store/rate_plan_calendar.h"

#include "core/store/lookup_records.h"

namespace {
// Two carriage returns put the rate type's name two lines under the date.
const QString LineBreaks = QStringLiteral("\r\r");
} // namespace

QString TRatePlanCell::Text() const {
    // A cell of the first or last week that falls outside the year keeps its default null QDate.
    if (!Day.isValid())
        return LineBreaks;
    QString text = Day.toString(QStringLiteral("yyyy-MM-dd")) + LineBreaks;
    if (RateTypeID != 0)
        text += RateTypeLabel;
    return text;
}

void BuildRatePlanCalendar(TRatePlanRecordList& list, int year, const QList<int>& days,
                           const TLookupList& rateTypes) {
    list.Clear();
    const QDate january1(year, 1, 1);
    const QDate december31(year, 12, 31);
    auto week = std::make_unique<TRatePlanRecord>();
    for (QDate day = january1; day <= december31; day = day.addDays(1)) {
        // The day of the year counted from 0, used as the index into days; for example, 1 February
        // gives 31.
        const qint64 index = january1.daysTo(day);
        // Cells of the first row before 1 January are never reached and keep their defaults.
        TRatePlanCell& cell = week->Cells[size_t(WeekColumnOf(day))];
        cell.Day = day;
        // A days list shorter than the year leaves the remaining days without a rate type; entries
        // past the year's last day are ignored.
        cell.RateTypeID = index < days.size() ? days[index] : 0;
        cell.RateTypeLabel = cell.RateTypeID != 0 ? LookupNameByID(rateTypes, cell.RateTypeID) : QString();
        if (WeekColumnOf(day) == ColSaturday || day == december31) {
            // The record made after 31 December closes the last row is never added and is freed
            // when week goes out of scope.
            list.Add(std::move(week));
            week = std::make_unique<TRatePlanRecord>();
        }
    }
}

QList<int> ApplyRatePlanUpdate(TRatePlanRecordList& list, const TRatePlanUpdate& update) {
    QList<int> changed;
    for (int row = 0; row < list.Count(); ++row) {
        bool rowChanged = false;
        for (TRatePlanCell& cell : list.Item(row)->Cells) {
            // Begin and End are both inclusive; a range reaching past the shown year simply finds
            // no cells there.
            if (!cell.Day.isValid() || cell.Day < update.Begin || cell.Day > update.End ||
                !update.Weekdays[size_t(WeekColumnOf(cell.Day))])
                continue;
            cell.RateTypeID = update.RateTypeID;
            // The label is copied from the update, not looked up, so it is whatever name the
            // update carries.
            cell.RateTypeLabel = update.RateTypeName;
            rowChanged = true;
        }
        if (rowChanged)
            changed << row;
    }
    return changed;
}

QList<int> RelabelRatePlanCalendar(TRatePlanRecordList& list, const TLookupList& rateTypes) {
    QList<int> changed;
    for (int row = 0; row < list.Count(); ++row) {
        bool rowChanged = false;
        for (TRatePlanCell& cell : list.Item(row)->Cells) {
            // Cells without a rate type keep their empty label.
            if (cell.RateTypeID == 0)
                continue;
            const QString label = LookupNameByID(rateTypes, cell.RateTypeID);
            // Only a real change of name marks the row, so rows whose names are unchanged are not
            // returned.
            if (label != cell.RateTypeLabel) {
                cell.RateTypeLabel = label;
                rowChanged = true;
            }
        }
        if (rowChanged)
            changed << row;
    }
    return changed;
}

TRatePlanRecordDataSource::TRatePlanRecordDataSource(TRatePlanRecordList& list, QObject* parent)
    : TListDataSource(list,
                      DeclareColumns({{Sunday, "Sunday", TValueKind::Text},
                                      {Monday, "Monday", TValueKind::Text},
                                      {Tuesday, "Tuesday", TValueKind::Text},
                                      {Wednesday, "Wednesday", TValueKind::Text},
                                      {Thursday, "Thursday", TValueKind::Text},
                                      {Friday, "Friday", TValueKind::Text},
                                      {Saturday, "Saturday", TValueKind::Text}},
                                     ColumnCount),
                      parent) {}

const TRatePlanCell* TRatePlanRecordDataSource::Cell(int row, int column) const {
    const TRatePlanRecord* week = Record(row);
    // A row that Record does not resolve, or a column outside the seven day columns (ColumnCount
    // included), gives null.
    if (!week || column < 0 || column >= DaysPerWeek)
        return nullptr;
    return &week->Cells[size_t(column)];
}

QVariant TRatePlanRecordDataSource::ValueOf(const TRatePlanRecord& week, int column) const {
    if (column < 0 || column >= DaysPerWeek)
        return QVariant();
    return week.Cells[size_t(column)].Text();
}
