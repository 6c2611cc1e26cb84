#pragma once
// A small hotel for the tests of the rules the store keeps: room types
// Double (2 adults, 1 child) and Single (1 adult); rooms 101 (Double), 102
// (Single) and 103 (deleted); reservations made and changed through the
// store, each refusal caught as it was thrown. Every test runs on the file
// and on the server (one table of engines: BothEngines).

#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/rule_error.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

using TKind = TRuleError::TKind;

constexpr int Room101 = 1, Room102 = 2, Room103 = 3;

// The hotel and its helpers; a test group says on which engine it opens.
class StoreRulesHotel : public ::testing::Test {
public:
    // Opens the small hotel; false (the test skipped, saying why) when the engine is not at hand.
    bool OpenHotel(TTempHotel::TEngine engine) {
        Engine = engine;
        Hotel = std::make_unique<TTempHotel>(engine);
        if (!Hotel->Available())
            return false;
        Store().CurrentUser().ID = 1;
        Store().CurrentUser().Name = QStringLiteral("Admin");
        Sql("INSERT INTO RoomType (ID, Name, AdultNum, ChildrenNum) VALUES (1, 'Double', 2, 1), (2, "
            "'Single', 1, "
            "0);"
            "INSERT INTO Room (ID, Name, RoomTypeID, AdultNum, ChildrenNum, Status, IsDelete) VALUES"
            " (1, '101', 1, 2, 1, 1, 0), (2, '102', 2, 1, 0, 1, 0), (3, '103', 1, 2, 1, 1, 1);");
        return true;
    }
    bool OnServer() const { return Engine == TTempHotel::TEngine::Server; }
    TFrameManager& Store() { return Hotel->Store(); }
    void Sql(const char* sql) {
        Hotel->Connection().ExecuteNative(QString::fromUtf8(sql));
        Hotel->Connection().ReloadSchema();
    }
    int Count(const QString& sql) {
        TSqlDataset q(Hotel->Connection());
        q.Open(sql);
        return q.RecordCount();
    }
    int LiveReservations() { return Count(QStringLiteral("Select ID From Reservation Where IsDelete = 0")); }

    static QString RoomName(int roomID) { return QStringLiteral("10%1").arg(roomID); }
    // A new reservation of one adult in the room, days of March 2030, with a typed code.
    static TReservation Booking(const QString& code, int roomID, int inDay, int outDay, int adults = 1) {
        TReservation r;
        r.Code = code;
        r.Status = StatusNew;
        r.GuestName = QStringLiteral("Guest ") + code;
        r.CheckInDate = DateToText(TDateTime::FromDate(QDate(2030, 3, inDay)));
        r.CheckOutDate = DateToText(TDateTime::FromDate(QDate(2030, 3, outDay)));
        r.AdultNum = adults;
        r.RoomID = roomID;
        r.Room = RoomName(roomID);
        r.BuildTime = QStringLiteral("2030-02-01 10:00:00");
        return r;
    }
    TReservation Stored(const QString& code, int roomID, int inDay, int outDay, int adults = 1) {
        TReservation r = Booking(code, roomID, inDay, outDay, adults);
        Store().SaveReservation(r);
        return r;
    }
    // Brings a stored reservation to the status the way the desk does it.
    void MoveTo(TReservation& r, std::initializer_list<int> statuses) {
        for (int status : statuses) {
            r.Status = status;
            Store().SaveReservation(r);
        }
    }

    // The save's refusal, or nothing when it was stored.
    std::optional<TRuleError> Refusal(TReservation& r) {
        try {
            Store().SaveReservation(r);
        } catch (const TRuleError& e) {
            return e;
        }
        return std::nullopt;
    }

    std::unique_ptr<TTempHotel> Hotel;
    TTempHotel::TEngine Engine = TTempHotel::TEngine::File;
};

// The rules on both engines.
class StoreRulesTest : public StoreRulesHotel, public ::testing::WithParamInterface<TTempHotel::TEngine> {
public:
    void SetUp() override {
        if (!OpenHotel(GetParam()))
            GTEST_SKIP() << Hotel->Unavailable().toStdString();
    }
};

} // namespace
