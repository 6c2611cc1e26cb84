#pragma once
// The reservations of one room or one guest, as the rooms and guests
// sections list them under their main grid.

#include <QString>

class TDataGrid;
class TReservation;

// The 26 columns of the reservation data source (named colReservationCode,
// colReservationStatus, ...), the seldom needed ones hidden, the money
// columns in the money format, and the total, paid and balance summed in the
// footer. The grid's data source is a TReservationDataSource, set first.
void AddReservationListColumns(TDataGrid& grid, const QString& catalogueSection);

// The question before a reservation is deleted, naming it: "Delete
// reservation 261213015 of Greta Tester?" (key DeleteNamedReservation of the
// catalogue section).
QString ReservationDeleteQuestion(const QString& catalogueSection, const TReservation& reservation);
