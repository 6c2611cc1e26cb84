/*
 * Sets up the reservation list that the rooms and guests sections show under their main grid, and
 * words the question asked before one of its reservations is deleted. The columns are added from a
 * single table of data source field, column name and English caption, with captions read from the
 * given catalogue section. Hiding and footer sums then find their columns again by name through
 * ColumnIndex. The names in the three lists must therefore match exactly.
 */
#include "ui/framework/reservation_columns.h"

#include "core/platform/text_format.h"
#include "core/store/reservation_records.h"
#include "ui/framework/section_helpers.h"

void AddReservationListColumns(TDataGrid& grid, const QString& catalogueSection) {
    using R = TReservationDataSource;
    // Each entry pairs a data source field with the column's object name and its default caption,
    // in display order.
    AddGridColumns(grid, catalogueSection,
                   {{R::Code, "colReservationCode", "Code"},
                    {R::Status, "colReservationStatus", "Status"},
                    {R::GuestName, "colReservationGuestName", "Guest Name"},
                    {R::GuestEmail, "colReservationGuestEmail", "Guest Email"},
                    {R::GuestPhone, "colReservationGuestPhone", "Guest Phone"},
                    {R::Source, "colReservationSource", "Source"},
                    {R::CheckInDate, "colReservationCheckInDate", "Check In"},
                    {R::CheckOutDate, "colReservationCheckOutDate", "Check Out"},
                    {R::AdultNum, "colReservationAdultNum", "Adult No."},
                    {R::ChildrenNum, "colReservationChildrenNum", "Children No."},
                    {R::InfantNum, "colReservationInfantNum", "Infant No."},
                    {R::Room, "colReservationRoom", "Room"},
                    {R::RatePlan, "colReservationRatePlan", "Rate Code"},
                    {R::RoomTotal, "colReservationRoomTotal", "Room Total"},
                    {R::ServiceTotal, "colReservationServiceTotal", "Service Total"},
                    {R::Tax, "colReservationTax", "Tax/Fee"},
                    {R::Total, "colReservationTotal", "Total"},
                    {R::Paid, "colReservationPaid", "Paid"},
                    {R::Balance, "colReservationBalance", "Balance"},
                    {R::Description, "colReservationDescription", "Description"},
                    {R::PayType, "colReservationPayType", "Pay Type"},
                    {R::PayInfo, "colReservationPayInfo", "Pay Info"},
                    {R::Guarantee, "colReservationGuarantee", "Guarantee"},
                    {R::SpecialDemand, "colReservationSpecialDemand", "Special Requirements"},
                    {R::Builder, "colReservationBuilder", "User"},
                    {R::BuildTime, "colReservationBuildTime", "Time"}});
    // Fifteen of the 26 columns start hidden. The eleven left visible are code, status, guest
    // name, check in, check out, room, rate code, total, paid, balance and description.
    for (const char* hidden :
         {"colReservationGuestEmail", "colReservationGuestPhone", "colReservationSource",
          "colReservationAdultNum", "colReservationChildrenNum", "colReservationInfantNum",
          "colReservationRoomTotal", "colReservationServiceTotal", "colReservationTax",
          "colReservationPayType", "colReservationPayInfo", "colReservationGuarantee",
          "colReservationSpecialDemand", "colReservationBuilder", "colReservationBuildTime"})
        grid.SetColumnVisible(grid.ColumnIndex(QString::fromLatin1(hidden)), false);
    // Only Total, Paid and Balance get a footer sum in TotalMoneyFormat. Room total, service total
    // and tax are hidden and are not summed.
    for (const char* summed : {"colReservationTotal", "colReservationPaid", "colReservationBalance"})
        grid.AddFooterSumSummary(TotalMoneyFormat(), grid.ColumnIndex(QString::fromLatin1(summed)));
}

// The catalogue text's two %s are filled with the reservation code and then the guest name. With
// the default text, code R1 and guest name Guest A give "Delete reservation R1 of Guest A?".
QString ReservationDeleteQuestion(const QString& catalogueSection, const TReservation& reservation) {
    return Format(CatalogueText(catalogueSection, QStringLiteral("DeleteNamedReservation"),
                                QStringLiteral("Delete reservation %s of %s?")),
                  {reservation.Code, reservation.GuestName});
}
