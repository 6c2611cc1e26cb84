// Every statement the program runs, assembled with all of its optional
// pieces the way the store builds it, must translate and run on a new
// database: a statement the engine rejects would surface as an error box.

#include "core/platform/errors.h"
#include "core/platform/sql_connection.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "support/temp_hotel.h"

#include <gtest/gtest.h>

namespace {

// One row of the catalogue, holding the label shown when the row fails, the choice between running
// the statement as a command or as a query, and the finished statement text. Rows are plain
// aggregates built with brace initialisers in AllStatements, so the fields must stay in this
// order: label, flag, statement.
struct TStatementCase {
    // Used only in the failure trace, never to look anything up. A label is not unique:
    // ChangePassword, FindFreeRooms and several report loads appear more than once, one row for
    // each statement they issue. A label joined with "; " covers several operations that send the
    // same text.
    const char* Operation;
    // True sends the text through ExecSql and false through Open. Every Update, Delete and Insert
    // row is true and every Select row is false. DeleteLookup has one row of each kind: its
    // soft-delete Update is true and its Select LookupID lookup is false.
    bool ChangesRows; // run without a result
    // Fully assembled before the test runs, from Format with %d and %s placeholders and the same
    // sample values throughout. Quoted values carry an apostrophe, as in O'Brien and %O'B%, so
    // each quoted literal tests QuotedStr's output. Filter fragments written by hand, such as
    // '%O''B%', spell the apostrophe as a doubled quote, and a wrongly quoted string would stop
    // the statement from parsing.
    QString Statement;
};

// Builds a new list on each call. Placeholders in each template are filled the way the store fills
// them, and a statement's optional And clauses are joined on one after another so that the longest
// form is tested. The rows use the dialect the store writes: dates and times between # signs, Top,
// DateDiff('d', ...), bracketed [Year] and [Password], and derived tables with As aliases. Every
// id, type and room-type filter is 1, and the excluded status is always 5.
QList<TStatementCase> AllStatements() {
    // Rows run in list order on one database, so the Updates, the Delete and the Insert change
    // data that later Selects read. The test only checks that each statement is accepted, so this
    // order does not change the result. As an example, FindFreeRooms' overlap check with RoomID 1
    // and dates 2012-03-05 to 2012-03-07 matches the seeded reservation: CheckInDate 03-05 <=
    // 03-05, CheckOutDate 03-07 > 03-05, and status 1 differs from 5. Date-time ranges run from
    // 00.00.00 on the first day to 23.59.59 on the last.
    return {
        {"LoadUserList", false, QStringLiteral("Select * From SysUser Where IsDelete = 0 ")},
        {"CheckLogin", false,
         Format(QStringLiteral(
                    "Select ID, Name, RoleID From SysUser Where IsDelete = 0 And ID = %d And Password = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"ChangePassword", false,
         Format(QStringLiteral("Select ID From SysUser Where IsDelete = 0 And ID = %d And Password = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"ChangePassword", true,
         Format(QStringLiteral("Update SysUser Set [Password] = %s Where ID = %d "),
                {QuotedStr(QStringLiteral("O'Brien")), 1})},
        {"LoadSysUsers", false,
         QStringLiteral("Select * From SysUser Where IsDelete = 0 ") +
             Format(QStringLiteral("And Name Like %s "), {QuotedStr(QStringLiteral("%O'B%"))})},
        {"LoadReservationByCode", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And Code = %s Order By ID "),
                {QuotedStr(QStringLiteral("O'Brien"))})},
        {"SysUserNameExists", false,
         Format(QStringLiteral("Select ID From SysUser Where IsDelete = 0 And ID <> %d And Name = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveSysUser", false,
         Format(QStringLiteral("Select * From SysUser Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteSysUser", true,
         Format(QStringLiteral("Update SysUser Set IsDelete = 1 Where ID = %d "), {1})},
        {"CountGuests", false,
         Format(QStringLiteral("Select Count(ID) As CountID From Guest Where %s "),
                {"IsDelete = 0 And Name <> 'x'"})},
        {"CountRooms", false,
         Format(QStringLiteral("Select Count(ID) As CountID From Room Where %s "),
                {"IsDelete = 0 And RoomTypeID = 1 "})},
        {"LoadGuestGroups", false, QStringLiteral("Select * From Groups Where SectionID = 1 ")},
        {"LoadLookups; ReloadRateTypes", false,
         Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And LookupID = %d "), {1})},
        {"LookupNameExists", false,
         Format(
             QStringLiteral(
                 "Select ID From SysType Where IsDelete = 0 And ID <> %d And LookupID = %d And Name = %s "),
             {1, 1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveLookup", false,
         Format(QStringLiteral("Select * From SysType Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteLookup", true, Format(QStringLiteral("Update SysType Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadGuests", false,
         Format(QStringLiteral("Select * From Guest Where %s "), {"IsDelete = 0 And Name <> 'x'"})},
        {"SearchGuests", false,
         QStringLiteral("Select * From Guest Where IsDelete = 0 ") +
             Format(QStringLiteral("And (Name Like %s) "), {QuotedStr(QStringLiteral("%O'B%"))}) +
             Format(QStringLiteral("And (Email Like %s) "), {QuotedStr(QStringLiteral("%O'B%"))}) +
             Format(QStringLiteral("And ((Phone1 Like %s) Or (Phone2 Like %s) Or (Phone3 Like %s)) "),
                    {QuotedStr(QStringLiteral("%O'B%")), QuotedStr(QStringLiteral("%O'B%")),
                     QuotedStr(QStringLiteral("%O'B%"))})},
        {"FindGuests", false,
         QStringLiteral("Select Top 200 ID From Guest Where IsDelete = 0 ") +
             Format(QStringLiteral("And (Name Like %s Or Code Like %s) "),
                    {QuotedStr(QStringLiteral("%O'B%")), QuotedStr(QStringLiteral("%O'B%"))}) +
             QStringLiteral("And Email Like ") + QuotedStr(QStringLiteral("O'B%")) + QLatin1Char(' ') +
             Format(QStringLiteral("And (Phone1 Like %s Or Phone2 Like %s Or Phone3 Like %s) "),
                    {QuotedStr(QStringLiteral("%O'B%")), QuotedStr(QStringLiteral("%O'B%")),
                     QuotedStr(QStringLiteral("%O'B%"))})},
        {"FindGuests", false,
         QStringLiteral("Select ID, Code, Name, Dear, Phone1, Phone2, Phone3, Email, Address From Guest "
                        "Where ID In (1,2,3) Order By ID ")},
        {"GuestNameExists", false,
         Format(QStringLiteral("Select ID From Guest Where IsDelete = 0 And ID <> %d And Name = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveGuest; LoadGuest", false,
         Format(QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteGuest", true, Format(QStringLiteral("Update Guest Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadGuestReservations", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And GuestID = %d "), {1})},
        {"UpdateReservationGuest", true,
         Format(QStringLiteral(
                    "Update Reservation Set GuestName = %s, GuestEmail = %s, GuestPhone = %s Where ID = %d "),
                {QuotedStr(QStringLiteral("O'Brien")), QuotedStr(QStringLiteral("O'Brien")),
                 QuotedStr(QStringLiteral("O'Brien")), 1})},
        {"GetGuestDescription; SaveGuestDescription", false,
         Format(QStringLiteral("Select * From GuestDescription Where GuestID = %d "), {1})},
        {"LoadGuestServices", false,
         Format(QStringLiteral(
                    "Select S.Name, S.Code, S.ServiceType, Sum(RS.Quantity) As Quantity, Sum(RS.Amount) As "
                    "Amount From Reservation R, ReservationService RS, Service S Where R.IsDelete = 0 And "
                    "RS.IsDelete = 0 And R.GuestID = %d And R.ID = RS.ReservationID And RS.ServiceID = S.ID "
                    "Group By S.Name, S.Code, S.ServiceType"),
                {1})},
        {"LoadRoomTypes", false, QStringLiteral("Select * From RoomType Where IsDelete = 0 ")},
        {"RoomTypeNameExists", false,
         Format(QStringLiteral("Select ID From RoomType Where ID <> %d And Name = %s And IsDelete = 0 "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveRoomType", false,
         Format(QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = %d "), {1})},
        {"UpdateRoomsOfType", true,
         Format(
             QStringLiteral("Update Room Set AdultNum = %d, ChildrenNum = %d, InfantNum = %d, BedType = %s, "
                            "BedTypeID = %d, BedroomNum = %d, CanSmoking = %d  Where RoomTypeID = %d "),
             {1, 1, 1, QuotedStr(QStringLiteral("O'Brien")), 1, 1, 1, 1})},
        {"RoomTypeHasRooms", false,
         Format(QStringLiteral("Select ID From Room Where IsDelete = 0 And RoomTypeID = %d "), {1})},
        {"DeleteRoomType", true,
         Format(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadRates", false,
         Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And RoomTypeID = %d "), {1})},
        {"RateNameExists", false,
         Format(QStringLiteral(
                    "Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And Name = %s "),
                {1, 1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"RateTypeExists", false,
         Format(QStringLiteral("Select ID From Rate Where IsDelete = 0 And ID <> %d And RoomTypeID = %d And "
                               "RateTypeID = %d "),
                {1, 1, 1})},
        {"SaveRate", false,
         Format(QStringLiteral("Select * From Rate Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteRate", true, Format(QStringLiteral("Update Rate Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadAmenities", false,
         Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And RoomTypeID = %d "), {1})},
        {"AmenityExists", false,
         Format(QStringLiteral("Select ID From Amenity Where IsDelete = 0 And ID <> %d And RoomTypeID = %d "
                               "And AmenitiesID = %d "),
                {1, 1, 1})},
        {"SaveAmenity", false,
         Format(QStringLiteral("Select * From Amenity Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteAmenity", true,
         Format(QStringLiteral("Update Amenity Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadRooms", false,
         Format(QStringLiteral("Select * From Room Where %s "), {"IsDelete = 0 And Name <> 'x'"})},
        {"FindFreeRooms", false,
         Format(QStringLiteral(
                    "Select * From Room Where IsDelete = 0 And AdultNum >= %d And ChildrenNum >= %d "),
                {1, 1}) +
             QStringLiteral("And Status = 1 ") + Format(QStringLiteral("And RoomTypeID = %d "), {1}) +
             Format(QStringLiteral("And Name Like %s "), {QuotedStr(QStringLiteral("%O'B%"))})},
        {"FindFreeRooms", false,
         Format(QStringLiteral("Select ID From Reservation Where IsDelete = 0 And RoomID = %d And "
                               "((CheckInDate <= #%s# And CheckOutDate > #%s#) Or (CheckInDate >= #%s# And "
                               "CheckInDate < #%s#)) And Status <> %d "),
                {1, "2012-03-05", "2012-03-05", "2012-03-05", "2012-03-07", 5})},
        {"FindFreeRooms for an edited reservation; CountRoomBookings", false,
         Format(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And "
                               "RoomID = %d And ((CheckInDate <= #%s# And CheckOutDate > #%s#) Or "
                               "(CheckInDate >= #%s# And CheckInDate < #%s#)) And Status <> %d "),
                {1, "2012-03-05", "2012-03-05", "2012-03-05", "2012-03-07", 5}) +
             Format(QStringLiteral("And %s <> %d "), {"ID", 7})},
        {"DeleteLookup", false, Format(QStringLiteral("Select LookupID From SysType Where ID = %d "), {1})},
        {"RoomNameExists", false,
         Format(QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> %d And Name = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveRoom", false,
         Format(QStringLiteral("Select * From Room Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteRoom", true, Format(QStringLiteral("Update Room Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadRoomReservations", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And RoomID = %d "), {1})},
        {"CountRoomBookingsBeforeDelete", false,
         Format(QStringLiteral("Select Count(ID) As CountID From Reservation Where IsDelete = 0 And "
                               "RoomID = %d And Status <> %d And CheckOutDate >= #%s# "),
                {1, 5, "2012-03-05"})},
        {"CountRoomBookingsBeforeDelete", false,
         Format(QStringLiteral(
                    "Select Count(ID) As CountID From Reservation Where IsDelete = 0 And RoomID = %d "),
                {1})},
        {"LoadServiceTypes", false, QStringLiteral("Select * From ServiceType Where IsDelete = 0 ")},
        {"ServiceTypeNameExists", false,
         Format(QStringLiteral("Select ID From ServiceType Where IsDelete = 0 And ID <> %d And Name = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveServiceType", false,
         Format(QStringLiteral("Select * From ServiceType Where IsDelete = 0 And ID = %d "), {1})},
        {"SaveServiceType", true,
         Format(QStringLiteral("Update Service Set ServiceType = %s Where ServiceTypeID = %d "),
                {QuotedStr(QStringLiteral("O'Brien")), 1})},
        {"DeleteServiceType", true,
         Format(QStringLiteral("Update ServiceType Set IsDelete = 1 Where ID = %d "), {1})},
        {"CountServices", false,
         Format(QStringLiteral("Select Count(ID) As CountID From Service Where %s "),
                {"IsDelete = 0 And Name <> 'x'"})},
        {"LoadServices", false,
         Format(QStringLiteral("Select * From Service Where %s "), {"IsDelete = 0 And Name <> 'x'"})},
        {"SearchServices", false,
         QStringLiteral("Select * From Service Where IsDelete = 0 ") +
             Format(QStringLiteral("And Name Like %s "), {QuotedStr(QStringLiteral("%O'B%"))}) +
             Format(QStringLiteral("And Code Like %s "), {QuotedStr(QStringLiteral("%O'B%"))}) +
             Format(QStringLiteral("And ServiceTypeID = %d "), {1})},
        {"ServiceNameExists", false,
         Format(QStringLiteral("Select ID From Service Where IsDelete = 0 And ID <> %d And Name = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveService", false,
         Format(QStringLiteral("Select * From Service Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteService", true,
         Format(QStringLiteral("Update Service Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadGuestsByService", false,
         Format(QStringLiteral("Select Guest.* From Guest, (Select Distinct Reservation.GuestID From "
                               "Reservation, ReservationService Where Reservation.ID = "
                               "ReservationService.ReservationID And ReservationService.ServiceID = %d And "
                               "Reservation.IsDelete = 0 And ReservationService.IsDelete = 0) As RGuest "
                               "Where Guest.ID = RGuest.GuestID And Guest.IsDelete = 0 "),
                {1})},
        {"LoadReservations", false,
         Format(QStringLiteral(
                    "Select * From Reservation Where IsDelete = 0 And (BuildTime Between #%s# And #%s#) "),
                {"2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And (GuestName Like %s Or GuestEmail Like %s Or GuestPhone Like %s) "),
                    {QuotedStr(QStringLiteral("%O'B%")), QuotedStr(QStringLiteral("%O'B%")),
                     QuotedStr(QStringLiteral("%O'B%"))}) +
             Format(QStringLiteral("And Room Like %s "), {QuotedStr(QStringLiteral("%O'B%"))})},
        {"NewReservationCode", false,
         Format(QStringLiteral(
                    "Select Max(Code) As MaxCode From Reservation Where IsDelete = 0 And Code Like %s "),
                {QuotedStr(QStringLiteral("%O'B%"))})},
        {"ReservationCodeExists", false,
         Format(QStringLiteral("Select ID From Reservation Where IsDelete = 0 And ID <> %d And Code = %s "),
                {1, QuotedStr(QStringLiteral("O'Brien"))})},
        {"SaveReservation", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And ID = %d "), {1})},
        {"SaveReservation", false, QStringLiteral("Select * From ReservationStatus Where ID = -1 ")},
        {"DeleteReservation", true,
         Format(QStringLiteral("Update Reservation Set IsDelete = 1 Where ID = %d "), {1})},
        {"LoadStatusHistory", false,
         Format(QStringLiteral("Select * From ReservationStatus Where ReservationID = %d "), {1})},
        {"LoadReservationServices", false,
         Format(QStringLiteral("Select * From ReservationService Where IsDelete = 0 And ReservationID = %d "),
                {1})},
        {"LoadArrivals", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckInDate = #%s# "),
                {"2012-03-05"})},
        {"LoadDepartures", false,
         Format(QStringLiteral("Select * From Reservation Where IsDelete = 0 And CheckOutDate = #%s# "),
                {"2012-03-05"})},
        {"SaveReservationService", false,
         Format(QStringLiteral("Select * From ReservationService Where IsDelete = 0 And ID = %d "), {1})},
        {"DeleteReservationService", true,
         Format(QStringLiteral("Update ReservationService Set IsDelete = 1 Where ID = %d"), {1})},
        {"DeleteOrphanReservationServices", true,
         QStringLiteral("Update ReservationService Set IsDelete = 1 Where ReservationID = 0 ")},
        {"RecalcServiceTotal", false,
         Format(QStringLiteral("Select Sum(Amount) As SumAmount From ReservationService Where IsDelete = 0 "
                               "And ReservationID = %d "),
                {1})},
        {"LoadRatePlanYear", false, Format(QStringLiteral("Select * From RatePlan Where [Year] = %d "), {1})},
        {"SaveRatePlanYear", true, Format(QStringLiteral("Delete From RatePlan Where [Year] = %d "), {1})},
        {"SaveRatePlanYear", true,
         Format(QStringLiteral("Insert Into RatePlan ([Year], RateTypeIDStr) Values(%d, %s)"),
                {2012, QuotedStr(QStringLiteral("O'Brien"))})},
        {"PricePlanOption", false,
         Format(
             QStringLiteral("Select Rate.* From Rate, Room Where Rate.IsDelete = 0 And Rate.Status = 1 And "
                            "Rate.RoomTypeID = Room.RoomTypeID And Room.ID = %d And Rate.RateTypeID = %d "),
             {1, 1})},
        {"LoadRoomReservationReport", false,
         Format(QStringLiteral("Select Room.Name, Room.Code, Room.RoomType, Sum(Reservation.CheckOutDate - "
                               "Reservation.CheckInDate) As Nights, Sum(Reservation.RoomTotal) As RoomTotal, "
                               "Sum(Reservation.Tax) As Tax, Sum(Reservation.Total) As Total From Room, "
                               "Reservation, Guest Where Room.ID = Reservation.RoomID And Guest.ID = "
                               "Reservation.GuestID And %s Between #%s# And #%s# "),
                {"Reservation.CheckInDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Room.CanSmoking", 0}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code <> '' And Guest.Code Is Not Null) "}) +
             Format(QStringLiteral("And %s "), {"Room.MaxRollaways >= 1 "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral(
                 "Group By Room.Name, Room.Code, Room.RoomType Order By Sum(Reservation.Total) Desc ")},
        {"LoadReservationSourceReport", false,
         Format(
             QStringLiteral(
                 "Select Reservation.Source, Count(Reservation.ID) As CountID, Sum(Reservation.CheckOutDate "
                 "- Reservation.CheckInDate) As Nights, Sum(Reservation.RoomTotal) As RoomTotal, "
                 "Sum(Reservation.Tax) As Tax, Sum(Reservation.Total) As Total From Reservation, Guest Where "
                 "Guest.ID = Reservation.GuestID And %s Between #%s# And #%s# "),
             {"Reservation.CheckInDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Guest.GenderID", 1}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code <> '' And Guest.Code Is Not Null) "}) +
             Format(QStringLiteral("And %s "), {"Guest.Name Like '%O''B%' "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral("Group By Reservation.Source Order By Count(Reservation.ID) Desc, "
                            "Sum(Reservation.Total) Desc ")},
        {"LoadLeadTimeReport", false,
         Format(QStringLiteral("Select DateDiff('d', Reservation.BuildTime, Reservation.CheckInDate) As "
                               "LeadTime, Count(Reservation.ID) As CountID From Reservation, Guest Where "
                               "Guest.ID = Reservation.GuestID And %s Between #%s# And #%s# "),
                {"Reservation.CheckInDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Guest.GenderID", 1}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code <> '' And Guest.Code Is Not Null) "}) +
             Format(QStringLiteral("And %s "), {"Guest.Name Like '%O''B%' "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral("Group By DateDiff('d', Reservation.BuildTime, Reservation.CheckInDate) ") +
             QStringLiteral("Order By Count(Reservation.ID) Desc ")},
        {"LoadGuestReservationReport", false,
         Format(QStringLiteral("Select Guest.Name, Guest.Code, Guest.Company, Count(Reservation.ID) As "
                               "CountID, Sum(Reservation.CheckOutDate - Reservation.CheckInDate) As Nights, "
                               "Sum(Reservation.Total) As Total From Reservation, Guest Where Guest.ID = "
                               "Reservation.GuestID And %s Between #%s# And #%s# "),
                {"Reservation.CheckInDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Guest.GenderID", 1}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code <> '' And Guest.Code Is Not Null) "}) +
             Format(QStringLiteral("And %s "), {"Guest.Name Like '%O''B%' "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral("Group By Guest.Name, Guest.Code, Guest.Company ") +
             QStringLiteral("Order By Sum(Reservation.Total) Desc, Count(Reservation.ID) Desc ")},
        {"LoadOccupancyRatio", false, QStringLiteral("Select * From Room Where IsDelete = 0 ")},
        {"LoadDailyOccupancy", false,
         Format(
             QStringLiteral("Select R.*, T.RoomType, G.Country, G.Company From Reservation R, Room T, Guest "
                            "G Where R.CheckInDate <= #%s# And R.CheckOutDate >= #%s# And R.IsDelete = 0 And "
                            "T.ID = R.RoomID And G.ID = R.GuestID And T.IsDelete = 0 And R.Status <> %d "),
             {"2012-03-05", "2012-03-05", 5})},
        {"LoadServiceReport", false,
         Format(
             QStringLiteral("Select S.Name, S.ServiceType, RS.SumQty, RS.SumTotal From (Select L.ServiceID, "
                            "Sum(L.Quantity) As SumQty, Sum(L.Amount) As SumTotal From ReservationService L, "
                            "Reservation R Where L.IsDelete = 0 And L.CreateTime Between #%s# And #%s# And "
                            "R.ID = L.ReservationID And R.IsDelete = 0 And R.Status <> %d Group By "
                            "L.ServiceID) As RS, Service As S Where RS.ServiceID = S.ID Order By SumQty "),
             {"2012-03-05", "2012-03-07 23.59.59", 5})},
        {"LoadRoomReservationReport", false,
         QStringLiteral(
             "Select Room.Name, Room.Code, Room.RoomType, R.Nights, R.RoomTotal, R.Tax, R.Total From (") +
             Format(QStringLiteral(
                        "Select Reservation.RoomID, Sum(Reservation.CheckOutDate - "
                        "Reservation.CheckInDate) As Nights, Sum(Reservation.RoomTotal) As RoomTotal, "
                        "Sum(Reservation.Tax) As Tax, Sum(Reservation.Total) As Total From Room, "
                        "Reservation, Guest Where Room.ID = Reservation.RoomID And Guest.ID = "
                        "Reservation.GuestID And %s Between #%s# And #%s# "),
                    {"Reservation.CheckOutDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Room.RoomTypeID", 1}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code = '' Or Guest.Code Is Null) "}) +
             Format(QStringLiteral("And %s "), {"Room.Name Not Like '%O''B%' "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Room.IsDelete = 0 And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral("Group By Reservation.RoomID ") +
             QStringLiteral(") As R, Room Where Room.ID = R.RoomID ")},
        {"LoadGuestReservationReport", false,
         Format(QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - Reservation.CheckInDate "
                               "As Nights, Reservation.Total From Reservation, Guest Where Guest.ID = "
                               "Reservation.GuestID And %s Between #%s# And #%s# "),
                {"Reservation.BuildTime", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Guest.CountryID", 1}) +
             Format(QStringLiteral("And %s "),
                    {"(Guest.Phone1 Like '%5%' Or Guest.Phone2 Like '%5%' Or Guest.Phone3 Like '%5%') "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ")},
        {"LoadGuestReservationReport", false,
         Format(QStringLiteral("Select Reservation.GuestID, Reservation.CheckOutDate - Reservation.CheckInDate "
                               "As Nights, Reservation.Total From Reservation Where %s Between #%s# And #%s# "),
                {"Reservation.CheckInDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 ")},
        {"LoadGuestReservationReport", false,
         QStringLiteral("Select ID, Name, Code, Company From Guest Where IsDelete = 0 And ID Between 1 And 7 "
                        "Order By ID")},
        {"LoadRevenueByPayType", false,
         Format(QStringLiteral("Select Reservation.PayType, Count(Reservation.ID) As CountID, "
                               "Sum(Reservation.Total) As Total From Reservation Where %s Between #%s# And #%s# "),
                {"Reservation.CheckOutDate", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Reservation.GuestID Not In (Select ID From Guest "
                            "Where IsDelete <> 0) ") +
             QStringLiteral("Group By Reservation.PayType Order By Sum(Reservation.Total) Desc ")},
        {"LoadRevenueByPayType", false,
         Format(QStringLiteral("Select Reservation.PayType, Count(Reservation.ID) As CountID, "
                               "Sum(Reservation.Total) As Total From Reservation, Guest Where Guest.ID = "
                               "Reservation.GuestID And %s Between #%s# And #%s# "),
                {"Reservation.BuildTime", "2012-03-05 00.00.00", "2012-03-07 23.59.59"}) +
             Format(QStringLiteral("And %s = %d "), {"Reservation.PayTypeID", 1}) +
             Format(QStringLiteral("And %s "), {"(Guest.Code = '' Or Guest.Code Is Null) "}) +
             Format(QStringLiteral("And %s "), {"Round(Reservation.RoomTotal, 2) <> 12.50 "}) +
             Format(QStringLiteral("And Reservation.Status <> %d "), {5}) +
             QStringLiteral("And Reservation.IsDelete = 0 And Guest.IsDelete = 0 ") +
             QStringLiteral("Group By Reservation.PayType Order By Sum(Reservation.Total) Desc ")},
        {"LoadPeriodOccupancy", false,
         QStringLiteral("Select Count(ID) As CountID From Room Where IsDelete = 0 ")},
        {"LoadPeriodOccupancy", false,
         Format(QStringLiteral(
                    "Select CheckInDate, CheckOutDate, Count(ID) As Stays, Sum(RoomTotal) As Revenue "
                    "From Reservation Where IsDelete = 0 And Status <> %d And CheckOutDate > #%s# And "
                    "CheckInDate < #%s# And RoomID In (Select ID From Room Where IsDelete = 0) Group "
                    "By CheckInDate, CheckOutDate "),
                {5, "2012-03-05", "2012-03-08"})},
        {"LoadRoomSearchGrid", false,
         QStringLiteral("Select ID, Name From Room Where IsDelete = 0 Order By Name ")},
        {"LoadRoomSearchGrid", false,
         Format(
             QStringLiteral("Select ID, Name From Room Where IsDelete = 0 And Name Like %s Order By Name "),
             {QuotedStr(QStringLiteral("%O'B%"))})},
        {"LoadRoomSearchGrid", false,
         Format(QStringLiteral("Select GuestName, RoomID From Reservation Where IsDelete = 0 And CheckInDate "
                               "<= #%s# And CheckOutDate > #%s# "),
                {"2012-03-05", "2012-03-05"}) +
             QStringLiteral("And (") + Format(QStringLiteral("RoomID = %d "), {1}) +
             Format(QStringLiteral("Or RoomID = %d "), {2}) + QStringLiteral(") ")},
    };
}

// A few rows, so joins and aggregates have something to work on.
void SeedSmallHotel(TSqlConnection& db) {
    // Runs as one native batch of semicolon-separated INSERTs with multi-row VALUES, rather than
    // in the dialect the catalogue uses. Every id is 1, apart from room 102, so the catalogue's
    // ID, RoomTypeID, GuestID, ServiceID and RoomID filters all find rows. The reservation runs
    // from 2012-03-05 to 2012-03-07, and its breakfast line is 2 × 12.5 = 25 on 03-06, so the
    // report date ranges include both. Guest code 'M1' passes the Code <> '' filters. Columns left
    // out, such as IsDelete, take the schema's defaults.
    db.ExecuteNative(QStringLiteral(
        "INSERT INTO RoomType (ID, Name, AdultNum) VALUES (1, 'Suite', 2);"
        "INSERT INTO Room (ID, Name, RoomTypeID, RoomType, AdultNum) VALUES (1, '101', 1, 'Suite', 2), (2, "
        "'102', 1, 'Suite', 2);"
        "INSERT INTO Rate (RoomTypeID, Name, RateTypeID, SingleFirst, Status) VALUES (1, 'Rack', 1, 100, 1);"
        "INSERT INTO Guest (ID, Name, Code, GenderID) VALUES (1, 'O''Brien', 'M1', 1);"
        "INSERT INTO Service (ID, Name, ServiceTypeID, Rate) VALUES (1, 'Breakfast', 1, 12.5);"
        "INSERT INTO Reservation (ID, GuestID, GuestName, Code, Status, RoomID, Room, CheckInDate, "
        "CheckOutDate, "
        "  BuildTime, Total) VALUES (1, 1, 'O''Brien', '120301001', 1, 1, '101', '2012-03-05 00:00:00', "
        "  '2012-03-07 00:00:00', '2012-03-01 10:00:00', 200);"
        "INSERT INTO ReservationService (ReservationID, ServiceID, Name, Quantity, Rate, Amount, CreateTime) "
        "  VALUES (1, 1, 'Breakfast', 2, 12.5, 25, '2012-03-06 08:00:00');"
        "INSERT INTO RatePlan ([Year], RateTypeIDStr) VALUES (2013, '1|1|2');"));
}

// One test walks the whole catalogue. A rejected statement is recorded and the loop carries on, so
// a single run reports every failing statement, each with its own trace, instead of stopping at
// the first one.
TEST(StatementCatalogue, EveryStatementRunsOnANewDatabase) {
    // Supplies the new database that every row runs against and owns the connection used below. It
    // is declared before the dataset, and C++ destroys locals in reverse order, so the dataset
    // that holds the connection is destroyed first.
    TTempHotel hotel;
    // Seeding must happen before the loop. Without these rows the joins, sums, counts and DateDiff
    // groupings would run on empty tables and never reach per-row evaluation.
    SeedSmallHotel(hotel.Connection());
    // One dataset on the seeded connection serves every row in turn. Each iteration calls either
    // Open or ExecSql on it with the next statement.
    TSqlDataset query(hotel.Connection());
    // Counts from 0 in catalogue order, so the number in a failure trace is the row's position in
    // AllStatements. It is bumped inside the trace's arg call, exactly once per iteration, before
    // the statement runs.
    int index = 0;
    // The list returned by AllStatements is a temporary. Range-for binds it to a reference, which
    // keeps it alive for the whole loop, and each row is read through a const reference without
    // being copied.
    for (const TStatementCase& c : AllStatements()) {
        // Adds the position, label and statement text to any failure recorded in this iteration.
        // The two-string arg overload fills %2 and %3 in one pass, so the % signs inside the LIKE
        // patterns and in '%5%' are not read as further placeholders. The message goes through
        // toStdString because the trace streams standard strings.
        SCOPED_TRACE(QStringLiteral("#%1 %2: %3")
                         .arg(index++)
                         .arg(QLatin1String(c.Operation), c.Statement)
                         .toStdString());
        // Only THotelError is caught, so a statement the engine rejects becomes a recorded failure
        // for that row and the loop moves on. Any other exception leaves the loop, and googletest
        // reports it as a failure of the whole test.
        try {
            // Commands that change rows go to ExecSql and Selects go to Open, as chosen by the
            // row's flag. DeleteSysUser's Update therefore goes through ExecSql, and the Select
            // LookupID row of DeleteLookup goes through Open.
            if (c.ChangesRows)
                query.ExecSql(c.Statement);
            else
                query.Open(c.Statement);
        } catch (const THotelError& e) {
            // A non-fatal failure that carries the error's own text, with the scoped trace
            // attached to say which row and which statement caused it. Control then returns to the
            // loop for the next row.
            ADD_FAILURE() << e.Text().toStdString();
        }
    }
}

} // namespace
