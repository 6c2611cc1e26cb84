// Every grid data source follows the rules of Qt's item models while its
// list changes: QAbstractItemModelTester watches each one as records are
// added, deleted, taken out and cleared, and any rule it finds broken fails
// the test (a row announced after the list had already grown, say).

#include "core/store/guest_records.h"
#include "core/store/lookup_records.h"
#include "core/store/rate_plan_calendar.h"
#include "core/store/rate_plan_records.h"
#include "core/store/report_records.h"
#include "core/store/reservation_records.h"
#include "core/store/room_records.h"
#include "core/store/room_search_records.h"
#include "core/store/room_type_records.h"
#include "core/store/service_records.h"
#include "core/store/user_records.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Where CollectComplaints stores the tester's messages; it is null outside ModelComplaints, and
// then every message goes on to PreviousHandler.
QStringList* Complaints = nullptr;
// The handler that was installed before ModelComplaints installed CollectComplaints; it is put
// back after the run.
QtMessageHandler PreviousHandler = nullptr;

// Only messages whose category begins with "qt.modeltest" are kept, and only while Complaints is
// set. Every other message is passed on, so the test's own output still appears.
void CollectComplaints(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The category is checked before it is read, because a message may carry no category.
    if (Complaints && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
        Complaints->append(text);
    else
        PreviousHandler(type, context, text);
}

// The tester's complaints about `source` while `list` goes through every change.
template <class TSource, class TList, class... TArgs> QStringList ModelComplaints(TArgs... args) {
    // The list is made before the source, because the source is built on it. Locals are destroyed
    // in reverse order, so the list outlives the source.
    TList list;
    TSource source(list, args...);
    QStringList complaints;
    // Complaints is pointed at the local list before the handler goes in, so no message from the
    // tester is lost.
    Complaints = &complaints;
    PreviousHandler = qInstallMessageHandler(CollectComplaints);
    {
        // In Warning mode the tester reports broken rules as warnings instead of failing at once,
        // so the handler can collect them. The tester lives in this inner scope, so it is
        // destroyed while the handler is still installed.
        QAbstractItemModelTester tester(&source, QAbstractItemModelTester::FailureReportingMode::Warning);
        // After four adds the list holds four records. Delete(1) removes one from the middle and
        // Extract(0) takes out the first. The steps that follow clear a non-empty list and then
        // grow it again from empty.
        for (int i = 0; i < 4; ++i)
            list.Add();
        list.Delete(1);
        list.Extract(0);
        list.Add();
        list.Clear();
        list.Add();
    }
    // The old handler is restored before Complaints is cleared, so CollectComplaints never reads a
    // dangling pointer.
    qInstallMessageHandler(PreviousHandler);
    Complaints = nullptr;
    return complaints;
}

// One parameter of the suite. Name becomes the test's name suffix, and Run yields the complaints
// gathered for one data source.
struct TModelCase {
    const char* Name;
    std::function<QStringList()> Run;
};

class DataSourceModelRules : public ::testing::TestWithParam<TModelCase> {};

// A case passes when Run gathered nothing. Otherwise every complaint, one per line, goes into the
// failure message.
TEST_P(DataSourceModelRules, HoldWhileTheListChanges) {
    const QStringList complaints = GetParam().Run();
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

// Most cases pass the template directly with an empty argument pack. RateSelect needs the extra
// constructor argument 3, so it is wrapped in a lambda. Both report sources run on TReportList,
// and RoomReservation runs on TRoomList. The names become test names, so each must be unique and
// usable in an identifier.
INSTANTIATE_TEST_SUITE_P(
    EachSource, DataSourceModelRules,
    ::testing::Values(
        TModelCase{"Guest", ModelComplaints<TGuestDataSource, TGuestList>},
        TModelCase{"GuestService", ModelComplaints<TGuestServiceDataSource, TGuestServiceList>},
        TModelCase{"Lookup", ModelComplaints<TLookupDataSource, TLookupList>},
        TModelCase{"RatePlanRecord", ModelComplaints<TRatePlanRecordDataSource, TRatePlanRecordList>},
        TModelCase{"RateSelect", [] { return ModelComplaints<TRateSelectDataSource, TRateSelectList>(3); }},
        TModelCase{"RoomReservationReport", ModelComplaints<TRoomReservationReportDataSource, TReportList>},
        TModelCase{"DailyOccupancyReport", ModelComplaints<TDailyOccupancyReportDataSource, TReportList>},
        TModelCase{"Reservation", ModelComplaints<TReservationDataSource, TReservationList>},
        TModelCase{"ReservationStatus",
                   ModelComplaints<TReservationStatusDataSource, TReservationStatusList>},
        TModelCase{"ReservationService",
                   ModelComplaints<TReservationServiceDataSource, TReservationServiceList>},
        TModelCase{"Room", ModelComplaints<TRoomDataSource, TRoomList>},
        TModelCase{"RoomReservation", ModelComplaints<TRoomReservationDataSource, TRoomList>},
        TModelCase{"RoomSearch", ModelComplaints<TRoomSearchDataSource, TRoomSearchList>},
        TModelCase{"RoomType", ModelComplaints<TRoomTypeDataSource, TRoomTypeList>},
        TModelCase{"Rate", ModelComplaints<TRateDataSource, TRateList>},
        TModelCase{"Amenity", ModelComplaints<TAmenityDataSource, TAmenityList>},
        TModelCase{"Service", ModelComplaints<TServiceDataSource, TServiceList>},
        TModelCase{"ServiceType", ModelComplaints<TServiceTypeDataSource, TServiceTypeList>},
        TModelCase{"SysUser", ModelComplaints<TSysUserDataSource, TSysUserList>}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
