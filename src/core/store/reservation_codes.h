#pragma once
// Reservation codes: the booking day as "yymmdd" followed by a counter of
// the day (yymmdd001, yymmdd002, ...). The store proposes and draws them;
// the schema upgrade draws new ones for codes that two live reservations
// shared. Each runs its statements on the dataset it is given.

#include <QDate>
#include <QString>

class TSqlDataset;

// The day's next code after the highest live code of the day: P + "001"
// when there is none; otherwise that code read as a number plus one, nine
// digits with a leading zero (so "01" when the highest is not a number, a
// code typed by hand, and the next day's digits after yymmdd999).
QString ProposedReservationCode(TSqlDataset& query, const QDate& day);
// Another live reservation than `exceptID` has the code (compared as the
// database compares text).
bool LiveReservationCodeExists(TSqlDataset& query, int exceptID, const QString& code);
// The day's proposal, or the first code after it that no live reservation has.
QString FreeReservationCode(TSqlDataset& query, const QDate& day);
